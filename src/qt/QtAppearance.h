#pragma once
// The model's colours and fonts as Qt sees them.
#include <QColor>
#include <QFont>
#include <QPalette>

#include "ui/Color.h"
#include "ui/Edit.h"
#include "ui/Font.h"

namespace orvane {

// A plain colour as it stands; a system colour from palette (or the Windows default for the
// caption and border colours that Qt's palette has no role for). clDefault gives an invalid
// QColor.
QColor ResolveColor(TColor color, const QPalette& palette);

// The font family, pixel height (the layout's negative heights are character heights in
// pixels) and style.
QFont ToQFont(const TFont& font);

// Horizontal text alignment, vertically centred.
Qt::Alignment ToQtAlignment(TAlignment alignment);

// Maps the layout's Windows font names to the families this system has.
void InstallFontSubstitutes();

} // namespace orvane
