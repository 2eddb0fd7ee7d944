#pragma once
// The drawing surface of the form's picture box and of every report page: the few drawing
// operations the program uses, in device units. The Qt program draws through QPainter; tests
// record every call with fixed font metrics.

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

struct SurfaceFont {
    std::string face;     // e.g. "Arial"
    int height = 0;       // character height in device units (positive: cell height)
    int weight = 400;     // 400 normal, 700 bold
    bool italic = false;
    bool operator==(const SurfaceFont&) const = default;
};

struct SurfaceTextMetrics {
    int height = 0;          // ascent + descent
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
};

struct SurfacePen {
    enum Style { solid, dash, dot, none };
    Style style = solid;
    int width = 0; // 0: one device pixel
    SurfaceColor color{};
};

struct SurfaceBrush {
    bool hollow = false;
    SurfaceColor color{255, 255, 255};
};

// A packed device-independent bitmap: the info header and colour table followed by the pixels,
// exactly as the picture file holds them after its file header.
struct SurfaceBitmap {
    const uint8_t* packed = nullptr; // header + palette + bits
    size_t size = 0;
    int width = 0;
    int height = 0;
};

// Alignment and layout flags of DrawText, with the values of the old platform.
enum SurfaceTextFlags : unsigned {
    DT_TOP = 0x0000,
    DT_LEFT = 0x0000,
    DT_CENTER = 0x0001,
    DT_RIGHT = 0x0002,
    DT_VCENTER = 0x0004,
    DT_BOTTOM = 0x0008,
    DT_WORDBREAK = 0x0010,
    DT_SINGLELINE = 0x0020,
    DT_EXPANDTABS = 0x0040,
    DT_NOCLIP = 0x0100,
    DT_CALCRECT = 0x0400,
    DT_NOPREFIX = 0x0800,
};

class Surface {
public:
    virtual ~Surface() = default;

    // Device caps
    virtual int PixelsPerInchX() const = 0;
    virtual int PixelsPerInchY() const = 0;
    virtual int PageWidth() const = 0;  // device units
    virtual int PageHeight() const = 0; // device units

    // Text
    virtual void SelectFont(const SurfaceFont& font) = 0;
    virtual SurfaceTextMetrics GetTextMetrics() const = 0;
    virtual int GetTextExtent(std::string_view text) const = 0; // width of one line
    virtual void TextOut(int x, int y, std::string_view text) = 0;
    // Draws (or with DT_CALCRECT only measures, adjusting rect) text in rect; returns the height.
    virtual int DrawText(std::string_view text, SurfaceRect& rect, unsigned flags) = 0;
    virtual void SetTextColor(SurfaceColor c) = 0;
    virtual void SetBkTransparent(bool transparent) = 0;

    // Lines and shapes
    virtual void SelectPen(const SurfacePen& pen) = 0;
    virtual void SelectBrush(const SurfaceBrush& brush) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
    virtual void Rectangle(const SurfaceRect& r) = 0; // outlined with the pen, filled with the brush
    virtual void FrameRect(const SurfaceRect& r, SurfaceColor c) = 0; // one-unit frame
    virtual void FillRect(const SurfaceRect& r, SurfaceColor c) = 0;

    // Pictures
    virtual void DrawIcon(int x, int y, int iconId) = 0;
    virtual void DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) = 0;
};
