#include "print/PrintSolar.h"

#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVReturnChart.h"
#include "model/KVTimePlace.h"
#include "model/ZoneInForce.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/StringTable.h"
#include "print/AdvancedGridCtrl.h"
#include "print/PrintDocument.h"

namespace {
constexpr int kCentreUnits = 31;
// The data table's right edge, six units inside the frame.
constexpr int kRightEdgeUnits = 54;

// The return shown, as the residence's clock showed it, with the zone then in force; the event
// record's own moment and zone when the chart holds no return.
struct ShownReturn {
    COleDateTime moment;
    CKVTimePlace zone;   // the event record with the zone fields in force at the moment
    QString code;        // the zone's short name
};

ShownReturn ShownReturnOf(CKVObjects& model)
{
    const CKVTimePlace& event = model.GetPersonInfo()->GetSecondTimePlace();
    ShownReturn shown{event.GetDateTime(), event, event.GetZoneName()};
    const auto* chart = dynamic_cast<const CKVReturnChart*>(model.GetCalc());
    CZoneInForce::Reading reading;
    const COleDateTime moment = chart ? chart->ShownEventMoment(&reading) : COleDateTime();
    if (!chart || !IsChartMoment(moment))
        return shown;
    shown.moment = moment;
    CZoneInForce::Apply(shown.zone, reading);
    shown.code = reading.code;
    return shown;
}
} // namespace

CPrintSolar::CPrintSolar() = default;
CPrintSolar::CPrintSolar(bool lunar) : m_bLunar(lunar) {}
CPrintSolar::~CPrintSolar() = default;

CPrintLunar::CPrintLunar() : CPrintSolar(true) {}
CPrintLunar::~CPrintLunar() = default;

void CPrintSolar::DrawCoverPage()
{
    DrawPageBorder();
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    const COleDateTime event = ShownReturnOf(*model).moment;
    QStringList rows = NatalCoverRows(LoadStringPart(m_bLunar ? 879 : 870, 0));
    rows.insert(2, m_bLunar ? event.Format(0) : FillFields(LoadStringPart(871, 0), {QString::number(event.GetYear())}));
    rows.insert(3, LoadStringPart(872, 0));
    DrawCoverTable(rows, 0x1E14, UnitsFromLeft(kCentreUnits));
    DrawHeading();
}

int CPrintSolar::DrawChartDataHeader(int y)
{
    CKVObjects* model = GetObjects();
    const int u = m_nUnit;
    CKVPersonInfo* person = model ? model->GetPersonInfo() : nullptr;
    CAdvancedGridCtrl grid(m_pDC);
    BuildDataHeader(grid, {QStringLiteral("%1-%2").arg(LoadStringPart(m_bLunar ? 32702 : 32701, 0), LoadStringPart(121, 0)),
                           LoadStringPart(872, 0), person ? CIO::NameFirstLast(person->GetName()) : QString(),
                           person ? QStringLiteral("%1 %2").arg(LoadString(854), ShownReturnOf(*model).moment.Format(0))
                                  : QString()});
    grid.SetStyle(0);
    grid.SetOrigin(UnitsFromLeft(kCentreUnits) - grid.GetColumnsWidth(true) / 2, y);
    grid.DrawOnOwnDC();
    return y - (grid.GetRowsHeight(false) + u);
}

void CPrintSolar::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    // The update may replace the event record: every cell is read after it, so that no cell
    // shows the date of one moment with the time of another.
    if (GetDocument())
        GetDocument()->UpdateCurrentTimePlace();
    CKVPersonInfo* person = model->GetPersonInfo();
    const CKVTimePlace& home = person->GetCurrentTimePlace();
    const ShownReturn shown = ShownReturnOf(*model);
    const COleDateTime moment = shown.moment;
    const QString time = TimeOfMoment(moment).Format(0);
    OnePersonHeader header;
    header.name = CIO::NameFirstLast(person->GetName());
    header.place = home.GetPlaceName();
    header.data = {FormatLongitude(home.m_Longitude), FormatLatitude(home.m_Latitude), DayOfMoment(moment).Format(0),
                   m_bLunar ? QStringLiteral("%1 %2 (%3)").arg(time, shown.zone.GetZoneName(), shown.zone.GetZoneText())
                            : QStringLiteral("%1 %2").arg(time, shown.code)};
    header.nameX = m_rcFrame.left + m_nUnit;
    header.rightEdge = UnitsFromLeft(kRightEdgeUnits);
    const QString kind = model->GetChartKindName();
    header.chartKind =
        m_bLunar ? FillFields(LoadStringPart(874, 0), {kind, moment.Format(QStringLiteral("%B")), QString::number(moment.GetYear())})
                 : FillFields(LoadStringPart(873, 0), {kind, QString::number(DayOfMoment(moment).GetYear())});
    DrawOnePersonHeader(header);
}
