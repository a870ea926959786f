// libFuzzer target of the designer-project reader: any bytes either load or are refused with a
// message, and a refused project leaves the model's design exactly as it was.
//   fuzz_project CORPUS_DIR tests/fuzz/seeds-project
#include "model/KVObjects.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QTemporaryDir* g_home = nullptr;
CKVObjects* g_model = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_home = new QTemporaryDir;
    qputenv("ORVANTA_HOME", g_home->path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (g_home->path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (g_home->path() + "/data").toUtf8());
    new QCoreApplication(*argc, *argv);
    g_model = new CKVObjects;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CKVObjects& model = *g_model;
    model.GetSingleLayout().GetCentreDisc().m_FillColour = 0x5A5A5A;
    model.GetTwoChartLayout().GetHouseLayout2()->m_NumeralRadius = 12.5;
    QString error;
    const bool loaded = model.ApplyProject(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)),
                                           QStringLiteral("fuzz.alt"), &error);
    if (!loaded && (error.isEmpty() || model.GetSingleLayout().GetCentreDisc().m_FillColour != 0x5A5A5A ||
                    model.GetTwoChartLayout().GetHouseLayout2()->m_NumeralRadius != 12.5)) {
        std::fprintf(stderr, "refused project changed the model or gave no message: %s\n", qPrintable(error));
        std::abort();
    }
    return 0;
}
