#pragma once
// One fuzz input as a picture file, as the desktop program shows it: loaded by CDib (see
// BitmapEntry.h), then its pixels decoded and drawn on a QPainter surface, the form's box and
// a report's. Returns what went wrong, empty when nothing did.

#include "QPainterSurface.h"
#include "fuzz/BitmapEntry.h"

#include <QImage>
#include <QPainter>

namespace fuzz_entry {

inline std::string Picture(const uint8_t* data, size_t size) {
    std::string fault = Bitmap(data, size);
    if (!fault.empty())
        return fault;
    FileBytes file;
    file.status = FileBytes::ok;
    file.length = size;
    file.bytes.assign(data, data + size);
    FuzzHost host;
    CDib dib;
    if (!dib.Load("picture.bmp", std::move(file), host))
        return {};
    QImage page(240, 180, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QPainterSurface surface(painter, 96, 96, page.width(), page.height());
    dib.DrawScaledNoEnlarge(surface, {10, 10, 230, 170});
    dib.DrawScaled(surface, {0, 0, 120, 90});
    return {};
}

} // namespace fuzz_entry
