#include "ui/Controls.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace orvane {
namespace {

// Records every notification as one line of text.
struct RecordingObserver : TControlObserver {
  std::vector<std::string> Events;
  void PropertyChanged(TControl& control, TProperty property) override {
    Events.push_back(control.Name() + " property " + std::to_string(static_cast<int>(property)));
  }
  void ChildAdded(TControl& parent, TControl& child) override {
    Events.push_back(parent.Name() + " added " + child.Name());
  }
  void ChildRemoving(TControl& parent, TControl& child) override {
    Events.push_back(parent.Name() + " removing " + child.Name());
  }
  void CellChanged(TControl&, int, int) override {}
  void ControlDestroyed(TControl& control) override {
    Events.push_back(control.Name() + " destroyed");
  }
};

TEST(ControlTree, ChildrenKeepTheirOrderAndAreFoundByNameAmongDirectChildrenOnly) {
  TForm form;
  auto& sheet = form.Create<TPanel>("Sheet01");
  sheet.Create<TEdit>("cNVO");
  auto& second = sheet.Create<TLabel>("cKMS");
  auto& nested = sheet.Create<TPanel>("Inner");
  nested.Create<TEdit>("cDeep");

  ASSERT_EQ(sheet.ChildCount(), 3);
  EXPECT_EQ(sheet.Child(1).Name(), "cKMS");
  EXPECT_EQ(second.IndexInParent(), 1);
  EXPECT_EQ(sheet.FindChild("cKMS"), &second);
  EXPECT_EQ(sheet.FindChild("cDeep"), nullptr);
  EXPECT_EQ(form.FindChild("cNVO"), nullptr);
  EXPECT_EQ(sheet.FindChild<TEdit>("cKMS"), nullptr) << "a label is not an edit";
  EXPECT_NE(sheet.FindChild<TEdit>("cNVO"), nullptr);
}

TEST(ControlTree, SetParentMovesTheControlWithWhatItOwns) {
  TForm form;
  auto& from = form.Create<TPanel>("From");
  auto& to = form.Create<TPanel>("To");
  to.Create<TLabel>("First");
  auto& moved = from.Create<TPanel>("Moved");
  moved.Create<TEdit>("Inside");

  moved.SetParent(to);

  EXPECT_EQ(from.ChildCount(), 0);
  ASSERT_EQ(to.ChildCount(), 2);
  EXPECT_EQ(&to.Child(1), &moved);
  EXPECT_EQ(moved.Parent(), &to);
  EXPECT_NE(moved.FindChild("Inside"), nullptr);
  EXPECT_THROW(to.SetParent(moved), std::logic_error);
  EXPECT_THROW(form.SetParent(to), std::logic_error);
}

TEST(ControlTree, ObserverSeesAdditionsRemovalsAndChangedValuesOnly) {
  RecordingObserver formObserver, editObserver; // outlive the form they observe
  TForm form;
  form.SetName("AxOrvane");
  form.SetObserver(&formObserver);
  auto& edit = form.Create<TEdit>("cNVO");
  edit.SetObserver(&editObserver);

  edit.SetBounds(100, 20, 90, 20);
  edit.SetBounds(100, 20, 90, 20);
  edit.SetEnabled(false);
  edit.SetEnabled(false);
  form.DestroyChild(edit);

  EXPECT_EQ(formObserver.Events,
            (std::vector<std::string>{"AxOrvane added cNVO", "AxOrvane removing cNVO"}));
  EXPECT_EQ(editObserver.Events,
            (std::vector<std::string>{
                "cNVO property " + std::to_string(static_cast<int>(TProperty::Bounds)),
                "cNVO property " + std::to_string(static_cast<int>(TProperty::Enabled)),
                "cNVO destroyed"}));
}

TEST(ControlTree, FontFollowsTheParentUntilTheControlHasItsOwn) {
  TForm form;
  auto& panel = form.Create<TPanel>("PanelSearch");
  auto& label = panel.Create<TLabel>("LbInfoSearch");
  auto& button = panel.Create<TButton>("BtnOKSearch");

  panel.SetFontName("Comic Sans MS");
  button.SetFontStyle(fsBold);
  panel.SetFontHeight(-13);

  EXPECT_EQ(label.Font().Name, "Comic Sans MS");
  EXPECT_EQ(label.Font().Height, -13);
  EXPECT_TRUE(label.ParentFont());
  EXPECT_EQ(button.Font().Name, "Comic Sans MS") << "own font started from the shown one";
  EXPECT_EQ(button.Font().Height, -11) << "own font no longer follows the parent";
  EXPECT_EQ(button.Font().Style, fsBold);
}

TEST(ControlTree, FontChangeOfAParentNotifiesTheChildrenThatFollowIt) {
  RecordingObserver followerObserver, ownObserver;
  TForm form;
  auto& panel = form.Create<TPanel>("Panel");
  auto& follower = panel.Create<TLabel>("Follower");
  auto& own = panel.Create<TLabel>("Own");
  own.SetFontColor(clRed);
  follower.SetObserver(&followerObserver);
  own.SetObserver(&ownObserver);

  panel.SetFontColor(clBlue);

  EXPECT_EQ(followerObserver.Events.size(), 1u);
  EXPECT_TRUE(ownObserver.Events.empty());
  EXPECT_EQ(follower.Font().Color, clBlue);
  EXPECT_EQ(own.Font().Color, clRed);
}

TEST(ControlTree, ClickRunsTheHandlerWhenThereIsOne) {
  TForm form;
  auto& button = form.Create<TJvXPButton>("JvXPBtnSave");
  button.Click(); // no handler: nothing happens
  int clicks = 0;
  button.OnClick = [&](TControl& sender) {
    EXPECT_EQ(&sender, &button);
    ++clicks;
  };
  button.Click();
  EXPECT_EQ(clicks, 1);
}

TEST(Form, ClientSizeFollowsTheOuterSizeAcrossTheFrame) {
  TForm form;
  form.SetBounds(0, 0, 836, 688);
  form.SetClientSize(828, 661);
  EXPECT_EQ(form.Width(), 836);
  // The form's width at the end of start-up narrows the window itself.
  form.SetWidth(830);
  EXPECT_EQ(form.ClientWidth(), 822);
  EXPECT_EQ(form.ClientHeight(), 661);
}

TEST(Colors, PlainAndSystemColoursAreTold) {
  EXPECT_EQ(RGBColor(235, 235, 235), 15461355);
  EXPECT_EQ(RGBColor(230, 231, 182), 11986918);
  EXPECT_EQ(RGBColor(0, 128, 192), 12615680);
  EXPECT_FALSE(IsSystemColor(12615680));
  EXPECT_TRUE(IsSystemColor(clInfoBk));
  EXPECT_EQ(SystemColorIndex(clMenuBar), 30);
  EXPECT_FALSE(IsSystemColor(clDefault));
}

} // namespace
} // namespace orvane
