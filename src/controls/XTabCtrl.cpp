/*
 * Lays out and paints a row of tabs along the top or bottom of its window and tells the parent
 * when the selection changes. RecalcLayout gives each tab its position and width, and hit testing
 * and painting both go by them, so it runs after a tab is added or removed and after a resize. A
 * left press goes from the widget through OnPress and HitTest to SetCurSel, which sends the
 * notices and asks for a repaint. Layout needs a window and the font, so tabs added before Create
 * are placed by it.
 */
#include "controls/XTabCtrl.h"

#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>
#include <QWidget>

namespace {

// Font fields in the order ParseLogFont reads them: height -11, weight 400 and the face name last.
const char* const kFont = "-11,0,0,0,400,0,0,0,0,1,2,1,34,MS Sans Serif";
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLightGrey = RGB(0xC0, 0xC0, 0xC0);
constexpr COLORREF kGrey = RGB(0x80, 0x80, 0x80);
constexpr int kIconSize = 16;

// Lines from the first point up to, not including, the last.
void Lines(CDC& dc, COLORREF colour, std::initializer_list<CPoint> points)
{
    CPen pen(PS_SOLID, 1, colour);
    CPen* old = dc.SelectObject(&pen);
    // The list needs at least one point, as the first is read without a check.
    auto it = points.begin();
    dc.MoveTo(*it);
    for (++it; it != points.end(); ++it)
        dc.LineTo(*it);
    // The old pen goes back before the local one is destroyed.
    dc.SelectObject(old);
}

}  // namespace

// Reads thirteen comma-separated numbers and then the face name. A missing or unreadable number
// counts as 0.
LOGFONT ParseLogFont(const QString& text)
{
    LOGFONT lf;
    const QStringList fields = text.split(QLatin1Char(','));
    auto number = [&](int i) { return i < fields.size() ? fields[i].trimmed().toInt() : 0; };
    lf.lfHeight = number(0);
    lf.lfWidth = number(1);
    lf.lfEscapement = number(2);
    lf.lfOrientation = number(3);
    lf.lfWeight = number(4);
    lf.lfItalic = static_cast<std::uint8_t>(number(5));
    lf.lfUnderline = static_cast<std::uint8_t>(number(6));
    lf.lfStrikeOut = static_cast<std::uint8_t>(number(7));
    lf.lfCharSet = static_cast<std::uint8_t>(number(8));
    lf.lfOutPrecision = static_cast<std::uint8_t>(number(9));
    lf.lfClipPrecision = static_cast<std::uint8_t>(number(10));
    lf.lfQuality = static_cast<std::uint8_t>(number(11));
    lf.lfPitchAndFamily = static_cast<std::uint8_t>(number(12));
    // Everything after the thirteenth comma is the name, joined again so that a name with commas
    // stays whole.
    if (fields.size() > 13)
        lf.SetFaceName(fields.mid(13).join(QLatin1Char(',')));
    return lf;
}

// The strip's window: painted by the control, presses and focus changes go to it.
class XTabWidget : public QWidget
{
public:
    XTabWidget(CXTabCtrl* owner, QWidget* parent) : QWidget(parent), m_owner(owner)
    {
        // The strip takes the focus by a click, not by the Tab key.
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        PaintThrough(painter);
    }
    void resizeEvent(QResizeEvent*) override { m_owner->RecalcLayout(); }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) {
            setFocus(Qt::MouseFocusReason);
            const QPoint p = event->position().toPoint();
            m_owner->OnPress(CPoint(p.x(), p.y()));
        }
    }
    // Focus changes only the dotted frame on the selected tab, so a repaint is enough.
    void focusInEvent(QFocusEvent*) override { update(); }
    void focusOutEvent(QFocusEvent*) override { update(); }

private:
    void PaintThrough(QPainter& painter);
    CXTabCtrl* m_owner;
    CBackBuffer m_buffer;
};

void XTabWidget::PaintThrough(QPainter& painter)
{
    // The tabs are drawn into the buffer and not straight to the window.
    m_buffer.Paint(painter, CRect(0, 0, width(), height()), kLightGrey, [this](CDC* dc) { m_owner->Paint(*dc); });
}

// ---- tabs ----

CXTabCtrl::CTabItem::CTabItem(CXTabCtrl* owner, const QString& text, int value, const QPixmap& icon)
    : m_text(text), m_value(value), m_icon(icon), m_owner(owner)
{
}

