#pragma once

#include "platform/gui/Wnd.h"

#include <QSize>

class QDialog;

// A dialog with numeric control ids. Its window is made for each modal run (and destroyed after
// it): CreateControls builds the controls, OnInitDialog fills them. Every modal run goes through
// the modal hook; a scripted OK or Cancel runs OnOK or OnCancel as the buttons would.
class CDialog : public CWnd
{
public:
    explicit CDialog(UINT templateId = 0, CWnd* parent = nullptr);
    ~CDialog() override;

    virtual int DoModal();
    // A modeless dialog (or a child page when a parent is given and child is set).
    bool Create(CWnd* parent, bool child = false);
    void EndDialog(int result);
    UINT GetTemplateId() const { return m_templateId; }
    QDialog* GetDialog() const;

    // The dialog's size and controls, placed in dialog units.
    void SetDialogSize(QSize dialogUnits) { m_sizeDu = dialogUnits; }
    QWidget* AddControl(UINT id, QWidget* control, const QRect& dialogUnits);
    QRect MapDialogRect(const QRect& dialogUnits) const;

    virtual void CreateControls();
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    bool BuildWindow(QWidget* parent, bool child);
    CWnd* m_pParentWnd;

private:
    UINT m_templateId;
    QSize m_sizeDu;
    int m_result = -1;
};
