#include "panels/StatTitle.h"

#include "panels/DataView.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/GdiObjects.h"

namespace {

constexpr unsigned kMeasure = DT_CENTER | DT_VCENTER | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX | DT_CALCRECT;
constexpr unsigned kDraw = kMeasure & ~DT_CALCRECT;
constexpr int kFontHeight = -8;
constexpr int kFontWeight = 800;
constexpr int kPitchAndFamily = 0x20;
// Pixels a line keeps from each side of the header.
constexpr int kSideMargin = 2;

// A line wider than the room loses characters in its middle for an ellipsis, as title bars
// shorten a long title: its start and end stay readable.
QString ElideMiddle(CDC& dc, const QString& line, int room)
{
    if (dc.GetTextExtent(line).cx <= room)
        return line;
    const QString ellipsis(QChar(0x2026));
    const auto shortened = [&](int kept) { return line.left((kept + 1) / 2) + ellipsis + line.right(kept / 2); };
    int low = 0;
    int high = int(line.size()) - 1;
    while (low < high) {
        const int kept = (low + high + 1) / 2;
        if (dc.GetTextExtent(shortened(kept)).cx <= room)
            low = kept;
        else
            high = kept - 1;
    }
    return shortened(low);
}

} // namespace

void CStatTitle::PaintHeader(CDC* dc, int width, int height, const QString& text)
{
    dc->FillSolidRect(CRect(0, 0, width, height), GetSysColor(COLOR_BTNFACE));
    CFont font;
    font.CreateFont(kFontHeight, 0, 0, 0, kFontWeight, 0, 0, 0, 0, 0, 0, 0, kPitchAndFamily, QStringLiteral("Ms Sans Serif"));
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(0x000000);
    // Lines wrap between words; a word wider than the header (a long name) would be cut at both
    // sides, and a block taller than the header at its top and bottom: such words, or then the
    // whole lines, are shortened in the middle.
    const int room = width - 2 * kSideMargin;
    const auto fit = [&](bool wholeLines) {
        QStringList lines = text.split(QLatin1Char('\n'));
        for (QString& line : lines) {
            if (wholeLines) {
                line = ElideMiddle(*dc, line, room);
                continue;
            }
            QStringList words = line.split(QLatin1Char(' '));
            for (QString& word : words)
                word = ElideMiddle(*dc, word, room);
            line = words.join(QLatin1Char(' '));
        }
        return lines.join(QLatin1Char('\n'));
    };
    QString fitted = fit(false);
    CRect measured(0, 0, width, height);
    dc->DrawText(fitted, &measured, kMeasure);
    if (measured.Height() > height) {
        fitted = fit(true);
        measured = CRect(0, 0, width, height);
        dc->DrawText(fitted, &measured, kMeasure);
    }
    const int half = measured.Height() / 2;
    CRect block(0, height / 2 - half, width, half + height / 2);
    dc->DrawText(fitted, &block, kDraw);
    dc->SelectObject(old);
}

void CStatTitle::OnPaint()
{
    QWidget* w = GetWidget();
    if (!w)
        return;
    CPaintDC dc(w);
    const int width = w->width();
    const int height = w->height();
    CDataView* view = CDataView::FromChild(this);
    const QString text = view ? view->GetChartHeaderText() : QString();
    CDC memory;
    CBitmap bitmap;
    if (width <= 0 || height <= 0 || !memory.CreateCompatibleDC(&dc) ||
        !bitmap.CreateCompatibleBitmap(&dc, width, height)) {
        PaintHeader(&dc, width, height, text);
        return;
    }
    CBitmap* old = memory.SelectObject(&bitmap);
    PaintHeader(&memory, width, height, text);
    dc.BitBlt(0, 0, width, height, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}
