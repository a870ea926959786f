/*
 * Fills the browser's right pane with one row for the parent folder, each visible sub-folder and
 * each chart of the current folder, and carries out what the user does with those rows. FillList
 * builds the list control's rows and m_rows in step, so a row number from the control is also an
 * index for RowAt. Mouse and keys pass through the Watcher, which turns them into drags, commands
 * or OpenRow, while list notifications reach the view through OnNotify. A folder change goes
 * through the browser: ChangeFolder stores the new folder there and sends kMsgSyncFolder, which
 * selects it in the tree. Any refill makes row numbers and BrowserRow pointers stale, so code that
 * moves or deletes several files gathers what it needs first and refills last.
 */
#include "input/BrowserListView.h"

#include "input/Browser.h"
#include "input/BrowserIds.h"
#include "input/BrowserOptons.h"
#include "input/DirTreeCtrl.h"
#include "model/ChartFile.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/Markers.h"
#include "platform/core/Archive.h"
#include "platform/core/FileMove.h"
#include "platform/core/ModalHook.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/RegularFile.h"
#include "platform/core/Services.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/Resources.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTreeWidget>

#include <cmath>

namespace {

// Says which charts kept their old text database, and why.
const QString kNotAssigned =
    QStringLiteral("No se ha cambiado la base de datos de texto de estos horóscopos:\n%1");

constexpr QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);

// The framework's multiply-divide, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator)
{
    // The product is formed in double, so a large width cannot overflow int. MulDiv(601, 8, 20) is
    // 240.4 and gives 240; MulDiv(5, 1, 2) is 2.5 and gives 3.
    return int(std::lround(double(number) * numerator / denominator));
}

QString Joined(const QString& folder, const QString& name)
{
    // The root already ends with a slash: "/" and "a.kvd" give "/a.kvd", while "/home" and "a.kvd"
    // give "/home/a.kvd".
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

bool IsChartName(const QString& name)
{
    return name.endsWith(QLatin1String(".kvd"), Qt::CaseInsensitive);
}

// The header of a chart file into a fresh person: 1 read, 0 when the file is no chart or is
// damaged, -1 when it cannot be opened (such a file is still listed, without data).
int ReadHeader(const QString& path, CKVPersonInfo& person)
{
    QFile file(path);
    if (!OpenRegularFileForReading(file))
        return -1;
    // The magic is checked before the person is read, so the bytes of some other file are never
    // taken for person data. Reading stops after the person, since the list needs nothing from the
    // rest of the chart.
    try {
        CArchive ar(&file, CArchive::load);
        if (CIO::ReadChartMagic(ar) != QLatin1String(kChartMagic))
            return 0;
        person.Serialize(ar);
        return 1;
    } catch (const CArchiveException&) {
        // The person may be half filled by now; the caller has to drop it on 0, as FillList does.
        return 0;
    }
}

}  // namespace

// Sees the list's mouse and keys: drags, the context menu, Enter.
class CAdvancedListCtrl::Watcher : public QObject
{
public:
    explicit Watcher(CAdvancedListCtrl* owner) : m_owner(owner) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt does not support exceptions that leave an event handler, so they end here. The event
        // then counts as handled and goes no further.
        try {
            return Filter(watched, event);
        } catch (const std::exception& e) {
            qWarning("chart browser: %s", e.what());
            return true;
        }
    }

