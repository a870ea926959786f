/*
 * Runs the full-screen presentation of a chart and animates it by changing the model's own date
 * record. The menu commands set a step span, a direction and a timer; each tick moves the record,
 * has the host recalculate and invalidates the window, and painting then borrows the host's chart
 * view. The moment found at the start is kept, and is put back by the back command and again when
 * the window is destroyed. The chart kind decides which record is stepped, which menu appears and
 * whether a separate diagram view is created instead.
 */
#include "graphics/FullScr.h"

#include "graphics/FullScreenHost.h"
#include "graphics/GraphicsIds.h"
#include "graphics/PrognoseDiagramView.h"
#include "graphics/VView.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Resources.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QMouseEvent>

#include <algorithm>
#include <vector>

namespace {
constexpr int kLinearDiagramKind = 8;

// The popup's entries are the program's shared actions, and some of its ids name other commands
// in the main window's menus (32802 there is "Mosaico vertical"): they get back their text and
// check state when the popup is gone.
class SharedActionStates
{
public:
    SharedActionStates(CCommandActions& actions, const std::vector<MenuItemResource>& items) { Take(actions, items); }
    // Runs on every way out of the scope that holds the object. An action deleted in the meantime
    // has turned its QPointer null and is skipped.
    ~SharedActionStates()
    {
        for (const State& state : m_states) {
            if (!state.action)
                continue;
            state.action->setText(state.text);
            state.action->setChecked(state.checked);
            state.action->setCheckable(state.checkable);
            state.action->setEnabled(state.enabled);
        }
    }
    SharedActionStates(const SharedActionStates&) = delete;
    SharedActionStates& operator=(const SharedActionStates&) = delete;

private:
    struct State {
        QPointer<QAction> action;
        QString text;
        bool checkable = false;
        bool checked = false;
        bool enabled = true;
    };
    // Walks submenus recursively, so nested entries are saved too; separators, id 0 and ids
    // without a shared action leave no entry.
    void Take(CCommandActions& actions, const std::vector<MenuItemResource>& items)
    {
        for (const MenuItemResource& item : items) {
            if (item.popup)
                Take(actions, item.items);
            else if (!item.separator && item.id != 0)
                if (QAction* action = actions.Find(item.id))
                    m_states.push_back({action, action->text(), action->isCheckable(), action->isChecked(), action->isEnabled()});
        }
    }
    std::vector<State> m_states;
};

// These kinds step the native's birth moment itself, which is why the moment has to be written
// back when the presentation ends.
bool StepsBirth(int kind)
{
    return kind == 0 || kind == 13 || kind == 14;
}

// Kind 11 steps its second moment as the daily transits do.
bool StepsSecondMoment(int kind)
{
    return kind == 6 || kind == 11;
}
}  // namespace

CFullScr::CFullScr(IFullScreenHost* host, CWnd* parent)
    : CDialog(FullScr::IDD_PRESENTATION, parent), m_pHost(host), m_Options(this)
{
    m_Options.SetHost(host);
    MapCommand(FullScr::ID_START, [this] { OnStart(); });
    MapCommand(FullScr::ID_STOP, [this] { OnStop(); });
    MapCommand(FullScr::ID_DIRECTION, [this] { OnToggleDirection(); });
    MapCommand(FullScr::ID_BACK, [this] { OnBack(); });
    MapCommand(FullScr::ID_ASPECTARIUM, [this] { OnAspectarium(); });
    MapCommand(FullScr::ID_CLOCK, [this] { OnClock(); });
    MapUpdate(FullScr::ID_DIRECTION, [this](CCmdUI* ui) { ui->SetCheck(m_bForward == 1 ? 1 : 0); });
    MapUpdate(FullScr::ID_START, [this](CCmdUI* ui) { ui->SetCheck(m_bRunning == 1 ? 1 : 0); });
    MapUpdate(FullScr::ID_STOP, [this](CCmdUI* ui) { ui->SetCheck(m_bRunning == 0 ? 1 : 0); });
    MapUpdate(FullScr::ID_CLOCK, [](CCmdUI*) {});
}

CFullScr::~CFullScr()
{
    DestroyDiagramView();
}

// Stepping kinds are tested first; kinds in neither group, such as 8 or the -1 that Kind gives
// without a model, get 0 and therefore no menu.
UINT CFullScr::MenuForKind(int kind)
{
    if (StepsBirth(kind) || StepsSecondMoment(kind))
        return FullScr::IDR_MENU_STEPPING;
    if ((kind >= 1 && kind <= 5) || kind == 7 || kind == 10)
        return FullScr::IDR_MENU_PANEL;
    return 0;
}

int CFullScr::Kind() const
{
    const CKVObjects* model = m_pHost ? m_pHost->GetModel() : nullptr;
    return model ? model->GetChartKind() : -1;
}

