/*
 * Runs a dialog that edits a time-zone offset as whole hours and minutes and hands it back as
 * signed decimal hours. The caller sets m_Offset and m_bPositive before the dialog opens, and
 * OnInitDialog puts them into the two spins. TypedOffset is the one place that judges the edits: a
 * change in either asks it whether OK may be pressed, and OnOK asks it again before storing
 * m_Hours. Without a successful OK, m_Hours stays as it was.
 */
#include "input/TimeZoneCorrection.h"

#include "input/InputIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <cmath>

namespace {

// Places of the spin placeholders in dialog units.
const QRect kHoursSpinPlace(43, 20, 14, 14);
const QRect kMinutesSpinPlace(83, 20, 14, 14);

const QString kBadOffset = QStringLiteral(
    "La corrección no es válida: las horas van de -12 a +14 y los minutos de 0 a 59, "
    "sin pasar de -12:00 ni de +14:00.");

std::optional<int> Integer(const QLineEdit* edit)
{
    // ok stays false for a missing edit and for text that is no number, such as "" or a lone "-",
    // so all of these give no value.
    bool ok = false;
    const int value = edit ? edit->text().trimmed().toInt(&ok, 10) : 0;
    return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

CTimeZoneCorrection::CTimeZoneCorrection(CWnd* parent) : CDialog(IDD, parent), m_Offset(0.0)
{
    SetDialogSize(QSize(125, 57));
    MapControl(EN_CHANGE, IDC_HOURS, [this] { OnChangeHours(); });
    MapControl(EN_CHANGE, IDC_MINUTES, [this] { OnChangeMinutes(); });
}

void CTimeZoneCorrection::CreateControls()
{
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(7, 36, 50, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(68, 36, 50, 14));
    // Digits only; the hours may carry a sign, which the spin writes for zones west of Greenwich.
    auto* hours = new QLineEdit;
    hours->setAlignment(Qt::AlignCenter);
    // The validator limits characters, not the range: "99" can be typed and is refused later by
    // TypedOffset. Its parent is the edit, which deletes it.
    hours->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*")), hours));
    AddControl(IDC_HOURS, hours, QRect(17, 20, 39, 14));
    auto* minutes = new QLineEdit;
    minutes->setAlignment(Qt::AlignCenter);
    minutes->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), minutes));
    AddControl(IDC_MINUTES, minutes, QRect(68, 20, 39, 14));
    for (const auto& [id, place] : {std::pair{IDC_HOURS_LABEL, QRect(17, 7, 39, 8)},
                                    std::pair{IDC_MINUTES_LABEL, QRect(68, 7, 39, 8)}}) {
        auto* label = new QLabel;
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        AddControl(id, label, place);
    }
}

bool CTimeZoneCorrection::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(LoadString(InputIds::kStrZoneCorrectionTitle));
    GetDlgItemAs<QLabel>(IDC_HOURS_LABEL)->setText(LoadString(InputIds::kStrHours));
    GetDlgItemAs<QLabel>(IDC_MINUTES_LABEL)->setText(LoadString(InputIds::kStrMinutes));
    GetDlgItemAs<QPushButton>(IDCANCEL)->setText(LoadString(InputIds::kStrCancel));
    GetDlgItemAs<QPushButton>(IDOK)->setText(LoadString(InputIds::kStrOk));
    // Kept before the spins exist, so that CreateSpin can give each edit its full place again
    // before it attaches a spin.
    m_HoursRect = GetDlgItem(IDC_HOURS)->geometry();
    m_MinutesRect = GetDlgItem(IDC_MINUTES)->geometry();

    CreateHoursSpin();
    // m_Offset has no sign of its own: 3:30 west shows as -3 and 30. For 0:30 west the hours show
    // a plain 0, and the sign survives only in m_bPositive.
    const int hour = m_Offset.GetHour();
    m_HoursSpin.SetPos(m_bPositive ? hour : -hour);
    CreateMinutesSpin();
    m_MinutesSpin.SetPos(m_Offset.GetMinute());
    // Changes made before the second spin existed were ignored, so the button is set once here.
    UpdateOkButton();
    return true;
}

void CTimeZoneCorrection::CreateSpin(CSpinButtonCtrl& spin, UINT id, UINT editId, const QRect& editRect,
                                     const QRect& placeholder, int lower, int upper)
{
    auto* edit = GetDlgItemAs<QLineEdit>(editId);
    edit->setGeometry(editRect);
    // On top, the window made last: the spin takes it as its buddy.
    edit->raise();
    spin.Create(UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_AUTOBUDDY | UDS_ARROWKEYS, MapDialogRect(placeholder), this, id);
    spin.SetRange(lower, upper);
    // The position is written back only if it could be read; an edit without a usable number is
    // left alone.
    bool error = false;
    const int pos = spin.GetPos(&error);
    if (!error)
        spin.SetPos(pos);
}

void CTimeZoneCorrection::CreateHoursSpin()
{
    CreateSpin(m_HoursSpin, IDC_HOURS_SPIN, IDC_HOURS, m_HoursRect, kHoursSpinPlace, kMinHours, kMaxHours);
}

void CTimeZoneCorrection::CreateMinutesSpin()
{
    CreateSpin(m_MinutesSpin, IDC_MINUTES_SPIN, IDC_MINUTES, m_MinutesRect, kMinutesSpinPlace, 0, kMaxMinutes);
}

std::optional<double> CTimeZoneCorrection::TypedOffset() const
{
    const std::optional<int> hours = Integer(GetDlgItemAs<QLineEdit>(IDC_HOURS));
    const std::optional<int> minutes = Integer(GetDlgItemAs<QLineEdit>(IDC_MINUTES));
    if (!hours || !minutes || *hours < kMinHours || *hours > kMaxHours || *minutes < 0 || *minutes > kMaxMinutes)
        return std::nullopt;
    // Minutes lead away from zero: -3 and 30 mean -3.5, where plain addition would give -2.5. Zero
    // hours carry no sign, even when typed as "-0", so 0 and 30 give -0.5 if m_bPositive is 0.
    const double fraction = *minutes / 60.0;
    double offset = 0.0;
    if (*hours > 0)
        offset = *hours + fraction;
    else if (*hours < 0)
        offset = *hours - fraction;
    else
        offset = m_bPositive ? fraction : -fraction;
    // The range tests above look at each edit alone; 14 with 30 passes them but makes 14.5, and
    // -12 with 15 makes -12.25. The limits themselves are allowed.
    if (offset < kMinHours || offset > kMaxHours)
        return std::nullopt;
    return offset;
}

void CTimeZoneCorrection::UpdateOkButton()
{
    // Until both spins exist their own first texts are no edits of the user.
    if (!m_HoursSpin.IsWindow() || !m_MinutesSpin.IsWindow())
        return;
    if (auto* ok = GetDlgItemAs<QPushButton>(IDOK))
        ok->setEnabled(TypedOffset().has_value());
}

void CTimeZoneCorrection::OnChangeHours()
{
    UpdateOkButton();
}

void CTimeZoneCorrection::OnChangeMinutes()
{
    UpdateOkButton();
}

// An invalid offset shows the message and leaves the dialog open with m_Hours untouched.
void CTimeZoneCorrection::OnOK()
{
    const std::optional<double> offset = TypedOffset();
    if (!offset) {
        AfxMessageBox(kBadOffset, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    m_Hours = offset;
    EndDialog(IDOK);
}
