// A rich-text stream with a font table of 100,000 faces, a few words in one of them, read into
// an export pane and saved again: the font table must cost linear time, and the saved stream
// lists only the face in use. Prints the best of several rounds; the goal is under 200 ms.
#include "BestMs.h"

#include "platform/gui/RichEditCtrl.h"
#include "platform/gui/Wnd.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kFaces = 100000;
constexpr int kRounds = 5;

QByteArray ManyFaces()
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl";
    for (int i = 0; i < kFaces; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 Letra " + QByteArray::number(i) + ";}";
    rtf += "}\r\n\\pard\\f4711\\fs24 Sol en Aries\\par\r\n}";
    return rtf;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QByteArray rtf = ManyFaces();
    CWnd parent;
    if (!parent.Create(nullptr, 0, QRect(0, 0, 400, 300), false))
        return 1;
    qsizetype saved = 0;
    const double ms = bench::BestMs(kRounds, [&] {
        CRichEditCtrl pane;
        pane.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE, QRect(0, 0, 400, 300), &parent, 800);
        pane.SetFontTable({QStringLiteral("Times New Roman"), QStringLiteral("Courier New"), QStringLiteral("Sigilla99")});
        pane.StreamIn(SF_RTF, rtf);
        saved = pane.StreamOut(SF_RTF).size();
    });
    std::printf("faces %d\n", kFaces);
    std::printf("stream bytes %lld\n", static_cast<long long>(rtf.size()));
    std::printf("saved bytes %lld\n", static_cast<long long>(saved));
    std::printf("rtf ms %.1f\n", ms);
    return 0;
}
