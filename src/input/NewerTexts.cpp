#include "input/NewerTexts.h"

#include <QDir>
#include <QFile>

QStringList TakeNewerTextNotices(const QString& textFolder)
{
    const QString suffix = QStringLiteral(".newer");
    const QDir dir(textFolder);
    QStringList names;
    for (const QString& notice : dir.entryList({u'*' + suffix}, QDir::Files, QDir::Name)) {
        const QString name = notice.chopped(suffix.size());
        QFile file(dir.filePath(notice));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray hash = file.readAll();
        file.close();
        QFile told(dir.filePath(name + QStringLiteral(".told")));
        // Reported only when the word can be kept; otherwise the next start says it again.
        if (!told.open(QIODevice::WriteOnly | QIODevice::Truncate) || told.write(hash) != hash.size())
            continue;
        told.close();
        file.remove();
        names << name;
    }
    return names;
}
