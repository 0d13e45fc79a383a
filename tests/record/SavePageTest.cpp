// The page test on pages bound by hand on the real form: the statements it builds, the rows it
// leaves out, the key, and the statements that saving refuses to send.
#include "record/SaveTestPage.h"
#include "support/FormEnvironment.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A loopback port where nothing listens.
constexpr const char* UnreachableRoot = "http://127.0.0.1:1/orvane/";

class SavePageTest : public ::testing::Test {
protected:
  void SetUp() override {
    form.HttpRoot = UnreachableRoot;
    form.UserConcession = "07";
  }

  // The rows of the worked example: a key and four fields, none changed yet (a new record's
  // MEC has no default).
  void WorkedExample() {
    page.Key("idVO", dtInteger, "1234");
    cv = &page.Edit("CV", dtInteger, "6");
    colour = &page.Edit("InfoCouleur", dtText, "BLEU");
    page.Edit("MEC", dtDate, form.NewRecord ? "" : "01/02/2003");
    entry = &page.Edit("DateEntree", dtDate, "");
  }
  void EditWorkedExample() {
    cv->SetText("7");
    colour->SetText("ROUGE");
    entry->SetText("15/03/2008");
  }
  bool SentARequest() const {
    for (const std::string& message : environment.LogMessages())
      if (message.starts_with("HttpExecute : ")) return true;
    return false;
  }

  test::FormEnvironment environment;
  TAxOrvane form;
  test::SaveTestPage page{form, 1};
  TEdit* cv = nullptr;
  TEdit* colour = nullptr;
  TEdit* entry = nullptr;
};

TEST_F(SavePageTest, UpdateOfTheChangedFieldsWithTheKeyAsCondition) {
  WorkedExample();
  EditWorkedExample();
  const std::string update =
      "Update tVO set CV=7,InfoCouleur='ROUGE',DateEntree=#03/15/2008# where (idVO=1234)";
  EXPECT_EQ(form.Pages[1].SqlText, update);
  EXPECT_EQ(form.LbDebugInfo2->Caption(), update);
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  EXPECT_TRUE(form.Saving.TestPageUpdate(1));
}

TEST_F(SavePageTest, InsertWhileANewRecordIsCreated) {
  form.NewRecord = true;
  WorkedExample();
  EditWorkedExample();
  EXPECT_EQ(form.Pages[1].SqlText,
            "Insert into tVO (CV,InfoCouleur,DateEntree, idTVO, TypeVO, idVO, idOwner, "
            "Concession) Values (7,'ROUGE',#03/15/2008#, :NewID, 1, :NewIDbis,564, '07')");
}

TEST_F(SavePageTest, ConcessionWithAQuoteIsWrittenAsOneText) {
  form.NewRecord = true;
  form.UserConcession = "0'7";
  WorkedExample();
  cv->SetText("7");
  EXPECT_TRUE(form.Pages[1].SqlText.ends_with(":NewIDbis,564, '0''7')")) << form.Pages[1].SqlText;
}

TEST_F(SavePageTest, EditingBackToTheStoredValueLeavesNothingPending) {
  WorkedExample();
  cv->SetText("65");
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  cv->SetText("6");
  EXPECT_EQ(form.Pages[1].SqlText, "");
  EXPECT_EQ(form.LbDebugInfo2->Caption(), "");
  EXPECT_FALSE(form.JvXPBtnSave->Enabled());
}

TEST_F(SavePageTest, MonthEndCostTotalsAreNeverWritten) {
  const std::pair<std::string, bool> names[] = {
      {"FrevoPrevFDM", false}, {"frevo_fdm", false}, {"FREVOFDM", false}, {"Frevo", true},
      {"FrevoInterne", true},  {"TotFDM", true},     {"FDMFrevo", true}};
  page.Key("idVO", dtInteger, "1234");
  for (const auto& [name, written] : names) {
    page.Edit(name, dtReal, "1.00").SetText("2.00");
    EXPECT_EQ(form.Pages[1].SqlText.find(name + "=") != std::string::npos, written) << name;
  }
}

TEST_F(SavePageTest, TableNameWithABlankGoesBetweenBrackets) {
  for (const auto& [table, written] :
       {std::pair{"tVO Stock", "Update [tVO Stock] set"}, std::pair{"tVO", "Update tVO set"}}) {
    form.Pages[1].Descs.clear();
    test::SaveTestPage tablePage(form, 1, table);
    tablePage.Key("idVO", dtInteger, "1234");
    tablePage.Edit("CV", dtInteger, "6").SetText("7");
    EXPECT_TRUE(form.Pages[1].SqlText.starts_with(written)) << form.Pages[1].SqlText;
  }
}

