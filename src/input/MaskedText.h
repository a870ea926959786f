#pragma once

#include <QChar>
#include <QString>

// Character access of the masked edits, which type over their text in place.
namespace MaskedText {

// Puts c at position at, appending when the text is shorter.
inline void Put(QString& text, int at, QChar c)
{
    if (at < text.size())
        text[at] = c;
    else
        text.append(c);
}

// The character at position at, a null character past the end.
inline QChar At(const QString& text, int at)
{
    return at < text.size() ? text.at(at) : QChar();
}

} // namespace MaskedText
