#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

#include <functional>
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
    // Adds count images that paint(i) draws, i counted from the first of them, at the list's size,
    // each only when it is first shown; the mask colour becomes transparent. A list of a thousand
    // pictures of which a tree shows a few dozen costs only those.
    using PictureSource = std::function<QImage(int)>;
    int AddDrawn(int count, PictureSource paint, QRgb mask);
    int GetImageCount() const { return static_cast<int>(m_images.size()); }
    QPixmap GetImage(int index) const;
    QSize GetImageSize() const { return QSize(m_cx, m_cy); }

private:
    int m_cx = 16;
    int m_cy = 16;
    struct Drawn
    {
        int first;
        int count;
        PictureSource paint;
        QRgb mask;
    };
    // Null entries of drawn pictures are made on first use.
    mutable std::vector<QPixmap> m_images;
    std::vector<Drawn> m_drawn;
};
