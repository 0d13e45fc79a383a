#include "sql/AccessDialect.h"
#include "ScriptError.h"
#include "sql/SqlTokens.h"

#include <gtest/gtest.h>

namespace orvane::server {
namespace {

struct DialectCase {
  const char* access;
  const char* sqlite;
};

void PrintTo(const DialectCase& c, std::ostream* out) {
  *out << c.access;
}

class AccessDialectTest : public testing::TestWithParam<DialectCase> {};

TEST_P(AccessDialectTest, TranslatesToSqlite) {
  EXPECT_EQ(TranslateAccessSql(GetParam().access), GetParam().sqlite);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, AccessDialectTest,
    testing::Values(
        // The page UPDATE and INSERT the editor builds.
        DialectCase{"Update tVO set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008# where "
                    "(idVO=1234)",
                    "Update tVO set CV=7,InfoCouleur='ROUGE',DateEntree='2008-03-15' where "
                    "(idVO=1234)"},
        DialectCase{"Insert into tVO (CV,DateEntree, idTVO) Values (7,#12/25/2009#, :NewID)",
                    "Insert into tVO (CV,DateEntree, idTVO) Values (7,'2009-12-25', :NewID)"},
        DialectCase{"Update t set a=1 where (isNull(idVO)) and (b=2)",
                    "Update t set a=1 where ((idVO IS NULL)) and (b=2)"},
        DialectCase{"select * from t where ISNULL ( f(x, (y)) )",
                    "select * from t where ( f(x, (y))  IS NULL)"},
        DialectCase{"Delete * From [tVO - Liens Images] where idVO=5 and NomImage='V0000005-01'",
                    "Delete From [tVO - Liens Images] where idVO=5 and NomImage='V0000005-01'"},
        DialectCase{"Update t set FlagVendu=True, FlagNonDiffuse=false",
                    "Update t set FlagVendu=1, FlagNonDiffuse=0"},
        DialectCase{"Update t set d=#1/2/2010 14:05#", "Update t set d='2010-01-02 14:05:00'"},
        DialectCase{"Update t set d=#02/29/2008#", "Update t set d='2008-02-29'"},
        // Quoted text is data: nothing inside it changes.
        DialectCase{"Update t set c='True #1/2/2010# isNull(x) it''s' where d=#01/02/2010#",
                    "Update t set c='True #1/2/2010# isNull(x) it''s' where d='2010-01-02'"},
        DialectCase{"Update [tVO Stock] set [Prix Vente]=12.5",
                    "Update [tVO Stock] set [Prix Vente]=12.5"},
        // Result columns are named as the SELECT writes them.
        DialectCase{"SELECT NVO, idtVO, t.InfoMarque, [InfoVersion], count(*), NVO AS n FROM t",
                    "SELECT NVO AS \"NVO\", idtVO AS \"idtVO\", t.InfoMarque AS \"InfoMarque\", "
                    "[InfoVersion] AS \"InfoVersion\", count(*), NVO AS n FROM t"},
        DialectCase{"select distinct a from t where (x in (select b from u))",
                    "select distinct a AS \"a\" from t where (x in (select b from u))"},
        // TOP n: the first n rows, as a LIMIT at the end (before a closing ";").
        DialectCase{"SELECT TOP 1 NVO, idtVO FROM t WHERE (NVO>=3401) ORDER BY NVO",
                    "SELECT NVO AS \"NVO\", idtVO AS \"idtVO\" FROM t WHERE (NVO>=3401) ORDER BY "
                    "NVO LIMIT 1"},
        DialectCase{"select distinct top 20 a from t order by a desc ; ",
                    "select distinct a AS \"a\" from t order by a desc LIMIT 20 ; "},
        // A closing comment stays a comment: the LIMIT goes before it.
        DialectCase{"SELECT TOP 2 a FROM t /* vus */ -- les derniers;\n",
                    "SELECT a AS \"a\" FROM t LIMIT 2 /* vus */ -- les derniers;\n"},
        DialectCase{"SELECT Top FROM t WHERE c='TOP 1'",
                    "SELECT Top AS \"Top\" FROM t WHERE c='TOP 1'"}));

TEST(AccessDialectTest, RefusesInvalidDatesAndUnclosedLiterals) {
  for (const char* sql :
       {"Update t set d=#02/30/2009#", "Update t set d=#13/01/2009#", "Update t set d=#1/2/09#",
        "Update t set d=#hello#", "Update t set d=#01/02/2009 25:00#", "Update t set c='open",
        "Update t set d=#01/02/2009", "Update [t set a=1", "SELECT TOP 1.5 a FROM t",
        "SELECT TOP 10 PERCENT a FROM t"})
    EXPECT_THROW(TranslateAccessSql(sql), ScriptError) << sql;
}

// Block comments nest as PostgreSQL nests them: the text after the inner "*/" is still comment.
TEST(SqlTokensTest, ReadsNestedBlockCommentsAsPostgresDoes) {
  std::vector<SqlToken> tokens = TokenizeSql("x /* a /* b */ 'c */ ON CONFLICT --'");
  ASSERT_EQ(tokens.size(), 9u);
  EXPECT_EQ(tokens[2].Kind, TokenKind::Comment);
  EXPECT_EQ(tokens[2].Text, "/* a /* b */ 'c */");
  EXPECT_EQ(tokens[4].Text, "ON");
  EXPECT_EQ(tokens[6].Text, "CONFLICT");
  EXPECT_EQ(tokens.back().Kind, TokenKind::Comment);
  EXPECT_THROW(TokenizeSql("x /* a /* b */"), ScriptError);
}

// A part of the application's schema, spelled as PostgreSQL holds it.
const ClientSchema& Schema() {
  static const ClientSchema schema(
      {{"tVehicles",
        "idtVO",
        {"idtVO", "idVO", "NVO", "CV", "KMS", "MEC", "DateEntree", "InfoCouleur", "InfoMarque",
         "InfoVersion", "FlagVendu", "Commentaires"}},
       {"tVO - Frevo", "idFrevo", {"idFrevo", "idVO", "DateFrevo", "MontantHT"}},
       {"tVO - Liens Images", "idImage", {"idImage", "idVO", "NomImage"}}});
  return schema;
}

struct PostgresCase {
  const char* access;
  const char* postgres;
  const char* written; // the table whose changed rows come back, or nullptr
};

void PrintTo(const PostgresCase& c, std::ostream* out) {
  *out << c.access;
}

class PostgresDialectTest : public testing::TestWithParam<PostgresCase> {};

TEST_P(PostgresDialectTest, TranslatesToPostgres) {
  PostgresStatement statement = TranslateAccessSqlForPostgres(GetParam().access, Schema());
  EXPECT_EQ(statement.Sql, GetParam().postgres);
  if (GetParam().written) {
    ASSERT_NE(statement.Written, nullptr);
    EXPECT_EQ(statement.Written->Name, GetParam().written);
  } else {
    EXPECT_EQ(statement.Written, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Statements, PostgresDialectTest,
    testing::Values(
        // The editor's page UPDATE and INSERT: names in the schema's spelling, the markers as
        // parameters, nothing added (the database notes the rows they change).
        PostgresCase{"Update tVehicles set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008#,"
                     "FlagVendu=True where (idVO=1234)",
                     "Update \"tVehicles\" set \"CV\"=7,\"InfoCouleur\"='ROUGE',\"DateEntree\"="
                     "'2008-03-15',\"FlagVendu\"=TRUE where (\"idVO\"=1234)",
                     "tVehicles"},
        PostgresCase{"Insert into TVEHICLES (CV, idTVO, \"IDVO\") Values (7, :NewID, :NewIDbis)",
                     "Insert into \"tVehicles\" (\"CV\", \"idtVO\", \"idVO\") Values (7, $1, $2)",
                     "tVehicles"},
        PostgresCase{"Delete * From [tVO - Liens Images] where idVO=5 and NomImage='V0000005-01'",
                     "Delete From \"tVO - Liens Images\" where \"idVO\"=5 and \"NomImage\"="
                     "'V0000005-01'",
                     "tVO - Liens Images"},
        PostgresCase{"Update [tVO - Frevo] set MontantHT=1 where (isNull(DateFrevo)) ;",
                     "Update \"tVO - Frevo\" set \"MontantHT\"=1 where ((\"DateFrevo\" IS NULL)) ;",
                     "tVO - Frevo"},
        // The alias of a table stays as written.
        PostgresCase{"Update tVehicles v set v.KMS=1 where v.idVO=5",
                     "Update \"tVehicles\" v set v.\"KMS\"=1 where v.\"idVO\"=5", "tVehicles"},
        // Result columns named as SQLite names them: as written, expressions included.
        PostgresCase{
            "SELECT NVO, idTVO, t.InfoMarque, [InfoVersion], count(*), NVO AS nX, "
            "isNull(MEC), True FROM tVehicles t WHERE nvo>=501 ORDER BY NVO",
            "SELECT \"NVO\" AS \"NVO\", \"idtVO\" AS \"idTVO\", t.\"InfoMarque\" AS "
            "\"InfoMarque\", \"InfoVersion\" AS \"InfoVersion\", count(*) AS \"count(*)\", "
            "\"NVO\" AS \"nX\", (\"MEC\" IS NULL) AS \"(MEC IS NULL)\", TRUE AS \"1\" FROM "
            "\"tVehicles\" t WHERE \"NVO\">=501 ORDER BY \"NVO\"",
            nullptr},
        PostgresCase{"select * from [tVO - Frevo] where idVO=1234 and DateFrevo<#1/2/2010 14:05#",
                     "select * from \"tVO - Frevo\" where \"idVO\"=1234 and \"DateFrevo\"<"
                     "'2010-01-02 14:05:00'",
                     nullptr},
        // Quoted text is data; names the schema does not hold stay as written.
        PostgresCase{"Update tVehicles set Commentaires='True #1/2/2010# isNull(x) idtvo it''s' "
                     "where idVO=1",
                     "Update \"tVehicles\" set \"Commentaires\"='True #1/2/2010# isNull(x) idtvo "
                     "it''s' where \"idVO\"=1",
                     "tVehicles"},
        PostgresCase{"SELECT Nom FROM tUsers", "SELECT Nom AS \"Nom\" FROM tUsers", nullptr},
        PostgresCase{"SELECT TOP 1 NVO, idtVO FROM tVehicles WHERE (NVO<3400) ORDER BY NVO desc",
                     "SELECT \"NVO\" AS \"NVO\", \"idtVO\" AS \"idtVO\" FROM \"tVehicles\" WHERE "
                     "(\"NVO\"<3400) ORDER BY \"NVO\" desc LIMIT 1",
                     nullptr},
        PostgresCase{"SELECT TOP 3 NVO FROM tVehicles -- les derniers",
                     "SELECT \"NVO\" AS \"NVO\" FROM \"tVehicles\" LIMIT 3 -- les derniers",
                     nullptr},
        PostgresCase{"Delete * from tUsers", "Delete from tUsers", nullptr}));

TEST(PostgresDialectTest, RefusesStringsReadOtherwiseByPostgres) {
  for (const char* sql :
       {"Update tVehicles set Commentaires=E'\\'' where idVO=1 --'", "SELECT e'x' FROM tVehicles",
        "Update t set d=#02/30/2009#", "Update tVehicles set Commentaires=U&'\\0001' where idVO=1",
        "SELECT * FROM u&\"t\\0056ehicles\""})
    EXPECT_THROW(TranslateAccessSqlForPostgres(sql, Schema()), ScriptError) << sql;
}

} // namespace
} // namespace orvane::server