private:
    // True swallows the event, false lets the tree widget handle it as usual.
    bool Filter(QObject*, QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                // The press is only remembered and still reaches the view, which does the
                // selecting. Whether it becomes a drag is decided in MouseMove.
                m_pressPos = mouse->position().toPoint();
                m_pressRow = m_owner->HitTest(m_pressPos);
            }
            return false;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (m_owner->m_dragRow >= 0) {
                m_owner->DragOver(mouse->globalPosition().toPoint());
                return true;
            }
            // Past the distance the drag is ours (charts) or nobody's: the view's own would carry
            // the rows away to nowhere.
            if ((mouse->buttons() & Qt::LeftButton) && m_pressRow >= 0
                && (mouse->position().toPoint() - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
                // The pressed row is cleared before the drag is tried. When BeginDrag refuses, as
                // for a folder, the following moves do not try again until the next press. With a
                // drag distance of 10, a press at (50, 20) and a move to (56, 25) gives 6 + 5 = 11
                // and starts the drag.
                const int row = m_pressRow;
                m_pressRow = -1;
                m_owner->BeginDrag(row);
                return true;
            }
            return false;
        }
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            m_pressRow = -1;
            if (mouse->button() == Qt::LeftButton && m_owner->m_dragRow >= 0) {
                // The release belongs to the drag, so the view does not get to see it as the end
                // of a click.
                m_owner->EndDrag(mouse->globalPosition().toPoint());
                return true;
            }
            return false;
        }
        case QEvent::ContextMenu: {
            const auto* menu = static_cast<QContextMenuEvent*>(event);
            m_owner->ShowContextMenu(menu->globalPos());
            return true;
        }
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
                // What the context menu's "Borrar horóscopo" would do, when it would be enabled.
                m_owner->SendCommand(BrowserIds::ID_DELETE_CHART);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                if (CBrowser* browser = m_owner->ListView() ? m_owner->ListView()->GetBrowser() : nullptr)
                    browser->PostCancel();
                return true;
            }
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && m_owner->ListView()) {
                CBrowserListView* view = m_owner->ListView();
                // Enter opens the focused row, which need not be the only selected one. Without a
                // focused row the number is -1 and OpenRow does nothing.
                view->OpenRow(m_owner->GetNextItem(-1, LVNI_FOCUSED));
                return true;
            }
            return false;
        }
        default:
            return false;
        }
    }

    CAdvancedListCtrl* m_owner;
    QPoint m_pressPos;
    int m_pressRow = -1;
};

CAdvancedListCtrl::CAdvancedListCtrl()
{
    MapCommand(BrowserIds::ID_DELETE_CHART, [this] { OnDelete(); });
    MapCommand(BrowserIds::ID_ASSIGN_TEXT_DATABASE, [this] { OnAssignTextDatabase(); });
    // Both update handlers need a selection and then test every selected row, so one unsuitable
    // row disables the command. Two charts and a folder can be deleted but not given a text
    // database; with ".." among them neither command is available.
    MapUpdate(BrowserIds::ID_ASSIGN_TEXT_DATABASE, [this](CCmdUI* ui) {
        bool charts = GetSelectedCount() > 0;
        for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
            const BrowserRow* entry = m_view ? m_view->RowAt(row) : nullptr;
            charts = charts && entry && entry->kind == BrowserRow::Kind::Chart;
        }
        ui->Enable(charts);
    });
    MapUpdate(BrowserIds::ID_DELETE_CHART, [this](CCmdUI* ui) {
        bool enable = GetSelectedCount() > 0;
        for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
            const BrowserRow* entry = m_view ? m_view->RowAt(row) : nullptr;
            enable = enable && entry && entry->kind != BrowserRow::Kind::Parent;
        }
        ui->Enable(enable);
    });
}

bool CAdvancedListCtrl::CreateList(CBrowserListView* view, const QRect& rect)
{
    m_view = view;
    if (!Create(view, BrowserIds::kListId, rect))
        return false;
    SetMultipleSelection(true);
    // A press on a selected row keeps the others selected, so that they can be dragged together.
    GetTree()->setDragEnabled(true);
    m_watcher = std::make_unique<Watcher>(this);
    // In a Qt item view the mouse events arrive at the viewport and the keys at the view itself,
    // so the watcher has to sit on both.
    GetTree()->installEventFilter(m_watcher.get());
    GetTree()->viewport()->installEventFilter(m_watcher.get());
    // With this policy Qt delivers a QContextMenuEvent, which is what the watcher waits for to
    // show the menu.
    GetTree()->setContextMenuPolicy(Qt::DefaultContextMenu);
    return true;
}

int CAdvancedListCtrl::InsertColumn(int column, const QString& heading, int format, int width)
{
    const int index = CListCtrl::InsertColumn(column, heading, format, width);
    // Only columns that were really made are counted; a negative index means the insertion failed.
    if (index >= 0)
        ++m_columnCount;
    return index;
}

