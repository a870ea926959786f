/*
 * Hosts several views in one bar, one to a tab, and keeps the tab control and m_items in step by
 * index. The tab control's own pages are empty widgets: the views are children of the client
 * window, laid over the page area, and a switch hides one view and shows another. A click arrives
 * through currentChanged in ActivateTab, while program code can pick a view by a test in
 * SetActiveView. Create has to succeed before AddView can add anything.
 */
#include "controls/TabCtrlBar.h"

#include "controls/ControlConstants.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"
#include "platform/gui/View.h"

#include <QTabBar>
#include <QTabWidget>

#include <algorithm>

CTabCtrlBar::CTabCtrlBar() = default;
CTabCtrlBar::~CTabCtrlBar() = default;

bool CTabCtrlBar::Create(CFrameWnd* parent, CSize size, UINT id, const QString& title, unsigned style)
{
    if (!CControlBarEx::Create(parent, size, id, title, style))
        return false;
    // The tab control shares its parent with the views, so stacking order decides what shows: it
    // is lowered here and AddView raises each view above it.
    auto* tabs = new QTabWidget(GetClientWnd().GetWidget());
    tabs->setTabPosition(QTabWidget::South);
    tabs->setDocumentMode(false);
    CWnd::SetControlId(tabs, IDC_BAR_TABS);
    m_tabs = tabs;
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this](int index) { ActivateTab(index); });
    tabs->lower();
    if (QWidget* window = GetBarWindow())
        OnWindowPosChanged(window->width(), window->height());
    return true;
}