// Tabs at the bottom leave one row free below: a client height of 100 and tabs of 20 give 79 to
// 99, and DrawFrame puts the black bottom line on row 99.
CRect CXTabCtrl::CTabItem::GetRect() const
{
    const int height = m_owner->GetTabHeight();
    const QRect client = m_owner->GetClientRect();
    if (m_owner->GetTabStyle() & kTabsTop)
        return CRect(m_x, 0, m_x + m_width, height);
    const int top = client.height() - height - 1;
    return CRect(m_x, top, m_x + m_width, top + height);
}

// The icon's share counts only when there is one. The lower limit keeps a tab with a short or
// empty label wide enough to click.
int CXTabCtrl::CTabItem::GetWidth(CDC& dc) const
{
    const int width = (m_icon.isNull() ? 0 : kIconSize + kMargin) + 2 * kMargin + dc.GetTextExtent(m_text).cx;
    return std::max(width, kMargin + 8);
}

void CXTabCtrl::CTabItem::Paint(CDC& dc, bool selected, bool focused) const
{
    DrawFrame(dc, selected);
    DrawLabel(dc, selected, selected && focused);
}

// Draws the outline line by line, in white, grey and black for a raised look. An unselected tab is
// 2 pixels shorter on its outer side, so the selected one stands out.
void CXTabCtrl::CTabItem::DrawFrame(CDC& dc, bool selected) const
{
    CRect r = GetRect();
    const int l = r.left;
    const int rr = r.right;
    if (m_owner->GetTabStyle() & kTabsTop) {
        int t = r.top;
        const int b = r.bottom;
        if (!selected)
            t += 2;
        // The line toward the page is grey for the selected tab, which blends it with the page,
        // and white for the others.
        Lines(dc, selected ? kLightGrey : kWhite, {CPoint(rr - 1, b), CPoint(l, b)});
        Lines(dc, kWhite, {CPoint(l, b), CPoint(l, t + 2), CPoint(l + 2, t), CPoint(rr - 2, t)});
        Lines(dc, kGrey, {CPoint(rr - 2, t + 1), CPoint(rr - 2, b)});
        Lines(dc, kBlack, {CPoint(rr - 1, t + 2), CPoint(rr - 1, b)});
        return;
    }
    const int t = r.top;
    int b = r.bottom;
    if (selected) {
        CBrush brush(kLightGrey);
        // The fill covers the page's edge under the selected tab, so tab and page look like one
        // piece.
        dc.FillRect(CRect(l + 1, t, rr - 2, b), &brush);
    } else {
        b -= 2;
    }
    // An unselected tab starts its sides 2 pixels lower and leaves the page's edge visible.
    const int y = selected ? t : t + 2;
    Lines(dc, kWhite, {CPoint(l, y), CPoint(l, b - 1)});
    Lines(dc, kGrey, {CPoint(l + 1, b - 2), CPoint(l + 1, b - 1), CPoint(rr - 2, b - 1)});
    Lines(dc, kGrey, {CPoint(rr - 3, b - 2), CPoint(rr - 1, b - 2)});
    Lines(dc, kGrey, {CPoint(rr - 2, b - 2), CPoint(rr - 2, selected ? t - 1 : t + 1)});
    Lines(dc, kBlack, {CPoint(l + 2, b), CPoint(rr - 2, b)});
    Lines(dc, kBlack, {CPoint(rr - 2, b - 1), CPoint(rr - 1, b - 1)});
    Lines(dc, kBlack, {CPoint(rr - 1, b - 2), CPoint(rr - 1, t + 1)});
}

CRect CXTabCtrl::CTabItem::LabelRect(bool selected) const
{
    CRect r = GetRect();
    if (!selected)
        r.top += 2;
    r.DeflateRect(kMargin, 0);
    return r;
}

// Returns the x where the text begins. Without an icon, or when the label is no wider than one,
// that is the label's left edge and nothing is drawn.
int CXTabCtrl::CTabItem::DrawItemIcon(CDC& dc, bool selected) const
{
    const CRect r = LabelRect(selected);
    if (m_icon.isNull() || r.Width() <= kIconSize)
        return r.left;
    if (QPainter* painter = dc.Painter()) {
        // The icon is drawn into a 32 x 32 cell on the tab's grey and scaled to 16 x 16 when the
        // cell is painted.
        QImage cell(32, 32, QImage::Format_RGB32);
        cell.fill(QColor(0xC0, 0xC0, 0xC0));
        {
            QPainter p(&cell);
            p.drawPixmap(QRect(0, 0, 32, 32), m_icon);
        }
        const int top = r.top + (r.Height() - kIconSize) / 2;
        painter->drawImage(QRect(r.left, top, kIconSize, kIconSize), cell);
    }
    return r.left + kMargin / 2 + kIconSize;
}

