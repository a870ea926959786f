#pragma once

#include "platform/gui/Dialog.h"

#include <cstdint>
#include <utility>
#include <vector>

// What the print and export options dialogs share: check boxes that stand for bits of the option
// word, "Todo" over a set of them, OK only while one of them is checked, the sunken frame.
class COptionsTemplateDlg : public CDialog
{
public:
    static constexpr UINT kAllBox = 1032;
    // The object name of the sunken frame's widget.
    static constexpr const char* kSunkenFrameName = "sunkenFrame";

    COptionsTemplateDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

    int m_nChartKind = 0;
    uint32_t m_nOptions = 0;  // working copy of the options word

    // "Todo" follows the boxes of the dialog's set; OK needs one of them checked.
    void UpdateAllCheck();

protected:
    // The boxes "Todo" acts on and checks for.
    virtual std::vector<UINT> AllSet() const = 0;

    bool IsChecked(UINT id) const;
    void SetChecked(UINT id, bool checked);
    // The word with the bits of the given boxes read from them; every other bit as it was, so
    // that bits only the other command's dialog shows survive an OK here.
    uint32_t WithBoxBits(uint32_t word, const std::vector<std::pair<UINT, uint32_t>>& boxes) const;
    // Grey on the top and left, white on the bottom and right, 4 pixels inside the client area
    // above the OK button, wherever the dialog's size and the button go.
    void AddSunkenFrame();
};
