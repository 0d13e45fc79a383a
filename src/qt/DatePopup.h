#pragma once
// The drop-down calendar of a date picker: a button at the right of its line edit opens a
// calendar on the date shown, in French, with the picker's "Aucune" and "Aujourd'hui" buttons
// under it.
#include <QLineEdit>
#include <functional>
#include <string>

#include "ui/Edit.h"

namespace orvane {

// picker gives the model control (null once it is gone); choose receives the chosen text
// ("dd/mm/yyyy", or the empty mask for "Aucune").
void AttachDatePopup(QLineEdit* line, std::function<TNxDatePicker*()> picker,
                     std::function<void(const std::string&)> choose);

} // namespace orvane
