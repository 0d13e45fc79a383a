#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

struct Shown {
  std::string Text;
  int ItemIndex;
  bool operator==(const Shown&) const = default;
};

class ComboBoxTest : public ::testing::Test {
protected:
  ComboBoxTest() : box(form.Create<TNxComboBox>("cEnergie")) {
    box.SetItems({"Diesel", "Essence", "Électrique"});
    box.OnChange = [this](TControl&) { changes.push_back({box.Text(), box.ItemIndex()}); };
  }
  TForm form;
  TNxComboBox& box;
  std::vector<Shown> changes;
};

TEST_F(ComboBoxTest, TextAndItemIndexFollowEachOther) {
  struct Case {
    TComboBoxStyle style;
    std::string text;
    Shown expected;
  };
  const Case cases[] = {
      {TComboBoxStyle::csDropDownList, "Essence", {"Essence", 1}},
      {TComboBoxStyle::csDropDownList, "essence", {"", -1}}, // exact comparison
      {TComboBoxStyle::csDropDownList, "GPL", {"", -1}},
      {TComboBoxStyle::csDropDown, "Essence", {"Essence", 1}},
      {TComboBoxStyle::csDropDown, "GPL", {"GPL", -1}},
  };
  for (const Case& c : cases) {
    box.SetItemIndex(0);
    box.SetStyle(c.style);
    box.SetText(c.text);
    EXPECT_EQ((Shown{box.Text(), box.ItemIndex()}), c.expected) << c.text;
  }
  box.SetItemIndex(2);
  EXPECT_EQ(box.Text(), "Électrique");
  box.SetItemIndex(-1);
  EXPECT_EQ(box.Text(), "");
}

TEST_F(ComboBoxTest, OneChangePerChoiceAndNoneForTheSameChoice) {
  box.SetItemIndex(1);
  box.SetItemIndex(1);
  box.SetText("Essence");
  box.SetText("Diesel");
  EXPECT_EQ(changes, (std::vector<Shown>{{"Essence", 1}, {"Diesel", 0}}));
}

TEST_F(ComboBoxTest, ReplacingTheItemsClearsTheChoiceWhileTheOldItemsAreStillListed) {
  box.SetItemIndex(1);
  changes.clear();
  std::vector<std::string> itemsSeen;
  box.OnChange = [&](TControl&) { itemsSeen = box.Items(); };

  box.SetItems({"Berline", "Break"});

  EXPECT_EQ(itemsSeen, (std::vector<std::string>{"Diesel", "Essence", "Électrique"}));
  EXPECT_EQ(box.Text(), "");
  EXPECT_EQ(box.ItemIndex(), -1);
  EXPECT_EQ(box.ItemCount(), 2);

  itemsSeen.clear();
  box.ClearItems();
  EXPECT_TRUE(itemsSeen.empty()) << "nothing was chosen: clearing is no change";
}

TEST_F(ComboBoxTest, AddingAnItemKeepsTheChoice) {
  box.SetItemIndex(2);
  changes.clear();
  box.AddItem("Hybride");
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ((Shown{box.Text(), box.ItemIndex()}), (Shown{"Électrique", 2}));
  box.SetItemIndex(3);
  EXPECT_EQ(box.Text(), "Hybride");
}

TEST_F(ComboBoxTest, AnEditableBoxKeepsTypedTextWithoutAChoice) {
  box.SetStyle(TComboBoxStyle::csDropDown);
  box.SetText("Gris");
  box.SetText("Gris métal");
  EXPECT_EQ(changes, (std::vector<Shown>{{"Gris", -1}, {"Gris métal", -1}}));
}

TEST_F(ComboBoxTest, AnIndexOutsideTheItemsIsRefused) {
  EXPECT_THROW(box.SetItemIndex(3), std::out_of_range);
  EXPECT_THROW(box.SetItemIndex(-2), std::out_of_range);
  EXPECT_TRUE(changes.empty());
}

} // namespace
} // namespace orvane
