/*
 * Builds the recipes for exports that set a moving chart against the natal one. A common recipe
 * carries the cover, sizes, house rule and chart data, and each kind adds its text kind, title and
 * last cover line. Daily transits also replace the frame's aspect step: FillAspectLists sorts the
 * aspects by moving body, and WriteAspects walks one body's list and writes the texts it finds.
 * Progressions and directions set only the aspect order.
 */
#include "texts/ExportTransit.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartAge.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPremier.h"
#include "model/KVTimePlace.h"
#include "texts/ExportIds.h"
#include "texts/ExportObjects.h"
#include "texts/ExportParts.h"

using namespace exportids;
using namespace exportparts;

namespace {

// The natal cover with one break after the birth time, then the member's own line.
ExportRecipe MovingChartRecipe(int textKind, int coverTitle, std::function<QString(CExportFrame&)> line)
{
    ExportRecipe recipe;
    recipe.textKind = textKind;
    recipe.coverTitle = coverTitle;
    recipe.coverTwips = recipe.titleTwips = kHouseTitleTwips;
    recipe.houseRule = ExportHouseRule::Moving;
    // The callback outlives this call, so it takes over the line function instead of referring to
    // the parameter.
    recipe.cover = [line = std::move(line)](CExportFrame& frame) {
        return CExportFrame::Part(frame.Recipe().coverTitle) + kBreak + CExportFrame::Part(IDS_FOR) + kBreak +
               frame.PersonLines(*frame.Model()->GetPersonInfo()) + line(frame) + kBreak;
    };
    recipe.chartData = [](CExportFrame& frame) { CExportObjects(frame.View()).WriteTransitChartData(); };
    return recipe;
}

QString TransitMoment(CExportFrame& frame)
{
    return CExportFrame::Part(IDS_FOR_THE) + u' ' +
           frame.Model()->GetPersonInfo()->GetSecondTimePlace().GetDateTime().Format();
}

QString YearOfLife(CExportFrame& frame)
{
    return QStringLiteral("%1. %2").arg(frame.Model()->m_YearOfLife).arg(CExportFrame::Part(IDS_CURRENT_YEAR));
}

// When the calculation is not a CKVPremier the age stays a default ChartAge, so the cover still
// gets its line.
QString DirectionAge(CExportFrame& frame)
{
    const auto* direction = dynamic_cast<const CKVPremier*>(frame.Calc());
    const COleDateTime birth = frame.Model()->GetPersonInfo()->GetBirthTimePlace().GetDateTime();
    const ChartAge age =
        direction ? AgeAt(birth, direction->m_DirectionDate, direction->m_Age) : ChartAge{};
    return QStringLiteral("%1 %2  %3 %4  %5 %6")
        .arg(age.years)
        .arg(CExportFrame::Part(IDS_YEARS))
        .arg(age.months)
        .arg(CExportFrame::Part(IDS_MONTHS))
        .arg(age.days)
        .arg(CExportFrame::Part(IDS_DAYS));
}

}  // namespace

// TransitRecipe runs while the object is still being built, but it only stores this in a callback.
// That callback stays tied to this very object: a copy would carry one that still fills the lists
// of the first.
CExportTransit::CExportTransit(IExportView* view) : m_Frame(view, TransitRecipe()) {}

ExportRecipe CExportTransit::TransitRecipe()
{
    ExportRecipe recipe = MovingChartRecipe(5, IDS_TRANSIT_TITLE, TransitMoment);
    recipe.aspects = [this](CExportFrame& frame, CDao& dao, int body) { WriteAspects(frame, dao, body); };
    return recipe;
}

void CExportTransit::FillAspectLists(CExportFrame& frame)
{
    // Cleared before the early return below, so a missing aspect grid leaves empty lists and not
    // those of the body before.
    for (std::vector<AspInfo>& list : m_AspInfo)
        list.clear();
    CKVCalc* calc = frame.Calc();
    CKVAspects* aspects = calc->GetAspects();
    const CKVAspectLayout* layout = calc->GetAspectLayout();
    if (!aspects || !layout)
        return;
    // Neither body's switch counts here: a transit to a natal body that is not shown is written.
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = 0; j < kBodyCount; ++j) {
            // The grid takes the natal body first and the moving body second, the reverse of the
            // record stored below. With i = 4 and j = 0 the record {4, type, 0} goes into list 4.
            const CKVAspect* aspect = aspects->GetAt(j, i);
            const int type = aspect ? aspect->GetType() : kNoAspect;
            // An aspect is dropped when its type is switched off or when the layout holds a value
            // other than 0 for this pair.
            if (type == kNoAspect || !layout->GetSwitch(type) || layout->GetPairValue(i, j) != 0)
                continue;
            m_CurAspInfo = {i, type, j};
            m_AspInfo[std::size_t(i)].push_back(m_CurAspInfo);
        }
}

void CExportTransit::WriteAspects(CExportFrame& frame, CDao& dao, int body)
{
    FillAspectLists(frame);
    CKVCalc* calc = frame.Calc();
    const CKVPlanet* moving = calc->GetPlanets2()->GetAt(body);
    const CKVAspectLayout* layout = calc->GetAspectLayout();
    // The body indexes the lists directly, so it must lie within 0 to 36. Its records come in
    // rising order of the natal body, as they were filled.
    for (const AspInfo& record : m_AspInfo[std::size_t(body)]) {
        m_CurAspInfo = record;
        const CKVPlanet* natal = calc->GetPlanets()->GetAt(record.partner);
        // The key runs moving body, aspect, natal body. A pair with a missing body or without a
        // text is passed over before its glyph line is built, so no heading stands without a text.
        if (!moving || !natal ||
            !dao.FindText(MakeTextId(g_BodyTextKeys[body], g_AspectTextKeys[record.type],
                                            g_BodyTextKeys[record.partner])))
            continue;
        frame.WriteBodyText(dao, AspectGlyphs(*calc, *moving, layout->GetSymbolChar(record.type), *natal) + kTwoBreaks);
    }
}

namespace {

ExportRecipe ProgressionRecipe(int chartKind)
{
    // Kind 10 takes the progression values and any other kind the direction ones.
    ExportRecipe recipe = chartKind == 10 ? MovingChartRecipe(9, IDS_PROGRESSION_TITLE, YearOfLife)
                                          : MovingChartRecipe(10, IDS_DIRECTION_TITLE, DirectionAge);
    recipe.aspectOrder = ExportAspectOrder::MovingFirst;
    return recipe;
}

}  // namespace

CExportSecondar::CExportSecondar(IExportView* view, int chartKind) : m_Frame(view, ProgressionRecipe(chartKind)) {}
