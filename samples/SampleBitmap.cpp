/*
 * Paints a portrait into a pixel array in memory and encodes it as the bytes of a bitmap file. A
 * picture is painted first, may then be toned by MakeSepia, and is encoded last. Encode8 depends
 * on a small number of distinct colours, which is why the shading and the sepia tones are
 * quantised. Rows are held top first and written bottom first.
 */
#include "samples/SampleBitmap.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace {

// Blends each channel from a (t = 0) to b (t = 1), with t clamped to that range: 200 towards 100
// at 0.25 gives 175.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto m = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// f is the share of black, so a channel of 200 at 0.45 becomes 110.
Rgb Darker(Rgb c, double f) {
    return Mix(c, Rgb{0, 0, 0}, f);
}

// Bitmap files store numbers with the low byte first, whatever the machine's own order.
void PutWord(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void PutDword(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The 14-byte file header and the 40-byte information header of an uncompressed bitmap.
std::vector<uint8_t> Headers(int width, int height, int bitCount, uint32_t colours,
                             uint32_t imageBytes) {
    // The pixels follow both headers and the colour table at 4 bytes an entry: 54 without a table,
    // 1078 with 256 colours.
    const uint32_t offset = 14 + 40 + colours * 4;
    std::vector<uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    PutDword(out, offset + imageBytes);
    PutWord(out, 0);
    PutWord(out, 0);
    PutDword(out, offset);
    PutDword(out, 40);
    PutDword(out, static_cast<uint32_t>(width));
    // A positive height declares the rows as stored bottom to top, which both encoders follow.
    PutDword(out, static_cast<uint32_t>(height));
    PutWord(out, 1);
    PutWord(out, static_cast<uint32_t>(bitCount));
    PutDword(out, 0); // no compression
    PutDword(out, imageBytes);
    PutDword(out, 2835); // 72 pixels per inch, in pixels per metre
    PutDword(out, 2835);
    PutDword(out, colours);
    PutDword(out, 0);
    return out;
}

// Rounds a row up to whole 4-byte units: 10 pixels of 24 bits are 30 bytes and take 32.
uint32_t RowBytes(int width, int bitCount) {
    return static_cast<uint32_t>((width * bitCount + 31) / 32 * 4);
}

} // namespace

SampleBitmap::SampleBitmap(int width, int height)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width * height)) {}

// Tests the centre of each pixel, hence the 0.5. Rows are limited to the picture here because Set
// does not check its coordinates.
void SampleBitmap::FillEllipse(double cx, double cy, double rx, double ry, Rgb c, int y0, int y1) {
    for (int y = std::max(0, y0); y < m_height && y <= y1; ++y)
        for (int x = 0; x < m_width; ++x) {
            const double dx = (x + 0.5 - cx) / rx;
            const double dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0)
                Set(x, y, c);
        }
}

// Paints from back to front, each part covering what lies under it, so the order of the steps
// matters. Eyes, glasses, nose and mouth use fixed pixel offsets and Set does not check bounds, so
// the picture must be large enough to hold them.
void SampleBitmap::PaintPortrait(const PortraitTraits& t) {
    const double w = m_width;
    const double h = m_height;
    // A studio backdrop, lighter at the top, in a few bands so that the colours stay few.
    for (int y = 0; y < m_height; ++y) {
        // Six equal steps from 0 to 5/6: at a height of 120, rows 0 to 19 give 0 and rows 100 to
        // 119 give 5/6.
        const double band = std::floor(y * 6.0 / m_height) / 6.0;
        for (int x = 0; x < m_width; ++x)
            Set(x, y, Mix(t.background, Darker(t.background, 0.45), band));
    }

    const double cx = w / 2;
    const double headY = h * 0.40;
    const double headRx = w * 0.20;
    const double headRy = h * 0.19;

    // Long hair falls behind the shoulders, so it goes first.
    if (t.hairStyle == PortraitTraits::Hair::shoulderLength)
        FillEllipse(cx, headY + h * 0.08, headRx * 1.35, headRy * 1.25, t.hair);

    // Shoulders and a collar.
    FillEllipse(cx, h * 1.02, w * 0.46, h * 0.30, t.clothes);
    // The neck, painted next and narrower than the collar, covers its middle down to 0.74 of the
    // height, leaving the sides and the lower part visible.
    FillEllipse(cx, h * 0.74, w * 0.10, h * 0.05, Mix(t.clothes, Rgb{255, 255, 255}, 0.7), 0,
                static_cast<int>(h * 0.78));
    // Neck.
    for (int y = static_cast<int>(headY); y < static_cast<int>(h * 0.74); ++y)
        for (int x = static_cast<int>(cx - w * 0.07); x < static_cast<int>(cx + w * 0.07); ++x)
            Set(x, y, Darker(t.skin, 0.12));

    // The face goes over the neck, which starts at the middle of the head, so no gap shows at the
    // chin.
    FillEllipse(cx, headY, headRx, headRy, t.skin);

    // Hair on top of the head.
    const int hairline = static_cast<int>(headY - headRy * 0.45);
    // Receding hair gets only two patches at the temples. A bun is added above the head and then
    // falls through to the same cap of hair as the other styles.
    switch (t.hairStyle) {
    case PortraitTraits::Hair::receding:
        FillEllipse(cx - headRx * 0.95, headY - headRy * 0.15, headRx * 0.22, headRy * 0.45,
                    t.hair);
        FillEllipse(cx + headRx * 0.95, headY - headRy * 0.15, headRx * 0.22, headRy * 0.45,
                    t.hair);
        break;
    case PortraitTraits::Hair::bun:
        FillEllipse(cx, headY - headRy * 1.05, headRx * 0.45, headRy * 0.35, t.hair);
        [[fallthrough]];
    case PortraitTraits::Hair::shortCut:
    case PortraitTraits::Hair::shoulderLength:
        // The cap is slightly wider than the head and stops at the hairline row, which keeps the
        // face free.
        FillEllipse(cx, headY - headRy * 0.25, headRx * 1.08, headRy * 0.85, t.hair, 0, hairline);
        break;
    }

    // Eyes, nose and mouth.
    const Rgb dark = Darker(t.skin, 0.75);
    const int eyeY = static_cast<int>(headY - headRy * 0.05);
    for (int side : {-1, 1}) {
        const int ex = static_cast<int>(cx + side * headRx * 0.42);
        // Each eye is two pixels wide, ex - 1 and ex, so the frame from ex - 4 to ex + 3 leaves
        // equal room on both sides.
        Set(ex, eyeY, dark);
        Set(ex - 1, eyeY, dark);
        if (t.glasses) {
            for (int dx = -4; dx <= 3; ++dx) {
                Set(ex + dx, eyeY - 3, Rgb{40, 40, 40});
                Set(ex + dx, eyeY + 3, Rgb{40, 40, 40});
            }
            for (int dy = -3; dy <= 3; ++dy) {
                Set(ex - 4, eyeY + dy, Rgb{40, 40, 40});
                Set(ex + 3, eyeY + dy, Rgb{40, 40, 40});
            }
        }
    }
    for (int dy = 0; dy < 4; ++dy)
        Set(static_cast<int>(cx), eyeY + 3 + dy, Darker(t.skin, 0.3));
    const int mouthY = static_cast<int>(headY + headRy * 0.5);
    // The beard must come before the mouth, which it would otherwise cover.
    if (t.beard)
        FillEllipse(cx, headY + headRy * 0.62, headRx * 0.75, headRy * 0.45, t.hair,
                    static_cast<int>(headY + headRy * 0.3));
    // The two end pixels sit one row higher, which turns the corners of the mouth up.
    for (int dx = -3; dx <= 3; ++dx)
        Set(static_cast<int>(cx) + dx, mouthY + (dx == -3 || dx == 3 ? -1 : 0), Rgb{150, 60, 60});
}

