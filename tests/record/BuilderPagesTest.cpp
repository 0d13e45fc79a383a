// The tab builder's choice of pages: the record's vehicle type, the first page row of each
// number, the tabs shown and the page in front, what a failed build leaves, and the bound on
// the structure's size.
#include "BuilderFixture.h"

#include "record/TabBuilder.h"
#include "text/Cp1252.h"

#include <stdexcept>

namespace orvane::test {
namespace {

// Page rows of all three types, each type with its own set of pages.
std::vector<StructRow> ThreeTypes() {
  return {PageRow("_TVO", "0", "VO", "TVO", ""),        PageRow("_TVO", "1", "Occasion", "VO"),
          PageRow("_TVO", "4", "Equipements", "EQUIP"), PageRow("_TVD", "0", "VD", "TVD", ""),
          PageRow("_TVD", "2", "Demo", "VD", "cVD"),    PageRow("_TVN", "0", "VN", "TVN", ""),
          PageRow("_TVN", "3", "Neuf", "VN", "cVN"),    PageRow("_TVN", "5", "Frevo", "FREVO")};
}

struct TypeCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> record;
  std::string suffix;
  std::string newCaption;
  std::vector<int> pages; // active pages 1 to 6
  int front;              // sheet index in front
};
void PrintTo(const TypeCase& c, std::ostream* out) {
  *out << c.name;
}

class BuilderPageChoiceTest : public BuilderTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(BuilderPageChoiceTest, ShowsThePagesOfTheRecordsType) {
  const TypeCase& type = GetParam();
  Build(ThreeTypes(), RecordDocument(type.record));
  EXPECT_EQ(form->Record().TypeSuffix(), type.suffix);
  EXPECT_EQ(form->JvXPBtnNewVO()->Caption(), type.newCaption);
  for (int page = 1; page <= 6; ++page) {
    const bool active = std::find(type.pages.begin(), type.pages.end(), page) != type.pages.end();
    EXPECT_EQ(form->Record().Pages()[page].Active, active) << "page " << page;
    EXPECT_EQ(Sheet(page).TabVisible(), active) << "page " << page;
  }
  EXPECT_TRUE(form->Record().Pages()[0].Active);
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), type.front);
  EXPECT_FALSE(form->Record().Loading());
}

INSTANTIATE_TEST_SUITE_P(
    Types, BuilderPageChoiceTest,
    ::testing::Values(TypeCase{"Used", {{"TypeVO", "1"}}, "_TVO", "VO", {1, 4}, 0},
                      TypeCase{"NoType", {}, "_TVO", "VO", {1, 4}, 0},
                      TypeCase{"Demonstration", {{"TypeVO", "3"}}, "_TVD", "VD", {2}, 1},
                      TypeCase{"NewOrder", {{"TypeVO", "2"}}, "_TVN", "VN", {3, 5}, 2},
                      TypeCase{"PaddedType", {{"TypeVO", " 2"}}, "_TVO", "VO", {1, 4}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, PageRowFieldsComeFromTheFirstRowOfTheNumber) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows[1].tag = "tVehicles";
  rows.push_back(PageRow("_TVO", "1", "Second", "VO2", "cX"));
  rows.push_back(PageRow("_TVO", "02", "Padded", "VOP"));
  rows.push_back(PageRow("_tvo", "3", "Small letters", "VOS"));
  Build(rows, RecordDocument({{"TypeVO", "1"}}));

  const TsPage& page = form->Record().Pages()[1];
  EXPECT_EQ(page.PageIndex, 0);
  EXPECT_EQ(page.RowKey, "VO");
  EXPECT_EQ(page.TableName, "tVehicles");
  EXPECT_EQ(page.NamePrefix, "c");
  EXPECT_EQ(page.Sheet, &Sheet(1));
  EXPECT_EQ(Sheet(1).Caption(), "VO");
  EXPECT_FALSE(form->Record().Pages()[2].Active) << "\"02\" is no page number";
  EXPECT_FALSE(form->Record().Pages()[3].Active) << "the type is compared exactly";
  EXPECT_EQ(form->Record().Pages()[0].PageIndex, -1);
  EXPECT_EQ(form->Record().Pages()[0].Sheet, nullptr);
  EXPECT_EQ(form->Record().Pages()[0].RowKey, "TVO");
}

TEST_F(BuilderTest, UndescribedPagesKeepTheirEarlierFields) {
  Build(ThreeTypes(), RecordDocument({{"TypeVO", "2"}}));
  Build(ThreeTypes(), RecordDocument({{"TypeVO", "1"}}));
  EXPECT_FALSE(form->Record().Pages()[3].Active);
  EXPECT_EQ(form->Record().Pages()[3].RowKey, "VN");
  EXPECT_EQ(form->Record().Pages()[3].NamePrefix, "cVN");
  EXPECT_FALSE(Sheet(3).TabVisible());
}

TEST_F(BuilderTest, FrontPageIsTheLowestActiveAgainAfterARebuild) {
  Build(ThreeTypes(), RecordDocument({{"TypeVO", "2"}}));
  form->Tabs()->SetActivePageIndex(4);
  Build(ThreeTypes(), RecordDocument({{"TypeVO", "2"}}));
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), 2);
}

