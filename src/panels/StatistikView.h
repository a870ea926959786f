#pragma once

#include "controls/TrackLookButton.h"
#include "controls/YSplitterWnd.h"
#include "panels/ListScrollBar.h"
#include "panels/StatSearch.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/View.h"

#include <vector>

class CDC;
class CFont;
class CKVObjects;
class CStatistikView;
class IChartDocument;
class IStatistikHost;

// Fonts of the statistics rows: the symbol face at a character height, and the views' label face.
namespace StatDraw {
void SelectSymbolFont(CDC& dc, CFont& font, int characterHeight);
void SelectLabelFont(CDC& dc, CFont& font, int characterHeight, int weight);
// A one-character symbol text of a glyph byte.
QString Glyph(unsigned char code);
} // namespace StatDraw

// A list of the statistics views: a vertical scroll bar at its right edge while its rows do not
// all fit; the rows are drawn left of it.
class CStatList : public CListBox
{
public:
    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);
    CListScrollBar& GetScrollBar() { return m_Scroll; }
    // The right edge of the rows: the client width less the bar's.
    int RowsRight() const;

    // Hands the row to DrawRow narrowed to the rows' right edge and clipped there, so that no
    // list draws under the bar.
    void DrawItem(LPDRAWITEMSTRUCT dis) final;

protected:
    // Draws one row inside its rectangle; the base draws its text.
    virtual void DrawRow(LPDRAWITEMSTRUCT row) { CListBox::DrawItem(row); }

private:
    CListScrollBar m_Scroll;
};

// The result list of a statistics view: the listed names; a double click opens the chart of the
// selected one.
class CStatResultList : public CStatList
{
public:
    void OnLButtonDblClk(UINT flags, QPoint point) override;
};

// What the three statistics views share: the result list below the splitter bar, the buttons
// "Calcular" and "Borrar lista de personas" in the band above, the search loops over the known
// charts or over the listed persons, opening a listed chart, and the person list of the host.
class CStatistikView : public CView
{
public:
    CStatistikView();
    ~CStatistikView() override;

    // Without a host the view keeps a person list of its own.
    void SetHost(IStatistikHost* host) { m_pHost = host; }
    IStatistikHost* GetHost() const { return m_pHost; }

    // Refills the choices from the current chart and the result list from the person list.
    virtual void UpdateLists() = 0;
    void FillResultList();
    void OnCalcular();
    void OnClearPersons();
    void OnOpenPerson();

    IChartDocument* GetCurrentChartDocument() const;
    CKVObjects* GetCurrentModel() const;

    CStatResultList& GetResultList() { return m_ResultList; }
    CTrackLookButton& GetCalcButton() { return m_Calcular; }
    CTrackLookButton& GetClearButton() { return m_ClearPersons; }
    CySplitterWnd& GetSplitter() { return m_Splitter; }
    // The listed persons as the result list shows them.
    const std::vector<StatPerson>& GetRows() const { return m_Rows; }
    // What the band above the lists says of them: how many persons are listed, once a search
    // ran or while the list holds any; empty otherwise.
    QString CountText() const;

    void OnInitialUpdate() override;
    void OnPaint() override;
    void OnLButtonDown(UINT flags, QPoint point) override;

protected:
    // The test of this view's choices, read from its controls.
    virtual StatCriterion MakeCriterion() = 0;
    // The choice lists above the splitter bar and any further buttons.
    virtual void CreateChoices() = 0;
    void CreateButton(CTrackLookButton& button, int caption, UINT id, UINT normal, UINT hot, UINT disabled);
    // The band, the splitter bar and the result list below the given height of the choices.
    void PlaceCommon(int cx, int cy, int listHeight);

    QStringList& Names();
    QStringList& Paths();
    void SearchAll();
    void SearchResults();
    void SendProgress(UINT message, WPARAM wParam, LPARAM lParam);

    CStatResultList m_ResultList;
    CySplitterWnd m_Splitter;
    CTrackLookButton m_Calcular;
    CTrackLookButton m_ClearPersons;

private:
    // The band's count shows what the result list holds now.
    void RepaintCount();

    IStatistikHost* m_pHost = nullptr;
    bool m_Searched = false;
    QStringList m_OwnNames;
    QStringList m_OwnPaths;
    std::vector<StatPerson> m_Rows;
};
