/*
 * Carries out the Surface calls on a QPainter in whole layout units. One constructor scales the
 * painter so that a unit has its size on the device, the other takes the coordinates as they
 * stand. Both save the painter's state for the destructor to restore, so the painter must outlive
 * the surface. The Select methods keep the current font, pen and brush and return the former one,
 * which lets a caller put it back. Measuring and drawing share one enlarged font, whose sizes are
 * divided by kFontScale.
 */
#include "QPainterSurface.h"

#include "DibImage.h"
#include "ScaledPictureCache.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

QColor ToQColor(SurfaceColor c) {
    return QColor(c.r, c.g, c.b);
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Old device coordinates name pixels; QPainter's name the lines between them. Half a unit puts
// a one-unit line on the pixels the old surface would have drawn.
constexpr qreal kPixelCentre = 0.5;

} // namespace

QPainterSurface::QPainterSurface(QPainter& painter, int unitsPerInch) : m_painter(painter) {
    m_painter.save();
    QPaintDevice* device = painter.device();
    int dpiX = device ? device->logicalDpiX() : unitsPerInch;
    int dpiY = device ? device->logicalDpiY() : unitsPerInch;
    if (dpiX <= 0)
        dpiX = unitsPerInch;
    if (dpiY <= 0)
        dpiY = unitsPerInch;
    m_ppiX = unitsPerInch;
    m_ppiY = unitsPerInch;
    // An image 1240 dots wide at 150 dpi gives 1240 * 300 / 150 = 2480 units.
    m_pageWidth = device ? int(qint64(device->width()) * unitsPerInch / dpiX) : 0;
    m_pageHeight = device ? int(qint64(device->height()) * unitsPerInch / dpiY) : 0;
    // At 150 dpi a unit becomes half a dot. The scale must be set before Setup, whose ApplyPen
    // reads it to find the thinnest line that still shows.
    m_painter.scale(qreal(dpiX) / unitsPerInch, qreal(dpiY) / unitsPerInch);
    Setup();
}

QPainterSurface::QPainterSurface(QPainter& painter, int ppiX, int ppiY, int pageWidth,
                                 int pageHeight)
    : m_painter(painter), m_ppiX(ppiX), m_ppiY(ppiY), m_pageWidth(pageWidth),
      m_pageHeight(pageHeight) {
    m_painter.save();
    Setup();
}

QPainterSurface::~QPainterSurface() {
    // This also takes back the scale and any pen, brush or hint set since the constructor.
    m_painter.restore();
}

void QPainterSurface::Setup() {
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    m_painter.setBackgroundMode(Qt::TransparentMode); // opaque text is filled by hand
    // Creates the metrics, without which no text can be measured. The resolution must be known by
    // now, because height 0 is worked out from it: at 300 units per inch it becomes -(300 * 12 /
    // 72) = -50.
    SelectFont(SurfaceFont{"Arial", 0, 400, false});
    SelectBrush(m_brush);
    ApplyPen();
}

QFont QPainterSurface::MakeFont(const SurfaceFont& f) const {
    QFont font(ToQString(f.face));
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setWeight(f.weight <= 0 ? QFont::Normal : QFont::Weight(std::clamp(f.weight, 1, 1000)));
    font.setItalic(f.italic);
    // A negative height is the em; a positive one the whole cell, which the face's own ascent
    // and descent divide, so that a line of a 45 font is 45 units as asked although its em is
    // 40.28; 0 is twelve points.
    int height = f.height != 0 ? f.height : -(m_ppiY * 12 / 72);
    qreal em = -height;
    if (height > 0) {
        // The face's proportions are measured at a large size, where rounding matters little. If
        // ascent and descent come to 1200 there, a height of 60 gives an em of 60 * 1000 / 1200 =
        // 50, set as 800 pixels.
        QFont probe = font;
        probe.setPixelSize(1000);
        QFontMetricsF m(probe);
        qreal cell = m.ascent() + m.descent();
        em = cell > 0 ? height * 1000.0 / cell : height;
    }
    // Qt takes only pixel sizes above zero, hence the lower limit.
    font.setPixelSize(std::max(1, int(std::lround(em * kFontScale))));
    return font;
}