// Enabling goes with visibility, so a hidden view is disabled too. Null is accepted, which lets
// callers pass a failed lookup straight in.
void CTabCtrlBar::ShowView(CView* view, bool show)
{
    if (!view)
        return;
    view->EnableWindow(show);
    view->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

bool CTabCtrlBar::AddView(const QString& label, const std::function<CView*()>& newView, CCreateContext* context)
{
    if (!m_tabs || !newView)
        return false;
    CView* view = nullptr;
    // An exception from the factory ends like a null result: false, with no tab added.
    try {
        view = newView();
    } catch (...) {
        return false;
    }
    if (!view)
        return false;
    if (!view->Create(&GetClientWnd(), 0, context)) {
        // Without a window nothing else owns the view, so it is deleted here.
        delete view;
        return false;
    }
    if (QWidget* widget = view->GetWidget()) {
        // A view that paints nothing still covers the tab page.
        widget->setAutoFillBackground(true);
        widget->raise();
        widget->show();
    }
    m_activeView = view->GetSafeHwnd();
    // The label field holds 31 characters; a longer label is cut there.
    m_items.push_back({view->GetSafeHwnd(), label.left(TCB_ITEM::kMaxLabel)});
    // The new item is already counted. The first view becomes the frame's active one, later views
    // start hidden behind it.
    const int count = GetTabCount();
    if (count == 1) {
        if (CFrameWnd* frame = GetOwnerFrame())
            frame->SetActiveView(view, true);
    } else {
        ShowView(view, false);
    }
    const QString& text = m_items.back().label;
    // Images pair with tabs by position: the third tab takes m_images[2], or no icon when the
    // strip held fewer.
    const int image = count - 1;
    const QIcon icon = image < static_cast<int>(m_images.size()) ? QIcon(m_images[image]) : QIcon();
    // Inserting the first page makes it current and signals ActivateTab(0), which returns at once
    // because m_nActiveTab starts at 0.
    const int index = m_tabs->insertTab(count, new QWidget, icon, text);
    m_tabs->setTabToolTip(index, text);
    if (QWidget* window = GetBarWindow())
        OnWindowPosChanged(window->width(), window->height());
    return true;
}

CView* CTabCtrlBar::GetActiveView() const
{
    return dynamic_cast<CView*>(CWnd::FromHandle(m_activeView));
}

CView* CTabCtrlBar::GetView(int n) const
{
    if (n < 0 || n >= GetTabCount())
        return nullptr;
    return dynamic_cast<CView*>(CWnd::FromHandle(m_items[n].view));
}

// The first match in tab order wins; without a match nothing changes.
void CTabCtrlBar::SetActiveView(const std::function<bool(CView*)>& matches)
{
    for (int i = 0; i < GetTabCount(); ++i) {
        CView* view = GetView(i);
        if (!view || !matches(view))
            continue;
        // Hiding comes before showing, so a match on the view that is already active still ends
        // visible.
        ShowView(GetActiveView(), false);
        ShowView(view, true);
        view->SetFocus();
        m_activeView = view->GetSafeHwnd();
        if (CFrameWnd* frame = GetOwnerFrame())
            frame->SetActiveView(view, true);
        // The index is stored before the tab control moves, so the currentChanged it sends back
        // finds the tab already active and stops in ActivateTab.
        m_nActiveTab = i;
        if (m_tabs)
            m_tabs->setCurrentIndex(i);
        return;
    }
}

void CTabCtrlBar::ActivateTab(int n)
{
    // Qt reports -1 when no tab is current.
    if (n == -1 || n == m_nActiveTab || n >= GetTabCount())
        return;
    CView* view = GetView(n);
    if (m_nActiveTab != -1)
        ShowView(GetView(m_nActiveTab), false);
    ShowView(view, true);
    if (view)
        view->SetFocus();
    m_activeView = view ? view->GetSafeHwnd() : 0;
    if (CFrameWnd* frame = GetOwnerFrame(); frame && view)
        frame->SetActiveView(view, true);
    m_nActiveTab = n;
    if (m_tabs)
        m_tabs->setCurrentIndex(n);
}

// Cuts the strip into cells of imageWidth and drops an incomplete last one: a strip 70 wide with
// cells of 16 gives 4 images. Existing tabs get their icons anew, and those beyond the last image
// lose theirs.
std::vector<QPixmap> CTabCtrlBar::SetImageList(UINT bitmap, int imageWidth, QRgb mask)
{
    std::vector<QPixmap> previous = std::move(m_images);
    m_images.clear();
    const QImage strip = Resources::LoadBitmap(bitmap);
    if (!strip.isNull() && imageWidth > 0) {
        for (int i = 0; (i + 1) * imageWidth <= strip.width(); ++i)
            m_images.push_back(Resources::StripImage(strip, i, imageWidth, strip.height(), mask));
    }
    if (m_tabs) {
        for (int i = 0; i < m_tabs->count(); ++i)
            m_tabs->setTabIcon(i, i < static_cast<int>(m_images.size()) ? QIcon(m_images[i]) : QIcon());
    }
    return previous;
}

void CTabCtrlBar::FitToViews()
{
    int widest = 0;
    for (int i = 0; i < GetTabCount(); ++i) {
        if (CView* view = GetView(i); view && view->GetWidget())
            widest = std::max(widest, view->GetWidget()->minimumWidth());
    }
    // The inset added here is the one the side-docked layout takes off again, so the widest view
    // gets exactly its minimum width.
    if (widest > 0)
        SetMinVertThickness(widest + kTabBarSideViewInset);
}

// Places the tab control and the views for a floating, a horizontal or a side-docked bar. The view
// area starts 3 pixels inside the tab control and is 27 lower in height, leaving room for the tabs
// below: a floating bar of 200 x 100 gives tabs of 190 x 93 and views of 184 x 66.
void CTabCtrlBar::OnWindowPosChanged(int cx, int cy)
{
    CControlBarEx::OnWindowPosChanged(cx, cy);
    QRect tabs;
    QRect views;
    if (!IsDocked()) {
        tabs = QRect(5, 5, cx - 10, cy - 7);
        views = QRect(8, 8, cx - 16, cy - 34);
    } else if (IsHorizontal()) {
        tabs = QRect(17, 5, cx - 25, cy - 17);
        views = QRect(20, 8, cx - 31, cy - 44);
    } else {
        tabs = QRect(5, 20, cx - 17, cy - 29);
        views = QRect(8, 23, cx - kTabBarSideViewInset, cy - 56);
    }
    // A very small bar would give negative sizes; they are held at 0.
    tabs.setSize(tabs.size().expandedTo(QSize(0, 0)));
    views.setSize(views.size().expandedTo(QSize(0, 0)));
    if (m_tabs)
        m_tabs->setGeometry(tabs);
    // Hidden views are placed too, so switching tabs needs no new layout.
    for (int i = 0; i < GetTabCount(); ++i) {
        if (CView* view = GetView(i); view && view->GetWidget())
            view->GetWidget()->setGeometry(views);
    }
}
