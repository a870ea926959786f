// The chart document's side of the chart toolbar: the transit searches it forwards, and what a
// choice in the toolbar's lists or date picker does to the chart.
#include "app/OrvantaDoc.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/OrvantaApp.h"
#include "app/RadixBar.h"
#include "input/AtlasService.h"
#include "model/CalcDrivers.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVHalbsumme.h"
#include "model/KVLunar.h"
#include "model/KVObjects.h"
#include "model/KVPremier.h"
#include "model/KVReturnChart.h"
#include "model/KVSolar.h"
#include "model/StringIds.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Services.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/FrameworkIds.h"

#include <QDate>
#include <QDir>


namespace {
// The placeholder takes the path and the reader's message, or stays empty when no chart file was
// found for the id.
const QString kPartnerUnreadable = QStringLiteral("No se puede leer el horóscopo elegido.\n%1");

// The moment in the given year with the month, day and time of the pattern; a 29 February falls
// on the 28th in a common year, which has no such day.
COleDateTime InYear(int year, const COleDateTime& pattern)
{
    // A pattern of 29 February 2000 gives 28 February in 2023 but stays on the 29th in 2024. The
    // year itself is not checked here, so callers test the result with IsChartMoment.
    int day = pattern.GetDay();
    if (pattern.GetMonth() == 2 && day == 29 && !QDate::isLeapYear(year))
        day = 28;
    return COleDateTime(year, pattern.GetMonth(), day, pattern.GetHour(), pattern.GetMinute(), pattern.GetSecond());
}
} // namespace

void COrvantaDoc::MapToolbarHandlers()
{
    // Wraps a toolbar method into a command handler. The toolbar is looked up at each press rather
    // than at mapping time, so a command without a toolbar does nothing. The method pointer is
    // captured by value because the parameter is gone when the handler runs.
    const auto withBar = [](void (CRadixBar::*operation)()) {
        return [operation] {
            if (CRadixBar* bar = ChartShell().GetChartToolbar())
                (bar->*operation)();
        };
    };
    MapCommand(ID_SEARCH_ASPECT, withBar(&CRadixBar::ShowAspectSearch));
    MapCommand(ID_SEARCH_HOUSE, withBar(&CRadixBar::ShowHouseSearch));
    MapCommand(ID_SEARCH_SIGN, withBar(&CRadixBar::ShowSignSearch));
    MapCommand(ID_TRANSITS, withBar(&CRadixBar::ShowTransitMode));
    MapCommand(ID_SEARCH_START, [this] { OnSearchStart(); });
    MapCommand(ID_SEARCH_BACK, [this] { OnSearchBack(); });
    for (UINT id : {ID_SEARCH_ASPECT, ID_SEARCH_HOUSE, ID_SEARCH_SIGN})
        MapUpdate(id, [this](CCmdUI* ui) {
            const IChartView* view = GetChartView();
            ui->Enable(!(view && view->IsTextPanelOpen()));
        });
    // Both lists share one handler, which finds out from the chart kind which of them to read.
    MapControl(CBN_SELENDOK, IDC_CHART_COMBO_1, [this] { OnToolbarComboSelect(); });
    MapControl(CBN_SELENDOK, IDC_CHART_COMBO_4, [this] { OnToolbarComboSelect(); });
    MapNotify(DTN_DATETIMECHANGE, IDC_TRANSIT_DATE, [this](UINT, const void*, LRESULT*) { OnDateChange(); });
    MapUpdate(IDC_CHART_COMBO_1, [this](CCmdUI* ui) { OnUpdateFirstCombo(ui); });
}

void COrvantaDoc::OnSearchStart()
{
    if (CRadixBar* bar = ChartShell().GetChartToolbar())
        bar->StartSearch();
    // Read after StartSearch, so that a moment the search has stored as the second time is the one
    // the time bar shows. The bar is also updated when there is no toolbar.
    TimeBarShow(m_pObjects->GetPersonInfo()->GetSecondTimePlace().GetDateTime());
}

void COrvantaDoc::OnSearchBack()
{
    if (CRadixBar* bar = ChartShell().GetChartToolbar())
        bar->ResetToNow();
    TimeBarShow(m_pObjects->GetPersonInfo()->GetSecondTimePlace().GetDateTime());
}

void COrvantaDoc::OnUpdateFirstCombo(CCmdUI* ui)
{
    const CRadixBar* bar = ChartShell().GetChartToolbar();
    // An empty list, or no toolbar at all, greys the list out.
    ui->Enable(bar && bar->GetComboCount(IDC_CHART_COMBO_1) > 0);
}

// ---- selections ----

