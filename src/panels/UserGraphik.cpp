#include "panels/UserGraphik.h"

#include "panels/DataView.h"
#include "panels/IChartPane.h"
#include "platform/gui/DC.h"

CUserGraphik::~CUserGraphik()
{
    DestroyWindow();
}

void CUserGraphik::OnPaint()
{
    QWidget* w = GetWidget();
    if (!w)
        return;
    CPaintDC dc(w);
    // The wheel of this window's own chart (not whichever chart window is active).
    CDataView* view = CDataView::FromChild(this);
    if (IChartPane* chart = view ? view->GetChartPane() : nullptr)
        chart->DrawThumbnail(&dc, w->rect());
}
