/*
 * Turns a chart kind into the recipe that drives the shared export frame. A table supplies the
 * text kind and cover title, and a switch then replaces the cover or the page break for the kinds
 * that differ. The recipe is complete before the frame is built from it; its cover callbacks run
 * later and take everything they need from the frame they are handed.
 */
#include "texts/ExportRadix.h"

#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVReturnChart.h"
#include "model/KVTimePlace.h"
#include "texts/ExportIds.h"

using namespace exportids;

namespace {

struct SingleChart {
    int chartKind;
    int textKind;
    int coverTitle;
};
// Every member but the natal one writes its cover and titles at 480 twips.
constexpr SingleChart kSingleCharts[] = {
    {0, 2, 853}, {1, 3, 870}, {2, 4, 879}, {3, 7, 875}, {4, 7, 877}, {13, 0, 852},
};

ExportRecipe SingleChartRecipe(int chartKind)
{
    ExportRecipe recipe;
    // A kind that is not in the table keeps the recipe's default text kind and title; kind 3 gets
    // text kind 7 and title 875.
    for (const SingleChart& chart : kSingleCharts)
        if (chart.chartKind == chartKind) {
            recipe.textKind = chart.textKind;
            recipe.coverTitle = chart.coverTitle;
        }
    if (chartKind != 0)
        recipe.coverTwips = recipe.titleTwips = kHouseTitleTwips;
    switch (chartKind) {
    case 1:
        // The return's day as the residence's clock showed it; time and place are the birth's.
        recipe.cover = [](CExportFrame& frame) {
            CKVPersonInfo* person = frame.Model()->GetPersonInfo();
            const auto* solar = dynamic_cast<const CKVReturnChart*>(frame.Model()->GetCalc());
            // The cast gives null when the calculation is not a return chart, and the person's
            // second time and place then supplies the date.
            const COleDateTime date = solar ? solar->ShownEventMoment() : person->GetSecondTimePlace().GetDateTime();
            return CExportFrame::Part(frame.Recipe().coverTitle) + kBreak + CExportFrame::Part(IDS_FOR) + kBreak +
                   frame.PersonLines(*person, &date) + kBreak;
        };
        break;
    case 3:
    case 4: recipe.cover = [](CExportFrame& frame) { return TwoPersonCover(frame); }; break;
    case 13: recipe.breakBeforeText = false; break;
    default: break;
    }
    return recipe;
}

}  // namespace

QString TwoPersonCover(const CExportFrame& frame)
{
    CKVObjects* model = frame.Model();
    return CExportFrame::Part(frame.Recipe().coverTitle) + kBreak + CExportFrame::Part(IDS_FOR) + kBreak +
           frame.PersonLines(*model->GetPersonInfo()) + kBreak + CExportFrame::Part(IDS_AND) + kTwoBreaks +
           frame.PersonLines(*model->GetPartnerInfo()) + kBreak;
}

CExportRadix::CExportRadix(IExportView* view, int chartKind) : m_Frame(view, SingleChartRecipe(chartKind)) {}
