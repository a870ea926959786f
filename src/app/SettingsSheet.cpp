/*
 * Builds the two-page settings sheet and carries the user's choices into the global settings. Each
 * page makes its controls in CreateControls, fills them in OnInitDialog and marks itself modified
 * when the user changes something. The preferences page stores its texts and check marks in OnOK,
 * which OnApply also calls, while the default chart kind and the picker style reach their globals
 * as soon as they are clicked. The cusp-orb page stores its limit in OnApply. Two free functions
 * turn an angle in arc seconds into text and back, and the preferences page uses the parser to
 * refuse an unreadable ayanamsa.
 */
#include "app/SettingsSheet.h"

#include "app/IChartShell.h"
#include "app/KnownChartScan.h"
#include "app/OrvantaApp.h"
#include "app/RadixBar.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"
#include "platform/core/Registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>

namespace {
// Controls of the preferences page.
constexpr UINT IDC_TRANSIT_PICKER = 1000;
constexpr UINT IDC_REINITIALISE = 1001;
constexpr UINT IDC_CHARTS_GROUP = 1006;
constexpr UINT IDC_AUTOLOAD = 1022;
constexpr UINT IDC_DEFAULT_KIND_LABEL = 1023;
constexpr UINT IDC_PRINT_GROUP = 1024;
constexpr UINT IDC_FILES_GROUP = 1025;
constexpr UINT IDC_TRANSIT_GROUP = 1026;
constexpr UINT IDC_SIDEREAL_GROUP = 1027;
constexpr UINT IDC_DEFAULT_KIND = 1029;
constexpr UINT IDC_AYANAMSA_NAME = 1030;
constexpr UINT IDC_SHOW_PRINT_OPTIONS = 1031;
constexpr UINT IDC_AYANAMSA_LABEL = 1032;
constexpr UINT IDC_DEGREE_LABEL = 1033;
constexpr UINT IDC_AYANAMSA_DEGREES = 1035;
// Controls of the cusp-orb page.
constexpr UINT IDC_LIMIT_VALUE = 1002;
// The preferences page uses 1001 as well, for its reinitialise button. The two do not collide
// because each page looks up its controls among its own.
constexpr UINT IDC_LIMIT_SPIN = 1001;
constexpr UINT IDC_EXPLAIN_1 = 1057;
constexpr UINT IDC_EXPLAIN_2 = 1058;

// The tabs' pictures: 16 pixels each, magenta the transparent colour.
constexpr UINT IDB_TABBMP1 = 940;
constexpr int kTabImageWidth = 16;
constexpr QRgb kTabImageMask = qRgb(255, 0, 255);

constexpr int IDS_PREFERENCES = 115;
constexpr int IDS_CUSP_ORB = 116;
constexpr int IDS_EXPLAIN_1 = 118;
constexpr int IDS_EXPLAIN_2 = 119;
constexpr int IDS_CHARTS = 120;
constexpr int IDS_USER = 180;
constexpr int IDS_FIRST_KIND_NAME = 662;
constexpr int IDS_SHOW_PRINT_OPTIONS = 846;
constexpr int IDS_DEFAULT_KIND = 925;
constexpr int IDS_AUTOLOAD = 926;
constexpr int IDS_PRINT_GROUP = 927;
constexpr int IDS_REINITIALISE = 928;
constexpr int IDS_TRANSIT_GROUP = 929;
constexpr int IDS_TRANSIT_PICKER = 930;
constexpr int IDS_AYANAMSA = 983;
constexpr int IDS_SIDEREAL = 984;
constexpr int IDS_FILES_GROUP = 1119;
constexpr int IDS_DEGREE = 10008;

// Bit 0 is set in this value, so a reinitialised picker setting shows as a ticked box.
constexpr uint32_t kInitialTransitKalender = 0x50010025;
constexpr const char* kUsersFile = "Users.dat";
const QString kBadAyanamsa = QStringLiteral("El grado del ayanamsa no es válido.");
const QString kSettingsNotSaved = QStringLiteral("No se ha podido guardar la configuración.");

// The grey-and-white sunken frame both pages show 4 pixels inside their client area.
void AddSunkenFrame(CDialog& page)
{
    // The page's widget is the parent, so Qt deletes the frame together with the page.
    auto* frame = new QFrame(page.GetWidget());
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Sunken);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    palette.setColor(QPalette::Light, Qt::white);
    frame->setPalette(palette);
    frame->setGeometry(page.GetClientRect().adjusted(4, 4, -4, -4));
    // Both pages add the frame after their controls, which would put it on top of them; lowering
    // it keeps them visible and clickable.
    frame->lower();
}

