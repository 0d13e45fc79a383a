// The user's status line in the program's window: the outcome of the last action in plain
// French; an error in red, with its detail in the tooltip and the event log, until an action
// succeeds. The subsystems' refusals written to LbDebugInfo0 reach it as well.
#include "support/qt/WindowTest.h"

#include "platform/RegionalSettings.h"
#include "support/EventLogFile.h"
#include "text/Cp1252.h"

#include <QLabel>
#include <QRegularExpression>
#include <gmock/gmock.h>

namespace orvane {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class StatusLineWindowTest : public test::WindowTest {
protected:
  void SetUp() override {
    RegionalSettings settings = Regional();
    settings.DecimalSeparator = '.';
    SetRegionalSettings(settings);
    ASSERT_TRUE(StartUp());
  }

  QLabel* Line() const { return WidgetOf<QLabel>(*form->LbStatus()); }
  std::string Text() const { return Line()->text().toStdString(); }
  bool InRed() const { return Line()->palette().color(Line()->foregroundRole()) == Qt::red; }
  void Save() { Click(*form->JvXPBtnSave()); }
};

TEST_F(StatusLineWindowTest, ASaveSaysWhenAndARefusalStaysInRedUntilTheNextSuccess) {
  ASSERT_NE(Line(), nullptr);
  EXPECT_TRUE(Line()->isVisible());
  EXPECT_EQ(Text(), "");

  Type("cMEC", "31022019");
  Save();
  // The save's own refusal, which it writes to LbDebugInfo0.
  EXPECT_THAT(Text(), HasSubstr("n'est pas une date"));
  EXPECT_TRUE(InRed());
  EXPECT_EQ(Cp1252ToUtf8(form->LbDebugInfo0()->Caption()), Text());

  Type("cMEC", "");
  Type("cCV", "42");
  Save();
  EXPECT_TRUE(QRegularExpression("^Enregistré à \\d\\d:\\d\\d$").match(Line()->text()).hasMatch())
      << Text();
  EXPECT_FALSE(InRed());
  EXPECT_EQ(Line()->toolTip(), "");
}

TEST_F(StatusLineWindowTest, AServerThatStoppedIsToldInFrenchWithTheTransferErrorAsDetail) {
  Type("cCV", "43");
  server.Stop();
  Save();
  EXPECT_THAT(Text(), StartsWith("Le serveur ne répond pas (127.0.0.1:"));
  EXPECT_TRUE(InRed());
  // The libcurl text is the detail, and the debug label keeps its text as it was.
  EXPECT_THAT(Line()->toolTip().toStdString(), HasSubstr("Erreur de transfert sur le serveur : "));
  EXPECT_THAT(form->LbDebugInfo0()->Caption(), StartsWith("Erreur de transfert sur le serveur : "));
  std::vector<std::string> log = test::EventLogMessages(environment.Windows());
  for (std::string& line : log)
    line = Cp1252ToUtf8(line);
  EXPECT_THAT(log, Contains(HasSubstr("Erreur : Le serveur ne répond pas")));
}

} // namespace
} // namespace orvane
