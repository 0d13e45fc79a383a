#pragma once
// List boxes as a QListWidget. A mouse press on an item goes to the model as a click (which
// toggles or selects it); the widget shows the model's selected flags.
#include <QListWidget>

#include "qt/ControlView.h"
#include "ui/ListBox.h"

namespace orvane {

class ListBoxView : public ControlView {
public:
  ListBoxView(TListBox& box, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TListBox* Box() const { return static_cast<TListBox*>(Control()); }
  void ApplyItems();
  void ApplySelection();

  QListWidget* List_;
};

} // namespace orvane
