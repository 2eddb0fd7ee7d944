/*
 * Decodes a bitmap and stretches it to the asked size, remembering only the latest result that had
 * an id.
 */
#include "ScaledPictureCache.h"

#include "DibImage.h"

QImage ScaledPictureCache::Scaled(const SurfaceBitmap& bitmap, QSize size) {
    if (bitmap.id != 0 && bitmap.id == m_id && size == m_size)
        return m_image;
    QImage image = dib_image::FromPacked(bitmap);
    if (!image.isNull() && image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // A null image is kept too, so an undecodable bitmap is not retried.
    if (bitmap.id != 0) {
        m_id = bitmap.id;
        m_size = size;
        m_image = image;
    }
    return image;
}
