/*
 * Draws a push button that shows a colour, and the popup grid from which the user picks a new one.
 * A click creates the popup, which tracks a hot entry by mouse or arrow keys and reports each
 * move, and finally its one ending, to the button through OnPopupMessage. The button passes these
 * on to its parent window as messages and takes over the colour only at the end. The popup's
 * layout is computed once, in its constructor, and painting and hit-testing both rely on it. Both
 * widgets compose their whole picture in an image that the paint event copies out.
 */
#include "controls/ColourPicker.h"

#include "controls/ControlConstants.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/SystemMetrics.h"
#include "platform/gui/Wnd.h"

#include <QApplication>
#include <QColorDialog>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>

#include <array>
#include <climits>

namespace {

// One cell of the popup grid. The position in the table is the entry number used throughout the
// popup, so reordering the table moves cells on screen.
struct NamedColour
{
    // Latin-1 text, as ColourName converts it with fromLatin1.
    const char* name;
    COLORREF colour;
};

// The cells' names are the control's own texts, shown as tooltips.
const std::array<NamedColour, kPopupColourCount> kColours = {{
    {"Black", RGB(0, 0, 0)},           {"Brown", RGB(165, 42, 0)},          {"Dark Olive Green", RGB(0, 64, 64)},
    {"Dark Green", RGB(0, 85, 0)},     {"Dark Teal", RGB(0, 0, 94)},        {"Dark blue", RGB(0, 0, 139)},
    {"Indigo", RGB(75, 0, 130)},       {"Dark grey", RGB(40, 40, 40)},      {"Dark red", RGB(139, 0, 0)},
    {"Orange", RGB(255, 104, 32)},     {"Dark yellow", RGB(139, 139, 0)},   {"Green", RGB(0, 147, 0)},
    {"Teal", RGB(56, 142, 142)},       {"Blue", RGB(0, 0, 255)},            {"Blue-grey", RGB(123, 123, 192)},
    {"Grey - 40", RGB(102, 102, 102)}, {"Red", RGB(255, 0, 0)},             {"Light orange", RGB(255, 173, 91)},
    {"Lime", RGB(50, 205, 50)},        {"Sea green", RGB(60, 179, 113)},    {"Aqua", RGB(127, 255, 212)},
    {"Light blue", RGB(125, 158, 192)}, {"Violet", RGB(128, 0, 128)},       {"Grey - 50", RGB(127, 127, 127)},
    {"Pink", RGB(255, 192, 203)},      {"Gold", RGB(255, 215, 0)},          {"Yellow", RGB(255, 255, 0)},
    {"Bright green", RGB(0, 255, 0)},  {"Turquoise", RGB(64, 224, 208)},    {"Skyblue", RGB(192, 255, 255)},
    {"Plum", RGB(72, 0, 72)},          {"Light grey", RGB(192, 192, 192)},  {"Rose", RGB(255, 228, 225)},
    {"Tan", RGB(210, 180, 140)},       {"Light yellow", RGB(255, 255, 224)}, {"Pale green ", RGB(152, 251, 152)},
    {"Pale turquoise", RGB(175, 238, 238)}, {"Pale blue", RGB(104, 131, 139)}, {"Lavender", RGB(230, 230, 250)},
    {"White", RGB(255, 255, 255)},
}};

// The message font of the classic desktop.
void SelectMessageFont(CDC& dc, CFont& font)
{
    // The caller owns the font and must select another one before it goes out of scope. The
    // negative height asks for a character height of 11 rather than a cell height.
    font.CreateFont(-11, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, QStringLiteral("MS Sans Serif"));
    dc.SelectObject(&font);
}

// CRect's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
// itself: a QRect at 2 with width 10 has right() 11 but needs 12 here.
CRect Rect(const QRect& r) { return CRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

// The scroll bar's down arrow, as the frame control draws it.
void DrawDownArrow(CDC& dc, CRect r, bool pushed, bool inactive)
{
    dc.FillSolidRect(r, GetSysColor(COLOR_BTNFACE));
    CRect edge = r;
    dc.DrawEdge(&edge, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    const int cx = (r.left + r.right) / 2 + (pushed ? 1 : 0);
    const int cy = (r.top + r.bottom) / 2 + (pushed ? 1 : 0);
    const COLORREF ink = inactive ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
    // Four rows of 7, 5, 3 and 1 pixels, each starting one pixel further right, make the triangle.
    for (int i = 0; i < 4; ++i)
        dc.FillSolidRect(cx - 3 + i, cy - 1 + i, 7 - 2 * i, 1, ink);
}

} // namespace

// ---------------------------------------------------------------------------------------------

CColourPicker::CColourPicker()
    : m_colour(GetSysColor(COLOR_BTNFACE)), m_textColour(GetSysColor(COLOR_BTNTEXT)),
      m_defaultText(LoadString(kPickerDefaultTextString)), m_customText(LoadString(kPickerCustomTextString))
{
    // The picker takes its click itself; the owner hears of it as the drop-down.
    connect(this, &QPushButton::clicked, this, [this] { Open(); });
}

// Fails without touching the button when the parent has no widget. The id is set before the button
// can be clicked, because Tell sends it with each message.
bool CColourPicker::Create(const QString& caption, const QRect& rect, CWnd* parent, unsigned id)
{
    if (!parent || !parent->GetWidget())
        return false;
    setParent(parent->GetWidget());
    setText(caption);
    setGeometry(rect);
    CWnd::SetControlId(this, id);
    FitSize();
    show();
    return true;
}

// Sets the height from the system metrics, whatever height was asked for, and widens the button if
// the arrow would take more than about half of it.
void CColourPicker::FitSize()
{
    const int edgeX = GetSystemMetrics(SM_CXEDGE), edgeY = GetSystemMetrics(SM_CYEDGE);
    const int s = std::max({5 * edgeX, GetSystemMetrics(SM_CXHTHUMB), 10 * edgeY, GetSystemMetrics(SM_CYVTHUMB)});
    setGeometry(x(), y(), std::max(width(), 2 * (s + edgeX)), s + 2 * edgeY);
    // Taken after setGeometry, since it depends on the new size. QRect corners are inclusive,
    // hence the - 1: with edges of 2, s = 20 and a width of 100, the arrow covers x 78 to 97,
    // which is 20 pixels.
    m_arrow = QRect(QPoint(width() - s - edgeX, edgeY), QPoint(width() - edgeX - 1, height() - edgeY - 1));
    repaint();
}

// Changes the picture only; the parent gets no message from here.
void CColourPicker::SetColour(COLORREF colour)
{
    m_colour = colour;
    repaint();
}

void CColourPicker::SetTextColour(COLORREF colour)
{
    m_textColour = colour;
    repaint();
}

QImage CColourPicker::Render() const
{
    // A QImage of zero width or height is null and cannot be drawn on, so the size is at least 1
    // by 1.
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    CImageDC dc(image);
    CRect item(0, 0, image.width(), image.height());
    dc.FillSolidRect(item, GetSysColor(COLOR_BTNFACE));
    // The button stays drawn as pressed for as long as its popup is open, although the mouse
    // button is already up.
    const bool selected = isDown() || m_popupOpen;
    const bool disabled = !isEnabled();
    DrawDownArrow(dc, Rect(m_arrow), selected, disabled);

    CRect box = item;
    dc.DrawEdge(&box, EDGE_SUNKEN, BF_RECT);
    box = item;
    box.DeflateRect(GetSystemMetrics(SM_CXEDGE), GetSystemMetrics(SM_CYEDGE));
    box.right -= m_arrow.width();
    // kDefaultColour is a marker for "no colour of its own", not a colour to paint, so it shows as
    // the button face. A disabled button hides its colour the same way.
    dc.FillSolidRect(box, disabled || m_colour == kDefaultColour ? GetSysColor(COLOR_BTNFACE) : m_colour);

    if (!text().isEmpty()) {
        CFont font;
        SelectMessageFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        const unsigned format = DT_CENTER | DT_SINGLELINE | DT_VCENTER;
        if (disabled) {
            // Disabled text is embossed: a highlight copy one pixel down and right, then the
            // shadow-coloured text over it.
            CRect shifted = box;
            shifted.OffsetRect(1, 1);
            dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
            dc.DrawText(text(), &shifted, format);
            dc.SetTextColor(GetSysColor(COLOR_BTNSHADOW));
        } else {
            dc.SetTextColor(m_textColour == kDefaultColour ? RGB(0, 0, 0) : m_textColour);
        }
        CRect label = box;
        dc.DrawText(text(), &label, format);
        // Takes the local font out of the device context before the block ends and destroys it.
        dc.SelectStockObject(SYSTEM_FONT);
    }
    if (hasFocus()) {
        CRect focus = box;
        focus.DeflateRect(1, 1);
        CBrush dots(RGB(0, 0, 0));
        dc.FrameRect(focus, &dots);
    }
    return image;
}

void CColourPicker::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, Render());
}

