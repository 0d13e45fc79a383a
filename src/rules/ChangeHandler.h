#pragma once
// The rules' way of hooking their handlers to the window's controls: each handler is a member of
// the rules object, called with the edit or combo box whose text changed, after the generic handler
// of change tracking has recorded the change for saving.
#include "record/ChangeTracking.h"
#include "ui/ComboBox.h"
#include "ui/Edit.h"
#include "ui/Form.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace orvane {

// The generic handler that records a control's change for saving.
using ChangeTrackingHandler = void (ChangeTracking::*)(TControl&);

// Makes owner's rule the change handler of the window's edit or combo box name: tracking
// (CBoxChange for a combo box, EditChange otherwise, unless given) runs first, then the rule,
// so that no rule can forget to record the change. A control has one change handler: binding
// a second one is an error, not a silent replacement.
template <class Owner>
void BindChange(const TForm& window, ChangeTracking& changes, std::string_view name, Owner* owner,
                void (Owner::*rule)(TControl&), ChangeTrackingHandler tracking = nullptr) {
  auto& control = window.Control<TCustomEdit>(name);
  if (control.OnChange)
    throw std::logic_error("the control " + std::string(name) + " has a change handler already");
  if (!tracking)
    tracking = dynamic_cast<const TNxComboBox*>(&control) ? &ChangeTracking::CBoxChange
                                                          : &ChangeTracking::EditChange;
  control.OnChange = [&changes, tracking, owner, rule](TControl& sender) {
    (changes.*tracking)(sender);
    (owner->*rule)(sender);
  };
}

} // namespace orvane
