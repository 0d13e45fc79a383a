#pragma once
// Edits, aligned edits, number edits and date pickers as a QLineEdit. A date picker shows
// the mask "__/__/____", takes 8 digits and has a drop-down calendar.
#include <QLineEdit>

#include "qt/ControlView.h"
#include "ui/Edit.h"

namespace orvane {

class EditView : public ControlView {
public:
  EditView(TCustomEdit& edit, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TCustomEdit* Edit() const { return static_cast<TCustomEdit*>(Control()); }
  bool IsDatePicker() const;
  void ApplyText();
  void ApplyMaxLength();
  // The widget's text as the model holds it.
  std::string ShownText() const;

  QLineEdit* Line_;
};

} // namespace orvane