void COrvantaDoc::OnToolbarComboSelect()
{
    // A choice acts on the drawn chart, so an open text panel gives way to the graphic before the
    // choice is carried out.
    if (IChartView* view = GetChartView(); view && view->IsTextPanelOpen())
        ChartShell().SwitchToGraphicMode();
    // The chart kind decides both the list and the meaning of its entries: kinds 0, 3, 4, 5, 13
    // and 14 read a chart id from the fourth list, the others handled here read the first one, as
    // a return, a day, a number of years or an orb.
    switch (m_pObjects->GetChartKind()) {
    case 0:
    case 13:
    case 14:
        OpenSelectedChart();
        break;
    case 1:
        SelectSolarReturnFromBar();
        break;
    case 2:
        SelectLunarReturnFromBar();
        break;
    case 3:
    case 4:
    case 5:
        SelectPartnerFromBar();
        break;
    case 7:
        SelectTransitDay();
        break;
    case 8:
        SelectLinearDay();
        break;
    case 9:
        SelectAspectListDay();
        break;
    case 10:
        SelectProgressionYear();
        break;
    case 11:
        SelectDirectionYear();
        break;
    case 12:
        SelectMidpointOrb();
        break;
    default:
        break;  // 6: the date picker serves this kind
    }
}

namespace {
// Selection and item data of a toolbar combo box; false without a selection.
bool ToolbarChoice(UINT id, int* selection, int64_t* data)
{
    // The outputs count only when the result is true: on an empty selection the negative index has
    // already been written. What the item data means is up to the caller.
    const CRadixBar* bar = ChartShell().GetChartToolbar();
    if (!bar)
        return false;
    *selection = bar->GetComboSelection(id);
    if (*selection < 0)
        return false;
    *data = bar->GetComboItemData(id, *selection);
    return true;
}
} // namespace

void COrvantaDoc::OpenSelectedChart()
{
    int selection = 0;
    int64_t id = 0;
    if (!ToolbarChoice(IDC_CHART_COMBO_4, &selection, &id))
        return;
    if (auto* app = dynamic_cast<COrvantaApp*>(AfxGetApp()))
        app->OpenChartFile(CIO::FindChartFileById(int32_t(id)));
}

std::vector<COleDateTime> COrvantaDoc::ShownReturnMoments()
{
    // A calculation that is not a return chart, or none at all, gives an empty list rather than an
    // error.
    const auto* calc = dynamic_cast<const CKVReturnChart*>(m_pObjects->GetCalc());
    return calc ? calc->ShownMoments() : std::vector<COleDateTime>{};
}

void COrvantaDoc::SelectSolarReturnFromBar()
{
    int selection = 0;
    int64_t year = 0;
    // The position in the list is the index of the return; the item data is fetched but not used.
    // The returns are already calculated, so a new layout and repaint are enough.
    auto* solar = dynamic_cast<CKVSolar*>(m_pObjects->GetCalc());
    if (!solar || !ToolbarChoice(IDC_CHART_COMBO_1, &selection, &year))
        return;
    solar->SelectReturn(selection);
    Relayout();
    Repaint();
    RefreshData();
}

void COrvantaDoc::SelectLunarReturnFromBar()
{
    int selection = 0;
    int64_t year = 0;
    auto* lunar = dynamic_cast<CKVLunar*>(m_pObjects->GetCalc());
    // The index is checked against the calculated returns because the next step reads the element
    // directly: with 13 returns, 12 is the last valid choice.
    if (!lunar || !ToolbarChoice(IDC_CHART_COMBO_1, &selection, &year) ||
        selection >= int(lunar->GetReturns().size()))
        return;
    // The chart's active time moves to the chosen return, so the stored moment and the selected
    // return stay the same.
    m_pObjects->GetPersonInfo()->GetActiveTimePlace()->SetDateTime(lunar->GetReturns()[selection]);
    lunar->SelectReturn(selection);
    Relayout();
    Repaint();
    RefreshData();
}

