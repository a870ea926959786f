#pragma once

#include "controls/Label.h"
#include "controls/YSplitterWnd.h"
#include "panels/ChartList.h"
#include "panels/UserGraphik.h"
#include "platform/gui/PropertySheet.h"

#include <cstdint>

class CDataView;
class CElementCode;
class CKVCalc;
class CKVObjects;
class QPlainTextEdit;

// The chart-data page of the data sheet: one of three tables of the chart (bodies in sign and
// house, house cusps with their bodies, daily motions and distances) for person 1 or 2, and below
// it the text of the factor clicked in the table.
class CDataPageChatrtDaten : public CPropertyPage
{
public:
    CDataPageChatrtDaten();
    ~CDataPageChatrtDaten() override;

    void SetSources(CKVObjects* model, CElementCode* factor);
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
    int DisplayMode() const;
    CChartList& List() { return m_List; }
    CLabel& Caption() { return m_Caption; }
    QPlainTextEdit* TextPane() const;
    CKVObjects* Model() const { return m_pModel; }
    CElementCode* Factor() const { return m_pFactor; }
    CDataView* View() const;

private:
    // Rows of bodies; chart2 picks the bodies, otherHouses their house among the other chart's.
    void BuildBodyRows(bool chart2, bool otherHouses, bool houseTable);
    void FinishTable(int table, int stringId);
    void BuildHouseRows(bool chart2Houses);
    void SelectRemembered();
    void ReadIntoPane(int textKind, const int numbers[3], const QString* midpointId);
    void ShowNumbers(int elementKind, int textKind, int first, int second, int third);
    void ShowPane(bool text);

    CKVObjects* m_pModel = nullptr;
    CElementCode* m_pFactor = nullptr;
    QString m_strText;
    int m_nTable = 0;
    int m_nRow = 0;
    CUserGraphik m_Thumbnail;
    CChartList m_List;
    CLabel m_Caption;
    CySplitterWnd m_Splitter;
    int m_nChartKind = 0;
    int m_nPerson = 0;
};