// Starts a drag from a chart row and returns false, with nothing changed, for any other row. From
// here until EndDrag, m_dragRow >= 0 is the sign that a drag is running, which the watcher,
// DragOver and EndDrag all test.
bool CAdvancedListCtrl::BeginDrag(int row)
{
    const BrowserRow* dragged = m_view ? m_view->RowAt(row) : nullptr;
    CBrowser* browser = m_view ? m_view->GetBrowser() : nullptr;
    if (!dragged || dragged->kind != BrowserRow::Kind::Chart || !browser)
        return false;
    browser->SetDragging(true);
    m_dragRow = row;
    SetDropTarget(-1);

    // One picture of every chart row dragged, one below the other, on white.
    const QRect rowRect = GetItemRect(row);
    // At least one pixel each way, because a pixmap without area is null and cannot be painted on.
    const int rowHeight = std::max(1, rowRect.height());
    // The rows are gathered before painting, since the loop below takes rows out of the selection
    // and would disturb a walk over it.
    std::vector<int> rows;
    for (int r = GetNextItem(-1, LVNI_SELECTED); r >= 0; r = GetNextItem(r, LVNI_SELECTED))
        rows.push_back(r);
    QPixmap picture(std::max(1, rowRect.width()), rowHeight * std::max<int>(1, int(rows.size())));
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setFont(GetTree()->font());
        int y = 0;
        for (int r : rows) {
            const BrowserRow* entry = m_view->RowAt(r);
            if (!entry || entry->kind != BrowserRow::Kind::Chart) {
                // Folders and ".." leave the selection here. EndDrag walks the selection again at
                // the drop and so finds charts only.
                SetItemState(r, 0, LVIS_SELECTED);
                continue;
            }
            const CImageList* images = GetImageList(LVSIL_SMALL);
            const int image = GetItemImage(r);
            int x = 2;
            if (images && image >= 0 && image < images->GetImageCount()) {
                const QPixmap icon = images->GetImage(image);
                // The icon is centred in its row: in a 20-pixel row a 16-pixel icon starts 2
                // pixels down. The text then starts at x = 2 + 16 + 4 = 22.
                painter.drawPixmap(x, y + (rowHeight - icon.height()) / 2, icon);
                x += icon.width() + 4;
            }
            painter.setPen(Qt::black);
            painter.drawText(QRect(x, y, picture.width() - x, rowHeight), Qt::AlignVCenter | Qt::AlignLeft,
                             GetItemText(r, 0));
            y += rowHeight;
        }
    }
    m_dragPixmap = picture;
    delete m_dragImage;
    // A window of its own above everything, owned by the browser so it goes with it.
    auto* image = new QLabel(GetTree()->window(), Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
    // The browser must stay the active window while the picture is shown, or the drag would take
    // the focus from it.
    image->setAttribute(Qt::WA_ShowWithoutActivating);
    image->setPixmap(picture);
    image->resize(picture.size());
    image->setWindowOpacity(0.7);
    m_dragImage = image;
    if (QWidget* viewport = GetTree()->viewport(); viewport && viewport->isVisible()) {
        image->move(QCursor::pos() + QPoint(8, 8));
        image->show();
    }
    return true;
}

// Moves the drop highlight to the row, or removes it for -1. The old row is cleared before the new
// one is marked, so one row at most carries it. m_inHighlight turns away a nested call made while
// the states are changing, and an unchanged row returns early without repainting.
void CAdvancedListCtrl::SetDropTarget(int row)
{
    if (m_inHighlight || row == m_dropTarget)
        return;
    m_inHighlight = true;
    if (m_dropTarget >= 0)
        SetItemState(m_dropTarget, 0, LVIS_DROPHILITED);
    m_dropTarget = row;
    if (row >= 0)
        SetItemState(row, LVIS_DROPHILITED, LVIS_DROPHILITED);
    m_inHighlight = false;
}

