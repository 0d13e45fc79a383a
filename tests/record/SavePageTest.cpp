// The page test on pages that the tab builder builds on the real form: the statements it builds,
// the rows it leaves out, the key, and the statements that saving refuses to send.
#include "BuilderFixture.h"

#include "record/LoadingGuard.h"
#include "record/RecordSave.h"

namespace orvane::test {
namespace {

// A loopback port where nothing listens.
constexpr const char* UnreachableRoot = "http://127.0.0.1:1/orvane/";

// The colours of the colour box.
const std::string Equipment =
    "<AxInfoEquip><ParsS>" + ParsItems("InfoCouleur", {"BLEU", "ROUGE"}) + "</ParsS></AxInfoEquip>";

// Page 1 of a used vehicle of table, its field rows after it, and the empty equipment page 4 as
// a second tab to change to.
std::vector<StructRow> PageOf(const std::vector<StructRow>& fields,
                              const std::string& table = "tVO") {
  std::vector<StructRow> rows = UsedVehiclePages(table);
  rows.push_back(PageRow("_TVO", "4", "Equipements", "EQUIP"));
  rows.insert(rows.end(), fields.begin(), fields.end());
  return rows;
}

StructRow KeyRow(std::string field) {
  return {.vInfo = std::move(field), .width = "0", .tInfo = "4"};
}

class SavePageTest : public BuilderTest {
protected:
  void SetUp() override {
    BuilderTest::SetUp();
    form->Set_HttpRoot(UnreachableRoot);
    form->Set_UserConcession("07");
  }

  // A page on the form's controls: the key idVO and four fields, none changed
  // yet. A new record shows the defaults, in which MEC has none.
  void WorkedExample() {
    Build(PageOf({KeyRow("idVO"),
                  {.vInfo = "CV", .defval = "6", .tInfo = "4"},
                  {.vInfo = "InfoCouleur", .defval = "BLEU", .tControl = "111"},
                  {.vInfo = "MEC", .tInfo = "1"},
                  {.vInfo = "DateEntree", .tInfo = "1"}}),
          RecordDocument({{"idVO", "1234"},
                          {"CV", "6"},
                          {"InfoCouleur", "BLEU"},
                          {"MEC", "01/02/2003"},
                          {"DateEntree", ""}}),
          Equipment);
    cv = &form->Control<TEdit>("cCV");
    colour = &form->Control<TNxComboBox>("cInfoCouleur");
    entry = &form->Control<TNxDatePicker>("cDateEntree");
    EXPECT_EQ(Desc(1, 1).Control, cv);
    EXPECT_EQ(Desc(1, 2).ComboBox, colour);
    EXPECT_EQ(Desc(1, 4).Control, entry);
  }
  void EditWorkedExample() {
    cv->SetText("7");
    colour->SetItemIndex(colour->IndexOf("ROUGE"));
    entry->SetText("15/03/2008");
  }
  bool SentARequest() const {
    for (const std::string& message : environment.LogMessages())
      if (message.starts_with("HttpExecute : ")) return true;
    return false;
  }
  // The page index of the equipment page's tab.
  static constexpr int EquipmentTab = 3;

