/*
 * Exports a forecast: a cover with its period, three lists of dated entries, and the
 * interpretation texts with the periods in which they apply. The constructor hands the frame a
 * recipe of callbacks, and these come back to this object to fill the cover, the chart data and
 * the body. The lists belong to the forecast calculation and are rebuilt by each writer before it
 * reads them, so the writers do not depend on one another's order. The lists show one row per
 * entry, while the body turns this round and gathers all entries of the same constellation under
 * one text.
 */
#include "texts/ExportPrognose.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/KVAspectLayout.h"
#include "model/KVHouse.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPrognose.h"
#include "texts/ExportIds.h"
#include "texts/ExportParts.h"
#include "texts/RichView.h"

using namespace exportids;
using namespace exportparts;

namespace {

int ByDate()
{
    // Only the lowest bit counts: an option word of 3 gives 1, one of 2 gives 0. The list writers
    // and the body all pass this value on, so their entries are built with the same setting.
    return int(g_PrintOptions[1] & 1u);
}

// "desde <start> ... hasta: <end>", the moments with their times.
QString Period(const COleDateTime& from, const COleDateTime& to, const QString& gap)
{
    // The gap depends on the place: two tabs set the end apart in the list rows, a single blank
    // keeps a period together in the centred lines under a title.
    return CExportFrame::Part(IDS_FROM) + u' ' + from.Format() + gap + CExportFrame::Part(IDS_UNTIL) + u' ' + to.Format();
}

QString Abbreviation(CKVCalc& calc, int body)
{
    // The name is taken from the first chart for moving bodies as well, so list entries need only
    // the plain body index. A missing chart or body gives an empty string, and the row keeps its
    // tabs.
    const CKVPlanet* planet = calc.GetPlanets() ? calc.GetPlanets()->GetAt(body) : nullptr;
    return planet ? planet->GetAbbreviation() : QString();
}

QString ListBlock(int heading, const QString& rows)
{
    return kTwoBreaks + CExportFrame::Part(heading) + kTwoBreaks + rows + kTwoBreaks;
}

}  // namespace

// Recipe() runs before m_Frame is constructed. It may therefore only store callbacks and
// constants; a call to Forecast() or the frame outside the lambdas would use an object that does
// not exist yet.
CExportPrognose::CExportPrognose(IExportView* view) : m_Frame(view, Recipe()) {}

ExportRecipe CExportPrognose::Recipe()
{
    ExportRecipe recipe;
    recipe.textKind = 5;
    recipe.coverTitle = IDS_FORECAST_TITLE;
    recipe.coverTwips = recipe.titleTwips = kHouseTitleTwips;
    recipe.cover = [this](CExportFrame& frame) {
        const CKVPrognose* forecast = Forecast();
        // Without a forecast both dates fall back to the zero date, 30 December 1899, so that the
        // cover can still be put together.
        const COleDateTime start = forecast ? forecast->m_PeriodStart : COleDateTime(0.0);
        const COleDateTime end = forecast ? forecast->m_PeriodEnd : COleDateTime(0.0);
        return CExportFrame::Part(IDS_FORECAST_TITLE) + kBreak + CExportFrame::Part(IDS_FOR) + kBreak +
               frame.PersonLines(*frame.Model()->GetPersonInfo()) + CExportFrame::Part(IDS_FROM) + u' ' +
               DayOfMoment(start).Format() + kBreak + CExportFrame::Part(IDS_UNTIL) + u' ' + DayOfMoment(end).Format() +
               kTwoBreaks;
    };
    // No cover glyph, whatever the glyph bit says.
    recipe.coverGlyphs = [](CExportFrame&) { return QString(); };
    recipe.chartData = [this](CExportFrame&) {
        WriteHouseList();
        WriteSignList();
        WriteAspectList();
    };
    recipe.body = [this](CExportFrame&) { WriteBody(); };
    return recipe;
}

CKVPrognose* CExportPrognose::Forecast() const
{
    // The result is null when the frame's calculation is not a forecast, which is why each user
    // tests it before going on.
    return dynamic_cast<CKVPrognose*>(m_Frame.Calc());
}

