/*
 * Builds the chart toolbar and switches it between its layouts: chart, forecast days, editor,
 * text, daily transits and the transit searches. A Show method installs a button set, places combo
 * boxes or the date picker over its last separator, hides what it does not need and asks the frame
 * for a new layout. Separate functions compute the lists, and Fill puts them into a combo box with
 * signals blocked, so that filling is not taken for a user's choice. The number stored with an
 * entry, not its text, tells what a choice means.
 */
#include "app/RadixBar.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/OrvantaDoc.h"
#include "app/ShellIds.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVHouseLayout.h"
#include "model/KVLunar.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "model/KVPremier.h"
#include "model/KVPrognose.h"
#include "model/KVSecundar.h"
#include "model/KVSolar.h"
#include "model/KVTransit.h"
#include "model/StringIds.h"
#include "model/YearList.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr QRgb kMask = qRgb(0xC0, 0xC0, 0xC0);
// Date-picker styles of the framework.
constexpr uint32_t DTS_UPDOWN = 0x0001;
constexpr uint32_t DTS_LONGDATEFORMAT = 0x0004;
constexpr uint32_t DTS_SHORTDATECENTURYFORMAT = 0x000C;
// These values share bits: the time format contains the up-down bit, and the century format
// contains the long format's bit. A test must therefore mask with the whole value and compare, as
// ShowTransitMode does.
constexpr uint32_t DTS_TIMEFORMAT = 0x0009;
constexpr uint32_t WS_VISIBLE_STYLE = 0x10000000;
// The picker cannot show dates of the year of the calendar change in Britain or before.
constexpr int kFirstPickerYear = 1753;
constexpr int kDroppedListHeight = 200;
// The combos' font: the height asked for, and the smallest size the face has.
constexpr int kBarFontHeight = 8;
constexpr int kBitmapFaceSmallestPixels = 11;

const QString kNoTransitFound = QStringLiteral("No se ha encontrado ningún momento para esta búsqueda.");

// Wide enough for the longest date of the locale in the picker's format: every month, with every
// weekday and a two-digit day, and the frame and buttons the style puts around the text.
int DatePickerWidth(const QDateTimeEdit& picker)
{
    const QFontMetrics metrics(picker.font());
    const QLocale locale = picker.locale();
    int text = 0;
    // The days 22 to 28 form a full week that exists in every month, so twelve times seven texts
    // cover each pairing of month and weekday.
    for (int month = 1; month <= 12; ++month) {
        for (int day = 22; day < 29; ++day)
            text = std::max(text, metrics.horizontalAdvance(locale.toString(QDate(2000, month, day), picker.displayFormat())));
    }
    QStyleOptionSpinBox option;
    option.initFrom(&picker);
    option.frame = true;
    option.buttonSymbols = picker.buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    const QSize content(text + metrics.horizontalAdvance(QLatin1Char(' ')) * 2, metrics.height());
    int width = picker.style()->sizeFromContents(QStyle::CT_SpinBox, &option, content, &picker).width();
    // With a calendar the picker is drawn like a combo box, whose frame and arrow can need more
    // room than a spin box; the larger of the two widths is used.
    if (picker.calendarPopup()) {
        QStyleOptionComboBox combo;
        combo.initFrom(&picker);
        combo.editable = true;
        combo.frame = true;
        width = std::max(width, picker.style()->sizeFromContents(QStyle::CT_ComboBox, &combo, content, &picker).width());
    }
    return width;
}

ToolButton Button(UINT id, int image)
{
    return ToolButton::Button(id, image);
}

// The entries of a sorted combo box: a new entry goes before the first that sorts after it.
void InsertSorted(std::vector<CRadixBar::Entry>& entries, CRadixBar::Entry entry)
{
    // The list must already be sorted the same way, ignoring case. Entries with equal text keep
    // the order in which they were inserted.
    const auto at = std::upper_bound(entries.begin(), entries.end(), entry, [](const auto& a, const auto& b) {
        return QString::compare(a.text, b.text, Qt::CaseInsensitive) < 0;
    });
    entries.insert(at, std::move(entry));
}

QString DateText(const COleDateTime& moment, unsigned long flags = 0)
{
    return moment.Format(flags);
}

}  // namespace

CRadixBar::CRadixBar() = default;
CRadixBar::~CRadixBar() = default;

// Asked anew at each use, so the bar keeps no pointer to a document that may have closed. Callers
// must expect null.
COrvantaDoc* CRadixBar::GetChartDocument() const
{
    return m_documentSource ? m_documentSource() : nullptr;
}

// The combo is a child of the bar's widget, which deletes it. The "sorted" property is only a
// mark, since QComboBox does not sort by it; the order comes from InsertSorted when a list is
// built.
QComboBox* CRadixBar::MakeCombo(UINT id, bool sorted, bool visible, bool enabled)
{
    auto* combo = new QComboBox(GetWidget());
    combo->setEditable(false);
    combo->setFocusPolicy(Qt::StrongFocus);
    combo->setProperty("sorted", sorted);
    SetControlId(combo, id);
    combo->setEnabled(enabled);
    combo->setVisible(visible);
    // A choice made by the user ends with OK: the notification travels the frame's route.
    QObject::connect(combo, &QComboBox::activated, combo, [this, id](int) { OnCommand(id, CBN_SELENDOK); });
    return combo;
}

