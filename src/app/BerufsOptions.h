#pragma once

class QPainter;

#include "model/Globals.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListBox.h"

#include <array>
#include <cstdint>

class IChartDocument;

// One row per house with a check picture; a click toggles the house.
class CBerusList : public CListBox
{
public:
    static constexpr int kItemHeight = 17;

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void DrawRow(QPainter& painter, int index, const QRect& rect);
    void OnLButtonUp(UINT flags, QPoint point) override;

    IChartDocument* m_pDocument = nullptr;
    std::array<int32_t, kHouseCount> m_Switches{};   // 1 = the house is evaluated
};

// Which of the twelve houses the vocational chart evaluates.
class CBerufsOptions : public CDialog
{
public:
    static constexpr UINT IDD = 160;
    static constexpr UINT IDC_HOUSE_LIST = 1005;

    CBerufsOptions(CWnd* parent, IChartDocument* document);

    void CreateControls() override;
    bool OnInitDialog() override;

    CBerusList m_List;
    // Offered back to the opener unchanged: the dialog has no control for the sign rulers.
    std::array<int32_t, kSignCount> m_SignRulers{};
};