  TEdit* cv = nullptr;
  TNxComboBox* colour = nullptr;
  TNxDatePicker* entry = nullptr;
};

TEST_F(SavePageTest, BuiltPageHasNothingPending) {
  WorkedExample();
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), 0);
  EXPECT_EQ(form->Record().Pages()[1].SqlText, "");
  EXPECT_EQ(form->LbDebugInfo2()->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

TEST_F(SavePageTest, UpdateOfTheChangedFieldsWithTheKeyAsCondition) {
  WorkedExample();
  EditWorkedExample();
  const std::string update =
      "Update tVO set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008# where (idVO=1234)";
  EXPECT_EQ(form->Record().Pages()[1].SqlText, update);
  EXPECT_EQ(form->LbDebugInfo2()->Caption(), update);
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_TRUE(form->Saving.TestPageUpdate(1));
}

TEST_F(SavePageTest, InsertWhileANewRecordIsCreated) {
  form->Record().SetNewRecord(true);
  WorkedExample();
  EXPECT_EQ(Desc(1, 1).OrigValue, "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled()) << "the defaults alone are no vehicle to store";
  EditWorkedExample();
  EXPECT_EQ(form->Record().Pages()[1].SqlText,
            "Insert into tVO (CV,InfoCouleur,DateEntree, idTVO, TypeVO, idVO, idOwner, "
            "Concession) Values (7,'ROUGE',#03/15/2008#, :NewID, 1, :NewIDbis,564, '07')");
}

TEST_F(SavePageTest, ConcessionWithAQuoteIsWrittenAsOneText) {
  form->Record().SetNewRecord(true);
  form->Set_UserConcession("0'7");
  WorkedExample();
  cv->SetText("7");
  EXPECT_TRUE(form->Record().Pages()[1].SqlText.ends_with(":NewIDbis,564, '0''7')"))
      << form->Record().Pages()[1].SqlText;
}

TEST_F(SavePageTest, EditingBackToTheStoredValueLeavesNothingPending) {
  WorkedExample();
  cv->SetText("65");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  cv->SetText("6");
  EXPECT_EQ(form->Record().Pages()[1].SqlText, "");
  EXPECT_EQ(form->LbDebugInfo2()->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

// Only names that begin with FREVO in any letter case, are longer and contain FDM are left out.
TEST_F(SavePageTest, MonthEndCostTotalsAreNeverWritten) {
  const char* names[] = {"FrevoPrevFDM", "frevo_fdm", "FREVOFDM", "Frevo",
                         "FrevoInterne", "TotFDM",    "FDMFrevo"};
  std::vector<StructRow> fields = {KeyRow("idVO")};
  for (const char* name : names)
    fields.push_back({.vInfo = name, .tInfo = "5"});
  Build(PageOf(fields), RecordDocument({{"idVO", "1234"}}));
  for (int row = 1; row < static_cast<int>(fields.size()); ++row)
    Bound<TCustomEdit>(1, row).SetText("2.00");
  EXPECT_EQ(form->Record().Pages()[1].SqlText,
            "Update tVO set Frevo=2.00,FrevoInterne=2.00,TotFDM=2.00,FDMFrevo=2.00 where "
            "(idVO=1234)");
}

TEST_F(SavePageTest, TableNameWithABlankGoesBetweenBrackets) {
  for (const auto& [table, written] :
       {std::pair{"tVO Stock", "[tVO Stock]"}, std::pair{"tVO", "tVO"}}) {
    Build(PageOf({KeyRow("idVO"), {.vInfo = "CV", .tInfo = "4"}}, table),
          RecordDocument({{"idVO", "1234"}, {"CV", "6"}}));
    form->Control<TEdit>("cCV").SetText("7");
    EXPECT_EQ(form->Record().Pages()[1].SqlText,
              std::string("Update ") + written + " set CV=7 where (idVO=1234)");
  }
}

// The last row takes part like every other; a row without control after the first row with one
// is no key.
TEST_F(SavePageTest, OnlyTheLeadingRowsWithoutControlAreTheKey) {
  Build(PageOf({KeyRow("idTVO"),
                KeyRow("idVO"),
                {.vInfo = "CV", .tInfo = "4"},
                KeyRow("Hidden"),
                {.vInfo = "Commentaires"}}),
        RecordDocument({{"idTVO", "5"}, {"idVO", "1234"}, {"CV", "6"}, {"Hidden", "99"}}));
  ASSERT_EQ(Desc(1, 3).Control, nullptr);
  form->Control<TEdit>("cCV").SetText("7");
  form->Control<TNxMemo>("cCommentaires").SetText("vu");
  EXPECT_EQ(form->Record().Pages()[1].SqlText,
            "Update tVO set CV=7,Commentaires='vu' where (idTVO=5) and (idVO=1234)");
}

TEST_F(SavePageTest, EmptyStoredKeyIsTestedWithIsNull) {
  Build(PageOf({KeyRow("idVO"), {.vInfo = "CV", .tInfo = "4"}}),
        RecordDocument({{"idVO", ""}, {"CV", "6"}}));
  form->Control<TEdit>("cCV").SetText("7");
  EXPECT_EQ(form->Record().Pages()[1].SqlText, "Update tVO set CV=7 where (isNull(idVO))");
}

TEST_F(SavePageTest, NothingChangesWhileLoading) {
  WorkedExample();
  EditWorkedExample();
  {
    LoadingGuard loading(form->Record());
    cv->SetText("6");
    colour->SetItemIndex(colour->IndexOf("BLEU"));
    entry->SetText("");
    EXPECT_FALSE(form->Saving.TestPageUpdate(1));
    EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
    EXPECT_TRUE(form->Record().Pages()[1].SqlText.starts_with("Update tVO set CV=7,"));
    EXPECT_EQ(Desc(1, 1).CurValue, "6"); // the handlers still store what they see
  }
  EXPECT_FALSE(form->Saving.TestPageUpdate(1));
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
}

TEST_F(SavePageTest, PageWithoutKeyRowsIsNeverSent) {
  // A control from the first row on: the page has no key.
  Build(PageOf({{.vInfo = "NVO", .tInfo = "4"}, {.vInfo = "CV", .tInfo = "4"}}),
        RecordDocument({{"NVO", "12"}, {"CV", "6"}}));
  form->Control<TEdit>("cCV").SetText("7");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_FALSE(form->Saving.SaveChanges());
  EXPECT_NE(form->LbDebugInfo0()->Caption().find("aucun champ"), std::string::npos)
      << form->LbDebugInfo0()->Caption();
  EXPECT_FALSE(SentARequest());
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(Desc(1, 1).OrigValue, "6");
}

TEST_F(SavePageTest, NumberFieldWithoutANumberIsNotSent) {
  WorkedExample();
  colour->SetItemIndex(colour->IndexOf("ROUGE"));
  cv->SetText("7 ou 8");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(form->Record().Pages()[1].SqlText,
            "Update tVO set InfoCouleur='ROUGE' where (idVO=1234)");
  EXPECT_FALSE(form->Saving.SaveChanges());
  EXPECT_NE(form->LbDebugInfo0()->Caption().find("CV"), std::string::npos);
  EXPECT_FALSE(SentARequest());
  EXPECT_EQ(Desc(1, 2).OrigValue, "BLEU");
  cv->SetText("8"); // corrected: the statement can go
  EXPECT_EQ(form->Record().Pages()[1].SqlText,
            "Update tVO set CV=8,InfoCouleur='ROUGE' where (idVO=1234)");
}

TEST_F(SavePageTest, SaveThatGetsNoReplyKeepsTheChangePendingAndThePageInFront) {
  WorkedExample();
  cv->SetText("7");
  EXPECT_FALSE(form->Tabs()->SelectPageByUser(EquipmentTab));
  EXPECT_EQ(form->Tabs()->ActivePageIndex(), 0);
  EXPECT_TRUE(form->LbDebugInfo0()->Caption().starts_with("Erreur de transfert sur le serveur : "))
      << form->LbDebugInfo0()->Caption();
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(Desc(1, 1).OrigValue, "6");
  EXPECT_EQ(form->Record().Pages()[1].SqlText, "Update tVO set CV=7 where (idVO=1234)");
}

TEST_F(SavePageTest, PageChangeWithNothingPendingSendsNothing) {
  WorkedExample();
  EXPECT_TRUE(form->Tabs()->SelectPageByUser(EquipmentTab));
  EXPECT_FALSE(SentARequest());
}

TEST_F(SavePageTest, ClosingAsksOnlyWhenTheSaveFails) {
  WorkedExample();
  int questions = 0;
  std::string asked;
  const auto answer = [&](bool close) {
    return [&, close](const std::string& question) {
      ++questions;
      asked = question;
      return close;
    };
  };
  EXPECT_TRUE(form->Saving.CloseQuery(answer(false))); // nothing pending
  EXPECT_EQ(questions, 0);

  cv->SetText("7");
  EXPECT_FALSE(form->Saving.CloseQuery(answer(false)));
  EXPECT_EQ(questions, 1);
  EXPECT_NE(asked.find("Erreur de transfert"), std::string::npos) << asked;
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());

  EXPECT_TRUE(form->Saving.CloseQuery(answer(true)));
  EXPECT_EQ(questions, 2);
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled()); // the destruction sends nothing more
}

} // namespace
} // namespace orvane::test