void CColourPicker::Open()
{
    // Set before the popup is made, so the repaint shows the button pressed; OnPopupMessage clears
    // it when the popup ends.
    m_popupOpen = true;
    repaint();
    // The popup deletes itself on closing, so no pointer to it is kept. It is placed at the
    // button's lower left corner, in screen coordinates.
    auto* popup = new CColourPopup(mapToGlobal(QPoint(0, height())), m_colour, this, m_defaultText, m_customText);
    if (!popup->isVisible()) {
        // A popup that could not be shown ends as a cancel, so the button is not left pressed.
        popup->Finish(WM_COLOURPICK_SELENDCANCEL);
        return;
    }
    Tell(WM_COLOURPICK_DROPDOWN, m_colour);
}

// Sends to the nearest CWnd at or above the parent widget, with the colour in WPARAM and this
// button's control id in LPARAM. Without such a window the message is dropped.
void CColourPicker::Tell(unsigned message, COLORREF colour)
{
    if (CWnd* parent = CWnd::FromWidgetOrAncestor(parentWidget()))
        parent->SendMessage(message, WPARAM(colour), LPARAM(CWnd::ControlId(this)));
}

void CColourPicker::OnPopupMessage(unsigned message, COLORREF colour)
{
    // A move over the entries is a preview: the parent hears of it, but m_colour stays, so a
    // cancel has nothing to undo here.
    if (message == WM_COLOURPICK_SELCHANGE) {
        Tell(message, colour);
        return;
    }
    // Cleared before SetColour, whose repaint then shows the button released. The parent gets the
    // close-up first and then the message saying whether the choice was accepted or cancelled; for
    // a cancel the popup hands back the colour it started with.
    m_popupOpen = false;
    SetColour(colour);
    Tell(WM_COLOURPICK_CLOSEUP, colour);
    Tell(message, colour);
}

