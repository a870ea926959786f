// Makes the two edition text databases with their eleven empty text tables:
// make-textdb FOLDER  ->  FOLDER/kv50esp_m.adb and FOLDER/kv50esp_f.adb (existing files are kept).
#include "input/Dao.h"
#include "input/InputIds.h"
#include "platform/core/StringTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-textdb FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "make-textdb: cannot create %s\n", argv[1]);
        return 1;
    }
    for (const int id : {InputIds::kStrMaleTextDatabase, InputIds::kStrFemaleTextDatabase}) {
        const QString path = QDir(folder).filePath(LoadString(id));
        if (QFileInfo::exists(path)) {
            std::printf("make-textdb: %s exists, kept\n", qPrintable(path));
            continue;
        }
        try {
            CDaoDatabase db;
            db.Create(path);
            CreateTextTables(db);
            db.Close();
        } catch (const CDaoException& e) {
            std::fprintf(stderr, "make-textdb: %s\n", qPrintable(e.m_strError));
            QFile::remove(path);
            return 1;
        }
        std::printf("make-textdb: wrote %s\n", qPrintable(path));
    }
    return 0;
}
