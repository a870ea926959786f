#include "panels/ChartControl.h"

#include "panels/PanelIds.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"

#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kLabelFontHeight = -8;
constexpr COLORREF kBlack = 0x000000;
const QString kChartFace = QStringLiteral("Ms Sans Serif");

COLORREF HalfIntensity(COLORREF colour)
{
    return RGB(GetRValue(colour) / 2, GetGValue(colour) / 2, GetBValue(colour) / 2);
}

void Line(CDC* dc, int x1, int y1, int x2, int y2)
{
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
}

// Pixels a label keeps from the next one.
constexpr int kLabelGap = 3;

// The label and value of a bar in the room up to the next bar's label: a word too long for it
// keeps its first letters (and its colon) while they still tell it from the other bars' words;
// where nothing shorter tells it apart, or fits, the value alone is written (the bar's colour
// names it in the legend below the charts).
QString FittedLabel(CDC* dc, const QString& label, int64_t value, int room, const QStringList& words)
{
    const QString number = QString::number(value);
    if (dc->GetTextExtent(label + number).cx <= room)
        return label + number;
    const bool colon = label.endsWith(QLatin1Char(':'));
    const QString word = colon ? label.chopped(1) : label;
    for (qsizetype kept = word.size() - 1; kept >= 1; --kept) {
        const QString start = word.left(kept);
        const auto same = std::count_if(words.begin(), words.end(), [&](const QString& other) { return other.startsWith(start); });
        if (same > 1)
            break;
        const QString shortened = start + (colon ? QStringLiteral(":") : QString()) + number;
        if (dc->GetTextExtent(shortened).cx <= room)
            return shortened;
    }
    return number;
}

} // namespace

int64_t CChartControl::GetElementValue(int index) const
{
    return index >= 0 && index < GetElementCount() ? m_Elements[std::size_t(index)].m_Value : -1;
}

bool CChartControl::Create(CWnd* parent, UINT id, const QRect& rect, bool visible)
{
    if (!CWnd::Create(parent, id, rect, visible))
        return false;
    // Every paint covers the whole client area.
    GetWidget()->setAttribute(Qt::WA_OpaquePaintEvent);
    return true;
}

void CChartControl::OnPaint()
{
    QWidget* widget = GetWidget();
    if (!widget)
        return;
    CPaintDC dc(widget);
    Paint(&dc, widget->width(), widget->height());
}

void CChartControl::Paint(CDC* target, int width, int height)
{
    CRect plot(0, 0, width, height);
    plot.DeflateRect(kMargin, kMargin);
    m_LevelFont.CreateFont(-m_nLevelFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, DEFAULT_QUALITY,
                           FF_SWISS, kChartFace);
    DrawChart(target, plot);
    m_LevelFont.DeleteObject();
}

