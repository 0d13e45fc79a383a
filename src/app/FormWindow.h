#pragma once
// The form's window as the program shows it: the Qt view of the whole form with the icon
// theme's pictures, the form's activation handler on the window's activation, the question
// before closing with changes that could not be saved, and the stock list's window beside it,
// shown. The program and every test of the window build it here.
#include "form/TAxOrvane.h"
#include "qt/ControlView.h"

#include <memory>

namespace orvane {

// Needs the QApplication and the application hooks. The view must go before the form.
std::unique_ptr<ControlView> ShowFormWindow(TAxOrvane& form);

} // namespace orvane
