#pragma once

#include "panels/ChartControl.h"
#include "panels/ListGewichtungen.h"
#include "panels/PieChartCtrl.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/PropertySheet.h"

#include <QFont>
#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

class CKVObjects;

// The distribution page: the shown bodies weighed by their weighting points and summed by the
// qualities of their signs and the quadrants of their houses, as bars or pies, with the bodies
// of each category listed below by their glyphs.
class CDataPageGewicht : public CPropertyPage
{
public:
    // One shown body. Fields a kind of row does not use stay 0.
    struct PlanetInfo
    {
        QString glyph;
        QString name;
        int code = 0;
        COLORREF colour = 0;
        int sign = 0;
        int sign2 = 0;      // the sign field of a chart-2 row
        int house = 0;      // in the body's own chart
        int house2 = 0;     // in the other chart
        int house2Copy = 0;
        int32_t weight = 0;
        int32_t loaded = 0;
    };

    // The categories of the four quarters, in the list's order.
    enum Category {
        Cardinal, Fixed, Mutable,
        Fire, Earth, Air, Water,
        Masculine, Feminine,
        Quadrant1, Quadrant2, Quadrant3, Quadrant4,
        CategoryCount
    };
    enum Quarter { Modalities, Elements, Temperaments, Quadrants, QuarterCount };

    // Resets the weighting points to the built-in ones, as every page does.
    CDataPageGewicht();
    ~CDataPageGewicht() override;

    void SetModel(CKVObjects* model) { m_pModel = model; }

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnSize(UINT type, int cx, int cy) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    // Rebuilds the rows of the kind from the model, then everything drawn from them.
    void OnChartChanged(int rebuild, int kind);
    void Recompute(int repaint);
    // Bars or pies; both are always filled, so nothing is computed again.
    void ToggleDiagram();
    int GetDiagram() const { return m_nDiagram; }
    // The weighting dialog over the rows of chart 1; on OK the weights are saved and applied.
    void OnWeightSettings();

    void FillPlanetRows();
    void FillSynastryRows();
    void FillSecondChartRows();

    void BuildModalityBars();
    void BuildElementBars();
    void BuildPolarityBars();
    void BuildQuadrantBars();
    void BuildSecondChartModalityBars();
    void BuildSecondChartElementBars();
    void BuildSecondChartPolarityBars();
    void BuildSecondChartQuadrantBars();
    void BuildSynastryModalityBars();
    void BuildSynastryElementBars();
    void BuildSynastryPolarityBars();
    void BuildSynastryQuadrantBars();

    void FillModalityPie();
    void FillElementPie();
    void FillPolarityPie();
    void FillQuadrantPie();
    void FillSynastryModalityPie();
    void FillSynastryElementPie();
    void FillSynastryPolarityPie();
    void FillSynastryQuadrantPie();

    const std::vector<PlanetInfo>& Rows1() const { return m_Rows1; }
    const std::vector<PlanetInfo>& Rows2() const { return m_Rows2; }
    std::vector<PlanetInfo>& Rows1() { return m_Rows1; }
    CChartControl& Bars(int quarter) { return m_Bars[std::size_t(quarter)]; }
    CPieChartCtrl& Pie(int quarter) { return m_Pies[std::size_t(quarter)]; }
    CListGewichtungen& List() { return m_List; }
    int GetChartKind() const { return m_nChartKind; }
    void SetChartKind(int kind) { m_nChartKind = kind; }

private:
    // Which sign or house of a row a builder reads.
    enum class Field { Sign, Sign2, House, House2, House2Copy };
    struct Member
    {
        uint32_t flag = 0;   // sign quality, or 0 for a quadrant
        int quadrant = 0;
    };
    static bool BelongsTo(const PlanetInfo& row, Field field, const Member& member);
    static bool LeftOut(const PlanetInfo& row, std::initializer_list<int> bodies);

    // The bars of one quarter from array 1.
    void BuildBars(Quarter quarter, Field field, std::initializer_list<int> leftOut, const QStringList& labels);
    // One bar per person and category, chart 1 before chart 2.
    void BuildSynastryBars(Quarter quarter, Field field1, Field field2, std::initializer_list<int> leftOut,
                           bool weightedGlyphsOnly);
    void FillPie(Quarter quarter, const QStringList& labels);

    CKVObjects* m_pModel = nullptr;
    std::vector<PlanetInfo> m_Rows1;
    std::vector<PlanetInfo> m_Rows2;
    int m_nChartKind = 0;
    int m_nDiagram = 0;
    QFont m_CaptionFont;
    CListGewichtungen m_List;
    std::array<CChartControl, QuarterCount> m_Bars;
    std::array<CPieChartCtrl, QuarterCount> m_Pies;
};
