#include "qt/QtAppearance.h"

#include <QStringList>
#include <cstdlib>

#include "qt/QtText.h"

namespace orvane {

QColor ResolveColor(TColor color, const QPalette& palette) {
  if (color == clDefault) return {};
  if (!IsSystemColor(color)) return QColor(ColorRed(color), ColorGreen(color), ColorBlue(color));
  switch (color) {
  case clMenuBar:
  case clMenu:
    return palette.color(QPalette::Window);
  case clBtnFace:
    return palette.color(QPalette::Button);
  case clBtnText:
    return palette.color(QPalette::ButtonText);
  case clWindow:
    return palette.color(QPalette::Base);
  case clWindowText:
    return palette.color(QPalette::Text);
  case clHighlight:
    return palette.color(QPalette::Highlight);
  case clHighlightText:
    return palette.color(QPalette::HighlightedText);
  case cl3DLight:
    return palette.color(QPalette::Midlight);
  case clInfoBk:
    return palette.color(QPalette::ToolTipBase);
  case clInfoText:
    return palette.color(QPalette::ToolTipText);
  case clGrayText:
    return palette.color(QPalette::Disabled, QPalette::Text);
  // Qt has no caption or border roles: the Windows defaults of these colours.
  case clInactiveCaption:
    return QColor(191, 205, 219);
  case clInactiveCaptionText:
    return QColor(67, 78, 84);
  case clInactiveBorder:
    return QColor(244, 247, 252);
  default:
    return palette.color(QPalette::Window);
  }
}

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(font.Name));
  if (font.Height != 0) result.setPixelSize(std::abs(font.Height));
  result.setBold(font.Style & fsBold);
  result.setItalic(font.Style & fsItalic);
  result.setUnderline(font.Style & fsUnderline);
  result.setStrikeOut(font.Style & fsStrikeOut);
  return result;
}

Qt::Alignment ToQtAlignment(TAlignment alignment) {
  switch (alignment) {
  case TAlignment::taRightJustify:
    return Qt::AlignRight | Qt::AlignVCenter;
  case TAlignment::taCenter:
    return Qt::AlignHCenter | Qt::AlignVCenter;
  default:
    return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

void InstallFontSubstitutes() {
  QFont::insertSubstitutions("MS Sans Serif",
                             {"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Comic Sans MS",
                             {"Comic Neue", "Comic Relief", "Liberation Sans", "DejaVu Sans"});
}

} // namespace orvane