void CAdvancedListCtrl::DragOver(const QPoint& globalPos)
{
    if (m_dragRow < 0)
        return;
    if (m_dragImage && m_dragImage->isVisible())
        m_dragImage->move(globalPos + QPoint(8, 8));
    QWidget* viewport = GetTree()->viewport();
    const QPoint local = viewport->mapFromGlobal(globalPos);
    // Outside the list's viewport the target is -1, so a highlight does not stay behind when the
    // pointer leaves for the tree. A chart row can be highlighted too; MoveOnItem is what refuses
    // it.
    SetDropTarget(viewport->rect().contains(local) ? HitTest(local) : -1);
    CBrowser* browser = m_view ? m_view->GetBrowser() : nullptr;
    if (CBrowserTreeView* treeView = browser ? browser->GetTreeView() : nullptr) {
        CDirTreeCtrl& tree = treeView->GetTree();
        QWidget* treeViewport = tree.GetTree()->viewport();
        const QPoint onTree = treeViewport->mapFromGlobal(globalPos);
        const bool inside = treeViewport->rect().contains(onTree);
        // The highlight changes with the picture out of the way.
        if (m_dragImage)
            m_dragImage->setUpdatesEnabled(false);
        // The tree's hit test gets a point in the tree widget's coordinates, hence the mapping
        // back from the viewport. Outside the tree, 0 removes its highlight.
        tree.SelectDropTarget(inside ? tree.HitTest(treeViewport->mapTo(tree.GetTree(), onTree)) : 0);
        if (m_dragImage)
            m_dragImage->setUpdatesEnabled(true);
    }
}

void CAdvancedListCtrl::EndDrag(const QPoint& globalPos)
{
    if (m_dragRow < 0)
        return;
    // The targets are worked out once more at the release point, which may differ from the last
    // move seen.
    DragOver(globalPos);
    delete m_dragImage;
    m_dragRow = -1;
    CBrowser* browser = m_view ? m_view->GetBrowser() : nullptr;
    if (browser)
        browser->SetDragging(false);
    CBrowserTreeView* treeView = browser ? browser->GetTreeView() : nullptr;
    // Both targets are read before their highlights are removed, because the highlight is where
    // the target is kept.
    const HTREEITEM treeTarget = treeView ? treeView->GetTree().GetDropHilightItem() : 0;
    if (treeView)
        treeView->GetTree().SelectDropTarget(0);
    const int target = m_dropTarget;
    SetDropTarget(-1);
    // A target row in the list comes before one in the tree. A drop on neither moves nothing.
    if (target >= 0 && m_view) {
        std::vector<int> rows;
        for (int r = GetNextItem(-1, LVNI_SELECTED); r >= 0; r = GetNextItem(r, LVNI_SELECTED))
            rows.push_back(r);
        // Only the last move refills the list. With rows 3, 5 and 6 the refresh flag is false,
        // false, true; an earlier refill would renumber the rows and the remaining numbers would
        // point at other files.
        for (size_t i = 0; i < rows.size(); ++i)
            m_view->MoveOnItem(rows[i], target, i + 1 == rows.size());
    } else if (treeTarget && treeView) {
        treeView->DropOnItem(treeTarget);
    }
}

void CAdvancedListCtrl::ShowContextMenu(const QPoint& globalPos)
{
    // Actions of the list's own: the program's shared ones take their state from the main
    // window, which knows nothing of these commands and is disabled while the browser runs.
    const std::optional<MenuResource> resource = Resources::LoadMenu(BrowserIds::kContextMenu);
    // The resource is expected to hold one popup as its first item, and that popup's items make up
    // the menu.
    if (!resource || resource->items.empty() || !resource->items.front().popup)
        return;
    QMenu popup;
    for (const MenuItemResource& item : resource->items.front().items) {
        if (item.separator) {
            popup.addSeparator();
            continue;
        }
        QAction* action = popup.addAction(item.text);
        CCmdUI state(item.id);
        // This runs the update handlers set in the constructor against the current selection. A
        // command that gets no answer stays disabled.
        state.DoUpdate(this, true);
        action->setEnabled(state.m_enabled.value_or(false));
        action->setData(item.id);
    }
    QAction* chosen = RunPopupMenu(popup, globalPos);
    if (chosen && chosen->isEnabled())
        SendCommand(chosen->data().toUInt());
}

