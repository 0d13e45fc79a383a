#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace orvane {
namespace {

std::vector<bool> SelectedFlags(const TListBox& box) {
  std::vector<bool> flags;
  for (int i = 0; i < box.ItemCount(); ++i)
    flags.push_back(box.Selected(i));
  return flags;
}

TEST(ListBox, MultiSelectClickTogglesOneItemAndThenRunsTheClickHandler) {
  TForm form;
  auto& box = form.Create<TListBox>("cInfoEquiInterieur");
  box.SetMultiSelect(true);
  for (const char* item : {"GPS", "Climatisation", "Jantes alu"})
    box.AddItem(item);
  std::vector<std::vector<bool>> seenAtClick;
  box.OnClick = [&](TControl&) { seenAtClick.push_back(SelectedFlags(box)); };

  box.ClickItem(1);
  box.ClickItem(2);
  box.ClickItem(1);

  EXPECT_EQ(seenAtClick, (std::vector<std::vector<bool>>{
                             {false, true, false}, {false, true, true}, {false, false, true}}));
  EXPECT_EQ(box.SelCount(), 1);
  EXPECT_EQ(box.ItemIndex(), 1);
}

TEST(ListBox, SingleSelectClickSelectsTheItemAlone) {
  TForm form;
  auto& box = form.Create<TListBox>("List");
  for (const char* item : {"a", "b", "c"})
    box.AddItem(item);
  box.ClickItem(0);
  box.ClickItem(2);
  box.ClickItem(2);
  EXPECT_EQ(SelectedFlags(box), (std::vector<bool>{false, false, true}));
}

TEST(ListBox, ProgramSelectsWithoutClickAndClearingForgetsTheSelection) {
  TForm form;
  auto& box = form.Create<TListBox>("List");
  box.SetMultiSelect(true);
  box.AddItem("a");
  box.AddItem("b");
  int clicks = 0;
  box.OnClick = [&](TControl&) { ++clicks; };
  box.SetSelected(0, true);
  box.SetSelected(1, true);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(box.SelCount(), 2);
  box.ClearItems();
  box.AddItem("c");
  EXPECT_FALSE(box.Selected(0));
  EXPECT_THROW(box.Selected(1), std::out_of_range);
  EXPECT_THROW(box.ClickItem(-1), std::out_of_range);
}

} // namespace
} // namespace orvane
