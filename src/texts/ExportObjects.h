#pragma once

class CDao;
class CFactorTexts;
class IExportView;

// Sections that several export writers share: the house and cusp-in-sign texts and the two
// chart-data tables.
class CExportObjects
{
public:
    explicit CExportObjects(IExportView* view) : m_pView(view) {}
    virtual ~CExportObjects() = default;

    // House meaning and cusp in sign of each house, by the option bits, from the given text kind.
    void WriteHouseTexts(CFactorTexts& texts, int textKind);
    void WriteHouseText(CDao& dao, int house);
    void WriteCuspInSignText(CDao& dao, int house);
    // Bodies with sign and house, then the aspects, of a single chart.
    void WriteChartData();
    // The same with the second chart's bodies in the first chart's houses.
    void WriteTransitChartData();
    // Person 1's bodies in person 2's houses, and every aspect between the two charts.
    void WriteSynastryChartData();

private:
    enum class Tables { Single, Transit, Synastry };
    void WriteTables(Tables kind);
    void WriteHouseBlocks(const CDao& dao);

    IExportView* m_pView;
};
