#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <vector>

// Images of one size that tree items show by index.
class CImageList
{
public:
    bool Create(int cx, int cy);
    // Adds the images of a strip of the list's image width; the mask colour becomes transparent.
    // Returns the index of the first image added, -1 when none was.
    int Add(const QImage& strip, QRgb mask);
    int Add(const QPixmap& image);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    QPixmap GetImage(int index) const;
    QSize GetImageSize() const { return QSize(m_cx, m_cy); }

private:
    int m_cx = 16;
    int m_cy = 16;
    std::vector<QPixmap> m_images;
};