int CRadixBar::CreateBar(CFrameWnd* parent)
{
    if (!CreateEx(parent, shell::IDW_CHARTBAR, CBRS_ALIGN_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_FIXED))
        return 0;
    if (!SetImageStrip(shell::IDB_CHARTBAR, shell::IDB_CHARTBAR_HOT, 16, 16, kMask))
        return 0;
    // The bar's widget must exist by now, as it becomes the parent of the combos. The fourth combo
    // starts visible but disabled, because there is nothing to choose until ShowChartMode fills
    // it.
    m_wndComboD = MakeCombo(IDC_CHART_COMBO_4, true, true, false);
    m_wndComboA = MakeCombo(IDC_CHART_COMBO_1, false, true, false);
    m_wndComboB = MakeCombo(IDC_CHART_COMBO_2, false, false, true);
    m_wndComboC = MakeCombo(IDC_CHART_COMBO_3, false, false, true);
    Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 0), Button(ID_TIME_BAR_TOGGLE, 1),
             Button(shell::ID_TEXT_GRAPHIC_MODE, 2), ToolButton::Separator(225)});
    // The x is the first pixel after the third button, and the combo's width grows with it:
    // buttons ending at pixel 75 give x = 76 and a width of 216, within the separator's 225.
    const int x = GetItemRect(2).right() + 1;
    Place(m_wndComboD, 0, x + 140);
    m_wndComboD->show();
    SetBarFonts();
    SetWindowText(LoadStringPart(IDS_CHARTBAR_TITLE, 0));
    return 1;
}

void CRadixBar::SetBarFonts()
{
    QFont font;
    font.setFamily(ResolveFontFamily(LoadStringPart(IDS_CHARTBAR_FONT, 0)));
    // The face is a bitmap font whose smallest size is the menus' 11 pixels: a request for 8
    // pixels got that size.
    font.setPixelSize(std::max(kBarFontHeight, kBitmapFaceSmallestPixels));
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    m_BarFont = font;
    for (QComboBox* combo : {m_wndComboA, m_wndComboB, m_wndComboC, m_wndComboD})
        if (combo)
            combo->setFont(m_BarFont);
}

// ---- placing ----

void CRadixBar::Install(const std::vector<ToolButton>& buttons)
{
    // Placed controls survive a new button set hidden; the caller shows what its layout needs.
    SetButtons(buttons);
}

// The count is needed as well as the ids: the transit and search layouts begin with the same two
// buttons but have seven items.
bool CRadixBar::HasChartModeButtons() const
{
    return GetCount() == 4 && GetItemID(0) == shell::ID_CHART_KIND_MENU && GetItemID(1) == ID_TIME_BAR_TOGGLE;
}

// Puts the control over the last item, so the installed set must end with a separator and have at
// least one item before it. Several controls can share that separator by using different offsets.
void CRadixBar::Place(QWidget* control, int offset, int width)
{
    const int separator = GetCount() - 1;
    const QRect before = GetItemRect(separator - 1);
    PlaceControl(separator, control, offset, width);
    // The combo boxes drop their list below; the picker has none.
    if (qobject_cast<QComboBox*>(control))
        control->setMaximumHeight(std::max(before.bottom(), control->sizeHint().height()) + kDroppedListHeight);
}

void CRadixBar::SetRedraw(bool on)
{
    if (QWidget* bar = GetWidget())
        bar->setUpdatesEnabled(on);
}

// Passes the bar's present state back to the frame, so the call brings about a new layout without
// showing a bar the user has hidden. The test is isHidden() because a bar in a frame not yet on
// screen does not count as hidden.
void CRadixBar::AskLayout(bool delayed)
{
    CFrameWnd* frame = GetOwnerFrame();
    if (frame && GetWidget())
        frame->ShowControlBar(this, !GetWidget()->isHidden(), delayed);
}

// The ids 1 to 4 belong to the combos A to D. Another id gives null, which callers have to check.
QComboBox* CRadixBar::Combo(UINT id) const
{
    switch (id) {
    case IDC_CHART_COMBO_1:
        return m_wndComboA;
    case IDC_CHART_COMBO_2:
        return m_wndComboB;
    case IDC_CHART_COMBO_3:
        return m_wndComboC;
    case IDC_CHART_COMBO_4:
        return m_wndComboD;
    default:
        return nullptr;
    }
}

void CRadixBar::Fill(QComboBox* combo, const List& list)
{
    const QSignalBlocker quiet(combo);
    combo->clear();
    for (const Entry& entry : list.entries)
        combo->addItem(entry.text, QVariant::fromValue<qlonglong>(entry.data));
    combo->setPlaceholderText(list.unlisted);
    // A selection outside the list becomes -1, and then Qt shows the placeholder text. That is how
    // a value that has no entry, such as a year past the end of the list, can still be displayed.
    combo->setCurrentIndex(list.selection >= 0 && list.selection < combo->count() ? list.selection : -1);
}

// ---- the date picker ----

void CRadixBar::DestroyDatePicker()
{
    delete m_pDatePicker;
    // Must become null at once: the other methods test the pointer, and ShowTransitMode creates a
    // new picker only when it is null.
    m_pDatePicker = nullptr;
}

