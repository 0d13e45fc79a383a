// The statements the editor builds, sent as it sends them to a reference server holding the
// demo data: the schema must take them unchanged.
#include "../server/ScriptClient.h"
#include "support/ReferenceServer.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::IsEmpty;

class EditorStatementsTest : public testing::Test {
protected:
  EditorStatementsTest() : server_({.Demo = true}) {}

  ScriptReply Script(const std::string& script, const std::string& query) {
    return EditorGet(server_.HttpRoot() + script + "?XMLC_OutputFormat=XML&" + query);
  }
  std::string Record(const std::string& idTVO, const std::string& user = "564") {
    return Script("AxInfoVO", "idTVO=" + idTVO + "&UserID=" + user).Body;
  }
  // Runs a statement and expects no error item in the reply.
  std::string Execute(const std::string& script, const std::string& sql) {
    ScriptReply reply = Script(script, "SQLExecute=" + sql);
    EXPECT_EQ(reply.Status, 200) << sql;
    EXPECT_THAT(LogItems(reply.Body), IsEmpty()) << sql;
    return reply.Body;
  }

  ReferenceServer server_;
};

TEST_F(EditorStatementsTest, SearchFindsTheRecordByStockNumber) {
  // Record 1 is stock number 3400 on site AUBENAS of concession 07; 3403 is at PRIVAS.
  std::string exact =
      Script("AxQuery", "SQL=SELECT TOP 1 NVO, idtVO, idVO, InfoMarque, InfoVersion "
                        "FROM tVehicles WHERE (NVO>=3400)  AND (Concession='07')  "
                        "AND (Site='AUBENAS') ORDER BY NVO")
          .Body;
  EXPECT_EQ(FirstValue(exact, "NVO"), "3400");
  EXPECT_EQ(FirstValue(exact, "idtVO"), "1");
  EXPECT_FALSE(FirstValue(exact, "InfoMarque").empty());
  std::string next = Script("AxQuery", "SQL=SELECT TOP 1 NVO, idtVO, idVO, InfoMarque, InfoVersion "
                                       "FROM tVehicles WHERE (NVO>3400)  AND (Concession='07')  "
                                       "ORDER BY NVO")
                         .Body;
  EXPECT_EQ(FirstValue(next, "NVO"), "3403");
  // The first row only.
  EXPECT_EQ(next.find("<AXQuery>"), next.rfind("<AXQuery>"));
}

TEST_F(EditorStatementsTest, PageUpdateIsStoredAndShownBack) {
  Execute("AxUpdate", "Update tVehicles set CV=7,InfoCouleur='Rouge',DateEntree=#03/15/2008#,"
                      "FlagPrepaMecanique=True,PrixVente=12500.50 where (idVO=1001)");
  std::string record = Record("1");
  EXPECT_EQ(FirstValue(record, "CV"), "7");
  EXPECT_EQ(FirstValue(record, "InfoCouleur"), "Rouge");
  EXPECT_EQ(FirstValue(record, "DateEntree"), "15/03/2008");
  EXPECT_EQ(FirstValue(record, "FlagPrepaMecanique"), "TRUE");
  EXPECT_EQ(FirstValue(record, "PrixVente"), "12500.5");
}

TEST_F(EditorStatementsTest, NewRecordIsInsertedAndReloaded) {
  std::string reply = Execute(
      "AxInsert", "Insert into tVehicles (NVO,InfoMarque,DateEntree,Site, idTVO, TypeVO, idVO, "
                  "idOwner, Concession) Values (9999,'Valmont',#12/24/2026#,'PRIVAS', :NewID, 1, "
                  ":NewIDbis,564, '07')");
  std::string id = FirstValue(reply, "NewID");
  ASSERT_FALSE(id.empty());
  std::string record = Record(id, "432805");
  EXPECT_EQ(FirstValue(record, "NVO"), "9999");
  EXPECT_EQ(FirstValue(record, "TypeVO"), "1");
  EXPECT_FALSE(FirstValue(record, "idVO").empty());
}

TEST_F(EditorStatementsTest, CostRowIsInsertedUpdatedAndDeleted) {
  Execute("AxInsert", "Insert into [tVO - Frevo] (DateFrevo,LibelleFrevo,TypeFrevo,MontantHT, "
                      "idVO, idFrevo ) Values (#12/24/2026#,'Lavage complet','interne',45.00, "
                      "1001, :NewID)");
  std::vector<std::string> labels = AllValues(Record("1"), "LibelleFrevo");
  ASSERT_THAT(labels, testing::Contains("Lavage complet"));
  std::vector<std::string> keys = AllValues(Record("1"), "idFrevo");
  std::string key =
      keys.at(std::find(labels.begin(), labels.end(), "Lavage complet") - labels.begin());
  Execute("AxUpdate",
          "Update [tVO - Frevo] set LibelleFrevo='Lavage et cire' where (idFrevo=" + key + ")");
  EXPECT_THAT(AllValues(Record("1"), "LibelleFrevo"), testing::Contains("Lavage et cire"));
  Execute("AxUpdate", "Delete * from [tVO - Frevo] where (idFrevo=" + key + ")");
  EXPECT_THAT(AllValues(Record("1"), "idFrevo"), testing::Not(testing::Contains(key)));
}

TEST_F(EditorStatementsTest, PhotoCommandsChangeTheLinks) {
  Execute("AxUpdate", "Update tVehicles set NomImage='V0001003-02' where idVO=1003");
  EXPECT_EQ(FirstValue(Record("3"), "NomImage"), "V0001003-02");
  Execute("AxUpdate",
          "Delete * From [tVO - Liens Images] where idVO=1003 and NomImage='V0001003-01'");
  EXPECT_THAT(AllValues(Record("3"), "NumImage"), testing::ElementsAre("2", "3"));
  // The demo's photos are served from the photo web root.
  ScriptReply photo = EditorGet(server_.PhotoWebRoot() + "V0001003-02.jpg");
  EXPECT_EQ(photo.Status, 200);
  EXPECT_EQ(photo.Body.substr(0, 2), "\xFF\xD8");
}

TEST_F(EditorStatementsTest, UnknownRecordIsReportedAsALogItem) {
  EXPECT_THAT(LogItems(Record("424242")),
              testing::ElementsAre("V\xE9hicule introuvable : '424242'"));
}

TEST_F(EditorStatementsTest, ReportsAreServedAsPdf) {
  ScriptReply report = RawGet(
      server_.HttpRoot() + "ReportPDF?rptSelect=idVO=1001&rptName=VO%20-%20Feuille%20de%20Marge");
  EXPECT_EQ(report.Status, 200);
  EXPECT_EQ(report.Body.substr(0, 5), "%PDF-");
}

} // namespace
} // namespace orvane::test