void COrvantaDoc::SelectPartnerFromBar()
{
    int selection = 0;
    int64_t id = 0;
    if (!ToolbarChoice(IDC_CHART_COMBO_4, &selection, &id))
        return;
    // An empty path means that no chart file was found for this id. Such a partner is acceptable
    // only if the chart already holds it.
    const QString path = CIO::FindChartFileById(int32_t(id));
    // The partner the chart holds without a chart file of its own stays as stored.
    if (path.isEmpty() && HoldsPartner(int32_t(id)))
        return;
    // A partner that cannot be read changes nothing: the native would otherwise keep an id whose
    // chart is not the one shown, and save it so.
    CKVPersonInfo partner = *m_pObjects->GetPartnerInfo();
    // The file is read into the local copy, so a failure halfway leaves the chart's partner
    // untouched.
    const ChartFileResult read = path.isEmpty() ? ChartFileResult{} : ReadChartPerson(path, partner);
    if (path.isEmpty() || !read.Ok()) {
        AfxMessageBox(kPartnerUnreadable.arg(path.isEmpty() ? QString() : QDir::toNativeSeparators(path) + u'\n' +
                                                                              read.message),
                      MB_ICONEXCLAMATION);
        return;
    }
    // Id and partner data are replaced together, and only after a successful read. Both must be in
    // place before the save and the recalculation that follow. A chart that has no path yet is not
    // saved.
    m_pObjects->GetPersonInfo()->m_PartnerId = int32_t(id);
    *m_pObjects->GetPartnerInfo() = partner;
    // The choice lasts, in this chart's own file.
    if (!GetPathName().isEmpty())
        OnSaveDocument(GetPathName());
    Recalculate();
}

bool COrvantaDoc::ChosenPeriodDay(COleDateTime* day)
{
    // Item data is read as a COleDateTime day count, which starts at 30 December 1899: 45000
    // becomes 15 March 2023, at midnight. On success the day is also stored as the second time, so
    // the callers only need to show it.
    int selection = 0;
    int64_t number = 0;
    if (!ToolbarChoice(IDC_CHART_COMBO_1, &selection, &number))
        return false;
    // The entry carries its day number; its text is only for the eye.
    *day = COleDateTime(double(number));
    m_pObjects->GetPersonInfo()->GetSecondTimePlace().SetDateTime(*day);
    return true;
}

void COrvantaDoc::SelectTransitDay()
{
    COleDateTime day;
    if (!ChosenPeriodDay(&day))
        return;
    // The day was already stored by ChosenPeriodDay, so the display method needs no argument.
    ShowTransitCircle();
    RefreshData();
}

void COrvantaDoc::SelectLinearDay()
{
    COleDateTime day;
    if (!ChosenPeriodDay(&day))
        return;
    ShowTransitLinear();
    RefreshData();
}

void COrvantaDoc::SelectAspectListDay()
{
    COleDateTime day;
    if (!ChosenPeriodDay(&day))
        return;
    // The aspect list takes its date from the forecast settings as well, so these must be set
    // before it is shown.
    m_pObjects->GetInfo()->GetPrognoseInfo().SetDate(day);
    ShowTransitAspects();
    RefreshData();
}

// The moment of the chosen year after birth; the birth itself when it would lie before it, or
// also at it when atBirthToo.
COleDateTime COrvantaDoc::ChosenYearMoment(int64_t years, bool atBirthToo)
{
    // The year is counted from birth, while month, day and time come from the second time. Born on
    // 15 June 1980 with a second time of 10 March 2024, a choice of 3 gives 10 March 1983; a
    // choice of 0 gives 10 March 1980, which lies before the birth and becomes the birth moment.
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    const COleDateTime birth = native.GetBirthTimePlace().GetDateTime();
    CKVTimePlace& second = native.GetSecondTimePlace();
    COleDateTime target = InYear(birth.GetYear() + int(years), second.GetDateTime());
    // The unusable moment is returned as it is, and the callers repeat this test to know that they
    // must stop. Nothing has been stored by then.
    if (!IsChartMoment(target)) {
        // Beyond the year 9999: the moment stays as it was.
        AfxMessageBox(CIO().LoadString(IDS_DATE_OUT_OF_RANGE), MB_ICONEXCLAMATION);
        return target;
    }
    if (target < birth || (atBirthToo && target == birth))
        target = birth;
    // This moment is also the pattern for the next choice: after a fall back to the birth, later
    // years start from the birth's month, day and time.
    second.SetDateTime(target);
    TimeBarShow(target);
    return target;
}

void COrvantaDoc::SelectProgressionYear()
{
    int selection = 0;
    int64_t years = 0;
    if (!ToolbarChoice(IDC_CHART_COMBO_1, &selection, &years))
        return;
    const COleDateTime target = ChosenYearMoment(years, false);
    if (!IsChartMoment(target))
        return;
    // Years of life count from 1: a target in 1983 with a birth in 1980 gives 4, and the birth
    // year itself gives 1. It uses the final moment, after any fall back to the birth.
    m_pObjects->m_YearOfLife = target.GetYear() - m_pObjects->GetPersonInfo()->GetBirthTimePlace().GetDateTime().GetYear() + 1;
    Recalculate();
}