void CChartControl::DrawChart(CDC* target, const CRect& plot)
{
    const CRect& R = plot;
    const int d = m_nDepth;
    const int width = R.right + kMargin;
    const int height = R.bottom + kMargin;
    if (width <= 0 || height <= 0)
        return;
    CDC memory;
    CBitmap bitmap;
    if (!memory.CreateCompatibleDC(target) || !bitmap.CreateCompatibleBitmap(target, width, height))
        return;
    memory.SetMapMode(target->GetMapMode());
    CBitmap* oldBitmap = memory.SelectObject(&bitmap);
    CDC* dc = &memory;
    dc->FillSolidRect(CRect(0, 0, width, height), GetSysColor(COLOR_BTNFACE));

    CFont labelFont;
    labelFont.CreateFont(kLabelFontHeight, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, FF_SWISS,
                         kChartFace);
    CFont* oldFont = dc->SelectObject(&labelFont);

    // Sums of weights may pass 32 bits: the scale is worked out in 64.
    int64_t top = 0;
    for (const CChartElement& e : m_Elements)
        top = std::max(top, e.m_Value);
    const int64_t steps = top + 1;
    const int W = R.Width() - d;
    const int H = R.Height() - d;

    CPen black(PS_SOLID, 1, kBlack);
    CPen* oldPen = dc->SelectObject(&black);
    const CPoint frame[] = {{R.left, R.top + d},         {R.left, R.bottom},     {R.right - d, R.bottom},
                            {R.right, R.bottom - d},     {R.left + d, R.bottom - d}, {R.left + d, R.top},
                            {R.left, R.top + d}};
    dc->MoveTo(frame[0]);
    for (std::size_t i = 1; i < std::size(frame); ++i)
        dc->LineTo(frame[i]);

    auto tick = [&](int y) { Line(dc, R.left, R.bottom - y, R.left + d, R.bottom - y - d); };
    if (H > 0 && steps > H) {
        // More levels than pixel rows: every row carries a tick.
        for (int y = 0; y < H; ++y)
            tick(y);
    } else if (H > 0) {
        for (int64_t k = 0; k < steps; ++k)
            tick(int(k * H / steps));
    } else {
        tick(0);
    }

    // Bars that all stand at zero (weights of 0 only) would give one band the height of the wall,
    // "0" in its middle: the wall says that there is no data instead.
    const bool noData = !m_Elements.empty() &&
                        std::all_of(m_Elements.begin(), m_Elements.end(), [](const CChartElement& e) { return e.m_Value == 0; });
    if (noData && H > 0) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        // Centred on the wall, but a narrow chart lets the words run over its edges, not cut them.
        CRect wall(0, R.top, width, R.bottom - d);
        dc->DrawText(QString::fromUtf16(PanelIds::kNoDataText), &wall,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }

    // Level numbers on the back wall, each in its own band, only where the band holds it.
    if (H > 0 && !noData && m_LevelFont.IsCreated()) {
        CFont* previous = dc->SelectObject(&m_LevelFont);
        const int spacing = int(H / steps);
        const int textHeight = dc->GetTextExtent(QStringLiteral("0")).cy;
        if (textHeight > 0 && spacing >= textHeight) {
            dc->SetBkMode(TRANSPARENT);
            dc->SetTextColor(GetSysColor(COLOR_BTNSHADOW));
            for (int64_t k = 0; k < steps; ++k) {
                const int y = int(k * H / steps);
                dc->TextOut(R.left + d + 3, R.bottom - d - y - spacing + (spacing - textHeight) / 2,
                            QString::number(k));
            }
        }
        dc->SelectObject(previous);
    }

    const int n = GetElementCount();
    QStringList words;
    for (const CChartElement& e : m_Elements)
        if (!e.m_Label.isEmpty())
            words << (e.m_Label.endsWith(QLatin1Char(':')) ? e.m_Label.chopped(1) : e.m_Label);
    // Each label starts above the front of its bar and ends before the next one's start.
    const auto labelLeft = [&](int i) {
        const int slot = W / n;
        const int cx = int(R.left + d + (int64_t(i) * W) / n - slot / 2);
        const int barLeft = cx - slot / 3;
        return (barLeft - d + barLeft) / 2;
    };
    for (int i = 1; i <= n; ++i) {
        const CChartElement& e = m_Elements[std::size_t(i - 1)];
        const int slot = W / n;
        const int half = slot / 3;
        const int cx = int(R.left + d + (int64_t(i) * W) / n - slot / 2);
        // A negative value stands on the floor with height 0; its label still tells the value.
        const int h = H > 0 ? int(std::clamp<int64_t>(e.m_Value, 0, top) * H / steps) : 0;
        const CRect B(cx - half, R.bottom - d - h, cx + half, R.bottom - d);
        CRect F = B;
        F.OffsetRect(-d, d);

        CBrush fill(e.m_Colour);
        CPen own(PS_SOLID, 1, e.m_Colour);
        CPen side(PS_SOLID, 1, HalfIntensity(e.m_Colour));

        dc->SelectObject(&black);
        Line(dc, B.right, B.bottom, B.right, B.top);
        dc->FillRect(F, &fill);
        Line(dc, F.left, F.bottom, F.left, F.top - 1);
        Line(dc, F.right, F.bottom, F.right, F.top - 1);
        dc->SelectObject(&own);
        for (int j = 0; j < 2 * half; ++j)
            Line(dc, B.left + j, B.top, F.left + j, F.top);
        dc->SelectObject(&side);
        for (int j = 0; j < h; ++j)
            Line(dc, B.right, B.top + j, F.right, F.top + j);
        dc->SelectObject(&black);
        Line(dc, B.left, B.top, F.left, F.top);
        Line(dc, B.right, B.top, F.right, F.top);
        Line(dc, B.right, B.bottom, F.right, F.bottom);
        Line(dc, B.left, B.top, B.right, B.top);
        Line(dc, F.left, F.top, F.right, F.top);
        Line(dc, B.right, B.top, B.right, B.bottom);

        dc->SetTextColor(kBlack);
        dc->SetBkMode(TRANSPARENT);
        const int left = (F.left + B.left) / 2;
        const int room = (i < n ? labelLeft(i + 1) - kLabelGap : width) - left;
        dc->TextOut(left, 0, FittedLabel(dc, e.m_Label, e.m_Value, room, words));
    }

    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    target->BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
}
