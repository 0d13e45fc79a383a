// The make, model and version lists: the refill from the equipment document, the version text
// rule, the order of the cascade and the independence of the three pages.
#include "RulesFixture.h"

#include "rules/VehicleLists.h"
#include "text/TextTools.h"

#include <optional>

namespace orvane {
namespace {

using Items = std::vector<std::string>;

// Makes in mixed case, a run of Peugeot models broken by a Renault one, versions of Clio.
constexpr const char* Equipment =
    "<Equip>"
    "<MarksS><Marks><vMark>Peugeot</vMark></Marks><Marks><vMark>Renault</vMark></Marks></MarksS>"
    "<ModelsS>"
    "<Models><vMark>Peugeot</vMark><vModel>208</vModel></Models>"
    "<Models><vMark>peugeot</vMark><vModel>308</vModel></Models>"
    "<Models><vMark>Renault</vMark><vModel>Clio</vModel></Models>"
    "<Models><vMark>PEUGEOT</vMark><vModel>2008</vModel></Models>"
    "</ModelsS>"
    "<VNModelsS>"
    "<VNModels><vnMark>Renault</vnMark><vnModel>Clio</vnModel></VNModels>"
    "<VNModels><vnMark>Renault</vnMark><vnModel>Megane</vnModel></VNModels>"
    "<VNModels><vnMark>Citroen</vnMark><vnModel>C3</vnModel></VNModels>"
    "</VNModelsS>"
    "<VNVersionsS>"
    "<VNVersions><vnModel>Clio</vnModel><vnVers>1.0 TCe</vnVers></VNVersions>"
    "<VNVersions><vnModel>CLIO</vnModel><vnVers>1.5 dCi</vnVers></VNVersions>"
    "<VNVersions><vnModel>Megane</vnModel><vnVers>1.3 TCe</vnVers></VNVersions>"
    "</VNVersionsS>"
    "<EmptyS></EmptyS>"
    "</Equip>";

class VehicleListsTest : public test::RulesFixture {
protected:
  VehicleListsTest() { equipment = Equipment; }
  // The make box bound, as every structure binds it: the build's choice lists leave the
  // equipment document in the cursor that the rules read.
  void SetUp() override { Build({{1, "cInfoMarque"}}); }

  // The box shows text among items, set without running any handler on the way.
  static void Preset(TNxComboBox& box, Items items, const std::string& text) {
    auto handler = std::move(box.OnChange);
    box.SetItems(std::move(items));
    box.SetText(text);
    box.OnChange = std::move(handler);
  }
  // The user picks model in the box: picking the item already chosen runs the handler too.
  static void Pick(TNxComboBox& box, const std::string& model) {
    const int index = box.IndexOf(model);
    ASSERT_GE(index, 0) << model;
    if (index == box.ItemIndex())
      box.OnChange(box);
    else
      box.SetItemIndex(index);
  }
};

struct RefillCase : test::NamedCase {
  std::string Key, List, Filter, Item;
  std::optional<Items> Expected; // none: the box keeps its text and items
};

class UpdateCBoxTest : public VehicleListsTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(UpdateCBoxTest, RefillsFromTheFirstRunOfTheKey) {
  const RefillCase& c = GetParam();
  auto& box = form->Create<TNxComboBox>("Scratch");
  Preset(box, {"old", "older"}, "older");

  form->Vehicles.UpdateCBox(box, c.Key, c.List, c.Filter, c.Item);