// Builds the question from the selected rows. One chart named Ana gives "el horóscopo «Ana»" and
// one folder "el grupo «Ana»"; two rows give "estos 2 elementos:" and both names on the next line.
// The count is filled in before the names, so a "%1" within a name stays plain text.
QString CAdvancedListCtrl::DeleteQuestion()
{
    QStringList names;
    const BrowserRow* single = nullptr;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
        names << QStringLiteral("«%1»").arg(GetItemText(row, 0));
        // Holds the last row walked, which is the right one only because it is used when there is
        // exactly one name.
        single = m_view ? m_view->RowAt(row) : nullptr;
    }
    QString what;
    if (names.size() == 1 && single)
        what = (single->kind == BrowserRow::Kind::Folder ? QStringLiteral("el grupo %1") : QStringLiteral("el horóscopo %1"))
                   .arg(names.first());
    else
        what = QStringLiteral("estos %1 elementos:\n%2").arg(names.size()).arg(names.join(QStringLiteral(", ")));
    return QStringLiteral("¿Está seguro de que desea borrar %1?").arg(what);
}

void CAdvancedListCtrl::OnDelete()
{
    if (!m_view)
        return;
    if (MessageBoxWithCaption(DeleteQuestion(), LoadString(BrowserIds::kStrDeleteTitle), MB_YESNO | MB_ICONQUESTION)
        != IDYES)
        return;
    // Entries are copied, so the deletions below depend neither on the selection nor on m_rows.
    std::vector<BrowserRow> chosen;
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED))
        if (const BrowserRow* entry = m_view->RowAt(row))
            chosen.push_back(*entry);
    // The first chart met deletes all chosen charts, and the flag makes the later ones pass.
    // FillList puts folders above charts, so the folders come first: a group that is not empty
    // ends the command before any chart is deleted.
    bool chartsDone = false;
    for (const BrowserRow& entry : chosen) {
        if (entry.kind == BrowserRow::Kind::Folder) {
            // A group goes only when empty; one that is not ends the command.
            const QDir group(entry.path);
            // Hidden and system entries count as content, so a group that merely looks empty is
            // kept.
            if (!group.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty()) {
                AfxMessageBox(BrowserIds::kStrGroupNotEmpty);
                return;
            }
            QDir().rmdir(entry.path);
        } else if (entry.kind == BrowserRow::Kind::Chart && !chartsDone) {
            chartsDone = true;
            for (const BrowserRow& chart : chosen)
                if (chart.kind == BrowserRow::Kind::Chart)
                    CIO::DeleteChartFile(chart.path);
        }
    }
    // The list is read anew first, then the tree is told to select the browser's folder again.
    m_view->FillList();
    if (CBrowser* browser = m_view->GetBrowser())
        browser->SendMessage(BrowserIds::kMsgSyncFolder);
}

void CAdvancedListCtrl::OnAssignTextDatabase()
{
    if (!m_view)
        return;
    CBrowserOptons dialog(m_view);
    if (dialog.DoModal() != IDOK)
        return;
    const QString database = dialog.GetDatabase();
    QStringList failed;
    // Each chart is handled on its own, and a failure is noted without stopping the others.
    for (int row = GetNextItem(-1, LVNI_SELECTED); row >= 0; row = GetNextItem(row, LVNI_SELECTED)) {
        const BrowserRow* entry = m_view->RowAt(row);
        if (!entry || entry->kind != BrowserRow::Kind::Chart)
            continue;
        // Read whole before anything is written: a chart that cannot be read stays as it is.
        CKVObjects model;
        ChartFileResult result = CChartFile::Load(entry->path, model);
        if (result.Ok()) {
            model.GetPersonInfo()->SetTextDatabase(database);
            result = CChartFile::Save(entry->path, model);
        }
        // Covers both steps, since result holds the outcome of Save when Load succeeded and that
        // of Load otherwise.
        if (!result.Ok()) {
            QString line = QDir::toNativeSeparators(entry->path);
            if (!result.message.isEmpty())
                line += QStringLiteral(": ") + result.message;
            failed << line;
        }
    }
    // The list is not refilled: none of its columns shows the text database.
    if (!failed.isEmpty())
        AfxMessageBox(kNotAssigned.arg(failed.join(u'\n')), MB_OK | MB_ICONEXCLAMATION);
}

