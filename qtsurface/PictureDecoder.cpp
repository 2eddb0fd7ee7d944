/*
 * Turns the bytes of a picture file into a 32-bit packed bitmap. Decode lets Qt read and orient
 * the image, then hands it to ToPacked, which removes transparency, writes the header and copies
 * the rows. On failure both return false and leave the output vector as it was.
 */
#include "PictureDecoder.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <cstring>

namespace picture_decoder {
namespace {

constexpr size_t kInfoHeader = 40;
constexpr size_t kFileHeader = 14;

void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = uint8_t(v >> (8 * i));
}
void Put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

} // namespace

bool ToPacked(const QImage& source, std::vector<uint8_t>& packed) {
    if (source.isNull() || source.width() <= 0 || source.height() <= 0)
        return false;
    QImage image;
    if (source.hasAlphaChannel()) {
        // Bitmaps have no transparency: what shows through is the white of the page.
        image = QImage(source.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.drawImage(0, 0, source);
    } else {
        image = source.convertToFormat(QImage::Format_RGB32);
    }
    if (image.isNull())
        return false;

    // RGB32 pixels are 0xffRRGGBB words: in memory blue, green, red and a spare byte, the byte
    // order of a 32-bit bitmap.
    const size_t width = size_t(image.width());
    const size_t height = size_t(image.height());
    const size_t row = width * 4;
    // The zero fill also settles what is not written below, such as the compression field at
    // offset 16, where 0 means plain pixels. A 2 by 3 image takes 40 + 24 + 14 = 78 bytes.
    packed.assign(kInfoHeader + row * height + kFileHeader, 0);
    uint8_t* header = packed.data();
    Put32(header, uint32_t(kInfoHeader));
    Put32(header + 4, uint32_t(width));
    Put32(header + 8, uint32_t(height));
    Put16(header + 12, 1);  // planes
    Put16(header + 14, 32); // bits per pixel
    Put32(header + 20, uint32_t(row * height));
    uint8_t* bits = header + kInfoHeader;
    // A positive height means bottom-up rows: with height 3, image row 0 becomes bitmap row 2.
    for (size_t y = 0; y < height; ++y)
        std::memcpy(bits + (height - 1 - y) * row, image.constScanLine(int(y)), row);
    return true;
}

bool Decode(const std::vector<uint8_t>& file, std::vector<uint8_t>& packed) {
    if (file.empty())
        return false;
    // The byte array borrows the vector's memory without copying it, so the vector must stay
    // unchanged while the reader runs.
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(file.data()), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    QImage image = reader.read();
    // A failed read gives a null image, which ToPacked refuses.
    return ToPacked(image, packed);
}

} // namespace picture_decoder
