#pragma once

#include "platform/gui/Dialog.h"

#include <QString>

// Find or replace in the text editor: the text to find, in the replace form also its
// replacement, and whether letter case must match.
class CFindReplaceDlg : public CDialog
{
public:
    static constexpr UINT kIdd = 28012;
    static constexpr UINT kFindEdit = 1001;
    static constexpr UINT kReplaceEdit = 1002;
    static constexpr UINT kMatchCase = 1003;

    CFindReplaceDlg(bool replace, const QString& find, const QString& replacement, CWnd* parent);

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;

    QString GetFindText() const { return m_find; }
    QString GetReplaceText() const { return m_replace; }
    bool MatchCase() const { return m_matchCase; }
    // What a scripted answer stands for, as a user would type it.
    void SetValues(const QString& find, const QString& replacement, bool matchCase);

private:
    bool m_bReplace;
    QString m_find;
    QString m_replace;
    bool m_matchCase = false;
};
