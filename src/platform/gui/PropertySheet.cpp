/*
 * Runs dialog pages as tabs, in a modal dialog with buttons or in a child window without them.
 * DoModal and Create both use Build, which creates the pages, attaches the window and only then
 * listens to the tabs. A change of tab goes through SetActivePage, where the page being left may
 * refuse; m_activeIndex remembers that page, because the tab widget has already moved when its
 * signal arrives. The sheet keeps plain pointers and does not delete its pages, so they must stay
 * alive while it is in use.
 */
#include "platform/gui/PropertySheet.h"

#include "platform/gui/DialogUnits.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/WinApp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

CPropertyPage::CPropertyPage(UINT templateId, const QString& caption) : CDialog(templateId), m_caption(caption) {}

CPropertySheet::CPropertySheet(const QString& caption, CWnd* parent, int startPage)
    : m_caption(caption), m_pParentWnd(parent), m_startPage(startPage)
{
}

CPropertySheet::~CPropertySheet() = default;

void CPropertySheet::AddPage(CPropertyPage* page)
{
    // Tabs are made in Build alone, so a page added later gets none.
    if (page)
        m_pages.push_back(page);
}

CPropertyPage* CPropertySheet::GetPage(int index) const
{
    return index >= 0 && index < GetPageCount() ? m_pages[index] : nullptr;
}

int CPropertySheet::GetActiveIndex() const
{
    return m_tabs ? m_tabs->currentIndex() : m_startPage;
}

bool CPropertySheet::SetActivePage(int index)
{
    if (index < 0 || index >= GetPageCount())
        return false;
    // Before the sheet is built the index is only stored, and Build opens on it.
    if (!m_tabs) {
        m_startPage = index;
        return true;
    }
    if (index == m_activeIndex)
        return true;
    // The page being left is asked before anything changes, so a refusal leaves index and tab as
    // they were.
    if (CPropertyPage* current = GetPage(m_activeIndex); current && !current->OnKillActive())
        return false;
    m_activeIndex = index;
    // Keeps the tab signal from calling this method again.
    const QSignalBlocker block(m_tabs);
    m_tabs->setCurrentIndex(index);
    m_pages[index]->OnSetActive();
    return true;
}

bool CPropertySheet::Build(QWidget* parent, bool modal)
{
    QWidget* window = modal ? new QDialog(parent) : new QWidget(parent);
    window->setWindowTitle(m_caption);
    window->setFont(DialogFont());
    auto* layout = new QVBoxLayout(window);
    m_tabs = new QTabWidget(window);
    layout->addWidget(m_tabs);
    // A dialog's pages place their controls by hand, without a layout, so the tabs cannot ask
    // them for a size: every page gets the size of the largest, which covers its own controls
    // too. A sheet inside a pane takes the pane's size instead: its pages lay their controls out
    // on every resize, and a minimum would push them past the pane's edge.
    QSize pageSize;
    for (CPropertyPage* page : m_pages) {
        page->Create(nullptr, true);
        QWidget* widget = page->GetWidget();
        // Width and height grow separately: pages of 300 x 200 and 250 x 240 give 300 x 240.
        pageSize = pageSize.expandedTo(widget->size()).expandedTo(ControlsExtent(*widget));
        m_tabs->addTab(widget, page->GetCaption());
    }
    if (modal)
        for (CPropertyPage* page : m_pages)
            page->GetWidget()->setMinimumSize(pageSize);
    if (modal) {
        auto* buttons = new QDialogButtonBox(window);
        buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
        buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
        QPushButton* apply = buttons->addButton(QStringLiteral("Aplicar"), QDialogButtonBox::ApplyRole);
        layout->addWidget(buttons);
        QObject::connect(buttons, &QDialogButtonBox::accepted, window, [this] { Finish(true); });
        QObject::connect(buttons, &QDialogButtonBox::rejected, window, [this] { Finish(false); });
        // Only the active page is asked whether its data are valid, but then every page applies.
        // The sheet stays open.
        QObject::connect(apply, &QPushButton::clicked, window, [this] {
            if (CPropertyPage* page = GetActivePage(); page && page->OnKillActive())
                for (CPropertyPage* p : m_pages)
                    p->OnApply();
        });
    }
    if (!Attach(window)) {
        delete window;
        return false;
    }
    // Connected after the tabs are added, because adding the first one already emits this signal.
    // On a refusal the tab is put back with signals blocked, so the page is not asked twice.
    QObject::connect(m_tabs, &QTabWidget::currentChanged, m_tabs, [this](int index) {
        const int previous = m_activeIndex;
        if (!SetActivePage(index)) {
            const QSignalBlocker block(m_tabs);
            m_tabs->setCurrentIndex(previous);
        }
    });
    m_activeIndex = -1;
    const int start = m_startPage >= 0 && m_startPage < GetPageCount() ? m_startPage : 0;
    if (GetPageCount() > 0) {
        // Set before the tab moves: the handler then finds the page already active and returns,
        // and OnSetActive runs once, from the call below.
        m_activeIndex = start;
        m_tabs->setCurrentIndex(start);
        m_pages[start]->OnSetActive();
    }
    return true;
}

bool CPropertySheet::Finish(bool ok)
{
    if (ok) {
        // A refusal leaves m_result unchanged and the sheet open.
        if (CPropertyPage* page = GetActivePage(); page && !page->OnKillActive())
            return false;
        for (CPropertyPage* page : m_pages)
            page->OnOK();
    } else {
        for (CPropertyPage* page : m_pages)
            page->OnCancel();
    }
    m_result = ok ? IDOK : IDCANCEL;
    // Called from DoModal after the run, the dialog is already hidden and must not be ended again.
    if (auto* dialog = qobject_cast<QDialog*>(GetWidget()); dialog && dialog->isVisible())
        dialog->done(m_result);
    return true;
}

int CPropertySheet::DoModal()
{
    QWidget* parent = m_pParentWnd ? m_pParentWnd->GetWidget() : (AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
    if (!Build(parent, true))
        return -1;
    OnSheetBuilt();
    m_result = -1;
    int result = RunDialog(*qobject_cast<QDialog*>(GetWidget()), 0);
    // A run that ended without the sheet's buttons has left m_result at -1; the pages still get
    // their OK or Cancel here.
    if (m_result == -1 && (result == IDOK || result == IDCANCEL))
        Finish(result == IDOK);
    if (m_result != -1)
        result = m_result;
    else if (result == IDOK)
        result = IDCANCEL;  // the active page refused to close
    // The tab widget goes with the window, so the pointer is dropped first; GetActiveIndex then
    // answers with the start page.
    m_tabs = nullptr;
    DestroyWindow();
    return result;
}

bool CPropertySheet::Create(CWnd* parent, UINT id)
{
    m_pParentWnd = parent;
    if (!Build(parent ? parent->GetWidget() : nullptr, false))
        return false;
    SetDlgCtrlID(id);
    return true;
}
