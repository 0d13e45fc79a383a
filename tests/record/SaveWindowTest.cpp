// Saving through the real window under Qt's offscreen platform: a price typed into the field's
// line edit and the Save button clicked; closing the window with a change whose save fails.
#include "support/FormEnvironment.h"

#include "app/FormWindow.h"
#include "form/TAxOrvane.h"
#include "platform/RegionalSettings.h"
#include "support/FormStartUp.h"
#include "support/ReferenceServer.h"
#include "support/ReportedExceptions.h"
#include "support/ScopedRegionalSettings.h"
#include "support/qt/SuiteApplication.h"
#include "support/qt/WidgetOf.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace orvane {
namespace {

class SaveWindowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    application = std::make_unique<test::SuiteApplication>("record_save_tests");
  }
  static void TearDownTestSuite() { application.reset(); }

  void SetUp() override {
    RegionalSettings regional = Regional();
    regional.DecimalSeparator = '.';
    SetRegionalSettings(regional);
    form = std::make_unique<TAxOrvane>();
    view = ShowFormWindow(*form);
    test::StartUp(*form, server);
    ASSERT_EQ(form->LbDebugInfo0->Caption(), "");
    ASSERT_FALSE(form->JvXPBtnSave->Enabled());
  }
  void TearDown() override {
    view.reset();
    form.reset();
    Application().SetCursor(TCursor::crDefault);
  }

  QWidget* WidgetOf(const TControl& control) const { return test::WidgetOf(*view, control); }

  // Types text into the line edit of the named field, in place of what it shows.
  void Type(const std::string& field, const QString& text) {
    auto* line = qobject_cast<QLineEdit*>(WidgetOf(form->FindControl(field)));
    ASSERT_NE(line, nullptr) << field;
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Delete);
    QTest::keyClicks(line, text);
  }
  void ClickSave() {
    QWidget* save = WidgetOf(*form->JvXPBtnSave);
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton);
  }
  // Answers the next message box with button once it is shown; the window's question runs its
  // own event loop, which delivers the timer.
  void AnswerNextQuestion(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, view->Widget(), [this, button] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return AnswerNextQuestion(button);
      question = box->text();
      answers = box->button(QMessageBox::Yes)->text() + "/" + box->button(QMessageBox::No)->text();
      box->button(button)->click();
    });
  }
  static inline std::unique_ptr<test::SuiteApplication> application;
  test::ReferenceServer server{{.Demo = true}};
  test::FormEnvironment environment;
  test::ScopedRegionalSettings scopedRegional;
  test::ReportedExceptions reportedExceptions;
  std::unique_ptr<TAxOrvane> form;
  std::unique_ptr<ControlView> view;
  QString question;
  QString answers;
};

TEST_F(SaveWindowTest, TypedPriceIsSavedByTheSaveButton) {
  Type("cPrixVente", "12345.5x0");
  EXPECT_EQ(form->Control<TCustomEdit>("cPrixVente").Text(), "12345.50"); // "x" was refused
  EXPECT_TRUE(form->JvXPBtnSave->Enabled());
  EXPECT_TRUE(WidgetOf(*form->JvXPBtnSave)->isEnabled());
  ClickSave();
  EXPECT_EQ(form->LbDebugInfo0->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave->Enabled());
  EXPECT_FALSE(WidgetOf(*form->JvXPBtnSave)->isEnabled());
  form->JvXPBtnActualize->Click();
  auto* line = qobject_cast<QLineEdit*>(WidgetOf(form->FindControl("cPrixVente")));
  EXPECT_EQ(line->text(), "12345.50");
}

TEST_F(SaveWindowTest, ClosingAsksWhenTheSaveFailsAndKeepsTheWindowOnNo) {
  Type("cCV", "42");
  ASSERT_TRUE(form->JvXPBtnSave->Enabled());
  server.Stop();
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_FALSE(view->Widget()->close());
  EXPECT_TRUE(view->Widget()->isVisible());
  EXPECT_TRUE(question.contains("Fermer quand même")) << question.toStdString();
  EXPECT_EQ(answers, "Oui/Non");
  EXPECT_TRUE(form->JvXPBtnSave->Enabled());

  AnswerNextQuestion(QMessageBox::Yes);
  EXPECT_TRUE(view->Widget()->close());
  EXPECT_FALSE(form->JvXPBtnSave->Enabled()); // destruction sends nothing more
}

TEST_F(SaveWindowTest, ClosingAfterASuccessfulSaveAsksNothing) {
  Type("cCV", "42");
  // An unexpected question would be answered No, which keeps the window open.
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_TRUE(view->Widget()->close());
  EXPECT_TRUE(question.isEmpty());
  EXPECT_FALSE(form->JvXPBtnSave->Enabled());
  EXPECT_EQ(form->LbDebugInfo0->Caption(), "");
}

} // namespace
} // namespace orvane
