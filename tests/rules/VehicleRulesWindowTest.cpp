// The vehicle rules in the real window under Qt's offscreen platform: the user's make and model
// picks in the combo boxes refill the lists and rewrite the version and the title on screen,
// a sale price typed in recomputes the VAT shown, and the header strip follows the vehicle that
// a search shows, whatever its type.
#include "support/FormEnvironment.h"

#include "app/FormWindow.h"
#include "form/TAxOrvane.h"
#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ScopedRegionalSettings.h"
#include "support/SuiteServer.h"
#include "support/qt/SuiteApplication.h"
#include "support/qt/WidgetOf.h"
#include "text/Cp1252.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>

namespace orvane {
namespace {

class VehicleRulesWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    application = std::make_unique<test::SuiteApplication>("rules_window_test");
    server.Start();
  }
  static void TearDownTestSuite() {
    server.Stop();
    application.reset();
  }

  void SetUp() override { ASSERT_NE(server.get(), nullptr) << server.Error(); }

  static std::string Shown(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
  static std::vector<std::string> ShownItems(const QComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
      items.push_back(Shown(combo.itemText(i)));
    return items;
  }

  static inline std::unique_ptr<test::SuiteApplication> application;
  static inline test::SuiteServer server;
  test::ScopedRegionalSettings scopedRegional{RegionalSettings{}};
  test::FormEnvironment environment;
};

TEST_F(VehicleRulesWindowTest, PicksAndPricesInTheWindowRunTheRules) {
  TAxOrvane form;
  auto view = ShowFormWindow(form);
  test::StartUp(form, *server);
  QCoreApplication::processEvents();
  ASSERT_EQ(form.LbDebugInfo0->Caption(), "");

  auto* make = test::WidgetOf<QComboBox>(*view, form.FindControl("cInfoMarque"));
  auto* model = test::WidgetOf<QComboBox>(*view, form.FindControl("cInfoModele"));
  auto* version = test::WidgetOf<QPlainTextEdit>(*view, form.FindControl("cInfoVersion"));
  auto* title = test::WidgetOf<QLineEdit>(*view, form.FindControl("xcInfoTitre"));
  ASSERT_TRUE(make && model && version && title);
  const std::vector<std::string> modelsBefore = ShownItems(*model);

  make->setFocus();
  QTest::keyClick(make, Qt::Key_Down);
  const auto& makeBox = form.Control<TNxComboBox>("cInfoMarque");
  const auto& modelBox = form.Control<TNxComboBox>("cInfoModele");
  EXPECT_EQ(Shown(make->currentText()), makeBox.Text());
  EXPECT_NE(ShownItems(*model), modelsBefore);
  EXPECT_EQ(ShownItems(*model), modelBox.Items());
  EXPECT_EQ(model->currentIndex(), -1);

  model->setFocus();
  QTest::keyClick(model, Qt::Key_Down);
  ASSERT_EQ(modelBox.ItemIndex(), 0);
  std::string upperModel = modelBox.Text();
  for (char& c : upperModel)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const std::string shownVersion = Shown(version->toPlainText());
  EXPECT_TRUE(shownVersion.starts_with(upperModel + " ")) << shownVersion;
  EXPECT_EQ(shownVersion, form.Control<TCustomEdit>("cInfoVersion").Text());
  EXPECT_TRUE(Shown(title->text()).ends_with(" - " + shownVersion)) << Shown(title->text());

  auto* salePrice = test::WidgetOf<QLineEdit>(*view, form.FindControl("cPrixVente"));
  auto* vat = test::WidgetOf<QLineEdit>(*view, form.FindControl("ccTVA"));
  ASSERT_TRUE(salePrice && vat);
  form.Control<TCustomEdit>("cPrixReprise").SetText("10000.00");
  form.Control<TNxComboBox>("cModeTVA").SetItemIndex(0);
  salePrice->setFocus();
  salePrice->selectAll();
  QTest::keyClicks(salePrice, "12392");
  EXPECT_EQ(form.Control<TCustomEdit>("cPrixVente").Text(), "12392");
  EXPECT_EQ(Shown(vat->text()), "392.00"); // 2392 / 1.196 x 0.196
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
}

// The header strip as the window shows it: stock number, title, colour, power and mileage, days.
using Strip = std::vector<std::string>;

struct HeaderCase {
  std::string StockNumber;
  bool Colour, PowerMileage, Days; // what the vehicle's type has
};

TEST_F(VehicleRulesWindowTest, HeaderStripFollowsEachVehicleTypeTheSearchShows) {
  test::DatabaseFile database(*server);
  auto stored = [&](const std::string& nvo, const std::string& expression) {
    return database.Value("SELECT " + expression + " FROM tVehicles WHERE NVO = " + nvo)
        .value_or("");
  };
  // The days are counted against a clock 30 days and a morning after the used vehicle's entry.
  int year = 0, month = 0, day = 0;
  ASSERT_EQ(std::sscanf(stored("3400", "DateEntree").c_str(), "%d-%d-%d", &year, &month, &day), 3);
  const TDateTime now = EncodeDate(year, month, day) + 30.25;
  SetClock([now] { return now; });
  struct ClockReset {
    ~ClockReset() { SetClock({}); }
  } clockReset;

  TAxOrvane form;
  auto view = ShowFormWindow(form);
  test::StartUp(form, *server);
  QCoreApplication::processEvents();
  ASSERT_EQ(form.LbDebugInfo0->Caption(), "");
  auto shownStrip = [&] {
    Strip strip;
    for (const char* name :
         {"xcInfoNVO", "xcInfoTitre", "xcInfoCouleur", "xcInfoPKMS", "xcInfoNbJours"}) {
      auto* field = test::WidgetOf<QLineEdit>(*view, form.FindControl(name));
      strip.push_back(field ? field->text().toStdString() : "no widget");
    }
    return strip;
  };
  auto expectedStrip = [&](const HeaderCase& c) {
    const std::string& nvo = c.StockNumber;
    return Strip{nvo, stored(nvo, "upper(InfoMarque) || ' - ' || InfoVersion"),
                 c.Colour ? stored(nvo, "InfoCouleur") : "",
                 c.PowerMileage ? stored(nvo, "CV || ' cv - ' || KMS || ' kms'") : "",
                 c.Days ? "30 jours" : ""};
  };
  auto* panel = test::WidgetOf(*view, *form.PanelSearch);
  auto* searched = test::WidgetOf<QLineEdit>(*view, form.FindControl("SearchNVO"));
  ASSERT_TRUE(panel && searched);

  const HeaderCase used{"3400", true, true, true};
  const HeaderCase order{"3412", false, false, false};
  const HeaderCase demonstration{"3424", true, true, false};
  EXPECT_EQ(shownStrip(), expectedStrip(used));
  std::string shownNumber = used.StockNumber;
  for (const HeaderCase& c : {order, demonstration, order, used, demonstration, used}) {
    QTest::mouseClick(test::WidgetOf(*view, *form.JvXPBtnSearch), Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(searched->text().toStdString(), shownNumber) << "the search starts from the strip";
    searched->setFocus();
    searched->selectAll();
    QTest::keyClicks(searched, QString::fromStdString(c.StockNumber));
    QTest::keyClick(searched, Qt::Key_Return);
    ASSERT_FALSE(panel->isVisible()) << c.StockNumber << ": " << form.LbDebugInfo0->Caption();
    EXPECT_EQ(shownStrip(), expectedStrip(c)) << "after " << shownNumber;
    shownNumber = c.StockNumber;
  }
}

} // namespace
} // namespace orvane