CBrowserListView::CBrowserListView() = default;
CBrowserListView::~CBrowserListView() = default;

CBrowser* CBrowserListView::GetBrowser() const
{
    // Null when the parent frame is not a CBrowser, which is why the callers test it.
    return dynamic_cast<CBrowser*>(GetParentFrame());
}

const BrowserRow* CBrowserListView::RowAt(int row) const
{
    // Any number outside the rows gives null, including the -1 that stands for no row, so callers
    // can pass on a search result untested. The pointer holds only until the next FillList.
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

void CBrowserListView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    if (!m_list.IsWindow())
        m_list.CreateList(this, GetClientRect());
    // Male, female and folder; the large ones for the icon view, the small ones for the rows.
    m_largeImages = CImageList();
    m_largeImages.Create(32, 32);
    m_largeImages.Add(Resources::LoadBitmap(BrowserIds::kLargeBitmap), kWhite);
    m_smallImages = CImageList();
    m_smallImages.Create(16, 16);
    const QImage signs = Resources::LoadBitmap(BrowserIds::kSmallBitmap);
    // The first 32 pixels are two 16-pixel pictures, which take indexes 0 and 1. The folder is
    // added after them and so gets index 2, as kImageFolder demands; the order must stay.
    if (!signs.isNull())
        m_smallImages.Add(signs.copy(0, 0, 32, 16), kWhite);
    m_smallImages.Add(Resources::LoadBitmap(BrowserIds::kFolderBitmap), BrowserIds::kFolderMask);
    m_list.SetImageList(&m_largeImages, LVSIL_NORMAL);
    m_list.SetImageList(&m_smallImages, LVSIL_SMALL);

    // The fractions add up to the whole width, and the fixed parts, -55 and +30, take 25 pixels
    // off. A width of 600 gives 185, 100, 90, 100 and 100, together 575. The window must be laid
    // out before this, as CreateBrowser sees to.
    const int w = GetClientRect().width();
    m_list.InsertColumn(0, LoadString(BrowserIds::kStrName), LVCFMT_LEFT, MulDiv(w, 8, 20) - 55);
    m_list.InsertColumn(1, LoadString(BrowserIds::kStrDate), LVCFMT_LEFT, MulDiv(w, 1, 6));
    m_list.InsertColumn(2, LoadString(BrowserIds::kStrTime), LVCFMT_LEFT, MulDiv(w, 1, 10) + 30);
    m_list.InsertColumn(3, LoadString(BrowserIds::kStrPlace), LVCFMT_LEFT, MulDiv(w, 1, 6));
    m_list.InsertColumn(4, LoadString(BrowserIds::kStrCountry), LVCFMT_LEFT, MulDiv(w, 1, 6));
    FillList();
    if (CBrowser* browser = GetBrowser())
        browser->SetPanesReady();
}

void CBrowserListView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size can arrive before OnInitialUpdate has made the list.
    if (m_list.IsWindow())
        m_list.MoveWindow(0, 0, cx, cy);
}

bool CBrowserListView::OnNotify(UINT id, int code, const void* extra, LRESULT* result)
{
    if (id != BrowserIds::kListId || !extra)
        return CView::OnNotify(id, code, extra, result);
    if (code == LVN_ITEMCHANGED) {
        OnItemChanged(*static_cast<const NMLISTVIEW*>(extra));
        return true;
    }
    if (code == NM_DBLCLK) {
        const int row = static_cast<const NMITEMACTIVATE*>(extra)->iItem;
        CWaitCursor wait;
        OpenRow(row);
        return true;
    }
    return CView::OnNotify(id, code, extra, result);
}

void CBrowserListView::OnItemChanged(const NMLISTVIEW& record)
{
    CBrowser* browser = GetBrowser();
    if (!(record.uChanged & LVIF_STATE))
        return;
    // Only a change of the selected bit counts. Focus changes and the drop highlight of a drag
    // also alter the state, but must leave OK as it is.
    if ((record.uNewState & LVIS_SELECTED) && !(record.uOldState & LVIS_SELECTED)) {
        m_focusedRow = record.iItem;
        const BrowserRow* entry = RowAt(record.iItem);
        if (browser)
            browser->EnableOk(entry && entry->kind == BrowserRow::Kind::Chart);
    } else if (!(record.uNewState & LVIS_SELECTED) && (record.uOldState & LVIS_SELECTED)) {
        m_focusedRow = -1;
        if (browser)
            browser->EnableOk(false);
    }
}

