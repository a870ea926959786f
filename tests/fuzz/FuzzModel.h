#pragma once
// The model a fuzz target reads into, made once for the whole run in a home of its own, so that
// nothing of the user's settings or charts is read or touched. The application and the model stay
// to the end, reachable (Qt's own statics go first at exit, and the application must not outlive
// them); the home folder goes at exit. Nothing leaks, so a clean run ends clean.
#include "model/KVObjects.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <string>

inline CKVObjects* MakeFuzzModel(int* argc, char*** argv)
{
    static std::string home;
    static CKVObjects* model = nullptr;
    if (model)
        return model;
    {
        QTemporaryDir dir;
        dir.setAutoRemove(false);
        home = dir.path().toStdString();
    }
    // Plain file calls: at exit Qt's statics may be gone already.
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(home, ignored);
    });
    qputenv("ORVANTA_HOME", QByteArray::fromStdString(home));
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(home + "/config"));
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(home + "/data"));
    new QCoreApplication(*argc, *argv); // QCoreApplication::instance() holds it
    model = new CKVObjects;
    return model;
}
