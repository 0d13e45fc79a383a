#include "qt/PictureWidget.h"

#include <QPainter>

namespace orvane {

QImage ToQImage(const Bitmap& bitmap) {
  if (bitmap.Empty()) return {};
  return QImage(bitmap.Pixels.data(), bitmap.Width, bitmap.Height, bitmap.Width * 3,
                QImage::Format_RGB888)
      .copy();
}

void PictureWidget::SetPicture(QImage picture) {
  Picture_ = std::move(picture);
  update();
}

void PictureWidget::SetScaling(bool stretch, bool proportional) {
  Stretch_ = stretch;
  Proportional_ = proportional;
  update();
}

QRect PictureWidget::PictureRect() const {
  QSize size = Picture_.size();
  bool fits = size.width() <= width() && size.height() <= height();
  if (Proportional_ && (Stretch_ || !fits)) {
    QSize fitted = size.scaled(this->size(), Qt::KeepAspectRatio);
    return QRect(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
  }
  if (Stretch_) return rect();
  return QRect(QPoint(0, 0), size);
}

void PictureWidget::paintEvent(QPaintEvent*) {
  if (Picture_.isNull()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(PictureRect(), Picture_);
}

} // namespace orvane
