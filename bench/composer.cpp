// The figure composer on a real chart: the midpoint figure of the built-in chart (37 x 36 labels
// in the symbol font with colour escapes, their lines and aspect lines), composed once, then
// repainted at 800 x 800 with label separation as a drag or refit does it. Falls back to the natal
// wheel when the model has no midpoint kind. Prints the best of several rounds, last
// "composer ms T" (repaint including separation).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "BestMs.h"
#include "GuiBench.h"
#include "graphics/ChartSources.h"
#include "graphics/ChartWheelView.h"
#include "graphics/Objects.h"
#include "model/Globals.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "platform/core/Folders.h"
#include "platform/gui/DC.h"
#include "platform/gui/SymbolFont.h"

namespace {

constexpr int kSize = 800;
constexpr int kRounds = 5;


} // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);

    CKVObjects model;
    CKVTimePlace& birth = model.GetPersonInfo()->GetBirthTimePlace();
    bench::SetSampleBirth(birth);
    model.ShowChart(12);
    const bool midpoints = MidpointElement(model.GetCalc(), 0, 1) != nullptr;
    if (!midpoints)
        model.ShowChart(0);
    // Every midpoint shown, as the busiest figure the kind can have.
    for (int a = 0; a < kBodyCount && midpoints; ++a)
        for (int i = 0; i < kBodyCount; ++i)
            if (CKVPlanet* m = MidpointElement(model.GetCalc(), a, i))
                *m->GetVisibleRef() = 1;

    CChartWheelView view;
    view.Window().SetClientRect(CRect(0, 0, kSize, kSize));
    CObjects composer(&view);
    const double composeMs = bench::BestMs(kRounds, [&] { composer.Compose(model); });
    view.FitToExtents();
    view.CenterView();
    QImage image(kSize, kSize, QImage::Format_RGB32);
    const double separateMs = bench::BestMs(kRounds, [&] { view.SeparateLabels(); });
    const double paintMs = bench::BestMs(kRounds, [&] {
        CImageDC dc(image);
        view.OnDraw(&dc);
    });
    const double repaintMs = bench::BestMs(kRounds, [&] {
        view.SeparateLabels();
        CImageDC dc(image);
        view.OnDraw(&dc);
    });
    int labels = 0;
    for (int i = 0; i < view.GetElementCount(); ++i)
        labels += view.GetElement(i)->m_LabelGroup == 1 && view.GetElement(i)->IsVisible();
    std::printf("figure %s, %d elements, %d visible labels\n", midpoints ? "midpoints" : "natal (no midpoint kind)",
                view.GetElementCount(), labels);
    std::printf("compose with separation ms %.3f\n", composeMs);
    std::printf("separation alone ms %.3f\n", separateMs);
    std::printf("paint alone ms %.3f\n", paintMs);
    std::printf("composer ms %.3f\n", repaintMs);
    return 0;
}
