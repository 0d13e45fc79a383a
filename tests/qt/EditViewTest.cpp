#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "platform/DateTime.h"
#include "qt/FormView.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

class EditViewTest : public ::testing::Test {
protected:
  EditViewTest() {
    form.SetClientSize(300, 200);
    edit.SetBounds(10, 20, 90, 20);
    edit.OnChange = [this](TControl&) { changes.push_back(edit.Text()); };
    view = CreateFormView(form);
    line = qobject_cast<QLineEdit*>(view->ChildView(edit)->Widget());
  }
  TForm form;
  TEdit& edit = form.Create<TEdit>("cKMS");
  std::vector<std::string> changes;
  std::unique_ptr<ControlView> view;
  QLineEdit* line = nullptr;
};

TEST_F(EditViewTest, TypingReachesTheModelOncePerChange) {
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, "12");
  // QTest types ASCII only: the accented letter comes as the key event a keyboard sends.
  QKeyEvent accent(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("é"));
  QApplication::sendEvent(line, &accent);
  EXPECT_EQ(edit.Text(), "12\xE9") << "the model holds Windows-1252 text";
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "12", "12\xE9"}));
  QTest::keyClick(line, Qt::Key_Backspace);
  EXPECT_EQ(changes.back(), "12");
  EXPECT_EQ(changes.size(), 4u);
}

TEST_F(EditViewTest, ProgramsChangeShowsWithoutComingBackAsAnEdit) {
  edit.SetText("Prix \x80"); // the euro sign in Windows-1252
  EXPECT_EQ(line->text(), QString::fromUtf8("Prix €"));
  EXPECT_EQ(changes, (std::vector<std::string>{"Prix \x80"}));
}

TEST_F(EditViewTest, WidgetFollowsPositionStateAndAlignment) {
  edit.SetBounds(40, 50, 120, 22);
  edit.SetEnabled(false);
  edit.SetAlignment(TAlignment::taRightJustify);
  EXPECT_EQ(line->geometry(), QRect(40, 50, 120, 22));
  EXPECT_FALSE(line->isEnabled());
  EXPECT_TRUE(line->alignment() & Qt::AlignRight);
}

TEST_F(EditViewTest, KeyPressHandlerCancelsOrReplacesTypedKeys) {
  edit.OnKeyPress = [](TControl&, char& key) {
    if (key == ',')
      key = '.';
    else if (key < '0' || key > '9')
      key = '\0';
  };
  QTest::keyClicks(line, "1a,5");
  EXPECT_EQ(edit.Text(), "1.5");
  EXPECT_EQ(line->text(), "1.5");
  EXPECT_EQ(changes, (std::vector<std::string>{"1", "1.", "1.5"}));
}

TEST_F(EditViewTest, DatePickerShowsTheMaskAndReportsIt) {
  auto& date = form.Create<TNxDatePicker>("cMEC");
  date.SetText("01/01/2000");
  auto* dateLine = qobject_cast<QLineEdit*>(view->ChildView(date)->Widget());
  ASSERT_NE(dateLine, nullptr);
  EXPECT_EQ(dateLine->displayText(), "01/01/2000");

  dateLine->selectAll();
  QTest::keyClick(dateLine, Qt::Key_Delete);
  EXPECT_EQ(date.Text(), "__/__/____");
  QTest::keyClicks(dateLine, "25122009");
  EXPECT_EQ(date.Text(), "25/12/2009");
}

