#include "input/PlaceList.h"

#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "input/InputIds.h"
#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QPushButton>
#include <QTimer>

namespace {

// Columns of the list: heading string and width in pixels.
struct Column
{
    int heading;
    int width;
};
constexpr Column kColumns[] = {
    {InputIds::kStrPlace, 200},
    {InputIds::kStrCountry, 100},
    {InputIds::kStrLongitude, 60},
    {InputIds::kStrLatitude, 60},
};

QString AtlasErrorText(const QString& path, const QString& error)
{
    return QStringLiteral("No se puede leer el atlas de lugares\n%1\n\n%2").arg(path, error);
}

}  // namespace

CPlaceList::CPlaceList(CDaoDatabase* database, CWnd* parent) : CDialog(IDD, parent), m_pDatabase(database)
{
    SetDialogSize(QSize(322, 191));
    MapCommand(IDC_CANCEL_BUTTON, [this] { OnCancel(); });
    MapNotify(LVN_ITEMCHANGED, IDC_PLACES, [this](UINT, const void*, LRESULT*) { OnItemChanged(); });
    MapNotify(NM_DBLCLK, IDC_PLACES, [this](UINT, const void*, LRESULT*) { OnDoubleClick(); });
}

CPlaceList::~CPlaceList() = default;

int CPlaceList::FindPlace(const QString& name)
{
    m_strName = name;
    return DoModal();
}

void CPlaceList::CreateControls()
{
    AddControl(IDOK, new QPushButton, QRect(7, 170, 50, 14));
    AddControl(IDC_CANCEL_BUTTON, new QPushButton, QRect(63, 170, 50, 14));
    m_List.Create(this, IDC_PLACES, MapDialogRect(QRect(7, 7, 308, 156)));
    // The list comes first: the arrow keys choose a row as soon as the dialog shows.
    QWidget::setTabOrder(m_List.GetWidget(), GetDlgItem(IDOK));
    QWidget::setTabOrder(GetDlgItem(IDOK), GetDlgItem(IDC_CANCEL_BUTTON));
}

void CPlaceList::SetupColumns()
{
    int index = 0;
    for (const Column& column : kColumns) {
        m_List.InsertColumn(index, LoadString(column.heading), LVCFMT_LEFT, column.width);
        ++index;
    }
}

int CPlaceList::Search()
{
    m_List.DeleteAllItems();
    m_nRows = 0;
    m_nSelectedRow = -1;
    m_Tried.clear();
    CDaoDatabase* db = m_pDatabase;
    if (!db) {
        if (!m_pOwnedDatabase)
            m_pOwnedDatabase = OpenAtlas();
        db = m_pOwnedDatabase.get();
    }
    const PlaceNameSearch search = SearchPlaceName(*db, m_strName);
    m_Tried = search.tried;
    if (search.rows.empty())
        return -1;
    m_nRows = int(search.rows.size());
    for (const PlaceRow& row : search.rows) {
        const int item = m_List.InsertItem(m_List.GetItemCount(), row.name);
        m_List.SetItemText(item, 1, row.country);
        m_List.SetItemText(item, 2, ShownCoordinateText(row.longitude));
        m_List.SetItemText(item, 3, row.latitude);
        m_List.SetItemData(item, std::uintptr_t(quint32(row.number)));
    }
    // A prefix search always asks, even for a single row.
    return search.widened ? 2 : m_nRows;
}

bool CPlaceList::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadString(InputIds::kStrChoosePlaceTitle));
    GetDlgItemAs<QPushButton>(IDC_CANCEL_BUTTON)->setText(LoadString(InputIds::kStrCancel));
    auto* ok = GetDlgItemAs<QPushButton>(IDOK);
    ok->setText(LoadString(InputIds::kStrOk));
    ok->setDefault(true);
    ok->setEnabled(false);
    ShowWindow(SW_HIDE);
    SetupColumns();
    m_nPlace = -1;

    int found = -1;
    try {
        found = Search();
    } catch (const CDaoException& e) {
        // The atlas is missing or unreadable: say which file, and cancel.
        const QString path = m_pDatabase && !m_pDatabase->GetName().isEmpty() ? m_pDatabase->GetName() : GetAtlasPath();
        m_pOwnedDatabase.reset();
        AfxMessageBox(AtlasErrorText(path, DaoReasonText(e)), MB_OK | MB_ICONEXCLAMATION);
        EndDialog(IDCANCEL);
        return false;
    }
    if (found == -1) {
        AfxMessageBox(InputIds::kStrPlaceNotFound);
        EndDialog(IDCANCEL);
        return false;
    }
    if (found == 1) {
        // The one exact match is taken before the dialog is ever shown.
        m_nPlace = qint32(quint32(m_List.GetItemData(0)));
        EndDialog(IDOK);
        return false;
    }
    m_List.GetWidget()->setFocus(Qt::OtherFocusReason);
    return true;
}

void CPlaceList::OnItemChanged()
{
    m_nSelectedRow = m_List.GetNextItem(-1, LVNI_SELECTED);
    if (auto* ok = GetDlgItemAs<QPushButton>(IDOK))
        ok->setEnabled(m_nSelectedRow >= 0);
}

void CPlaceList::OnDoubleClick()
{
    if (m_nSelectedRow < 0 || !GetWidget())
        return;
    // Posted, as a pressed OK button would be, so the list finishes its own click first.
    QTimer::singleShot(0, GetWidget(), [this] { OnOK(); });
}

void CPlaceList::OnOK()
{
    const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
    // Without a selection OK is disabled; a scripted OK then leaves the dialog open.
    if (row < 0)
        return;
    m_nPlace = qint32(quint32(m_List.GetItemData(row)));
    EndDialog(IDOK);
}

void CPlaceList::OnCancel()
{
    m_nPlace = -1;
    EndDialog(IDCANCEL);
}