TEST_F(SavePageTest, OnlyTheLeadingRowsWithoutControlAreTheKey) {
  page.Key("idTVO", dtInteger, "5");
  page.Key("idVO", dtInteger, "1234");
  TEdit& cvEdit = page.Edit("CV", dtInteger, "6");
  page.Key("Hidden", dtInteger, "99");
  TEdit& last = page.Edit("Commentaires", dtText, "");
  cvEdit.SetText("7");
  last.SetText("vu");
  EXPECT_EQ(form.Pages[1].SqlText,
            "Update tVO set CV=7,Commentaires='vu' where (idTVO=5) and (idVO=1234)");
}

TEST_F(SavePageTest, EmptyStoredKeyIsTestedWithIsNull) {
  page.Key("idVO", dtInteger, "");
  page.Edit("CV", dtInteger, "6").SetText("7");
  EXPECT_EQ(form.Pages[1].SqlText, "Update tVO set CV=7 where (isNull(idVO))");
}

TEST_F(SavePageTest, NothingChangesWhileLoading) {
  WorkedExample();
  EditWorkedExample();
  form.Loading = true;
  cv->SetText("6");
  colour->SetText("BLEU");
  entry->SetText("");
  EXPECT_FALSE(form.Saving.TestPageUpdate(1));
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  EXPECT_TRUE(form.Pages[1].SqlText.starts_with("Update tVO set CV=7,"));
  EXPECT_EQ(page.Row(1).CurValue, "6"); // the handlers still store what they see
  form.Loading = false;
  EXPECT_FALSE(form.Saving.TestPageUpdate(1));
  EXPECT_FALSE(form.JvXPBtnSave->Enabled());
}

TEST_F(SavePageTest, PageWithoutKeyRowsIsNeverSent) {
  page.Edit("NVO", dtInteger, "12"); // a control from the first row on: no key
  TEdit& cvEdit = page.Edit("CV", dtInteger, "6");
  cvEdit.SetText("7");
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  EXPECT_FALSE(form.Saving.SaveChanges());
  EXPECT_NE(form.LbDebugInfo0->Caption().find("aucun champ"), std::string::npos)
      << form.LbDebugInfo0->Caption();
  EXPECT_FALSE(SentARequest());
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  EXPECT_EQ(page.Row(1).OrigValue, "6");
}

TEST_F(SavePageTest, NumberFieldWithoutANumberIsNotSent) {
  WorkedExample();
  colour->SetText("ROUGE");
  cv->SetText("7 ou 8");
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  EXPECT_EQ(form.Pages[1].SqlText, "Update tVO set InfoCouleur='ROUGE' where (idVO=1234)");
  EXPECT_FALSE(form.Saving.SaveChanges());
  EXPECT_NE(form.LbDebugInfo0->Caption().find("CV"), std::string::npos);
  EXPECT_FALSE(SentARequest());
  EXPECT_EQ(page.Row(2).OrigValue, "BLEU");
  cv->SetText("8"); // corrected: the statement can go
  EXPECT_EQ(form.Pages[1].SqlText, "Update tVO set CV=8,InfoCouleur='ROUGE' where (idVO=1234)");
}

TEST_F(SavePageTest, SaveThatGetsNoReplyKeepsTheChangePendingAndThePageInFront) {
  WorkedExample();
  form.Tabs->SetActivePageIndex(0);
  cv->SetText("7");
  EXPECT_FALSE(form.Tabs->SelectPageByUser(1));
  EXPECT_EQ(form.Tabs->ActivePageIndex(), 0);
  EXPECT_TRUE(form.LbDebugInfo0->Caption().starts_with("Erreur de transfert sur le serveur : "))
      << form.LbDebugInfo0->Caption();
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());
  EXPECT_EQ(page.Row(1).OrigValue, "6");
  EXPECT_EQ(form.Pages[1].SqlText, "Update tVO set CV=7 where (idVO=1234)");
}

TEST_F(SavePageTest, PageChangeWithNothingPendingSendsNothing) {
  WorkedExample();
  form.Tabs->SetActivePageIndex(0);
  EXPECT_TRUE(form.Tabs->SelectPageByUser(1));
  EXPECT_FALSE(SentARequest());
}

TEST_F(SavePageTest, ClosingAsksOnlyWhenTheSaveFails) {
  WorkedExample();
  form.Tabs->SetActivePageIndex(0);
  int questions = 0;
  std::string asked;
  const auto answer = [&](bool close) {
    return [&, close](const std::string& question) {
      ++questions;
      asked = question;
      return close;
    };
  };
  EXPECT_TRUE(form.Saving.CloseQuery(answer(false))); // nothing pending
  EXPECT_EQ(questions, 0);

  cv->SetText("7");
  EXPECT_FALSE(form.Saving.CloseQuery(answer(false)));
  EXPECT_EQ(questions, 1);
  EXPECT_NE(asked.find("Erreur de transfert"), std::string::npos) << asked;
  EXPECT_TRUE(form.JvXPBtnSave->Enabled());

  EXPECT_TRUE(form.Saving.CloseQuery(answer(true)));
  EXPECT_EQ(questions, 2);
  EXPECT_FALSE(form.JvXPBtnSave->Enabled()); // the destruction sends nothing more
}

} // namespace
} // namespace orvane
