// The SQL scripts over HTTP: the statements the editor builds, run against the real server.
#include "ServerFixture.h"
#include "support/PostgresCluster.h"

#include "net/RequestOperations.h"
#include "text/TagReader.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";

class SqlScriptsTest : public ServerFixture {};

TEST_F(SqlScriptsTest, SearchSelectGivesRowsNamedAsTheEditorReadsThem) {
  ScriptReply reply =
      Query("SELECT NVO, idtVO, idVO, InfoMarque, InfoVersion FROM tVehicles "
            "WHERE (NVO>=501)  AND (Concession='07')  AND (Site='S1') ORDER BY NVO");
  EXPECT_EQ(reply.Status, 200);
  EXPECT_THAT(reply.ContentType, HasSubstr("ISO-8859-15"));
  EXPECT_THAT(reply.Body, StartsWith(kDeclaration));
  EXPECT_THAT(LogItems(reply.Body), IsEmpty());
  EXPECT_THAT(AllValues(reply.Body, "AXQuery"),
              ElementsAre("<NVO>501</NVO><idtVO>10</idtVO><idVO>1234</idVO><InfoMarque>Peugeot"
                          "</InfoMarque><InfoVersion>208 Allure</InfoVersion>",
                          "<NVO>502</NVO><idtVO>11</idtVO><idVO>1235</idVO><InfoMarque>Renault"
                          "</InfoMarque><InfoVersion>Clio</InfoVersion>"));
  EXPECT_THAT(reply.Body, HasSubstr("<AxQuery><AXQuery><NVO>"));

  // The editor's own reading of the reply: the first row's values.
  TXml reader;
  reader.Source = reply.Body;
  XmlFind(reader, "AXQuery");
  std::string nvo, idtVO, marque;
  XmlValue(reader, "NVO", nvo);
  XmlValue(reader, "idtVO", idtVO);
  XmlValue(reader, "InfoMarque", marque);
  EXPECT_EQ(nvo + "|" + idtVO + "|" + marque, "501|10|Peugeot");

  ScriptReply previous = Query("SELECT NVO, idtVO FROM tVehicles WHERE (NVO<501)  AND "
                               "(Concession='07')   ORDER BY NVO desc");
  EXPECT_THAT(LogItems(previous.Body), IsEmpty());
  EXPECT_THAT(AllValues(previous.Body, "AXQuery"), IsEmpty());
  EXPECT_THAT(previous.Body, HasSubstr("<AxQuery></AxQuery>"));
}

TEST_F(SqlScriptsTest, ValuesComeBackInTheEditorsForms) {
  ScriptReply reply = Query("SELECT MEC, DateEntree, FlagVendu, PrixVente, InfoCouleur FROM "
                            "tVehicles ORDER BY idtVO");
  EXPECT_THAT(
      AllValues(reply.Body, "AXQuery"),
      ElementsAre("<MEC>01/04/2006</MEC><DateEntree></DateEntree><FlagVendu>FALSE"
                  "</FlagVendu><PrixVente>9990.5</PrixVente><InfoCouleur>BLEU</InfoCouleur>",
                  "<MEC></MEC><DateEntree></DateEntree><FlagVendu>TRUE</FlagVendu>"
                  "<PrixVente></PrixVente><InfoCouleur>NOIR</InfoCouleur>"));
}

