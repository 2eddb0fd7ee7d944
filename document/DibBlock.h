#pragma once
// The packed bitmap of a picture: a bitmap file without its 14-byte file header, that is the
// information header, the colour table and the pixel bits, contiguous and in that order. The
// block is the file's whole length, so 14 zero bytes follow the pixel bits.
//
// Every reader here stays inside the block: a field that lies beyond its end reads as 0.

#include "platform/FileBytes.h"
#include "platform/Palette.h"
#include "platform/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

using DibBlock = std::vector<uint8_t>;

constexpr uint32_t kDibFileHeaderSize = 14;
constexpr uint32_t kDibWindowsHeaderSize = 40; // the Windows form of the information header
constexpr uint32_t kDibCoreHeaderSize = 12;    // the older core form

uint32_t DibHeaderSize(const DibBlock& dib);
// The later Windows headers begin with the 40 bytes of the first one, so they read alike.
bool IsWindowsDib(const DibBlock& dib);
// As read: 32-bit signed in the Windows form, 16-bit sign-extended in the core form.
int32_t BitmapWidth(const DibBlock& dib);
int32_t BitmapHeight(const DibBlock& dib);
// A Windows-form bitmap with a negative height stores its rows from the top down; the picture
// is as many rows high as the height's magnitude.
bool IsTopDown(const DibBlock& dib);
int64_t BitmapRows(const DibBlock& dib);
uint16_t BitmapBitCount(const DibBlock& dib);
// The number of colour-table entries: a non-zero colours-used value (Windows form), else 2, 16
// or 256 for 1, 4 and 8 bits, else 0.
uint32_t BitmapNumColors(const DibBlock& dib);
// In bytes: 4 per entry in the Windows form, 3 in the core form.
uint64_t ColorTableSize(const DibBlock& dib);
// Offset of the pixel bits: they follow the colour table directly. The file header's own bits
// offset is not consulted.
uint64_t FindBitmapBits(const DibBlock& dib);

// True when the colour table and the pixel bits lie inside the block. Uncompressed bits must
// all be there (the trailing 14 zero bytes count); compressed bits are only known to start
// inside it. Needs a width and a row count of 0 to 32767.
bool DibContentFits(const DibBlock& dib);

// Why a bitmap file gave no picture.
enum class DibProblem {
    none,
    notBitmap, // fewer than 14 bytes, or not starting with "BM"
    shortRead, // fewer bytes arrived than the file's length
    noMemory,  // the file, or its palette, did not fit in memory
    badSize,   // a negative width, or a negative height where the form allows none
    tooLarge,  // wider or higher than 32767 pixels
    damaged,   // the colour table or the pixel bits run past the end of the file
};

// The block made from a bitmap file's bytes, or null when they are fewer than 14, do not start
// with "BM", are fewer than the file's length (a short read) or did not fit in memory; why
// (when given) says which.
std::unique_ptr<DibBlock> ReadBitmapFile(FileBytes file, DibProblem* why = nullptr);

// The palette of the colour table; false when the bitmap has no colour table.
bool CreateBitmapPalette(const DibBlock& dib, Palette& palette);

// Stretches the whole bitmap into dest; id as SurfaceBitmap's.
void PaintBitmap(Surface& surface, const SurfaceRect& dest, const DibBlock& dib, uint64_t id = 0);
