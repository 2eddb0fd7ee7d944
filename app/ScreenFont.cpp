/*
 * Converts between a SurfaceFont and a QFont in both directions, carrying the face, weight, italic
 * flag and height.
 */
#include "ScreenFont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace screen_font {

QFont ToQFont(const SurfaceFont& f) {
    QFont font(QString::fromStdString(f.face));
    font.setWeight(f.weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(f.weight, 1, 1000)));
    font.setItalic(f.italic);
    if (f.height < 0) {
        font.setPixelSize(-f.height);
    } else if (f.height > 0) {
        // A cell height: the em that gives a line of that height in this face.
        QFont probe = font;
        // Measuring at 1000 pixels keeps rounding small: if ascent plus descent come to 1250, a
        // cell of 20 gives 20 * 1000 / 1250 = 16 pixels.
        probe.setPixelSize(1000);
        const QFontMetricsF m(probe);
        const qreal cell = m.ascent() + m.descent();
        font.setPixelSize(
            std::max(1, int(std::lround(cell > 0 ? f.height * 1000.0 / cell : f.height))));
    }
    return font;
}

SurfaceFont FromQFont(const QFont& font, int screenPixelsPerInch) {
    SurfaceFont f;
    f.face = font.family().toStdString();
    f.weight = font.weight();
    f.italic = font.italic();
    // pixelSize() is -1 for a font sized in points; 12 points at 96 pixels per inch give -(12 * 96
    // / 72) = -16.
    if (font.pixelSize() > 0)
        f.height = -font.pixelSize();
    else
        f.height = -int(std::lround(font.pointSizeF() * screenPixelsPerInch / 72.0));
    return f;
}

} // namespace screen_font