SurfaceFont QPainterSurface::SelectFont(const SurfaceFont& font) {
    SurfaceFont previous = m_font;
    m_font = font;
    m_qfont = MakeFont(font);
    // Metrics stay tied to the font they were made from, so each new font needs new ones.
    m_metrics.emplace(m_qfont);
    return previous;
}

SurfaceTextMetrics QPainterSurface::GetTextMetrics() const {
    SurfaceTextMetrics tm;
    tm.ascent = int(std::lround(m_metrics->ascent() / kFontScale));
    tm.descent = int(std::lround(m_metrics->descent() / kFontScale));
    // The sum of the rounded parts, so that the three always agree: 40.4 and 9.4 give 40 + 9 = 49,
    // not 50.
    tm.height = tm.ascent + tm.descent;
    return tm;
}

qreal QPainterSurface::Advance(const QString& text) const {
    return m_metrics->horizontalAdvance(text) / kFontScale;
}

int QPainterSurface::GetTextExtent(std::string_view text) const {
    return int(std::lround(Advance(ToQString(text))));
}

// Here y is the top of the text cell. The background goes down first, since it would cover the
// text otherwise.
void QPainterSurface::DrawTextAt(qreal x, qreal y, const QString& text) {
    SurfaceTextMetrics tm = GetTextMetrics();
    if (m_bkMode == SurfaceBkMode::opaque)
        m_painter.fillRect(QRectF(x, y, Advance(text), tm.height), Qt::white);
    m_painter.save();
    m_painter.setPen(QPen(Qt::black));
    m_painter.setFont(m_qfont);
    // QPainter places text by its baseline, one ascent below the top. The move comes before the
    // shrinking so that it counts in layout units.
    m_painter.translate(x, y + tm.ascent);
    m_painter.scale(1.0 / kFontScale, 1.0 / kFontScale);
    m_painter.drawText(QPointF(0, 0), text);
    m_painter.restore();
}

void QPainterSurface::TextOut(int x, int y, std::string_view text) {
    DrawTextAt(x, y, ToQString(text));
}

void QPainterSurface::DrawText(std::string_view text, const SurfaceRect& rect, unsigned flags) {
    QString s = ToQString(text);
    int width = GetTextExtent(text);
    int height = GetTextMetrics().height;
    int x = rect.left;
    // Centring wins when both flags are set. Text wider than the rectangle starts left of it: 140
    // units in 100 start 20 units before the edge, and the clip cuts both ends.
    if (flags & DT_CENTER)
        x = rect.left + (rect.Width() - width) / 2;
    else if (flags & DT_RIGHT)
        x = rect.right - width;
    int y = rect.top;
    if (flags & DT_VCENTER)
        y = rect.top + (rect.Height() - height) / 2;
    else if (flags & DT_BOTTOM)
        y = rect.bottom - height;
    m_painter.save();
    // Intersecting keeps a clip the painter already has; replacing it could let text out of that
    // area.
    m_painter.setClipRect(QRect(rect.left, rect.top, rect.Width(), rect.Height()),
                          Qt::IntersectClip);
    DrawTextAt(x, y, s);
    m_painter.restore();
}

SurfacePen QPainterSurface::SelectPen(const SurfacePen& pen) {
    SurfacePen previous = m_pen;
    m_pen = pen;
    ApplyPen();
    return previous;
}

qreal QPainterSurface::DevicePixel() const {
    // A line thinner than a device pixel vanishes on an aliased device, as would a page's
    // border on a coarse image; one device pixel is the least any line gets.
    const QTransform& t = m_painter.worldTransform();
    // The lengths of the transformed unit vectors hold under rotation too. The smaller one
    // decides: at 96 dpi the scale is 0.32, so a device pixel is 3.125 units.
    qreal scale = std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    return scale > 0 ? 1 / scale : 1;
}

