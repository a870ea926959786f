/*
 * Swaps single characters for symbol-font codes in one pass; no result is itself a character that
 * gets replaced, so a second call changes nothing.
 */
#include "model/SymbolFontText.h"

void ConvertToSymbolFont(QString& text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        // '7' becomes 0xC0 + 7 = 0xC7.
        if (u >= u'0' && u <= u'9')
            c = QChar(char16_t(0xC0 + (u - u'0')));
        else if (u == 0xB0)
            c = QChar(char16_t(0xCC));
        else if (u == u'\'')
            c = QChar(char16_t(0xCD));
        else if (u == u'"')
            c = QChar(char16_t(0xCE));
        else if (u == u'(')
            c = QChar(u'\\');
        else if (u == u')')
            c = QChar(u'_');
        else if (u == u'-')
            c = QChar(u']');
    }
}
