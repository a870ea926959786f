#pragma once

#include "controls/ControlBarEx.h"

#include <QPointer>
#include <QTabWidget>
#include <QString>

#include <functional>
#include <vector>

class CView;

struct CCreateContext;

inline constexpr UINT IDC_BAR_TABS = 1004;

// One tab of a tab bar: its view (owned by its window) and its label of at most 31 characters.
struct TCB_ITEM
{
    static constexpr int kMaxLabel = 31;
    HWND view = 0;
    QString label;
};

// A captioned bar with tabs along its bottom edge, each hosting one view; one view at a time is
// visible, enabled and active.
class CTabCtrlBar : public CControlBarEx
{
public:
    CTabCtrlBar();
    ~CTabCtrlBar() override;

    bool Create(CFrameWnd* parent, CSize size, UINT id, const QString& title, unsigned style) override;

    // Makes a view on a new tab; false when the view or its window cannot be made.
    bool AddView(const QString& label, const std::function<CView*()>& newView, CCreateContext* context = nullptr);
    // The first tab whose view the test accepts becomes active.
    void SetActiveView(const std::function<bool(CView*)>& matches);
    template <class T>
    void SetActiveView()
    {
        SetActiveView([](CView* view) { return dynamic_cast<T*>(view) != nullptr; });
    }
    CView* GetActiveView() const;
    CView* GetView(int n) const;
    int GetTabCount() const { return static_cast<int>(m_items.size()); }
    int GetActiveIndex() const { return m_nActiveTab; }
    QTabWidget* GetTabControl() const { return m_tabs; }
    // The tab images from a bitmap strip; the previous images are given back.
    std::vector<QPixmap> SetImageList(UINT bitmap, int imageWidth, QRgb mask);

    void ActivateTab(int n);
    // The bar docked at a side is at least as wide as its widest view needs (the views' minimum
    // widths), so that every control of a view is whole.
    void FitToViews();
    void OnWindowPosChanged(int cx, int cy) override;

private:
    void ShowView(CView* view, bool show);

    QPointer<QTabWidget> m_tabs;
    int m_nActiveTab = 0;
    HWND m_activeView = 0;
    std::vector<QPixmap> m_images;
    std::vector<TCB_ITEM> m_items;
};
