// The server's own statements as PostgreSQL reads them.
#include "pg/PgStatementText.h"

#include <gtest/gtest.h>

namespace orvane::server {
namespace {

struct Case {
  const char* Sqlite;
  const char* Postgres;
};

TEST(PgStatementTextTest, TranslatesTheServersStatements) {
  const Case cases[] = {
      // Parameters; a bare "?" takes the next number, as in SQLite.
      {"SELECT 1 FROM tConcessions WHERE Concession = ?1",
       R"(SELECT 1 FROM "tConcessions" WHERE "Concession" = $1)"},
      {"SELECT ?2, ?, ?1", "SELECT $2, $3, $1"},
      // Our names in any letter case take the schema's spelling; others stay as written.
      {"SELECT IDTVO, nomimage, upper(Type) FROM TVEHICLES",
       R"(SELECT "idtVO", "NomImage", upper("Type") FROM "tVehicles")"},
      {R"(SELECT * FROM "tvo - frevo" WHERE "idvo" = ?1)",
       R"(SELECT * FROM "tVO - Frevo" WHERE "idVO" = $1)"},
      {"SELECT x.idVO FROM tVehicles x", R"(SELECT x."idVO" FROM "tVehicles" x)"},
      // A name after AS keeps its spelling, quoted: the document's element names.
      {"SELECT Concession AS UserConcession, Type AS type FROM tUsers, tParametres",
       R"(SELECT "Concession" AS "UserConcession", "Type" AS "type" FROM "tUsers", "tParametres")"},
      // ... except a CAST's type.
      {"SELECT CAST(KMS AS TEXT) AS Kms FROM tVehicles",
       R"(SELECT CAST("KMS" AS TEXT) AS "Kms" FROM "tVehicles")"},
      // Reserved words stay keywords unless quoted.
      {R"(SELECT "left", "notNull" FROM tStructure LEFT JOIN tSites ON 1 WHERE Site NOTNULL)",
       R"(SELECT "left", "notNull" FROM "tStructure" LEFT JOIN "tSites" ON 1 WHERE "Site" NOTNULL)"},
      // The schema prefixes go: the search path has both schemas.
      {"SELECT Nom FROM server.tConcessions JOIN main.tVehicles USING (Concession)",
       R"(SELECT "Nom" FROM "tConcessions" JOIN "tVehicles" USING ("Concession"))"},
      // INSERT OR IGNORE, in each statement of a text.
      {"INSERT OR IGNORE INTO main.tConcessionCodes (Concession) SELECT Concession FROM "
       "server.tConcessions ; insert  or  ignore into tGroups VALUES (?1, ?2)",
       R"(INSERT INTO "tConcessionCodes" ("Concession") SELECT "Concession" FROM "tConcessions")"
       R"( ON CONFLICT DO NOTHING; insert into "tGroups" VALUES ($1, $2) ON CONFLICT DO NOTHING)"},
      {"INSERT INTO orvane_identifiers (TableName, ColumnName, LastValue) VALUES (?1, ?2, ?3)"
       " ON CONFLICT (TableName, ColumnName) DO UPDATE SET LastValue = excluded.LastValue",
       R"(INSERT INTO "orvane_identifiers" ("TableName", "ColumnName", "LastValue"))"
       R"( VALUES ($1, $2, $3) ON CONFLICT ("TableName", "ColumnName"))"
       R"( DO UPDATE SET "LastValue" = excluded."LastValue")"},
      // Strings, comments and numbers are left alone.
      {"SELECT 'idVO ?1 server.x', 1.5e3 -- Concession ?2\nFROM tVehicles",
       "SELECT 'idVO ?1 server.x', 1.5e3 -- Concession ?2\nFROM \"tVehicles\""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PostgresStatementText(c.Sqlite), c.Postgres) << c.Sqlite;
}

} // namespace
} // namespace orvane::server
