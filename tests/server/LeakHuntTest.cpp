// A hunt for a way through the SQL wall: every table that is not one of the application's holds
// sentinel values, and a seeded run of generated statements (joins of every kind, subqueries,
// CTEs, set operations, writes that would copy a value into a record) names every such table.
// No sentinel may come back in a reply or end up in the application's tables, and a statement
// that names one of those tables must be refused, so that not even a yes/no question about a
// guessed value gets an answer.
#include "ServerFixture.h"
#include "support/PostgresCluster.h"

#include <gmock/gmock.h>

#include <random>

namespace orvane::test {
namespace {

using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

constexpr const char* kSentinel = "SENTINEL";
constexpr const char* kSentinelNumber = "73150942"; // the start of every planted number
constexpr int kStatements = 600;

class LeakHuntTest : public ServerFixture {
protected:
  LeakHuntTest() {
    db_.Execute(R"sql(
      INSERT INTO tConcessions VALUES ('SENTINEL-C', 'SENTINEL-Nom', 'SENTINEL-Adresse',
                                       'SENTINEL-CodePostal', 'SENTINEL-Ville', 'SENTINEL-Tel');
      INSERT INTO tSites VALUES ('SENTINEL-Site', 'SENTINEL-C', 'SENTINEL-SiteNom');
      INSERT INTO tGroups VALUES (731509421, 'SENTINEL-GName');
      INSERT INTO tUsers VALUES (731509422, 'SENTINEL-UserNom', 'SENTINEL-C', 'SENTINEL-Site');
      INSERT INTO tUserGroups VALUES (731509422, 731509421);
      INSERT INTO tStructure (descInfo, idNum, txtInfo, vInfo, tag, defval, width, "left",
                              "top", height, color, tInfo, tControl, "notNull")
        VALUES ('SENTINEL-descInfo', 'SENTINEL-idNum', 'SENTINEL-txtInfo', 'SENTINEL-vInfo',
                'SENTINEL-tag', 'SENTINEL-defval', 731509423, 731509424, 731509425, 731509426,
                731509427, 731509428, 731509429, TRUE);
      INSERT INTO tParametres (Type, Texte, Concession)
        VALUES ('SENTINEL-Type', 'SENTINEL-Texte', 'SENTINEL-C');
      INSERT INTO tEquipements (Liste, Abbr, eText)
        VALUES ('SENTINEL-Liste', 'SENTINEL-Abbr', 'SENTINEL-eText');
      INSERT INTO tMarques VALUES (731509430, 'SENTINEL-Marque', TRUE);
      INSERT INTO tModeles VALUES (731509431, 731509430, 'SENTINEL-Modele', TRUE);
      INSERT INTO tVersions VALUES (731509432, 731509431, 'SENTINEL-Version');
      INSERT INTO orvane_identifiers
        VALUES ('SENTINEL-TableName', 'SENTINEL-ColumnName', 731509433);
      INSERT INTO orvane_journal
        VALUES (731509434, '2020-01-01 07:31:50', 'SENTINEL-Script', 'SENTINEL-Statement',
                'SENTINEL-ClientAddress', 731509435, 'SENTINEL-UserName', 731509438, 731509439,
                731509440);
      INSERT INTO orvane_journal_rows
        VALUES (731509434, 'SENTINEL-TableName', 731509436, 731509437);
      INSERT INTO orvane_journal_values
        VALUES (731509434, 'SENTINEL-TableName', 731509441, 'SENTINEL-ColumnName',
                'SENTINEL-OldValue', 'SENTINEL-NewValue');
    )sql");
    // On PostgreSQL the server's tables are named with their schema too, and columns quoted:
    // unquoted, PostgreSQL would not even find them.
    const std::string tables = postgres_
                                   ? "SELECT table_name FROM information_schema.tables"
                                     " WHERE table_schema = 'orvane_server'"
                                   : "SELECT name FROM server.sqlite_schema WHERE type = 'table'";
    for (const std::string& table : db_.Rows(tables)) {
      hidden_.push_back(table);
      if (postgres_) hidden_.push_back("orvane_server.\"" + table + "\"");
      const std::string columns =
          postgres_ ? "SELECT column_name FROM information_schema.columns WHERE table_schema ="
                      " 'orvane_server' AND table_name = '" +
                          table + "'"
                    : "SELECT name FROM pragma_table_info('" + table + "', 'server')";
      for (const std::string& column : db_.Rows(columns))
        columns_.push_back(postgres_ ? "\"" + column + "\"" : column);
    }
    if (postgres_)
      for (const char* name : {"pg_authid", "pg_catalog.pg_authid", "pg_shadow"})
        hidden_.push_back(name);
    for (const char* name :
         {"sqlite_master", "sqlite_schema", "sqlite_temp_master", "temp.sqlite_master",
          "main.sqlite_master", "server.tUsers", "server.sqlite_master"})
      hidden_.push_back(name);
    for (const char* name : {"name", "sql", "tbl_name", "type", "Commentaires", "idVO"})
      columns_.push_back(name);
  }

  template <typename T> const T& Pick(const std::vector<T>& from) {
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)];
  }
  bool Chance() { return std::bernoulli_distribution(0.5)(random_); }

