/*
 * Serves as both the find and the replace form, chosen by a flag fixed at construction. The
 * members hold the values outside the controls: OnInitDialog copies them in and OnOK copies them
 * back. SetValues writes to the controls alone, so its values reach the getters only once OnOK has
 * run.
 */
#include "texts/FindReplaceDlg.h"

#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "texts/ExportIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr UINT kFindLabel = 1004;
constexpr UINT kReplaceLabel = 1005;
}  // namespace

CFindReplaceDlg::CFindReplaceDlg(bool replace, const QString& find, const QString& replacement, CWnd* parent)
    : CDialog(kIdd, parent), m_bReplace(replace), m_find(find), m_replace(replacement)
{
}

void CFindReplaceDlg::CreateControls()
{
    // The replace form has one row more: it is 18 units taller, 78 against 60, and what follows
    // the edits starts 18 units lower, at 43 instead of 25.
    SetDialogSize(QSize(230, m_bReplace ? 78 : 60));
    AddControl(kFindLabel, new QLabel, QRect(7, 9, 50, 10));
    AddControl(kFindEdit, new QLineEdit, QRect(60, 7, 163, 13));
    int top = 25;
    if (m_bReplace) {
        AddControl(kReplaceLabel, new QLabel, QRect(7, 27, 50, 10));
        AddControl(kReplaceEdit, new QLineEdit, QRect(60, 25, 163, 13));
        top = 43;
    }
    AddControl(kMatchCase, new QCheckBox, QRect(60, top, 163, 10));
    AddControl(IDOK, new QPushButton, QRect(112, top + 15, 56, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(170, top + 15, 53, 14));
}

bool CFindReplaceDlg::OnInitDialog()
{
    // Caption, labels and buttons: "caption\nfind label\nreplace label\ncase\nOK".
    const int id = m_bReplace ? textids::IDS_REPLACE : textids::IDS_FIND;
    // Parts count from 0. The find form skips part 2, so both strings must keep the same five-part
    // order.
    SetWindowText(LoadStringPart(id, 0));
    if (auto* label = GetDlgItemAs<QLabel>(kFindLabel))
        label->setText(LoadStringPart(id, 1));
    if (auto* edit = GetDlgItemAs<QLineEdit>(kFindEdit))
        edit->setText(m_find);
    if (m_bReplace) {
        if (auto* label = GetDlgItemAs<QLabel>(kReplaceLabel))
            label->setText(LoadStringPart(id, 2));
        if (auto* edit = GetDlgItemAs<QLineEdit>(kReplaceEdit))
            edit->setText(m_replace);
    }
    if (auto* box = GetDlgItemAs<QCheckBox>(kMatchCase)) {
        box->setText(LoadStringPart(id, 3));
        box->setChecked(m_matchCase);
    }
    if (auto* ok = GetDlgItemAs<QPushButton>(IDOK)) {
        ok->setText(LoadStringPart(id, 4));
        ok->setDefault(true);
    }
    if (auto* cancel = GetDlgItemAs<QPushButton>(IDCANCEL))
        cancel->setText(QStringLiteral("Cancelar"));
    return true;
}

void CFindReplaceDlg::OnOK()
{
    if (auto* edit = GetDlgItemAs<QLineEdit>(kFindEdit))
        m_find = edit->text();
    // The find form has no such edit, so m_replace keeps the text given to the constructor.
    if (auto* edit = GetDlgItemAs<QLineEdit>(kReplaceEdit))
        m_replace = edit->text();
    if (auto* box = GetDlgItemAs<QCheckBox>(kMatchCase))
        m_matchCase = box->isChecked();
    // The base call comes last, so the controls are read before the dialog ends.
    CDialog::OnOK();
}

// Call this after OnInitDialog, which would otherwise overwrite the edits and the box with the
// members. In the find form the replacement is ignored.
void CFindReplaceDlg::SetValues(const QString& find, const QString& replacement, bool matchCase)
{
    if (auto* edit = GetDlgItemAs<QLineEdit>(kFindEdit))
        edit->setText(find);
    if (auto* edit = GetDlgItemAs<QLineEdit>(kReplaceEdit))
        edit->setText(replacement);
    if (auto* box = GetDlgItemAs<QCheckBox>(kMatchCase))
        box->setChecked(matchCase);
}
