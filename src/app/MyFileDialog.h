#pragma once

#include "platform/gui/FileDialog.h"

// The open dialog with a taller file list, so that more charts show at once.
class CMyFileDialog : public CFileDialog
{
public:
    using CFileDialog::CFileDialog;
    static constexpr int kExtraHeight = 150;

protected:
    void OnInitDialog(QFileDialog& dialog) override;
};
