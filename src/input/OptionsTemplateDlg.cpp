#include "input/OptionsTemplateDlg.h"

#include "platform/core/MessageBoxIds.h"
#include "platform/gui/FrameworkIds.h"

#include <QCheckBox>
#include <QFrame>

bool COptionsTemplateDlg::IsChecked(UINT id) const
{
    const auto* box = GetDlgItemAs<QCheckBox>(id);
    return box && box->isChecked();
}

void COptionsTemplateDlg::SetChecked(UINT id, bool checked)
{
    if (auto* box = GetDlgItemAs<QCheckBox>(id))
        box->setChecked(checked);
}

void COptionsTemplateDlg::UpdateAllCheck()
{
    bool all = true;
    bool any = false;
    for (UINT id : AllSet()) {
        const bool on = IsChecked(id);
        all = all && on;
        any = any || on;
    }
    SetChecked(kAllBox, all);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(any);
}

uint32_t COptionsTemplateDlg::WithBoxBits(uint32_t word, const std::vector<std::pair<UINT, uint32_t>>& boxes) const
{
    for (const auto& [id, bit] : boxes)
        word = IsChecked(id) ? (word | bit) : (word & ~bit);
    return word;
}

void COptionsTemplateDlg::AddSunkenFrame(const QRect& dialogUnits)
{
    auto* frame = new QFrame(GetWidget());
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Light, Qt::white);
    frame->setPalette(palette);
    frame->setGeometry(MapDialogRect(dialogUnits).adjusted(4, 4, -4, -4));
    frame->lower();
}
