// The equipment document read as the choice and code lists read it.
#include "DemoDatabase.h"

#include "demo/DemoData.h"
#include "documents/Documents.h"
#include "schema/Schema.h"
#include "text/TextTools.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace orvane::test {
namespace {

using testing::ElementsAre;

class EquipDocumentTest : public DemoDatabase {
protected:
  void SetUp() override { document_ = server::EquipDocument(ServerSession(), "07"); }

  // The items of one filter value, as the editor takes them: the first unbroken run.
  std::vector<std::string> Run(const std::string& list, const std::string& match,
                               const std::string& text, const std::string& filter) const {
    std::vector<std::string> run;
    for (const std::string& item : Items(document_, list + "S", list)) {
      bool matches = match.empty() || UpperCase(ValueIn(item, match)) == UpperCase(filter);
      if (matches)
        run.push_back(ValueIn(item, text));
      else if (!run.empty())
        break;
    }
    return run;
  }

  std::vector<std::string> Parameters(const std::string& type) const {
    return Run("Pars", "type", "text", type);
  }

  // Every item of a filtered list, grouped by filter value, with the number of runs seen.
  std::map<std::string, int> RunCounts(const std::string& list, const std::string& match) const {
    std::map<std::string, int> runs;
    std::string previous;
    for (const std::string& item : Items(document_, list + "S", list)) {
      std::string key = UpperCase(ValueIn(item, match));
      if (key != previous) ++runs[key];
      previous = key;
    }
    return runs;
  }

