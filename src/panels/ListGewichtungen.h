#pragma once

#include "panels/ListScrollBar.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/ListBox.h"

#include <QString>

#include <array>

class CDC;
class CDataPageGewicht;
class QScrollBar;

// The seventeen rows below the distribution's charts: a heading per quarter and one row per
// category with the glyphs of its bodies in their colours. Numbers are left to the charts.
class CListGewichtungen : public CListBox
{
public:
    static constexpr int kRows = 17;
    static constexpr int kCategories = 13;
    static constexpr int kGlyphLeft = 100;
    static constexpr int kGlyphStep = 16;
    static constexpr int kItemHeight = 18;

    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);

    void SetPage(const CDataPageGewicht* page) { m_pPage = page; }
    // The width the page gives the rows; the sideways scroll bar follows the glyph texts.
    void SetHorizontalExtent(int extent);
    int GetHorizontalExtent() const { return m_nHorizontalExtent; }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    // One row onto a device context, the item rectangle in the list's client coordinates.
    void DrawRow(CDC* dc, int index, const CRect& rect);
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;

    // Cardinal, fixed, mutable, fire, earth, air, water, masculine, feminine, quadrants 1-4.
    std::array<QString, kCategories> m_Glyphs;
    int m_nGlyphStep = kGlyphStep;

private:
    void PlaceScrollBar();
    int ScrollOffset() const;

    const CDataPageGewicht* m_pPage = nullptr;
    int m_nHorizontalExtent = 0;
    QScrollBar* m_pScroll = nullptr;
    CListScrollBar m_Rows;
};
