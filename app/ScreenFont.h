#pragma once
// The report font between its description (a height in device units: positive the cell,
// negative the character) and the Qt font that the font dialog shows on the screen.

#include "platform/Surface.h"

#include <QFont>

namespace screen_font {

// The description's font at the screen's resolution (the height already in screen pixels).
QFont ToQFont(const SurfaceFont& font);
// A font the dialog chose, as a description in screen pixels; point sizes become a character
// height, negative, as the old font dialog gave them.
SurfaceFont FromQFont(const QFont& font, int screenPixelsPerInch);

} // namespace screen_font
