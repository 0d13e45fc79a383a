#include "app/ThemeIcons.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QStandardPaths>

namespace orvane {

Bitmap LoadThemeIcon(std::string_view iconName, int size) {
  // The theme that adwaita-icon-theme installs, whatever desktop (or none) the session runs;
  // without a desktop Qt searches no system icon folder, so the data folders' are added.
  if (QIcon::themeName() != "Adwaita") {
    QIcon::setThemeSearchPaths(QIcon::themeSearchPaths() +
                               QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                         "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("Adwaita");
  }
  const QIcon icon = QIcon::fromTheme(QString::fromUtf8(iconName.data(), iconName.size()));
  // At ratio 1: the buttons show a picture pixel for pixel, so a high-density screen's larger
  // pixmap would not fit them.
  const QImage image =
      icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull()) return {};
  const QColor face = QApplication::palette().color(QPalette::Button);
  Bitmap picture(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* source = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    std::uint8_t* target = picture.Row(y);
    for (int x = 0; x < image.width(); ++x) {
      const int alpha = qAlpha(source[x]);
      auto blend = [alpha](int colour, int background) {
        return static_cast<std::uint8_t>((colour * alpha + background * (255 - alpha)) / 255);
      };
      target[3 * x] = blend(qRed(source[x]), face.red());
      target[3 * x + 1] = blend(qGreen(source[x]), face.green());
      target[3 * x + 2] = blend(qBlue(source[x]), face.blue());
    }
  }
  return picture;
}

} // namespace orvane
