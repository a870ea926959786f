#pragma once

#include "platform/gui/Dialog.h"
#include "platform/gui/Geometry.h"

// The page setup: the paper of the application's printer and the four margins (0.01 mm), always
// portrait. OK refuses margins that leave no room to print.
class CPageSetupDlg : public CDialog
{
public:
    explicit CPageSetupDlg(CWnd* parent = nullptr);

    CRect m_margins;
    CRect m_minMargins;
    int m_paperCode = 9;

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    // The paper codes offered, with their Spanish names.
    static QString PaperName(int paperCode);

private:
    int ChosenPaper() const;
    CRect ChosenMargins() const;
};