// ---------------------------------------------------------------------------------------------

QString CColourPopup::ColourName(int index)
{
    return index >= 0 && index < kPopupColourCount ? QString::fromLatin1(kColours[std::size_t(index)].name) : QString();
}

COLORREF CColourPopup::TableColour(int index)
{
    // The 0 for an index out of range is also black, the colour of the first cell, so a caller
    // must check the index itself to tell them apart.
    return index >= 0 && index < kPopupColourCount ? kColours[std::size_t(index)].colour : 0;
}

CColourPopup::CColourPopup(QPoint at, COLORREF colour, CColourPicker* picker, const QString& defaultText,
                           const QString& customText)
    : QWidget(picker ? picker->window() : nullptr, Qt::Popup | Qt::FramelessWindowHint),
      m_defaultText(defaultText), m_customText(customText), m_initial(colour), m_selected(colour), m_picker(picker)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    m_margin = GetSystemMetrics(SM_CXEDGE);
    m_box = kPopupBoxSize;
    // Keeps at least 5 pixels of colour inside a cell, as PaintEntry takes m_margin + 1 off each
    // side: with a margin of 2 the smallest box is 11, and 11 - 6 = 5.
    if (m_box - (2 * m_margin + 2) < 5)
        m_box = 2 * m_margin + 7;
    // Rounds up, so a last row that is only partly filled still counts.
    m_rows = kPopupColourCount / kPopupColumns + (kPopupColourCount % kPopupColumns ? 1 : 0);
    // Only the position matters here; ComputeLayout reads it and replaces the size.
    setGeometry(at.x(), at.y(), 100, 100);
    ComputeLayout();

    // The chosen entry is the one matching the starting colour: the default entry, else the first
    // cell with that colour, else the custom entry if there is one. With no match and no custom
    // entry nothing is marked.
    if (colour == kDefaultColour && HasDefault()) {
        m_chosen = kPopupDefaultEntry;
    } else {
        for (int i = 0; i < kPopupColourCount && m_chosen == kPopupNoEntry; ++i) {
            if (kColours[std::size_t(i)].colour == colour)
                m_chosen = i;
        }
        if (m_chosen == kPopupNoEntry && HasCustom())
            m_chosen = kPopupCustomEntry;
    }
    // Switching to another application cancels the choice. Finish ignores this once an ending is
    // under way, for instance while the colour dialog is up.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            Finish(WM_COLOURPICK_SELENDCANCEL);
    });
    show();
    setFocus();
}

