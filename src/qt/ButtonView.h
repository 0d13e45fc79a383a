#pragma once
// Push buttons as a QPushButton, flat picture buttons as an auto-raised QToolButton.
#include <QAbstractButton>

#include "qt/ControlView.h"
#include "ui/Buttons.h"

namespace orvane {

class ButtonView : public ControlView {
public:
  ButtonView(TButton& button, QWidget* parentWidget);
  ButtonView(TJvXPButton& button, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  ButtonView(TCaptionControl& button, QAbstractButton* widget);
  void ApplyPicture();

  QAbstractButton* Button_;
};

} // namespace orvane
