/*
 * Draws the cover and chart header of a one-person chart by filling the rows and the header
 * structure that the inherited drawing methods lay out, so that just title, name form and
 * positions are decided here.
 */
#include "print/PrintFortuna.h"

#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVTimePlace.h"
#include "platform/core/StringTable.h"

namespace {
constexpr int kCentreUnits = 31;
constexpr int kTitle = 852;
} // namespace

CPrintFortuna::CPrintFortuna() = default;
CPrintFortuna::~CPrintFortuna() = default;

void CPrintFortuna::DrawCoverPage()
{
    DrawPageBorder();
    if (!GetObjects() || !m_pDC)
        return;
    DrawCoverTable(NatalCoverRows(LoadString(kTitle)), 0x14, UnitsFromLeft(kCentreUnits));
    DrawHeading();
}

void CPrintFortuna::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    CKVPersonInfo* person = model->GetPersonInfo();
    OnePersonHeader header;
    // As stored: surname first.
    header.name = person->GetName();
    header.place = person->GetBirthTimePlace().GetPlaceName();
    header.data = NatalHeaderData(false);
    // The name starts one unit inside the frame, while the right limit is the frame edge itself.
    header.nameX = m_rcFrame.left + m_nUnit;
    header.rightEdge = m_rcFrame.right;
    header.chartKind = LoadStringPart(878, 0);
    DrawOnePersonHeader(header);
}