// Stacks the default entry, the grid and the custom entry from top to bottom, growing r as it
// goes, then moves the result onto the screen. The default and custom entries take room only if
// they have a text.
void CColourPopup::ComputeLayout()
{
    const int m = m_margin;
    int tw = 0;
    m_textHeight = 0;
    if (HasDefault() || HasCustom()) {
        QImage probe(1, 1, QImage::Format_RGB32);
        CImageDC dc(probe);
        CFont font;
        SelectMessageFont(dc, font);
        for (const QString& text : {m_defaultText, m_customText}) {
            if (text.isEmpty())
                continue;
            const CSize extent = dc.GetTextExtent(text);
            // The wider text sets the width for both entries, so m_defaultBox can be fixed before
            // the custom entry is added: r does not widen again.
            tw = std::max(tw, extent.cx);
            m_textHeight = std::max(m_textHeight, extent.cy);
        }
        dc.SelectStockObject(SYSTEM_FONT);
        tw += 2 * m;
        // Room around the text: with a margin of 2, a text 13 pixels high gives 13 + 10 = 23.
        m_textHeight += 4 * m + 2;
    }
    const int th = m_textHeight;
    QRect r(geometry().left(), geometry().top(), kPopupColumns * m_box + 2 * m, m_rows * m_box + 2 * m);
    if (HasDefault()) {
        r.setWidth(std::max(r.width(), tw));
        m_defaultBox = QRect(QPoint(m, m), QPoint(r.width() - m - 1, th + 2 * m - 1));
        r.setHeight(r.height() + th + 3 * m);
    }
    if (HasCustom()) {
        r.setWidth(std::max(r.width(), tw));
        const int h = r.height();
        m_customBox = QRect(QPoint(m, h), QPoint(r.width() - m - 1, h + th + m - 1));
        r.setHeight(r.height() + th + 3 * m);
    }
    // On the screen: pulled left, then right, and above the picker when it would leave the bottom.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (r.left() + r.width() > screenWidth)
        r.moveLeft(r.left() - (r.left() + r.width() - screenWidth));
    if (r.left() < 0)
        r.moveLeft(0);
    // Moving up by the popup's own height and the picker's puts its lower edge at the picker's
    // top, so the button stays visible.
    if (r.top() + r.height() > screenHeight)
        r.moveTop(r.top() - r.height() - (m_picker ? m_picker->height() : 0));
    setGeometry(r);
}

