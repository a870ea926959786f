/*
 * Runs the forecast options dialog: a period kind, its dates and the bodies that take part. The
 * caller's setters fill the members, CreateControls builds the widgets, and OnInitDialog shows the
 * values and calls ApplyMode. Changes of kind, start date or month-start box pass through
 * ApplyMode too, which loads the kind's table into m_CurrentSwitches, derives the end date and
 * holds the current date within the period. Clicks on body boxes go through the working switches
 * straight into the tables, whereas the dates reach the members only in OnOK.
 */
#include "app/WarningPorgnose.h"

#include "app/WarningPorgnoseIds.h"
#include "controls/MacButton.h"
#include "input/EditDate.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

#include <algorithm>
#include <functional>

using namespace fcopts;

namespace {

constexpr int kDialogWidth = 262;
constexpr int kDialogHeight = 250;
constexpr int kColumnWidth = 62;
constexpr int kRowHeight = 12;
constexpr int kMainTop = 86;
constexpr int kButtonTop = 140;
// The collapsed dialog ends one button height below the more button.
constexpr int kLowerTop = 176;

// Bodies that "Todos" switches: the planets, the nodes and the chart's main points.
constexpr bool IsMainBody(int body)
{
    // Makes 14 bodies, eleven and three. CreateControls, OnAllMain and UpdateAllMain all ask this
    // function, so a change here also moves boxes.
    return (body >= 0 && body <= 10) || (body >= 31 && body <= 33);
}

bool IsValidDate(const COleDateTime& date)
{
    return date.GetStatus() == COleDateTime::valid && date.GetQDate().isValid();
}

COleDateTime Today()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    return COleDateTime(now.GetYear(), now.GetMonth(), now.GetDay(), 0, 0, 0);
}

}  // namespace

// No controls exist yet, so only handlers and defaults are set; the handlers look the controls up
// when they run. The default period is the week from today, until the caller's setters replace it.
CWarningPorgnose::CWarningPorgnose(CWnd* parent) : CDialog(IDD_FORECAST_OPTIONS, parent)
{
    SetDialogSize(QSize(kDialogWidth, kDialogHeight));
    MapControl(CBN_SELENDOK, IDC_PERIOD, [this] { OnPeriodSelected(); });
    MapCommand(IDC_MONTH_START, [this] { OnMonthStart(); });
    MapCommand(IDC_MORE, [this] { OnMore(); });
    MapCommand(IDC_ALL_MAIN, [this] { OnAllMain(); });
    MapCommandRange(IDC_BODY_FIRST, IDC_BODY_LAST, [this](UINT id) { OnBody(id); });
    MapMessage(WM_ORV_CHANGED, [this](WPARAM sender, LPARAM) { return OnDateChanged(sender); });
    m_Start = m_Current = Today();
    m_End = m_Start + COleDateTimeSpan(7.0);
}

// m_nMode is written only here, so it stays within 0..3 and ApplyMode and StoreCurrentSwitches can
// index m_Tables with it unchecked. The combo box's -1 for no selection becomes a week too.
void CWarningPorgnose::SetMode(int mode)
{
    m_nMode = mode >= 0 && mode < kModes ? mode : kModeWeek;
}

void CWarningPorgnose::SetBody(int row, uint8_t glyph, const QString& name, COLORREF colour, int code)
{
    if (row >= 0 && row < kBodyCount)
        m_Bodies[static_cast<size_t>(row)] = {glyph, name, colour, code & kBodyCodeMask};
}

void CWarningPorgnose::SetSwitch(int mode, int body, int value)
{
    if (mode >= 0 && mode < kModes && body >= 0 && body < kBodyCount)
        m_Tables[static_cast<size_t>(mode)][static_cast<size_t>(body)] = value;
}

// Out-of-range arguments read as 0, like a body switched off. The tables change as boxes are
// clicked and not at OK, so after a cancelled dialog they can differ from what the caller put in.
int CWarningPorgnose::GetSwitch(int mode, int body) const
{
    if (mode < 0 || mode >= kModes || body < 0 || body >= kBodyCount)
        return 0;
    return m_Tables[static_cast<size_t>(mode)][static_cast<size_t>(body)];
}

int CWarningPorgnose::GetCurrentSwitch(int body) const
{
    return body >= 0 && body < kBodyCount ? m_CurrentSwitches[static_cast<size_t>(body)] : 0;
}