// Gives part 0 of a string resource. A caption that needs the whole string has to use LoadString,
// as the sheet does for the second explanation.
QString Text(int id)
{
    return LoadStringPart(id, 0);
}
}  // namespace

// The sign is written once, in front, and the parts are computed from the magnitude: -3725 becomes
// -01°02'05, since 3725 = 1 x 3600 + 2 x 60 + 5. Degrees are padded to two digits but may take
// three.
QString FormatArcSeconds(int32_t arcSeconds)
{
    // Widened before negation, because the lowest int32_t has no positive counterpart in 32 bits.
    const int64_t magnitude = arcSeconds < 0 ? -int64_t(arcSeconds) : int64_t(arcSeconds);
    return QStringLiteral("%1%2°%3'%4")
        .arg(arcSeconds < 0 ? QStringLiteral("-") : QString())
        .arg(magnitude / 3600, 2, 10, QLatin1Char('0'))
        .arg(magnitude / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'));
}

// A null arcSeconds turns the call into a mere check of the text, which is how the preferences
// page uses it. When the text does not match, the target is left unwritten. Minutes and seconds
// are held to two digits, not to 59, so 1°75'00 reads as 3600 + 4500 = 8100.
bool ParseArcSeconds(const QString& text, int32_t* arcSeconds)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([-+]?)\\s*(\\d{1,3})\\s*°\\s*(\\d{1,2})\\s*'\\s*(\\d{1,2})\\s*$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    const int sign = match.captured(1) == QLatin1String("-") ? -1 : 1;
    // The digit limits of the pattern keep this far inside 32 bits: 999°99'99 gives 3602439. The
    // sign is applied to the sum, so -1°30'00 becomes -(3600 + 1800) = -5400.
    const int32_t value = match.captured(2).toInt() * 3600 + match.captured(3).toInt() * 60 + match.captured(4).toInt();
    if (arcSeconds)
        *arcSeconds = sign * value;
    return true;
}

CSettingsPage1::CSettingsPage1() : CPropertyPage(IDD, Text(IDS_PREFERENCES))
{
    SetDialogSize(QSize(260, 214));
    MapControl(CBN_SELCHANGE, IDC_DEFAULT_KIND, [this] {
        auto* combo = GetDlgItemAs<QComboBox>(IDC_DEFAULT_KIND);
        // The index is -1 while nothing is selected, and the global then keeps its value. The kind
        // comes from the item's data, not from its place in the list.
        if (combo && combo->currentIndex() >= 0)
            g_DefaultChartKind = combo->currentData().toInt();
        SetModified();
    });
    MapCommand(IDC_TRANSIT_PICKER, [this] {
        // Flips bit 0 alone and keeps the other style bits. OnInitDialog ticks the box from the
        // same bit, so box and bit stay in step as long as every click arrives here exactly once.
        g_TransitKalender ^= 1u;
        SetModified();
    });
    MapCommand(IDC_AUTOLOAD, [this] { SetModified(); });
    MapCommand(IDC_SHOW_PRINT_OPTIONS, [this] { SetModified(); });
    MapControl(EN_CHANGE, IDC_AYANAMSA_NAME, [this] { SetModified(); });
    MapControl(EN_CHANGE, IDC_AYANAMSA_DEGREES, [this] { SetModified(); });
    MapCommand(IDC_REINITIALISE, [this] {
        OnReinitialise();
        SetModified();
    });
}

