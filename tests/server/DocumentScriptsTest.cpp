// The envelope of the document scripts and the report script, on the demo data.
#include "ScriptClient.h"
#include "net/RequestOperations.h"
#include "support/ReferenceServer.h"

#include <gmock/gmock.h>

namespace orvane::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>";

class DocumentScriptsTest : public testing::Test {
protected:
  DocumentScriptsTest() : server_({.Demo = true}) {}

  ScriptReply Script(const std::string& scriptAndQuery) {
    return EditorGet(server_.HttpRoot() + scriptAndQuery);
  }

  ReferenceServer server_;
};

TEST_F(DocumentScriptsTest, DocumentsComeAsDeclaredWindows1252Xml) {
  for (const char* request : {"AxInfoStruct?XMLC_OutputFormat=XML&UserConcession=07",
                              "AxInfoEquip?XMLC_OutputFormat=XML&UserConcession=07",
                              "AxInfoVO?XMLC_OutputFormat=XML&idTVO=1&UserID=564"}) {
    ScriptReply reply = Script(request);
    EXPECT_EQ(reply.Status, 200) << request;
    EXPECT_EQ(reply.ContentType, "text/xml; charset=ISO-8859-15") << request;
    EXPECT_THAT(reply.Body, StartsWith(kDeclaration)) << request;
    EXPECT_THAT(LogItems(reply.Body), IsEmpty()) << request;
    // Windows-1252 on the wire: the demo's accented letters are single bytes.
    EXPECT_THAT(reply.Body, testing::Not(HasSubstr("\xC3"))) << request;
  }
  EXPECT_EQ(FirstValue(Script("AxInfoVO?XMLC_OutputFormat=XML&idTVO=1&UserID=564").Body, "idVO"),
            "1001");
}

TEST_F(DocumentScriptsTest, UnknownConcessionOrRecordIsAnErrorItem) {
  for (const char* request : {"AxInfoStruct?XMLC_OutputFormat=XML&UserConcession=99",
                              "AxInfoEquip?XMLC_OutputFormat=XML&UserConcession=99",
                              "AxInfoVO?XMLC_OutputFormat=XML&idTVO=424242&UserID=564",
                              "AxInfoStruct?XMLC_OutputFormat=XML"}) {
    ScriptReply reply = Script(request);
    EXPECT_EQ(reply.Status, 200) << request;
    EXPECT_THAT(reply.Body, StartsWith(kDeclaration)) << request;
    EXPECT_THAT(LogItems(reply.Body), ElementsAre(testing::Not(IsEmpty()))) << request;
  }
  EXPECT_THAT(LogItems(Script("AxInfoVO?XMLC_OutputFormat=XML&idTVO=424242&UserID=564").Body),
              ElementsAre(HasSubstr("V\xE9hicule introuvable")));
}

TEST_F(DocumentScriptsTest, AnErrorQuotingTagsStillReadsAsAnError) {
  // The concession is quoted in the message; as the editor reads the reply, it must stay an error.
  ScriptReply reply = Script("AxInfoStruct?XMLC_OutputFormat=XML&UserConcession=%3C%2FLogItems%3E");
  EXPECT_THAT(RequestOperations::ErrorItems(reply.Body), HasSubstr("Concession inconnue"));
}

TEST_F(DocumentScriptsTest, ReportIsAPdfOrANotFoundLine) {
  // The browser sends the URL the editor opens with its blanks escaped.
  ScriptReply report = Script("ReportPDF?rptSelect=idVO=1001&rptName=VO - Fiche Commerciale");
  EXPECT_EQ(report.Status, 200);
  EXPECT_EQ(report.ContentType, "application/pdf");
  EXPECT_THAT(report.Body, StartsWith("%PDF-"));

  for (const char* request : {"ReportPDF?rptSelect=idVO=1001&rptName=VO - Inconnu",
                              "ReportPDF?rptSelect=idVO=424242&rptName=VO - Feuille de Marge",
                              "ReportPDF?rptSelect=idVO=&rptName=VO - Feuille de Marge",
                              "ReportPDF?rptSelect=NVO=3400&rptName=VO - Feuille de Marge",
                              "ReportPDF?rptName=VO - Feuille de Marge"}) {
    ScriptReply missing = Script(request);
    EXPECT_EQ(missing.Status, 404) << request;
    EXPECT_THAT(missing.ContentType, StartsWith("text/plain")) << request;
    ASSERT_FALSE(missing.Body.empty()) << request;
    EXPECT_EQ(missing.Body.find('\n'), missing.Body.size() - 1) << request; // one line
  }
}

} // namespace
} // namespace orvane::test