void CXTabCtrl::CTabItem::DrawLabel(CDC& dc, bool selected, bool focus) const
{
    CRect r = LabelRect(selected);
    r.left = DrawItemIcon(dc, selected);
    const QString text = ShortenLabel(dc, m_text, r.Width());
    if (!text.isEmpty()) {
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        CRect box = r;
        // DT_NOPREFIX shows an ampersand in the label as it is, not as an underline.
        dc.DrawText(text, &box, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        dc.SetBkMode(oldMode);
    }
    if (focus) {
        CRect frame = r;
        frame.DeflateRect(0, 2);
        // A dotted frame, as focus rectangles are drawn.
        for (int x = frame.left; x < frame.right; x += 2) {
            dc.SetPixel(x, frame.top, kBlack);
            dc.SetPixel(x, frame.bottom - 1, kBlack);
        }
        for (int y = frame.top; y < frame.bottom; y += 2) {
            dc.SetPixel(frame.left, y, kBlack);
            dc.SetPixel(frame.right - 1, y, kBlack);
        }
    }
}

// ---- the strip ----

CXTabCtrl::CXTabCtrl() = default;

CXTabCtrl::~CXTabCtrl()
{
    // The tabs hold a pointer to this strip, so they go while it is still whole.
    m_items.clear();
}

bool CXTabCtrl::Create(unsigned style, const QRect& rect, CWnd* parent, UINT id)
{
    if (IsWindow())
        return false;
    // With neither position given the tabs go to the top. With both given, top wins, since
    // kTabsTop is the bit tested elsewhere.
    if (!(style & (kTabsTop | kTabsBottom)))
        style |= kTabsTop;
    auto* widget = new XTabWidget(this, parent ? parent->GetWidget() : nullptr);
    widget->setGeometry(rect);
    if (!Attach(widget, id)) {
        delete widget;
        return false;
    }
    m_style = style & (kTabsTop | kTabsBottom);
    // The font has to exist before the widget is shown, because showing can bring a resize, and
    // that measures the labels.
    const LOGFONT lf = ParseLogFont(QString::fromLatin1(kFont));
    m_font.CreateFontIndirect(&lf);
    widget->setVisible(true);
    RecalcLayout();
    return true;
}

// Returns the new tab's index. Before Create the layout call does nothing, so the tab has no place
// yet.
int CXTabCtrl::AddTab(const QString& text, int value, const QPixmap& icon)
{
    m_items.push_back(std::make_unique<CTabItem>(this, text, value, icon));
    RecalcLayout();
    Invalidate();
    return GetItemCount() - 1;
}

bool CXTabCtrl::DeleteTab(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    // Later tabs move down by one index, and the layout closes the gap.
    m_items.erase(m_items.begin() + index);
    RecalcLayout();
    if (IsWindow())
        Invalidate();
    return true;
}

CXTabCtrl::CTabItem* CXTabCtrl::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].get() : nullptr;
}

// An index without a tab, such as -1, gives the width of all tabs together.
CSize CXTabCtrl::GetItemSize(int index) const
{
    if (const CTabItem* item = GetItem(index))
        return CSize(item->m_width, GetTabHeight());
    int sum = 0;
    for (const auto& item : m_items)
        sum += item->m_width;
    return CSize(sum, GetTabHeight());
}

// The area inside the page's 2-pixel edge. A client of 200 x 100 with tabs of 20 at the top gives
// (2, 22) to (198, 98).
CRect CXTabCtrl::GetPageRect() const
{
    const QRect client = GetClientRect();
    CRect page(0, 0, client.width(), client.height());
    page.DeflateRect(2, 2);
    if (m_style & kTabsTop)
        page.top += GetTabHeight();
    else
        page.bottom -= GetTabHeight();
    return page;
}

int CXTabCtrl::HitTest(CPoint point) const
{
    for (int i = 0; i < GetItemCount(); ++i) {
        if (m_items[i]->HitTest(point))
            return i;
    }
    return -1;
}