void CRadixBar::SetPickerDate(const COleDateTime& moment)
{
    if (!m_pDatePicker)
        return;
    // Signals stay blocked, since showing the chart's own date must not be reported as a date the
    // user picked.
    const QSignalBlocker quiet(m_pDatePicker);
    const QDateTime value = moment.ToQDateTime();
    if (value.isValid())
        m_pDatePicker->setDateTime(value);
    // Valid and later than 1752, or the picker cannot show it.
    m_bPickerDateShown = moment.GetStatus() == COleDateTime::valid && moment.GetYear() >= kFirstPickerYear;
    // A date the picker cannot show leaves it disabled: 1752 switches it off, 1753 keeps it
    // usable. EnableDatePicker reads the same flag and cannot override it.
    m_pDatePicker->setEnabled(m_bPickerDateShown);
}

void CRadixBar::EnableDatePicker(bool enable)
{
    // Never for a date the picker cannot show.
    enable = enable && m_bPickerDateShown;
    if (m_pDatePicker && m_pDatePicker->isEnabled() != enable)
        m_pDatePicker->setEnabled(enable);
}

bool CRadixBar::IsDatePickerEnabled() const
{
    return m_pDatePicker && m_pDatePicker->isEnabled();
}

COleDateTime CRadixBar::GetDatePickerDateTime() const
{
    if (!m_pDatePicker)
        return COleDateTime();
    return COleDateTime::FromQDateTime(m_pDatePicker->dateTime());
}

// Acts like a choice by the user: unlike SetPickerDate it leaves the signals on, so a changed date
// goes through OnNotify. A disabled picker ignores the call.
void CRadixBar::ChooseDate(const COleDateTime& moment)
{
    if (m_pDatePicker && m_pDatePicker->isEnabled())
        m_pDatePicker->setDateTime(moment.ToQDateTime());
}

void CRadixBar::ChooseComboEntry(UINT id, int index)
{
    QComboBox* combo = Combo(id);
    if (!combo || !combo->isEnabled() || index < 0 || index >= combo->count())
        return;
    combo->setCurrentIndex(index);
    // Setting the index does not emit activated(), which Qt keeps for the user's own choices; it
    // is raised by hand so that the choice takes the same OnCommand route.
    combo->activated(index);
}

// ---- chart mode ----

void CRadixBar::ShowChartMode()
{
    // Painting is switched off until the buttons and controls are in their final state, otherwise
    // the steps in between would flicker. It must be switched on again on every way out.
    SetRedraw(false);
    m_wndComboB->hide();
    m_wndComboC->hide();
    COrvantaDoc* doc = GetChartDocument();
    // Buttons already in place are kept when there is a document; coming from another layout, or
    // without a document, they are installed anew.
    if (!(doc && HasChartModeButtons()))
        Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 0), Button(ID_TIME_BAR_TOGGLE, 1),
                 Button(shell::ID_TEXT_GRAPHIC_MODE, 2), ToolButton::Separator(225)});
    if (doc) {
        CKVObjects& model = *doc->GetObjects();
        CKVPersonInfo& native = *model.GetPersonInfo();
        IChartShell& shell = ChartShell();
        const int kind = model.GetChartKind();
        QComboBox* shown = nullptr;
        List list;
        bool closeTimeBar = false;
        // Selects one of two combos: D holds lists of chart names, A holds computed lists of
        // returns, years or orbs. A kind not named here leaves shown at null, and the combos A and
        // D are then not touched.
        switch (kind) {
        case 0:
        case 13:
        case 14:
            shown = m_wndComboD;
            if (shell.TimeBarExists())
                shell.SetTimeBarDateTime(native.GetActiveTimePlace()->GetDateTime());
            break;
        case 1:
        case 2:
            shown = m_wndComboA;
            closeTimeBar = true;
            // While the calculation is not a return chart the list stays empty, and the combo is
            // emptied with it below.
            if (dynamic_cast<const CKVReturnChart*>(model.GetCalc())) {
                list = ReturnList(doc->ShownReturnMoments(), native.GetCurrentTimePlace().GetDateTime());
                // A chart older than its list shows the last return: the entry says so.
                if (const YearListPlace place = YearListPlaceOf(model);
                    place.kind != YearListPlace::InList && !list.entries.empty())
                    list.entries.back().text = YearListText(list.entries.back().text, place.kind);
            }
            break;
        case 3:
        case 4:
        case 5:
            shown = m_wndComboD;
            closeTimeBar = true;
            break;
        case 10: {
            shown = m_wndComboA;
            list = YearList(model);
            const COleDateTime birth = native.GetBirthTimePlace().GetDateTime();
            // Years of life count from 1 while the age counts from 0: a progressed age of 34.7 is
            // cut to 34 and gives year 35, the same number YearOfLifeText prints.
            model.m_YearOfLife =
                int(std::trunc((native.GetSecondTimePlace().GetDateTime() - birth).GetTotalDays() * kProgressionDaysPerDay)) + 1;
            break;
        }
        case 11:
            shown = m_wndComboA;
            list = YearList(model);
            break;
        case 12:
            shown = m_wndComboA;
            closeTimeBar = true;
            list = MidpointOrbs(g_MidpointOrb);
            break;
        default:
            break;
        }
        if (closeTimeBar && shell.TimeBarExists())
            shell.HideTimeBar();
        if (shown) {
            const int x = GetItemRect(2).right() + 1;
            Place(shown, 0, x + 140);
            DestroyDatePicker();
            // A and D occupy the same place in the bar, so showing one means hiding and disabling
            // the other.
            QComboBox* other = shown == m_wndComboA ? m_wndComboD : m_wndComboA;
            shown->setEnabled(true);
            shown->show();
            other->setEnabled(false);
            other->hide();
            m_wndComboB->hide();
            m_wndComboC->hide();
            // The two name lists need the document and fill combo D themselves; the other kinds
            // use the list prepared in the switch.
            if (kind == 0 || kind == 13 || kind == 14)
                FillKnownCharts(*doc);
            else if (kind >= 3 && kind <= 5)
                FillPartners(*doc);
            else
                Fill(shown, list);
        }
    }
    SetRedraw(true);
    AskLayout(true);
    m_bRelayout = 0;
}

