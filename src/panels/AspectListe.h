#pragma once

#include "panels/DataPageList.h"

#include <QString>

#include <cstdint>
#include <vector>

class CDataPageAsp;

// The aspect page's owner-drawn list: one row per aspect (body, aspect, body glyphs, orb and
// angle), or in the midpoint chart a table of midpoint aspects grouped by body with one column
// per aspect type. A click or key makes the row's aspect the document's current factor.
class CAspectListe : public CDataPageList
{
public:
    struct CAspectInfo {
        int headingBody = -1; // midpoint heading row: the body; pair rows -1
        COLORREF headingColour = 0;
        QString headingGlyph;
        QString leftGlyph;
        QString rightGlyph;
        QString aspectGlyph;
        COLORREF leftColour = 0;
        COLORREF rightColour = 0;
        COLORREF aspectColour = 0;
        QString orbText;
        QString angleText;
        int aspectType = 0;
        uint32_t key = 0;
    };
    struct CHAspects {
        COLORREF colour = 0;
        QString glyph;
        int aspectType = 0;
    };

    explicit CAspectListe(CDataPageAsp* page = nullptr) : m_pPage(page) {}

    void AddRow(const CAspectInfo& row) { m_Rows.push_back(row); }
    void ClearRows() { m_Rows.clear(); }
    int RowCount() const { return int(m_Rows.size()); }
    const CAspectInfo& Row(int i) const { return m_Rows[std::size_t(i)]; }
    void AddHeader(const CHAspects& header) { m_Headers.push_back(header); }
    void ClearHeaders() { m_Headers.clear(); }
    int HeaderCount() const { return int(m_Headers.size()); }
    void SetChartKind(int kind) { m_nChartKind = kind; }
    int GetChartKind() const { return m_nChartKind; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnKeyUp(UINT vk) override;

    // What the tooltip of the selected row says; empty when it has none.
    QString ToolTipText() const;
    bool IsCellCursor() const { return m_bHandCursor; }

private:
    void DrawAspectRow(LPDRAWITEMSTRUCT dis);
    void DrawMidpointRow(LPDRAWITEMSTRUCT dis);
    void SelectRowFactor();

    CDataPageAsp* m_pPage = nullptr;
    std::vector<CAspectInfo> m_Rows;
    std::vector<CHAspects> m_Headers;
    int m_nChartKind = 0;
};