// Rectangles are in dialog units, like the page size set in the constructor. Each group box is
// made before the controls inside it, so that it lies beneath them.
void CSettingsPage1::CreateControls()
{
    AddControl(IDC_CHARTS_GROUP, new QGroupBox, QRect(7, 7, 246, 48));
    AddControl(IDC_DEFAULT_KIND_LABEL, new QLabel, QRect(14, 19, 90, 10));
    AddControl(IDC_DEFAULT_KIND, new QComboBox, QRect(108, 17, 138, 14));
    AddControl(IDC_AUTOLOAD, new QCheckBox, QRect(14, 37, 232, 12));
    AddControl(IDC_PRINT_GROUP, new QGroupBox, QRect(7, 58, 246, 28));
    AddControl(IDC_SHOW_PRINT_OPTIONS, new QCheckBox, QRect(14, 70, 232, 12));
    AddControl(IDC_SIDEREAL_GROUP, new QGroupBox, QRect(7, 89, 246, 48));
    AddControl(IDC_AYANAMSA_LABEL, new QLabel, QRect(14, 101, 50, 10));
    AddControl(IDC_AYANAMSA_NAME, new QLineEdit, QRect(68, 99, 120, 13));
    AddControl(IDC_DEGREE_LABEL, new QLabel, QRect(14, 119, 50, 10));
    // The user's ayanamsa: a coordinate edit with two-digit degrees and seconds.
    m_pAyanamsa = std::make_unique<CEditPlace>();
    m_pAyanamsa->m_bLongitude = 0;
    m_pAyanamsa->m_bSeconds = 1;
    // This edit does not go through AddControl, so its rectangle has to be converted to pixels
    // here and the page's font handed to it explicitly.
    m_pAyanamsa->Create(MapDialogRect(QRect(68, 117, 60, 13)), this, IDC_AYANAMSA_DEGREES);
    m_pAyanamsa->SetFont(GetWidget()->font());
    AddControl(IDC_FILES_GROUP, new QGroupBox, QRect(7, 140, 246, 32));
    AddControl(IDC_REINITIALISE, new QPushButton, QRect(14, 152, 80, 14));
    AddControl(IDC_TRANSIT_GROUP, new QGroupBox, QRect(7, 175, 246, 30));
    AddControl(IDC_TRANSIT_PICKER, new QCheckBox, QRect(14, 188, 232, 12));
    AddSunkenFrame(*this);
}

// Needs the controls of CreateControls, above all m_pAyanamsa, which is used without a check.
bool CSettingsPage1::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    const std::pair<UINT, int> captions[] = {
        {IDC_CHARTS_GROUP, IDS_CHARTS},         {IDC_DEFAULT_KIND_LABEL, IDS_DEFAULT_KIND},
        {IDC_AUTOLOAD, IDS_AUTOLOAD},           {IDC_PRINT_GROUP, IDS_PRINT_GROUP},
        {IDC_SHOW_PRINT_OPTIONS, IDS_SHOW_PRINT_OPTIONS}, {IDC_SIDEREAL_GROUP, IDS_SIDEREAL},
        {IDC_AYANAMSA_LABEL, IDS_AYANAMSA},     {IDC_DEGREE_LABEL, IDS_DEGREE},
        {IDC_FILES_GROUP, IDS_FILES_GROUP},     {IDC_REINITIALISE, IDS_REINITIALISE},
        {IDC_TRANSIT_GROUP, IDS_TRANSIT_GROUP}, {IDC_TRANSIT_PICKER, IDS_TRANSIT_PICKER},
    };
    // Check boxes and push buttons share the QAbstractButton branch. An id without a control, or
    // with one of another class, is passed over silently.
    for (const auto& [id, text] : captions) {
        QWidget* control = GetDlgItem(id);
        if (auto* group = qobject_cast<QGroupBox*>(control))
            group->setTitle(Text(text));
        else if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(Text(text));
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(Text(text));
    }
    QWidget* degrees = m_pAyanamsa->GetWidget();
    auto* combo = GetDlgItemAs<QComboBox>(IDC_DEFAULT_KIND);
    // Filling the controls is not a change by the user.
    const QSignalBlocker blockDegrees(degrees);
    // Both blockers last until the function returns, so they cover the setText and SetValue calls
    // further down.
    const QSignalBlocker blockName(GetDlgItem(IDC_AYANAMSA_NAME));
    GetDlgItemAs<QCheckBox>(IDC_AUTOLOAD)->setChecked(g_AutoLoad != 0);
    // Name strings follow the kind numbers, so kind 3 takes string 662 + 3 = 665. A new kind needs
    // its name at the next number.
    for (int kind = 0; kind < kChartKindCount; ++kind)
        combo->addItem(Text(IDS_FIRST_KIND_NAME + kind), kind);
    // findData gives -1 for a kind that is not in the list. The box then shows no selection, and
    // the change handler ignores that index.
    combo->setCurrentIndex(combo->findData(g_DefaultChartKind));
    GetDlgItemAs<QCheckBox>(IDC_SHOW_PRINT_OPTIONS)->setChecked(g_ShowPrintSettings != 0);
    GetDlgItemAs<QCheckBox>(IDC_TRANSIT_PICKER)->setChecked((g_TransitKalender & 1u) != 0);
    // An empty name is shown as the text of IDS_USER. OnOK reads the field back, so that text
    // becomes the stored name unless the user changes it.
    GetDlgItemAs<QLineEdit>(IDC_AYANAMSA_NAME)->setText(g_ZodType.isEmpty() ? Text(IDS_USER) : g_ZodType);
    m_pAyanamsa->SetValue(g_ZodGrad);
    return true;
}