// Lists all known charts by name, with the name's checksum as the entry's number. The native is
// found by the name itself; when it is not among the files the first entry is selected, or none in
// an empty list.
CRadixBar::List CRadixBar::KnownCharts(const QString& nativeName)
{
    List list;
    for (const QString& path : g_KnownChartFiles) {
        const QString name = CIO::ReadChartFileName(path);
        InsertSorted(list.entries, {name, CIO::StringCrc16(name)});
    }
    list.selection = list.entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].text == nativeName) {
            list.selection = int(i);
            break;
        }
    return list;
}

// Leaves out the native, who cannot be chosen as the partner. The selection goes by the checksum
// stored with the entries and falls back to the first one.
CRadixBar::List CRadixBar::PartnerList(const QString& nativeName, int32_t partnerId)
{
    List list;
    for (const QString& path : g_KnownChartFiles) {
        const QString name = CIO::ReadChartFileName(path);
        if (name != nativeName)
            InsertSorted(list.entries, {name, CIO::StringCrc16(name)});
    }
    list.selection = list.entries.empty() ? -1 : 0;
    for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i].data == partnerId) {
            list.selection = int(i);
            break;
        }
    return list;
}

void CRadixBar::FillKnownCharts(COrvantaDoc& doc)
{
    Fill(m_wndComboD, KnownCharts(doc.GetObjects()->GetPersonInfo()->GetName()));
}

void CRadixBar::FillPartners(COrvantaDoc& doc)
{
    CKVObjects& model = *doc.GetObjects();
    CKVPersonInfo& native = *model.GetPersonInfo();
    CKVPersonInfo& partner = *model.GetPartnerInfo();
    // Without a partner the list's first entry is shown, and the chart takes that person; the
    // file is written only when the user chooses.
    if (partner.GetName().isEmpty())
        doc.TakeDefaultPartner();
    // Computed after the default partner has been taken, because that step may have just supplied
    // the name.
    const int32_t partnerId = CIO::StringCrc16(partner.GetName());
    List list = PartnerList(native.GetName(), partnerId);
    // A partner stored without a chart file of its own is listed too: it is the one the chart uses.
    const bool listed = std::any_of(list.entries.begin(), list.entries.end(),
                                    [&](const Entry& entry) { return entry.data == partnerId; });
    if (!listed && !partner.GetName().isEmpty()) {
        InsertSorted(list.entries, {partner.GetName(), partnerId});
        // The position has to be searched after the insertion, since the new entry moves those
        // behind it down by one.
        for (std::size_t i = 0; i < list.entries.size(); ++i)
            if (list.entries[i].data == partnerId)
                list.selection = int(i);
    }
    Fill(m_wndComboD, list);
}

// Selects the last return that is not later than now, and expects the moments in ascending order.
// The entry's number is the year of the return.
CRadixBar::List CRadixBar::ReturnList(const std::vector<COleDateTime>& returns, const COleDateTime& now)
{
    List list;
    int past = 0;
    for (const COleDateTime& moment : returns) {
        // The time is left out at midnight, as the framework's formatting does.
        list.entries.push_back({DateText(moment), moment.GetYear()});
        if (moment < now)
            ++past;
    }
    // Example with returns in 2020, 2021 and 2022 and now between the last two: past is 2, the
    // selection starts at 2 and steps back to 1. After the last return it stays at 2; before the
    // first, or with no returns, it ends at -1. A return exactly at now is selected.
    int selection = std::min(past, int(returns.size()) - 1);
    if (selection >= 0 && now < returns[selection])
        --selection;
    list.selection = selection;
    return list;
}

namespace {
// Whole years of life from the birth to a moment, as the progressions count them.
int ProgressedAge(const COleDateTime& birth, const COleDateTime& moment)
{
    // Cuts towards zero, so an age of 34.9 is still 34. ProgressionYears uses it for both the
    // present and the chart's moment, which keeps the mark and the selection on the same count.
    return int(std::trunc((moment - birth).GetTotalDays() * kProgressionDaysPerDay));
}

// An age of 34 with the birth year 1980 gives "35. 2014": the running year of life and the
// calendar year in which it begins.
QString YearOfLifeText(int age, int birthYear)
{
    return QStringLiteral("%1. %2").arg(age + 1).arg(birthYear + age);
}

// The present's entry says it is the present's.
void MarkCurrentYear(CRadixBar::List& list, int index)
{
    // A present outside the list marks nothing. The mark becomes part of the text, so code that
    // needs the year must use the entry's number.
    if (index >= 0 && index < int(list.entries.size()))
        list.entries[std::size_t(index)].text += u' ' + LoadStringPart(IDS_CURRENT_YEAR, 0);
}
}  // namespace

