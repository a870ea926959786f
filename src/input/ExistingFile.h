#pragma once

#include "platform/gui/Dialog.h"

#include <QStringList>

// Asks what to do about two chart files of the same name: delete the chosen one (1), ignore (2)
// or ignore all further duplicates (1017). The caller fills m_Paths with the known path first
// and the newly found one second; a deleted path leaves the array.
class CExistingFile : public CDialog
{
public:
    static constexpr UINT IDD = 168;
    static constexpr UINT IDC_PATHS = 1142;
    static constexpr UINT IDC_TEXT = 1140;
    static constexpr UINT IDC_IGNORE_ALL = 1017;
    static constexpr int kDeleted = 1;
    static constexpr int kIgnore = 2;
    static constexpr int kIgnoreAll = 1017;

    explicit CExistingFile(CWnd* parent = nullptr);

    QStringList m_Paths;

    void CreateControls() override;
    bool OnInitDialog() override;
    // "Borrar".
    void OnOK() override;
    void OnCancel() override;

private:
    void OnSelectionChanged();
};