TEST_F(EditViewTest, DatePickersCalendarChoosesTodayOrNone) {
  auto& date = form.Create<TNxDatePicker>("cDateLivraison");
  date.SetText("15/03/2009");
  SetClock([] { return EncodeDate(2009, 12, 25) + 0.5; });
  auto* dateLine = qobject_cast<QLineEdit*>(view->ChildView(date)->Widget());
  auto choose = [&](const char* caption) {
    dateLine->findChild<QAction*>("OpenCalendar")->trigger();
    auto* popup = dateLine->findChild<QWidget*>("DatePopup");
    ASSERT_NE(popup, nullptr);
    for (auto* button : popup->findChildren<QPushButton*>())
      if (button->text() == caption) button->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  choose("Aujourd'hui");
  SetClock(nullptr);
  EXPECT_EQ(date.Text(), "25/12/2009");
  EXPECT_EQ(dateLine->displayText(), "25/12/2009");
  choose("Aucune");
  EXPECT_EQ(date.Text(), "__/__/____");
  EXPECT_EQ(dateLine->findChild<QWidget*>("DatePopup"), nullptr) << "the calendar closed";
}

TEST_F(EditViewTest, DatePickersCalendarSpeaksFrenchWhateverTheLocale) {
  // An English-speaking process, for the length of the test.
  struct DefaultLocale {
    QLocale Saved;
    DefaultLocale() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    ~DefaultLocale() { QLocale::setDefault(Saved); }
  } english;
  auto& date = form.Create<TNxDatePicker>("cMEC");
  date.SetText("15/03/2009");
  auto* dateLine = qobject_cast<QLineEdit*>(view->ChildView(date)->Widget());
  dateLine->findChild<QAction*>("OpenCalendar")->trigger();
  auto* calendar = dateLine->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);

  EXPECT_EQ(calendar->firstDayOfWeek(), Qt::Monday);
  auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text().toStdString(), "mars");
  // The first row of the month's table names the days, after the week-number column.
  auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(days, nullptr);
  QAbstractItemModel* table = days->model();
  const int firstDay =
      calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
  EXPECT_EQ(table->data(table->index(0, firstDay)).toString().toStdString(), "lun.");
  EXPECT_EQ(table->data(table->index(0, firstDay + 6)).toString().toStdString(), "dim.");
  calendar->window()->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(EditViewTest, MemoTextUsesCrLfInTheModel) {
  auto& memo = form.Create<TNxMemo>("cInfoVersion");
  int memoChanges = 0;
  memo.OnChange = [&](TControl&) { ++memoChanges; };
  auto* editor = qobject_cast<QPlainTextEdit*>(view->ChildView(memo)->Widget());
  ASSERT_NE(editor, nullptr);

  memo.SetText("208\r\n1.6 HDi");
  EXPECT_EQ(editor->toPlainText(), "208\n1.6 HDi");
  EXPECT_EQ(memoChanges, 1);
  editor->moveCursor(QTextCursor::End);
  QTest::keyClick(editor, Qt::Key_Return);
  QTest::keyClicks(editor, "X");
  EXPECT_EQ(memo.Text(), "208\r\n1.6 HDi\r\nX");
  EXPECT_EQ(memoChanges, 3);
}

TEST_F(EditViewTest, ExceptionOfAHandlerRunByTheUserIsReported) {
  std::vector<std::string> reported;
  Application().OnException = [&](const std::string& message) { reported.push_back(message); };
  edit.OnChange = [](TControl&) { throw std::runtime_error("Fichier introuvable"); };
  QTest::keyClicks(line, "7");
  Application().OnException = nullptr;
  EXPECT_EQ(reported, (std::vector<std::string>{"Fichier introuvable"}));
  EXPECT_EQ(edit.Text(), "7");
}

} // namespace
} // namespace orvane

namespace orvane {
namespace {

TEST(EditViewStart, ALongTextShowsFromItsStart) {
  TForm form;
  auto& edit = form.Create<TEdit>("cImmatriculation");
  edit.SetBounds(100, 20, 90, 20);
  edit.SetMaxLength(40);
  edit.SetText("txtcImmatriculation");
  auto view = CreateFormView(form);
  auto* line = qobject_cast<QLineEdit*>(view->ChildView(edit)->Widget());
  EXPECT_EQ(line->maxLength(), 40);
  EXPECT_EQ(line->cursorPosition(), 0) << "the beginning of the text is in sight";
}

} // namespace
} // namespace orvane
