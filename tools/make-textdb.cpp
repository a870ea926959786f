// Compiles the readable interpretation texts into the two edition text databases:
//   make-textdb SOURCE_ROOT... TARGET_FOLDER
// e.g. make-textdb data/textos build/textos-composed build/textdb  ->  build/textdb/kv50esp_m.adb and
// kv50esp_f.adb, each with the eleven text tables; every folder of a source root holds the texts of
// one table (astro: the natal table). The build runs it; the databases are never kept in the sources.
// The same sources give the same bytes. A source error names its file and line, and leaves the
// databases as they were.
#include "input/Dao.h"
#include "input/InputIds.h"
#include "input/TextSource.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <map>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: make-textdb SOURCE_ROOT... TARGET_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);

    CTextSource source;
    for (int i = 1; i < argc - 1; ++i)
        if (!source.ReadRoot(QString::fromLocal8Bit(argv[i]))) {
            std::fprintf(stderr, "make-textdb: %s\n", qPrintable(source.Error()));
            return 1;
        }
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make-textdb: cannot create %s\n", qPrintable(folder));
        return 1;
    }
    const int editions[] = {kEditionMale, kEditionFemale};
    const int names[] = {InputIds::kStrMaleTextDatabase, InputIds::kStrFemaleTextDatabase};
    for (int i = 0; i < 2; ++i) {
        const QString path = QDir(folder).filePath(LoadString(names[i]));
        // Written beside the target and renamed over it, so a failure keeps the old file.
        const QString temporary = path + QStringLiteral(".new");
        QFile::remove(temporary);
        try {
            WriteTextDatabase(source.Entries(), editions[i], temporary);
        } catch (const CDaoException& e) {
            std::fprintf(stderr, "make-textdb: %s\n", qPrintable(e.m_strError));
            QFile::remove(temporary);
            return 1;
        }
        QFile::remove(path);
        if (!QFile::rename(temporary, path)) {
            std::fprintf(stderr, "make-textdb: cannot replace %s\n", qPrintable(path));
            return 1;
        }
        std::printf("make-textdb: wrote %s\n", qPrintable(path));
    }

    // Counts per family, for the review.
    std::map<QString, std::pair<int, int>> families;
    int entries = 0, words = 0;
    for (const TextSourceEntry& e : source.Entries()) {
        auto& [count, total] = families[TextTableName(e.textKind) + u'/' + e.file];
        const int n = CountWords(e.body[kEditionMale]);
        ++count;
        total += n;
        ++entries;
        words += n;
    }
    for (const auto& [file, counts] : families)
        std::printf("%-44s %6d entries %8d words\n", qPrintable(file), counts.first, counts.second);
    std::printf("%-44s %6d entries %8d words\n", "total", entries, words);
    return 0;
}
