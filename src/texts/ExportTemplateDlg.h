#pragma once

#include "input/OptionsTemplateDlg.h"

// The export options shown before an export: which sections go into the pane, the forecast's
// date order, the glyph headings, and whether the dialog is shown next time.
class CExportTemplateDlg : public COptionsTemplateDlg
{
public:
    explicit CExportTemplateDlg(CWnd* parent = nullptr);

    uint32_t m_nOptions2 = 0;  // working copy of the second word

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    void SetTexts();
    void OnAll();
    void OnSectionCheck(UINT id);
    void OnSortOrder();

protected:
    std::vector<UINT> AllSet() const override;

private:
    bool IsForecast() const { return m_nChartKind >= 7 && m_nChartKind <= 9; }
};
