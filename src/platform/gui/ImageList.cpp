/*
 * Holds pictures of one size in a single index space, some stored at once and some drawn on
 * demand. AddDrawn reserves null entries and remembers their range; GetImage fills such an entry
 * when it is first asked for and keeps the result.
 */
#include "platform/gui/ImageList.h"

#include "platform/gui/Resources.h"

bool CImageList::Create(int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return false;
    m_cx = cx;
    m_cy = cy;
    m_images.clear();
    m_drawn.clear();
    return true;
}

int CImageList::Add(const QImage& strip, QRgb mask)
{
    const int first = GetImageCount();
    // Only whole images are taken: a strip 40 wide with m_cx 16 gives two.
    for (int i = 0; (i + 1) * m_cx <= strip.width(); ++i)
        m_images.push_back(Resources::StripImage(strip, i, m_cx, m_cy, mask));
    return GetImageCount() > first ? first : -1;
}

int CImageList::Add(const QPixmap& image)
{
    if (image.isNull())
        return -1;
    m_images.push_back(image.size() == GetImageSize() ? image : image.scaled(GetImageSize()));
    return GetImageCount() - 1;
}

int CImageList::AddDrawn(int count, PictureSource paint, QRgb mask)
{
    if (count <= 0 || !paint)
        return -1;
    const int first = GetImageCount();
    m_images.resize(std::size_t(first + count));
    m_drawn.push_back({first, count, std::move(paint), mask});
    return first;
}

QPixmap CImageList::GetImage(int index) const
{
    if (index < 0 || index >= GetImageCount())
        return {};
    // A reference into m_images, held while paint runs, so paint must not add images to this list.
    QPixmap& image = m_images[std::size_t(index)];
    if (image.isNull()) {
        for (const Drawn& drawn : m_drawn) {
            // With first 5, index 6 asks for paint(1).
            if (index >= drawn.first && index < drawn.first + drawn.count) {
                const QImage picture = drawn.paint(index - drawn.first);
                image = Resources::StripImage(picture, 0, m_cx, m_cy, drawn.mask);
                break;
            }
        }
    }
    return image;
}
