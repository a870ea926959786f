// libFuzzer target of the designer-project reader: any bytes either load or are refused with a
// message, and a refused project leaves the model's design exactly as it was.
//   fuzz_project CORPUS_DIR tests/fuzz/seeds-project
#include "model/KVObjects.h"
#include "FuzzModel.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
CKVObjects* g_model = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    g_model = MakeFuzzModel(argc, argv);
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
