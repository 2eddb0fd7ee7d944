#pragma once
// The last picture a window drew, kept at the size it was drawn: a photo of many megapixels is
// scaled once, not at every repaint.

#include "platform/Surface.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class ScaledPictureCache {
public:
    // The bitmap at pixel size, or a null image when it does not decode. A bitmap without an
    // id is never kept.
    QImage Scaled(const SurfaceBitmap& bitmap, QSize size);

    // What the window last drew through the cache and where, so that it can show it again
    // while the bitmap itself is out of reach (its database being read or replaced).
    void NoteDrawn(const QImage& image, QPoint at) {
        m_drawn = image;
        m_drawnAt = at;
    }
    void ForgetDrawn() { m_drawn = QImage(); }
    const QImage& Drawn() const { return m_drawn; }
    QPoint DrawnAt() const { return m_drawnAt; }

private:
    uint64_t m_id = 0;
    QSize m_size;
    QImage m_image;
    QImage m_drawn;
    QPoint m_drawnAt;
};