TEST_F(SqlScriptsTest, PageUpdateOfTheEditorIsStored) {
  ScriptReply reply = Update("Update tVehicles set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008#"
                             ",FlagVendu=True where (idVO=1234)");
  EXPECT_THAT(reply.Body, StartsWith(kDeclaration));
  EXPECT_THAT(LogItems(reply.Body), IsEmpty());
  EXPECT_EQ(FirstValue(reply.Body, "RowsAffected"), "1");
  EXPECT_THAT(
      db_.Rows("SELECT CV, InfoCouleur, DateEntree, FlagVendu FROM tVehicles ORDER BY idVO"),
      ElementsAre("7|ROUGE|2008-03-15|1", "4|NOIR|NULL|1"));

  // A key stored empty is written isNull(...); the date comes back as the editor shows it.
  EXPECT_THAT(LogItems(Update("Update tVehicles set KMS=100 where (idVO=1235) and "
                              "(isNull(DateEntree)) and (MEC=NULL or isNull(MEC))")
                           .Body),
              IsEmpty());
  EXPECT_THAT(db_.Rows("SELECT KMS FROM tVehicles WHERE idVO=1235"), ElementsAre("100"));
  EXPECT_EQ(
      FirstValue(Query("SELECT DateEntree FROM tVehicles WHERE idVO=1234").Body, "DateEntree"),
      "15/03/2008");
}

TEST_F(SqlScriptsTest, PageInsertTakesNewIdentifiersAndReturnsNewID) {
  const std::string insert =
      "Insert into tVehicles (CV,InfoCouleur,DateEntree, idTVO, TypeVO, idVO, idOwner, Concession)"
      " Values (7,'ROUGE',#03/15/2008#, :NewID, 1, :NewIDbis,564, '07')";
  ScriptReply first = Insert(insert);
  EXPECT_THAT(first.Body, StartsWith(kDeclaration));
  EXPECT_THAT(LogItems(first.Body), IsEmpty());
  EXPECT_THAT(first.Body, HasSubstr("<OutParams><NewID>12</NewID><NewIDbis>1236</NewIDbis>"
                                    "</OutParams>"));
  EXPECT_THAT(db_.Rows("SELECT idtVO, idVO, TypeVO, idOwner, Concession, CV, InfoCouleur, "
                       "DateEntree FROM tVehicles WHERE idtVO=12"),
              ElementsAre("12|1236|1|564|07|7|ROUGE|2008-03-15"));

  // An identifier is never handed out twice, even once its row is gone.
  db_.Execute("DELETE FROM tVehicles WHERE idtVO=12");
  ScriptReply second = Insert(insert);
  EXPECT_EQ(FirstValue(second.Body, "NewID"), "13");
  EXPECT_EQ(FirstValue(second.Body, "NewIDbis"), "1237");
}

TEST_F(SqlScriptsTest, CostRowInsertUpdateAndDelete) {
  ScriptReply inserted =
      Insert("Insert into [tVO - Frevo] (DateFrevo,LibelleFrevo,TypeFrevo,MontantHT, idVO, "
             "idFrevo ) Values (#03/15/2008#,'Pneus','Externe',250.00, 1234, :NewID)");
  EXPECT_THAT(LogItems(inserted.Body), IsEmpty());
  EXPECT_EQ(FirstValue(inserted.Body, "NewID"), "18");
  EXPECT_THAT(db_.Rows("SELECT idFrevo, idVO, DateFrevo, LibelleFrevo, TypeFrevo, MontantHT FROM "
                       "\"tVO - Frevo\" ORDER BY idFrevo"),
              ElementsAre("17|1234|2008-03-01|Vidange|Interne|80.0",
                          "18|1234|2008-03-15|Pneus|Externe|250.0"));

  EXPECT_THAT(LogItems(Update("Update [tVO - Frevo] set LibelleFrevo='Pneus AV',DateFrevo=NULL "
                              "where (idFrevo=18)")
                           .Body),
              IsEmpty());
  EXPECT_THAT(LogItems(Update("Delete * from [tVO - Frevo] where (idFrevo=17)").Body), IsEmpty());
  EXPECT_THAT(db_.Rows("SELECT idFrevo, DateFrevo, LibelleFrevo FROM \"tVO - Frevo\""),
              ElementsAre("18|NULL|Pneus AV"));
}

