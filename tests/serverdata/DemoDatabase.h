#pragma once
// A real SQLite database with the schema and the demo data, seeded once per test suite, and
// helpers that read the documents the way the editor's tag reader does.
#include "sqlite/Connection.h"
#include "support/TempDir.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvane::test {

class DemoDatabase : public testing::Test {
protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

  // The server's connection to the demo data, as the documents are built on it.
  static server::Connection& ServerSession() { return *connection_; }
  static sqlite3* Db() { return connection_->Handle(); }
  static const std::filesystem::path& PhotosDir() { return folder_->path(); }

  // The single-column results of a query, as UTF-8 text.
  static std::vector<std::string> Column(const std::string& sql);

private:
  static std::unique_ptr<TempDir> folder_;
  static std::unique_ptr<server::Connection> connection_;
};

// The contents of each element `item` of the first container `container`, walked as the
// editor walks lists (XmlFind then XmlNext).
std::vector<std::string> Items(const std::string& document, const std::string& container,
                               const std::string& item);
// The content of the first element `name` inside text (empty when missing), as XmlValue reads it.
std::string ValueIn(const std::string& text, const std::string& name);
// The content of the first container `name` of the document, as XmlFind positions on it.
std::string ContainerOf(const std::string& document, const std::string& name);

} // namespace orvane::test