// Does nothing here; SetCurSel calls it with the old and the new index while m_selection still
// holds the old one.
void CXTabCtrl::OnSelChanging(int, int) {}

void CXTabCtrl::PrepareDC(CDC& dc)
{
    // There is room for one saved font, so each call needs its RestoreDC before the next
    // PrepareDC.
    m_oldFont = dc.SelectObject(&m_font);
}

void CXTabCtrl::RestoreDC(CDC& dc)
{
    dc.SelectObject(m_oldFont);
    m_oldFont = nullptr;
}

void CXTabCtrl::RecalcLayout()
{
    if (m_items.empty() || !IsWindow())
        return;
    // A one-pixel image is enough to get a DC that can measure text.
    QImage scratch(1, 1, QImage::Format_RGB32);
    CImageDC dc(scratch);
    PrepareDC(dc);
    int x = 1;
    for (auto& item : m_items) {
        item->m_width = item->GetWidth(dc);
        item->m_x = x;
        x += item->m_width;
    }
    RestoreDC(dc);
    // x started at 1, so it now holds the sum of the widths plus that first pixel.
    FitTabs(x, GetClientRect().width());
}

// When the tabs do not fit they all get an equal share, and the last takes the rounding rest.
// Three tabs needing 250 in 200 get w = 66 and start at 1, 67 and 133; the last is 67 wide and
// ends at 200.
void CXTabCtrl::FitTabs(int needed, int available)
{
    if (available >= needed || m_items.empty())
        return;
    const int n = GetItemCount();
    const int w = available / n;
    for (int i = 0; i < n; ++i) {
        m_items[i]->m_x = 1 + i * w;
        m_items[i]->m_width = i < n - 1 ? w : available - m_items[i]->m_x;
    }
}

// Drops one more character each round and puts dots behind the rest: "Output" becomes "Outpu...",
// then "Outp...". After "O..." the dots go one by one, so a very narrow tab can end with an empty
// label.
QString CXTabCtrl::ShortenLabel(CDC& dc, const QString& text, int width)
{
    QString current = text;
    qsizetype n = text.size();
    while (!current.isEmpty() && dc.GetTextExtent(current).cx > width) {
        if (n > 1) {
            current = current.left(n - 1) + QStringLiteral("...");
            --n;
        } else {
            current.chop(1);
        }
    }
    return current;
}

void CXTabCtrl::Paint(CDC& dc)
{
    PrepareDC(dc);
    const QRect client = GetClientRect();
    CBrush grey(kLightGrey);
    dc.FillRect(CRect(0, 0, client.width(), client.height()), &grey);
    CRect page(0, 0, client.width(), client.height());
    if (m_style & kTabsTop)
        page.top += GetTabHeight() - 1;
    else
        page.bottom -= GetTabHeight() - 1;
    // The edge is drawn before the tabs so that the selected one can paint over it. With a client
    // height of 100 and tabs of 20 at the bottom, the page ends at 81 while the tabs start at 79.
    dc.DrawEdge(&page, EDGE_RAISED, BF_RECT);
    const bool focused = GetWidget() && GetWidget()->hasFocus();
    for (int i = 0; i < GetItemCount(); ++i)
        m_items[i]->Paint(dc, i == m_selection, focused);
    RestoreDC(dc);
}

void CXTabCtrl::OnPress(CPoint point)
{
    const int hit = HitTest(point);
    // A miss gives -1, which SetCurSel ignores. A press on the selected tab changes nothing but
    // still sends NM_CLICK, and on another tab the click notice follows the selection notices.
    SetCurSel(hit);
    if (hit != -1)
        Notify(NM_CLICK);
}

void CXTabCtrl::Notify(int code)
{
    if (CWnd* parent = GetParent()) {
        LRESULT result = 0;
        // The parent's result is not read, so its answer to TCN_SELCHANGING does not hold back the
        // change.
        parent->OnNotify(GetDlgCtrlID(), code, nullptr, &result);
    }
}

void CXTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= GetItemCount() || index == m_selection)
        return;
    // The parent gets this notice while m_selection is still the old tab, and TCN_SELCHANGE once
    // it is the new one. A handler that reads the selection depends on this order.
    Notify(TCN_SELCHANGING);
    OnSelChanging(m_selection, index);
    m_selection = index;
    Invalidate();
    Notify(TCN_SELCHANGE);
}
