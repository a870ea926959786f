// The chart-kind commands of the chart document: each prepares the moments, has the model show
// the kind and refreshes the views, the title, the time bar and the main frame in its own order.
#include "app/OrvantaDoc.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/ShellIds.h"
#include "input/AtlasService.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "panels/IDataView.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Services.h"
#include "platform/gui/CmdTarget.h"

#include <QDir>
#include <QFile>

namespace {
const QString kKindNotAvailable = QStringLiteral("El tipo de horóscopo «%1» no está disponible todavía.");
// The first placeholder takes the file's path, the second the message of the reader.
const QString kBadPartnerFile = QStringLiteral("El archivo %1 no es un horóscopo válido.\n%2");
} // namespace

int COrvantaDoc::ShowModelChart(int kind)
{
    // The figure refers into the chart-kind object that the show replaces, and the calculation's
    // progress repaints the window while the new one is made: drop the figure first.
    if (IChartView* view = GetChartView())
        view->ClearFigure();
    return m_pObjects->ShowChart(kind);
}

bool COrvantaDoc::ShowKind(int kind, int* result)
{
    // The result of the show is handed out even when the kind turns out to have no object. Success
    // is judged by GetCalc below, not by this number.
    const int shown = ShowModelChart(kind);
    if (result)
        *result = shown;
    SayCalculationNotice();
    if (m_pObjects->GetCalc())
        return true;
    // The show deleted the object the figure was bound to and made none in its place; the figure
    // went before the show.
    if (IChartView* view = GetChartView())
        view->Repaint();
    UpdateTitle();
    // The names of the kinds are consecutive string ids, so kind 7 is read at
    // IDS_CHART_KIND_NAME_FIRST + 7.
    AfxMessageBox(kKindNotAvailable.arg(CIO().LoadStringPart(IDS_CHART_KIND_NAME_FIRST + kind, 0)),
                  MB_ICONEXCLAMATION);
    return false;
}

void COrvantaDoc::SayCalculationNotice()
{
    const QString notice = m_pObjects->GetCalculationNotice();
    // Every show comes through here. An unchanged notice is not sent again, so it does not
    // overwrite what the status bar has shown since.
    if (notice == m_LastCalculationNotice)
        return;
    m_LastCalculationNotice = notice;
    // An empty notice returns the status bar to its idle text.
    ChartShell().ShowStatusMessage(notice);
}

bool COrvantaDoc::ShowAndRefresh(int kind, bool dataBeforePicture)
{
    // A kind without an object has already been reported by ShowKind, so the refreshes are skipped
    // and the caller gets false.
    if (!ShowKind(kind))
        return false;
    UpdateTitle();
    Relayout();
    // Kinds 1 and 2 ask for the data view first; the other callers draw the picture first.
    if (dataBeforePicture) {
        RefreshData();
        Repaint();
    } else {
        Repaint();
        RefreshData();
    }
    return true;
}

void COrvantaDoc::SetSecondMomentToPresent()
{
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    native.GetSecondTimePlace().SetDateTime(native.GetCurrentTimePlace().GetDateTime());
}

void COrvantaDoc::ResetChartToolbar()
{
    ChartShell().SetChartToolbarRelayout();
    ChartShell().ShowChartToolbarMode();
}

// ---- commands ----