// "/home/ana/" loses its last slash and gives "/home". For "/home" the last slash is at 0, so the
// answer is "/", as it is for "/" itself and for a name without any slash.
QString CBrowserListView::ParentFolder(const QString& folder)
{
    QString path = folder;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

// Rebuilds the list from the disk, with ".." first, then the folders, then the charts. Control and
// m_rows are emptied together, and without a folder both stay empty.
void CBrowserListView::FillList()
{
    ++m_fillCount;
    CBrowser* browser = GetBrowser();
    const QString folder = browser ? browser->GetFolder() : QString();
    m_list.DeleteAllItems();
    m_rows.clear();
    m_focusedRow = -1;
    if (browser)
        browser->EnableOk(false);
    if (folder.isEmpty())
        return;

    // Both sides append, so the new row's index is the same in the control and in m_rows. Rows
    // must be added through here, and the control must not reorder them.
    const auto addRow = [this](const QString& text, int image, std::uintptr_t data, BrowserRow row) {
        const int index = m_list.InsertItem(m_list.GetItemCount(), text);
        m_list.SetItemImage(index, image);
        m_list.SetItemData(index, data);
        m_rows.push_back(std::move(row));
        return index;
    };
    const std::uintptr_t kFolderData = std::uintptr_t(uint32_t(-1));

    // The parent, except at a drive entry's root, then the sub-folders.
    const QStringList roots = browser->GetDriveRoots();
    // A top entry of the tree has no ".." row, even if its path has a parent: with "/media/disk"
    // among the roots, the list does not lead up to "/media".
    if (folder != QLatin1String("/") && !roots.contains(folder))
        addRow(QStringLiteral(".."), BrowserIds::kImageFolder, 0,
               {BrowserRow::Kind::Parent, ParentFolder(folder), 0});
    // Qt leaves the names unsorted because CSortStringArray puts them in its own order. Hidden
    // folders are not asked for, whereas hidden chart files are listed below.
    CSortStringArray folders(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort));
    folders.Sort();
    for (const QString& name : std::as_const(folders))
        addRow(name, BrowserIds::kImageFolder, kFolderData, {BrowserRow::Kind::Folder, Joined(folder, name), 0});
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);

    // The charts with their person's data; a file that is no chart stays out.
    const int firstChart = m_list.GetItemCount();
    const QStringList files =
        QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString& name : files) {
        if (!IsChartName(name))
            continue;
        const QString path = Joined(folder, name);
        CKVPersonInfo person;
        // Only 0 drops the file. With -1 the row is still added, showing what a fresh person
        // holds, so that the file can be moved or deleted from here.
        if (ReadHeader(path, person) == 0)
            continue;
        const CKVTimePlace& birth = person.GetBirthTimePlace();
        const COleDateTime moment = birth.GetDateTime();
        // The row shows the person's name, not the file's, so the path in BrowserRow is what
        // identifies the file. The item data carries the person id, from which CBrowser::OnClose
        // takes the remainder by 65536.
        const int row = addRow(person.GetName(), person.m_Sex != 0 ? BrowserIds::kImageMale : BrowserIds::kImageFemale,
                               std::uintptr_t(uint32_t(person.m_PersonId)),
                               {BrowserRow::Kind::Chart, path, person.m_PersonId});
        // Without a valid birth moment the date and time columns stay blank.
        if (moment.GetStatus() == COleDateTime::valid) {
            const COleDateTime day(moment.GetYear(), moment.GetMonth(), moment.GetDay(), 0, 0, 0);
            // 30 December 1899 is day zero of OLE dates, so this value is a pure time of day.
            // Seconds are dropped: 14:35:50 becomes 14:35:00.
            const COleDateTime hour(1899, 12, 30, moment.GetHour(), moment.GetMinute(), 0);
            m_list.SetItemText(row, 1, day.Format(VAR_DATEVALUEONLY));
            m_list.SetItemText(row, 2, hour.Format(VAR_TIMEVALUEONLY));
        }
        m_list.SetItemText(row, 3, birth.GetPlaceName());
        m_list.SetItemText(row, 4, birth.GetCountry());
    }
    // The first chart is selected only when no parent or folder row stands above it; otherwise row
    // 0 was already selected before the charts were read.
    if (firstChart == 0 && m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Goes to the parent folder for 0, and for any other value to the folder in the focused row. The
// list is not filled here; the message at the end hands the change over to the tree.
void CBrowserListView::ChangeFolder(int which)
{
    CBrowser* browser = GetBrowser();
    if (!browser)
        return;
    QString folder;
    if (which == 0) {
        folder = ParentFolder(browser->GetFolder());
    } else {
        const BrowserRow* entry = RowAt(m_list.GetNextItem(-1, LVNI_FOCUSED));
        if (!entry || entry->kind != BrowserRow::Kind::Folder)
            return;
        folder = entry->path;
    }
    browser->SetFolder(folder);
    browser->SetWindowText(browser->GetFolder());
    browser->SendMessage(BrowserIds::kMsgSyncFolder);
}

void CBrowserListView::OpenRow(int row)
{
    const BrowserRow* entry = RowAt(row);
    if (!entry)
        return;
    switch (entry->kind) {
    case BrowserRow::Kind::Parent:
        ChangeFolder(0);
        break;
    case BrowserRow::Kind::Folder:
        // ChangeFolder(-1) takes the focused row, so the focus has to be put on this row first.
        m_list.SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED);
        ChangeFolder(-1);
        break;
    case BrowserRow::Kind::Chart:
        // Closing with 1 queues all selected charts, not just this row.
        if (CBrowser* browser = GetBrowser())
            browser->CloseWith(1);
        break;
    }
}