// Client rectangle of an entry, empty for one that does not exist. PaintEntry relies on the empty
// result to skip such entries before it indexes the colour table.
QRect CColourPopup::EntryRect(int entry) const
{
    if (entry == kPopupCustomEntry)
        return HasCustom() ? m_customBox : QRect();
    if (entry == kPopupDefaultEntry)
        return HasDefault() ? m_defaultBox : QRect();
    if (entry < 0 || entry >= kPopupColourCount)
        return {};
    // With a default entry the grid starts lower: for m_margin 2 and m_textHeight 23 the first row
    // is at 2 + 27 = 29, two pixels below the default box, which ends at 27.
    const int top = (entry / kPopupColumns) * m_box + m_margin + (HasDefault() ? m_textHeight + 2 * m_margin : 0);
    return QRect((entry % kPopupColumns) * m_box + m_margin, top, m_box, m_box);
}

// The two text entries are tested before the grid, because p is shifted for the grid afterwards.
// INT_MIN stands for no entry: mouseMoveEvent then keeps the hot entry as it is.
int CColourPopup::EntryAt(QPoint client) const
{
    QPoint p(client.x() - m_margin, client.y() - m_margin);
    if (HasCustom() && m_customBox.contains(p))
        return kPopupCustomEntry;
    if (HasDefault() && m_defaultBox.contains(p))
        return kPopupDefaultEntry;
    if (HasDefault())
        p.ry() -= m_textHeight + m_margin;
    const int column = p.x() / m_box, row = p.y() / m_box;
    if (row >= 0 && row < m_rows && column >= 0 && column < kPopupColumns && row * kPopupColumns + column < kPopupColourCount)
        return row * kPopupColumns + column;
    return INT_MIN; // nothing changes
}

// Entry an arrow key leads to from the hot one. The entries form a ring of default, cells and
// custom, and missing ones are skipped. Down and Up move by a whole row within the grid and leave
// it at its ends: with 8 columns and a last cell of 39, Down from 30 gives 38, while Down from 35
// gives the custom entry, else the default one, else cell 0.
int CColourPopup::NextEntry(int key) const
{
    const int last = kPopupColourCount - 1;
    const int d = HasDefault() ? kPopupDefaultEntry : INT_MIN;
    const int c = HasCustom() ? kPopupCustomEntry : INT_MIN;
    // Picks the first of a and b that exists, with INT_MIN meaning absent, and z when neither
    // does.
    auto first = [](int a, int b, int z) { return a != INT_MIN ? a : b != INT_MIN ? b : z; };
    const int hot = m_hot;
    const bool cell = hot >= 0 && hot <= last;
    switch (key) {
    case Qt::Key_Down:
        if (cell)
            return hot + kPopupColumns <= last ? hot + kPopupColumns : first(c, d, 0);
        // From a text entry, or with nothing hot, Down acts like Right; Up likewise acts like Left
        // below.
        [[fallthrough]];
    case Qt::Key_Right:
        if (cell)
            return hot < last ? hot + 1 : first(c, d, 0);
        if (hot == kPopupDefaultEntry && d != INT_MIN)
            return 0;
        if (hot == kPopupCustomEntry && c != INT_MIN)
            return first(d, 0, 0);
        return first(c, d, 0);
    case Qt::Key_Up:
        if (cell)
            return hot >= kPopupColumns ? hot - kPopupColumns : first(d, c, last);
        [[fallthrough]];
    case Qt::Key_Left:
        if (cell)
            return hot > 0 ? hot - 1 : first(d, c, last);
        if (hot == kPopupDefaultEntry && d != INT_MIN)
            return first(c, last, last);
        if (hot == kPopupCustomEntry && c != INT_MIN)
            return last;
        return first(d, c, last);
    default: return hot;
    }
}

