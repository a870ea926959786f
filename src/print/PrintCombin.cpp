/*
 * Draws the cover and chart header for a chart of two persons, the composite variant reusing both
 * methods with a title id of its own handed to the protected constructor.
 */
#include "print/PrintCombin.h"

#include "model/KVObjects.h"
#include "platform/core/StringTable.h"
#include "print/AdvancedGridCtrl.h"

namespace {
constexpr int kCentreUnits = 31;
constexpr int kCombinTitle = 875;
constexpr int kCompositeTitle = 877;
} // namespace

CPrintCombin::CPrintCombin() : CPrintCombin(kCombinTitle) {}
CPrintCombin::CPrintCombin(int titleId) : m_nTitleId(titleId) {}
CPrintCombin::~CPrintCombin() = default;

CPrintComposite::CPrintComposite() : CPrintCombin(kCompositeTitle) {}
CPrintComposite::~CPrintComposite() = default;

void CPrintCombin::DrawCoverPage()
{
    DrawPageBorder();
    if (!GetObjects() || !m_pDC)
        return;
    DrawTwoPersonCover(LoadStringPart(m_nTitleId, 0), UnitsFromLeft(kCentreUnits));
    DrawHeading();
}

void CPrintCombin::DrawChartHeader()
{
    CKVObjects* model = GetObjects();
    if (!model || !m_pDC)
        return;
    const int left = m_rcFrame.left + m_nUnit;
    DrawPersonBlock(model->GetPersonInfo(), BirthData(model->GetPersonInfo()), left, false);
    // The value returned for the right-hand block is used as a height: it is taken off the frame's
    // top, along with one unit, to place the chart name table.
    const int right = DrawPersonBlock(model->GetPartnerInfo(), BirthData(model->GetPartnerInfo()), m_rcFrame.right, true);
    DrawChartNameTable(model->GetChartKindName(), left, m_rcFrame.top - m_nUnit - right, m_nTextHeight, 400,
                       CAdvancedGridCtrl::kLeft);
}
