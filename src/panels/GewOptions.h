#pragma once

#include "platform/gui/Dialog.h"
#include "panels/ListScrollBar.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/ListBox.h"
#include "platform/gui/SpinButtonCtrl.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class CDC;
class CGewOptions;

// The rows of the weighting dialog: glyph, name and weight, with a small horizontal spin button
// on the selected row that steps its weight between 0 and 20.
class CListGewOptions : public CListBox
{
public:
    static constexpr int kItemHeight = 18;
    static constexpr int kSpinWidth = 40;
    static constexpr int kLowest = 0;
    static constexpr int kHighest = 20;

    CListGewOptions();
    ~CListGewOptions() override;

    bool Create(CWnd* parent, UINT id, const QRect& rect, bool visible = true);

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void OnPaint() override;
    // A step of the spin button: the selected row takes its position.
    void OnHScroll(UINT sbCode, int pos, CWnd* scrollBar) override;

    CSpinButtonCtrl* Spin() const { return m_pSpin.get(); }

    CGewOptions* m_pDialog = nullptr;

private:
    std::unique_ptr<CSpinButtonCtrl> m_pSpin;
    CListScrollBar m_Scroll;
};

// The weighting points of the shown bodies. The page fills the rows before the run and reads
// them back after OK.
class CGewOptions : public CDialog
{
public:
    struct PlanetInfo
    {
        QString glyph;
        QString name;
        int code = 0;
        COLORREF colour = 0;
        int32_t weight = 0;
    };

    explicit CGewOptions(CWnd* parent = nullptr);

    void CreateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(UINT id, int code) override;
    void OnSelChangeList();

    CListGewOptions m_List;
    PlanetInfo m_Current;
    std::vector<PlanetInfo> m_Rows;
};
