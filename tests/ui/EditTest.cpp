#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

TEST(EditControl, ChangeFiresOnceForANewTextAndNeverForTheSameText) {
  TForm form;
  auto& edit = form.Create<TEdit>("cKMS");
  std::vector<std::string> seen;
  edit.OnChange = [&](TControl& sender) { seen.push_back(static_cast<TEdit&>(sender).Text()); };

  edit.SetText("12000");
  edit.SetText("12000");
  edit.SetText("");
  edit.Clear();

  EXPECT_EQ(seen, (std::vector<std::string>{"12000", ""}));
}

TEST(EditControl, HandlersRunNestedInTheOrderTheyAreCaused) {
  TForm form;
  auto& price = form.Create<TEdit>("cPrixVente");
  auto& vat = form.Create<TEdit>("ccTVA");
  auto& margin = form.Create<TEdit>("cMBrute");
  std::vector<std::string> order;
  price.OnChange = [&](TControl&) {
    order.push_back("price begins");
    vat.SetText(price.Text() + " vat");
    order.push_back("price ends");
  };
  vat.OnChange = [&](TControl&) {
    order.push_back("vat begins, margin holds \"" + margin.Text() + "\"");
    margin.SetText("m");
    order.push_back("vat ends");
  };
  margin.OnChange = [&](TControl&) { order.push_back("margin"); };

  price.SetText("100");

  EXPECT_EQ(order, (std::vector<std::string>{"price begins", "vat begins, margin holds \"\"",
                                             "margin", "vat ends", "price ends"}));
  EXPECT_EQ(vat.Text(), "100 vat");
}

TEST(EditControl, KeyPressHandlerMayReplaceOrCancelTheKey) {
  TForm form;
  auto& edit = form.Create<TNxNumberEdit>("cCV");
  char key = 'a';
  EXPECT_TRUE(edit.KeyPress(key)) << "no handler: every key passes";

  edit.OnKeyPress = [](TControl&, char& k) {
    if (k == ',') k = '.';
    if (k == 'x') k = '\0';
  };
  struct Case {
    char typed;
    bool passes;
    char result;
  };
  for (Case c : {Case{'5', true, '5'}, Case{',', true, '.'}, Case{'x', false, '\0'}}) {
    char k = c.typed;
    EXPECT_EQ(edit.KeyPress(k), c.passes) << c.typed;
    EXPECT_EQ(k, c.result) << c.typed;
  }
  EXPECT_EQ(edit.Text(), "") << "a key press alone does not write the text";
}

TEST(EditControl, AlignmentIsStoredOnceForTheSameValue) {
  TForm form;
  auto& edit = form.Create<TEditAlign>("xcInfoNVO");
  struct CountingObserver : TControlObserver {
    int alignments = 0;
    void PropertyChanged(TControl&, TProperty property) override {
      alignments += property == TProperty::Alignment;
    }
    void ChildAdded(TControl&, TControl&) override {}
    void ChildRemoving(TControl&, TControl&) override {}
    void CellChanged(TControl&, int, int) override {}
    void ControlDestroyed(TControl&) override {}
  } observer;
  edit.SetObserver(&observer);

  edit.SetAlignment(TAlignment::taCenter);
  edit.SetAlignment(TAlignment::taCenter);

  EXPECT_EQ(edit.Alignment(), TAlignment::taCenter);
  EXPECT_EQ(observer.alignments, 1);
  edit.SetObserver(nullptr);
}

TEST(EditControl, DatePickerTakesEightTypedCharactersAndMemoAddsLines) {
  TForm form;
  auto& date = form.Create<TNxDatePicker>("cDateEntree");
  EXPECT_EQ(date.MaxLength(), 8);
  EXPECT_EQ(TNxDatePicker::EmptyMask, "__/__/____");

  auto& memo = form.Create<TMemo>("Memo");
  int changes = 0;
  memo.OnChange = [&](TControl&) { ++changes; };
  memo.AddLine("Envoi de 12.jpg");
  memo.AddLine("");
  memo.AddLine("Fin");
  EXPECT_EQ(memo.Text(), "Envoi de 12.jpg\r\n\r\nFin\r\n");
  EXPECT_EQ(changes, 3);
}

} // namespace
} // namespace orvane