  std::string document_;
};

TEST_F(EquipDocumentTest, FixedParameterListsHoldTheirItems) {
  EXPECT_THAT(Parameters("BOOLEAN"), ElementsAre("Non", "Oui"));
  EXPECT_THAT(Parameters("TYPEFREVO"), ElementsAre("FIXE", "INTERNE", "EXTERNE", "PREVISION"));
  EXPECT_THAT(Parameters("MODETVA"), ElementsAre("Sur marge", "Sur le prix"));
  EXPECT_FALSE(Parameters("FOURNISSEUR").empty());
}

TEST_F(EquipDocumentTest, EveryChoiceFieldOfTheStructureHasItsList) {
  std::string structure = server::StructDocument(ServerSession(), "07");
  std::set<std::string> checked;
  for (const std::string& row : Items(structure, "axStructS", "axStruct")) {
    std::string kind = ValueIn(row, "tControl"), name = UpperCase(ValueIn(row, "vInfo"));
    if (ValueIn(row, "descInfo") == "gFrev" || (kind != "111" && kind != "112")) continue;
    if (ValueIn(row, "tInfo") == "3" || name == "INFOMARQUE" || name == "INFOMODELE" ||
        name == "INFOTYPEVERSION")
      continue;
    checked.insert(name);
    EXPECT_FALSE(Parameters(name).empty()) << name;
  }
  EXPECT_GE(checked.size(), 18u);
}

TEST_F(EquipDocumentTest, SitesAndStaffAreThoseOfTheConcession) {
  EXPECT_THAT(Parameters("SITE"), ElementsAre("AUBENAS", "PRIVAS"));
  std::string other = server::EquipDocument(ServerSession(), "69");
  EXPECT_EQ(other.find("<text>AUBENAS</text>"), std::string::npos);
  EXPECT_NE(other.find("<text>CONFLUENCE</text>"), std::string::npos);
  EXPECT_FALSE(Parameters("VENDEUR").empty());
}

TEST_F(EquipDocumentTest, CatalogueListsAreLargeAndGroupedByTheirFilter) {
  std::vector<std::string> makes = Run("Marks", "", "vMark", "");
  std::vector<std::string> newMakes = Run("VNMarks", "", "vnMark", "");
  EXPECT_GE(makes.size(), 20u);
  EXPECT_LT(newMakes.size(), makes.size());
  EXPECT_GE(Items(document_, "ModelsS", "Models").size(), 200u);
  EXPECT_GE(Items(document_, "VNVersionsS", "VNVersions").size(), 2000u);

  // The editor reads only the first run of a filter value: each must come in one run.
  for (const auto& [list, match] : std::vector<std::pair<std::string, std::string>>{
           {"Models", "vMark"}, {"VNModels", "vnMark"}, {"VNVersions", "vnModel"}})
    for (const auto& [key, runs] : RunCounts(list, match))
      EXPECT_EQ(runs, 1) << list << " " << key;

  // Every make has models, every model sold new has versions.
  for (const std::string& make : makes)
    EXPECT_FALSE(Run("Models", "vMark", "vModel", make).empty()) << make;
  for (const std::string& make : newMakes)
    for (const std::string& model : Run("VNModels", "vnMark", "vnModel", make))
      EXPECT_FALSE(Run("VNVersions", "vnModel", "vnVers", model).empty()) << model;
}

// A make or model entered again in other letters is the same filter value to the editor, which
// compares in capitals: its items must stand in the run of the first spelling.
TEST_F(EquipDocumentTest, SpellingsInOtherLettersStandInOneRun) {
  const char* otherSpellings = R"(
    INSERT INTO tMarques (Marque, VendueNeuf) VALUES ('alvarez', 1);
    INSERT INTO tModeles (idMarque, Modele, Actuel)
      SELECT idMarque, 'ALBA', 1 FROM tMarques WHERE Marque = 'alvarez';
    INSERT INTO tVersions (idModele, Version)
      SELECT idModele, 'ALBA 2.0 Sport' FROM tModeles WHERE Modele = 'ALBA';)";
  ASSERT_EQ(sqlite3_exec(Db(), "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
  const int added = sqlite3_exec(Db(), otherSpellings, nullptr, nullptr, nullptr);
  if (added == SQLITE_OK) document_ = server::EquipDocument(ServerSession(), "07");
  sqlite3_exec(Db(), "ROLLBACK", nullptr, nullptr, nullptr);
  ASSERT_EQ(added, SQLITE_OK) << sqlite3_errmsg(Db());

  for (const auto& [list, match] : std::vector<std::pair<std::string, std::string>>{
           {"Models", "vMark"}, {"VNModels", "vnMark"}, {"VNVersions", "vnModel"}})
    for (const auto& [key, runs] : RunCounts(list, match))
      EXPECT_EQ(runs, 1) << list << " " << key;
  EXPECT_THAT(Run("VNModels", "vnMark", "vnModel", "ALVAREZ"), testing::Contains("ALBA"));
  EXPECT_THAT(Run("VNVersions", "vnModel", "vnVers", "ALBA"), testing::Contains("ALBA 2.0 Sport"));
}

TEST_F(EquipDocumentTest, CodeListsOfTheFourListBoxes) {
  for (const char* field :
       {"InfoEquiInterieur", "InfoEquiExterieur", "InfoEquiSecurite", "InfoComplement"}) {
    std::vector<std::string> items = Items(document_, std::string(field) + "S", field);
    ASSERT_GE(items.size(), 5u) << field;
    for (const std::string& item : items) {
      EXPECT_FALSE(ValueIn(item, "Abbr").empty());
      EXPECT_FALSE(ValueIn(item, "eText").empty());
    }
  }
}

TEST_F(EquipDocumentTest, ListNamesDoNotShadowEachOther) {
  // The editor positions on the first tag that begins with a list's name + "S".
  for (const char* list : {"ParsS", "MarksS", "ModelsS", "VNMarksS", "VNModelsS", "VNVersionsS"})
    EXPECT_EQ(document_.find(std::string("<") + list),
              document_.find(std::string("<") + list + ">"))
        << list;
}

TEST(CatalogueSize, VersionCountScalesForBenchmarks) {
  const std::atomic<bool> neverStopped = false;
  server::Connection connection({":memory:", ":memory:"}, server::ClientLimits{}, neverStopped);
  server::CreateSchema(connection.Handle());
  server::SeedDemo(connection.Handle(), {20000, {}});
  std::string document = server::EquipDocument(connection, "07");
  EXPECT_EQ(Items(document, "VNVersionsS", "VNVersions").size(), 20000u);
}

} // namespace
} // namespace orvane::test
