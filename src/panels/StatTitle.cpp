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

} // namespace

void CStatTitle::PaintHeader(CDC* dc, int width, int height, const QString& text)
{
    dc->FillSolidRect(CRect(0, 0, width, height), GetSysColor(COLOR_BTNFACE));
    CFont font;
    font.CreateFont(kFontHeight, 0, 0, 0, kFontWeight, 0, 0, 0, 0, 0, 0, 0, kPitchAndFamily, QStringLiteral("Ms Sans Serif"));
    CFont* old = dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(0x000000);
    CRect measured(0, 0, width, height);
    dc->DrawText(text, &measured, kMeasure);
    const int half = measured.Height() / 2;
    CRect block(0, height / 2 - half, width, half + height / 2);
    dc->DrawText(text, &block, kDraw);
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
