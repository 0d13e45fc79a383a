#include "ui/Form.h"

namespace orvane {

void TForm::SetClientSize(int width, int height) {
  if (width == ClientWidth() && height == ClientHeight()) return;
  FrameWidth_ = Width() - width;
  FrameHeight_ = Height() - height;
  Changed(TProperty::Bounds);
}

} // namespace orvane