TEST_F(SqlScriptsTest, DefaultPhotoAndUnlink) {
  EXPECT_THAT(LogItems(Update("Update tVehicles set NomImage='V0001234-01' where idVO=1234").Body),
              IsEmpty());
  EXPECT_THAT(LogItems(Update("Delete * From [tVO - Liens Images] where idVO=1234 and "
                              "NomImage='V0001234-01'")
                           .Body),
              IsEmpty());
  EXPECT_THAT(db_.Rows("SELECT NomImage FROM tVehicles WHERE idVO=1234"),
              ElementsAre("V0001234-01"));
  EXPECT_THAT(db_.Rows("SELECT * FROM \"tVO - Liens Images\""), IsEmpty());
}

TEST_F(SqlScriptsTest, QueryStringKeepsEqualsSignsAndEscapedAmpersands) {
  // "=" inside the value, "%26" for "&", a literal "+", and an accented Windows-1252 byte.
  ScriptReply reply = Update("Update tVehicles set InfoCouleur='a=b%26c+d',Commentaires='Gris "
                             "m\xE9tal' where (idVO=1234)");
  EXPECT_THAT(LogItems(reply.Body), IsEmpty());
  EXPECT_THAT(db_.Rows("SELECT InfoCouleur, Commentaires FROM tVehicles WHERE idVO=1234"),
              ElementsAre("a=b&c+d|Gris m\xC3\xA9tal"));
  EXPECT_EQ(
      FirstValue(Query("SELECT Commentaires FROM tVehicles WHERE idVO=1234").Body, "Commentaires"),
      "Gris m\xE9tal");
}

// Stored texts and column names holding markup come back escaped: the editor's reader finds no
// element of theirs, and reads the text as it was stored.
TEST_F(SqlScriptsTest, MarkupInValuesAndNamesForgesNoElement) {
  const std::string forged = "</tVO><LogItems><LogItem>faux</LogItem></LogItems>"
                             "<GNames><GName>USER_Direction</GName></GNames> a%26amp;b > c";
  const std::string stored = "</tVO><LogItems><LogItem>faux</LogItem></LogItems>"
                             "<GNames><GName>USER_Direction</GName></GNames> a&amp;b > c";
  ASSERT_THAT(
      LogItems(Update("Update tVehicles set Commentaires='" + forged + "' where idVO=1234").Body),
      IsEmpty());
  std::string record = Script("AxInfoVO", "idTVO=10&UserID=564").Body;
  EXPECT_EQ(RequestOperations::ErrorItems(record), "") << record;
  TXml reader;
  reader.Source = record;
  XmlFind(reader, "tVO");
  EXPECT_EQ(ElementText(reader, "Commentaires"), stored);
  EXPECT_EQ(ElementText(reader, "NVO"), "501"); // fields after it are still in the record
  XmlFind(reader, "GNames");
  EXPECT_EQ(XmlNext(reader, "GName"), 0); // user 564 of the fixture is in no group

  std::string query =
      Query("SELECT NVO AS \"x</AXQuery><LogItems><LogItem>faux</LogItem></LogItems>\" FROM "
            "tVehicles WHERE idVO=1234")
          .Body;
  EXPECT_EQ(RequestOperations::ErrorItems(query), "") << query;
  EXPECT_THAT(query, HasSubstr(">501</"));
}

TEST_F(SqlScriptsTest, GetAfterAMultipartPostStillWorks) {
  // The editor's client keeps the multipart content type of its last POST on later GETs.
  ScriptReply reply =
      RawGet(server_.HttpRoot() + "AxQuery?XMLC_OutputFormat=XML&SQL=SELECT%20NVO%20FROM%20"
                                  "tVehicles%20WHERE%20idVO=1234",
             {{"Content-Type", "multipart/form-data; boundary=-----------1234"}});
  EXPECT_EQ(FirstValue(reply.Body, "NVO"), "501");
}

