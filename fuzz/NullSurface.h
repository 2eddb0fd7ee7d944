#pragma once
// A drawing surface that draws nothing but keeps what it was given in reach of the sanitizers:
// a bitmap handed to it is read end to end, as a real surface would read it.

#include "platform/Surface.h"

#include <cstdint>

namespace fuzz_entry {

class NullSurface : public Surface {
public:
    int PixelsPerInchX() const override { return 300; }
    int PixelsPerInchY() const override { return 300; }
    int PageWidth() const override { return 2400; }
    int PageHeight() const override { return 3150; }
    SurfaceFont SelectFont(const SurfaceFont& font) override {
        SurfaceFont old = m_font;
        m_font = font;
        return old;
    }
    SurfaceTextMetrics GetTextMetrics() const override { return {45, 36, 9}; }
    int GetTextExtent(std::string_view text) const override {
        return static_cast<int>(text.size()) * 20;
    }
    void TextOut(int, int, std::string_view) override {}
    void DrawText(std::string_view, const SurfaceRect&, unsigned) override {}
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
    void LineTo(int, int) override {}
    void Rectangle(const SurfaceRect&) override {}
    void Ellipse(const SurfaceRect&) override {}
    void FrameRect(const SurfaceRect&, SurfaceColor) override {}
    bool DrawIcon(int, int, int) override { return false; }
    void DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect&) override {
        for (size_t i = 0; i < bitmap.size; ++i)
            checksum += bitmap.packed[i];
    }

    uint32_t checksum = 0;

private:
    SurfaceFont m_font;
    SurfacePen m_pen;
    SurfaceBrush m_brush;
};

} // namespace fuzz_entry