TEST_F(BuilderTest, FieldRowsOfPageZeroAreIgnored) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.descInfo = "TVO", .vInfo = "Hidden"});
  rows.push_back({.vInfo = "Shown"});
  Build(rows, RecordDocument({{"Hidden", "x"}, {"Shown", "y"}}));
  EXPECT_TRUE(form->Record().Pages()[0].Descs.empty());
  ASSERT_EQ(form->Record().Pages()[1].Descs.size(), 1u);
  EXPECT_EQ(Desc(1, 0).FieldName, "Shown");
}

TEST_F(BuilderTest, MissingDocumentEndsTheBuildWithItsError) {
  Build(UsedVehiclePages(), RecordDocument({{"TypeVO", "1"}}));
  std::filesystem::remove(environment.Temp() / "XmlStruct.xml");
  EXPECT_THROW(form->Builder.UpdateTabDesc(), std::system_error);
  EXPECT_FALSE(form->Record().Loading());
  EXPECT_TRUE(form->Record().Pages()[1].Active);
}

struct SizeCase {
  const char* name;
  int keys, rowsPerKey; // field rows of keys that no page of the record shows
  bool refused;
};
void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.name;
}

class BuilderStructureSizeTest : public BuilderTest,
                                 public ::testing::WithParamInterface<SizeCase> {};

TEST_P(BuilderStructureSizeTest, MoreRowsThanAnyFormHasAreRefusedWithAMessage) {
  Build(UsedVehiclePages(), RecordDocument({{"TypeVO", "1"}}));
  std::vector<StructRow> rows = UsedVehiclePages();
  for (int key = 0; key < GetParam().keys; ++key)
    rows.insert(rows.end(), GetParam().rowsPerKey,
                StructRow{.descInfo = "K" + std::to_string(key)});
  WriteReply("XmlStruct.xml", StructDocument(rows));
  const std::string message = Utf8ToCp1252("Structure des pages refusée");
  if (GetParam().refused) {
    EXPECT_THROW(form->Builder.UpdateTabDesc(), std::runtime_error);
    EXPECT_FALSE(form->Record().Loading());
    EXPECT_TRUE(form->Record().Pages()[1].Active);
  } else {
    form->Builder.UpdateTabDesc();
  }
  EXPECT_EQ(form->LbDebugInfo0()->Caption().starts_with(message), GetParam().refused)
      << form->LbDebugInfo0()->Caption();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BuilderStructureSizeTest,
                         ::testing::Values(SizeCase{"TwoThousandOnAPage", 1, 2000, false},
                                           SizeCase{"TwoThousandAndOneOnAPage", 1, 2001, true},
                                           SizeCase{"JustUnderTenThousandInAll", 5, 1999, false},
                                           SizeCase{"MoreThanTenThousandInAll", 6, 1700, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderTest, LoadingIsClearedWhenAHandlerFailsDuringTheBuild) {
  std::vector<StructRow> rows = UsedVehiclePages();
  rows.push_back({.vInfo = "idVO", .width = "0"});
  rows.push_back({.vInfo = "NVO", .tInfo = "4"});
  form->Control<TEdit>("cNVO").OnChange = [](TControl&) {
    throw std::runtime_error("no stock number today");
  };
  WriteReply("XmlStruct.xml", StructDocument(rows));
  WriteReply("XmlVO.xml", RecordDocument({{"NVO", "3400"}}));
  WriteReply("XmlEquip.xml", "<AxInfoEquip></AxInfoEquip>");
  EXPECT_THROW(form->Builder.UpdateTabDesc(), std::runtime_error);
  EXPECT_FALSE(form->Record().Loading());
}

TEST_F(BuilderTest, LogsTheBuildAndEachPage) {
  Build(UsedVehiclePages(), RecordDocument({}));
  const std::vector<std::string> log = environment.LogMessages();
  const std::vector<std::string> expected = {"dans UpdateTabDesc : ", "Ajout Info Onglet : 0",
                                             "Ajout Info Onglet : 1"};
  // In this order, other entries (of the totals) in between.
  auto next = log.begin();
  for (const std::string& message : expected) {
    next = std::find(next, log.end(), message);
    ASSERT_NE(next, log.end()) << message << " in " << ::testing::PrintToString(log);
  }
}

} // namespace
} // namespace orvane::test
