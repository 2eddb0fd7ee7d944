/*
 * Turns the bytes of a bitmap file into a block without its file header, then reads the geometry,
 * colours and pixel offset straight from that block at each call, with nothing cached. The
 * header's first field, its own size, picks the Windows or the core layout, and the other readers
 * take their offsets from that choice. ReadBitmapFile checks only the signature and the length;
 * whether the colour table and pixel bits fit is left to DibContentFits.
 */
#include "document/DibBlock.h"

#include <new>

namespace {

uint32_t ReadU32(const DibBlock& dib, uint64_t offset) {
    // The 64-bit offset keeps the addition from wrapping for the small field offsets used here. A
    // field that is only partly inside the block reads as 0 too.
    if (offset + 4 > dib.size())
        return 0;
    return static_cast<uint32_t>(dib[offset]) | static_cast<uint32_t>(dib[offset + 1]) << 8 |
           static_cast<uint32_t>(dib[offset + 2]) << 16 |
           static_cast<uint32_t>(dib[offset + 3]) << 24;
}

uint16_t ReadU16(const DibBlock& dib, uint64_t offset) {
    if (offset + 2 > dib.size())
        return 0;
    return static_cast<uint16_t>(dib[offset] | dib[offset + 1] << 8);
}

constexpr uint32_t kCompressionNone = 0;
constexpr uint32_t kCompressionBitfields = 3;

} // namespace

uint32_t DibHeaderSize(const DibBlock& dib) {
    return ReadU32(dib, 0);
}

bool IsWindowsDib(const DibBlock& dib) {
    // A block of fewer than 4 bytes gives size 0 and so counts as the core form.
    return DibHeaderSize(dib) >= kDibWindowsHeaderSize;
}

int32_t BitmapWidth(const DibBlock& dib) {
    if (IsWindowsDib(dib))
        return static_cast<int32_t>(ReadU32(dib, 4));
    // The 16-bit step carries the sign: 0xFFFF becomes -1, not 65535.
    return static_cast<int16_t>(ReadU16(dib, 4));
}

int32_t BitmapHeight(const DibBlock& dib) {
    if (IsWindowsDib(dib))
        return static_cast<int32_t>(ReadU32(dib, 8));
    return static_cast<int16_t>(ReadU16(dib, 6));
}

bool IsTopDown(const DibBlock& dib) {
    return IsWindowsDib(dib) && BitmapHeight(dib) < 0;
}

int64_t BitmapRows(const DibBlock& dib) {
    const int64_t height = BitmapHeight(dib);
    // Negated in 64 bits, because the magnitude of the lowest 32-bit height, 2147483648, has no
    // int32_t form.
    return IsTopDown(dib) ? -height : height;
}

uint16_t BitmapBitCount(const DibBlock& dib) {
    return ReadU16(dib, IsWindowsDib(dib) ? 14 : 10);
}

uint32_t BitmapNumColors(const DibBlock& dib) {
    if (IsWindowsDib(dib)) {
        const uint32_t used = ReadU32(dib, 32);
        if (used != 0)
            return used;
    }
    switch (BitmapBitCount(dib)) {
    case 1:
        return 2;
    case 4:
        return 16;
    case 8:
        return 256;
    default:
        return 0;
    }
}

uint64_t ColorTableSize(const DibBlock& dib) {
    // Multiplied in 64 bits: a colours-used value of 0x40000000 times 4 would wrap to 0 in 32
    // bits, and a huge table would seem to fit.
    return uint64_t{BitmapNumColors(dib)} * (IsWindowsDib(dib) ? 4 : 3);
}

uint64_t FindBitmapBits(const DibBlock& dib) {
    return uint64_t{DibHeaderSize(dib)} + ColorTableSize(dib);
}

bool DibContentFits(const DibBlock& dib) {
    const uint64_t bits = FindBitmapBits(dib);
    if (bits > dib.size())
        return false;
    const uint32_t compression = IsWindowsDib(dib) ? ReadU32(dib, 16) : kCompressionNone;
    if (compression != kCompressionNone && compression != kCompressionBitfields)
        return true; // run-length bits: their decoder checks them as it goes
    // Width and height are at most 32767 here and the bit count 16 bits, so this cannot overflow.
    const uint64_t width = static_cast<uint64_t>(BitmapWidth(dib));
    const uint64_t height = static_cast<uint64_t>(BitmapRows(dib));
    // Rows are padded to whole 32-bit units: 10 pixels of 24 bits make 240 bits, (240 + 31) / 32 =
    // 8 units, 32 bytes.
    const uint64_t rowBytes = (width * BitmapBitCount(dib) + 31) / 32 * 4;
    // The subtraction cannot wrap, since bits was found above to be no larger than the block.
    return rowBytes * height <= dib.size() - bits;
}

std::unique_ptr<DibBlock> ReadBitmapFile(FileBytes file, DibProblem* why) {
    DibProblem ignored;
    DibProblem& problem = why ? *why : ignored;
    problem = DibProblem::none;
    if (file.status != FileBytes::ok) {
        problem = file.status == FileBytes::tooLarge ? DibProblem::noMemory : DibProblem::shortRead;
        return nullptr;
    }
    DibBlock& bytes = file.bytes;
    if (bytes.size() < kDibFileHeaderSize || bytes[0] != 0x42 || bytes[1] != 0x4D) {
        problem = DibProblem::notBitmap;
        return nullptr;
    }
    if (bytes.size() < file.length) {
        problem = DibProblem::shortRead; // the file ended before its length
        return nullptr;
    }
    // Set ahead of the try, so the handler need only return null; success puts it back to none.
    problem = DibProblem::noMemory;
    try {
        // The block is the file's length: the file without its header, then 14 zero bytes.
        bytes.erase(bytes.begin(), bytes.begin() + kDibFileHeaderSize);
        bytes.resize(bytes.size() + kDibFileHeaderSize, 0);
        auto block = std::make_unique<DibBlock>(std::move(bytes));
        problem = DibProblem::none;
        return block;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CreateBitmapPalette(const DibBlock& dib, Palette& palette) {
    const uint32_t n = BitmapNumColors(dib);
    if (n == 0)
        return false;
    const uint64_t start = DibHeaderSize(dib);
    const uint64_t entrySize = IsWindowsDib(dib) ? 4 : 3;
    // Tested before the resize, so a count larger than the block can hold never causes an
    // allocation, and the loop can index without further checks. The palette is still untouched on
    // this return.
    if (start + n * entrySize > dib.size())
        return false;
    try {
        palette.entries.resize(n);
    } catch (const std::bad_alloc&) {
        palette.entries.clear();
        return false;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint64_t at = start + i * entrySize; // blue, green, red
        palette.entries[i] = SurfaceColor{dib[at + 2], dib[at + 1], dib[at]};
    }
    return true;
}

void PaintBitmap(Surface& surface, const SurfaceRect& dest, const DibBlock& dib, uint64_t id) {
    SurfaceBitmap bitmap;
    bitmap.packed = dib.data();
    bitmap.size = dib.size();
    bitmap.width = BitmapWidth(dib);
    // The surface gets the magnitude; the sign that marks top-down rows stays in the packed
    // header.
    bitmap.height = static_cast<int>(BitmapRows(dib));
    bitmap.id = id;
    surface.DrawBitmap(bitmap, dest);
}
