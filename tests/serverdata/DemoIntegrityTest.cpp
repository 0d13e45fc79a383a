// The demo data set holds together: keys, lists, photo files.
#include "DemoDatabase.h"

#include "documents/Documents.h"
#include "reports/JpegSurface.h"
#include "schema/Schema.h"
#include "text/TextTools.h"

#include <gmock/gmock.h>

#include <map>
#include <set>

namespace orvane::test {
namespace {

using DemoIntegrityTest = DemoDatabase;

TEST_F(DemoIntegrityTest, ForeignKeysHold) {
  EXPECT_THAT(Column("SELECT \"table\" FROM pragma_foreign_key_check"), testing::IsEmpty());
}

TEST_F(DemoIntegrityTest, HoldsTheThreeVehicleTypesOverFourSites) {
  EXPECT_THAT(Column("SELECT TypeVO || ':' || count(*) FROM tVehicles GROUP BY TypeVO"),
              testing::ElementsAre("1:24", "2:8", "3:8"));
  EXPECT_THAT(Column("SELECT DISTINCT Concession || '/' || Site FROM tVehicles ORDER BY 1"),
              testing::ElementsAre("07/AUBENAS", "07/PRIVAS", "69/CONFLUENCE", "69/VILLEURBANNE"));
}

// Every stored choice is an item of its list: otherwise the editor shows it as an extra item.
TEST_F(DemoIntegrityTest, EveryStoredChoiceIsInItsList) {
  std::string structure = server::StructDocument(ServerSession(), "07");
  std::map<std::string, std::string> listOfField; // field → list type, choice fields only
  for (const std::string& row : Items(structure, "axStructS", "axStruct")) {
    std::string kind = ValueIn(row, "tControl"), name = ValueIn(row, "vInfo");
    if (kind == "111" && ValueIn(row, "tInfo") != "3" && ValueIn(row, "descInfo") != "gFrev")
      listOfField[name] = UpperCase(name);
  }
  for (const char* concession : {"07", "69"}) {
    std::string equipment = server::EquipDocument(ServerSession(), concession);
    std::map<std::string, std::set<std::string>> items;
    for (const std::string& item : Items(equipment, "ParsS", "Pars"))
      items[UpperCase(ValueIn(item, "type"))].insert(ValueIn(item, "text"));
    for (const std::string& item : Items(equipment, "MarksS", "Marks"))
      items["INFOMARQUE"].insert(ValueIn(item, "vMark"));
    for (const std::string& item : Items(equipment, "ModelsS", "Models"))
      items["INFOMODELE"].insert(ValueIn(item, "vModel"));
    for (const std::string& item : Items(equipment, "VNVersionsS", "VNVersions"))
      items["INFOTYPEVERSION"].insert(ValueIn(item, "vnVers"));
    for (const std::string& idtVO : Column(
             std::string("SELECT idtVO FROM tVehicles WHERE Concession = '") + concession + "'")) {
      std::string record = ContainerOf(server::RecordDocument(ServerSession(), idtVO, "564"), "tVO");
      for (const auto& [field, list] : listOfField) {
        std::string value = ValueIn(record, field);
        if (!value.empty()) {
          EXPECT_TRUE(items[list].count(value))
              << "record " << idtVO << " " << field << "=" << value;
        }
      }
    }
  }
}

TEST_F(DemoIntegrityTest, EveryPhotoLinkHasAJpegOfThePhotoSize) {
  std::vector<std::string> names = Column("SELECT NomImage FROM \"tVO - Liens Images\"");
  EXPECT_GE(names.size(), 40u);
  for (const std::string& name : names) {
    server::SurfacePtr photo = server::ReadJpegSurface(PhotosDir() / (name + ".jpg"));
    EXPECT_EQ(cairo_image_surface_get_width(photo.get()), 640) << name;
    EXPECT_EQ(cairo_image_surface_get_height(photo.get()), 480) << name;
  }
  // Each record's default photo is one of its own links.
  EXPECT_THAT(Column("SELECT idVO FROM tVehicles v WHERE NomImage IS NOT NULL AND NOT EXISTS "
                     "(SELECT 1 FROM \"tVO - Liens Images\" l WHERE l.idVO = v.idVO "
                     "AND l.NomImage = v.NomImage)"),
              testing::IsEmpty());
}

TEST_F(DemoIntegrityTest, StoredCostTotalsMatchTheCostRows) {
  EXPECT_THAT(Column("SELECT idVO FROM tVehicles v WHERE abs(coalesce(Frevo, 0) - (SELECT "
                     "coalesce(sum(MontantHT), 0) FROM \"tVO - Frevo\" f WHERE f.idVO = v.idVO)) "
                     "> 0.001"),
              testing::IsEmpty());
}

TEST(ApplicationTables, AreTheTablesTheEditorWrites) {
  for (const char* name : {"tVehicles", "TVEHICLES", "tVO - Frevo", "tvo - liens images"})
    EXPECT_TRUE(server::IsApplicationTable(name)) << name;
  for (const char* name : {"tUsers", "tGroups", "tUserGroups", "tStructure", "sqlite_master", ""})
    EXPECT_FALSE(server::IsApplicationTable(name)) << name;
}

} // namespace
} // namespace orvane::test
