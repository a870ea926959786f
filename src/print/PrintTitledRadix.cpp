#include "print/PrintTitledRadix.h"

#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/StringTable.h"
#include "print/AdvancedGridCtrl.h"

#include <algorithm>

CPrintTitledRadix::CPrintTitledRadix(int titleId) : m_titleId(titleId) {}
CPrintTitledRadix::~CPrintTitledRadix() = default;

int CPrintTitledRadix::CoverCentreX() const
{
    return m_rcFrame.left + 31 * m_nUnit;
}

void CPrintTitledRadix::DrawCoverPage()
{
    DrawPageBorder();
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    CKVPersonInfo* person = model->GetPersonInfo();
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    const int t = m_nTextHeight;
    const QString face = m_lfPrinter.FaceName();
    CAdvancedGridCtrl grid(m_pDC);
    grid.SetCols(1);
    grid.SetRows(10);
    grid.SetStyle(CAdvancedGridCtrl::kStyleWiden);
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(m_nUnit / 2);
    grid.SetAllRowHeights(3 * t);
    grid.SetFont(face, 2 * t, 400);
    grid.SetAllFormats(0x14);
    grid.SetCurrentCell(0, 0);
    grid.SetCellFont(face, 2 * t, 700, 0);
    const QString rows[10] = {LoadString(m_titleId),
                              LoadString(854),
                              CIO::NameFirstLast(person->GetName()),
                              LoadString(855),
                              DayOfMoment(moment).Format(0),
                              LoadString(856),
                              birth.GetPlaceName(),
                              LoadString(857),
                              TimeOfMoment(moment).Format(0),
                              QString()};
    for (int r = 0; r < 10; ++r)
        grid.SetCellText(0, r, rows[r]);
    grid.SetOrigin(CoverCentreX() - grid.GetTotalWidth(true) / 2, m_rcFrame.top - 3 * t);
    grid.DrawOnOwnDC();
    DrawHeading();
}

void CPrintTitledRadix::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    CKVPersonInfo* person = model->GetPersonInfo();
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    const QString face = m_lfPrinter.FaceName();
    const int u = m_nUnit;
    const int t = m_nTextHeight;
    const auto setup = [&](CAdvancedGridCtrl& grid, int cols, int rows, uint32_t style, int height, int weight) {
        grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
        grid.SetFrameWidth(u / 2);
        grid.SetCols(cols);
        grid.SetRows(rows);
        grid.SetStyle(style);
        grid.SetAllColumnWidths(0);
        grid.SetAllRowHeights(0);
        grid.SetFont(face, height, weight);
    };
    CAdvancedGridCtrl name(m_pDC);
    setup(name, 1, 1, 3, t, 700);
    name.SetCellText(0, 0, CIO::NameFirstLast(person->GetName()));

    CAdvancedGridCtrl place(m_pDC);
    setup(place, 1, 1, 3, t, 400);
    place.SetCellText(0, 0, birth.GetPlaceName());

    CAdvancedGridCtrl data(m_pDC);
    setup(data, 2, 3, 1, u, 400);
    data.SetAllRowHeights(u);
    data.SetCellText(0, 0, FormatLongitude(birth.m_Longitude));
    data.SetCellText(1, 0, FormatLatitude(birth.m_Latitude));
    data.SetCellText(0, 1, moment.Format(LoadStringPart(858, 0)));
    data.SetCellText(1, 1, QStringLiteral("%1 %2").arg(moment.Format(LoadStringPart(859, 0)), birth.GetZoneText()));
    data.SetCellText(0, 2, LoadStringPart(860, 0) + QStringLiteral(": ") + person->GetSiderealTimeText());

    CAdvancedGridCtrl title(m_pDC);
    setup(title, 1, 3, 1, t, 400);
    title.SetAllRowHeights(t);
    title.SetCellText(0, 0, LoadStringPart(m_titleId, 0));
    title.SetCellText(0, 1, model->GetHouseSystemName());
    title.SetCellText(0, 2, CIO().GetZodiacModeName());

    // Place and data right-aligned on the frame's right edge, by the wider of the two.
    const int width = std::max(place.GetTotalWidth(true), data.GetTotalWidth(true));
    const int placeHeight = place.GetTotalHeight(true);
    name.SetOrigin(m_rcFrame.left + u, m_rcFrame.top - u);
    name.DrawOnOwnDC();
    place.SetOrigin(m_rcFrame.right - width, m_rcFrame.top - u);
    place.DrawOnOwnDC();
    data.SetOrigin(m_rcFrame.right - width, m_rcFrame.top - u - placeHeight);
    data.DrawOnOwnDC();
    title.SetOrigin(m_rcFrame.left + u, m_rcFrame.top - u - placeHeight);
    title.DrawOnOwnDC();
}
