#pragma once
// A widget that paints one picture: at its own size from the top-left corner, stretched to the
// widget, or fitted to it with its proportions kept (with Stretch only enlarged, without it
// only reduced).
#include <QImage>
#include <QWidget>

#include "ui/Bitmap.h"

namespace orvane {

QImage ToQImage(const Bitmap& bitmap);

class PictureWidget : public QWidget {
public:
  explicit PictureWidget(QWidget* parent) : QWidget(parent) {}
  void SetPicture(QImage picture);
  void SetScaling(bool stretch, bool proportional);
  // Where the picture goes inside the widget.
  QRect PictureRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QImage Picture_;
  bool Stretch_ = false;
  bool Proportional_ = false;
};

} // namespace orvane
