#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "qt/FormView.h"
#include "qt/TimerView.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

class PageControlViewTest : public ::testing::Test {
protected:
  PageControlViewTest() {
    form.SetClientSize(600, 400);
    tabs.SetBounds(0, 56, 580, 300);
    for (const char* name : {"Sheet01", "Sheet02", "Sheet03"})
      tabs.Create<TTabSheet>(name).SetCaption(name);
    tabs.SetActivePageIndex(2);
    tabs.OnChanging = [this](TControl&, bool& allow) {
      events.push_back("changing");
      allow = allowChange;
    };
    tabs.OnChange = [this](TControl&) { events.push_back("change"); };
    view = CreateFormView(form);
    view->Widget()->show();
    widget = qobject_cast<QTabWidget*>(view->ChildView(tabs)->Widget());
  }
  void ClickTab(int index) {
    QTabBar* bar = widget->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
  }
  TForm form;
  TPageControl& tabs = form.Create<TPageControl>("Tabs");
  std::vector<std::string> events;
  bool allowChange = true;
  std::unique_ptr<ControlView> view;
  QTabWidget* widget = nullptr;
};

TEST_F(PageControlViewTest, SheetsArePagesAndTheProgramsPageShowsWithoutEvents) {
  ASSERT_NE(widget, nullptr);
  ASSERT_EQ(widget->count(), 3);
  EXPECT_EQ(widget->currentIndex(), 2);
  tabs.SetActivePageIndex(1);
  tabs.Pages(0).SetCaption("VO");
  tabs.Pages(2).SetTabVisible(false);
  EXPECT_EQ(widget->currentIndex(), 1);
  EXPECT_EQ(widget->tabText(0), "VO");
  EXPECT_FALSE(widget->isTabVisible(2));
  EXPECT_TRUE(events.empty());
}

TEST_F(PageControlViewTest, UsersPageChangeRunsChangingThenChange) {
  ClickTab(0);
  EXPECT_EQ(events, (std::vector<std::string>{"changing", "change"}));
  EXPECT_EQ(tabs.ActivePageIndex(), 0);
  EXPECT_EQ(widget->currentIndex(), 0);
}

TEST_F(PageControlViewTest, RefusedPageChangeKeepsTheTab) {
  allowChange = false;
  ClickTab(0);
  EXPECT_EQ(events, (std::vector<std::string>{"changing"}));
  EXPECT_EQ(tabs.ActivePageIndex(), 2);
  EXPECT_EQ(widget->currentIndex(), 2);
}

TEST_F(PageControlViewTest, ControlAddedAtRunTimeAppearsAtItsPositionOnItsSheet) {
  TTabSheet& sheet = tabs.Pages(2);
  auto& label = sheet.Create<TLabel>("LbKMS");
  label.SetCaption("Kilom\xE8tres");
  auto& edit = sheet.Create<TEdit>("cKMS");
  edit.SetBounds(100, 44, 90, 19);
  QWidget* page = view->ChildView(tabs)->ChildView(sheet)->Widget();
  QWidget* field = view->ChildView(tabs)->ChildView(sheet)->ChildView(edit)->Widget();
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->parentWidget(), page);
  EXPECT_EQ(field->geometry(), QRect(100, 44, 90, 19));
  EXPECT_TRUE(field->isVisible());

  sheet.DestroyChild(edit);
  EXPECT_EQ(view->ChildView(tabs)->ChildView(sheet)->ChildView(edit), nullptr);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(page->findChildren<QLineEdit*>().size(), 0);
}

TEST(TimerViewTest, AnEnabledTimerTicksTheModelUntilItStopsItself) {
  TForm form;
  auto& timer = form.Create<TTimer>("Timer1");
  timer.SetInterval(1);
  int ticks = 0;
  timer.OnTimer = [&](TControl&) {
    if (++ticks == 3) timer.SetEnabled(false);
  };
  auto view = CreateFormView(form);
  auto* clock = dynamic_cast<TimerView*>(view->ChildView(timer));
  ASSERT_NE(clock, nullptr);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !clock->Running(); }, 5000));
  EXPECT_EQ(ticks, 3);
}

} // namespace
} // namespace orvane