void QPainterSurface::ApplyPen() {
    QPen pen(ToQColor(m_pen.color));
    // Width 0 counts as one unit, and the result is never below a device pixel.
    pen.setWidthF(std::max<qreal>(std::max(1, m_pen.width), DevicePixel()));
    // Wide pens of the old surface had round ends; one-unit lines stop at their end point.
    pen.setCapStyle(m_pen.width > 1 ? Qt::RoundCap : Qt::FlatCap);
    pen.setJoinStyle(m_pen.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    m_painter.setPen(pen);
}

SurfaceBrush QPainterSurface::SelectBrush(const SurfaceBrush& brush) {
    SurfaceBrush previous = m_brush;
    m_brush = brush;
    m_painter.setBrush(QBrush(ToQColor(brush.color)));
    return previous;
}

void QPainterSurface::MoveTo(int x, int y) {
    m_pos = QPointF(x, y);
}

void QPainterSurface::LineTo(int x, int y) {
    QPointF to(x, y);
    QPointF half(kPixelCentre, kPixelCentre);
    m_painter.drawLine(m_pos + half, to + half);
    // The position is kept without the half unit, so that joined lines do not drift.
    m_pos = to;
}

void QPainterSurface::Rectangle(const SurfaceRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // The fill covers the whole rectangle and the outline follows in the current pen. From 10 to
    // 20 the outline runs from 10.5 to 19.5, which keeps a one-unit line on units 10 to 19.
    m_painter.fillRect(QRect(r.left, r.top, r.Width(), r.Height()), ToQColor(m_brush.color));
    m_painter.save();
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(
        QRectF(r.left + kPixelCentre, r.top + kPixelCentre, r.Width() - 1, r.Height() - 1));
    m_painter.restore();
}

void QPainterSurface::Ellipse(const SurfaceRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // One call both fills with the selected brush and outlines with the selected pen.
    m_painter.drawEllipse(
        QRectF(r.left + kPixelCentre, r.top + kPixelCentre, r.Width() - 1, r.Height() - 1));
}

void QPainterSurface::FrameRect(const SurfaceRect& r, SurfaceColor c) {
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    // Stroked rather than filled, so that the frame stays visible on devices coarser than
    // the layout (a low-resolution PNG).
    m_painter.save();
    // The frame has its own colour, so the selected pen is set aside and comes back with the
    // restore.
    QPen pen(ToQColor(c));
    pen.setWidthF(std::max<qreal>(1, DevicePixel()));
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter.setPen(pen);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(
        QRectF(r.left + kPixelCentre, r.top + kPixelCentre, r.Width() - 1, r.Height() - 1));
    m_painter.restore();
}

bool QPainterSurface::DrawIcon(int x, int y, int iconId) {
    QImage icon(QStringLiteral(":/icons/%1.png").arg(iconId));
    if (icon.isNull())
        return false;
    // The icon's size in pixels is taken as its size in painter units.
    m_painter.drawImage(QRect(x, y, icon.width(), icon.height()), icon);
    return true;
}

void QPainterSurface::DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) {
    if (m_pictureCache) {
        if (dest.Width() <= 0 || dest.Height() <= 0)
            return;
        // At a pixel ratio of 2 a 100 by 80 target asks the cache for 200 by 160 pixels. Setting
        // the ratio on the image then makes it cover 100 by 80 again, with no further scaling.
        const qreal ratio = m_painter.device() ? m_painter.device()->devicePixelRatioF() : 1.0;
        const QSize pixels(qRound(dest.Width() * ratio), qRound(dest.Height() * ratio));
        QImage image = m_pictureCache->Scaled(bitmap, pixels);
        if (image.isNull())
            return;
        image.setDevicePixelRatio(ratio);
        m_painter.drawImage(QPoint(dest.left, dest.top), image);
        m_pictureCache->NoteDrawn(image, QPoint(dest.left, dest.top));
        return;
    }
    // Without a cache the bitmap is decoded on each call and the painter stretches it to the
    // target.
    QImage image = dib_image::FromPacked(bitmap);
    if (image.isNull() || dest.Width() <= 0 || dest.Height() <= 0)
        return;
    m_painter.drawImage(QRect(dest.left, dest.top, dest.Width(), dest.Height()), image);
}
