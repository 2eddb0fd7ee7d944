#pragma once
// The drawing surface of the form's picture box and of every report page: the few drawing
// operations the program uses, in device units (x to the right, y downwards, origin at the
// top-left of the printable area). The Qt program draws through QPainter; tests record every
// call with fixed font metrics.
//
// The selection calls return what was selected before, so that a caller can put it back, as
// the old device context's SelectObject did. A fresh surface has the default pen (solid black,
// one unit), the default brush (solid white), an opaque background (white) and a default font.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct SurfaceRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const SurfaceRect&) const = default;
};

struct SurfaceColor {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const SurfaceColor&) const = default;
};

// A font description as the report settings keep it.
struct SurfaceFont {
    std::string face; // e.g. "Arial"
    // Height in device units: positive is the cell height (ascent + descent), negative the
    // character height (cell height less the internal leading), 0 a default size.
    int height = 0;
    int weight = 400; // 0 any (normal), 400 normal, 700 bold
    bool italic = false;
    bool operator==(const SurfaceFont&) const = default;
};

struct SurfaceTextMetrics {
    int height = 0; // ascent + descent: one line of text
    int ascent = 0;
    int descent = 0;
};

// A solid pen. Widths 0 and 1 both draw one device unit.
struct SurfacePen {
    int width = 1;
    SurfaceColor color{};
    bool operator==(const SurfacePen&) const = default;
};

// A solid brush.
struct SurfaceBrush {
    SurfaceColor color{255, 255, 255};
    bool operator==(const SurfaceBrush&) const = default;
};

// A packed device-independent bitmap: the info header and colour table followed by the pixels,
// exactly as the picture file holds them after its file header.
struct SurfaceBitmap {
    const uint8_t* packed = nullptr; // header + palette + bits
    size_t size = 0;
    int width = 0;
    int height = 0; // in rows, also for a bitmap stored top-down (negative height in its header)
    // Which picture this is: the same non-zero id always means the same pixels, so a surface
    // may keep what it made of them. 0 when unknown.
    uint64_t id = 0;
};

enum class SurfaceBkMode { transparent, opaque };

// Alignment flags of DrawText, with the values of the old platform. Text is always drawn as it
// stands: "&" is not taken as a mnemonic prefix.
enum SurfaceTextFlags : unsigned {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_SINGLELINE = 0x0020,
};

class Surface {
public:
    virtual ~Surface() = default;

    // Device caps
    virtual int PixelsPerInchX() const = 0; // LOGPIXELSX
    virtual int PixelsPerInchY() const = 0; // LOGPIXELSY
    virtual int PageWidth() const = 0;      // HORZRES: printable width, device units
    virtual int PageHeight() const = 0;     // VERTRES: printable height, device units

    // Text. Positions are the top-left of the text's cell.
    virtual SurfaceFont SelectFont(const SurfaceFont& font) = 0;
    virtual SurfaceTextMetrics GetTextMetrics() const = 0;
    virtual int GetTextExtent(std::string_view text) const = 0; // width of the text on one line
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Draws the text inside rect, placed by the alignment flags and clipped to rect.
    virtual void DrawText(std::string_view text, const SurfaceRect& rect, unsigned flags) = 0;
    // Opaque: text cells are filled with white before the text is drawn.
    virtual void SetBkMode(SurfaceBkMode mode) = 0;

    // Lines and shapes. Shapes take the right and bottom edges as exclusive.
    virtual SurfacePen SelectPen(const SurfacePen& pen) = 0;
    virtual SurfaceBrush SelectBrush(const SurfaceBrush& brush) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0; // from the current position, which moves
    virtual void
    Rectangle(const SurfaceRect& r) = 0;            // outlined with the pen, filled with the brush
    virtual void Ellipse(const SurfaceRect& r) = 0; // the same, inscribed in r
    virtual void FrameRect(const SurfaceRect& r, SurfaceColor c) = 0; // one-unit frame inside r

    // Pictures
    // Draws one of the program's icons at its own size with its top-left at (x, y); false when
    // the icon is not available.
    virtual bool DrawIcon(int x, int y, int iconId) = 0;
    // Stretches the whole bitmap into dest (nearest pixel, no smoothing).
    virtual void DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) = 0;
};