CRadixBar::List CRadixBar::ProgressionYears(const COleDateTime& birth, const COleDateTime& second,
                                            const COleDateTime& present)
{
    List list;
    for (int i = 0; i < kYearListYears; ++i)
        list.entries.push_back({YearOfLifeText(i, birth.GetYear()), i});
    MarkCurrentYear(list, ProgressedAge(birth, present));
    // Three cases: an age inside the list selects its entry, an age past the end puts its text
    // into the placeholder, and a negative age sets neither.
    const int age = ProgressedAge(birth, second);
    if (age >= 0 && age < kYearListYears)
        list.selection = age;
    else if (age >= kYearListYears)
        list.unlisted = YearListText(YearOfLifeText(age, birth.GetYear()), YearListPlace::PastList);
    return list;
}

// The index is the number of years since birth: born in 1980 with the present in 2024, entry 44
// gets the mark. The age is passed on unchecked, as Fill turns a value outside the list into no
// selection.
CRadixBar::List CRadixBar::DirectionYears(int birthYear, int age, int presentYear)
{
    List list;
    for (int i = 0; i < kYearListYears; ++i)
        list.entries.push_back({QString::number(birthYear + i), i});
    MarkCurrentYear(list, presentYear - birthYear);
    list.selection = age;
    return list;
}

CRadixBar::List CRadixBar::YearList(CKVObjects& model)
{
    CKVPersonInfo& native = *model.GetPersonInfo();
    const COleDateTime birth = native.GetBirthTimePlace().GetDateTime();
    const COleDateTime present = native.GetCurrentTimePlace().GetDateTime();
    if (model.GetChartKind() == 10)
        return ProgressionYears(birth, native.GetSecondTimePlace().GetDateTime(), present);
    const auto* calc = dynamic_cast<const CKVPremier*>(model.GetCalc());
    // Without a direction calculation the age is -1 and no year is selected, though the list is
    // still built.
    List list = DirectionYears(birth.GetYear(), calc ? calc->m_Age : -1, present.GetYear());
    // Directions past the list show its last year.
    if (const YearListPlace place = YearListPlaceOf(model); place.kind == YearListPlace::LastOfList)
        list.entries.back().text = YearListText(list.entries.back().text, place.kind);
    return list;
}

void CRadixBar::RefreshYearList()
{
    COrvantaDoc* doc = GetChartDocument();
    // The kind -1 stands for no document, so the line below reaches the document only when there
    // is one. Other kinds are skipped because combo A holds something else there.
    const int kind = doc ? doc->GetObjects()->GetChartKind() : -1;
    if (kind == 10 || kind == 11)
        Fill(m_wndComboA, YearList(*doc->GetObjects()));
}

CRadixBar::List CRadixBar::MidpointOrbs(double orb)
{
    const QString label = LoadStringPart(IDS_ORB, 0);
    const auto text = [&label](double value) { return QStringLiteral("%1 %2°").arg(label).arg(value, 0, 'f', 1); };
    const QString current = text(orb);
    List list;
    // The first entry stays selected when no entry matches the orb.
    list.selection = 0;
    // Offers 0.1 to 0.4 with the numbers 1 to 4. The orb is compared by its printed text, since 3
    // * 0.1 is not exactly 0.3 as a double while both print as 0.3.
    for (int i = 1; i <= 4; ++i) {
        list.entries.push_back({text(i * 0.1), i});
        if (list.entries.back().text == current)
            list.selection = i - 1;
    }
    return list;
}

// ---- forecast, editor and text modes ----

CRadixBar::List CRadixBar::PeriodDays(const COleDateTime& first, const COleDateTime& last, const COleDateTime& second)
{
    List list;
    // The end is not included: a period from 1 January to 31 January gives 30 entries, the last
    // being 30 January. A period of less than one day, or a reversed one, gives an empty list
    // without a selection.
    const int count = int((last - first).GetTotalDays());
    // Rounded down to midnight, so that adding 1.0 moves from one date to the next and each entry
    // stands for a whole day.
    COleDateTime day(std::floor(first.m_dt));
    const QString wanted = DateText(COleDateTime(std::floor(second.m_dt)), VAR_DATEVALUEONLY);
    list.selection = count > 0 ? 0 : -1;
    for (int i = 0; i < count; ++i, day += COleDateTimeSpan(1.0)) {
        // The day number rides along, so a choice never depends on reading its text back.
        list.entries.push_back({DateText(day, VAR_DATEVALUEONLY), int64_t(day.m_dt)});
        if (list.entries.back().text == wanted && list.selection == 0)
            list.selection = i;
    }
    return list;
}

void CRadixBar::FillPeriodDays()
{
    COrvantaDoc* doc = GetChartDocument();
    if (!doc)
        return;
    CKVObjects& model = *doc->GetObjects();
    const auto* calc = dynamic_cast<const CKVPrognose*>(model.GetCalc());
    // When the calculation is no forecast, the combo is emptied so that it does not keep days of
    // an earlier period.
    if (!calc) {
        Fill(m_wndComboA, {});
        return;
    }
    Fill(m_wndComboA, PeriodDays(calc->GetPeriodStart(), calc->GetPeriodEnd(),
                                 model.GetPersonInfo()->GetSecondTimePlace().GetDateTime()));
}

