#include "platform/gui/ImageList.h"

#include "platform/gui/Resources.h"

bool CImageList::Create(int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return false;
    m_cx = cx;
    m_cy = cy;
    m_images.clear();
    return true;
}

int CImageList::Add(const QImage& strip, QRgb mask)
{
    const int first = GetImageCount();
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

QPixmap CImageList::GetImage(int index) const
{
    return index >= 0 && index < GetImageCount() ? m_images[index] : QPixmap();
}
