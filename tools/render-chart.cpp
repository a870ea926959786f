// Renders a chart as a chart wheel into a PNG image, through the figure composer and the vector
// view the program itself uses, so that anyone can look at a wheel without starting the program.
//
//   render-chart CHART.kvd OUT.png [KIND] [--size PIXELS]
//   render-chart --demo OUT.png [KIND] [--size PIXELS]
//
// KIND is the chart kind 0-14 (default 0). --demo casts a built-in pair of persons (Paris
// 15 July 1950 15:30, Berlin 1 January 1999 00:30, second moment 1 March 2024 12:00) instead of
// reading a chart file.
#include "ChartToolSetup.h"
#include "app/ChartFileAccess.h"
#include "graphics/ChartWheelView.h"
#include "graphics/Objects.h"
#include "model/Globals.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "platform/gui/DC.h"
#include "platform/gui/SymbolFont.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cmath>
#include <cstdio>

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: render-chart CHART.kvd|--demo OUT.png [KIND] [--size PIXELS]\n");
    return 2;
}

void SetMoment(CKVTimePlace& record, const COleDateTime& moment, double zone, double latitude, double longitude)
{
    record.SetDateTime(moment);
    record.m_Zone = zone;
    record.m_Latitude = int32_t(std::lround(latitude * 3600));
    record.m_Longitude = int32_t(std::lround(longitude * 3600));
}

void CastDemo(CKVObjects& model)
{
    SetMoment(model.GetPersonInfo()->GetBirthTimePlace(), COleDateTime(1950, 7, 15, 15, 30, 0), 1, 48.8566, 2.3522);
    SetMoment(model.GetPartnerInfo()->GetBirthTimePlace(), COleDateTime(1999, 1, 1, 0, 30, 0), 1, 52.52, 13.405);
}

void SetDemoSecondMoment(CKVObjects& model)
{
    SetMoment(model.GetPersonInfo()->GetSecondTimePlace(), COleDateTime(2024, 3, 1, 12, 0, 0), 1, 48.8566, 2.3522);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QStringList args;
    int size = 800;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        if (arg == QStringLiteral("--size") && i + 1 < argc) {
            size = QString::fromLocal8Bit(argv[++i]).toInt();
            if (size < 50 || size > 10000) {
                std::fprintf(stderr, "render-chart: the size must be 50 to 10000 pixels\n");
                return 2;
            }
        } else {
            args << arg;
        }
    }
    if (args.size() < 2 || args.size() > 3)
        return Usage();
    int kind = 0;
    if (args.size() == 3 && !charttool::ParseKind("render-chart", args[2], kind))
        return 2;

    if (!RegisterSymbolFont())
        std::fprintf(stderr, "render-chart: the symbol font is not available; glyphs will be wrong\n");
    if (!charttool::SetUpCalculation("render-chart", false))
        return 1;

    CKVObjects model;
    const bool demo = args[0] == QStringLiteral("--demo");
    if (demo) {
        CastDemo(model);
        SetDemoSecondMoment(model);
    } else {
        const ChartFileResult loaded = ReadChartFile(args[0], model);
        if (!loaded.Ok()) {
            std::fprintf(stderr, "render-chart: %s cannot be read%s%s\n", qPrintable(args[0]),
                         loaded.message.isEmpty() ? "" : ": ", qPrintable(loaded.message));
            return 1;
        }
    }
    if (model.ShowChart(kind) == 0) {
        std::fprintf(stderr, "render-chart: the chart of kind %d cannot be calculated\n", kind);
        return 1;
    }
    if (demo && (kind < 7 || kind > 9)) {
        // Kinds that start from the present moment get the fixed one back; the forecast kinds
        // keep the moment of their period.
        SetDemoSecondMoment(model);
        model.ShowChart(kind);
    }
    if (!model.GetCalc() && kind != 8 && kind != 9)
        std::fprintf(stderr, "render-chart: kind %d is not built yet; only the central circle is drawn\n", kind);

    CChartWheelView view;
    view.Window().SetClientRect(CRect(0, 0, size, size));
    view.BindBackgroundColour(CVPElement::ColourCell(&model.m_BackgroundColour));
    CObjects composer(&view);
    QElapsedTimer timer;
    timer.start();
    composer.Compose(model);
    const double composeMs = timer.nsecsElapsed() / 1e6;
    view.FitToExtents();
    view.CenterView();

    QImage image(size, size, QImage::Format_RGB32);
    timer.restart();
    {
        CImageDC dc(image);
        view.OnDraw(&dc);
    }
    const double paintMs = timer.nsecsElapsed() / 1e6;
    if (!image.save(args[1], "PNG")) {
        std::fprintf(stderr, "render-chart: %s cannot be written\n", qPrintable(args[1]));
        return 1;
    }
    std::printf("kind %d: %d elements, composed with label separation in %.1f ms, painted in %.1f ms\n", kind,
                view.GetElementCount(), composeMs, paintMs);
    return 0;
}