void CRadixBar::ShowForecastMode()
{
    // The buttons are rebuilt only while this flag is set, as the transit and search modes leave
    // it. Otherwise only the days are refreshed, which spares the bar a new layout on a mere
    // change of period.
    if (m_bRelayout) {
        m_wndComboD->hide();
        m_wndComboB->hide();
        m_wndComboC->hide();
        Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 0), Button(ID_TRANSIT_SETTINGS, 9),
                 ToolButton::Separator(200)});
        // Only two buttons precede the separator here, so the measure is taken from item 1 and not
        // from item 2 as in chart mode.
        const int x = GetItemRect(1).right() + 1;
        Place(m_wndComboA, 0, x + 140);
        m_wndComboA->show();
        DestroyDatePicker();
        AskLayout(false);
    }
    FillPeriodDays();
}

void CRadixBar::ShowEditorMode()
{
    // This layout is for a window without a chart; with a chart document the bar is left
    // unchanged.
    if (GetChartDocument())
        return;
    SetRedraw(false);
    Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 0), ToolButton::DropDown(ID_SELECT_TEXT, 10),
             ToolButton::Separator(450)});
    // Three boxes of 150 at the offsets 0, 150 and 300 fill the separator's 450 exactly, so a new
    // width has to be changed in all of these places.
    Place(m_wndComboA, 0, 150);
    Place(m_wndComboB, 150, 150);
    Place(m_wndComboC, 300, 150);
    DestroyDatePicker();
    for (QComboBox* combo : {m_wndComboA, m_wndComboB, m_wndComboC})
        combo->show();
    m_wndComboD->hide();
    m_wndComboA->setEnabled(true);
    m_wndComboB->setEnabled(false);
    m_wndComboC->setEnabled(false);
    m_wndComboD->setEnabled(false);
    AskLayout(false);
    SetRedraw(true);
}

void CRadixBar::ShowTextMode()
{
    m_wndComboB->hide();
    m_wndComboC->hide();
    // There is no separator in this set, so Place must not be called for it, and all combos are
    // hidden below.
    Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 2)});
    DestroyDatePicker();
    for (QComboBox* combo : {m_wndComboA, m_wndComboB, m_wndComboC, m_wndComboD})
        combo->hide();
    AskLayout(true);
}

// ---- daily transits and the searches ----

void CRadixBar::ShowTransitMode()
{
    // Tells ShowForecastMode that its own buttons have been replaced and must be installed again.
    m_bRelayout = 1;
    m_nSearchMode = kSearchNone;
    // An existing picker is reused, and the style setting is read only when one is created.
    // RecreateDateControl therefore destroys it first when a new style has to take effect.
    if (!m_pDatePicker) {
        const uint32_t style = g_TransitKalender;
        m_pDatePicker = new QDateTimeEdit(GetWidget());
        SetControlId(m_pDatePicker, IDC_TRANSIT_DATE);
        // The up-down style means arrow buttons in place of a drop-down calendar, so the bit is
        // inverted here.
        m_pDatePicker->setCalendarPopup((style & DTS_UPDOWN) == 0);
        m_pDatePicker->setAlignment((style & 0x20) ? Qt::AlignRight : Qt::AlignLeft);
        const QLocale locale;
        QString format;
        // The time format is tested first with both its bits. The next test masks with the century
        // format, so it holds for the long format alone (0x0004) and not for 0x000C, which goes on
        // to the short date pattern.
        if ((style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT)
            format = OleTimePattern(locale);
        else if ((style & DTS_SHORTDATECENTURYFORMAT) == DTS_LONGDATEFORMAT)
            format = locale.dateFormat(QLocale::LongFormat);
        else
            format = OleDatePattern(locale);
        // The names of the days and months in the language of the format.
        m_pDatePicker->setLocale(locale);
        m_pDatePicker->setDisplayFormat(format);
        m_pDatePicker->setVisible((style & WS_VISIBLE_STYLE) != 0);
        // Passes Qt's signal on as the framework's date change notification. The picker is also
        // the context object, so the connection ends when it is deleted.
        QObject::connect(m_pDatePicker, &QDateTimeEdit::dateTimeChanged, m_pDatePicker, [this] {
            LRESULT result = 0;
            OnNotify(IDC_TRANSIT_DATE, DTN_DATETIMECHANGE, nullptr, &result);
        });
    }
    for (QComboBox* combo : {m_wndComboD, m_wndComboA, m_wndComboB, m_wndComboC})
        combo->hide();
    // At least two inches, which is 192 pixels at 96 dpi, and more when the longest date needs it.
    // The separator is made one pixel wider than the picker.
    const int pickerWidth = std::max(2 * GetWidget()->logicalDpiY(), DatePickerWidth(*m_pDatePicker));
    Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 0), Button(ID_TIME_BAR_TOGGLE, 1),
             ToolButton::Separator(3), Button(ID_SEARCH_ASPECT, 3), Button(ID_SEARCH_HOUSE, 4),
             Button(ID_SEARCH_SIGN, 5), ToolButton::Separator(pickerWidth + 1)});
    Place(m_pDatePicker, 0, pickerWidth);
    m_pDatePicker->show();
    // Combo A is hidden in this mode and emptied too, so no entries of the mode before remain to
    // be read.
    Fill(m_wndComboA, {});
    COrvantaDoc* doc = GetChartDocument();
    if (doc)
        SetPickerDate(doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime());
    AskLayout(true);
    if (doc && ChartShell().TimeBarExists())
        ChartShell().SetTimeBarDateTime(doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime());
    if (QWidget* bar = GetWidget())
        bar->update();
}

