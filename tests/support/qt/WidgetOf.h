#pragma once
// The widget that shows a control of the form, found by walking the views from the form's view
// down the control's parents.
#include "qt/ControlView.h"
#include "ui/Control.h"

#include <QWidget>
#include <vector>

namespace orvane::test {

// None when a view on the way is missing or the widget is no W.
template <class W = QWidget> W* WidgetOf(const ControlView& formView, const TControl& control) {
  std::vector<const TControl*> path;
  for (const TControl* c = &control; c->Parent(); c = c->Parent())
    path.insert(path.begin(), c);
  const ControlView* current = &formView;
  for (const TControl* c : path)
    current = current ? current->ChildView(*c) : nullptr;
  return current ? qobject_cast<W*>(current->Widget()) : nullptr;
}

} // namespace orvane::test