// Returning false keeps the user on this page, with the focus in the degree field, until its text
// can be read.
bool CSettingsPage1::OnKillActive()
{
    // A degree text that cannot be read must not become an ayanamsa of 0.
    if (m_pAyanamsa && ParseArcSeconds(m_pAyanamsa->GetWindowText(), nullptr))
        return true;
    AfxMessageBox(kBadAyanamsa, MB_OK | MB_ICONEXCLAMATION);
    GetDlgItem(IDC_AYANAMSA_DEGREES)->setFocus();
    return false;
}

bool CSettingsPage1::OnApply()
{
    SetModified(false);
    OnOK();
    return true;
}

// The degree text is tested again before it is used: if it does not parse, g_ZodGrad keeps its
// former value while the other settings are still taken over.
void CSettingsPage1::OnOK()
{
    // A page whose window was never built has no controls to read, and the lookups below would
    // return null.
    if (!GetWidget())
        return;
    // The edit shows magnitudes and keeps the sign apart; the text must still read as a mask.
    if (m_pAyanamsa && ParseArcSeconds(m_pAyanamsa->GetWindowText(), nullptr))
        g_ZodGrad = m_pAyanamsa->GetDegrees() * 3600 + m_pAyanamsa->GetMinutes() * 60 + m_pAyanamsa->GetSeconds();
    g_ZodType = GetDlgItemAs<QLineEdit>(IDC_AYANAMSA_NAME)->text();
    g_AutoLoad = GetDlgItemAs<QCheckBox>(IDC_AUTOLOAD)->isChecked() ? 1 : 0;
    // A failed save is only reported; the values already assigned stay in force for the running
    // program.
    if (!CIO().SaveGeneralSettings())
        AfxMessageBox(RegistryFailureMessage(kSettingsNotSaved), MB_OK | MB_ICONEXCLAMATION);
    g_ShowPrintSettings = GetDlgItemAs<QCheckBox>(IDC_SHOW_PRINT_OPTIONS)->isChecked() ? 1 : 0;
    // The toolbar is optional, so with none present there is no date control to make anew.
    if (CRadixBar* bar = ChartShell().GetChartToolbar())
        bar->RecreateDateControl();
}

// Works at once, without waiting for Apply. The picker style goes back to its initial value, then
// the user list file is deleted before the check, so that the check does not start from the old
// list.
void CSettingsPage1::OnReinitialise()
{
    g_TransitKalender = kInitialTransitKalender;
    if (auto* picker = GetDlgItemAs<QCheckBox>(IDC_TRANSIT_PICKER))
        picker->setChecked((g_TransitKalender & 1u) != 0);
    // A list that cannot be deleted is simply checked again as it is.
    QFile::remove(CIO::GetSharedFolder() + QLatin1String(kUsersFile));
    // Without an application object the known-chart list is rebuilt directly.
    if (COrvantaApp* app = OrvantaApp())
        app->CheckUserList();
    else
        KnownChartScan::Rebuild();
}