int CBrowserListView::MoveFile(const QString& oldPath, const QString& newPath)
{
    // This also covers a drop into the folder the chart is already in: the new path is then the
    // file itself, and nothing happens.
    if (QFileInfo::exists(newPath))
        return 0;  // a file of the same name stays where it is, as does the moved one
    // Onto another file system a move is a copy: a full disk must not leave half a chart there.
    QString error;
    if (MoveFileSafely(oldPath, newPath, &error))
        return 1;
    AfxMessageBox(error, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

void CBrowserListView::ChartFileMoved(const QString& from, const QString& to)
{
    // Called only after a successful move, so that the users' entry and the open windows never
    // follow a file that stayed behind.
    CIO::RenameUsersEntry(from, to);
    // An open window of the chart would otherwise save it again at the old place.
    if (CBrowser* browser = GetBrowser())
        browser->TellChartFileMoved(from, to);
}

void CBrowserListView::MoveOnItem(int dragged, int target, bool refresh)
{
    const BrowserRow* source = RowAt(dragged);
    const BrowserRow* onto = RowAt(target);
    // Only a chart can be moved, and only onto a row that stands for a folder. ".." qualifies as
    // well: its path is the parent folder, so a drop there moves the chart one level up.
    if (source && onto && source->kind == BrowserRow::Kind::Chart && onto->kind != BrowserRow::Kind::Chart) {
        const QString from = source->path;
        const QString to = Joined(onto->path, CIO::GetFileNameOfPath(from));
        if (MoveFile(from, to))
            ChartFileMoved(from, to);
    }
    // The refill does not depend on the move, so the last row of a drag still refreshes the list
    // when its own file stayed where it was.
    if (refresh)
        FillList();
}

void CBrowserListView::MoveSelectedTo(const QString& folder)
{
    // Paths are gathered instead of row numbers, so the moves no longer depend on the selection,
    // and one refill at the end serves them all.
    std::vector<QString> paths;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
        if (const BrowserRow* entry = RowAt(row); entry && entry->kind == BrowserRow::Kind::Chart)
            paths.push_back(entry->path);
    for (const QString& from : paths) {
        const QString to = Joined(folder, CIO::GetFileNameOfPath(from));
        if (MoveFile(from, to))
            ChartFileMoved(from, to);
    }
    FillList();
}