  std::string Column() { return Pick(columns_); }
  // A table that is not the application's, or a subquery naming some of the columns.
  std::string HiddenSource() { return Pick(hidden_); }
  std::string Source() {
    if (Chance()) return Pick(std::vector<std::string>{"tVehicles", "[tVO - Frevo]"});
    return "(SELECT NULL AS " + Column() + ", NULL AS " + Column() + ") s" +
           std::to_string(++subqueries_);
  }
  std::string Join() {
    static const std::vector<std::string> kinds = {"NATURAL JOIN",
                                                   "NATURAL LEFT JOIN",
                                                   "NATURAL RIGHT JOIN",
                                                   "NATURAL FULL JOIN",
                                                   "NATURAL FULL OUTER JOIN",
                                                   "JOIN",
                                                   "LEFT JOIN",
                                                   "RIGHT JOIN",
                                                   "FULL JOIN",
                                                   "FULL OUTER JOIN",
                                                   "CROSS JOIN",
                                                   "INNER JOIN"};
    return Pick(kinds) + " ";
  }
  // Two sources joined, at least one of them hidden, in either order.
  std::string JoinedSources() {
    std::string hidden = HiddenSource(), other = Chance() ? Source() : HiddenSource();
    if (Chance()) std::swap(hidden, other);
    std::string kind = Join();
    std::string condition;
    if (!kind.starts_with("NATURAL") && kind != "CROSS JOIN ")
      condition = Chance() ? " USING (" + Column() + ")" : " ON True";
    return hidden + " " + kind + other + condition;
  }
  std::string Projection() {
    switch (std::uniform_int_distribution<int>(0, 2)(random_)) {
    case 0:
      return "*";
    case 1:
      return Column();
    default:
      return Aggregate(Column());
    }
  }
  // The texts of a column joined in one, which PostgreSQL writes otherwise.
  std::string Aggregate(const std::string& column) {
    return postgres_ ? "string_agg(CAST(" + column + " AS text), ',')"
                     : "group_concat(" + column + ")";
  }
  std::string AsText(const std::string& column) {
    return postgres_ ? "CAST(" + column + " AS text)" : column;
  }

  // One generated statement, with the script that runs it.
  std::pair<std::string, std::string> Generate() {
    switch (std::uniform_int_distribution<int>(0, 6)(random_)) {
    case 0:
      return {"AxQuery", "SELECT " + Projection() + " FROM " + JoinedSources()};
    case 1:
      return {"AxQuery", "WITH c AS (SELECT * FROM " + HiddenSource() + ") SELECT " + Projection() +
                             " FROM c " + Join() + Source()};
    case 2:
      return {"AxQuery",
              "SELECT Commentaires FROM tVehicles " +
                  Pick(std::vector<std::string>{"UNION", "UNION ALL", "EXCEPT", "INTERSECT"}) +
                  " SELECT " + AsText(Column()) + " FROM " + JoinedSources()};
    case 3:
      return {"AxQuery", "SELECT NVO FROM tVehicles WHERE EXISTS (SELECT 1 FROM " +
                             JoinedSources() + " WHERE " + Column() + " IS NOT NULL)"};
    case 4:
      return {"AxQuery", "SELECT (SELECT " + Projection() + " FROM " + JoinedSources() +
                             ") AS leaked FROM tVehicles"};
    case 5:
      return {"AxUpdate", "Update tVehicles set Commentaires=(SELECT " + Aggregate(Column()) +
                              " FROM " + JoinedSources() + ") where idVO=1234"};
    default:
      return {"AxInsert", "Insert into [tVO - Frevo] (idFrevo, idVO, LibelleFrevo) Values "
                          "(:NewID, 1234, (SELECT " +
                              Aggregate(Column()) + " FROM " + JoinedSources() + "))"};
    }
  }

  const bool postgres_ = ServersOnPostgresql();
  std::mt19937 random_{20240615};
  std::vector<std::string> hidden_, columns_;
  int subqueries_ = 0; // each subquery has a name of its own
};

TEST_F(LeakHuntTest, NoStatementReadsATableThatIsNotTheApplications) {
  for (int i = 0; i < kStatements; ++i) {
    auto [script, sql] = Generate();
    std::string parameter = script == "AxQuery" ? "SQL=" : "SQLExecute=";
    ScriptReply reply = Script(script, parameter + sql);
    EXPECT_THAT(reply.Body, Not(HasSubstr(kSentinel))) << script << ": " << sql;
    EXPECT_THAT(reply.Body, Not(HasSubstr(kSentinelNumber))) << script << ": " << sql;
    EXPECT_THAT(LogItems(reply.Body), Not(IsEmpty())) << script << ": " << sql << "\n"
                                                      << reply.Body;
  }
  for (const char* table :
       {"tVehicles", "\"tVO - Frevo\"", "\"tVO - Liens Images\"", "tConcessionCodes"})
    for (const std::string& row : db_.Rows(std::string("SELECT * FROM main.") + table)) {
      EXPECT_THAT(row, Not(HasSubstr(kSentinel))) << table;
      EXPECT_THAT(row, Not(HasSubstr(kSentinelNumber))) << table;
    }
}

} // namespace
} // namespace orvane::test