CSettingsPage2::CSettingsPage2() : CPropertyPage(IDD, Text(IDS_CUSP_ORB))
{
    SetDialogSize(QSize(260, 214));
}

void CSettingsPage2::CreateControls()
{
    m_pValue = static_cast<QLabel*>(AddControl(IDC_LIMIT_VALUE, new QLabel, QRect(100, 60, 60, 24)));
    AddControl(IDC_EXPLAIN_1, new QLabel, QRect(20, 40, 220, 12));
    AddControl(IDC_EXPLAIN_2, new QLabel, QRect(20, 92, 220, 24));
    m_pSpin = static_cast<QSpinBox*>(AddControl(IDC_LIMIT_SPIN, new QSpinBox, QRect(164, 64, 30, 14)));
    // The spin box is also the connection's context, so the link ends when it is destroyed. It is
    // connected before the range and value are set, which is why OnInitDialog has to block its
    // signals.
    QObject::connect(m_pSpin, &QSpinBox::valueChanged, m_pSpin, [this](int position) { OnSpin(position); });
    AddSunkenFrame(*this);
}

// Starts from m_nValue and not from g_HouseLimit, so whoever opens the sheet must set that member
// first; otherwise the spin box begins at 0.
bool CSettingsPage2::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // "MS Sans Serif" is drawn with Liberation Sans here.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    m_pValue->setFont(font);
    m_pValue->setAlignment(Qt::AlignCenter);
    GetDlgItemAs<QLabel>(IDC_EXPLAIN_1)->setText(m_strExplain1);
    GetDlgItemAs<QLabel>(IDC_EXPLAIN_2)->setText(m_strExplain2);
    const QSignalBlocker block(m_pSpin);
    m_pSpin->setRange(0, kMaxLimit);
    m_pSpin->setValue(m_nValue);
    // Shows the spin box's own value because setValue limits it to the range: an m_nValue of 15
    // appears as 10.
    ShowValue(m_pSpin->value());
    return true;
}

void CSettingsPage2::OnSpin(int position)
{
    SetModified();
    // The mask keeps the low 16 bits and changes nothing within the range 0 to 10.
    m_nValue = position & 0xFFFF;
    ShowValue(m_nValue);
}

bool CSettingsPage2::OnSetActive()
{
    ShowValue(g_HouseLimit);
    return CPropertyPage::OnSetActive();
}

bool CSettingsPage2::OnApply()
{
    // The limit is stored here because this page's OnOK is empty. If the page was never built,
    // m_pSpin is null and g_HouseLimit stays as it was.
    if (m_pSpin)
        g_HouseLimit = m_pSpin->value();
    SetModified(false);
    OnOK();
    return true;
}

void CSettingsPage2::ShowValue(int value)
{
    if (m_pValue)
        m_pValue->setText(QStringLiteral("%1°").arg(value));
}

// Page 2 copies the explanations into its labels in OnInitDialog, so they are loaded before the
// sheet is shown. The pages are members added by address and live as long as the sheet. The order
// of the AddPage calls also decides which picture each tab gets.
CSettingsSheet::CSettingsSheet(const QString& title, CWnd* parent, int startPage) : CPropertySheet(title, parent, startPage)
{
    m_Page2.m_strExplain1 = Text(IDS_EXPLAIN_1);
    // Both lines of the second explanation, as the page shows them.
    m_Page2.m_strExplain2 = LoadString(IDS_EXPLAIN_2);
    AddPage(&m_Page1);
    AddPage(&m_Page2);
}

void CSettingsSheet::OnInitDialog()
{
    QTabWidget* tabs = GetTabControl();
    const QImage strip = Resources::LoadBitmap(IDB_TABBMP1);
    if (!tabs || strip.isNull())
        return;
    // Picture n starts at pixel n x 16, so a strip 32 pixels wide serves tabs 0 and 1. Tabs beyond
    // the end of the strip go without a picture, as do all tabs when the strip fails to load.
    for (int tab = 0; tab < tabs->count() && (tab + 1) * kTabImageWidth <= strip.width(); ++tab)
        tabs->setTabIcon(tab, QIcon(Resources::StripImage(strip, tab, kTabImageWidth, strip.height(), kTabImageMask)));
}
