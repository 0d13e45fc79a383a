#include "DemoDatabase.h"

#include "demo/DemoData.h"
#include "schema/Schema.h"
#include "text/TagReader.h"

namespace orvane::test {

std::unique_ptr<TempDir> DemoDatabase::folder_;
std::unique_ptr<server::Connection> DemoDatabase::connection_;

void DemoDatabase::SetUpTestSuite() {
  static const std::atomic<bool> neverStopped = false;
  folder_ = std::make_unique<TempDir>();
  connection_ = std::make_unique<server::Connection>(server::DatabaseFiles{":memory:", ":memory:"},
                                                     server::ClientLimits{}, neverStopped);
  server::CreateSchema(Db());
  server::SeedDemo(Db(), {0, folder_->path()});
}

void DemoDatabase::TearDownTestSuite() {
  connection_.reset();
  folder_.reset();
}

std::vector<std::string> DemoDatabase::Column(const std::string& sql) {
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(Db(), sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(Db());
  std::vector<std::string> values;
  while (sqlite3_step(statement) == SQLITE_ROW) {
    auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    values.push_back(text ? text : "");
  }
  sqlite3_finalize(statement);
  return values;
}

std::vector<std::string> Items(const std::string& document, const std::string& container,
                               const std::string& item) {
  TXml reader;
  reader.Source = document;
  XmlFind(reader, container);
  std::vector<std::string> items;
  while (XmlNext(reader, item) > 0)
    items.push_back(reader.Current.str());
  return items;
}

std::string ValueIn(const std::string& text, const std::string& name) {
  TXml reader;
  reader.Current = text;
  std::string value;
  XmlValue(reader, name, value);
  return value;
}

std::string ContainerOf(const std::string& document, const std::string& name) {
  TXml reader;
  reader.Source = document;
  XmlFind(reader, name);
  return reader.Current.str();
}

} // namespace orvane::test
