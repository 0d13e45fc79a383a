#include "ui/Form.h"

namespace orvane {

void TForm::SetClientSize(int width, int height) {
  if (width == ClientWidth_ && height == ClientHeight_) return;
  ClientWidth_ = width;
  ClientHeight_ = height;
  Changed(TProperty::Bounds);
}

} // namespace orvane
