/*
 * Turns drawing calls into lines of text that a test can compare, without drawing anything. Each
 * Select call stores its new state as well as adding a line, and both text measurement and
 * DrawText placement use the font held at that moment, so SelectFont has to come before the calls
 * that depend on it. The helpers at the top fix how colours, rectangles, flags and quoted texts
 * are written.
 */
#include "support/RecordingSurface.h"

#include <cstdio>

namespace {

std::string Hex(SurfaceColor c) {
    // Exactly enough for '#', six hex digits and the terminator, as long as each channel stays
    // within 0 to 255.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string Rect(const SurfaceRect& r) {
    return std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) +
           " " + std::to_string(r.bottom);
}

std::string FlagNames(unsigned flags) {
    // Center is tested before right, and vcenter before bottom, in the same precedence DrawText
    // uses, so the flags written agree with the position recorded beside them.
    std::string s = (flags & DT_CENTER) ? "center" : (flags & DT_RIGHT) ? "right" : "left";
    s += (flags & DT_VCENTER) ? "|vcenter" : (flags & DT_BOTTOM) ? "|bottom" : "|top";
    if (flags & DT_SINGLELINE)
        s += "|singleline";
    return s;
}

size_t CodePoints(std::string_view text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a two-byte letter such
    // as C3 A9 counts once.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

} // namespace

std::string QuoteForDump(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // The backslash is escaped too, so that a backslash followed by the letter n stays
        // distinct from a real line break, which is written as \n to keep one call on one line.
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

RecordingSurface::RecordingSurface(int pixelsPerInch, int pageWidth, int pageHeight)
    : m_ppi(pixelsPerInch), m_width(pageWidth), m_height(pageHeight) {}

SurfaceTextMetrics RecordingSurface::MetricsOf(const SurfaceFont& font) {
    // The multiplication comes before the division: a height of -40 gives 360 / 8 = 45, while 9 /
    // 8 on its own would truncate to 1.
    int h = font.height > 0 ? font.height : font.height < 0 ? -font.height * 9 / 8 : 50;
    SurfaceTextMetrics tm;
    tm.height = h;
    tm.descent = h / 5;
    // Taking the remainder keeps ascent + descent equal to height despite rounding: 48 splits into
    // 9 and 39.
    tm.ascent = h - tm.descent;
    return tm;
}

int RecordingSurface::CharWidthOf(const SurfaceFont& font) {
    return MetricsOf(font).height / 2;
}

SurfaceFont RecordingSurface::SelectFont(const SurfaceFont& font) {
    SurfaceFont previous = m_font;
    m_font = font;
    Record("font " + QuoteForDump(font.face) + " " + std::to_string(font.height) + " " +
           std::to_string(font.weight) + (font.italic ? " italic" : ""));
    return previous;
}

SurfaceTextMetrics RecordingSurface::GetTextMetrics() const {
    return MetricsOf(m_font);
}

int RecordingSurface::GetTextExtent(std::string_view text) const {
    return static_cast<int>(CodePoints(text)) * CharWidthOf(m_font);
}

void RecordingSurface::TextOut(int x, int y, std::string_view text) {
    Record("text " + std::to_string(x) + " " + std::to_string(y) + " " + QuoteForDump(text));
}

void RecordingSurface::DrawText(std::string_view text, const SurfaceRect& rect, unsigned flags) {
    int width = GetTextExtent(text);
    int height = GetTextMetrics().height;
    int x = rect.left;
    // Eight characters in a font with cell height 54 are 8 * 27 = 216 wide, so right-aligned to
    // 2475 they start at 2259. Nothing is clipped: a text wider than the rectangle gets an x left
    // of it when centred or right-aligned.
    if (flags & DT_CENTER)
        x = rect.left + (rect.Width() - width) / 2;
    else if (flags & DT_RIGHT)
        x = rect.right - width;
    int y = rect.top;
    if (flags & DT_VCENTER)
        y = rect.top + (rect.Height() - height) / 2;
    else if (flags & DT_BOTTOM)
        y = rect.bottom - height;
    Record("drawtext " + Rect(rect) + " " + FlagNames(flags) + " " + QuoteForDump(text) + " at " +
           std::to_string(x) + " " + std::to_string(y));
}

void RecordingSurface::SetBkMode(SurfaceBkMode mode) {
    m_bkMode = mode;
    Record(mode == SurfaceBkMode::transparent ? "bkmode transparent" : "bkmode opaque");
}

SurfacePen RecordingSurface::SelectPen(const SurfacePen& pen) {
    SurfacePen previous = m_pen;
    m_pen = pen;
    Record("pen " + std::to_string(pen.width) + " " + Hex(pen.color));
    return previous;
}

SurfaceBrush RecordingSurface::SelectBrush(const SurfaceBrush& brush) {
    SurfaceBrush previous = m_brush;
    m_brush = brush;
    Record("brush " + Hex(brush.color));
    return previous;
}

void RecordingSurface::MoveTo(int x, int y) {
    Record("moveto " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingSurface::LineTo(int x, int y) {
    Record("lineto " + std::to_string(x) + " " + std::to_string(y));
}

void RecordingSurface::Rectangle(const SurfaceRect& r) {
    Record("rectangle " + Rect(r));
}

void RecordingSurface::Ellipse(const SurfaceRect& r) {
    Record("ellipse " + Rect(r));
}

void RecordingSurface::FrameRect(const SurfaceRect& r, SurfaceColor c) {
    Record("framerect " + Rect(r) + " " + Hex(c));
}

bool RecordingSurface::DrawIcon(int x, int y, int iconId) {
    // Leaving before Record means a missing icon adds no line, so only the return value tells the
    // caller.
    if (!iconsAvailable)
        return false;
    Record("icon " + std::to_string(iconId) + " " + std::to_string(x) + " " + std::to_string(y));
    return true;
}

void RecordingSurface::DrawBitmap(const SurfaceBitmap& bitmap, const SurfaceRect& dest) {
    Record("bitmap " + std::to_string(bitmap.width) + "x" + std::to_string(bitmap.height) + " " +
           Rect(dest));
}

std::vector<std::string> RecordingSurface::Lines(std::string_view word) const {
    std::vector<std::string> out;
    for (const std::string& line : m_lines)
        if (line.size() > word.size() && line.compare(0, word.size(), word) == 0 &&
            line[word.size()] == ' ')
            out.push_back(line);
    return out;
}

std::string RecordingSurface::Dump() const {
    std::string out;
    for (const std::string& line : m_lines) {
        out += line;
        out += '\n';
    }
    return out;
}
