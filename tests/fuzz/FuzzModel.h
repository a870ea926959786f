#pragma once
// The model a fuzz target reads into, made once for the whole run in a home of its own, so that
// nothing of the user's settings or charts is read or touched.
#include "model/KVObjects.h"

#include <QCoreApplication>
#include <QTemporaryDir>

inline CKVObjects* MakeFuzzModel(int* argc, char*** argv)
{
    const auto* home = new QTemporaryDir; // lives as long as the run
    qputenv("ORVANTA_HOME", home->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home->path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home->path() + "/data").toUtf8());
    new QCoreApplication(*argc, *argv);
    return new CKVObjects;
}
