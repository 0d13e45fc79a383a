#include "qt/ImageView.h"

namespace orvane {

ImageView::ImageView(TImage& image, QWidget* parentWidget)
    : ControlView(image, new PictureWidget(parentWidget)),
      Picture_(static_cast<PictureWidget*>(Widget())) {}

void ImageView::Apply(TProperty property) {
  if (!Control()) return;
  switch (property) {
  case TProperty::Picture:
    Picture_->SetPicture(ToQImage(Image()->Picture()));
    break;
  case TProperty::Style:
    Picture_->SetScaling(Image()->Stretch(), Image()->Proportional());
    break;
  default:
    ControlView::Apply(property);
  }
}

} // namespace orvane