void COrvantaDoc::RunKindCommand(int kind)
{
    // Choosing the kind already shown does nothing, not even a recalculation.
    if (m_pObjects->GetChartKind() == kind)
        return;
    // With the export pane open, ToggleChartKind just closes the pane and returns, so the kind
    // does not change here and the two functions do not call each other in a circle.
    if (IChartView* view = GetChartView(); view && view->IsExportPaneOpen())
        ToggleChartKind();
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    // A kind the model has no object for stops after its message.
    const auto shown = [this] { return m_pObjects->GetCalc() != nullptr; };
    switch (kind) {
    case 0:
        // The time bar's start is set to the birth moment before the natal chart is shown.
        TimeBarStart(native.GetBirthTimePlace().GetDateTime());
        ShowNatal();
        RefreshData();
        m_bOuterRing = 0;
        UpdateMainFrame();
        break;
    case 1:
        // The solar chart starts from the present moment, so the second record has to hold it
        // before the show.
        SetSecondMomentToPresent();
        ShowSolar();
        m_bOuterRing = 0;
        if (!shown())
            return;
        UpdateTitle();
        UpdateMainFrame();
        break;
    case 2:
        SetSecondMomentToPresent();
        m_bOuterRing = 0;
        ShowLunar();
        if (!shown())
            return;
        UpdateMainFrame();
        break;
    case 3:
    case 4:
        // Kinds 3 to 5 need a second person, so the partner has to be in the model before the
        // show.
        LoadPartnerChart();
        m_bOuterRing = 0;
        kind == 3 ? ShowCombined() : ShowComposite();
        if (!shown())
            return;
        UpdateMainFrame();
        break;
    case 5:
        LoadPartnerChart();
        ShowSynastry();
        if (!shown())
            return;
        UpdateMainFrame();
        break;
    case 6:
        UpdateCurrentTimePlace();
        ShowDailyTransits();
        if (!shown())
            return;
        UpdateMainFrame();
        break;
    case 7: {
        CWaitCursor wait;
        ShowTransitCircle();
        if (!shown())
            return;
        UpdateMainFrame();
        break;
    }
    case 8:
    case 9: {
        CWaitCursor wait;
        IChartView* view = GetChartView();
        // The panel is toggled only when open, since a toggle on a closed one would open it. It
        // must be gone before the diagram or list view takes its place.
        if (view && view->IsTextPanelOpen())
            view->ToggleTextPanel();
        kind == 8 ? ShowTransitLinear() : ShowTransitAspects();
        if (!shown())
            return;
        // The view is fetched again after the show instead of relying on the earlier pointer. Kind
        // 8 then gets the diagram, kind 9 the list.
        if ((view = GetChartView()) != nullptr)
            kind == 8 ? view->ShowDiagramView() : view->ShowListView();
        UpdateMainFrame();
        break;
    }
    case 10: {
        SetSecondMomentToPresent();
        if (!ShowAndRefresh(10))
            return;
        const COleDateTime second = native.GetSecondTimePlace().GetDateTime();
        TimeBarStart(second);
        TimeBarShow(second);
        ResetChartToolbar();
        // Recalculate reads the moment back from the time bar, so the bar must be set first. The
        // chart is thus shown a second time, now for the bar's moment.
        Recalculate();
        break;
    }
    case 11: {
        SetSecondMomentToPresent();
        // ShowSolarArc updates the main frame itself when it succeeds, so this case has no call of
        // its own.
        ShowSolarArc();
        if (!shown())
            return;
        const COleDateTime present = native.GetCurrentTimePlace().GetDateTime();
        TimeBarStart(present);
        TimeBarShow(present);
        ResetChartToolbar();
        Recalculate();
        break;
    }
    case 12: {
        CWaitCursor systemWait;
        {
            // The inner wait cursor ends with the show, while the outer one lasts until the main
            // frame is updated.
            CWaitCursor wait;
            if (!ShowAndRefresh(12))
                return;
        }
        UpdateMainFrame();
        break;
    }
    case 13:
    case 14:
        // The cast gives both branches the type void, as ShowVocation returns nothing.
        kind == 13 ? (void)ShowShortInterpretation() : ShowVocation();
        m_bOuterRing = 0;
        if (!shown())
            return;
        RefreshData();
        UpdateMainFrame();
        break;
    default:
        break;
    }
}

void COrvantaDoc::OnChartKindUpdate(CCmdUI* cmdUI, int kind)
{
    cmdUI->SetCheck(m_pObjects->GetChartKind() == kind ? 1 : 0);
    bool enable = true;
    if (kind >= 3 && kind <= 5)
        enable = g_KnownChartFiles.size() >= 2;
    else if (kind == 12) {
        const IChartView* view = GetChartView();
        enable = !(view && view->IsTextPanelOpen());
    }
    cmdUI->Enable(enable);
}

// ---- show operations ----

int COrvantaDoc::ShowSingle(int kind)
{
    int shown = 0;
    if (!ShowKind(kind, &shown))
        return 0;
    // Two failures end here with 0: a kind without an object, and a show that returned 0 although
    // an object exists. Neither reaches the refreshes.
    if (!shown)
        return 0;
    Relayout();
    Repaint();
    RefreshData();
    UpdateTitle();
    TimeBarShow(m_pObjects->GetPersonInfo()->GetActiveTimePlace()->GetDateTime());
    return 1;
}

int COrvantaDoc::ShowNatal()
{
    return ShowSingle(0);
}

int COrvantaDoc::ShowShortInterpretation()
{
    return ShowSingle(13);
}

void COrvantaDoc::ShowVocation()
{
    ShowSingle(14);
}

void COrvantaDoc::ShowSolar()
{
    ShowAndRefresh(1, true);
}

void COrvantaDoc::ShowLunar()
{
    ShowAndRefresh(2, true);
}

