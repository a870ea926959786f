#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

class CBitmap;
class CDC;
class CWnd;

// Saves what a window shows as a Windows bitmap file. The window renders itself into the
// picture, so a covered or off-screen window is captured as it would look.
class CBMP
{
public:
    // The window's client area; true when a bitmap was produced.
    bool SaveViewAsBitmap(CWnd* view, const QString& path);
    // A rectangle of a device context; true when a bitmap was produced (the file's fate is not
    // reported, as callers take the picture from the file when it is there).
    bool SaveRectAsBitmap(const QString& path, CDC* dc, int left, int top, int right, int bottom);
    // The packed bitmap of the window's client area or of a rectangle; empty on a failure.
    QByteArray CaptureView(CWnd* view);
    QByteArray CaptureRect(CDC* dc, int left, int top, int right, int bottom);
    // Header, colour table and bits of a captured bitmap; empty for bit fields or a failure.
    QByteArray MakePackedDib(CBitmap& bitmap, std::uint32_t compression);
    // The file header and the packed bitmap, through a temporary file renamed over the old one.
    bool WriteBitmapFile(const QString& path, const QByteArray& packed);
    // The whole file: the file header and the packed bitmap; empty for a block too short.
    static QByteArray BitmapFileBytes(const QByteArray& packed);
};
