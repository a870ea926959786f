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
#include "platform/core/ModalHook.h"
#include "platform/gui/FrameworkIds.h"

#include <QComboBox>
#include <QDateTimeEdit>

namespace {
constexpr int kOldestDirectionAge = 120;
constexpr int kFirstPickerYear = 1752;  // the date picker shows no earlier dates
const QString kCannotCalculate =
    QStringLiteral("No se puede calcular el horóscopo para el %1.\n%2\nSe muestra de nuevo el momento anterior.");
const QString kNoPositions = QStringLiteral("Las efemérides no dan las posiciones de los planetas para ese momento.");
}  // namespace

void CMainFrame::SelectDateComboEntry(int index)
{
    if (auto* combo = m_wndChartBar.GetDlgItemAs<QComboBox>(IDC_CHART_COMBO_1))
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : (combo->count() ? 0 : -1));
}

void CMainFrame::SelectDateComboText(const QString& text)
{
    if (auto* combo = m_wndChartBar.GetDlgItemAs<QComboBox>(IDC_CHART_COMBO_1)) {
        const int index = combo->findText(text, Qt::MatchExactly);
        combo->setCurrentIndex(index >= 0 ? index : (combo->count() ? 0 : -1));
    }
}

void CMainFrame::SyncTransitDate(const COleDateTime& moment)
{
    if (auto* picker = m_wndChartBar.GetDlgItemAs<QDateTimeEdit>(IDC_TRANSIT_DATE)) {
        const QSignalBlocker quiet(picker);
        picker->setDate(QDate(moment.GetYear(), moment.GetMonth(), moment.GetDay()));
        picker->setEnabled(moment.GetYear() > kFirstPickerYear);
    }
}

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
    const COleDateTime previousSecond = second.GetDateTime();
    const COleDateTime previousBirth = birth;
    const COleDateTime moment = m_wndTimeBar.GetDateTime();
    if (moment.GetStatus() != COleDateTime::valid)
        return 0;

    bool recalculate = true;
    switch (const int kind = model.GetChartKind()) {
    case 6:
        second.SetDateTime(moment);
        SyncTransitDate(moment);
        m_wndTimeBar.SetDateTime(second.GetDateTime());
        break;
    case 7:
    case 8:
    case 9: {
        const auto* forecast = dynamic_cast<const CKVPrognose*>(model.GetCalc());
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
        const int age = int((moment - birth).GetTotalDays()) / 365;
        SelectDateComboEntry(age);
        break;
    }
    case 11: {
        second.SetDateTime(moment);
        const int age = moment.GetYear() - birth.GetYear();
        if (age < 0 || age >= kOldestDirectionAge)
            return 0;
        if (moment < birth) {
            m_wndTimeBar.SetDateTime(birth);
            second.SetDateTime(birth);
            return 0;
        }
        if (auto* directions = dynamic_cast<CKVPremier*>(model.GetCalc()))
            directions->m_Age = age;
        SelectDateComboEntry(age);
        doc->ShowSolarArc();
        m_wndTimeBar.SetDateTime(moment);
        recalculate = false;
        break;
    }
    default:
        (void)kind;
        second.SetDateTime(moment);
        m_wndTimeBar.SetDateTime(moment);
        break;
    }
    if (recalculate && !doc->Recalculate()) {
        // The program stays: the chart goes back to the moment it was calculated for.
        second.SetDateTime(previousSecond);
        native.GetBirthTimePlace().SetDateTime(previousBirth);
        const int kind = model.GetChartKind();
        m_wndTimeBar.SetDateTime(kind == 0 || kind == 13 || kind == 14 ? previousBirth : previousSecond);
        doc->Recalculate();
        const QString problem = CKosmosEx::EphemerisFolderProblem();
        AfxMessageBox(kCannotCalculate.arg(moment.Format(), problem.isEmpty() ? kNoPositions : problem),
                      MB_ICONEXCLAMATION);
    }
    return 0;
}
