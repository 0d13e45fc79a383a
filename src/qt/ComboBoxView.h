#pragma once
// Combo boxes as a QComboBox: a read-only list, or editable with a line edit. The drop-down
// list opens at least as wide as its widest item, and a text too wide for the box shows whole
// as the tooltip (the control's own hint otherwise).

#include "qt/ControlView.h"
#include "ui/ComboBox.h"

namespace orvane {

class ChoiceComboBox;

class ComboBoxView : public ControlView {
public:
  ComboBoxView(TNxComboBox& box, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TNxComboBox* Box() const { return static_cast<TNxComboBox*>(Control()); }
  void ApplyStyle();
  void ApplyItems();
  void ApplyChoice();
  void ApplyToolTip();

  ChoiceComboBox* Combo_;
};

} // namespace orvane
