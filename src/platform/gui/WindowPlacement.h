#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>

// A window's placement as the framework stores it: flags, show command, minimised and
// maximised positions and the normal rectangle (left, top, right, bottom, right and bottom
// exclusive).
struct WindowPlacement
{
    unsigned flags = 0;
    unsigned showCmd = 1;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d"
    QString ToText() const;
    // Read only when the text is not empty and all ten numbers convert.
    static std::optional<WindowPlacement> FromText(const QString& text);

    QRect NormalRect() const { return QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)); }
    void SetNormalRect(const QRect& rect);
};
