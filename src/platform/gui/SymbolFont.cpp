#include "platform/gui/SymbolFont.h"

#include "platform/core/SymbolText.h"

#include <QFontDatabase>
#include <QGuiApplication>

bool RegisterSymbolFont()
{
    if (qGuiApp == nullptr)
        return false;
    const QString family = QString::fromLatin1(kSymbolFontFace);
    if (QFontDatabase::families().contains(family))
        return true;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kSymbolFontResource));
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
}
