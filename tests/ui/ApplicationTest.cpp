#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

class ApplicationTest : public ::testing::Test {
protected:
  ApplicationTest() {
    Application().OnException = [this](const std::string& message) { messages.push_back(message); };
  }
  ~ApplicationTest() override {
    Application().OnException = nullptr;
    Application().SetCursor(TCursor::crDefault);
    Application().OnCursorChange = nullptr;
  }
  std::vector<std::string> messages;
};

TEST_F(ApplicationTest, AnExceptionEscapingAHandlerIsReportedAndTheValueStays) {
  TForm form;
  auto& edit = form.Create<TEdit>("cTxtPathImage");
  edit.OnChange = [](TControl&) { throw std::runtime_error("Fichier introuvable"); };

  Application().Guard([&] { edit.SetText("/photos"); });
  Application().Guard([] { throw 42; });

  EXPECT_EQ(messages, (std::vector<std::string>{"Fichier introuvable", "Exception inconnue"}));
  EXPECT_EQ(edit.Text(), "/photos");
}

TEST_F(ApplicationTest, CursorChangesAreToldOnce) {
  std::vector<TCursor> told;
  Application().OnCursorChange = [&](TCursor cursor) { told.push_back(cursor); };
  Application().SetCursor(TCursor::crHourGlass);
  Application().SetCursor(TCursor::crHourGlass);
  Application().SetCursor(TCursor::crDefault);
  EXPECT_EQ(told, (std::vector<TCursor>{TCursor::crHourGlass, TCursor::crDefault}));
}

TEST(Timer, TicksRunTheHandlerOnlyWhileEnabled) {
  TForm form;
  auto& timer = form.Create<TTimer>("Timer1");
  timer.SetInterval(250);
  int ticks = 0;
  timer.OnTimer = [&](TControl& sender) {
    ++ticks;
    sender.SetEnabled(false); // the start-up tick stops its own timer
  };
  timer.Tick();
  timer.Tick();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(timer.Interval(), 250);
}

} // namespace
} // namespace orvane
