#pragma once
// Typed characters of the edit widgets pass through the model's key-press event first: a
// cancelled key never reaches the widget, a replaced one is inserted in its place.
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/Edit.h"

namespace orvane {

// edit gives the model control (null once it is gone); insert puts a replaced character into
// the widget and reports the new text to the model.
void InstallKeyPressHook(QWidget* widget, std::function<TCustomEdit*()> edit,
                         std::function<void(const QString&)> insert);

} // namespace orvane