void COrvantaDoc::ShowCombined()
{
    ShowAndRefresh(3);
}

void COrvantaDoc::ShowComposite()
{
    ShowAndRefresh(4);
}

void COrvantaDoc::ShowSynastry()
{
    ShowAndRefresh(5);
}

void COrvantaDoc::ShowDailyTransits()
{
    if (!ShowKind(6))
        return;
    UpdateTitle();
    Relayout();
    // The time bar's start is set between layout and painting, which is why this kind does not go
    // through ShowAndRefresh.
    TimeBarStart(m_pObjects->GetPersonInfo()->GetCurrentTimePlace().GetDateTime());
    Repaint();
    RefreshData();
}

void COrvantaDoc::ShowTransitCircle()
{
    CWaitCursor wait;
    if (!ShowAndRefresh(7))
        return;
    const COleDateTime second = m_pObjects->GetPersonInfo()->GetSecondTimePlace().GetDateTime();
    TimeBarShow(second);
    const COleDateTime start = m_pObjects->GetInfo()->GetPrognoseInfo().GetPeriodStart();
    // The entry is the number of days since the period began. COleDateTime keeps days in the whole
    // part and the time in the fraction, so 45012.75 less a start of 45000.25 gives 12.
    ChartShell().SelectChartToolbarEntry(int(second.m_dt) - int(start.m_dt));
}

void COrvantaDoc::ShowTransitLinear()
{
    CWaitCursor wait;
    ShowAndRefresh(8);
}

void COrvantaDoc::ShowTransitAspects()
{
    CWaitCursor wait;
    ShowAndRefresh(9);
}

void COrvantaDoc::ShowSolarArc()
{
    if (ShowAndRefresh(11))
        UpdateMainFrame();
}

// ---- recalculation ----

int COrvantaDoc::Recalculate()
{
    CWaitCursor wait;
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    CKVTimePlace& birth = native.GetBirthTimePlace();
    CKVTimePlace& current = native.GetCurrentTimePlace();
    // When current and birth place share a name, the current record takes over the birth place's
    // atlas number.
    if (current.GetPlaceName() == birth.GetPlaceName())
        current.m_PlaceNumber = birth.m_PlaceNumber;
    UpdateCurrentTimePlace();
    const int kind = m_pObjects->GetChartKind();
    switch (kind) {
    case 0:
        // The bar's moment goes into the active record before the show, which calculates from that
        // record. Kinds 10 and 11 do the same with the second record.
        TakeTimeBarMoment(*native.GetActiveTimePlace());
        if (!ShowNatal())
            return 0;
        break;
    case 13:
    case 14:
        TakeTimeBarMoment(*native.GetActiveTimePlace());
        kind == 13 ? (void)ShowShortInterpretation() : ShowVocation();
        break;
    case 1:
    case 2:
        kind == 1 ? ShowSolar() : ShowLunar();
        break;
    case 3:
    case 4:
    case 5:
        // The partner already in the model is used; RunKindCommand is what loads one.
        kind == 3 ? ShowCombined() : kind == 4 ? ShowComposite() : ShowSynastry();
        break;
    case 6:
        ShowDailyTransits();
        break;
    case 7:
        ShowTransitCircle();
        break;
    case 8:
    case 9:
    case 12: {
        CWaitCursor inner;
        ShowAndRefresh(kind);
        break;
    }
    case 10:
    case 11:
        TakeTimeBarMoment(native.GetSecondTimePlace());
        if (kind == 11)
            ShowSolarArc();
        else
            ShowAndRefresh(10);
        break;
    default:
        break;
    }
    UpdateTitle();
    return 1;
}

// ---- toggling and the main frame ----

void COrvantaDoc::ToggleChartKind()
{
    IChartShell& shell = ChartShell();
    if (shell.IsDesignerBarVisible())
        shell.HideDesignerBar();
    if (IChartView* view = GetChartView(); view && view->IsExportPaneOpen()) {
        // The pane's bitmap is a temporary file, removed together with the pane. Closing the pane
        // is all this call does; the kind stays.
        QFile::remove(Folders::TempFolder() + QLatin1String(shell::kExportBitmapFile));
        view->DestroyExportPane();
        view->Repaint();
        shell.SetChartToolbarRelayout();
        shell.StartTimer(kTimerChartToolbar, kExportClosedDelayMs);
        return;
    }
    // The first call remembers the kind and goes to the default, the next one goes back. With kind
    // 7 shown and 0 as default, the calls show 0, then 7.
    if (!m_bKindToggled) {
        m_nRememberedKind = m_pObjects->GetChartKind();
        RunKindCommand(g_DefaultChartKind);
        m_bKindToggled = 1;
    } else {
        RunKindCommand(m_nRememberedKind);
        m_bKindToggled = 0;
    }
}

