#include "platform/gui/Dialog.h"

#include "platform/gui/DialogUnits.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/TitleFit.h"
#include "platform/gui/WinApp.h"

#include <QDialog>
#include <QEvent>
#include <QLayout>

#include <functional>

namespace {
// Escape and the close box end a dialog through its OnCancel, with the framework's IDCANCEL.
class DialogWidget : public QDialog
{
public:
    DialogWidget(QWidget* parent, std::function<void()> onReject) : QDialog(parent), m_onReject(std::move(onReject)) {}
    void reject() override { m_onReject(); }

protected:
    void changeEvent(QEvent* event) override
    {
        QDialog::changeEvent(event);
        // A title given while the dialog is up is not cut either.
        if (event->type() == QEvent::WindowTitleChange && isVisible())
            WidenToTitle(this);
    }

private:
    std::function<void()> m_onReject;
};
}  // namespace

CDialog::CDialog(UINT templateId, CWnd* parent) : m_pParentWnd(parent), m_templateId(templateId)
{
    MapCommand(IDOK, [this] { OnOK(); });
    MapCommand(IDCANCEL, [this] { OnCancel(); });
}

CDialog::~CDialog() = default;

QDialog* CDialog::GetDialog() const
{
    return qobject_cast<QDialog*>(GetWidget());
}

bool CDialog::BuildWindow(QWidget* parent, bool child)
{
    QWidget* widget = nullptr;
    if (child) {
        widget = new QWidget(parent);
    } else {
        auto* dialog = new DialogWidget(parent, [this] { OnCancel(); });
        dialog->setModal(true);
        widget = dialog;
    }
    widget->setFont(DialogFont());
    if (!Attach(widget, m_templateId)) {
        delete widget;
        return false;
    }
    if (m_sizeDu.isValid() && !m_sizeDu.isEmpty())
        widget->resize(MapDialogSize(m_sizeDu, widget->font()));
    CreateControls();
    // A control placed beyond the given size would open cut off.
    if (!widget->layout())
        widget->resize(widget->size().expandedTo(ControlsExtent(*widget)));
    return true;
}

int CDialog::DoModal()
{
    QWidget* parent = m_pParentWnd ? m_pParentWnd->GetWidget() : (AfxGetMainWnd() ? AfxGetMainWnd()->GetWidget() : nullptr);
    if (!IsWindow() && !BuildWindow(parent, false))
        return -1;
    m_result = -1;
    if (!OnInitDialog() && m_result == -1)
        m_result = IDCANCEL;
    // The title is set by now: a title bar would cut one longer than the dialog is wide.
    WidenToTitle(GetWidget());
    int result = m_result;
    if (m_result == -1) {
        result = RunDialog(*GetDialog(), static_cast<int>(m_templateId));
        // A scripted answer did not press the buttons: do what they would.
        if (m_result == -1 && result == IDOK)
            OnOK();
        else if (m_result == -1 && result == IDCANCEL)
            OnCancel();
        if (m_result != -1)
            result = m_result;
        else if (result == IDOK)
            result = IDCANCEL;  // OnOK refused to end the dialog
    }
    DestroyWindow();
    return result;
}

bool CDialog::Create(CWnd* parent, bool child)
{
    m_pParentWnd = parent;
    if (!BuildWindow(parent ? parent->GetWidget() : nullptr, child))
        return false;
    OnInitDialog();
    if (!child)
        WidenToTitle(GetWidget());
    return true;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    if (QDialog* dialog = GetDialog(); dialog && dialog->isVisible())
        dialog->done(result);
}

QWidget* CDialog::AddControl(UINT id, QWidget* control, const QRect& dialogUnits)
{
    if (!control || !GetWidget())
        return control;
    control->setParent(GetWidget());
    control->setFont(GetWidget()->font());
    control->setGeometry(MapDialogRect(dialogUnits));
    WireControl(control, id);
    return control;
}

QRect CDialog::MapDialogRect(const QRect& dialogUnits) const
{
    return ::MapDialogRect(dialogUnits, GetWidget() ? GetWidget()->font() : DialogFont());
}

void CDialog::CreateControls() {}

bool CDialog::OnInitDialog()
{
    return true;
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}
