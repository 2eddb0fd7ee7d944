#pragma once
// A Surface for layout tests: it records every selection and drawing call as one line of text
// in exact device units, and measures text by fixed rules instead of a real font, so that a
// test can state where each word lands.
//
// Font rules (all integer arithmetic):
//   cell height  = h for a font height h > 0; (-h) * 9 / 8 for h < 0 (a character height);
//                  50 for h = 0 (the default font, 12 points at 300 units per inch)
//   descent      = height / 5, ascent = height - descent
//   every character (code point) is height / 2 wide, in every weight and style
// So the report font of height 45 gives lines of 45, ascent 36, and characters 22 wide.
//
// Line formats:
//   font "Arial" 45 700 italic        SelectFont (face, height, weight, then "italic" if so)
//   pen 1 #000000                     SelectPen (width, colour)
//   brush #fafafa                     SelectBrush
//   bkmode transparent|opaque         SetBkMode
//   text 150 150 "Ann"                TextOut (x, y, text)
//   drawtext 75 75 2475 150 right|vcenter|singleline "Page 1  " at 2259 85
//                                     DrawText (rect, flags, text, where the text's top-left lands)
//   moveto 10 20 / lineto 30 40
//   rectangle 75 75 2475 150 / ellipse l t r b
//   framerect l t r b #000000
//   icon 104 1080 900                 DrawIcon (id, x, y)
//   bitmap 100x80 l t r b             DrawBitmap (bitmap size, destination)
// Texts are quoted with \" \\ and \n escaped. Queries (metrics, extents, caps) are not recorded.

#include "platform/Surface.h"

#include <string>
#include <vector>

class RecordingSurface : public Surface {
public:
    // A letter-size page at 300 units per inch unless told otherwise.
    explicit RecordingSurface(int pixelsPerInch = 300, int pageWidth = 2550, int pageHeight = 3300);

    int PixelsPerInchX() const override { return m_ppi; }
    int PixelsPerInchY() const override { return m_ppi; }
    int PageWidth() const override { return m_width; }
    int PageHeight() const override { return m_height; }

    SurfaceFont SelectFont(const SurfaceFont& font) override;
    SurfaceTextMetrics GetTextMetrics() const override;
    int GetTextExtent(std::string_view text) const override;
    void TextOut(int x, int y, std::string_view text) override;
    void DrawText(std::string_view text, const SurfaceRect& rect, unsigned flags) override;
    void SetBkMode(SurfaceBkMode mode) override;

    SurfacePen SelectPen(const SurfacePen& pen) override;
    SurfaceBrush SelectBrush(const SurfaceBrush& brush) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Rectangle(const SurfaceRect& r) override;
    void Ellipse(const SurfaceRect& r) override;
    void FrameRect(const SurfaceRect& r, SurfaceColor c) override;

    bool DrawIcon(int x, int y, int iconId) override;
    void DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) override;

    // The metrics rules above, for tests that compute expectations.
    static SurfaceTextMetrics MetricsOf(const SurfaceFont& font);
    static int CharWidthOf(const SurfaceFont& font);

    // The recorded lines, one per call, in order.
    const std::vector<std::string>& Lines() const { return m_lines; }
    // Only the lines that start with the given word ("text", "lineto", ...).
    std::vector<std::string> Lines(std::string_view word) const;
    // All lines joined with "\n", each ending in "\n".
    std::string Dump() const;
    void Clear() { m_lines.clear(); }

    const SurfaceFont& CurrentFont() const { return m_font; }
    const SurfacePen& CurrentPen() const { return m_pen; }
    const SurfaceBrush& CurrentBrush() const { return m_brush; }
    SurfaceBkMode CurrentBkMode() const { return m_bkMode; }

    // When false, DrawIcon draws nothing and reports the icon missing.
    bool iconsAvailable = true;

private:
    void Record(std::string line) { m_lines.push_back(std::move(line)); }

    int m_ppi;
    int m_width;
    int m_height;
    SurfaceFont m_font{"System", 0, 400, false};
    SurfacePen m_pen{};
    SurfaceBrush m_brush{};
    SurfaceBkMode m_bkMode = SurfaceBkMode::opaque;
    std::vector<std::string> m_lines;
};

// The text quoted as the recording writes it.
std::string QuoteForDump(std::string_view text);
