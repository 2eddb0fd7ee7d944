#pragma once
// A page surface that draws nothing: the reports lay themselves out on it with fixed font
// metrics (a line of 45 units, 22 units a character) at 300 units per inch on a letter page.

#include "platform/Surface.h"

class BenchSurface : public Surface {
public:
    int PixelsPerInchX() const override { return 300; }
    int PixelsPerInchY() const override { return 300; }
    int PageWidth() const override { return 2550; }
    int PageHeight() const override { return 3300; }
    SurfaceFont SelectFont(const SurfaceFont& font) override {
        SurfaceFont old = m_font;
        m_font = font;
        return old;
    }
    SurfaceTextMetrics GetTextMetrics() const override { return {45, 36, 9}; }
    int GetTextExtent(std::string_view text) const override {
        return static_cast<int>(text.size()) * 22;
    }
    void TextOut(int, int, std::string_view) override { ++calls; }
    void DrawText(std::string_view, const SurfaceRect&, unsigned) override { ++calls; }
    void SetBkMode(SurfaceBkMode) override {}
    SurfacePen SelectPen(const SurfacePen& pen) override {
        SurfacePen old = m_pen;
        m_pen = pen;
        return old;
    }
    SurfaceBrush SelectBrush(const SurfaceBrush& brush) override {
        SurfaceBrush old = m_brush;
        m_brush = brush;
        return old;
    }
    void MoveTo(int, int) override {}
    void LineTo(int, int) override { ++calls; }
    void Rectangle(const SurfaceRect&) override { ++calls; }
    void Ellipse(const SurfaceRect&) override { ++calls; }
    void FrameRect(const SurfaceRect&, SurfaceColor) override { ++calls; }
    bool DrawIcon(int, int, int) override { return false; }
    void DrawBitmap(const SurfaceBitmap&, const SurfaceRect&) override { ++calls; }

    long calls = 0; // drawing calls, so that nothing drawn is optimised away

private:
    SurfaceFont m_font;
    SurfacePen m_pen;
    SurfaceBrush m_brush;
};
