// libFuzzer target of the RTF reader: any bytes are read into a document without a crash and in
// bounded time, the count it returns is what the document holds, and the document is written
// out again.
//   fuzz_rtf -dict=tests/fuzz/rtf.dict CORPUS_DIR tests/fuzz/seeds-rtf
#include "platform/gui/RichText.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The reader keeps nothing from one input to the next (without AddressSanitizer a long run stays
// at the size it starts with); the sanitizer's own records grow instead. It holds freed blocks back
// to catch a late use, 256 MB of them by default: a smaller hold still spans hundreds of inputs.
// And it keeps the call stack of every allocation and release for its reports, never freeing them:
// each input allocates some hundred blocks inside Qt, which go on giving stacks not seen before,
// and those records alone grew a ten-minute run by some seventy megabytes, still rising.
// Without them the run levels off; a finding's report still shows where the bad access happened,
// and its input, run again with ASAN_OPTIONS=malloc_context_size=30, shows where the block was
// allocated and freed.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16:malloc_context_size=0";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QStringList faces{QStringLiteral("Times New Roman"), QStringLiteral("Sigilla99")};
    const int count = RichText::ReadRtf(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), cursor, &faces);
    // Characters plus two for each paragraph break, as the control counts them.
    const int held = document.characterCount() - 1 + (document.blockCount() - 1);
    if (count != held) {
        std::fprintf(stderr, "reader counted %d, the document holds %d\n", count, held);
        std::abort();
    }
    const QByteArray out = RichText::WriteRtf(document, 0, document.characterCount() - 1, faces);
    if (!out.startsWith("{\\rtf1")) {
        std::fprintf(stderr, "written stream does not start as RTF\n");
        std::abort();
    }
    return 0;
}
