// libFuzzer target of the chart-file reader: any bytes either load or fail with a message, and
// a failed load leaves the model exactly as it was.
//   fuzz_chartfile -dict=tests/fuzz/chartfile.dict CORPUS_DIR tests/fuzz/seeds
// The seeds hold every record kind: both persons, both layouts, the model and forecast records,
// and the two shorter forms a chart may take (see make_seeds.cpp).
#include "model/ChartFile.h"
#include "model/KVObjects.h"
#include "FuzzModel.h"
#include "platform/core/Archive.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
CKVObjects* g_model = nullptr;
const QString kMark = QStringLiteral("marca del fuzzer");
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_model = MakeFuzzModel(argc, argv);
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
