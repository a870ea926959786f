/*
 * Supplies the wording and the birth record for a secondary-progression printout, then hands them
 * to inherited drawing helpers that do the layout. The year-of-life line is built in one place, so
 * cover, header and positions caption agree.
 */
#include "print/PrintSekundar.h"

#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/StringTable.h"

CPrintSekundar::CPrintSekundar() = default;
CPrintSekundar::~CPrintSekundar() = default;

QString CPrintSekundar::YearLine() const
{
    // Without a chart object the year falls back to 0, so the text starts "0." instead of failing.
    CKVObjects* model = GetObjects();
    return QStringLiteral("%1. %2").arg(model ? model->m_YearOfLife : 0).arg(LoadStringPart(189, 0));
}

void CPrintSekundar::DrawCoverPage()
{
    if (!GetObjects()) {
        DrawPageBorder();
        return;
    }
    DrawMovingCover(LoadStringPart(672, 0), NameWithoutComma(PersonName()), {YearLine()}, 0, UnitsFromLeft(31));
}

void CPrintSekundar::DrawChartHeader()
{
    if (!GetObjects() || !m_pDC)
        return;
    // The birth place and coordinates: the progressions have no place of their own.
    MovingHeader header;
    header.name = NameWithoutComma(PersonName());
    // The header only points at the person's birth record, which must stay alive until
    // DrawMovingHeader returns.
    header.record = &GetObjects()->GetPersonInfo()->GetBirthTimePlace();
    header.firstRow = YearLine();
    DrawMovingHeader(header);
}

int CPrintSekundar::DrawHousesAndSigns(int y, int measureOnly)
{
    if (!GetObjects())
        return y;
    // One arg() call with all three texts fills the fields in a single pass, so a "%1" inside a
    // name stays literal.
    const QString title = QStringLiteral("%1 %2 %3").arg(LoadStringPart(672, 0), LoadStringPart(854, 0),
                                                         CIO::NameFirstLast(PersonName()));
    const QString caption = QStringLiteral("%1 %2, %3")
                                .arg(LoadStringPart(916, 0), EventRecord().GetDateTime().Format(0), YearLine());
    return DrawMovingPositions(y, measureOnly, title, caption);
}
