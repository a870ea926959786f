#include "app/MyFileDialog.h"

#include <QFileDialog>

void CMyFileDialog::OnInitDialog(QFileDialog& dialog)
{
    // The list takes the extra height; the name, type and buttons stay below it.
    dialog.resize(dialog.sizeHint().width(), dialog.sizeHint().height() + kExtraHeight);
    CFileDialog::OnInitDialog(dialog);
}
