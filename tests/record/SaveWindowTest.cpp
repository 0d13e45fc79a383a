// Saving through the real window under Qt's offscreen platform: a price typed into the field's
// line edit and the Save button clicked; closing the window with a change whose save fails,
// the question answered with the mouse or the keyboard.
#include "support/qt/WindowTest.h"

#include "net/HttpClient.h"
#include "net/RequestOperations.h"
#include "platform/RegionalSettings.h"
#include "support/DatabaseFile.h"
#include "text/Cp1252.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gmock/gmock.h>

namespace orvane {
namespace {

class SaveWindowTest : public test::WindowTest {
protected:
  void SetUp() override {
    RegionalSettings regional = Regional();
    regional.DecimalSeparator = '.';
    SetRegionalSettings(regional);
    ASSERT_TRUE(StartUp());
    ASSERT_FALSE(form->JvXPBtnSave()->Enabled());
  }

  // A column of a vehicle in the server's database; none for NULL or no such vehicle.
  std::optional<std::string> Stored(const std::string& column,
                                    const std::string& where = "idtVO = 1") const {
    return test::DatabaseFile(server).Value("SELECT " + column + " FROM tVehicles WHERE " + where);
  }
  std::optional<std::string> VehicleCount() const { return Stored("count(*)", "1=1"); }
  // The user chooses the first make and its first model, as a new vehicle needs.
  void ChooseMakeAndModel() {
    form->Control<TNxComboBox>("cInfoMarque").SetItemIndex(0);
    form->Control<TNxComboBox>("cInfoModele").SetItemIndex(0);
  }
  std::string Shown() const { return form->LbDebugInfo0()->Caption(); }

  void ClickSave() { Click(*form->JvXPBtnSave()); }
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
  // Presses key on the next message box, once it is the active window, into its focused
  // widget as the keyboard would. A mnemonic clicks its button on a short timer, so the box
  // is given a generous while to close; one that the key leaves open is answered No and counted.
  void PressAtNextQuestion(int key, Qt::KeyboardModifiers modifiers) {
    QTimer::singleShot(0, view->Widget(), [this, key, modifiers] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isActiveWindow() || !QApplication::focusWidget())
        return PressAtNextQuestion(key, modifiers);
      answers = box->button(QMessageBox::Yes)->text() + "/" + box->button(QMessageBox::No)->text();
      QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
      if (!QTest::qWaitFor([box] { return !box->isVisible(); }, 10000)) {
        ++unanswered;
        box->button(QMessageBox::No)->click();
      }
    });
  }

  QString question;
  QString answers;
  int unanswered = 0;
};

TEST_F(SaveWindowTest, TypedPriceIsSavedByTheSaveButton) {
  Type("cPrixVente", "12345.5x0");
  EXPECT_EQ(form->Control<TCustomEdit>("cPrixVente").Text(), "12345.50"); // "x" was refused
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());
  EXPECT_TRUE(WidgetOf(*form->JvXPBtnSave())->isEnabled());
  ClickSave();
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  EXPECT_FALSE(WidgetOf(*form->JvXPBtnSave())->isEnabled());
  form->JvXPBtnActualize()->Click();
  auto* line = WidgetOf<QLineEdit>("cPrixVente");
  EXPECT_EQ(line->text(), "12345.50");
}

// Another workstation changes the price of the vehicle shown while the user types a mileage.
TEST_F(SaveWindowTest, ASaveAfterAnotherUsersChangeShowsItAndKeepsWhatWasTyped) {
  Type("cKMS", "51000");
  HttpClient other;
  ASSERT_EQ(RequestOperations::ErrorItems(
                other.Get(server.HttpRoot() +
                          "AxUpdate?XMLC_OutputFormat=XML&SQLExecute=Update%20tVehicles%20"
                          "set%20PrixVente=8150%20where%20idVO=1001")),
            "");
  ClickSave();
  auto* message = WidgetOf<QLabel>(*form->LbDebugInfo0());
  ASSERT_NE(message, nullptr);
  EXPECT_THAT(message->text().toStdString(),
              testing::AllOf(testing::HasSubstr("Modifié à "),
                             testing::HasSubstr("(poste 127.0.0.1"),
                             testing::HasSubstr("Prix vente 7990.00 -> 8150.00"),
                             testing::HasSubstr("Vos saisies sont conservées")));
  EXPECT_EQ(WidgetOf<QLineEdit>("cPrixVente")->text(), "8150.00");
  EXPECT_EQ(WidgetOf<QLineEdit>("cKMS")->text(), "51000");
  EXPECT_TRUE(WidgetOf(*form->JvXPBtnSave())->isEnabled());
  EXPECT_NE(Stored("KMS"), "51000");

  // Closing does not store the edits unchecked: it asks, and No keeps them.
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_FALSE(view->Widget()->close());
  EXPECT_TRUE(question.contains("Vos saisies sont conservées")) << question.toStdString();

  ClickSave();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Stored("KMS"), "51000");
  EXPECT_EQ(Stored("PrixVente").value_or(""), "8150.0");
}

