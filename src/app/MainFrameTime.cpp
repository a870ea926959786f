// The main frame's answer to the time bar: the active chart takes the bar's moment.
#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPremier.h"
#include "model/KVPrognose.h"
#include "model/KosmosEx.h"
#include "model/YearList.h"
#include "model/ZoneInForce.h"
#include "platform/core/Clock.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/FrameworkIds.h"

#include <QComboBox>
#include <QDateTimeEdit>

#include <algorithm>

namespace {
constexpr int kFirstPickerYear = 1752;  // the date picker shows no earlier dates
// The first placeholder takes the refused moment, the second the reason it failed.
const QString kCannotCalculate =
    QStringLiteral("No se puede calcular el horóscopo para el %1.\n%2\nSe muestra de nuevo el momento anterior.");
const QString kNoPositions = QStringLiteral("Las efemérides no dan las posiciones de los planetas para ese momento.");

// The clock's moment is the residence's wall clock: the record it goes into keeps that clock's
// zone in force, so that the chart is cast for the machine's instant wherever the record's place is.
void TakeResidenceZone(CKVTimePlace& record, const CKVTimePlace& residence, IAtlas* atlas)
{
    // The zone is read for the machine's present instant in universal time, not for the moment the
    // bar shows. Apply comes last, so that what was read is laid over the residence's copied
    // fields.
    const CZoneInForce::Reading zone = CZoneInForce(residence, atlas).At(CurrentUniversalTime());
    record.m_Zone = residence.m_Zone;
    record.m_ExtraSeconds = residence.m_ExtraSeconds;
    record.SetZoneName(residence.GetZoneName());
    record.SetZoneText(residence.GetZoneText());
    CZoneInForce::Apply(record, zone);
}

// Unlike TakeResidenceZone, this works out no zone in force: the source's stored values are copied
// as they stand, and the record's date and time are left alone.
void TakeZoneOf(CKVTimePlace& record, const CKVTimePlace& source)
{
    record.m_Zone = source.m_Zone;
    record.m_ExtraSeconds = source.m_ExtraSeconds;
    record.SetZoneName(source.GetZoneName());
    record.SetZoneText(source.GetZoneText());
}
}  // namespace

void CMainFrame::InstallTimeBarPresent()
{
    // The active chart is looked up at every call, so the bar follows a change of chart window
    // without being set again. With no chart the answer carries the invalid status, which the
    // caller has to test before using the date.
    m_wndTimeBar.SetPresentSource([this] {
        if (COrvantaDoc* doc = GetActiveChartDocument())
            return doc->GetObjects()->GetPersonInfo()->GetCurrentTimePlace().GetDateTime();
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    });
}

void CMainFrame::SelectDateComboText(const QString& text)
{
    if (auto* combo = m_wndChartBar.GetDlgItemAs<QComboBox>(IDC_CHART_COMBO_1)) {
        // Only an exact text counts as found. A text missing from a filled list selects entry 0,
        // and an empty list gets -1, which is no selection.
        const int index = combo->findText(text, Qt::MatchExactly);
        combo->setCurrentIndex(index >= 0 ? index : (combo->count() ? 0 : -1));
    }
}

void CMainFrame::SyncTransitDate(const COleDateTime& moment)
{
    if (auto* picker = m_wndChartBar.GetDlgItemAs<QDateTimeEdit>(IDC_TRANSIT_DATE)) {
        // Blocking the signals keeps this programmatic date from being announced as if the user
        // had picked it.
        const QSignalBlocker quiet(picker);
        picker->setDate(QDate(moment.GetYear(), moment.GetMonth(), moment.GetDay()));
        // The comparison is strict: a moment in 1752 disables the picker, one in 1753 enables it.
        picker->setEnabled(moment.GetYear() > kFirstPickerYear);
    }
}

