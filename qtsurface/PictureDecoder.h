#pragma once
// Photos and the other picture formats of today, read by Qt's image readers and turned into the
// packed bitmap the program's pictures are held as, so that the core draws them as it draws a
// bitmap file.

#include <cstdint>
#include <vector>

class QImage;

namespace picture_decoder {

// The file's bytes as a packed bitmap (40-byte header, 32 bits, bottom-up, 14 spare bytes at
// the end), turned upright as its orientation tag asks and laid on white where it is
// transparent. False when no reader takes the bytes or they do not decode.
bool Decode(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed);

// The same for an image already in memory.
bool ToPacked(const QImage& image, std::vector<uint8_t>& packed);

} // namespace picture_decoder
