#include "platform/core/SymbolText.h"

QString MapSymbolText(const QString& fontBytes)
{
    QString mapped(fontBytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < fontBytes.size(); ++i) {
        const char16_t unit = fontBytes.at(i).unicode();
        mapped[i] = QChar(unit <= 0xFF ? char16_t(0xF000 + unit) : unit);
    }
    return mapped;
}

bool IsSymbolFontFace(const QString& face)
{
    return face.compare(QLatin1String(kSymbolFontFace), Qt::CaseInsensitive) == 0;
}
