#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

class PageControlTest : public ::testing::Test {
protected:
  PageControlTest() : tabs(form.Create<TPageControl>("Tabs")) {
    for (const char* name : {"Sheet01", "Sheet02", "Sheet03"})
      tabs.Create<TTabSheet>(name);
    tabs.SetActivePageIndex(2);
    tabs.OnChanging = [this](TControl&, bool& allow) {
      events.push_back("changing from " + std::to_string(tabs.ActivePageIndex()));
      allow = allowChange;
    };
    tabs.OnChange = [this](TControl&) {
      events.push_back("change to " + std::to_string(tabs.ActivePageIndex()));
    };
  }
  TForm form;
  TPageControl& tabs;
  std::vector<std::string> events;
  bool allowChange = true;
};

TEST_F(PageControlTest, UsersChangeRunsChangingThenChange) {
  EXPECT_TRUE(tabs.SelectPageByUser(0));
  EXPECT_EQ(events, (std::vector<std::string>{"changing from 2", "change to 0"}));
  EXPECT_EQ(tabs.ActivePage()->Name(), "Sheet01");
}

TEST_F(PageControlTest, RefusedChangeKeepsThePageInFront) {
  allowChange = false;
  EXPECT_FALSE(tabs.SelectPageByUser(0));
  EXPECT_EQ(events, (std::vector<std::string>{"changing from 2"}));
  EXPECT_EQ(tabs.ActivePageIndex(), 2);
}

TEST_F(PageControlTest, PageRemovedByTheChangingHandlerIsNotChosen) {
  tabs.OnChanging = [this](TControl&, bool&) { tabs.DestroyChild(tabs.Pages(2)); };
  tabs.SetActivePageIndex(0);
  EXPECT_FALSE(tabs.SelectPageByUser(2));
  EXPECT_EQ(tabs.ActivePageIndex(), 0);
}

TEST_F(PageControlTest, ProgramsChangeRunsNoHandler) {
  tabs.SetActivePageIndex(1);
  tabs.SetActivePage(tabs.Pages(0));
  tabs.SetActivePageIndex(-1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tabs.ActivePage(), nullptr);
  EXPECT_THROW(tabs.SetActivePageIndex(3), std::out_of_range);
}

TEST_F(PageControlTest, ChoosingThePageInFrontIsNoChange) {
  EXPECT_FALSE(tabs.SelectPageByUser(2));
  EXPECT_TRUE(events.empty());
}

TEST_F(PageControlTest, SheetsKnowTheirPositionAndControlsSitOnThem) {
  TTabSheet& sheet = tabs.Pages(1);
  EXPECT_EQ(sheet.PageIndex(), 1);
  auto& field = sheet.Create<TEdit>("cVDNVO");
  EXPECT_EQ(sheet.FindChild("cVDNVO"), &field);
  EXPECT_EQ(tabs.PageCount(), 3) << "controls of a sheet are not pages";
  sheet.SetTabVisible(false);
  EXPECT_FALSE(sheet.TabVisible());
}

} // namespace
} // namespace orvane