TEST_F(SaveWindowTest, ClosingAsksWhenTheSaveFailsAndKeepsTheWindowOnNo) {
  Type("cCV", "42");
  ASSERT_TRUE(form->JvXPBtnSave()->Enabled());
  server.Stop();
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_FALSE(view->Widget()->close());
  EXPECT_TRUE(view->Widget()->isVisible());
  EXPECT_TRUE(question.contains("Fermer quand même")) << question.toStdString();
  EXPECT_EQ(answers.toStdString(), "&Oui/&Non");
  EXPECT_TRUE(form->JvXPBtnSave()->Enabled());

  AnswerNextQuestion(QMessageBox::Yes);
  EXPECT_TRUE(view->Widget()->close());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled()); // destruction sends nothing more
}

struct CloseKey {
  const char* Name;
  int Key;
  Qt::KeyboardModifiers Modifiers;
  bool Closes;
};
std::ostream& operator<<(std::ostream& out, const CloseKey& c) {
  return out << c.Name;
}

class CloseQuestionKeyTest : public SaveWindowTest,
                             public ::testing::WithParamInterface<CloseKey> {};

// The question's default and cancel answer is No: only Alt+O, its mnemonic, gives the change up.
TEST_P(CloseQuestionKeyTest, OnlyTheYesMnemonicLosesThePendingChange) {
  const CloseKey& c = GetParam();
  Type("cCV", "42");
  server.Stop();
  PressAtNextQuestion(c.Key, c.Modifiers);
  EXPECT_EQ(view->Widget()->close(), c.Closes);
  EXPECT_EQ(unanswered, 0) << "the key answered nothing";
  EXPECT_EQ(answers.toStdString(), "&Oui/&Non");
  EXPECT_EQ(view->Widget()->isVisible(), !c.Closes);
  EXPECT_EQ(form->JvXPBtnSave()->Enabled(), !c.Closes);
  EXPECT_EQ(form->Control<TCustomEdit>("cCV").Text(), "42");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CloseQuestionKeyTest,
    ::testing::Values(CloseKey{"Return", Qt::Key_Return, Qt::NoModifier, false},
                      CloseKey{"Enter", Qt::Key_Enter, Qt::KeypadModifier, false},
                      CloseKey{"Escape", Qt::Key_Escape, Qt::NoModifier, false},
                      CloseKey{"AltN", Qt::Key_N, Qt::AltModifier, false},
                      CloseKey{"AltO", Qt::Key_O, Qt::AltModifier, true}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(SaveWindowTest, ClosingAfterASuccessfulSaveAsksNothing) {
  Type("cCV", "42");
  // An unexpected question would be answered No, which keeps the window open.
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_TRUE(view->Widget()->close());
  EXPECT_TRUE(question.isEmpty());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  EXPECT_EQ(form->LbDebugInfo0()->Caption(), "");
}

// Either decimal mark, with blanks between digit groups, is the decimal separator whatever the
// regional one: the price is never taken 100 times larger.
TEST_F(SaveWindowTest, PriceTypedWithEitherMarkIsStoredAsMeant) {
  const struct {
    char Separator;
    QString Typed;
  } cases[] = {{'.', "7 690,50"}, {'.', "7690,50"}, {'.', "7690.50"},
               {',', "7 690,50"}, {',', "7690,50"}, {',', "7690.50"}};
  for (const auto& c : cases) {
    const std::string name = std::string(1, c.Separator) + " " + c.Typed.toStdString();
    RegionalSettings regional = Regional();
    regional.DecimalSeparator = c.Separator;
    SetRegionalSettings(regional);
    Type("cPrixVente", "1");
    ClickSave();
    Type("cPrixVente", c.Typed);
    EXPECT_EQ(form->Control<TCustomEdit>("cPrixVente").Text(), c.Typed.toStdString()) << name;
    ClickSave();
    EXPECT_EQ(Shown(), "") << name;
    EXPECT_EQ(Stored("PrixVente"), "7690.5") << name;
    EXPECT_FALSE(form->JvXPBtnSave()->Enabled()) << name;
  }
}

// A date that is no day of the calendar is refused out loud; the stored date stays.
TEST_F(SaveWindowTest, ImpossibleDateIsRefusedAndTheStoredDateStays) {
  const std::optional<std::string> stored = Stored("MEC");
  ASSERT_TRUE(stored);
  for (const QString typed : {"31022019", "99999999", "00000000", "010100000"}) {
    Type("cMEC", typed);
    ASSERT_TRUE(form->JvXPBtnSave()->Enabled()) << typed.toStdString();
    ClickSave();
    EXPECT_THAT(Shown(), ::testing::HasSubstr("MEC")) << typed.toStdString();
    EXPECT_THAT(Shown(), ::testing::HasSubstr("n'est pas une date")) << typed.toStdString();
    EXPECT_EQ(Stored("MEC"), stored) << typed.toStdString();
    EXPECT_TRUE(form->JvXPBtnSave()->Enabled()) << "the change is still there to correct";
  }
  // Emptied, the field is written as no date.
  Type("cMEC", "");
  ClickSave();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Stored("MEC"), std::nullopt);
}

// New with nothing typed is no vehicle: saving, printing or closing stores nothing and asks
// nothing.
TEST_F(SaveWindowTest, NewRecordWithNothingTypedStoresNothing) {
  const std::optional<std::string> vehicles = VehicleCount();
  form->JvXPBtnNewVO()->Click();
  ASSERT_TRUE(form->Record().NewRecord());
  EXPECT_FALSE(form->JvXPBtnSave()->Enabled());
  ClickSave();
  form->Control<TJvXPButton>("JvXPBtnPrint").Click();
  EXPECT_TRUE(form->Tabs()->SelectPageByUser(3));
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_TRUE(view->Widget()->close());
  EXPECT_TRUE(question.isEmpty()) << question.toStdString();
  EXPECT_EQ(VehicleCount(), vehicles);
}

// A new vehicle is stored only with its required fields, under a stock number no other vehicle
// of its type has in the concession.
TEST_F(SaveWindowTest, NewRecordNeedsItsRequiredFieldsAndAFreeStockNumber) {
  const std::optional<std::string> vehicles = VehicleCount();
  form->JvXPBtnNewVO()->Click();
  Type("cNVO", "3400");
  ClickSave();
  EXPECT_EQ(Shown(), Utf8ToCp1252("Champs obligatoires : Marque, Modèle"));
  EXPECT_EQ(VehicleCount(), vehicles);

  ChooseMakeAndModel();
  ClickSave();
  EXPECT_EQ(Shown(), Utf8ToCp1252("N° VO 3400 existe déjà"));
  EXPECT_EQ(VehicleCount(), vehicles);
  EXPECT_TRUE(form->Record().NewRecord());

  // 3412 is an order's number, 3406 a used vehicle's of the other concession.
  for (const char* number : {"3412", "3406"}) {
    if (!form->Record().NewRecord()) {
      form->JvXPBtnNewVO()->Click();
      ChooseMakeAndModel();
    }
    Type("cNVO", number);
    ClickSave();
    EXPECT_EQ(Shown(), "") << number;
    EXPECT_EQ(Stored("count(*)",
                     std::string("NVO = ") + number + " AND TypeVO = 1 AND Concession = '07'"),
              "1")
        << number;
    EXPECT_FALSE(form->Record().NewRecord()) << number;
  }
}

// A new vehicle that can't be stored yet is not dropped unasked when the window closes.
TEST_F(SaveWindowTest, ClosingWithAnIncompleteNewRecordAsks) {
  const std::optional<std::string> vehicles = VehicleCount();
  form->JvXPBtnNewVO()->Click();
  Type("cNVO", "9999");
  AnswerNextQuestion(QMessageBox::No);
  EXPECT_FALSE(view->Widget()->close());
  EXPECT_TRUE(question.contains("Champs obligatoires")) << question.toStdString();
  EXPECT_EQ(VehicleCount(), vehicles);
  EXPECT_EQ(form->Control<TCustomEdit>("cNVO").Text(), "9999");
}

// A stored vehicle keeps its required fields and its own stock number.
TEST_F(SaveWindowTest, StoredRecordRefusesAnEmptiedRequiredFieldAndATakenNumber) {
  Type("cNVO", "");
  ClickSave();
  EXPECT_EQ(Shown(), Utf8ToCp1252("Champs obligatoires : N° VO"));
  EXPECT_EQ(Stored("NVO"), "3400");

  Type("cNVO", "3403"); // record 2's
  ClickSave();
  EXPECT_EQ(Shown(), Utf8ToCp1252("N° VO 3403 existe déjà"));
  EXPECT_EQ(Stored("NVO"), "3400");

  Type("cNVO", "3401");
  ClickSave();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Stored("NVO"), "3401");
  // Its own number again is no other vehicle's.
  Type("cNVO", "3400");
  ClickSave();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Stored("NVO"), "3400");
}

// A required field that the stored record already lacks does not keep the user from saving
// the others.
TEST_F(SaveWindowTest, RequiredFieldEmptyInTheStoredRecordDoesNotBlockOtherFields) {
  test::DatabaseFile(server).Execute("UPDATE tVehicles SET InfoModele = NULL WHERE idtVO = 1");
  form->JvXPBtnActualize()->Click();
  ASSERT_EQ(form->Control<TCustomEdit>("cInfoModele").Text(), "");
  Type("cCV", "9");
  ClickSave();
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(Stored("CV"), "9");
}

} // namespace
} // namespace orvane
