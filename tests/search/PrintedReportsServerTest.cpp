// The print buttons against the reference server: the URL handed to the desktop (a recorder
// here), and the PDF that the server makes of it.
#include "SearchFixture.h"

#include "net/HttpClient.h"
#include "net/UrlText.h"
#include "record/RecordSave.h"
#include "support/ProgramRun.h"
#include "support/RecordingDesktop.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "text/Cp1252.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace orvane {
namespace {

using ::testing::HasSubstr;

class PrintedReportsTest : public test::SearchFixture {
protected:
  std::string ReportUrl(const std::string& idVO, const std::string& name) const {
    return form->HttpRoot() + "ReportPDF?rptSelect=idVO=" + idVO + "&rptName=" + name;
  }
  void Print() { form->Control<TJvXPButton>("JvXPBtnPrint").Click(); }

  test::RecordingDesktop desktop;
};

struct ReportButton {
  std::string Button;
  std::string Report;
};

void PrintTo(const ReportButton& c, std::ostream* out) {
  *out << c.Button;
}

class ReportButtonTest : public PrintedReportsTest,
                         public ::testing::WithParamInterface<ReportButton> {};

TEST_P(ReportButtonTest, OpensTheReportOfTheVehicleShown) {
  form->FindControl(GetParam().Button).Click();
  ASSERT_EQ(desktop.urls, std::vector<std::string>{ReportUrl("1001", GetParam().Report)});
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");

  // What a browser gets from it: the record's sheet, one A4 page.
  HttpClient browser;
  test::TempDir folder;
  const std::string file = (folder / "report.pdf").string();
  std::ofstream(file, std::ios::binary) << browser.Get(EscapeUrl(desktop.urls[0]));
  const test::ProgramRun info = test::RunProgram("/usr/bin/pdfinfo", {file});
  ASSERT_EQ(info.ExitCode, 0) << info.Errors;
  EXPECT_THAT(info.Output, ::testing::ContainsRegex("Pages: +1\n"));
  EXPECT_THAT(info.Output, HasSubstr("(A4)"));
  EXPECT_THAT(test::RunProgram("/usr/bin/pdftotext", {file, "-"}).Output, HasSubstr("3400"));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReportButtonTest,
                         ::testing::Values(ReportButton{"JvXPBtnPrint", "VO - Fiche Commerciale"},
                                           ReportButton{"czFeuilleMarge", "VO - Feuille de Marge"}),
                         [](const auto& info) { return info.param.Button; });

TEST_F(PrintedReportsTest, ThePendingChangeIsSavedFirst) {
  Field("cCV").SetText("42");
  Print();
  EXPECT_EQ(Sql("SELECT CV FROM tVehicles WHERE idtVO = 1"), "42");
  EXPECT_EQ(desktop.urls, std::vector<std::string>{ReportUrl("1001", "VO - Fiche Commerciale")});
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

TEST_F(PrintedReportsTest, ARefusedSaveOpensNothing) {
  form->Record().Pages()[0].TableName = "tInconnue";
  Field("cCV").SetText("42");
  Print();
  EXPECT_THAT(desktop.urls, ::testing::IsEmpty());
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
}

TEST_F(PrintedReportsTest, ARefusedCostLineOpensNothing) {
  ASSERT_TRUE(form->Tabs()->SelectPageByUser(4));
  TNextGrid& grid = form->Control<TNextGrid>("ngFrevo");
  const int newEntry = grid.RowCount() - 1;
  ASSERT_TRUE(grid.SelectCellByUser(3, newEntry));
  grid.SetCellText(3, newEntry, "Lavage");
  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  server.Stop();
  Print();
  EXPECT_THAT(desktop.urls, ::testing::IsEmpty());
  EXPECT_NE(form->LbDebugInfo0()->Caption(), "");
}

TEST_F(PrintedReportsTest, AfterANewRecordIsSavedTheReportIsItsOwn) {
  form->JvXPBtnNewVO()->Click();
  Field("cNVO").SetText("9999");
  form->Control<TNxComboBox>("cInfoMarque").SetItemIndex(0);
  form->Control<TNxComboBox>("cInfoModele").SetItemIndex(0);
  Print();
  const std::optional<std::string> idVO = Sql("SELECT idVO FROM tVehicles WHERE NVO = 9999");
  ASSERT_TRUE(idVO);
  EXPECT_FALSE(form->Record().NewRecord());
  EXPECT_EQ(desktop.urls, std::vector<std::string>{ReportUrl(*idVO, "VO - Fiche Commerciale")});
}

// A new record with nothing typed is no vehicle: printing stores nothing, and the record
// document is still the previous vehicle's, whose sheet is not this one's.
TEST_F(PrintedReportsTest, ANewRecordWithNothingTypedStoresNothingAndHasNoReport) {
  const std::optional<std::string> vehicles = Sql("SELECT count(*) FROM tVehicles");
  form->JvXPBtnNewVO()->Click();
  ASSERT_TRUE(form->Record().NewRecord());
  ASSERT_FALSE(form->JvXPBtnSave()->Enabled());
  Print();
  EXPECT_EQ(Sql("SELECT count(*) FROM tVehicles"), vehicles);
  EXPECT_THAT(desktop.urls, ::testing::IsEmpty());
  EXPECT_EQ(form->LbDebugInfo0()->Caption(),
            Utf8ToCp1252("Enregistrez d'abord le véhicule : ses frais, ses photos et ses fiches "
                         "viennent ensuite."));
}

TEST_F(PrintedReportsTest, AVehicleWithoutANumberHasNoReport) {
  form->Record().VODoc().Source = "<AxInfoVO><tVO><idVO>1001 or 1=1</idVO></tVO></AxInfoVO>";
  Print();
  EXPECT_THAT(desktop.urls, ::testing::IsEmpty());
  EXPECT_THAT(form->LbDebugInfo0()->Caption(), HasSubstr("idVO"));
}

// Without a desktop opener that works, the sheet is saved in the documents folder and the
// status line says where.
TEST_F(PrintedReportsTest, ASheetTheDesktopCannotOpenIsSavedInTheDocumentsFolder) {
  test::TempDir documents;
  test::ScopedEnvironment variables;
  variables.Set("XDG_DOCUMENTS_DIR", (documents / "Mes documents").string());
  desktop.opens = false;
  Print();
  const std::string url = ReportUrl("1001", "VO - Fiche Commerciale");
  ASSERT_EQ(desktop.urls, std::vector<std::string>{url});
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  const std::filesystem::path saved =
      documents / "Mes documents" / "VO - Fiche Commerciale - 1001.pdf";
  EXPECT_EQ(Cp1252ToUtf8(form->LbStatus()->Caption()), "Fiche enregistrée : " + saved.string());
  const test::ProgramRun info = test::RunProgram("/usr/bin/pdfinfo", {saved.string()});
  EXPECT_EQ(info.ExitCode, 0) << info.Errors;
  EXPECT_THAT(environment.LogMessages(), ::testing::Contains(HasSubstr(url)));
}

// A sheet that can neither be opened nor downloaded is told, with its address.
TEST_F(PrintedReportsTest, ASheetThatCanNeitherBeOpenedNorSavedIsShown) {
  test::TempDir documents;
  test::ScopedEnvironment variables;
  variables.Set("XDG_DOCUMENTS_DIR", documents.path().string());
  desktop.opens = false;
  form->IdHTTP2().MaxReplyBytes = 16;
  Print();
  const std::string url = ReportUrl("1001", "VO - Fiche Commerciale");
  EXPECT_THAT(form->LbDebugInfo0()->Caption(), HasSubstr(url));
  EXPECT_THAT(form->LbStatus()->Caption(), HasSubstr(url));
  EXPECT_TRUE(std::filesystem::is_empty(documents.path()));
}

// A sheet that cannot be written is told with the path as the system names it: an accented
// folder keeps its letters.
TEST_F(PrintedReportsTest, ASheetThatCannotBeWrittenNamesItsFolderWhole) {
  test::TempDir documents;
  test::ScopedEnvironment variables;
  const std::filesystem::path folder = documents / "Données";
  variables.Set("XDG_DOCUMENTS_DIR", folder.string());
  // A folder in the sheet's place: the sheet cannot be written there.
  std::filesystem::create_directories(folder / "VO - Fiche Commerciale - 1001.pdf");
  desktop.opens = false;
  Print();
  EXPECT_THAT(form->LbDebugInfo0()->Caption(),
              HasSubstr(PathForDisplay((folder / "VO - Fiche Commerciale - 1001.pdf").string())));
}

} // namespace
} // namespace orvane
