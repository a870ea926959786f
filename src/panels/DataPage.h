#pragma once

#include "controls/YSplitterWnd.h"
#include "panels/UserGraphik.h"
#include "platform/gui/PropertySheet.h"

#include <cstdint>
#include <initializer_list>

class CDataView;
class CElementCode;
class CKVObjects;
class QPlainTextEdit;

// A page of the data sheet that shows a factor's text: the chart and factor it shows and, below a
// splitter bar, the read-only text pane or the chart thumbnail while the chart view shows the
// text as a page.
class CDataPage : public CPropertyPage
{
public:
    ~CDataPage() override;

    // Set by the data view before the page window exists.
    void SetSources(CKVObjects* model, CElementCode* factor);

    CKVObjects* Model() const { return m_pModel; }
    CElementCode* Factor() const { return m_pFactor; }
    CDataView* View() const;
    QPlainTextEdit* TextPane() const;
    CUserGraphik& Thumbnail() { return m_Thumbnail; }
    CySplitterWnd& Splitter() { return m_Splitter; }
    // The model's view mode of its chart kind: 0 one chart, 1 two charts, 2 the transit family.
    int DisplayMode() const;

protected:
    CDataPage(UINT dialogId, UINT barId, UINT paneId, UINT thumbnailId);

    static int TextKindOf(int chartKind);

    // Splitter bar, text pane and thumbnail, after the page's own controls.
    void CreateLowerPane();
    // The controls above the bar, text pane and thumbnail below it; the bar at two thirds.
    void BindSplitter(std::initializer_list<UINT> above);
    void Place(UINT id, int x, int y, int cx, int cy);
    // Text pane and thumbnail fill the page below the bar.
    void PlaceLowerPane(int cx, int cy);
    void ShowPane(bool text);

    // Reads one text into the pane; the no-row and unreadable cases empty it.
    void ReadIntoPane(int textKind, const int numbers[3], const QString* midpointId);
    void ReadMidpointIntoPane(int textKind, uint32_t key);
    // While the chart view's text panel is open the text is shown there as a page; true then.
    bool ShowPageIfPanelOpen(int elementKind, int textKind, const int numbers[3]);
    void ShowPageOrText(int elementKind, int textKind, const int numbers[3]);
    void ShowMidpointPageOrText(uint32_t key);

    CKVObjects* m_pModel = nullptr;
    CElementCode* m_pFactor = nullptr;
    int m_nChartKind = 0;
    CySplitterWnd m_Splitter;
    CUserGraphik m_Thumbnail;

private:
    UINT m_barId;
    UINT m_paneId;
    UINT m_thumbnailId;
};
