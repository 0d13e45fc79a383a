// Against the reference server with its demo data: on each of the VO, VD and VN pages of the
// built form, picking a make and a model gives the make's models (and the model's catalogue
// versions), and the version text that results is saved with the record.
#include "support/FormEnvironment.h"

#include "form/TAxOrvane.h"
#include "platform/RegionalSettings.h"
#include "support/DatabaseFile.h"
#include "support/FormStartUp.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"
#include "support/SuiteServer.h"
#include "text/Cp1252.h"
#include "text/TextTools.h"

#include <gtest/gtest.h>
#include <memory>

namespace orvane {
namespace {

using Items = std::vector<std::string>;

// The rows of one column of a query on the server's databases, as core text.
Items Query(const test::ReferenceServer& server, const std::string& sql) {
  Items rows;
  for (const test::DatabaseFile::Cells& row : test::DatabaseFile(server).Table(sql))
    rows.push_back(Utf8ToCp1252(row.at(0).value_or("")));
  return rows;
}

// Core text as an SQL text literal.
std::string Literal(const std::string& text) {
  std::string literal = "'";
  for (char c : Cp1252ToUtf8(text))
    literal += c == '\'' ? std::string("''") : std::string(1, c);
  return literal + "'";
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
    return Query(*server,
                 "SELECT Modele FROM tModeles JOIN tMarques USING (idMarque) WHERE Marque = " +
                     Literal(make) + (newCatalogue ? " AND VendueNeuf AND Actuel" : "") +
                     " ORDER BY Modele");
  }
  Items Versions(const std::string& model) const {
    return Query(*server, "SELECT Version FROM tVersions JOIN tModeles USING (idModele) "
                          "WHERE Modele = " +
                              Literal(model) + " ORDER BY idVersion");
  }
  Items Stored(const std::string& column, const std::string& id) const {
    return Query(*server, "SELECT " + column + " FROM tVehicles WHERE idtVO = " + Literal(id));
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
  ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  auto& make = form->Control<TNxComboBox>(c.Prefix + "InfoMarque");
  auto& model = form->Control<TNxComboBox>(c.Prefix + "InfoModele");
  auto& version = form->Control<TCustomEdit>(c.Prefix + "InfoVersion");
  const std::string storedModel = model.Text();
  const std::string storedVersion = version.Text();
  ASSERT_FALSE(storedModel.empty());
  // The handlers that run while the builder fills the boxes leave the record as stored.
  EXPECT_EQ(Stored("InfoVersion", c.Id), Items{storedVersion});
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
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

  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  form->JvXPBtnSave()->Click();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(Stored("InfoMarque", c.Id), Items{picked});
  EXPECT_EQ(Stored("InfoModele", c.Id), Items{models[1]});
  EXPECT_EQ(Stored("InfoVersion", c.Id), Items{expected});

  // Shown again from the server, the record has the new make, model and version.
  form->UpdateView();
  EXPECT_EQ(make.Text(), picked);
  EXPECT_EQ(model.Text(), models[1]);
  EXPECT_EQ(version.Text(), expected);
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

// Records 1, 4 and 5 of the demo are a used vehicle, a demonstration vehicle and an order.
INSTANTIATE_TEST_SUITE_P(Pages, VehicleListsServerTest,
                         ::testing::Values(PageCase{"VO", "1", "c", false},
                                           PageCase{"VD", "4", "cVD", true},
                                           PageCase{"VN", "5", "cVN", true}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace orvane
