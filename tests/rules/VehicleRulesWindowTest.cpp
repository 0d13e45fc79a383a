// The vehicle rules in the real window under Qt's offscreen platform: the user's make and model
// picks in the combo boxes refill the lists and rewrite the version and the title on screen,
// a sale price typed in recomputes the VAT shown, and the header strip follows the vehicle that
// a search shows, whatever its type.
#include "support/qt/WindowTest.h"

#include "platform/DateTime.h"
#include "platform/RegionalSettings.h"
#include "support/DatabaseFile.h"
#include "text/Cp1252.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>

namespace orvane {
namespace {

class VehicleRulesWindowTest : public test::WindowTest {
protected:
  // The rules are checked with the default separators and date patterns.
  VehicleRulesWindowTest() { SetRegionalSettings(RegionalSettings{}); }

  static std::string Shown(const QString& text) { return Utf8ToCp1252(text.toStdString()); }
  static std::vector<std::string> ShownItems(const QComboBox& combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo.count(); ++i)
      items.push_back(Shown(combo.itemText(i)));
    return items;
  }
};

TEST_F(VehicleRulesWindowTest, PicksAndPricesInTheWindowRunTheRules) {
  ASSERT_TRUE(StartUp());

  auto* make = WidgetOf<QComboBox>("cInfoMarque");
  auto* model = WidgetOf<QComboBox>("cInfoModele");
  auto* version = WidgetOf<QPlainTextEdit>("cInfoVersion");
  auto* title = WidgetOf<QLineEdit>("xcInfoTitre");
  ASSERT_TRUE(make && model && version && title);
  const std::vector<std::string> modelsBefore = ShownItems(*model);

  make->setFocus();
  QTest::keyClick(make, Qt::Key_Down);
  const auto& makeBox = form->Control<TNxComboBox>("cInfoMarque");
  const auto& modelBox = form->Control<TNxComboBox>("cInfoModele");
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
  EXPECT_EQ(shownVersion, form->Control<TCustomEdit>("cInfoVersion").Text());
  EXPECT_TRUE(Shown(title->text()).ends_with(" - " + shownVersion)) << Shown(title->text());

  auto* salePrice = WidgetOf<QLineEdit>("cPrixVente");
  auto* vat = WidgetOf<QLineEdit>("ccTVA");
  ASSERT_TRUE(salePrice && vat);
  form->Control<TCustomEdit>("cPrixReprise").SetText("10000.00");
  form->Control<TNxComboBox>("cModeTVA").SetItemIndex(0);
  Type("cPrixVente", "12392");
  EXPECT_EQ(form->Control<TCustomEdit>("cPrixVente").Text(), "12392");
  EXPECT_EQ(Shown(vat->text()), "392.00"); // 2392 / 1.196 x 0.196
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
}

// The header strip as the window shows it: stock number, title, colour, power and mileage, days.
using Strip = std::vector<std::string>;

struct HeaderCase {
  std::string StockNumber;
  bool Colour, PowerMileage, Days; // what the vehicle's type has
};

TEST_F(VehicleRulesWindowTest, HeaderStripFollowsEachVehicleTypeTheSearchShows) {
  test::DatabaseFile database(server);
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

  ASSERT_TRUE(StartUp());
  auto shownStrip = [&] {
    Strip strip;
    for (const char* name :
         {"xcInfoNVO", "xcInfoTitre", "xcInfoCouleur", "xcInfoPKMS", "xcInfoNbJours"}) {
      auto* field = WidgetOf<QLineEdit>(name);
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
  auto* panel = WidgetOf(form->Control<TPanel>("PanelSearch"));
  auto* searched = WidgetOf<QLineEdit>("SearchNVO");
  ASSERT_TRUE(panel && searched);

  const HeaderCase used{"3400", true, true, true};
  const HeaderCase order{"3412", false, false, false};
  const HeaderCase demonstration{"3424", true, true, false};
  EXPECT_EQ(shownStrip(), expectedStrip(used));
  std::string shownNumber = used.StockNumber;
  for (const HeaderCase& c : {order, demonstration, order, used, demonstration, used}) {
    Click(form->Control<TJvXPButton>("JvXPBtnSearch"));
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(searched->text().toStdString(), shownNumber) << "the search starts from the strip";
    Type("SearchNVO", QString::fromStdString(c.StockNumber));
    QTest::keyClick(searched, Qt::Key_Return);
    ASSERT_FALSE(panel->isVisible()) << c.StockNumber << ": " << form->LbDebugInfo0()->Caption();
    EXPECT_EQ(shownStrip(), expectedStrip(c)) << "after " << shownNumber;
    shownNumber = c.StockNumber;
  }
}

} // namespace
} // namespace orvane
