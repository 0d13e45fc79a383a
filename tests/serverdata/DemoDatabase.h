#pragma once
// A real SQLite database with the schema and the demo data, seeded once per test suite, and
// helpers that read the documents the way the editor's tag reader does.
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

  static sqlite3* Db() { return db_; }
  static const std::filesystem::path& PhotosDir() { return folder_->path(); }

  // The single-column results of a query, as UTF-8 text.
  static std::vector<std::string> Column(const std::string& sql);

private:
  static std::unique_ptr<TempDir> folder_;
  static sqlite3* db_;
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
