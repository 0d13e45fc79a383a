#pragma once
// Picture boxes as a PictureWidget.
#include "qt/ControlView.h"
#include "qt/PictureWidget.h"
#include "ui/Image.h"

namespace orvane {

class ImageView : public ControlView {
public:
  ImageView(TImage& image, QWidget* parentWidget);

protected:
  void Apply(TProperty property) override;

private:
  TImage* Image() const { return static_cast<TImage*>(Control()); }
  PictureWidget* Picture_;
};

} // namespace orvane
