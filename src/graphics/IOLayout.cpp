/*
 * Lets the user pick or type a project name, keeping an owner-drawn list, a name field and the
 * buttons in step. A selected row's title is copied to the name field, which OnOK and OnPreview
 * read to build m_strName. m_bSaveMode and m_pDesigner must be set before the dialog opens, since
 * OnInitDialog already depends on them. In open mode a preview goes to the designer at once, so
 * OnCancel has to bring the earlier state back. The number of project files is cached separately
 * from the dialog.
 */
#include "graphics/IOLayout.h"

#include "graphics/ChartDesigner.h"
#include "graphics/ChartDesignerHost.h"
#include "graphics/DesignerIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Resources.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace designer;

namespace {
struct CountCache
{
    QString folder;
    QDateTime stamp;
    int count = 0;
    bool valid = false;
};
CountCache& Cache()
{
    static CountCache cache;
    return cache;
}
} // namespace

// A different folder path or modification time triggers a new count. The time is read before
// counting, so a change made during the count can still show up as a newer time at the next call.
int CIOLayout::ProjectCount()
{
    CountCache& cache = Cache();
    const QString folder = CIO::GetSharedFolder();
    const QDateTime stamp = QFileInfo(folder).lastModified();
    if (!cache.valid || cache.folder != folder || cache.stamp != stamp) {
        cache.folder = folder;
        cache.stamp = stamp;
        cache.count = CIO::CountLayoutFiles();
        cache.valid = true;
    }
    return cache.count;
}

// Dropping the valid mark forces a recount even if the folder's modification time still equals the
// cached one, as it can after two quick changes.
void CIOLayout::RefreshProjectCount()
{
    Cache().valid = false;
    ProjectCount();
}

// ---- list ----

int CIOLayoutList::ListProjectFiles()
{
    m_files = QDir(CIO::GetSharedFolder()).entryList({QStringLiteral("*.alt")}, QDir::Files);
    return int(m_files.size());
}

// Rows are added without text; drawing and deletion look the name up in m_files by row number, so
// both must keep the same indexes. An empty folder disables preview, OK and delete, and typing a
// name enables the first two again through OnNameChanged.
void CIOLayoutList::Fill()
{
    ResetContent();
    const int n = ListProjectFiles();
    for (int i = 0; i < n; ++i)
        AddString();
    CIOLayout& d = *m_dialog;
    if (n == 0) {
        for (QPushButton* button : {d.m_btnPreview, d.m_btnOK, d.m_btnDelete})
            button->setEnabled(false);
        d.m_edit->clear();
        return;
    }
    for (QPushButton* button : {d.m_btnDelete, d.m_btnPreview, d.m_btnOK})
        button->setEnabled(true);
    SetCurSel(0);
    for (int i = 0; i < n; ++i) {
        if (m_files[i].compare(g_LastLayout, Qt::CaseInsensitive) == 0) {
            SetCurSel(i);
            break;
        }
    }
    ShowSelectedTitle();
}

void CIOLayoutList::ShowSelectedTitle()
{
    const int row = GetCurSel();
    if (!m_files.isEmpty() && row >= 0 && row < m_files.size())
        m_dialog->m_edit->setText(CIOLayout::Title(m_files[row]));
}

void CIOLayoutList::DrawItem(LPDRAWITEMSTRUCT dis)
{
    DrawOnPainter(*dis, RowPainter::AsSelected, [&](QPainter& painter) {
        DrawRow(painter, int(dis->itemID), dis->rcItem.ToQRect(), (dis->itemState & ODS_SELECTED) != 0);
    });
}

void CIOLayoutList::DrawRow(QPainter& painter, int index, const QRect& rect, bool selected)
{
    if (GetCount() == 0 || index < 0 || index >= m_files.size())
        return;
    QRect row = rect;
    // The first 20 pixels hold the file image, so the selection colour fills just the part with
    // the title.
    row.setLeft(rect.left() + 20);
    painter.fillRect(row, QColorFromRef(GetSysColor(selected ? COLOR_BTNFACE : COLOR_WINDOW)));
    painter.drawImage(QPoint(rect.left(), rect.top() + 1), Resources::LoadBitmap(IDB_PROJECT_FILE));
    QFont font(QStringLiteral("Liberation Sans"));
    // The old raster face has nothing smaller than its 8-point size.
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(rect.left() + 20, rect.top(), rect.width() - 20, rect.height()), Qt::AlignLeft | Qt::AlignTop,
                     CIOLayout::Title(m_files[index]));
}