void CRadixBar::SyncDateControl()
{
    // A search has no picker, and its combo A holds the list of bodies, which the clearing below
    // would wipe out.
    if (m_nSearchMode != kSearchNone)
        return;
    Fill(m_wndComboA, {});
    if (COrvantaDoc* doc = GetChartDocument())
        SetPickerDate(doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().GetDateTime());
}

void CRadixBar::RecreateDateControl()
{
    COrvantaDoc* doc = GetChartDocument();
    // Only kind 6, the daily transits, has the picker; for other kinds this would replace their
    // layout with the transit one.
    if (!doc || doc->GetObjects()->GetChartKind() != 6)
        return;
    SetRedraw(false);
    DestroyDatePicker();
    ShowTransitMode();
    SetRedraw(true);
}

void CRadixBar::ShowAspectSearch()
{
    ShowSearch(kSearchAspect);
}

void CRadixBar::ShowHouseSearch()
{
    ShowSearch(kSearchHouse);
}

void CRadixBar::ShowSignSearch()
{
    ShowSearch(kSearchSign);
}

// Lists only the visible bodies, so an entry's position can differ from its body number: with body
// 2 hidden, body 3 is entry 2. The body number is therefore stored with the entry, and the
// selection is noted as the list size just before the body is added.
void CRadixBar::FillSearchBodies(COrvantaDoc& doc, QComboBox* combo, bool chart2, int preselect)
{
    List list;
    list.selection = 0;
    if (CKVCalc* calc = doc.GetObjects()->GetCalc()) {
        for (int body = 0; body < kBodyCount; ++body) {
            const CKVPlanet* planet = chart2 ? calc->GetPlanet2(body) : calc->GetPlanet(body);
            if (!planet || !planet->IsVisible())
                continue;
            if (body == preselect)
                list.selection = int(list.entries.size());
            list.entries.push_back({planet->GetName(), body});
        }
    }
    Fill(combo, list);
}

void CRadixBar::ShowSearch(int mode)
{
    COrvantaDoc* doc = GetChartDocument();
    m_bRelayout = 1;
    m_nSearchMode = mode;
    // The widths match the separator below: three boxes of 140 make 420 for aspects, two of 150
    // make 300 for houses and signs.
    const int width = mode == kSearchAspect ? 140 : 150;
    Install({ToolButton::DropDown(shell::ID_CHART_KIND_MENU, 0), Button(ID_TIME_BAR_TOGGLE, 1),
             ToolButton::Separator(6), Button(ID_TRANSITS, 8), Button(ID_SEARCH_BACK, 6), Button(ID_SEARCH_START, 7),
             ToolButton::Separator(mode == kSearchAspect ? 420 : 300)});
    Place(m_wndComboA, 0, width);
    Place(m_wndComboB, width, width);
    if (mode == kSearchAspect)
        Place(m_wndComboC, 2 * width, width);
    if (doc) {
        const uint32_t key = doc->GetSelectedElementCode();
        // Brings the parts of the selected element's key into range; a value beyond the limit
        // becomes -1, which matches no entry and leaves the first one selected.
        const auto inRange = [](uint32_t value, uint32_t last) { return value <= last ? int(value) : -1; };
        // The first list holds the moving bodies of the second chart, while the third, used for
        // aspects, holds those of the first chart. StartSearch reads them in these roles.
        FillSearchBodies(*doc, m_wndComboA, true, inRange(KeySubIndex(key), kBodyCount));
        List second;
        second.selection = 0;
        CKVCalc* calc = doc->GetObjects()->GetCalc();
        if (mode == kSearchAspect) {
            const CKVAspectLayout* layout = calc ? calc->GetAspectLayout() : nullptr;
            const int group = inRange(KeyGroup(key), 11);
            // Only the aspect types switched on in the chart are offered. Their numbers carry an
            // offset, as do those of the signs, and StartSearch has to subtract the same one; the
            // houses are stored without.
            for (int type = 0; layout && type < kAspectTypeCount; ++type) {
                if (!layout->GetSwitch(type))
                    continue;
                if (type == group)
                    second.selection = int(second.entries.size());
                second.entries.push_back({LoadStringPart(IDS_ASPECT_FIRST + type, 0), type + kAspectDataOffset});
            }
        } else if (mode == kSearchHouse) {
            const CKVHouseLayout* layout = calc ? calc->GetHouseLayout() : nullptr;
            const QString house = LoadStringPart(IDS_HOUSE, 0);
            for (int i = 0; i < kHouseCount; ++i)
                second.entries.push_back({QStringLiteral("%1 %2").arg(house, layout ? layout->GetNumeral(i) : QString()), i});
        } else {
            for (int sign = 0; sign < kSignCount; ++sign)
                second.entries.push_back({LoadStringPart(IDS_SIGN_FIRST + sign, 0), sign + kSignDataOffset});
        }
        Fill(m_wndComboB, second);
        if (mode == kSearchAspect)
            FillSearchBodies(*doc, m_wndComboC, false, inRange(KeyRest(key), kBodyCount));
    }
    DestroyDatePicker();
    m_wndComboD->hide();
    m_wndComboA->setEnabled(true);
    m_wndComboA->show();
    m_wndComboB->setEnabled(true);
    m_wndComboB->show();
    // The third combo belongs to the aspect search alone. It is disabled as well as hidden for the
    // others, because it may still hold a list from an earlier search.
    m_wndComboC->setEnabled(mode == kSearchAspect);
    m_wndComboC->setVisible(mode == kSearchAspect);
    AskLayout(false);
}

