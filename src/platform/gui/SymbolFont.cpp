/*
 * Makes the bundled symbol font usable in two places. RegisterSymbolFont loads it from the
 * resources into this process's font database, while InstallSymbolFontForUser writes the same
 * bytes into the user's font folder. The two are independent of each other and may be called in
 * either order. The installer compares file contents first and then the numbers from FontRevision,
 * so an equal or newer copy on disk is left alone.
 */
#include "platform/gui/SymbolFont.h"

#include "platform/core/Folders.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/SymbolText.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QtEndian>

namespace {
constexpr const char* kSymbolFontFileName = "Sigilla99.ttf";
constexpr int kTableDirectory = 12;
constexpr int kTableRecord = 16;
}  // namespace

bool RegisterSymbolFont()
{
    if (qGuiApp == nullptr)
        return false;
    const QString family = QString::fromLatin1(kSymbolFontFace);
    // The family may already be there from an earlier call or from the user's installed fonts.
    if (QFontDatabase::families().contains(family))
        return true;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(kSymbolFontResource));
    // A loaded file is not enough: it must also provide the family name that windows ask for.
    return id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
}

// Walks the table directory, 16 bytes a record from byte 12, to the "head" record; bytes 8 to 11
// of it hold the table's offset, and the revision lies 4 bytes into that table. Revision 1.5 comes
// back as 0x00018000, that is 98304.
qint64 FontRevision(const QByteArray& font)
{
    const auto at32 = [&](qsizetype offset) -> qint64 {
        if (offset < 0 || offset + 4 > font.size())
            return -1;
        return qFromBigEndian<quint32>(font.constData() + offset);
    };
    if (font.size() < kTableDirectory)
        return -1;
    const int tables = qFromBigEndian<quint16>(font.constData() + 4);
    for (int i = 0; i < tables; ++i) {
        const qsizetype record = kTableDirectory + qsizetype(i) * kTableRecord;
        if (record + kTableRecord > font.size())
            return -1;
        if (font.mid(record, 4) == "head")
            return at32(at32(record + 8) + 4);
    }
    return -1;
}

bool InstallSymbolFontForUser(QString* error)
{
    QFile source(QString::fromLatin1(kSymbolFontResource));
    const QByteArray ours = source.open(QIODevice::ReadOnly) ? source.readAll() : QByteArray();
    const QString folder = Folders::UserFontFolder();
    const QString target = folder + QLatin1String(kSymbolFontFileName);
    const auto fail = [&](const QString& reason) {
        if (error)
            *error = QStringLiteral("No se pudo instalar la fuente de símbolos en «%1»: %2").arg(target, reason);
        return false;
    };
    if (ours.isEmpty())
        return fail(QStringLiteral("falta en el programa."));
    QFile installed(target);
    if (installed.open(QIODevice::ReadOnly)) {
        const QByteArray theirs = installed.readAll();
        installed.close();
        // A damaged file there has revision -1 and so loses to a bundled font with a readable
        // revision.
        if (theirs == ours || FontRevision(theirs) >= FontRevision(ours))
            return true;  // the same, or a newer program's
    }
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("no se pudo crear la carpeta."));
    CSafeFileWriter writer(target);
    if (!writer.Open())
        return fail(writer.ErrorString());
    // A short write skips the commit, so incomplete data is never committed.
    if (writer.Device()->write(ours) != ours.size() || !writer.Commit())
        return fail(writer.ErrorString().isEmpty() ? CSafeFileWriter::RefusedDataText() : writer.ErrorString());
    SetNewFileMode(target);
    return true;
}
