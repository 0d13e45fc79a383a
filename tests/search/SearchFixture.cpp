#include "SearchFixture.h"

#include "support/FormStartUp.h"

#include <sqlite3.h>

namespace orvane::test {

void SearchFixture::SetUp() {
  form = std::make_unique<TAxOrvane>();
  StartUp(*form, server);
  ASSERT_EQ(form->LbDebugInfo0->Caption(), "");
  ASSERT_EQ(Field("cNVO").Text(), "3400");
}

void SearchFixture::TearDown() {
  form.reset();
  Application().SetCursor(TCursor::crDefault);
}

std::optional<std::string> SearchFixture::Sql(const std::string& sql, Database database) const {
  sqlite3* db = nullptr;
  const std::filesystem::path& path =
      database == Database::Server ? server.ServerDatabasePath() : server.DatabasePath();
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  std::optional<std::string> value;
  const int step = sqlite3_step(statement);
  EXPECT_TRUE(step == SQLITE_ROW || step == SQLITE_DONE) << sqlite3_errmsg(db);
  if (step == SQLITE_ROW && sqlite3_column_type(statement, 0) != SQLITE_NULL)
    value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return value;
}

} // namespace orvane::test
