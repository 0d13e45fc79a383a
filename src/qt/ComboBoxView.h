#pragma once
// Combo boxes as a QComboBox: a read-only list, or editable with a line edit.
#include <QComboBox>

#include "qt/ControlView.h"
#include "ui/ComboBox.h"

namespace orvane {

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

  QComboBox* Combo_;
};

} // namespace orvane
