// Seeds for the picture loader: small bitmap files of every depth and header form it reads,
// with compressed and bit-field forms beside them.
#include "fuzz/SeedWriter.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, the order bitmap files use; bits above the low 16 are dropped.
void Put16(Bytes& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// MakeBitmapSeeds fills these by position, so moving a field changes what its lists mean.
struct BitmapShape {
    bool core = false; // the 12-byte header
    int32_t width = 4;
    int32_t height = 3;
    uint16_t bits = 8;
    uint32_t compression = 0;
    uint32_t colorsUsed = 0;
};

// Everything after the 14-byte file header is collected in info first, because the file header
// states the total size.
Bytes MakeBitmap(const BitmapShape& s) {
    // An explicit colour count wins over the full table of the depth; depths above 8 get no table
    // unless one is asked for.
    const uint32_t colors = s.colorsUsed != 0 ? s.colorsUsed
                            : s.bits == 1     ? 2
                            : s.bits == 4     ? 16
                            : s.bits == 8     ? 256
                                              : 0;
    Bytes info;
    if (s.core) {
        Put32(info, 12);
        Put16(info, static_cast<uint32_t>(s.width));
        Put16(info, static_cast<uint32_t>(s.height));
        Put16(info, 1);
        Put16(info, s.bits);
    } else {
        Put32(info, 40);
        Put32(info, static_cast<uint32_t>(s.width));
        // A negative height marks rows stored top-down and goes out as two's complement: -3
        // becomes FD FF FF FF.
        Put32(info, static_cast<uint32_t>(s.height));
        Put16(info, 1);
        Put16(info, s.bits);
        Put32(info, s.compression);
        Put32(info, 0);
        Put32(info, 2835);
        Put32(info, 2835);
        Put32(info, s.colorsUsed);
        Put32(info, 0);
    }
    for (uint32_t i = 0; i < colors; ++i) {
        info.push_back(static_cast<uint8_t>(i * 7));
        info.push_back(static_cast<uint8_t>(i * 3));
        info.push_back(static_cast<uint8_t>(255 - i));
        if (!s.core)
            info.push_back(0);
    }
    if (s.compression == 3) // the three colour masks of a bit-field bitmap
        for (uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu})
            Put32(info, mask);

    const uint32_t height = static_cast<uint32_t>(s.height < 0 ? -s.height : s.height);
    if (s.compression == 1 || s.compression == 2) {
        // Run-length rows: a run, a literal, end of line; end of bitmap at the last.
        for (uint32_t y = 0; y < height; ++y) {
            // Read at 8 bits: 2 1 is two pixels of colour 1, 0 3 announces the literals 4 5 6, the
            // next 0 pads them to an even count, and 0 0 ends the line.
            info.insert(info.end(), {2, 1, 0, 3, 4, 5, 6, 0, 0, 0});
        }
        info.insert(info.end(), {0, 1});
    } else {
        // Rows are padded to whole 32-bit units: 5 pixels at 24 bits are 120 bits, rounded up to 4
        // units, 16 bytes.
        const uint32_t row = (static_cast<uint32_t>(s.width) * s.bits + 31) / 32 * 4;
        for (uint32_t i = 0; i < row * height; ++i)
            info.push_back(static_cast<uint8_t>(i * 37));
    }

    Bytes file{'B', 'M'};
    Put32(file, static_cast<uint32_t>(info.size() + 14));
    Put32(file, 0);
    Put32(file, 14 + (s.core ? 12 : 40) + colors * (s.core ? 3 : 4));
    file.insert(file.end(), info.begin(), info.end());
    return file;
}

} // namespace

// Makes both the bitmap and the picture corpus.
void MakeBitmapSeeds(SeedWriter& out) {
    for (bool core : {false, true})
        for (uint16_t bits : {1, 4, 8, 24})
            out.Add(MakeBitmap({core, 5, 3, bits, 0, 0}));
    out.Add(MakeBitmap({false, 5, -3, 8, 0, 0})); // top-down
    out.Add(MakeBitmap({false, 6, 2, 8, 1, 0}));  // run-length, 8 bits
    out.Add(MakeBitmap({false, 6, 2, 4, 2, 0}));  // run-length, 4 bits
    out.Add(MakeBitmap({false, 3, 3, 16, 3, 0})); // bit fields
    out.Add(MakeBitmap({false, 3, 3, 32, 0, 0}));
    // The second pixel already has index 37, past the five entries.
    out.Add(MakeBitmap({false, 3, 3, 8, 0, 5})); // a short colour table
    // No pixels and no colours: the headers alone, 54 bytes.
    out.Add(MakeBitmap({false, 0, 0, 24, 0, 0}));
    out.Add(MakeBitmap({false, 1, 1, 1, 0, 0}));
    out.Add(Bytes{'B', 'M'});
}
