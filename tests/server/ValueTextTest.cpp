#include "db/ValueText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace orvane::server {
namespace {

struct ValueCase {
  const char* declaredType;
  const char* storedValue; // an SQL literal
  const char* expected;
};

void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << c.declaredType << " " << c.storedValue;
}

class ColumnTextTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ColumnTextTest, RendersValueByDeclaredType) {
  const ValueCase& c = GetParam();
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &raw), SQLITE_OK);
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
  std::string create = std::string("CREATE TABLE t (v ") + c.declaredType + ");" +
                       "INSERT INTO t VALUES (" + c.storedValue + ");";
  ASSERT_EQ(sqlite3_exec(db.get(), create.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db.get(), "SELECT v FROM t", -1, &statement, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(ColumnText(statement, 0), c.expected);
  sqlite3_finalize(statement);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ColumnTextTest,
    testing::Values(ValueCase{"DATE", "'2008-03-15'", "15/03/2008"},
                    ValueCase{"DATE", "'2008-03-15 10:20:30'", "15/03/2008"},
                    ValueCase{"DATETIME", "'2009-12-25 08:05:00'", "25/12/2009 08:05:00"},
                    ValueCase{"DATETIME", "'2009-12-25'", "25/12/2009"},
                    ValueCase{"DATE", "'not a date'", "not a date"}, ValueCase{"DATE", "NULL", ""},
                    ValueCase{"BOOLEAN", "1", "TRUE"}, ValueCase{"BOOLEAN", "0", "FALSE"},
                    ValueCase{"BOOLEAN", "NULL", ""}, ValueCase{"REAL", "12500.5", "12500.5"},
                    ValueCase{"REAL", "15000", "15000"},
                    ValueCase{"REAL", "1e20", "100000000000000000000"},
                    ValueCase{"REAL", "0.000001", "0.000001"}, ValueCase{"REAL", "-3.25", "-3.25"},
                    ValueCase{"INTEGER", "1234", "1234"}, ValueCase{"TEXT", "'ROUGE'", "ROUGE"},
                    // UTF-8 in the database, Windows-1252 on the wire.
                    ValueCase{"TEXT", "'Peugeot 208 Allure é €'", "Peugeot 208 Allure \xE9 \x80"},
                    ValueCase{"TEXT", "''", ""}, ValueCase{"TEXT", "NULL", ""}));

} // namespace
} // namespace orvane::server
