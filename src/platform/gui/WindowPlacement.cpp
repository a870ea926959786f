/*
 * Converts a window placement to and from one line of ten comma-separated numbers, and fills its
 * normal rectangle from a QRect. Writer and reader share one field order, so a change to either
 * needs the same change in the other.
 */
#include "platform/gui/WindowPlacement.h"

#include <QStringList>

QString WindowPlacement::ToText() const
{
    // Every argument is a number, so no inserted text can add a marker for a later arg. A default
    // placement gives "0,1,-1,-1,-1,-1,0,0,0,0".
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7,%8,%9,%10")
        .arg(flags)
        .arg(showCmd)
        .arg(minPosition.x())
        .arg(minPosition.y())
        .arg(maxPosition.x())
        .arg(maxPosition.y())
        .arg(left)
        .arg(top)
        .arg(right)
        .arg(bottom);
}

std::optional<WindowPlacement> WindowPlacement::FromText(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Fields after the tenth are ignored.
    if (text.isEmpty() || parts.size() < 10)
        return std::nullopt;
    int values[10];
    for (int i = 0; i < 10; ++i) {
        bool ok = false;
        // The first two fields are unsigned; a sign there does not convert.
        values[i] = i < 2 ? static_cast<int>(parts[i].trimmed().toUInt(&ok)) : parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    WindowPlacement p;
    p.flags = static_cast<unsigned>(values[0]);
    p.showCmd = static_cast<unsigned>(values[1]);
    p.minPosition = {values[2], values[3]};
    p.maxPosition = {values[4], values[5]};
    p.left = values[6];
    p.top = values[7];
    p.right = values[8];
    p.bottom = values[9];
    return p;
}

void WindowPlacement::SetNormalRect(const QRect& rect)
{
    left = rect.left();
    top = rect.top();
    // QRect::right() is left + width - 1, so the exclusive edge is computed: left 10 and width 100
    // store 110, not 109.
    right = rect.left() + rect.width();
    bottom = rect.top() + rect.height();
}