void COrvantaDoc::SelectDirectionYear()
{
    int selection = 0;
    int64_t years = 0;
    if (!ToolbarChoice(IDC_CHART_COMBO_1, &selection, &years))
        return;
    if (!IsChartMoment(ChosenYearMoment(years, true)))
        return;
    // The age is the chosen number itself, without the 1 that the progression adds, and must be
    // set before the recalculation that uses it.
    if (auto* directions = dynamic_cast<CKVPremier*>(m_pObjects->GetCalc()))
        directions->m_Age = int(years);
    Recalculate();
}

void COrvantaDoc::SelectMidpointOrb()
{
    int selection = 0;
    int64_t tenths = 0;
    if (!ToolbarChoice(IDC_CHART_COMBO_1, &selection, &tenths))
        return;
    // The entries hold whole tenths, so 15 stands for an orb of 1.5.
    g_MidpointOrb = double(tenths) * 0.1;
    CIO().SaveMidpointOrb();
    Recalculate();
    // Fetched after Recalculate, so that the loop works on the current calculation. It then brings
    // each midpoint in line with its body's visibility.
    auto* midpoints = dynamic_cast<CKVHalbsumme*>(m_pObjects->GetCalc());
    IProgress& progress = Progress();
    progress.SetRange(0, kBodyCount);
    for (int body = 0; body < kBodyCount; ++body) {
        if (midpoints) {
            const CKVPlanet* planet = midpoints->GetPlanet(body);
            if (CKVHalbsummePlanet* midpoint = midpoints->GetMidpoint(body); midpoint && planet)
                midpoint->SetMidpointVisible(planet->IsVisible(), 1);
        }
        // Steps for each body, with or without a midpoint, so that the display reaches the end of
        // its range.
        progress.Step();
    }
    progress.SetRange(0, 0);
    progress.SetPos(0);
    IChartView* view = GetChartView();
    if (view)
        view->SelectAll();
    RefreshData();
    if (view)
        view->Repaint();
}

void COrvantaDoc::OnDateChange()
{
    const CRadixBar* bar = ChartShell().GetChartToolbar();
    if (!bar)
        return;
    const COleDateTime moment = bar->GetDatePickerDateTime();
    // An invalid date from the picker leaves the chart and the time bar as they were.
    if (moment.GetStatus() != COleDateTime::valid)
        return;
    m_pObjects->GetPersonInfo()->GetSecondTimePlace().SetDateTime(moment);
    TimeBarShow(moment);
    Recalculate();
}

// ---- the return-year list ----

void COrvantaDoc::ApplyReturnYear(int year)
{
    const int kind = m_pObjects->GetChartKind();
    if (kind != 1 && kind != 2)
        return;
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    const COleDateTime active = native.GetActiveTimePlace()->GetDateTime();
    // The seconds are dropped: an active time of 10 May 2023, 14:37:52 and the year 2030 give 10
    // May 2030, 14:37:00.
    const COleDateTime pattern(active.GetYear(), active.GetMonth(), active.GetDay(), active.GetHour(),
                               active.GetMinute(), 0);
    const COleDateTime moment = InYear(year, pattern);
    if (!IsChartMoment(moment)) {
        AfxMessageBox(CIO().LoadString(IDS_DATE_OUT_OF_RANGE), MB_ICONEXCLAMATION);
        return;
    }
    // Stored before the return is selected, because that step runs the calculation again.
    native.GetSecondTimePlace().SetDateTime(moment);
    // The test at the top leaves only kinds 1 and 2, so the second branch always means a lunar
    // return.
    kind == 1 ? SelectSolarReturn() : SelectLunarReturn();
}

void COrvantaDoc::SelectSolarReturn()
{
    if (auto* solar = dynamic_cast<CKVSolar*>(m_pObjects->GetCalc())) {
        // Old notes are cleared first, so that the notice after the calculation speaks of this run
        // alone.
        m_pObjects->ClearCalculationNotes();
        solar->Calculate();
        SayCalculationNotice();
        // Takes the entry now selected in the toolbar and redraws. Without a selection the new
        // returns are calculated but not laid out.
        SelectSolarReturnFromBar();
    }
}

void COrvantaDoc::SelectLunarReturn()
{
    int selection = 0;
    int64_t year = 0;
    auto* lunar = dynamic_cast<CKVLunar*>(m_pObjects->GetCalc());
    if (!lunar)
        return;
    m_pObjects->ClearCalculationNotes();
    lunar->Calculate();
    SayCalculationNotice();
    if (!ToolbarChoice(IDC_CHART_COMBO_1, &selection, &year))
        return;
    // Selects the return without moving the active time, unlike a choice made directly in the
    // list.
    lunar->SelectReturn(selection);
    Relayout();
    Repaint();
    RefreshData();
}