// Makes an entry hot, repaints the old and the new one and sends the preview colour to the picker.
void CColourPopup::MoveHot(int entry)
{
    if (m_hot != kPopupNoEntry) {
        const QRect old = EntryRect(m_hot);
        m_hot = kPopupNoEntry;
        update(old);
    }
    m_hot = entry;
    update(EntryRect(entry));
    // Stays the starting colour for the custom entry, whose real colour is known only after the
    // dialog. m_selected is left alone in that case, and Finish settles it.
    COLORREF reported = m_initial;
    if (entry == kPopupDefaultEntry) {
        reported = kDefaultColour;
        m_selected = reported;
    } else if (entry >= 0 && entry < kPopupColourCount) {
        reported = kColours[std::size_t(entry)].colour;
        m_selected = reported;
    }
    if (m_picker)
        m_picker->OnPopupMessage(WM_COLOURPICK_SELCHANGE, reported);
}

// The single way out of the popup, for accepting and cancelling alike. Accepting with nothing hot
// returns the starting colour, as m_selected begins with it.
void CColourPopup::Finish(unsigned message)
{
    if (m_finished)
        return;
    // Set before the dialog runs and before close(), both of which can lead back here through a
    // loss of activation or closeEvent; the picker must hear of one ending only.
    m_finished = true;
    releaseMouse();
    if (message == WM_COLOURPICK_SELENDOK && m_hot == kPopupCustomEntry) {
        QColorDialog dialog(QColorFromRef(m_initial), this);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        if (RunDialog(dialog, 0) == IDOK)
            m_selected = RefFromQColor(dialog.currentColor());
        else
            message = WM_COLOURPICK_SELENDCANCEL;
    }
    if (message == WM_COLOURPICK_SELENDCANCEL)
        m_selected = m_initial;
    // Told before close(), because closing schedules the popup for deletion.
    if (m_picker)
        m_picker->OnPopupMessage(message, m_selected);
    close();
}

void CColourPopup::mouseMoveEvent(QMouseEvent* event)
{
    const int entry = EntryAt(event->position().toPoint());
    if (entry != INT_MIN && entry != m_hot)
        MoveHot(entry);
    QWidget::mouseMoveEvent(event);
}

void CColourPopup::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    // The popup is a top-level window, so geometry() is in screen coordinates like the event's
    // global position. A release on the border between entries still accepts the last hot entry.
    Finish(geometry().contains(event->globalPosition().toPoint()) ? WM_COLOURPICK_SELENDOK : WM_COLOURPICK_SELENDCANCEL);
}

void CColourPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Right:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Down:
        MoveHot(NextEntry(event->key()));
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: Finish(WM_COLOURPICK_SELENDOK); return;
    case Qt::Key_Escape:
        m_selected = m_initial;
        Finish(WM_COLOURPICK_SELENDCANCEL);
        return;
    default: QWidget::keyPressEvent(event);
    }
}

// Finish calls close() itself, so m_finished separates an ending already reported from one that
// begins here.
void CColourPopup::closeEvent(QCloseEvent* event)
{
    // Qt closes a popup on a click outside it: that is a cancel.
    if (!m_finished)
        Finish(WM_COLOURPICK_SELENDCANCEL);
    QWidget::closeEvent(event);
}

