#include "sql/AccessDialect.h"
#include "ScriptError.h"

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
                    "select distinct a AS \"a\" from t where (x in (select b from u))"}));

TEST(AccessDialectTest, RefusesInvalidDatesAndUnclosedLiterals) {
  for (const char* sql :
       {"Update t set d=#02/30/2009#", "Update t set d=#13/01/2009#", "Update t set d=#1/2/09#",
        "Update t set d=#hello#", "Update t set d=#01/02/2009 25:00#", "Update t set c='open",
        "Update t set d=#01/02/2009", "Update [t set a=1"})
    EXPECT_THROW(TranslateAccessSql(sql), ScriptError) << sql;
}

} // namespace
} // namespace orvane::server
