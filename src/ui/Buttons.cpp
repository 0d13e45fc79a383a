#include "ui/Buttons.h"

namespace orvane {

void TJvXPButton::SetPicture(Bitmap picture) {
  Picture_ = std::move(picture);
  Changed(TProperty::Picture);
}

} // namespace orvane
