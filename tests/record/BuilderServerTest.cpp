// The tab builder on the reference server's demo documents, fetched by the form's own requests:
// one record of each vehicle type, its pages, values and lists, and a refresh.
#include "support/FormEnvironment.h"

#include "form/TAxOrvane.h"
#include "platform/RegionalSettings.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"
#include "support/SuiteServer.h"
#include "text/Cp1252.h"

#include <gtest/gtest.h>
#include <memory>

namespace orvane::test {
namespace {

struct DemoRecord {
  const char* name;
  std::string id;
  std::string suffix;
  std::vector<int> pages;
  std::string prefix; // of the vehicle page's controls
  std::string stockNumber;
  std::string make;
  std::string model;
};
void PrintTo(const DemoRecord& c, std::ostream* out) {
  *out << c.name;
}

class BuilderServerTest : public ::testing::TestWithParam<DemoRecord> {
protected:
  static void SetUpTestSuite() { server.Start(); }
  static void TearDownTestSuite() { server.Stop(); }

  void SetUp() override {
    ASSERT_NE(server.get(), nullptr) << server.Error();
    form = std::make_unique<TAxOrvane>();
    form->Set_HttpRoot(server->HttpRoot());
    form->Set_UserConcession("07");
    form->UpdateParams();
  }
  void TearDown() override { form.reset(); }

  void Load(const std::string& id) {
    form->Set_idTVO(id);
    form->UpdateView();
    ASSERT_EQ(form->LbDebugInfo0()->Caption(), "");
  }
  template <class T> T& Named(const std::string& name) const { return form->Control<T>(name); }

  static inline SuiteServer server;
  ScopedRegionalSettings scopedRegional{RegionalSettings{}};
  FormEnvironment environment;
  ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
};

TEST_P(BuilderServerTest, ShowsTheRecordOnThePagesOfItsType) {
  const DemoRecord& demo = GetParam();
  Load(demo.id);
  EXPECT_EQ(form->Record().TypeSuffix(), demo.suffix);
  EXPECT_EQ(form->JvXPBtnNewVO()->Caption(), demo.suffix.substr(2));
  for (int page = 1; page <= 6; ++page) {
    const bool shown = std::find(demo.pages.begin(), demo.pages.end(), page) != demo.pages.end();
    EXPECT_EQ(form->Tabs()->Pages(page - 1).TabVisible(), shown) << "page " << page;
  }
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), demo.pages.front() - 1);
  EXPECT_EQ(form->Tabs()->Pages(3).Caption(), "Equipements");

  EXPECT_EQ(Named<TEdit>(demo.prefix + "NVO").Text(), demo.stockNumber);
  const auto& make = Named<TNxComboBox>(demo.prefix + "InfoMarque");
  EXPECT_EQ(make.Text(), demo.make);
  EXPECT_GT(make.ItemCount(), 1);
  const auto& model = Named<TNxComboBox>(demo.prefix + "InfoModele");
  EXPECT_EQ(model.Text(), demo.model);
  EXPECT_NE(model.IndexOf(demo.model), model.ItemCount() - 1) << "the model is in its make's list";

  // Every equipment list shows the codes the record holds.
  for (const char* list : {"InfoEquiInterieur", "InfoEquiExterieur", "InfoEquiSecurite"}) {
    const auto& box = Named<TListBox>(std::string("c") + list);
    EXPECT_GT(box.ItemCount(), 0) << list;
    EXPECT_GT(box.SelCount(), 0) << list;
  }
  // A freshly shown record has nothing to save.
  for (const TsPage& page : form->Record().Pages())
    EXPECT_EQ(page.SqlText, "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  EXPECT_FALSE(form->Record().Loading());
}

TEST_P(BuilderServerTest, RefreshShowsTheSameRecordWithoutNewControls) {
  Load(GetParam().id);
  std::vector<int> children;
  for (int sheet = 0; sheet < 6; ++sheet)
    children.push_back(form->Tabs()->Pages(sheet).ChildCount());
  form->JvXPBtnActualizeClick(*form->JvXPBtnActualize());
  for (int sheet = 0; sheet < 6; ++sheet)
    EXPECT_EQ(form->Tabs()->Pages(sheet).ChildCount(), children[static_cast<std::size_t>(sheet)])
        << "sheet " << sheet + 1;
  EXPECT_EQ(Named<TEdit>(GetParam().prefix + "NVO").Text(), GetParam().stockNumber);
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Demo, BuilderServerTest,
    ::testing::Values(
        DemoRecord{"Used", "1", "_TVO", {1, 4, 5, 6}, "c", "3400", "Alvarez", "Alba"},
        DemoRecord{
            "Demonstration", "4", "_TVD", {2, 4, 5, 6}, "cVD", "3409", "Rochemont", "Hoggar"},
        DemoRecord{"NewOrder", "5", "_TVN", {3, 4}, "cVN", "3412", "Ysolde", "129"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuilderServerTest, UsedVehicleFieldsShowTheirValues) {
  Load("1");
  EXPECT_EQ(Named<TEdit>("cPrixVente").Text(), "7990.00");
  EXPECT_EQ(Named<TNxDatePicker>("cDateEntree").Text(), "31/05/2026");
  EXPECT_EQ(Named<TNxComboBox>("cCarrosserie").Text(), "Berline");
  EXPECT_EQ(Named<TNxComboBox>("cFlagPrepaCarrosserie").ItemIndex(), 1);
  EXPECT_EQ(Named<TNxComboBox>("cModeTVA").ItemIndex(), 0);
  EXPECT_EQ(Named<TNxMemo>("cCommentaires").Text(),
            Utf8ToCp1252("Véhicule révisé, deux clés, entretien suivi."));
  // The user of the demo is in every group: the fields with rights are enabled.
  EXPECT_TRUE(Named<TEdit>("cNVO").Enabled());
}

} // namespace
} // namespace orvane::test
