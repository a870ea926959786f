#pragma once

#include "platform/gui/BackBuffer.h"
#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"
#include "platform/gui/Wnd.h"

#include <QPixmap>
#include <QString>

#include <memory>
#include <vector>

// Notifications of the tab strip to its parent.
inline constexpr int NM_CLICK = -2;
inline constexpr int TCN_SELCHANGE = -551;
inline constexpr int TCN_SELCHANGING = -552;

// The font record from its text form: 13 numbers (height, width, escapement, orientation,
// weight, italic, underline, strike-out, character set, output, clip, quality, pitch and
// family) and the face name, comma-separated.
LOGFONT ParseLogFont(const QString& text);

// A tab strip painted by itself on a light grey page with a raised edge, its tabs at the top or
// the bottom sharing the width when they do not fit. No tab is selected until one is clicked.
class CXTabCtrl : public CWnd
{
public:
    static constexpr unsigned kTabsTop = 1;
    static constexpr unsigned kTabsBottom = 2;
    static constexpr int kMargin = 3;

    class CTabItem
    {
    public:
        CTabItem(CXTabCtrl* owner, const QString& text, int value, const QPixmap& icon);
        CRect GetRect() const;
        void SetIcon(const QPixmap& icon) { m_icon = icon; }
        bool HitTest(CPoint point) const { return GetRect().PtInRect(point); }
        int GetWidth(CDC& dc) const;
        void Paint(CDC& dc, bool selected, bool focused) const;
        void DrawFrame(CDC& dc, bool selected) const;
        int DrawItemIcon(CDC& dc, bool selected) const;
        void DrawLabel(CDC& dc, bool selected, bool focus) const;

        QString m_text;
        int m_value = 0;
        QPixmap m_icon;
        int m_width = 0;
        int m_x = 0;

    private:
        CRect LabelRect(bool selected) const;
        CXTabCtrl* m_owner;
    };

    CXTabCtrl();
    ~CXTabCtrl() override;

    bool Create(unsigned style, const QRect& rect, CWnd* parent, UINT id);
    int AddTab(const QString& text, int value = 0, const QPixmap& icon = QPixmap());
    bool DeleteTab(int index);
    int GetCurSel() const { return m_selection; }
    void SetCurSel(int index);
    CTabItem* GetItem(int index) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    unsigned GetTabStyle() const { return m_style; }
    int GetTabHeight() const { return (m_style & kTabsTop) ? 22 : 24; }
    CSize GetItemSize(int index) const;
    CRect GetPageRect() const;
    int HitTest(CPoint point) const;
    void RecalcLayout();
    void FitTabs(int needed, int available);
    virtual void OnSelChanging(int oldIndex, int newIndex);

    // The text as far as it fits the width: letters give way to "..." one by one, then the
    // dots themselves.
    static QString ShortenLabel(CDC& dc, const QString& text, int width);

    void Paint(CDC& dc);
    void OnPress(CPoint point);

private:
    void Notify(int code);
    void PrepareDC(CDC& dc);
    void RestoreDC(CDC& dc);

    std::vector<std::unique_ptr<CTabItem>> m_items;
    unsigned m_style = 0;
    int m_selection = -1;
    CFont m_font;
    CFont* m_oldFont = nullptr;
    CBackBuffer m_buffer;
};
