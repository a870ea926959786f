/*
 * Prints a natal chart against a second moment, the person's second time and place record. The
 * DrawMoving methods do the layout from the titles, rows and records passed to them, and the
 * overrides supply these from string parts and the event's date. The position table and the
 * distribution both ask for chart 2 with HouseRule::Other, so the moving bodies are counted in the
 * natal houses. EventRecord reads the model untested, so its callers check GetObjects first.
 */
#include "print/PrintTransit.h"

#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "print/AdvancedGridCtrl.h"
#include "print/PrintDocument.h"

namespace {
// Five rows are filled by DrawMovingCover itself, which leaves ten for the caller; further rows
// are dropped by the loop's bound.
constexpr int kCoverRows = 15;
} // namespace

CPrintTransit::CPrintTransit() = default;
CPrintTransit::~CPrintTransit() = default;

QString CPrintTransit::NameWithoutComma(const QString& name)
{
    QString turned = CIO::NameFirstLast(name);
    const qsizetype comma = turned.indexOf(u',');
    // Without a comma indexOf gives -1 and the name passes unchanged; a second comma would stay.
    if (comma >= 0)
        turned[comma] = u' ';
    return turned;
}

QString CPrintTransit::PersonName() const
{
    CKVObjects* model = GetObjects();
    return model ? model->GetPersonInfo()->GetName() : QString();
}

// Precondition: GetObjects is not null. PersonName, by contrast, gives an empty string without a
// model.
const CKVTimePlace& CPrintTransit::EventRecord() const
{
    return GetObjects()->GetPersonInfo()->GetSecondTimePlace();
}

void CPrintTransit::DrawMovingCover(const QString& title, const QString& name, const QStringList& rows, int gap, int cx)
{
    DrawPageBorder();
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    const QString face = m_lfPrinter.FaceName();
    const int t = m_nTextHeight;
    CAdvancedGridCtrl head(m_pDC);
    BuildCoverHead(head, title);

    const CKVTimePlace& birth = model->GetPersonInfo()->GetBirthTimePlace();
    const COleDateTime moment = birth.GetDateTime();
    CAdvancedGridCtrl data(m_pDC);
    data.SetCols(1);
    data.SetRows(kCoverRows);
    data.SetStyle(CAdvancedGridCtrl::kStyleWiden);
    data.SetFrameWidth(m_nUnit / 2);
    data.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    // Multiplying before dividing keeps the fraction in integer arithmetic: with t = 40 a row is
    // 125 high and the font below is 75, where 25 / 8 taken first would give a row of 120.
    data.SetAllRowHeights(25 * t / 8);
    data.SetAllColumnWidths(0);
    data.SetFont(face, 15 * t / 8, 600);
    data.SetAllFormats(0x201E10);
    const auto after = [](int id, const QString& value) { return LoadStringPart(id, 0) + u' ' + value; };
    QStringList cells = {LoadStringPart(854, 0), name, after(855, DayOfMoment(moment).Format(0)),
                         after(856, birth.GetPlaceName()), after(857, TimeOfMoment(moment).Format(0))};
    cells += rows;
    for (int r = 0; r < int(cells.size()) && r < kCoverRows; ++r)
        data.SetCellText(0, r, cells[r]);
    // A long name runs over the table's frame rather than widening it.
    data.SetCurrentCell(0, 1);
    data.AddCellFormat(CAdvancedGridCtrl::kNoWiden);

    // Page y grows upward, so subtracting moves down: the title starts three text heights under
    // the frame's top, and the data table starts at the title's bottom less gap. Taking half of a
    // table's width off cx centres it.
    const int top = m_rcFrame.top - 3 * t;
    head.SetOrigin(cx - head.GetTotalWidth(true) / 2, top);
    head.DrawOnOwnDC();
    data.SetOrigin(cx - data.GetTotalWidth(true) / 2, top - head.GetTotalHeight(true) - gap);
    data.DrawOnOwnDC();
    DrawHeading();
}

void CPrintTransit::DrawCoverPage()
{
    // The event record is read before DrawMovingCover could test the model, so the case without
    // one is settled here, with the border alone.
    if (!GetObjects()) {
        DrawPageBorder();
        return;
    }
    const QString moment = EventRecord().GetDateTime().Format(0);
    DrawMovingCover(LoadStringPart(911, 0), CIO::NameFirstLast(PersonName()),
                    {LoadStringPart(912, 0) + u' ' + moment}, 0, UnitsFromLeft(31));
}

