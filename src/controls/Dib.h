#pragma once

#include <QByteArray>
#include <QPoint>
#include <QSize>

#include <cstdint>

class CArchive;
class CDC;
class QIODevice;
struct BITMAPINFOHEADER;

// A device-independent bitmap in memory: header and colour table in one block, the pixel rows
// bottom-up behind it or apart. Bitmap resources are attached in place (the block is shared,
// not copied). Drawing targets are true-colour, so the palette is only the colour table.
class CDib
{
public:
    CDib() = default;
    ~CDib() { Release(); }

    void Release();
    // A packed bitmap: header, colour table and bits.
    bool Attach(const QByteArray& packed);
    QSize GetDimensions() const;
    bool BuildPalette();
    int RealizePalette(CDC* dc, bool background);
    // Stretched into the rectangle at origin with size.
    bool Draw(CDC* dc, QPoint origin, QSize size) const;
    void Serialize(CArchive& ar);
    bool ReadBitmapFile(QIODevice& file);
    bool WriteBitmapFile(QIODevice& file) const;

    int ColourEntries() const { return m_colourEntries; }
    std::uint32_t ImageSize() const { return m_imageSize; }
    bool HasPalette() const { return m_palette; }

private:
    const BITMAPINFOHEADER* Header() const;
    const char* Image() const;

    QByteArray m_header;   // header and colour table (and the bits, when attached packed)
    QByteArray m_image;    // the bits when read apart
    qsizetype m_imageOffset = -1; // offset of the bits in m_header when packed
    std::uint32_t m_imageSize = 0;
    int m_colourEntries = 0;
    bool m_palette = false;
};
