#include "ui/Image.h"

namespace orvane {

void TImage::SetPicture(Bitmap picture) {
  Picture_ = std::move(picture);
  Changed(TProperty::Picture);
}

void TImage::SetStretch(bool stretch) {
  if (stretch == Stretch_) return;
  Stretch_ = stretch;
  Changed(TProperty::Style);
}

void TImage::SetProportional(bool proportional) {
  if (proportional == Proportional_) return;
  Proportional_ = proportional;
  Changed(TProperty::Style);
}

void TImageList::Add(Bitmap image) {
  Images_.push_back(std::move(image));
  Changed(TProperty::Picture);
}

void TImageList::Clear() {
  if (Images_.empty()) return;
  Images_.clear();
  Changed(TProperty::Picture);
}

} // namespace orvane
