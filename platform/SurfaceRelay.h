#pragma once
// One Surface that passes every call on to another that can change between pages. A report
// keeps the surface it was made with for the whole run, but page images are separate devices:
// the relay stays the report's surface while each page's own surface takes over beneath it,
// handed the font, pen, brush and background mode the report had selected last.

#include "platform/Surface.h"

class SurfaceRelay : public Surface {
public:
    explicit SurfaceRelay(Surface& target) : m_target(&target) {}

    // The surface from now on; it receives the current selections.
    void SetTarget(Surface& target);

    int PixelsPerInchX() const override { return m_target->PixelsPerInchX(); }
    int PixelsPerInchY() const override { return m_target->PixelsPerInchY(); }
    int PageWidth() const override { return m_target->PageWidth(); }
    int PageHeight() const override { return m_target->PageHeight(); }

    SurfaceFont SelectFont(const SurfaceFont& font) override;
    SurfaceTextMetrics GetTextMetrics() const override { return m_target->GetTextMetrics(); }
    int GetTextExtent(std::string_view text) const override {
        return m_target->GetTextExtent(text);
    }
    void TextOut(int x, int y, std::string_view text) override { m_target->TextOut(x, y, text); }
    void DrawText(std::string_view text, const SurfaceRect& rect, unsigned flags) override {
        m_target->DrawText(text, rect, flags);
    }
    void SetBkMode(SurfaceBkMode mode) override;

    SurfacePen SelectPen(const SurfacePen& pen) override;
    SurfaceBrush SelectBrush(const SurfaceBrush& brush) override;
    void MoveTo(int x, int y) override { m_target->MoveTo(x, y); }
    void LineTo(int x, int y) override { m_target->LineTo(x, y); }
    void Rectangle(const SurfaceRect& r) override { m_target->Rectangle(r); }
    void Ellipse(const SurfaceRect& r) override { m_target->Ellipse(r); }
    void FrameRect(const SurfaceRect& r, SurfaceColor c) override { m_target->FrameRect(r, c); }

    bool DrawIcon(int x, int y, int iconId) override { return m_target->DrawIcon(x, y, iconId); }
    void DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) override {
        m_target->DrawBitmap(bitmap, dest);
    }

private:
    Surface* m_target;
    bool m_bFont = false, m_bPen = false, m_bBrush = false, m_bBkMode = false;
    SurfaceFont m_font;
    SurfacePen m_pen;
    SurfaceBrush m_brush;
    SurfaceBkMode m_bkMode = SurfaceBkMode::opaque;
};
