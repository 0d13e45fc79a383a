#include "qt/EventHook.h"

namespace orvane {
namespace {

class EventHook : public QObject {
public:
  EventHook(QObject* target, std::function<bool(QEvent*)> hook)
      : QObject(target), Hook_(std::move(hook)) {}
  bool eventFilter(QObject*, QEvent* event) override { return Hook_(event); }

private:
  std::function<bool(QEvent*)> Hook_;
};

} // namespace

void InstallEventHook(QObject* target, std::function<bool(QEvent*)> hook) {
  target->installEventFilter(new EventHook(target, std::move(hook)));
}

} // namespace orvane