bool CColourPopup::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int entry = EntryAt(help->pos());
        // The tip is shown only inside the rectangle the cell is drawn in, and Qt hides it again
        // when the mouse leaves that rectangle.
        if (entry >= 0 && EntryRect(entry).contains(help->pos()))
            QToolTip::showText(help->globalPos(), ColourName(entry), this, EntryRect(entry));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void CColourPopup::PaintEntry(CDC& dc, int entry) const
{
    const QRect r = EntryRect(entry);
    if (r.isEmpty())
        return;
    CRect area = Rect(r);
    const bool hot = entry == m_hot, chosen = entry == m_chosen;
    // Being hot wins over being chosen, so an entry has one edge at most. The box is passed by
    // value and area keeps its size.
    auto edge = [&](CRect box) {
        if (hot)
            dc.DrawEdge(&box, BDR_RAISEDINNER, BF_RECT);
        else if (chosen)
            dc.DrawEdge(&box, BDR_SUNKENOUTER, BF_RECT);
    };
    // The font lives only as long as this call, so the stock font is selected again before
    // returning.
    auto label = [&](CRect box, const QString& text) {
        CFont font;
        SelectMessageFont(dc, font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        dc.DrawText(text, &box, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
        dc.SelectStockObject(SYSTEM_FONT);
    };
    const int m = m_margin;
    if (entry == kPopupCustomEntry) {
        dc.FillSolidRect(CRect(area.left, area.top + 2 * m, area.right, area.bottom), GetSysColor(COLOR_3DFACE));
        const int width = area.Width() - 4 * m;
        dc.FillSolidRect(area.left + 2 * m, area.top, width, 1, GetSysColor(COLOR_BTNSHADOW));
        dc.FillSolidRect(area.left + 2 * m, area.top + 1, width, 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        area.DeflateRect(1, 1);
        dc.FillSolidRect(area, chosen && !hot ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_3DFACE));
        edge(area);
        label(area, m_customText);
        return;
    }
    if (entry == kPopupDefaultEntry) {
        dc.FillSolidRect(area, GetSysColor(COLOR_3DFACE));
        area.DeflateRect(1, 1);
        // The chosen entry is lighter until it becomes hot; then the raised edge alone marks it.
        dc.FillSolidRect(area, chosen && !hot ? GetSysColor(COLOR_3DLIGHT) : GetSysColor(COLOR_3DFACE));
        CRect outline = area;
        outline.DeflateRect(2 * m, 2 * m);
        CBrush shadow(GetSysColor(COLOR_BTNSHADOW));
        dc.FrameRect(outline, &shadow);
        edge(area);
        label(area, m_defaultText);
        return;
    }
    // Past the two branches above entry is a valid cell index, since EntryRect was empty for
    // anything else.
    dc.FillSolidRect(area, chosen && !hot ? GetSysColor(COLOR_BTNHIGHLIGHT) : GetSysColor(COLOR_3DFACE));
    edge(area);
    CRect swatch = area;
    swatch.DeflateRect(m + 1, m + 1);
    CPen pen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
    CBrush fill(kColours[std::size_t(entry)].colour);
    CPen* oldPen = dc.SelectObject(&pen);
    CBrush* oldBrush = dc.SelectObject(&fill);
    dc.Rectangle(swatch);
    // The old pen and brush go back before the local ones are destroyed on return.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
}

QImage CColourPopup::Render() const
{
    QImage image(std::max(1, width()), std::max(1, height()), QImage::Format_RGB32);
    CImageDC dc(image);
    dc.FillSolidRect(CRect(0, 0, image.width(), image.height()), GetSysColor(COLOR_BTNFACE));
    if (HasDefault())
        PaintEntry(dc, kPopupDefaultEntry);
    for (int i = 0; i < kPopupColourCount; ++i)
        PaintEntry(dc, i);
    if (HasCustom())
        PaintEntry(dc, kPopupCustomEntry);
    CRect client(0, 0, image.width(), image.height());
    // The window edge is drawn last, so no entry's fill can cover it.
    dc.DrawEdge(&client, EDGE_RAISED, BF_RECT);
    return image;
}

void CColourPopup::paintEvent(QPaintEvent*)
{
    // The whole picture is composed even when MoveHot asked for one entry; Qt clips the copy to
    // the part being updated.
    QPainter(this).drawImage(0, 0, Render());
}
