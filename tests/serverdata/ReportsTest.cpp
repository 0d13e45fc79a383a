// The two PDF reports, checked with poppler's tools.
#include "DemoDatabase.h"

#include "reports/JpegSurface.h"
#include "reports/Margins.h"
#include "reports/Reports.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

namespace orvane::test {
namespace {

using testing::HasSubstr;

// Runs a command and returns what it printed.
std::string Output(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    text.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << command;
  return text;
}

class ReportsTest : public DemoDatabase {
protected:
  // Writes the report to a file and returns the file's path.
  std::string Report(const char* name, const std::string& idVO,
                     double vatRatePercent = server::DefaultVatRatePercent) {
    std::string pdf = server::ReportPdf(ServerSession(), name, idVO, PhotosDir(), vatRatePercent);
    std::string file = (folder_ / "report.pdf").string();
    std::ofstream(file, std::ios::binary) << pdf;
    return file;
  }

  TempDir folder_;
};

TEST_F(ReportsTest, BothReportsAreOneA4PageWithTheStockNumber) {
  for (const char* name : {"VO - Fiche Commerciale", "VO - Feuille de Marge"}) {
    SCOPED_TRACE(name);
    std::string file = Report(name, "1001");
    std::string info = Output("pdfinfo '" + file + "'");
    EXPECT_THAT(info, testing::ContainsRegex("Pages: +1\n"));
    EXPECT_THAT(info, HasSubstr("(A4)"));
    EXPECT_THAT(Output("pdffonts '" + file + "'"), testing::ContainsRegex("yes +yes"));
    EXPECT_THAT(Output("pdftotext -layout '" + file + "' -"), HasSubstr("3400"));
  }
}

TEST_F(ReportsTest, SalesSheetShowsIdentityEquipmentPriceAndPhoto) {
  std::string file = Report("VO - Fiche Commerciale", "1003");
  std::string text = Output("pdftotext -layout '" + file + "' -");
  std::string make = Column("SELECT InfoMarque FROM tVehicles WHERE idVO = 1003").at(0);
  std::string registration =
      Column("SELECT Immatriculation FROM tVehicles WHERE idVO = 1003").at(0);
  EXPECT_THAT(text, HasSubstr(make));
  EXPECT_THAT(text, HasSubstr(registration));
  EXPECT_THAT(text, HasSubstr("Équipements"));
  EXPECT_THAT(text, HasSubstr("Prix de vente TTC"));
  EXPECT_THAT(text, testing::Not(HasSubstr("Photo non disponible")));
  EXPECT_THAT(Output("pdfimages -list '" + file + "'"), HasSubstr("640   480"));
}

TEST_F(ReportsTest, SalesSheetWithoutPhotoShowsAPlaceholder) {
  // A new-vehicle order (idVO 1005) has no photo; the default photo name is client-writable
  // and never leads out of the photo folder.
  // (This name leads out and back into the photo folder, to a photo that exists.)
  std::string outside = "../" + PhotosDir().filename().string() + "/V0001001-01";
  sqlite3_exec(Db(),
               ("UPDATE tVehicles SET NomImage = '" + outside + "' WHERE idVO = 1004").c_str(),
               nullptr, nullptr, nullptr);
  for (const char* idVO : {"1005", "1004"}) {
    std::string text = Output("pdftotext '" + Report("VO - Fiche Commerciale", idVO) + "' -");
    EXPECT_THAT(text, HasSubstr("Photo non disponible")) << idVO;
  }
}

// A small JPEG whose frame header declares width x height: the decoder takes the size from it.
void WriteJpegDeclaring(const std::filesystem::path& file, int width, int height) {
  server::SurfacePtr small(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  server::WriteJpegSurface(small.get(), file);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  std::size_t frame = bytes.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  bytes[frame + 5] = static_cast<char>(height >> 8);
  bytes[frame + 6] = static_cast<char>(height & 0xFF);
  bytes[frame + 7] = static_cast<char>(width >> 8);
  bytes[frame + 8] = static_cast<char>(width & 0xFF);
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST_F(ReportsTest, SalesSheetOfAPhotoBeyondTheDrawingLimitsShowsThePlaceholder) {
  sqlite3_exec(Db(), "UPDATE tVehicles SET NomImage = 'huge' WHERE idVO = 1003", nullptr,
               nullptr, nullptr);
  for (auto [width, height] : {std::pair{40000, 8}, std::pair{8, 40000}, std::pair{30000, 30000}}) {
    WriteJpegDeclaring(PhotosDir() / "huge.jpg", width, height);
    std::string text = Output("pdftotext '" + Report("VO - Fiche Commerciale", "1003") + "' -");
    EXPECT_THAT(text, HasSubstr("Photo non disponible")) << width << "x" << height;
  }
}

TEST_F(ReportsTest, MarginSheetShowsMarginsAndCostTotals) {
  sqlite3_exec(Db(), R"(DELETE FROM "tVO - Frevo" WHERE idVO = 1002;
      UPDATE tVehicles SET PrixVente = 900, PrixReprise = 600, TPVO = 50, PrixGarantie = 20,
                           ModeTVA = 1 WHERE idVO = 1002;
      INSERT INTO "tVO - Frevo" (idVO, DateFrevo, LibelleFrevo, TypeFrevo, MontantHT)
        VALUES (1002, '2026-11-02', 'Pneus', 'externe', 25), (1002, '2026-11-03', 'Lavage', 'INTERNE', 15);)",
               nullptr, nullptr, nullptr);
  std::string text =
      Output("pdftotext -layout '" + Report("VO - Feuille de Marge", "1002") + "' -");
  EXPECT_THAT(text, testing::ContainsRegex("TVA +49,16 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Marge brute +300,84 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Marge nette +240,84 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Externe +25,00 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Interne +15,00 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Total des frais +40,00 €"));
  EXPECT_THAT(text, HasSubstr("19,6 %"));

  // A server told another rate prints the margins the editor shows at that rate.
  text = Output("pdftotext -layout '" + Report("VO - Feuille de Marge", "1002", 20) + "' -");
  EXPECT_THAT(text, testing::ContainsRegex("TVA +50,00 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Marge nette +240,00 €"));
  EXPECT_THAT(text, HasSubstr("taux 20,0 %"));

  // Mode 2: no VAT, both margins net of VAT, the costs taken off the gross margin once.
  sqlite3_exec(Db(), "UPDATE tVehicles SET ModeTVA = 2 WHERE idVO = 1002", nullptr, nullptr,
               nullptr);
  text = Output("pdftotext -layout '" + Report("VO - Feuille de Marge", "1002") + "' -");
  EXPECT_THAT(text, testing::ContainsRegex("TVA +0,00 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Marge brute +292,64 €"));
  EXPECT_THAT(text, testing::ContainsRegex("Marge nette +232,64 €"));
}

TEST_F(ReportsTest, UnknownReportOrVehicleIsNotFound) {
  EXPECT_THROW(server::ReportPdf(ServerSession(), "VO - Fiche", "1001", PhotosDir()), server::ReportNotFound);
  for (const char* id : {"999999", "", "1001 OR 1=1"})
    EXPECT_THROW(server::ReportPdf(ServerSession(), "VO - Feuille de Marge", id, PhotosDir()),
                 server::ReportNotFound)
        << id;
}

// The figures of the VO page: sale 900, trade-in 600, TPVO 50, guarantee 20, costs 40.
TEST(Margins, AreComputedAsOnTheUsedVehiclePage) {
  struct Case {
    int Mode;
    double Vat, Gross, Net;
  };
  for (const Case& c : {Case{1, 49.16, 300.84, 240.84}, Case{2, 0, 292.64, 232.64},
                        Case{0, 49.16, 300.84, 240.84}}) {
    server::Margins margins = server::ComputeMargins({900, 600, 50, 20, 40, c.Mode});
    EXPECT_NEAR(margins.Vat, c.Vat, 0.005) << c.Mode;
    EXPECT_NEAR(margins.GrossMargin, c.Gross, 0.005) << c.Mode;
    EXPECT_NEAR(margins.NetMargin, c.Net, 0.005) << c.Mode;
  }
  // Mode 2 divides by 1.196 once: with no costs the net margin is the gross margin.
  server::Margins net = server::ComputeMargins({900, 600, 0, 0, 0, 2});
  EXPECT_NEAR(net.GrossMargin, 250.84, 0.005);
  EXPECT_NEAR(net.NetMargin, 250.84, 0.005);
  // At 20 %: VAT 300 / 1.2 * 0.2, gross 50 + 300 - 50, net 300 - 40 - 20.
  server::Margins at20 = server::ComputeMargins({900, 600, 50, 20, 40, 1, 20});
  EXPECT_NEAR(at20.Vat, 50, 0.005);
  EXPECT_NEAR(at20.GrossMargin, 300, 0.005);
  EXPECT_NEAR(at20.NetMargin, 240, 0.005);
  // A sale below the trade-in gives negative VAT and margins.
  EXPECT_LT(server::ComputeMargins({500, 600, 0, 0, 0, 1}).Vat, 0);
}

} // namespace
} // namespace orvane::test
