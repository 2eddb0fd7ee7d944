#pragma once
// Decoding of a packed device-independent bitmap (info header, colour table, pixels: a .BMP
// file without its file header) into a QImage.

#include "platform/Surface.h"

#include <QImage>

namespace dib_image {

// The offset of the pixels from the start of the packed bitmap: the header, the colour table
// and, for a bit-field bitmap with the 40-byte header, its three colour masks. 0 when the data
// is too short to hold a header.
size_t BitsOffset(const uint8_t* packed, size_t size);

// A null image when the data does not decode.
QImage FromPacked(const uint8_t* packed, size_t size);
inline QImage FromPacked(const SurfaceBitmap& bitmap) {
    return FromPacked(bitmap.packed, bitmap.size);
}

} // namespace dib_image
