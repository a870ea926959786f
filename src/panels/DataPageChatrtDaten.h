#pragma once

#include "controls/Label.h"
#include "panels/ChartList.h"
#include "panels/DataPage.h"

#include <cstdint>

class CKVCalc;

// The chart-data page of the data sheet: one of three tables of the chart (bodies in sign and
// house, house cusps with their bodies, daily motions and distances) for person 1 or 2, and below
// it the text of the factor clicked in the table.
class CDataPageChatrtDaten : public CDataPage
{
public:
    CDataPageChatrtDaten();
    ~CDataPageChatrtDaten() override;

    void SetChartKind(int kind) { m_nChartKind = kind; }
    void SetPerson(int person) { m_nPerson = person; }

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnSize(UINT type, int cx, int cy) override;

    // Change notice (message 7000) and the data view's refresh.
    void OnChartChanged(int rebuild);
    void ShowTableById(UINT commandId);
    // "Nativo" (0) or "Pareja" (1): the current table for that person, whatever the kind.
    void ShowTable(int person);

    void ShowPlanets();
    void ShowPlanetsInChart2Houses();
    void ShowPlanetsOfChart2();
    void ShowMidpoints();
    void ShowHouses();
    void ShowHousesWithChart2Bodies();
    void ShowChart2Houses();
    void ShowSpeeds();
    void ShowSpeedsOfChart2();

    void ShowFactorText();
    void ShowMidpointText();
    void ShowVocationalText();
    // The ruler-in-house key of the current factor's body among the optioned cusps, or 0.
    uint32_t GetRulerKey() const;
    // The text lookup of the chart kind.
    void ShowText();

    void SelectRowBody(uint32_t rowKey);
    void ShowRowInChart(uint32_t rowKey);

    int GetTable() const { return m_nTable; }
    int GetPerson() const { return m_nPerson; }
    int GetRememberedRow() const { return m_nRow; }
    int GetChartKind() const { return m_nChartKind; }
    CChartList& List() { return m_List; }
    CLabel& Caption() { return m_Caption; }

private:
    // Rows of bodies; chart2 picks the bodies, otherHouses their house among the other chart's.
    void BuildBodyRows(bool chart2, bool otherHouses, bool houseTable);
    void FinishTable(int table, int stringId);
    void BuildHouseRows(bool chart2Houses);
    void SelectRemembered();
    void ShowNumbers(int elementKind, int textKind, int first, int second, int third);

    int m_nTable = 0;
    int m_nRow = 0;
    CChartList m_List;
    CLabel m_Caption;
    int m_nPerson = 0;
};