  if (c.Expected) {
    EXPECT_EQ(box.Items(), *c.Expected);
    EXPECT_EQ(box.Text(), "");
    EXPECT_EQ(box.ItemIndex(), -1);
  } else {
    EXPECT_EQ(box.Items(), (Items{"old", "older"}));
    EXPECT_EQ(box.Text(), "older");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lists, UpdateCBoxTest,
    ::testing::Values(
        RefillCase{{"MixedCaseMakesMatchStoppingAtTheBreak"},
                   "PEUGEOT",
                   "Models",
                   "vMark",
                   "vModel",
                   Items{"208", "308"}},
        RefillCase{{"RunInTheMiddle"}, "RENAULT", "Models", "vMark", "vModel", Items{"Clio"}},
        RefillCase{{"VersionsOfAModel"},
                   "CLIO",
                   "VNVersions",
                   "vnModel",
                   "vnVers",
                   Items{"1.0 TCe", "1.5 dCi"}},
        RefillCase{{"UnknownMake"}, "FIAT", "Models", "vMark", "vModel", std::nullopt},
        RefillCase{{"EmptyKey"}, "", "VNVersions", "vnModel", "vnVers", std::nullopt},
        RefillCase{{"KeyNotInCapitals"}, "Peugeot", "Models", "vMark", "vModel", std::nullopt},
        RefillCase{{"MissingList"}, "PEUGEOT", "Missing", "vMark", "vModel", std::nullopt},
        RefillCase{{"EmptyList"}, "", "Empty", "vMark", "vModel", std::nullopt}),
    [](const auto& info) { return info.param.Name; });

struct VersionCase : test::NamedCase {
  std::string Version, StoredModel, LastModel;
  std::vector<std::pair<std::string, std::string>> Picks; // model picked, version text after
  std::string LastModelAfter;
};

class UpdateVersionTest : public VehicleListsTest,
                          public ::testing::WithParamInterface<VersionCase> {};

TEST_P(UpdateVersionTest, PutsThePickedModelAtTheHead) {
  const VersionCase& c = GetParam();
  Build({{1, "cInfoMarque", "Peugeot"},
         {1, "cInfoModele", c.StoredModel},
         {1, "cInfoVersion", c.Version}});
  auto& model = Named<TNxComboBox>("cInfoModele");
  auto& version = Named("cInfoVersion");
  Preset(model, {"208", "308", "2008", "Clio", "Megane"}, c.StoredModel);
  version.SetText(c.Version);
  form->Vehicles.LastModel = c.LastModel;

  for (const auto& [picked, expected] : c.Picks) {
    Pick(model, picked);
    EXPECT_EQ(version.Text(), expected) << "after " << picked;
    // The memo's own handler records the new version text for saving.
    EXPECT_EQ(Row(1, "cInfoVersion").CurValue, expected);
  }
  EXPECT_EQ(form->Vehicles.LastModel, c.LastModelAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UpdateVersionTest,
    ::testing::Values(
        VersionCase{{"StoredModelThenLastModelAtTheHead"},
                    "208 1.6 HDi",
                    "208",
                    "",
                    {{"308", "308 1.6 HDi"}, {"2008", "2008 1.6 HDi"}},
                    "2008"},
        VersionCase{{"NeitherAtTheHead"}, "1.6 HDi", "208", "", {{"308", "308 1.6 HDi"}}, "308"},
        VersionCase{
            {"EmptyVersion"}, "", "", "", {{"Clio", "CLIO"}, {"Megane", "MEGANE"}}, "Megane"},
        VersionCase{
            {"SameModelAgain"}, "CLIO 1.5 dCi", "Clio", "Clio", {{"Clio", "CLIO 1.5 dCi"}}, "Clio"},
        VersionCase{{"HeadMatchedInAnyLetterCase"},
                    "clio 1.5 dCi",
                    "",
                    "CLIO",
                    {{"Megane", "MEGANE 1.5 dCi"}},
                    "Megane"},
        VersionCase{{"LastModelOfAnotherPage"},
                    "Clio 1.5 dCi",
                    "Clio",
                    "C3",
                    {{"Megane", "MEGANE 1.5 dCi"}},
                    "Megane"},
        VersionCase{{"BlanksTrimmed"}, "  1.6 HDi  ", "", "", {{"208", "208   1.6 HDi"}}, "208"}),
    [](const auto& info) { return info.param.Name; });

TEST_F(VehicleListsTest, EmptyModelLeavesTheVersionAndLastModel) {
  Build({{1, "cInfoModele"}});
  auto& version = Named("cInfoVersion");
  version.SetText("1.6 HDi");
  form->Vehicles.LastModel = "308";
  form->Vehicles.UpdateVersion(version, Named<TNxComboBox>("cInfoModele"));
  EXPECT_EQ(version.Text(), "1.6 HDi");
  EXPECT_EQ(form->Vehicles.LastModel, "308");
}

// Picking a make, then a model, on the demonstration page: each box's handler runs when a refill
// clears it, while its old items are still listed.
TEST_F(VehicleListsTest, MakeChangeCascadesInOrder) {
  Build({{2, "cVDInfoMarque"},
         {2, "cVDInfoModele"},
         {2, "cVDInfoTypeVersion"},
         {2, "cVDInfoVersion"}});
  form->Record().SetTypeSuffix("_TVD");
  const int modelTag = Row(2, "cVDInfoModele").Control->Tag();
  auto& make = Named<TNxComboBox>("cVDInfoMarque");
  auto& model = Named<TNxComboBox>("cVDInfoModele");
  auto& typeVersion = Named<TNxComboBox>("cVDInfoTypeVersion");
  auto& version = Named("cVDInfoVersion");
  Preset(make, {"Renault", "Citroen"}, "Citroen");
  Preset(model, {"C3"}, "C3");
  Preset(typeVersion, {"old"}, "old");
  version.SetText("1.5 dCi");

  std::vector<std::string> events;
  auto watch = [&events](TCustomEdit& control, std::string name) {
    control.OnChange = [&events, &control, name, handler = control.OnChange](TControl& sender) {
      std::string event = name + " '" + control.Text() + "'";
      if (auto* box = dynamic_cast<TNxComboBox*>(&control))
        event += " of " + std::to_string(box->ItemCount());
      events.push_back(event);
      handler(sender);
    };
  };
  watch(model, "model");
  watch(typeVersion, "type-version");
  watch(version, "version");
  const std::string modelLog = "cVDInfoModeleChange : " + std::to_string(modelTag);
  const std::size_t builtLogLines = LogMessages().size();

  make.SetItemIndex(0);
  EXPECT_EQ(events, (Items{"model '' of 1"}));
  EXPECT_EQ(Row(2, "cVDInfoMarque").CurValue, "Renault");
  EXPECT_EQ(Row(2, "cVDInfoModele").CurValue, "");
  EXPECT_EQ(model.Items(), (Items{"Clio", "Megane"}));
  EXPECT_EQ(model.Text(), "");
  EXPECT_EQ(typeVersion.Items(), Items{"old"}) << "no versions for an empty model";
  EXPECT_EQ(typeVersion.Text(), "old");
  EXPECT_EQ(version.Text(), "1.5 dCi");
  EXPECT_EQ(Named("xcInfoTitre").Text(), "RENAULT - 1.5 dCi");

  events.clear();
  model.SetItemIndex(0);
  EXPECT_EQ(events, (Items{"model 'Clio' of 2", "type-version '' of 1", "version 'CLIO 1.5 dCi'"}));
  EXPECT_EQ(Row(2, "cVDInfoModele").CurValue, "Clio");
  EXPECT_EQ(typeVersion.Items(), (Items{"1.0 TCe", "1.5 dCi"}));
  EXPECT_EQ(Row(2, "cVDInfoVersion").CurValue, "CLIO 1.5 dCi");
  EXPECT_EQ(Named("xcInfoTitre").Text(), "RENAULT - CLIO 1.5 dCi");
  Items modelLogs;
  const std::vector<std::string> messages = LogMessages();
  for (std::size_t line = builtLogLines; line < messages.size(); ++line)
    if (messages[line].starts_with("cVDInfoModeleChange")) modelLogs.push_back(messages[line]);
  EXPECT_EQ(modelLogs, (Items{modelLog, modelLog}));

  // The catalogue version is recorded; the version text and the title stay.
  typeVersion.SetItemIndex(1);
  EXPECT_EQ(Row(2, "cVDInfoTypeVersion").CurValue, "1.5 dCi");
  EXPECT_EQ(version.Text(), "CLIO 1.5 dCi");
  EXPECT_EQ(Named("xcInfoTitre").Text(), "RENAULT - CLIO 1.5 dCi");
}

struct PageCase : test::NamedCase {
  std::string Prefix, Make;
  Items Models;
};

class VehiclePagesTest : public VehicleListsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(VehiclePagesTest, MakeChangeTouchesOnlyItsOwnPage) {
  const PageCase& c = GetParam();
  for (std::string prefix : {"c", "cVD", "cVN"}) {
    Preset(Named<TNxComboBox>(prefix + "InfoMarque"), {c.Make}, "");
    Preset(Named<TNxComboBox>(prefix + "InfoModele"), {"kept"}, "kept");
    Named(prefix + "InfoVersion").SetText(prefix + " version");
  }
  Preset(Named<TNxComboBox>("cVDInfoTypeVersion"), {"kept"}, "kept");
  Preset(Named<TNxComboBox>("cVNInfoTypeVersion"), {"kept"}, "kept");

  Named<TNxComboBox>(c.Prefix + "InfoMarque").SetItemIndex(0);

  for (std::string prefix : {"c", "cVD", "cVN"}) {
    auto& model = Named<TNxComboBox>(prefix + "InfoModele");
    EXPECT_EQ(model.Items(), prefix == c.Prefix ? c.Models : Items{"kept"}) << prefix;
    EXPECT_EQ(Named(prefix + "InfoVersion").Text(), prefix + " version");
  }
  EXPECT_EQ(Named<TNxComboBox>("cVDInfoTypeVersion").Items(), Items{"kept"});
  EXPECT_EQ(Named<TNxComboBox>("cVNInfoTypeVersion").Items(), Items{"kept"});
  EXPECT_EQ(Named("xcInfoTitre").Text(), UpperCase(c.Make) + " - " + c.Prefix + " version");
}

INSTANTIATE_TEST_SUITE_P(Pages, VehiclePagesTest,
                         ::testing::Values(PageCase{{"VO"}, "c", "Peugeot", {"208", "308"}},
                                           PageCase{{"VD"}, "cVD", "Renault", {"Clio", "Megane"}},
                                           PageCase{{"VN"}, "cVN", "Citroen", {"C3"}}),
                         [](const auto& info) { return info.param.Name; });

} // namespace
} // namespace orvane