// The record must be set by the caller: it defaults to null and is read without a test. The first
// three data entries are longitude, latitude and zone, and the other three stay blank.
void CPrintTransit::DrawMovingHeader(const MovingHeader& header)
{
    OnePersonHeader block;
    block.name = header.name;
    block.place = header.record->GetPlaceName();
    block.data = {FormatLongitude(header.record->m_Longitude), FormatLatitude(header.record->m_Latitude),
                  header.zone, QString(), QString(), QString()};
    block.nameX = UnitsFromLeft(1);
    block.rightEdge = UnitsFromLeft(55);
    block.chartKind = header.firstRow;
    block.chartX = header.chartX;
    block.chartMargin = header.chartMargin;
    DrawOnePersonHeader(block);
}

void CPrintTransit::DrawChartHeader()
{
    if (!GetObjects() || !m_pDC)
        return;
    // The record is completed first: place, coordinates and zone all come from the same record.
    if (m_pDoc)
        m_pDoc->UpdateCurrentTimePlace();
    const CKVTimePlace& event = EventRecord();
    MovingHeader header;
    header.name = CIO::NameFirstLast(PersonName());
    header.record = &event;
    header.zone = QStringLiteral("%1 (%2)").arg(event.GetZoneName(), event.GetZoneText());
    header.firstRow = LoadStringPart(668, 0) + u' ' + event.GetDateTime().Format(0);
    DrawMovingHeader(header);
}

// Returns the y under the table, the same when measuring as when drawing. With y = 1000, a unit of
// 20, a heading 60 high and a table 300 high, the table starts at 920 and 620 is returned.
int CPrintTransit::DrawMovingPositions(int y, int measureOnly, const QString& title, const QString& caption)
{
    const int u = m_nUnit;
    const int centre = UnitsFromLeft(28);
    CAdvancedGridCtrl heading(m_pDC);
    SetUpHeading(heading, title);
    heading.SetMargins(m_nCellMargin, m_nCellMargin / 4);
    // The title is drawn when measuring too, as the natal data sheet draws its heading.
    heading.SetOrigin(centre - heading.GetColumnsWidth(true) / 2, y);
    heading.DrawOnOwnDC();
    const int y1 = y - u - heading.GetRowsHeight(true);

    CAdvancedGridCtrl table(m_pDC);
    BuildBodyTable(table, 2, HouseRule::Other, 31 & ~CAdvancedGridCtrl::kStyleCellLines, QString(), caption);
    const int height = table.GetTotalHeight(true);
    if (!measureOnly) {
        table.SetOrigin(centre - table.GetTotalWidth(true) / 2, y1);
        table.Draw(m_pDC);
    }
    return y1 - height;
}

int CPrintTransit::DrawHousesAndSigns(int y, int measureOnly)
{
    // Returning y unchanged tells the caller that no height was used.
    if (!GetObjects())
        return y;
    const QString title = QStringLiteral("%1 %2 %3").arg(LoadStringPart(7124, 0), LoadStringPart(854, 0),
                                                         NameWithoutComma(PersonName()));
    const QString caption = LoadStringPart(913, 0) + u' ' + EventRecord().GetDateTime().Format(0);
    return DrawMovingPositions(y, measureOnly, title, caption);
}

int CPrintTransit::DrawDistribution(int y, int measureOnly)
{
    // The moving bodies in the natal houses, standing on the frame's bottom when the data sheet
    // passes B - 2u.
    return DrawChartDistribution(y + 2 * m_nUnit, measureOnly, 2, HouseRule::Other, UnitsFromLeft(31));
}

// ProgressedCrossRule starts from these values, so a change here reaches it too, except for box,
// boxText and rowsLabel, which it sets itself.
CPrintSynastrie::CrossRule CPrintTransit::GetCrossRule() const
{
    CrossRule rule;
    rule.box = false;
    rule.rowsLabel = LoadStringPart(668, 0);
    rule.columnsLabel = LoadStringPart(662, 0);
    rule.leadingChart = 2;
    rule.freeRows = 0;
    rule.gapDivisor = 4;
    rule.listFormat = 7700;
    rule.emptyTable = false;
    return rule;
}

CPrintSynastrie::CrossRule CPrintTransit::ProgressedCrossRule() const
{
    // The class name in the call fixes it to this class's rule. An override of GetCrossRule that
    // is built on this method would otherwise end up calling itself without end.
    CrossRule rule = CPrintTransit::GetCrossRule();
    rule.box = true;
    rule.boxText = LoadString(122);
    rule.rowsLabel = LoadStringPart(916, 0);
    return rule;
}
