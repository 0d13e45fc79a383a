// Against the reference server with its demo data: on each of the VO, VD and VN pages of the
// built form, picking a make and a model gives the make's models (and the model's catalogue
// versions), and the version text that results is saved with the record.
#include "support/FormEnvironment.h"

#include "form/TAxOrvane.h"
#include "platform/RegionalSettings.h"
#include "support/FormStartUp.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"
#include "support/SuiteServer.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

namespace orvane {
namespace {

using Items = std::vector<std::string>;

// The rows of one column of a query on the server's database, as core text.
Items Query(const std::filesystem::path& database, const std::string& sql,
            const std::string& parameter = {}) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
    throw std::runtime_error("can't open " + database.string());
  std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, sqlite3_close);
  sqlite3_stmt* raw = nullptr;
  if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db));
  std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw, sqlite3_finalize);
  const std::string utf8 = Cp1252ToUtf8(parameter);
  if (sql.find('?') != std::string::npos)
    sqlite3_bind_text(raw, 1, utf8.c_str(), -1, SQLITE_TRANSIENT);
  Items rows;
  while (sqlite3_step(raw) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(raw, 0);
    rows.push_back(text ? Utf8ToCp1252(reinterpret_cast<const char*>(text)) : std::string());
  }
  return rows;
}

struct PageCase {
  std::string Name, Id, Prefix;
  bool NewCatalogue; // the makes and models sold new, with their versions
};
std::ostream& operator<<(std::ostream& out, const PageCase& c) {
  return out << c.Name;
}

class VehicleListsServerTest : public ::testing::TestWithParam<PageCase> {
protected:
  static void SetUpTestSuite() { server.Start(); }
  static void TearDownTestSuite() { server.Stop(); }

  void SetUp() override {
    ASSERT_NE(server.get(), nullptr) << server.Error();
    form = std::make_unique<TAxOrvane>();
  }

  void StartUp(const std::string& id) { test::StartUp(*form, *server, id); }

  Items Models(const std::string& make, bool newCatalogue) const {
    return Query(server->ServerDatabasePath(),
                 "SELECT Modele FROM tModeles JOIN tMarques USING (idMarque) WHERE Marque = ?" +
                     std::string(newCatalogue ? " AND VendueNeuf AND Actuel" : "") +
                     " ORDER BY Modele",
                 make);
  }
  Items Versions(const std::string& model) const {
    return Query(server->ServerDatabasePath(),
                 "SELECT Version FROM tVersions JOIN tModeles USING (idModele) "
                 "WHERE Modele = ? ORDER BY idVersion",
                 model);
  }
  Items Stored(const std::string& column, const std::string& id) const {
    return Query(server->DatabasePath(), "SELECT " + column + " FROM tVehicles WHERE idtVO = ?",
                 id);
  }

  static inline test::SuiteServer server;
  test::ScopedRegionalSettings scopedRegional{RegionalSettings{}};
  test::FormEnvironment environment;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

TEST_P(VehicleListsServerTest, MakeAndModelPickedOnThePageAreListedAndSaved) {
  const PageCase& c = GetParam();
  StartUp(c.Id);
  ASSERT_EQ(form->LbDebugInfo0->Caption(), "");
  auto& make = form->Control<TNxComboBox>(c.Prefix + "InfoMarque");
  auto& model = form->Control<TNxComboBox>(c.Prefix + "InfoModele");
  auto& version = form->Control<TCustomEdit>(c.Prefix + "InfoVersion");
  const std::string storedModel = model.Text();
  const std::string storedVersion = version.Text();
  ASSERT_FALSE(storedModel.empty());
  // The handlers that run while the builder fills the boxes leave the record as stored.
  EXPECT_EQ(Stored("InfoVersion", c.Id), Items{storedVersion});
  EXPECT_FALSE(form->JvXPBtnSave->Enabled());
  ASSERT_TRUE(storedVersion.starts_with(UpperCase(storedModel))) << storedVersion;

  // Another make of the list, with at least two models.
  std::string picked;
  for (const std::string& item : make.Items())
    if (item != make.Text() && Models(item, c.NewCatalogue).size() >= 2) {
      picked = item;
      break;
    }
  ASSERT_FALSE(picked.empty());
  make.SetItemIndex(make.IndexOf(picked));
  const Items models = Models(picked, c.NewCatalogue);
  EXPECT_EQ(model.Items(), models);
  EXPECT_EQ(model.Text(), "");
  EXPECT_EQ(form->Control<TCustomEdit>("xcInfoTitre").Text(),
            UpperCase(picked) + " - " + storedVersion);

  model.SetItemIndex(1);
  if (c.NewCatalogue) {
    const auto& typeVersion = form->Control<TNxComboBox>(c.Prefix + "InfoTypeVersion");
    EXPECT_EQ(typeVersion.Items(), Versions(models[1]));
  }
  // The stored model heads the version text: the new one takes its place.
  const std::string expected = UpperCase(models[1]) + storedVersion.substr(storedModel.size());
  EXPECT_EQ(version.Text(), expected);
  EXPECT_EQ(form->Control<TCustomEdit>("xcInfoTitre").Text(), UpperCase(picked) + " - " + expected);

  ASSERT_TRUE(form->JvXPBtnSave->Enabled());
  form->JvXPBtnSave->Click();
  EXPECT_EQ(form->LbDebugInfo0->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave->Enabled());
  EXPECT_EQ(Stored("InfoMarque", c.Id), Items{picked});
  EXPECT_EQ(Stored("InfoModele", c.Id), Items{models[1]});
  EXPECT_EQ(Stored("InfoVersion", c.Id), Items{expected});

  // Shown again from the server, the record has the new make, model and version.
  form->UpdateView();
  EXPECT_EQ(make.Text(), picked);
  EXPECT_EQ(model.Text(), models[1]);
  EXPECT_EQ(version.Text(), expected);
  EXPECT_FALSE(form->JvXPBtnSave->Enabled());
}

// Records 1, 4 and 5 of the demo are a used vehicle, a demonstration vehicle and an order.
INSTANTIATE_TEST_SUITE_P(Pages, VehicleListsServerTest,
                         ::testing::Values(PageCase{"VO", "1", "c", false},
                                           PageCase{"VD", "4", "cVD", true},
                                           PageCase{"VN", "5", "cVN", true}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace orvane