TEST_F(SqlScriptsTest, AnOverlongStatementIsAnErrorItemNotAFailedRequest) {
  // The editor takes a failed request for a save without error; this one must say it failed.
  std::string before = db_.Snapshot();
  ScriptReply reply = Update("Update tVehicles set Commentaires='" + std::string(9000, 'x') +
                             "' where (idVO=1234)");
  EXPECT_EQ(reply.Status, 200);
  EXPECT_THAT(reply.Body, StartsWith(kDeclaration));
  EXPECT_THAT(LogItems(reply.Body), ElementsAre(HasSubstr("8192 caract\xE8res")));
  EXPECT_EQ(db_.Snapshot(), before);
  // The server goes on serving.
  EXPECT_THAT(LogItems(Update("Update tVehicles set KMS=1 where (idVO=1234)").Body), IsEmpty());
}

struct FailureCase {
  const char* script;
  const char* query;
  const char* expectedText;           // part of the error item
  const char* postgresText = nullptr; // on PostgreSQL, when it says otherwise
  const char* Expected() const {
    return postgresText && ServersOnPostgresql() ? postgresText : expectedText;
  }
};

void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.script << "?" << c.query;
}

class ScriptFailureTest : public ServerFixture, public testing::WithParamInterface<FailureCase> {};

TEST_P(ScriptFailureTest, ComesBackAsAnErrorItemAndChangesNothing) {
  std::string before = db_.Snapshot();
  ScriptReply reply = Script(GetParam().script, GetParam().query);
  EXPECT_EQ(reply.Status, 200); // the editor reads error items only from a successful reply
  EXPECT_THAT(reply.Body, StartsWith(kDeclaration));
  std::vector<std::string> items = LogItems(reply.Body);
  ASSERT_THAT(items, SizeIs(1));
  EXPECT_THAT(items[0], HasSubstr(GetParam().Expected()));
  EXPECT_EQ(db_.Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ScriptFailureTest,
    testing::Values(
        FailureCase{"AxQuery", "", "Param\xE8tre manquant : SQL"},
        FailureCase{"AxUpdate", "SQL=Update tVehicles set KMS=1", "manquant : SQLExecute"},
        FailureCase{"AxInfoVO", "UserID=564", "manquant : idTVO"},
        FailureCase{"AxQuery", "SQL=SELECT Rien FROM tVehicles", "no such column: Rien",
                    "column \"rien\" does not exist"},
        FailureCase{"AxQuery", "SQL=   ", "Instruction SQL manquante"},
        FailureCase{"AxUpdate", "SQLExecute=Update tVehicles set CV='x where idVO=1", "sans fin"},
        FailureCase{"AxUpdate", "SQLExecute=Update tVehicles set MEC=#02/30/2009# where idVO=1234",
                    "Date invalide"},
        // An UPDATE that finds no record must not pass for a save.
        FailureCase{"AxUpdate", "SQLExecute=Update tVehicles set CV=7 where (idVO=999)",
                    "rien n'a \xE9t\xE9 modifi\xE9"},
        FailureCase{"AxInsert",
                    "SQLExecute=Insert into tVehicles (idtVO, idVO) Values (:NewID, 1234)",
                    "UNIQUE constraint failed", "violates unique constraint"},
        FailureCase{"AxInsert",
                    "SQLExecute=Insert into [tVO - Frevo] (idFrevo, idVO) Values (:NewID, 999)",
                    "FOREIGN KEY constraint failed", "violates foreign key constraint"},
        FailureCase{"AxInsert",
                    "SQLExecute=Insert into tVehicles (idtVO, idVO) Values (:NewID+1, 5)",
                    ":NewID et :NewIDbis ne peuvent \xEAtre que la valeur"},
        // One marker in two columns would store one identifier and report another.
        FailureCase{"AxInsert",
                    "SQLExecute=Insert into tVehicles (idtVO, idVO, NVO) Values (:NewID, "
                    ":NewIDbis, :NewID)",
                    "Le param\xE8tre :NewID ne peut figurer qu'une fois"},
        FailureCase{"AxInsert",
                    "SQLExecute=Insert into tVehicles (idtVO, idVO, NVO) Values (:NewID, "
                    ":NewIDbis, :NewIDbis)",
                    "Le param\xE8tre :NewIDbis ne peut figurer qu'une fois"}));

} // namespace
} // namespace orvane::test