void CExportPrognose::WriteHouseList()
{
    CKVPrognose* forecast = Forecast();
    if (!forecast)
        return;
    forecast->BuildHouseList(ByDate());
    QString rows;
    for (int i = 0; i < int(forecast->m_HouseList.size()); ++i) {
        const CKVPrognose::CKVHouseList entry = forecast->GetHouseEntry(i);
        // The entry's house is already counted from one and is printed as it stands, unlike the
        // zero-based house fields of the bodies.
        rows += Abbreviation(*forecast, entry.body) + u'\t' + CExportFrame::Part(IDS_HOUSE) + u'\t' +
                QString::number(entry.house) + u'\t' + Period(entry.from, entry.to, QStringLiteral("\t\t")) + kBreak;
    }
    // An empty list still writes its heading.
    m_Frame.Pane()->AppendBlock(ListBlock(IDS_HOUSES_LIST, rows), g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportPrognose::WriteSignList()
{
    CKVPrognose* forecast = Forecast();
    if (!forecast)
        return;
    forecast->BuildSignList(ByDate());
    QString rows;
    for (int i = 0; i < int(forecast->m_SignList.size()); ++i) {
        const CKVPrognose::CKVZodiakList entry = forecast->GetSignEntry(i);
        rows += Abbreviation(*forecast, entry.body) + u'\t' + SignAbbreviation(*forecast, entry.sign) + u'\t' +
                Period(entry.from, entry.to, QStringLiteral("\t\t")) + kBreak;
    }
    m_Frame.Pane()->AppendBlock(ListBlock(IDS_SIGNS_LIST, rows), g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportPrognose::WriteAspectList()
{
    CKVPrognose* forecast = Forecast();
    if (!forecast)
        return;
    forecast->BuildAspectList(ByDate());
    const CKVAspectLayout* layout = forecast->GetAspectLayout();
    QString rows;
    for (int i = 0; i < int(forecast->m_AspectList.size()); ++i) {
        const CKVPrognose::CKVAspectList entry = forecast->GetAspectEntry(i);
        // A retrograde mark goes in front of the tab, so it shares the abbreviation's column and
        // moves nothing behind it. Without a layout the aspect's column stays empty but keeps its
        // tab.
        rows += Abbreviation(*forecast, entry.transitBody) + (entry.transitRetrograde ? QStringLiteral("r\t") : QStringLiteral("\t")) +
                (layout ? layout->GetAbbreviation(entry.type) : QString()) + u'\t' +
                Abbreviation(*forecast, entry.natalBody) + (entry.natalRetrograde ? QStringLiteral("r\t") : QStringLiteral("\t")) +
                Period(entry.from, entry.to, QStringLiteral("\t\t")) + kBreak;
    }
    m_Frame.Pane()->AppendBlock(ListBlock(IDS_ASPECTS_HEADING, rows), g_ExportTextFont, kTextTwips, PFA_LEFT);
}

void CExportPrognose::WriteBody()
{
    CKVPrognose* forecast = Forecast();
    if (!forecast || !forecast->GetPlanets() || !forecast->GetPlanets2())
        return;
    CDao dao(m_Frame.Texts());
    dao.SetTextKind(5);
    const uint32_t options = CExportFrame::Options();
    const int byDate = ByDate();
    // All three lists are built again whatever sections are chosen, so the texts do not rely on
    // the chart-data lists having been written first.
    forecast->BuildSignList(byDate);
    forecast->BuildAspectList(byDate);
    forecast->BuildHouseList(byDate);
    CRichView* pane = m_Frame.Pane();
    CKVHouses* houses = forecast->GetHouses();

    // One text with every period of its entries under the title.
    const auto writeWithPeriods = [&](const QStringList& periods) {
        // As the lambda holds the dao by reference, it writes whatever the last FindText loaded
        // and has to be called right after a successful one. The start is read before the append,
        // so that formatting begins at the title and leaves the preceding text alone.
        const long start = pane->GetTextLength();
        pane->AppendBlock(kTwoBreaks + dao.m_Titel + kBreak, g_ExportTextFont, kHouseTitleTwips, PFA_CENTER,
                          start + kTitleFormatSkip);
        QString lines;
        for (const QString& period : periods)
            lines += period + kBreak;
        pane->AppendBlock(lines, g_ExportTextFont, kTextTwips, PFA_CENTER);
        pane->AppendBlock(dao.m_Text, g_ExportTextFont, kTextTwips, PFA_LEFT);
    };

    for (int b = 0; b < kBodyCount; ++b) {
        const CKVPlanet* body = forecast->GetPlanets2()->GetAt(b);
        if (!body || !body->IsVisible())
            continue;
        // The second chart's bodies can carry the flag 0x40 in their index: 0x43 becomes 3. Both
        // the text key table and the comparisons with the list entries need the plain number.
        const int index = body->m_Index & ~kChart2Flag;
        const int key = g_BodyTextKeys[index];
        if ((options & kBodyMeaning) && dao.FindText(MakeTextId(key, 0, 0)))
            m_Frame.WriteBodyText(dao, BodyGlyph(*body) + kTwoBreaks);
        if (options & kBodyInSign) {
            for (int s = 0; s < kSignCount; ++s) {
                // A body can enter the same sign more than once, for instance by turning
                // retrograde. Its periods are collected first, so the text appears once with all
                // of them, in list order. The texts themselves follow sign order, not date.
                QStringList periods;
                for (int i = 0; i < int(forecast->m_SignList.size()); ++i) {
                    const CKVPrognose::CKVZodiakList entry = forecast->GetSignEntry(i);
                    if (entry.body == index && entry.sign == s)
                        periods << Period(entry.from, entry.to, QStringLiteral(" "));
                }
                // The empty test comes first, so no text is looked up for a sign the body does not
                // visit in the period.
                if (!periods.isEmpty() && dao.FindText(MakeTextId(key, g_SignTextKeys[s], 0)))
                    writeWithPeriods(periods);
            }
        }
        if ((options & kBodyInHouse) && houses) {
            for (int h = 0; h < kHouseCount; ++h) {
                QStringList periods;
                for (int i = 0; i < int(forecast->m_HouseList.size()); ++i) {
                    const CKVPrognose::CKVHouseList entry = forecast->GetHouseEntry(i);
                    // List entries count houses from one and this loop from zero, so h = 4
                    // collects the entries of house 5.
                    if (entry.body == index && entry.house == h + 1)
                        periods << Period(entry.from, entry.to, QStringLiteral(" "));
                }
                // The text key comes from the house's own m_Index rather than from h; the
                // remainder fits it to twelve keys.
                const int number = houses->GetAt(h).m_Index;
                if (!periods.isEmpty() && dao.FindText(MakeTextId(key, g_HouseTextKeys[number % 12], 0)))
                    writeWithPeriods(periods);
            }
        }
        // Aspects are the last section of a body, so this goes straight on to the next one. A
        // section added below would be skipped along with them.
        if (!(options & kAspects))
            continue;
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVPlanet* natal = forecast->GetPlanets()->GetAt(j);
            if (!natal || !natal->IsVisible())
                continue;
            for (int t = 0; t < kAspectTypeCount; ++t) {
                QStringList periods;
                for (int i = 0; i < int(forecast->m_AspectList.size()); ++i) {
                    const CKVPrognose::CKVAspectList entry = forecast->GetAspectEntry(i);
                    // Moving body, natal body and aspect type must all match, so each such
                    // combination gets one text with all its periods. The natal loop does not
                    // leave out the moving body's own number, so its aspects to its natal place
                    // are covered too.
                    if (entry.transitBody == index && entry.natalBody == j && entry.type == t)
                        periods << Period(entry.from, entry.to, QStringLiteral(" "));
                }
                if (!periods.isEmpty() &&
                    dao.FindText(MakeTextId(key, g_AspectTextKeys[t], g_BodyTextKeys[j])))
                    writeWithPeriods(periods);
            }
        }
    }
}
