// libFuzzer target of the chart-file reader: any bytes either load or fail with a message, and
// a failed load leaves the model exactly as it was.
//   fuzz_chartfile -max_total_time=300 CORPUS_DIR tests/fixtures/charts
#include "model/ChartFile.h"
#include "model/KVObjects.h"
#include "platform/core/Archive.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
QTemporaryDir* g_home = nullptr;
CKVObjects* g_model = nullptr;
const QString kMark = QStringLiteral("marca del fuzzer");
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
    model.GetPersonInfo()->m_Name = kMark;
    model.GetSingleLayout().GetCentreDisc().m_FillColour = 0x5A5A5A;
    CArchive ar(CArchive::load, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const ChartFileResult result = CChartFile::Read(ar, model);
    if (!result.Ok() && (result.message.isEmpty() || model.GetPersonInfo()->m_Name != kMark ||
                       model.GetSingleLayout().GetCentreDisc().m_FillColour != 0x5A5A5A)) {
        std::fprintf(stderr, "failed load changed the model or gave no message: %s\n", qPrintable(result.message));
        std::abort();
    }
    return 0;
}
