#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "qt/FormView.h"
#include "qt/QtApplication.h"
#include "ui/Controls.h"

namespace orvane {
namespace {

TEST(QtApplication, TheBusyCursorFollowsTheApplicationObject) {
  InstallApplicationHooks();
  Application().SetCursor(TCursor::crHourGlass);
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  Application().SetCursor(TCursor::crDefault);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  Application().OnException = nullptr; // no message box in the tests
}

TEST(QtApplication, PendingMessagesRunDuringARequest) {
  InstallApplicationHooks();
  Application().OnException = nullptr;
  bool ran = false;
  QTimer::singleShot(0, [&] { ran = true; });
  // A request's waits between its slices, for as long as a slow machine might need.
  QDeadlineTimer deadline(5000);
  while (!ran && !deadline.hasExpired())
    Application().ProcessMessages();
  EXPECT_TRUE(ran);
}

// Qt's own texts (standard buttons, the edits' context menus, the folder dialog) in French.
TEST(QtApplication, QtsOwnButtonsSpeakFrench) {
  InstallApplicationHooks();
  Application().OnException = nullptr;
  QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'), "Annuler");
  EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text().remove('&'), "Enregistrer");
}

TEST(QtApplication, EnterAndEscapeClickTheShownDefaultAndCancelButtons) {
  TForm form;
  form.SetClientSize(300, 200);
  auto& panel = form.Create<TPanel>("PanelSearch");
  panel.SetBounds(10, 10, 280, 150);
  auto& number = panel.Create<TEdit>("SearchNVO");
  number.SetBounds(10, 10, 100, 20);
  auto& ok = panel.Create<TButton>("BtnOKSearch");
  ok.Default = true;
  auto& cancel = panel.Create<TButton>("BtnCancelSearch");
  cancel.Cancel = true;
  std::vector<std::string> clicked;
  ok.OnClick = [&](TControl&) { clicked.push_back("ok"); };
  cancel.OnClick = [&](TControl&) { clicked.push_back("cancel"); };
  auto view = CreateFormView(form);
  auto* edit = qobject_cast<QLineEdit*>(view->ChildView(panel)->ChildView(number)->Widget());

  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClick(edit, Qt::Key_Escape);
  panel.SetVisible(false);
  QTest::keyClick(view->Widget(), Qt::Key_Return);

  EXPECT_EQ(clicked, (std::vector<std::string>{"ok", "cancel"})) << "a hidden panel's button "
                                                                    "takes no key";
}

} // namespace
} // namespace orvane