// Looked up afresh at each use instead of being stored, so the result follows the model's current
// chart kind. Saving, stepping, drawing the moment and writing back all go through here and so
// agree on the record.
CKVTimePlace* CFullScr::MomentRecord() const
{
    CKVObjects* model = m_pHost ? m_pHost->GetModel() : nullptr;
    if (!model)
        return nullptr;
    const int kind = model->GetChartKind();
    CKVPersonInfo& native = *model->GetPersonInfo();
    if (StepsBirth(kind))
        return &native.GetBirthTimePlace();
    if (StepsSecondMoment(kind))
        return &native.GetSecondTimePlace();
    return nullptr;
}

void CFullScr::CreateControls()
{
    // A window without caption or border over the whole screen.
    if (QWidget* w = GetWidget())
        w->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
}

bool CFullScr::OnInitDialog()
{
    CDialog::OnInitDialog();
    MoveWindow(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    Invalidate();
    if (const CKVTimePlace* record = MomentRecord()) {
        // Must be taken before the first tick changes the record; m_bSaved tells the later
        // restores that there is a moment to put back.
        m_SavedMoment = record->GetDateTime();
        m_bSaved = true;
    } else if (Kind() == kLinearDiagramKind && m_pHost) {
        m_pDiagramView = std::make_unique<CPrognoseDiagramView>(m_pHost->GetModel(), m_pHost->GetForecastHost());
        if (m_pDiagramView->Create(this, FullScr::IDC_DIAGRAM, nullptr)) {
            m_pDiagramView->MoveWindow(GetClientRect());
            m_pDiagramView->SetWindowText(QString());
            m_pDiagramView->OnInitialUpdate();
            m_pDiagramView->ShowWindow(SW_SHOW);
        } else {
            // After a failed creation the pointer is emptied, so the later teardown does not touch
            // a view without a window.
            m_pDiagramView.reset();
        }
    }
    return true;
}

void CFullScr::OnPaint()
{
    QWidget* w = GetWidget();
    if (!w)
        return;
    CPaintDC dc(w);
    Paint(&dc, CRect::FromQRect(w->rect()));
}

void CFullScr::Paint(CDC* dc, const CRect& rect)
{
    CVView* view = m_pHost ? m_pHost->GetChartView() : nullptr;
    if (!view)
        return;
    m_PaintRect = rect;
    // The open aspect panel stands at the right edge: the wheel keeps beside it.
    if (m_bPanelOpen && !m_Options.GetPanelFrame().isEmpty())
        m_PaintRect.right = std::max(m_PaintRect.left, std::min(m_PaintRect.right, m_Options.GetPanelFrame().left()));
    // The view is handed the address of a member and uses it only during this paint. With a panel
    // starting at 1500 on a 1920 pixel wide screen, the figure gets the width up to 1500.
    view->SetOutputRect(&m_PaintRect);
    // Only a view in fit mode is rescaled to the screen; otherwise it is drawn at the scale it
    // already has.
    if (view->IsFitMode()) {
        view->FitToSize(m_PaintRect.Width(), m_PaintRect.Height());
        view->CenterView();
    }
    view->OnDraw(dc);
    // The view belongs to the host and is also drawn elsewhere, so it must not keep pointing at
    // this window's rectangle.
    view->SetOutputRect(nullptr);
    if (const CKVTimePlace* record = MomentRecord())
        DrawMoment(dc, m_PaintRect, record->GetDateTime().Format());
}

void CFullScr::DrawMoment(CDC* dc, const CRect& rect, const QString& text)
{
    CFont font;
    font.CreateFont(FullScr::kMomentFontHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("Arial"));
    CFont* oldFont = dc->SelectObject(&font);
    // An opaque white background keeps the text readable over the figure, and wipes the previous
    // moment's characters where the new text covers them.
    const int oldMode = dc->SetBkMode(OPAQUE);
    const COLORREF oldBack = dc->SetBkColor(RGB(255, 255, 255));
    const COLORREF oldText = dc->SetTextColor(RGB(0, 0, 0));
    dc->TextOut(rect.left + FullScr::kMomentInset, rect.top + FullScr::kMomentInset, text);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    dc->SetBkMode(oldMode);
    // The old font goes back before the local one is destroyed at the end of the scope, so the
    // device context is not left with a dead font.
    dc->SelectObject(oldFont);
}

bool CFullScr::PreTranslateMessage(QObject* target, QEvent* event)
{
    if (event->type() != QEvent::MouseButtonPress || static_cast<QMouseEvent*>(event)->button() != Qt::RightButton)
        return CDialog::PreTranslateMessage(target, event);
    // The panel's own clicks are the panel's.
    if (MenuForKind(Kind()) == 0 || m_bPanelOpen)
        return CDialog::PreTranslateMessage(target, event);
    // From here the click is used up: returning true keeps it from the normal handling.
    const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
    ShowMenu(ScreenToClient(global));
    return true;
}

bool CFullScr::ShowMenu(QPoint clientPoint)
{
    const UINT menuId = MenuForKind(Kind());
    if (menuId == 0)
        return false;
    CWinApp* app = AfxGetApp();
    const auto resource = Resources::LoadMenu(menuId);
    if (!app || !resource)
        return false;
    if (const auto images = Resources::LoadToolBar(FullScr::IDR_MENU_IMAGES))
        app->Commands().ApplyToolBarImages(*images);
    // The snapshot has to precede LoadMenu, which works on the shared actions. Being declared
    // before the menu, it is destroyed after it, and it also restores the actions when loading
    // fails.
    const SharedActionStates shared(app->Commands(), resource->items);
    CMenu menu;
    if (!menu.LoadMenu(menuId))
        return false;
    if (CMenu* popup = menu.GetSubMenu(0)) {
        const QPoint screen = ClientToScreen(clientPoint);
        popup->TrackPopupMenu(TPM_LEFTALIGN, screen.x(), screen.y(), this);
    }
    menu.DestroyMenu();
    return true;
}

void CFullScr::OnStart()
{
    // OnStart and OnClock share one timer and one step span, so the command chosen last decides
    // whether a tick moves a day or a second.
    m_StepSpan = COleDateTimeSpan(1, 0, 0, 0);
    m_bRunning = 1;
    SetTimer(FullScr::TIMER_STEP, FullScr::kStepMs);
}

void CFullScr::OnClock()
{
    m_StepSpan = COleDateTimeSpan(0, 0, 0, 1);
    SetTimer(FullScr::TIMER_STEP, FullScr::kStepMs);
}

void CFullScr::OnStop()
{
    m_bRunning = 0;
    KillTimer(FullScr::TIMER_STEP);
}

void CFullScr::OnToggleDirection()
{
    // Takes effect at the next tick, without restarting the timer.
    m_bForward = !m_bForward;
}

void CFullScr::OnBack()
{
    m_bRunning = 0;
    KillTimer(FullScr::TIMER_STEP);
    // The saved moment stays valid after this, so the presentation can be started and taken back
    // repeatedly.
    if (CKVTimePlace* record = MomentRecord(); record && m_bSaved)
        record->SetDateTime(m_SavedMoment);
    if (m_pHost)
        m_pHost->Recalculate();
    Invalidate();
}

void CFullScr::OnTimer(UINT_PTR id)
{
    if (id != FullScr::TIMER_STEP) {
        CDialog::OnTimer(id);
        return;
    }
    if (CKVTimePlace* record = MomentRecord()) {
        const COleDateTime current = record->GetDateTime();
        const COleDateTime next = m_bForward ? current + m_StepSpan : current - m_StepSpan;
        // Beyond the dates a chart can be cast for the stepping ends where it is.
        if (!IsChartMoment(next)) {
            // The check comes before the record is changed, so it keeps the last valid moment and
            // the figure on screen still matches it.
            OnStop();
            return;
        }
        record->SetDateTime(next);
    }
    // Recalculation follows the new date and precedes the panel's refresh, because the panel's
    // header and contents are fetched from the recalculated chart.
    if (m_pHost)
        m_pHost->Recalculate();
    if (m_bPanelOpen && m_pHost) {
        m_Options.SetHeaderText(m_pHost->GetChartHeaderText());
        m_Options.UpdateContents();
        m_Options.Invalidate();
    }
    Invalidate();
    CDialog::OnTimer(id);
}

void CFullScr::OnAspectarium()
{
    if (m_pHost)
        m_Options.SetHeaderText(m_pHost->GetChartHeaderText());
    // The flag is set before the modal loop and cleared after it. Meanwhile ticks still arrive and
    // refresh the panel, Paint leaves room for it, and right clicks are not turned into this
    // window's menu.
    m_bPanelOpen = 1;
    Invalidate();
    m_Options.DoModal();
    m_bPanelOpen = 0;
    Invalidate();
}

void CFullScr::WriteBackSavedMoment()
{
    CKVTimePlace* record = MomentRecord();
    if (!record || !m_bSaved)
        return;
    // Compared before the record is overwritten, so an unmoved chart is spared a recalculation.
    const bool changed = !(record->GetDateTime() == m_SavedMoment);
    record->SetDateTime(m_SavedMoment);
    // The chart's positions must be those of the moment it now holds again.
    if (changed && m_pHost)
        m_pHost->Recalculate();
}

void CFullScr::DestroyDiagramView()
{
    if (!m_pDiagramView)
        return;
    // Host and model are detached first, so nothing that runs during the view's destruction can
    // reach them.
    m_pDiagramView->SetHost(nullptr);
    m_pDiagramView->SetModel(nullptr);
    m_pDiagramView.reset();  // its window goes with it
}

void CFullScr::DestroyWindow()
{
    // The hosted view goes before the window it lives in, which would otherwise take it along.
    DestroyDiagramView();
    CDialog::DestroyWindow();
}

void CFullScr::OnDestroy()
{
    // The timer stops before the moment is written back, so no late tick can move the record
    // again; clearing m_bSaved afterwards makes a second write-back do nothing.
    KillTimer(FullScr::TIMER_STEP);
    WriteBackSavedMoment();
    m_bSaved = false;
    m_bRunning = 0;
    // A view still hosted here went with the window's children and deleted itself.
    if (m_pDiagramView)
        (void)m_pDiagramView.release();
    CDialog::OnDestroy();
}