void CRadixBar::StartSearch()
{
    if (m_nSearchMode == kSearchNone)
        return;
    COrvantaDoc* doc = GetChartDocument();
    if (!doc)
        return;
    auto* transit = dynamic_cast<CKVTransit*>(doc->GetObjects()->GetCalc());
    const int a = m_wndComboA->currentIndex();
    const int b = m_wndComboB->currentIndex();
    // Both lists need a selection, and the calculation has to be a transit one; otherwise the
    // search ends without a message.
    if (!transit || a < 0 || b < 0)
        return;
    // The bit for a body of the second chart is masked out, so the search gets the bare body
    // number. Numbers without that bit stay as they are.
    const int body = int(GetComboItemData(IDC_CHART_COMBO_1, a) & ~int64_t(kChart2BodyFlag));
    const int64_t second = GetComboItemData(IDC_CHART_COMBO_2, b);
    COleDateTime found;
    switch (m_nSearchMode) {
    case kSearchAspect: {
        const int c = m_wndComboC->currentIndex();
        if (c < 0)
            return;
        const int natal = int(GetComboItemData(IDC_CHART_COMBO_3, c) & ~int64_t(kChart2BodyFlag));
        found = transit->FindTransitTime(body, int(second - kAspectDataOffset), natal);
        break;
    }
    case kSearchHouse:
        found = transit->FindTransitTime2(body, int(second));
        break;
    case kSearchSign:
        found = transit->FindTransitTime3(body, int(second - kSignDataOffset));
        break;
    default:
        return;
    }
    // A search that finds nothing leaves the chart as it was.
    if (found.GetStatus() != COleDateTime::valid) {
        AfxMessageBox(kNoTransitFound, MB_ICONINFORMATION);
        return;
    }
    // The moment found becomes the chart's second moment, and it must be stored before the
    // recalculation, which is to work with it.
    doc->GetObjects()->GetPersonInfo()->GetSecondTimePlace().SetDateTime(found);
    doc->Recalculate();
}

// Copies the date and time of the current time place into the second one, not the place itself,
// and recalculates. The birth data are not touched.
void CRadixBar::ResetToNow()
{
    COrvantaDoc* doc = GetChartDocument();
    if (!doc)
        return;
    CKVPersonInfo& native = *doc->GetObjects()->GetPersonInfo();
    native.GetSecondTimePlace().SetDateTime(native.GetCurrentTimePlace().GetDateTime());
    doc->Recalculate();
}

// ---- combo boxes for the document, the shell and the update pass ----

void CRadixBar::OnUpdateCombo(CCmdUI* ui) const
{
    // Follows the contents: a combo emptied by Fill is greyed on the next update pass and comes
    // back once it has entries.
    ui->Enable(GetComboCount(ui->m_nID) > 0);
}

void CRadixBar::FillCombo(UINT id, const List& list)
{
    if (QComboBox* combo = Combo(id))
        Fill(combo, list);
}

// Empties and hides the second and third combo; the first one keeps its list.
void CRadixBar::ClearSearchCombos()
{
    for (QComboBox* combo : {m_wndComboB, m_wndComboC}) {
        if (!combo)
            continue;
        Fill(combo, {});
        combo->hide();
    }
}

// The first in the name is the combo, not the entry: it selects the given entry of combo A,
// without a signal, and an index outside the list clears the selection.
void CRadixBar::SelectFirstComboEntry(int index)
{
    if (!m_wndComboA)
        return;
    const QSignalBlocker quiet(m_wndComboA);
    m_wndComboA->setCurrentIndex(index >= 0 && index < m_wndComboA->count() ? index : -1);
}

int CRadixBar::GetComboCount(UINT id) const
{
    const QComboBox* combo = Combo(id);
    return combo ? combo->count() : 0;
}

// Returns -1 both for an unknown id and for a combo without a selection. The item getters below
// accept that -1 as an index, so a caller can pass it straight on.
int CRadixBar::GetComboSelection(UINT id) const
{
    const QComboBox* combo = Combo(id);
    return combo ? combo->currentIndex() : -1;
}

int64_t CRadixBar::GetComboItemData(UINT id, int index) const
{
    const QComboBox* combo = Combo(id);
    if (!combo || index < 0 || index >= combo->count())
        return -1;  // CB_ERR
    // Reads back the 64-bit number that Fill stored with the entry.
    return combo->itemData(index).toLongLong();
}

QString CRadixBar::GetComboItemText(UINT id, int index) const
{
    const QComboBox* combo = Combo(id);
    return combo && index >= 0 && index < combo->count() ? combo->itemText(index) : QString();
}

bool CRadixBar::IsComboVisible(UINT id) const
{
    const QComboBox* combo = Combo(id);
    // Asks whether the combo itself was hidden. isVisible() would also be false while the bar or
    // its window is not on screen.
    return combo && !combo->isHidden();
}

bool CRadixBar::IsComboEnabled(UINT id) const
{
    const QComboBox* combo = Combo(id);
    // Qt also reports a control as disabled when a widget above it is, so a disabled bar gives
    // false here for each combo.
    return combo && combo->isEnabled();
}
