// The binder of the rules' change handlers: every rule control of the form has exactly one
// change handler, which records the change for saving before its rule runs.
#include "RulesFixture.h"

#include "record/RecordSave.h"
#include "rules/ChangeHandler.h"

namespace orvane::test {
namespace {

class ChangeHandlerTest : public RulesFixture {
public:
  ChangeHandlerTest* Self() { return this; }
  void Rule(TControl&) { ruleSawCurValue = Row(1, "cCVBis").CurValue; }
  std::string ruleSawCurValue = "not run";
};

// The form binds every rule at creation: a second handler for one of its controls would
// replace a rule without a word.
TEST_F(ChangeHandlerTest, ASecondHandlerOnAControlIsAnError) {
  for (const char* name : {"cPrixVente", "cModeTVA", "cNVO", "cVDInfoTypeVersion"})
    EXPECT_THROW(BindChange(*form, form->Changes, name, Self(), &ChangeHandlerTest::Rule),
                 std::logic_error)
        << name;
}

TEST_F(ChangeHandlerTest, TheChangeIsRecordedBeforeTheRuleRuns) {
  // cCVBis stands for a control that no rule has bound yet; rules bind before the first build,
  // as the form's do at its creation.
  auto& edit = form->Tabs()->Pages(0).Create<TEdit>("cCVBis");
  BindChange(*form, form->Changes, "cCVBis", Self(), &ChangeHandlerTest::Rule);
  Build({{1, "cCVBis", "4", dtInteger}});
  edit.SetText("7");
  EXPECT_EQ(ruleSawCurValue, "7");
  EXPECT_TRUE(form->Saving.HasPending(1));
}

} // namespace
} // namespace orvane::test
