#pragma once

#include "panels/DataPageList.h"

#include <QString>

#include <cstdint>
#include <vector>

class CDataPageChatrtDaten;

// The chart-data page's owner-drawn list: the rows of its planets, houses or speeds table. Only
// the selected row has parts (glyph, sign, house) that show tooltips and answer clicks.
class CChartList : public CDataPageList
{
public:
    struct PlanetInfo {
        QString glyph;       // body glyph, or the first body's glyph of a midpoint
        QString glyph2;      // empty, or the second body's glyph of a midpoint
        int code1 = 0;       // first and second body of a midpoint
        int code2 = 0;
        QString name;        // the body's name (houses tables)
        COLORREF colour = 0;
        COLORREF colour2 = 0;
        int body = 0;        // 0-36, with 0x40 for a body of chart 2
        COLORREF signColour = 0;
        QString signGlyph;
        QString houseName;
        QString signPosition;
        QString housePosition;
        int houseA = 0;      // planets tables: house index 0-11; houses tables: number 1-12
        int sign = 0;
        int houseB = 0;      // planets tables: number 1-12; houses tables: index 0-11
        QString speed;
        QString distance;
    };
    struct HouseInfo {
        QString cusp;
        QString signGlyph;
        COLORREF signColour = 0;
        QString houseName;
    };
    // The parts of the selected row.
    enum Part { NoPart, GlyphPart, SignPart, HousePart };

    explicit CChartList(CDataPageChatrtDaten* page = nullptr) : m_pPage(page) {}

    // One item per body row with its key; item 0 selected.
    void FillFromRows(int chartKind);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnMouseMove(UINT flags, QPoint point) override;
    void OnLButtonUp(UINT flags, QPoint point) override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;
    void OnKeyUp(UINT vk) override;

    Part TipPartAt(QPoint point) const;
    Part ClickPartAt(QPoint point) const;
    // The tooltip text of a point of the selected row; empty outside its parts.
    QString TipTextAt(QPoint point) const;
    bool IsZoneCursor() const { return m_bHandCursor; }
    // The menu resource of a right click in a chart kind; 0 for none.
    static UINT PopupMenuFor(int chartKind);

    PlanetInfo m_Planet;
    std::vector<PlanetInfo> m_Planets;
    HouseInfo m_House;
    std::vector<HouseInfo> m_Houses;

private:
    void DrawBackground(LPDRAWITEMSTRUCT dis);
    void DrawPlanetRow(LPDRAWITEMSTRUCT dis);
    void DrawHouseRow(LPDRAWITEMSTRUCT dis);
    void DrawSpeedRow(LPDRAWITEMSTRUCT dis);
    CRect SelectedRect() const;
    Part PartAt(QPoint point, int glyphRight) const;

    CDataPageChatrtDaten* m_pPage = nullptr;
    CRect m_SelRect;
    int m_nSelItem = -1;
};