// Checks that the message comes from the time bar, writes the bar's moment into the record that
// the chart kind uses, then recalculates once at the end. Cases that return early skip that
// calculation. The result is 0 on every path, so it tells the sender nothing about success.
LRESULT CMainFrame::OnTimeChanged(WPARAM sender, LPARAM code)
{
    const CWnd* window = code == 0 ? CWnd::FromHandle(HWND(sender)) : nullptr;
    if (!window || window->GetDlgCtrlID() != shell::IDC_TIMEBAR_CONTROL || !m_wndTimeBar.IsWindow())
        return 0;
    COrvantaDoc* doc = GetActiveChartDocument();
    if (!doc)
        return 0;
    CKVObjects& model = *doc->GetObjects();
    CKVPersonInfo& native = *model.GetPersonInfo();
    CKVTimePlace& second = native.GetSecondTimePlace();
    const COleDateTime birth = native.GetBirthTimePlace().GetDateTime();
    // Both records are copied whole before the switch, because second is a reference into the live
    // model and the cases below overwrite its moment and sometimes its zone.
    const CKVTimePlace previousSecond = second;
    const CKVTimePlace previousBirth = native.GetBirthTimePlace();
    const COleDateTime moment = m_wndTimeBar.GetDateTime();
    if (moment.GetStatus() != COleDateTime::valid)
        return 0;
    const CUserTimer::Origin origin = m_wndTimeBar.GetOrigin();

    bool recalculate = true;
    bool refreshYears = false;
    switch (const int kind = model.GetChartKind()) {
    case 6:
        if (origin == CUserTimer::Origin::Clock)
            TakeResidenceZone(second, native.GetCurrentTimePlace(), doc->GetAtlas());
        second.SetDateTime(moment);
        SyncTransitDate(moment);
        // The bar is set from the record rather than from the local moment, so both show the same
        // value.
        m_wndTimeBar.SetDateTime(second.GetDateTime());
        break;
    case 7:
    case 8:
    case 9: {
        // Without a forecast object the cast gives null and neither limit applies.
        const auto* forecast = dynamic_cast<const CKVPrognose*>(model.GetCalc());
        // The period includes its start but not its end. For one running from 1 January to 1
        // February, midnight on 1 January is calculated, while midnight on 1 February only sets
        // the bar to the end and leaves the chart as it was.
        if (forecast && moment >= forecast->GetPeriodEnd()) {
            m_wndTimeBar.SetDateTime(forecast->GetPeriodEnd());
            return 0;
        }
        if (forecast && moment < forecast->GetPeriodStart()) {
            m_wndTimeBar.SetDateTime(forecast->GetPeriodStart());
            return 0;
        }
        second.SetDateTime(moment);
        SelectDateComboText(moment.Format(VAR_DATEVALUEONLY));
        m_wndTimeBar.SetDateTime(second.GetDateTime());
        break;
    }
    case 10: {
        if (moment < birth) {
            m_wndTimeBar.SetDateTime(second.GetDateTime());
            second.SetDateTime(birth);
            return 0;
        }
        // The year list follows once the chart stands at its new moment.
        refreshYears = true;
        break;
    }
    case 11: {
        second.SetDateTime(moment);
        // This is a difference of calendar years, not of completed birthdays: a birth in December
        // 1980 and a moment in January 2000 give 20.
        const int age = moment.GetYear() - birth.GetYear();
        if (age < 0)
            return 0;
        // Only age 0 can get here with an earlier moment, that is, one in the birth year but
        // before the birth. Bar and record then both go to the birth.
        if (moment < birth) {
            m_wndTimeBar.SetDateTime(birth);
            second.SetDateTime(birth);
            return 0;
        }
        // Past the list the directions show its last year, and the list says so.
        if (auto* directions = dynamic_cast<CKVPremier*>(model.GetCalc()))
            directions->m_Age = std::min(age, kYearListYears - 1);
        // The directions take their new age through m_Age, which must be set before this call.
        // Clearing recalculate then skips both the calculation and the rollback below.
        doc->ShowSolarArc();
        m_wndChartBar.RefreshYearList();
        m_wndTimeBar.SetDateTime(moment);
        recalculate = false;
        break;
    }
    default:
        if (kind == 0 || kind == 13 || kind == 14) {
            // The birth record is cast for the bar's moment (the document takes it); its zone
            // follows the clock, and "Detener" gives the stored birth its own zone back.
            CKVTimePlace& active = native.GetBirthTimePlace();
            // Any other origin, or a start at a moment different from the stored birth, leaves the
            // active record's zone unchanged.
            const CKVTimePlace& stored = doc->GetStoredBirth();
            if (origin == CUserTimer::Origin::Clock)
                TakeResidenceZone(active, native.GetCurrentTimePlace(), doc->GetAtlas());
            else if (origin == CUserTimer::Origin::Start && moment == stored.GetDateTime())
                TakeZoneOf(active, stored);
        }
        second.SetDateTime(moment);
        m_wndTimeBar.SetDateTime(moment);
        break;
    }
    if (recalculate && doc->Recalculate()) {
        if (refreshYears)
            m_wndChartBar.RefreshYearList();
    } else if (recalculate) {
        // The program stays: the chart goes back to the moment it was calculated for.
        second = previousSecond;
        // The whole record goes back, not just its date, since the clock may have replaced its
        // zone too.
        native.GetBirthTimePlace() = previousBirth;
        const int kind = model.GetChartKind();
        // Kinds 0, 13 and 14 are cast for the birth record, so the bar returns to that moment; the
        // others return to the second record's.
        m_wndTimeBar.SetDateTime(kind == 0 || kind == 13 || kind == 14 ? previousBirth.GetDateTime()
                                                                       : previousSecond.GetDateTime());
        // Calculated again before the message opens, because its text says that the earlier moment
        // is already shown.
        doc->Recalculate();
        const QString problem = CKosmosEx::EphemerisFolderProblem();
        AfxMessageBox(kCannotCalculate.arg(moment.Format(), problem.isEmpty() ? kNoPositions : problem),
                      MB_ICONEXCLAMATION);
    }
    return 0;
}
