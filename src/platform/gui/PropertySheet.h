#pragma once

#include "platform/gui/Dialog.h"

#include <vector>

class QTabWidget;

// A page of a property sheet: a child dialog shown as one tab.
class CPropertyPage : public CDialog
{
public:
    explicit CPropertyPage(UINT templateId = 0, const QString& caption = QString());
    QString GetCaption() const { return m_caption; }
    void SetCaption(const QString& caption) { m_caption = caption; }
    void SetModified(bool modified = true) { m_modified = modified; }
    bool IsModified() const { return m_modified; }

    virtual bool OnSetActive() { return true; }
    // False keeps the page active (its data are not valid).
    virtual bool OnKillActive() { return true; }
    virtual bool OnApply() { m_modified = false; return true; }
    void OnOK() override { OnApply(); }
    void OnCancel() override {}

private:
    QString m_caption;
    bool m_modified = false;
};

// Tabs of pages with OK, Cancel and Apply, modal through the modal hook, or as a child window.
class CPropertySheet : public CWnd
{
public:
    explicit CPropertySheet(const QString& caption = QString(), CWnd* parent = nullptr, int startPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* page);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetActiveIndex() const;
    CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
    bool SetActivePage(int index);

    int DoModal();
    // Called once the modal sheet and its pages are built, before it shows.
    virtual void OnSheetBuilt() {}
    // A sheet inside another window, without buttons.
    bool Create(CWnd* parent, UINT id);
    // The tab control of a built sheet, else null.
    QTabWidget* GetTabControl() const { return m_tabs; }

private:
    bool Build(QWidget* parent, bool modal);
    bool Finish(bool ok);

    QString m_caption;
    CWnd* m_pParentWnd;
    int m_startPage;
    std::vector<CPropertyPage*> m_pages;
    QTabWidget* m_tabs = nullptr;
    int m_activeIndex = -1;
    int m_result = -1;
};
