#pragma once

#include <QString>
#include <QStringList>

// Fills the "%s" places of a string-table text in order; a text with fewer places ignores the
// rest, and "%%" stays a percent sign.
inline QString FillStringPlaces(const QString& text, const QStringList& values)
{
    QString out;
    int next = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('%') && i + 1 < text.size()) {
            if (text[i + 1] == QLatin1Char('s')) {
                out += next < values.size() ? values[next] : QString();
                ++next;
                ++i;
                continue;
            }
            if (text[i + 1] == QLatin1Char('%')) {
                out += QLatin1Char('%');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}