void CWarningPorgnose::CreateControls()
{
    AddControl(IDC_GROUP, new QGroupBox, QRect(7, 4, 248, 76));
    AddControl(IDC_PERIOD_LABEL, new QLabel, QRect(14, 18, 40, 10));
    AddControl(IDC_PERIOD, new QComboBox, QRect(56, 16, 72, 14));
    AddControl(IDC_MONTH_START, new CMacCheckBox, QRect(138, 18, 110, 10));
    AddControl(IDC_START_LABEL, new QLabel, QRect(14, 38, 40, 10));
    AddControl(IDC_END_LABEL, new QLabel, QRect(138, 38, 32, 10));
    AddControl(IDC_CURRENT_LABEL, new QLabel, QRect(14, 58, 50, 10));
    // The date edits tell the dialog of the changes the user makes (steps, Enter, leaving the
    // field) with message 7000, never of a date the dialog shows itself.
    size_t slot = 0;
    for (const auto& [id, rect] : {std::pair{IDC_START, QRect(56, 36, 72, 14)}, std::pair{IDC_END, QRect(172, 36, 72, 14)},
                                   std::pair{IDC_CURRENT, QRect(66, 56, 62, 14)}}) {
        auto edit = std::make_unique<CEditDate>();
        edit->Create(MapDialogRect(rect), this, id);
        edit->Initialize();
        m_DateEdits[slot++] = std::move(edit);
    }

    // Bodies that "Todos" covers sit above the more button, the others below it.
    int mainSlot = 0;
    int lowerSlot = 0;
    for (int body = 0; body < kBodyCount; ++body) {
        // Each group counts its own slots, four to a row. Body 31 follows 0..10 as main slot 11,
        // so it gets column 3 of row 2: x = 7 + 3 * 62 = 193 and y = 86 + 2 * 12 = 110.
        const int slot = IsMainBody(body) ? mainSlot++ : lowerSlot++;
        const int top = IsMainBody(body) ? kMainTop : kLowerTop;
        AddControl(IDC_BODY_FIRST + static_cast<UINT>(body), new CMacCheckBox,
                   QRect(7 + (slot % 4) * kColumnWidth, top + (slot / 4) * kRowHeight, kColumnWidth - 4, 10));
    }
    AddControl(IDC_ALL_MAIN, new CMacCheckBox, QRect(7 + (mainSlot % 4) * kColumnWidth, kMainTop + (mainSlot / 4) * kRowHeight, kColumnWidth - 4, 10));
    AddControl(IDOK, new QPushButton, QRect(7, kButtonTop, 56, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(69, kButtonTop, 56, 14));
    auto* more = new CMacMoreButton;
    AddControl(IDC_MORE, more, QRect(160, kButtonTop, 95, 14));
    more->PreSubclassWindow();
}

bool CWarningPorgnose::OnInitDialog()
{
    SetWindowText(LoadString(IDS_CAPTION));
    const std::pair<UINT, int> texts[] = {{IDOK, IDS_OK},
                                          {IDCANCEL, IDS_CANCEL},
                                          {IDC_GROUP, IDS_GROUP},
                                          {IDC_PERIOD_LABEL, IDS_PERIOD},
                                          {IDC_START_LABEL, IDS_FROM},
                                          {IDC_END_LABEL, IDS_TO},
                                          {IDC_CURRENT_LABEL, IDS_CURRENT},
                                          {IDC_MONTH_START, IDS_MONTH_START},
                                          {IDC_MORE, IDS_MORE},
                                          {IDC_ALL_MAIN, IDS_ALL}};
    for (const auto& [id, text] : texts) {
        QWidget* control = GetDlgItem(id);
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(LoadString(text));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(LoadString(text));
        else if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(LoadString(text));
    }
    auto* combo = GetDlgItemAs<QComboBox>(IDC_PERIOD);
    for (int i = 0; i < kModeCount; ++i)
        combo->addItem(LoadString(IDS_MODE_FIRST + i));
    combo->setCurrentIndex(m_nMode);

    // A date the settings could not give (damaged record) is shown as today, never as the
    // edit's own lower limit.
    ShowDate(IDC_START, IsValidDate(m_Start) ? m_Start : Today());
    // The start has to be shown first, since the fallbacks for end and current read it back from
    // its edit. For week, month and year ApplyMode works the end out again, so this value lasts
    // only for the user kind.
    ShowDate(IDC_END, IsValidDate(m_End) ? m_End : EditDate(IDC_START) + COleDateTimeSpan(7.0));
    ShowDate(IDC_CURRENT, IsValidDate(m_Current) ? m_Current : EditDate(IDC_START));

    m_bCollapsed = true;
    if (QWidget* dialog = GetWidget())
        dialog->resize(dialog->width(), CollapsedHeight());
    if (auto* more = qobject_cast<CMacMoreButton*>(GetDlgItem(IDC_MORE))) {
        more->SetFaceColor(kMoreFaceColour);
        more->SetDisplayFlag(1);
    }

    for (int body = 0; body < kBodyCount; ++body) {
        QCheckBox* box = BodyBox(body);
        const BodyRow& row = m_Bodies[static_cast<size_t>(body)];
        box->setText(row.name);
        if (auto* drawn = qobject_cast<CMacCheckBox*>(box))
            drawn->SetGlyph(row.glyph, row.colour);
        if (body >= kBodyFortuna) {
            box->hide();
            box->setEnabled(false);
        }
    }

    ApplyMode();

    const COleDateTime start = EditDate(IDC_START);
    GetDlgItemAs<QCheckBox>(IDC_MONTH_START)->setChecked(start.GetDay() == 1);
    return true;
}

// An end on or before the start becomes a week after it: start and end both 10 May give 17 May.
// The end is therefore read back from its edit only after this correction.
void CWarningPorgnose::OnOK()
{
    COleDateTime start = EditDate(IDC_START);
    if (!(start < EditDate(IDC_END)))
        ShowDate(IDC_END, start + COleDateTimeSpan(7.0));
    m_Start = start;
    m_End = EditDate(IDC_END);
    m_Current = EditDate(IDC_CURRENT);
    CDialog::OnOK();
}

// Equals the button's bottom plus one more button height and 5 pixels: with y 280 and height 28 it
// is 2 * 308 - 280 + 5 = 341.
int CWarningPorgnose::CollapsedHeight() const
{
    const QWidget* more = GetDlgItem(IDC_MORE);
    if (!more)
        return 0;
    const int top = more->y();
    const int bottom = more->y() + more->height();
    return 2 * bottom - top + 5;
}

// Brings boxes and dates into line with m_nMode. The order matters: the end depends on the start,
// and the current date is then held between the two. Clicks are stored in the tables at once, so
// overwriting the working switches loses none.
void CWarningPorgnose::ApplyMode()
{
    m_CurrentSwitches = m_Tables[static_cast<size_t>(m_nMode)];
    for (int body = 0; body < kBodyCount; ++body)
        BodyBox(body)->setChecked(m_CurrentSwitches[static_cast<size_t>(body)] != 0);

    const COleDateTime start = EditDate(IDC_START);
    const QDate day = start.GetQDate();
    // Month takes the length of the month the start lies in: 15 February 2023 plus 28 days ends on
    // 15 March, and 31 January 2023 plus 31 days on 3 March. Year adds 365 days whatever the year.
    // The user kind keeps the end as it stands.
    switch (m_nMode) {
    case kModeWeek:
        ShowDate(IDC_END, start + COleDateTimeSpan(7.0));
        break;
    case kModeMonth:
        ShowDate(IDC_END, start + COleDateTimeSpan(static_cast<double>(day.daysInMonth())));
        break;
    case kModeYear:
        ShowDate(IDC_END, start + COleDateTimeSpan(365.0));
        break;
    default:
        break;
    }
    if (CEditDate* end = Edit(IDC_END))
        end->EnableWindow(m_nMode == kModeUser);

    const COleDateTime end = EditDate(IDC_END);
    const COleDateTime current = EditDate(IDC_CURRENT);
    if (current < start)
        ShowDate(IDC_CURRENT, start);
    else if (current > end)
        ShowDate(IDC_CURRENT, end);

    for (int body = kBodyFortuna; body < kBodyCount; ++body) {
        BodyBox(body)->setChecked(false);
        m_CurrentSwitches[static_cast<size_t>(body)] = 0;
    }
    BodyBox(kBodyFortuna)->hide();
    UpdateAllMain();
}

void CWarningPorgnose::OnPeriodSelected()
{
    const int index = GetDlgItemAs<QComboBox>(IDC_PERIOD)->currentIndex();
    SetMode(index);
    ApplyMode();
}

LRESULT CWarningPorgnose::OnDateChanged(WPARAM sender)
{
    // The edits send themselves; a control id is taken as well.
    const CWnd* window = CWnd::FromHandle(HWND(sender));
    const UINT id = window ? window->GetDlgCtrlID() : static_cast<UINT>(sender);
    if (id != IDC_START && id != IDC_END && id != IDC_CURRENT)
        return 0;
    if (id == IDC_START) {
        ApplyMode();
    } else {
        const COleDateTime start = EditDate(IDC_START);
        // With start 10 May, an end of 3 May first pulls end and current to 10 May; then the last
        // check of the method moves the end on to 17 May, while current stays at the start.
        if (id == IDC_END && EditDate(IDC_END) < start) {
            ShowDate(IDC_END, start);
            ShowDate(IDC_CURRENT, start);
        }
        const COleDateTime current = EditDate(IDC_CURRENT);
        if (current < start)
            ShowDate(IDC_CURRENT, start);
        else if (current > EditDate(IDC_END))
            ShowDate(IDC_CURRENT, EditDate(IDC_END));
    }
    const COleDateTime start = EditDate(IDC_START);
    if (!(start < EditDate(IDC_END)))
        ShowDate(IDC_END, start + COleDateTimeSpan(7.0));
    return 0;
}

void CWarningPorgnose::OnMonthStart()
{
    const COleDateTime today = Today();
    if (GetDlgItemAs<QCheckBox>(IDC_MONTH_START)->isChecked()) {
        // Matters for the user kind, whose end ApplyMode leaves alone: with today 20 May and an
        // end of 15 May, the end becomes 27 May and the start 1 May.
        if (!(today < EditDate(IDC_END)))
            ShowDate(IDC_END, today + COleDateTimeSpan(7.0));
        ShowDate(IDC_START, COleDateTime(today.GetYear(), today.GetMonth(), 1, 0, 0, 0));
    } else {
        ShowDate(IDC_START, today);
    }
    ApplyMode();
}

void CWarningPorgnose::OnMore()
{
    QWidget* dialog = GetWidget();
    if (!dialog)
        return;
    m_bCollapsed = !m_bCollapsed;
    if (m_bCollapsed) {
        dialog->resize(dialog->width(), CollapsedHeight());
        return;
    }
    // Four inches as designed, but never so short that the last row of boxes is cut off.
    const int full = MapDialogRect(QRect(0, 0, kDialogWidth, kDialogHeight)).height();
    dialog->resize(dialog->width(), std::max(4 * dialog->logicalDpiY(), full));
}

// Writes the table of the selected kind only, unlike OnBody, which also records its click in the
// user table.
void CWarningPorgnose::OnAllMain()
{
    const bool on = GetDlgItemAs<QCheckBox>(IDC_ALL_MAIN)->isChecked();
    for (int body = 0; body < kBodyCount; ++body) {
        if (!IsMainBody(body))
            continue;
        BodyBox(body)->setChecked(on);
        m_CurrentSwitches[static_cast<size_t>(body)] = on ? 1 : 0;
    }
    StoreCurrentSwitches();
}

void CWarningPorgnose::OnBody(UINT id)
{
    // Id 305 gives body 5. Ids 334 to 336 lie inside the mapped range, so the test below has to
    // turn them away.
    const int body = static_cast<int>(id - IDC_BODY_FIRST);
    // Fortuna, ASC and MC have no forecast of their own.
    if (body < 0 || body >= kBodyFortuna)
        return;
    const int state = BodyBox(body)->isChecked() ? 1 : 0;
    m_CurrentSwitches[static_cast<size_t>(body)] = state;
    // A single body clicked under another kind is remembered for the user kind as well; the
    // selected kind gets it through StoreCurrentSwitches.
    m_Tables[kModeUser][static_cast<size_t>(body)] = state;
    StoreCurrentSwitches();
    UpdateAllMain();
}

// Reads the boxes and not the switches, so callers must have set the boxes first; one unticked
// main body clears the shared box.
void CWarningPorgnose::UpdateAllMain()
{
    bool all = true;
    for (int body = 0; body < kBodyCount; ++body)
        all = all && (!IsMainBody(body) || BodyBox(body)->isChecked());
    GetDlgItemAs<QCheckBox>(IDC_ALL_MAIN)->setChecked(all);
}

void CWarningPorgnose::StoreCurrentSwitches()
{
    m_Tables[static_cast<size_t>(m_nMode)] = m_CurrentSwitches;
}

// Gives null for an id that is none of the three, or before CreateControls has made the edits;
// EditDate and ShowDate both allow for that.
CEditDate* CWarningPorgnose::Edit(UINT id) const
{
    for (const auto& edit : m_DateEdits) {
        if (edit && edit->IsWindow() && edit->GetDlgCtrlID() == id)
            return edit.get();
    }
    return nullptr;
}

COleDateTime CWarningPorgnose::EditDate(UINT id) const
{
    CEditDate* edit = Edit(id);
    if (!edit) {
        COleDateTime none;
        none.SetStatus(COleDateTime::invalid);
        return none;
    }
    return edit->GetDate(true);
}

void CWarningPorgnose::ShowDate(UINT id, const COleDateTime& date)
{
    if (CEditDate* edit = Edit(id))
        edit->SetDate(date);
}

// Callers use the result unchecked, so body must be a valid index and the controls must exist.
QCheckBox* CWarningPorgnose::BodyBox(int body) const
{
    return GetDlgItemAs<QCheckBox>(IDC_BODY_FIRST + static_cast<UINT>(body));
}
