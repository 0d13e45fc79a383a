#pragma once
// The rules' way of hooking their handlers to the form: each handler is a member of the rules
// object, called with the edit or combo box whose text changed.
#include "form/TAxOrvane.h"

#include <functional>
#include <string_view>

namespace orvane {

// Makes owner's handler the OnChange of the form's edit or combo box name.
template <class Owner>
void BindChange(TAxOrvane& form, std::string_view name, Owner* owner,
                void (Owner::*handler)(TControl&)) {
  form.Control<TCustomEdit>(name).OnChange = std::bind_front(handler, owner);
}

} // namespace orvane
