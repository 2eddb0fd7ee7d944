#pragma once
// The Surface on a QPainter: printer, print preview, PDF, PNG and the form's picture box.
//
// Reports are laid out at 300 units per inch whatever the device's own resolution: the report
// constructor scales the painter so that one unit is 1/300 inch of the device, and the page is
// the device's whole (for a printer: printable) area. Text is measured with the same Qt font it
// is drawn with, so layout and drawing agree.

#include "platform/Surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <optional>

class ScaledPictureCache;

class QPainterSurface : public Surface {
public:
    static constexpr int kReportUnitsPerInch = 300;

    // A page of the painter's device, unitsPerInch units to the inch (the painter is scaled).
    explicit QPainterSurface(QPainter& painter, int unitsPerInch = kReportUnitsPerInch);
    // The painter's coordinates as they stand, which measure the given resolution and page.
    QPainterSurface(QPainter& painter, int ppiX, int ppiY, int pageWidth, int pageHeight);
    // Gives the painter back in the state it was handed over.
    ~QPainterSurface() override;
    QPainterSurface(const QPainterSurface&) = delete;
    QPainterSurface& operator=(const QPainterSurface&) = delete;

    int PixelsPerInchX() const override { return m_ppiX; }
    int PixelsPerInchY() const override { return m_ppiY; }
    int PageWidth() const override { return m_pageWidth; }
    int PageHeight() const override { return m_pageHeight; }

    SurfaceFont SelectFont(const SurfaceFont& font) override;
    SurfaceTextMetrics GetTextMetrics() const override;
    int GetTextExtent(std::string_view text) const override;
    void TextOut(int x, int y, std::string_view text) override;
    void DrawText(std::string_view text, const SurfaceRect& rect, unsigned flags) override;
    void SetBkMode(SurfaceBkMode mode) override { m_bkMode = mode; }

    SurfacePen SelectPen(const SurfacePen& pen) override;
    SurfaceBrush SelectBrush(const SurfaceBrush& brush) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const SurfaceRect& r) override;
    void Ellipse(const SurfaceRect& r) override;
    void FrameRect(const SurfaceRect& r, SurfaceColor c) override;

    // Icons come from the program's resources as ":/icons/<id>.png".
    bool DrawIcon(int x, int y, int iconId) override;
    void DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) override;
    // A window that repaints keeps its pictures here at the size they are drawn. Only for a
    // painter without scaling or rotation.
    void SetPictureCache(ScaledPictureCache* cache) { m_pictureCache = cache; }

    // Qt's fonts come in whole pixel sizes, the old surface's in any size its height asked
    // for: text is set in a font this many times larger and drawn scaled down.
    static constexpr int kFontScale = 16;
    // The Qt font that a font description gives, kFontScale times as large.
    QFont MakeFont(const SurfaceFont& font) const;

private:
    void Setup();
    void ApplyPen();
    qreal DevicePixel() const;
    void DrawTextAt(qreal x, qreal y, const QString& text);
    qreal Advance(const QString& text) const;

    QPainter& m_painter;
    int m_ppiX = kReportUnitsPerInch;
    int m_ppiY = kReportUnitsPerInch;
    int m_pageWidth = 0;
    int m_pageHeight = 0;
    SurfaceFont m_font;
    QFont m_qfont;
    std::optional<QFontMetricsF> m_metrics;
    SurfacePen m_pen{};
    SurfaceBrush m_brush{};
    SurfaceBkMode m_bkMode = SurfaceBkMode::opaque;
    QPointF m_pos;
    ScaledPictureCache* m_pictureCache = nullptr;
};