// Leaves at most 33 colours, 32 tones and the paper, so the result always fits the table of
// Encode8.
void SampleBitmap::MakeSepia() {
    const Rgb paper{238, 228, 205};
    const double cx = m_width / 2.0;
    const double cy = m_height / 2.0;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            const Rgb c = At(x, y);
            // 32 tones from dark brown to cream; 32 more are left for the mount.
            const double luma = (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
            // Rounds to the nearest of 32 levels: a luma of 0.5 becomes 16/31.
            const double tone = std::floor(luma * 31.0 + 0.5) / 31.0;
            Rgb sepia = Mix(Rgb{48, 30, 16}, Rgb{245, 225, 190}, tone);
            // The oval's radii are 2 pixels short of half the picture, leaving a thin rim at the
            // middle of each side; both sides must be longer than 4 pixels for the radii to be
            // positive.
            const double dx = (x + 0.5 - cx) / (cx - 2);
            const double dy = (y + 0.5 - cy) / (cy - 2);
            if (dx * dx + dy * dy > 1.0)
                sepia = paper;
            Set(x, y, sepia);
        }
}

std::vector<uint8_t> SampleBitmap::Encode24() const {
    const uint32_t row = RowBytes(m_width, 24);
    std::vector<uint8_t> out = Headers(m_width, m_height, 24, 0, row * m_height);
    for (int y = m_height - 1; y >= 0; --y) { // bottom row first
        for (int x = 0; x < m_width; ++x) {
            const Rgb c = At(x, y);
            // Bitmap pixels are stored blue, green, red.
            out.push_back(c.b);
            out.push_back(c.g);
            out.push_back(c.r);
        }
        // Fills the row with zero bytes up to the length the header's image size was computed
        // from.
        out.resize(out.size() + (row - m_width * 3));
    }
    return out;
}

std::vector<uint8_t> SampleBitmap::Encode8() const {
    std::vector<Rgb> table;
    // Collects each colour once, in the order first met; its position becomes the pixel value.
    for (const Rgb& c : m_pixels)
        if (std::find(table.begin(), table.end(), c) == table.end())
            table.push_back(c);
    // A pixel is one byte, so it can name only entries 0 to 255.
    if (table.size() > 256)
        throw std::runtime_error("more than 256 colours for an 8-bit picture");
    const uint32_t row = RowBytes(m_width, 8);
    std::vector<uint8_t> out =
        Headers(m_width, m_height, 8, static_cast<uint32_t>(table.size()), row * m_height);
    for (const Rgb& c : table) {
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        // Table entries are four bytes long, the last one reserved as zero.
        out.push_back(0);
    }
    for (int y = m_height - 1; y >= 0; --y) {
        // The search always succeeds, because the table was built from these same pixels.
        for (int x = 0; x < m_width; ++x)
            out.push_back(static_cast<uint8_t>(std::find(table.begin(), table.end(), At(x, y)) -
                                               table.begin()));
        out.resize(out.size() + (row - m_width));
    }
    return out;
}

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Flushing first lets a failure to write out buffered bytes count; a file that did not open
    // also gives false, as the stream is already in a failed state.
    return static_cast<bool>(file.flush());
}
