/*
 * Adapts the inherited transit layout by choosing titles, name form and event date and handing
 * them to the shared moving-chart methods. The age, shown on the cover and in the header, is cut
 * from the document's header text by AgeLine, so both depend on how that text is split into lines.
 * Without a model the cover falls back to a bare border, and the other two drawing methods draw
 * nothing.
 */
#include "print/PrintPremier.h"

#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/StringTable.h"
#include "print/PrintDocument.h"

CPrintPremier::CPrintPremier() = default;
CPrintPremier::~CPrintPremier() = default;

QString CPrintPremier::AgeLine() const
{
    const QString text = m_pDoc ? m_pDoc->GetChartHeaderText() : QString();
    const qsizetype lineBreak = text.indexOf(u'\n');
    // Text without a line break is returned whole; otherwise everything after the first break,
    // further breaks included.
    return lineBreak < 0 ? text : text.mid(lineBreak + 1);
}

void CPrintPremier::DrawCoverPage()
{
    if (!GetObjects()) {
        DrawPageBorder();
        return;
    }
    DrawMovingCover(LoadStringPart(32713, 0), CIO::NameFirstLast(PersonName()), {AgeLine()}, 0, UnitsFromLeft(31));
}

void CPrintPremier::DrawChartHeader()
{
    if (!GetObjects() || !m_pDC)
        return;
    MovingHeader header;
    header.name = NameWithoutComma(PersonName());
    header.record = &GetObjects()->GetPersonInfo()->GetBirthTimePlace();
    header.firstRow = QStringLiteral("%1: %2").arg(LoadStringPart(917, 0), AgeLine());
    // The data table's margins follow the frame's right edge, not the unit.
    header.chartX = UnitsFromLeft(-4);
    header.chartMargin = m_rcFrame.right / 6;
    DrawMovingHeader(header);
}

int CPrintPremier::DrawHousesAndSigns(int y, int measureOnly)
{
    if (!GetObjects())
        return y;
    const QString title = QStringLiteral("%1 %2 %3").arg(LoadStringPart(32713, 0), LoadStringPart(854, 0),
                                                         CIO::NameFirstLast(PersonName()));
    const QString caption = LoadStringPart(916, 0) + u' ' + EventRecord().GetDateTime().Format(0);
    return DrawMovingPositions(y, measureOnly, title, caption);
}
