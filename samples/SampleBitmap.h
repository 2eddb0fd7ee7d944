#pragma once
// The sample family's portraits: small made-up faces painted from a handful of traits and
// written as Windows bitmap files, either with 24 bits per pixel or with an 8-bit colour table
// toned like an old photograph.

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct PortraitTraits {
    Rgb background;
    Rgb skin;
    Rgb hair;
    Rgb clothes;
    enum class Hair { shortCut, shoulderLength, bun, receding } hairStyle = Hair::shortCut;
    bool glasses = false;
    bool beard = false;
};

class SampleBitmap {
public:
    SampleBitmap(int width, int height);

    // Paints a head and shoulders over a shaded background.
    void PaintPortrait(const PortraitTraits& traits);
    // Turns the picture into the brown tones of an old photograph with an oval mount around it.
    void MakeSepia();

    // The file bytes: 24 bits per pixel, or 8 bits with a colour table of the colours used
    // (at most 256; the picture must not hold more).
    std::vector<uint8_t> Encode24() const;
    std::vector<uint8_t> Encode8() const;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Rgb At(int x, int y) const { return m_pixels[static_cast<size_t>(y * m_width + x)]; }

private:
    void Set(int x, int y, Rgb c) { m_pixels[static_cast<size_t>(y * m_width + x)] = c; }
    // Fills the inside of the ellipse with centre (cx, cy) and radii (rx, ry), clipped to
    // rows from y0 to y1 inclusive.
    void FillEllipse(double cx, double cy, double rx, double ry, Rgb c, int y0 = 0,
                     int y1 = 1 << 30);

    int m_width;
    int m_height;
    std::vector<Rgb> m_pixels; // top row first
};

// Writes the bytes to the file; false when it could not be written.
bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes);
