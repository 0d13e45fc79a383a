#pragma once
// A function that sees a widget's events before the widget does (a Qt event filter);
// returning true swallows the event. The hook lives as long as the widget.
#include <QEvent>
#include <QObject>
#include <functional>

namespace orvane {

void InstallEventHook(QObject* target, std::function<bool(QEvent*)> hook);

} // namespace orvane
