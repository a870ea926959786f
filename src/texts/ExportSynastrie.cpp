/*
 * Builds the recipe for an export of two persons' charts and hands it to the shared frame. It
 * reuses the two-person cover, sets the partner house rule, and has the chart data written by a
 * CExportObjects made on the frame's view for that one call.
 */
#include "texts/ExportSynastrie.h"

#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "texts/ExportIds.h"
#include "texts/ExportObjects.h"
#include "texts/ExportParts.h"
#include "texts/ExportRadix.h"

using namespace exportids;

namespace {

ExportRecipe SynastryRecipe()
{
    ExportRecipe recipe;
    recipe.textKind = 6;
    recipe.coverTitle = IDS_SYNASTRY_TITLE;
    recipe.coverTwips = recipe.titleTwips = kHouseTitleTwips;
    recipe.houseRule = ExportHouseRule::Partner;
    recipe.cover = [](CExportFrame& frame) { return TwoPersonCover(frame); };
    // Both Suns' signs side by side, person 1's first.
    recipe.coverGlyphs = [](CExportFrame& frame) {
        CKVCalc* calc = frame.Calc();
        QString glyphs;
        // A chart that is missing, or has no body at index 0, adds nothing, so the result can be
        // one glyph or empty.
        for (CKVPlanets* chart : {calc->GetPlanets(), calc->GetPlanets2()})
            if (const CKVPlanet* sun = chart ? chart->GetAt(0) : nullptr)
                glyphs += exportparts::SignGlyph(*calc, sun->m_Sign);
        return glyphs;
    };
    recipe.chartData = [](CExportFrame& frame) { CExportObjects(frame.View()).WriteSynastryChartData(); };
    return recipe;
}

}  // namespace

CExportSynastrie::CExportSynastrie(IExportView* view) : m_Frame(view, SynastryRecipe()) {}
