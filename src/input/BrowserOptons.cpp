/*
 * Offers the names from TextDatabaseNames in a drop-down and keeps the chosen one for the caller.
 * CreateControls lays out the controls without wording; OnInitDialog looks them up by id, so it
 * needs them to exist, then sets the captions and fills the list. The two meet in m_database,
 * which follows the selection and not the OK button, so a name is held after Cancel too.
 */
#include "input/BrowserOptons.h"

#include "input/BrowserIds.h"
#include "input/Dao.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

CBrowserOptons::CBrowserOptons(CWnd* parent) : CDialog(BrowserIds::kOptionsDialog, parent)
{
    SetDialogSize(QSize(186, 117));
}

void CBrowserOptons::CreateControls()
{
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(39, 96, 50, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(91, 96, 50, 14));
    auto* combo = new QComboBox;
    combo->setEditable(false);
    AddControl(BrowserIds::kDatabaseCombo, combo, QRect(7, 78, 172, 12));
    // The combo as context object ends the connection with it.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [this, combo](int) { m_database = combo->currentText(); });
    auto* text = new QLabel;
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(BrowserIds::kOptionsText, text, QRect(7, 4, 172, 47));
    auto* warning = new QLabel;
    warning->setWordWrap(true);
    warning->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AddControl(BrowserIds::kOptionsWarning, warning, QRect(7, 54, 172, 21));
}

bool CBrowserOptons::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadString(BrowserIds::kStrOptionsTitle));
    GetDlgItemAs<QLabel>(BrowserIds::kOptionsText)->setText(LoadString(BrowserIds::kStrOptionsText));
    GetDlgItemAs<QLabel>(BrowserIds::kOptionsWarning)->setText(LoadString(BrowserIds::kStrOptionsWarning));
    GetDlgItemAs<QPushButton>(IDOK)->setText(LoadString(BrowserIds::kStrOk));
    GetDlgItemAs<QPushButton>(IDCANCEL)->setText(LoadString(BrowserIds::kStrCancel));

    // The text databases of the text folder, sorted as the list shows them.
    // The shipped editions and the user's groups.
    QStringList names = TextDatabaseNames();
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    auto* combo = GetDlgItemAs<QComboBox>(BrowserIds::kDatabaseCombo);
    combo->addItems(names);
    combo->setCurrentIndex(names.isEmpty() ? -1 : 0);
    // Qt signals only a change of index, and adding items to an empty combo already selects the
    // first, so the call above may signal nothing. Reading the text here sets m_database either
    // way; without names it becomes empty.
    m_database = combo->currentText();
    return true;
}
