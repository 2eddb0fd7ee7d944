#pragma once
// The last picture a window drew, kept at the size it was drawn: a photo of many megapixels is
// scaled once, not at every repaint.

#include "platform/Surface.h"

#include <QImage>
#include <QSize>

class ScaledPictureCache {
public:
    // The bitmap at pixel size, or a null image when it does not decode. A bitmap without an
    // id is never kept.
    QImage Scaled(const SurfaceBitmap& bitmap, QSize size);

private:
    uint64_t m_id = 0;
    QSize m_size;
    QImage m_image;
};