void COrvantaDoc::UpdateMainFrame()
{
    IChartShell& shell = ChartShell();
    shell.RebuildSelectionBar(*this);
    IChartView* view = GetChartView();
    if (view && view->IsTextPanelOpen())
        shell.SwitchToGraphicMode();
    // Statistics go with kind 0 alone, so the bar closes for other kinds and the windows are tiled
    // again over the freed room.
    if (shell.IsStatisticsBarVisible() && m_pObjects->GetChartKind() != 0) {
        shell.HideStatisticsBar();
        shell.TileWindowsVertically();
    }
    if (shell.IsDesignerBarVisible())
        shell.RefreshDesignerBar(*this);
    shell.StartTimer(kTimerChartToolbar, kChartToolbarDelayMs);
    // The view is asked for again, because switching to graphic mode above may have changed it.
    if ((view = GetChartView()) != nullptr)
        view->SelectAll();
}

// ---- moments and partner ----

void COrvantaDoc::UpdateCurrentTimePlace()
{
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    CKVTimePlace& second = native.GetSecondTimePlace();
    CKVTimePlace& current = native.GetCurrentTimePlace();
    // A second record without a place has not been filled yet; it takes over the current place and
    // moment, so the lookup below has something to work with.
    if (second.GetPlaceName().isEmpty()) {
        second = static_cast<const CKVTimePlace&>(current);
        second.SetDateTime(current.GetDateTime());
    }
    AtlasZone zone;
    // A place the atlas does not know leaves the text empty: the record keeps the zone it had,
    // which would otherwise become 0 and be saved so.
    if (!GetAtlas()->ZoneAt(second.m_PlaceNumber, second.GetDateTime(), second.m_ExtraSeconds, &zone))
        return;
    current.SetZoneName(zone.code);
    current.SetZoneText(zone.gmt);
    current.m_Zone = zone.Hours();
}

void COrvantaDoc::LoadPartnerChart()
{
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    // A partner of its own (left by an earlier version) counts as none chosen.
    const bool chosen = native.m_PartnerId != 0 && native.m_PartnerId != CIO::StringCrc16(native.GetName());
    // The chosen partner is used as the chart file stores it, also when it has no chart file of
    // its own.
    if (chosen && (HoldsPartner(native.m_PartnerId) || !CIO::FindChartFileById(native.m_PartnerId).isEmpty()))
        return;
    QString failure;
    // Finding no candidate leaves the text empty and passes silently; a message appears only when
    // a file was picked but could not be read.
    if (!TakeDefaultPartner(&failure) && !failure.isEmpty())
        AfxMessageBox(failure, MB_ICONEXCLAMATION);
}

bool COrvantaDoc::HoldsPartner(int32_t personId)
{
    const QString name = m_pObjects->GetPartnerInfo()->GetName();
    // A person's id is the checksum of the name. An empty name is ruled out first, so a blank
    // partner record does not match any id.
    return !name.isEmpty() && CIO::StringCrc16(name) == personId;
}

bool COrvantaDoc::TakeDefaultPartner(QString* failure)
{
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    // Only a path of the list is ever read; an empty list leaves the partner as it is.
    QString path;
    QString first;
    for (const QString& known : g_KnownChartFiles) {
        // The chart's own file is skipped by path, and other files of the same native by name
        // below, so nobody becomes their own partner.
        if (known == GetPathName())
            continue;
        const QString name = CIO::ReadChartFileName(known);
        if (name.isEmpty() || name == native.GetName())
            continue;
        // The toolbar's partner list sorts without regard to case; its first entry is shown.
        if (path.isEmpty() || QString::compare(name, first, Qt::CaseInsensitive) < 0) {
            path = known;
            first = name;
        }
    }
    if (path.isEmpty())
        return false;
    // The file is read into a copy, so a failed read leaves the partner in the model as it was.
    CKVPersonInfo partner = *m_pObjects->GetPartnerInfo();
    const ChartFileResult read = ReadChartPerson(path, partner);
    if (!read.Ok()) {
        if (failure)
            *failure = kBadPartnerFile.arg(QDir::toNativeSeparators(path), read.message);
        return false;
    }
    // Id and record change together, so HoldsPartner finds the new partner the next time.
    native.m_PartnerId = CIO::StringCrc16(partner.GetName());
    *m_pObjects->GetPartnerInfo() = partner;
    return true;
}
