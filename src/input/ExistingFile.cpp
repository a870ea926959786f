/*
 * Shows the paths in m_Paths as a sorted list and lets the user delete one file or leave them as
 * they are. The caller fills m_Paths before DoModal, since OnInitDialog copies it into the list.
 * The selection drives the delete button, and OnOK removes the file from disk first and from
 * m_Paths second. The end code together with what is left in m_Paths tells the caller what
 * happened.
 */
#include "input/ExistingFile.h"

#include "input/InputIds.h"
#include "model/StringIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

CExistingFile::CExistingFile(CWnd* parent) : CDialog(IDD, parent)
{
    SetDialogSize(QSize(317, 73));
    MapCommand(IDC_IGNORE_ALL, [this] { EndDialog(kIgnoreAll); });
}

void CExistingFile::CreateControls()
{
    auto* remove = new QPushButton;
    remove->setDefault(true);
    AddControl(IDOK, remove, QRect(71, 52, 55, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(128, 52, 55, 14));
    AddControl(IDC_IGNORE_ALL, new QPushButton, QRect(185, 52, 55, 14));
    auto* list = new QListWidget;
    list->setSortingEnabled(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    AddControl(IDC_PATHS, list, QRect(7, 13, 303, 34));
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] { OnSelectionChanged(); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [this] { OnOK(); });
    AddControl(IDC_TEXT, new QLabel, QRect(7, 2, 302, 8));
}

bool CExistingFile::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadString(InputIds::kStrWarning));
    GetDlgItemAs<QLabel>(IDC_TEXT)->setText(LoadString(InputIds::kStrChartExists));
    GetDlgItemAs<QPushButton>(IDOK)->setText(LoadString(InputIds::kStrDelete));
    GetDlgItemAs<QPushButton>(IDCANCEL)->setText(LoadString(InputIds::kStrIgnore));
    GetDlgItemAs<QPushButton>(IDC_IGNORE_ALL)->setText(LoadString(InputIds::kStrIgnoreAll));
    auto* list = GetDlgItemAs<QListWidget>(IDC_PATHS);
    list->addItems(m_Paths);
    // Clearing an empty selection raises no signal, so the handler is called directly to give the
    // delete button its first state, disabled.
    list->clearSelection();
    OnSelectionChanged();
    return true;
}

void CExistingFile::OnSelectionChanged()
{
    const auto* list = GetDlgItemAs<QListWidget>(IDC_PATHS);
    GetDlgItem(IDOK)->setEnabled(list && !list->selectedItems().isEmpty());
}

void CExistingFile::OnOK()
{
    const auto* list = GetDlgItemAs<QListWidget>(IDC_PATHS);
    const QList<QListWidgetItem*> selected = list ? list->selectedItems() : QList<QListWidgetItem*>();
    // A double click gets here without the button, so its disabled state is not enough.
    if (selected.isEmpty())
        return;
    // The path is taken from the item's text, because the sorted rows need not follow the order of
    // m_Paths.
    const QString path = selected.first()->text();
    // A file that stays on disk stays listed: the user hears it could not be deleted.
    if (!QFile::remove(path)) {
        AfxMessageBox(IDS_CANNOT_DELETE, MB_OK | MB_ICONEXCLAMATION);
        EndDialog(kDeleted);
        return;
    }
    // Exact: on this file system "A.kvd" and "a.kvd" may both stand in one folder.
    m_Paths.removeOne(path);
    EndDialog(kDeleted);
}

void CExistingFile::OnCancel()
{
    EndDialog(kIgnore);
}
