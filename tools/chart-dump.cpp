// Loads a chart file, shows it as a chart kind and prints what the calculation gave, one line per
// item, tab-separated:
//   chart-dump CHART.kvd [KIND]      (KIND 0..14, natal when none is given)
// body   index  longitude  wheel  sign  house  speed  retrograde   (chart 2 bodies: "body2";
//        signs 0-11 from Aries, houses 0-11 from the first)
// cusp   house  longitude  wheel  sign
// asc / mc      longitude
// aspect bodyA  bodyB  type  exact angle   (a body of chart 2 carries the flag 64)
// The ephemeris folder is the shared folder's "Ephe", else SE_EPHE_PATH, else the system's.
// A failed calculation prints the failure and ends with status 1.
#include "ChartToolSetup.h"
#include "model/ChartFile.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KosmosEx.h"
#include "model/ModelConstants.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cmath>
#include <cstdio>

namespace {

double Longitude(double wheel, double ascendant)
{
    if (IsFailedValue(wheel))
        return wheel;
    const double l = std::fmod(wheel + ascendant, 360.0);
    return l < 0 ? l + 360.0 : l;
}

void PrintBodies(const char* tag, CKVPlanets& bodies, double ascendant)
{
    for (int i = 0; i < kBodyCount; ++i) {
        const CKVPlanet& b = *bodies.GetAt(i);
        std::printf("%s\t%d\t%.6f\t%.6f\t%d\t%d\t%.6f\t%d\n", tag, i, Longitude(b.m_Longitude, ascendant), b.m_Longitude,
                    b.m_Sign, b.m_House, b.m_Speed, b.m_Retrograde);
    }
}

void PrintHouses(const char* tag, CKVHouses& houses, double ascendant)
{
    for (int h = 0; h < kHouseCount; ++h) {
        const CKVHouse& c = houses.m_Houses[h];
        std::printf("%s\t%d\t%.6f\t%.6f\t%d\n", tag, h + 1, Longitude(c.m_Cusp, ascendant), c.m_Cusp, c.m_Sign);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: chart-dump CHART.kvd [KIND]\n");
        return 2;
    }
    int kind = 0;
    if (argc == 3 && !charttool::ParseKind("chart-dump", QString::fromLocal8Bit(argv[2]), kind))
        return 2;
    if (!charttool::SetUpCalculation("chart-dump", true))
        return 1;

    CKVObjects model;
    const ChartFileResult loaded = CChartFile::Load(QString::fromLocal8Bit(argv[1]), model);
    if (!loaded.Ok()) {
        std::fprintf(stderr, "chart-dump: %s\n", qPrintable(loaded.message));
        return 1;
    }
    std::printf("name\t%s\n", qPrintable(model.GetPersonInfo()->GetName()));
    if (model.ShowChart(kind) == 0 || !model.GetCalc()) {
        std::fprintf(stderr, "chart-dump: the chart of kind %d (%s) cannot be calculated%s%s\n", kind,
                     qPrintable(model.GetChartKindName()), CKosmosEx::EphemerisFolderProblem().isEmpty() ? "" : ": ",
                     qPrintable(CKosmosEx::EphemerisFolderProblem()));
        return 1;
    }
    std::printf("kind\t%d\t%s\n", kind, qPrintable(model.GetChartKindName()));
    std::printf("houses\t%c\t%s\n", model.GetHouseSystem(), qPrintable(model.GetHouseSystemName()));

    CKVCalc& calc = *model.GetCalc();
    CKVHouses* houses = calc.GetHouses();
    const double ascendant = houses ? houses->m_Ascendant : 0.0;
    const bool twoCharts = calc.GetPlanets2() && calc.GetPlanets2() != calc.GetPlanets();
    if (calc.GetPlanets())
        PrintBodies("body", *calc.GetPlanets(), ascendant);
    if (twoCharts)
        PrintBodies("body2", *calc.GetPlanets2(), ascendant);
    if (houses) {
        PrintHouses("cusp", *houses, ascendant);
        std::printf("asc\t%.6f\nmc\t%.6f\n", houses->m_Ascendant, houses->m_Midheaven);
    }
    if (CKVHouses* houses2 = calc.GetHouses2(); houses2 && houses2 != houses) {
        PrintHouses("cusp2", *houses2, ascendant);
        std::printf("asc2\t%.6f\nmc2\t%.6f\n", houses2->m_Ascendant, houses2->m_Midheaven);
    }
    if (CKVAspects* aspects = calc.GetAspects()) {
        for (int a = 0; a < kBodyCount; ++a)
            for (int b = twoCharts ? 0 : a + 1; b < kBodyCount; ++b) {
                const CKVAspect& cell = *aspects->GetAt(a, b);
                if (cell.GetType() < 0 || cell.GetType() >= kAspectTypeCount)
                    continue;
                std::printf("aspect\t%d\t%d\t%d\t%.6f\n", a, twoCharts ? b | kSecondChartFlag : b, cell.GetType(),
                            cell.m_ExactAngle);
            }
    }
    return 0;
}