void CIOLayoutList::OnLButtonUp(UINT flags, QPoint point)
{
    ShowSelectedTitle();
    CListBox::OnLButtonUp(flags, point);
}

void CIOLayoutList::OnLButtonDblClk(UINT flags, QPoint point)
{
    // The title goes into the name field first because OnOK takes the name from there. A double
    // click that hits no row does not close the dialog.
    if (ItemFromPoint(point) >= 0) {
        ShowSelectedTitle();
        m_dialog->OnOK();
    }
    CListBox::OnLButtonDblClk(flags, point);
}

bool CIOLayoutList::OnEvent(QEvent* event)
{
    // The key may have moved the selection, so the title is copied at its release; this event is
    // not passed on to CListBox::OnEvent.
    if (event->type() == QEvent::KeyRelease) {
        ShowSelectedTitle();
        return false;
    }
    return CListBox::OnEvent(event);
}

// ---- dialog ----

CIOLayout::CIOLayout(CWnd* parent) : CDialog(IDD_PROJECT, parent), m_list(this)
{
    SetDialogSize(QSize(236, 191));
}

CIOLayout::~CIOLayout() = default;

// Without a separator both searches give -1, and -1 + 1 = 0 keeps the name from its start. The
// last dot decides: "work/Plan.v2.alt" becomes "Plan.v2", while ".alt" becomes empty, which OnOK
// and OnPreview reject.
QString CIOLayout::Title(const QString& name)
{
    QString file = name.mid(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')) + 1);
    const qsizetype dot = file.lastIndexOf(u'.');
    return dot < 0 ? file : file.left(dot);
}

QString CIOLayout::ProjectFileName(const QString& text)
{
    return QStringLiteral("%1.alt").arg(Title(text));
}

void CIOLayout::CreateControls()
{
    m_list.Create(this, IDC_ITEM_LIST, MapDialogRect(QRect(7, 7, 152, 155)));
    m_list.SetItemHeight(kProjectRowHeight);
    m_edit = static_cast<QLineEdit*>(AddControl(IDC_PROJECT_NAME, new QLineEdit, QRect(7, 166, 152, 14)));
    m_btnPreview = static_cast<QPushButton*>(AddControl(IDC_PROJECT_PREVIEW, new QPushButton, QRect(169, 103, 59, 14)));
    m_btnStandard = static_cast<QPushButton*>(AddControl(IDC_PROJECT_STANDARD, new QPushButton, QRect(169, 119, 59, 14)));
    m_btnDelete = static_cast<QPushButton*>(AddControl(IDC_PROJECT_DELETE, new QPushButton, QRect(169, 134, 59, 14)));
    m_btnOK = static_cast<QPushButton*>(AddControl(IDOK, new QPushButton, QRect(169, 149, 59, 14)));
    m_btnCancel = static_cast<QPushButton*>(AddControl(IDCANCEL, new QPushButton, QRect(169, 165, 59, 14)));
    m_btnOK->setDefault(true);
}

bool CIOLayout::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Kept so that OnCancel knows the project remembered at the opening, whatever g_LastLayout
    // holds by then.
    m_strStartName = g_LastLayout;
    if (!m_bSaveMode && m_pDesigner) {
        if (CKVObjects* model = m_pDesigner->Model())
            m_opening.reset(new Snapshot{model->m_SingleLayout, model->m_TwoChartLayout, model->m_Info});
    }
    SetupButtons();
    m_list.Fill();
    return true;
}

void CIOLayout::SetupButtons()
{
    if (m_bSaveMode) {
        SetWindowText(LoadStringPart(IDS_SAVE_TITLE, 0));
        m_btnStandard->hide();
        m_btnPreview->hide();
    } else {
        SetWindowText(LoadStringPart(IDS_OPEN_TITLE, 0));
        m_btnStandard->show();
        m_btnPreview->show();
    }
    m_btnPreview->setText(LoadStringPart(IDS_PREVIEW, 0));
    m_btnStandard->setText(LoadStringPart(IDS_STANDARD, 0));
    m_btnDelete->setText(LoadStringPart(IDS_DELETE, 0));
    m_btnOK->setText(LoadStringPart(IDS_OK, 0));
    m_btnCancel->setText(LoadStringPart(IDS_CANCEL, 0));
}

