/*
 * Draws a natal printout's cover and chart data block under the title held in one string id. The
 * cover hands the whole string to the natal cover rows, while the data block takes part 0 of that
 * string as its chart kind. Without a model or device context the cover stops after the page
 * border and the header draws nothing.
 */
#include "print/PrintTitledRadix.h"

#include "model/IO.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/StringTable.h"

CPrintTitledRadix::CPrintTitledRadix(int titleId) : m_titleId(titleId) {}
CPrintTitledRadix::~CPrintTitledRadix() = default;

void CPrintTitledRadix::DrawCoverPage()
{
    DrawPageBorder();
    if (!GetObjects() || !m_pDC)
        return;
    DrawCoverTable(NatalCoverRows(LoadString(m_titleId)), 0x14, UnitsFromLeft(31));
    DrawHeading();
}

void CPrintTitledRadix::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    CKVPersonInfo* person = model->GetPersonInfo();
    const CKVTimePlace& birth = person->GetBirthTimePlace();
    OnePersonHeader header;
    header.name = CIO::NameFirstLast(person->GetName());
    header.place = birth.GetPlaceName();
    // Must return at least four entries, since entry 3 is overwritten below.
    header.data = NatalHeaderData(false);
    // The time with the zone's own text, not its name.
    header.data[3] = QStringLiteral("%1 %2").arg(birth.GetDateTime().Format(LoadStringPart(859, 0)), birth.GetZoneText());
    header.nameX = UnitsFromLeft(1);
    header.rightEdge = m_rcFrame.right;
    header.chartKind = LoadStringPart(m_titleId, 0);
    DrawOnePersonHeader(header);
}
