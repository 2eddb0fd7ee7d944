#include "DibImage.h"

#include <QByteArray>

namespace dib_image {
namespace {

uint32_t Read32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t Read16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(QByteArray& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.append(char((v >> (8 * i)) & 0xFF));
}

constexpr uint32_t kCoreHeader = 12;
constexpr uint32_t kInfoHeader = 40;
constexpr uint32_t kBitFields = 3;

} // namespace

size_t BitsOffset(const uint8_t* packed, size_t size) {
    if (!packed || size < 4)
        return 0;
    uint32_t headerSize = Read32(packed);
    // The later, longer headers extend the 40-byte one; only the 12-byte form is different.
    bool windowsForm = headerSize >= kInfoHeader;
    if (headerSize < kCoreHeader || size < headerSize ||
        (!windowsForm && headerSize != kCoreHeader))
        return 0;
    uint16_t bitCount = windowsForm ? Read16(packed + 14) : Read16(packed + 10);
    uint32_t colors = windowsForm ? Read32(packed + 32) : 0;
    if (colors == 0)
        colors = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
    size_t offset = size_t(headerSize) + size_t(colors) * (windowsForm ? 4 : 3);
    if (headerSize == kInfoHeader && Read32(packed + 16) == kBitFields)
        offset += 12;
    return offset;
}

QImage FromPacked(const uint8_t* packed, size_t size) {
    size_t bits = BitsOffset(packed, size);
    if (bits == 0 || bits > size || size > size_t(INT32_MAX) - 14)
        return {};
    // Decoded photos are large plain 32-bit bitmaps: their rows are taken as they stand rather
    // than through a bitmap file that Qt would read again.
    if (Read32(packed) == kInfoHeader && Read16(packed + 14) == 32 && Read32(packed + 16) == 0) {
        const int32_t width = int32_t(Read32(packed + 4));
        const int32_t height = int32_t(Read32(packed + 8));
        if (width > 0 && height > 0 && (size - bits) / 4 / size_t(width) >= size_t(height)) {
            const QImage upsideDown(packed + bits, width, height, qsizetype(width) * 4,
                                    QImage::Format_RGB32);
            return upsideDown.mirrored(false, true);
        }
    }
    // Qt reads bitmap files, so give it the file header the picture file had.
    QByteArray file;
    file.reserve(int(size + 14));
    file.append('B');
    file.append('M');
    Put32(file, uint32_t(size + 14));
    Put32(file, 0);
    Put32(file, uint32_t(bits + 14));
    file.append(reinterpret_cast<const char*>(packed), qsizetype(size));
    QImage image = QImage::fromData(file, "BMP");
    // Qt's reader can leave pixels of a damaged picture pointing past its colour table (a
    // run-length picture that ends early leaves the rest of its pixels as they were), and
    // painting such an image reads beyond the table. A full table makes every index valid;
    // the pixels beyond the file's own colours draw black.
    const int full =
        image.format() == QImage::Format_Indexed8                                           ? 256
        : image.format() == QImage::Format_Mono || image.format() == QImage::Format_MonoLSB ? 2
                                                                                            : 0;
    if (full != 0 && image.colorCount() < full) {
        QList<QRgb> table = image.colorTable();
        table.resize(full, qRgb(0, 0, 0));
        image.setColorTable(table);
    }
    return image;
}

} // namespace dib_image