bool CIOLayout::OnCommand(UINT id, int code)
{
    if (id == IDC_PROJECT_NAME) {
        if (code == EN_CHANGE)
            OnNameChanged();
        return true;
    }
    if (code == BN_CLICKED) {
        switch (id) {
        case IDC_PROJECT_PREVIEW: OnPreview(); return true;
        case IDC_PROJECT_STANDARD: OnStandard(); return true;
        case IDC_PROJECT_DELETE: OnDelete(); return true;
        default: break;
        }
    }
    return CDialog::OnCommand(id, code);
}

void CIOLayout::OnNameChanged()
{
    const bool named = !m_edit->text().isEmpty();
    m_btnOK->setEnabled(named);
    m_btnPreview->setEnabled(named);
}

void CIOLayout::OnOK()
{
    // A name without a title would make the hidden file ".alt"; it names no project.
    const QString title = Title(m_edit->text());
    // Returning before CDialog::OnOK leaves the dialog open for another name.
    if (title.isEmpty())
        return;
    m_strName = ProjectFileName(m_edit->text());
    CDialog::OnOK();
}

void CIOLayout::OnPreview()
{
    if (m_bSaveMode || !m_pDesigner)
        return;
    if (Title(m_edit->text()).isEmpty())
        return;
    m_strName = ProjectFileName(m_edit->text());
    // Tells OnCancel that the chart may differ from the snapshot. The dialog stays open, so more
    // previews can follow.
    m_previewed = true;
    m_pDesigner->LoadProject(m_strName);
}

// Open mode goes back in one of two ways: a project remembered at the opening is loaded again,
// previewed or not; otherwise the snapshot is put back if there was a preview. Save mode just
// closes.
void CIOLayout::OnCancel()
{
    if (!m_bSaveMode && m_pDesigner) {
        if (!Title(m_strStartName).isEmpty()) {
            m_strName = ProjectFileName(m_strStartName);
            m_pDesigner->LoadProject(m_strName);
        } else if (m_previewed && m_opening) {
            // No project was remembered: the chart gets back what it showed at the opening, and
            // no project becomes the remembered one.
            CIO().SaveLastLayout(QString());
            if (CKVObjects* model = m_pDesigner->Model()) {
                model->m_SingleLayout = m_opening->single;
                model->m_TwoChartLayout = m_opening->twoChart;
                model->m_Info = m_opening->info;
                // The restored settings must be in the model before the type switches are applied,
                // and the document is refreshed last so that it picks up the result.
                if (CKVAspects* aspects = model->GetCalc()->GetAspects())
                    aspects->ApplyTypeSwitches();
                if (IDesignerDocument* document = m_pDesigner->FindActiveDocument())
                    document->RefreshDesignerData();
            }
        }
    }
    CDialog::OnCancel();
}

void CIOLayout::OnStandard()
{
    m_edit->clear();
    if (m_pDesigner)
        m_pDesigner->OnStandardDesign();
    // Ends the dialog without OnOK or OnCancel, so m_strName is not set here and the standard
    // design is not undone.
    EndDialog(0);
}

void CIOLayout::OnDelete()
{
    const int row = m_list.GetCurSel();
    if (row < 0 || row >= m_list.m_files.size())
        return;
    if (AfxMessageBox(LoadStringPart(IDS_SURE, 0), MB_YESNO) != IDYES)
        return;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the folder's name
    // stays plain text.
    const QString path = QStringLiteral("%1%2").arg(CIO::GetSharedFolder(), m_list.m_files[row]);
    if (!QFile::remove(path)) {
        AfxMessageBox(LoadStringPart(IDS_CANNOT_DELETE, 0), MB_OK);
        return;
    }
    // The count is renewed first; Fill then reads the folder again and renumbers the rows, so row
    // must not be used after it.
    RefreshProjectCount();
    m_list.Fill();
}
