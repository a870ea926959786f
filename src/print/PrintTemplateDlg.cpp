/*
 * Lets the user choose what a printout contains and keeps the choice in the print globals and the
 * saved settings. The check boxes stand for bits in the low word of g_PrintOptions[0], and the
 * high word holds the zoom. Opening the dialog copies the options into m_nOptions, which the click
 * handlers keep up to date; the globals change only in OnOK, so cancelling leaves them alone. The
 * base dialog runs the whole sequence and calls virtual methods for the house boxes, the sort box
 * and the reach of the All box, which the midpoint and transit dialogs replace.
 * MakePrintTemplateDlg picks the class for a chart kind.
 */
#include "print/PrintTemplateDlg.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"
#include "print/PrintConstants.h"
#include "platform/core/Registry.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include <algorithm>

using namespace print;

namespace {
// Ties a control to its option bit and the string id of its caption. Loading, captions, clicks and
// saving all walk the same table, so a new option box needs an entry here.
struct Box {
    UINT id;
    uint32_t bit;
    int caption;
};
// Every option box with its bit and caption; the house boxes and the settings are among them.
constexpr Box kBoxes[] = {
    {IDC_CHART_GRAPHIC, kOptChartPage, 847},   {IDC_DATA_SHEET, kOptDataSheet, 864},
    {IDC_CONTENTS, kOptContents, 887},         {IDC_PROLOGUE, kOptPrologue, 1008},
    {IDC_MONOCHROME, kOptMonochrome, 9023},    {IDC_PLANET_MEANINGS, kOptPlanetMeanings, 147},
    {IDC_PLANETS_IN_SIGNS, kOptPlanetsInSigns, 148}, {IDC_PLANETS_IN_HOUSES, kOptPlanetsInHouses, 149},
    {IDC_ASPECTS, kOptAspects, 848},           {IDC_EPILOGUE, kOptEpilogue, 1009},
    {IDC_COVER_PAGE, kOptCoverPage, 32001},    {IDC_BORDER, kOptBorder, 9024},
    {IDC_CUSP_IN_SIGN, kOptCuspInSign, 32825}, {IDC_HOUSES, kOptHouses, 32824},
    {IDC_CHART_DATA, kOptChartData, 863},
};
// The 13 boxes the All box switches. Monochrome and border are left out, as they set the look of
// the page rather than a part of the printout.
constexpr UINT kBlockBoxes[] = {IDC_COVER_PAGE,       IDC_CHART_GRAPHIC,     IDC_CHART_DATA,  IDC_DATA_SHEET,
                                IDC_PROLOGUE,         IDC_CONTENTS,          IDC_PLANET_MEANINGS,
                                IDC_PLANETS_IN_SIGNS, IDC_PLANETS_IN_HOUSES, IDC_ASPECTS,     IDC_HOUSES,
                                IDC_CUSP_IN_SIGN,     IDC_EPILOGUE};

QString Text(int id)
{
    return LoadStringPart(id, 0);
}

// Reads the zoom from the high word: 0x00500003 gives 80. A value outside the slider's range
// becomes kZoomMax.
int ZoomOf(uint32_t options)
{
    const int zoom = int(options >> 16);
    return zoom >= kZoomMin && zoom <= kZoomMax ? zoom : kZoomMax;
}

// Dialog-unit rows: the buttons' row and the height of the sort box's own row above it, which
// the dialogs with a sort box add below the settings box.
constexpr int kButtonRow = 212;
// The buttons end at 212 + 14 = 226, six units above this height; a sort row moves both down by
// 14.
constexpr int kDialogHeight = 232;
constexpr int kSortRow = 14;

// For the dialogs that do not offer the house boxes: 11 boxes remain, so All does not switch
// something the user cannot see.
std::vector<UINT> WithoutHouseBoxes()
{
    std::vector<UINT> set;
    for (UINT id : kBlockBoxes)
        if (id != IDC_HOUSES && id != IDC_CUSP_IN_SIGN)
            set.push_back(id);
    return set;
}
} // namespace

CPrintTemplateDlg::CPrintTemplateDlg(UINT templateId, CWnd* parent) : COptionsTemplateDlg(templateId, parent)
{
    SetDialogSize(QSize(250, kDialogHeight));
    for (const Box& box : kBoxes) {
        const UINT id = box.id;
        // The chart graphic needs a handler of its own, because it takes the chart-data box along;
        // the other boxes just flip their bit.
        if (id == IDC_CHART_GRAPHIC)
            MapCommand(id, [this] { OnChartGraphic(); });
        else
            MapCommand(id, [this, id] { OnBox(id); });
    }
    MapCommand(IDC_ALL, [this] { OnAll(); });
}

std::vector<UINT> CPrintTemplateDlg::AllSet() const
{
    return std::vector<UINT>(std::begin(kBlockBoxes), std::end(kBlockBoxes));
}

// Used both when the label is created and when it gets its caption, so a dialog with another label
// id has to override only this.
UINT CPrintTemplateDlg::ZoomLabelId() const
{
    return IDC_ZOOM_LABEL;
}

// These fill the two rows left open in the right-hand column, between the aspects at 116 and the
// epilogue at 158.
void CPrintTemplateDlg::CreateHouseBoxes()
{
    AddControl(IDC_HOUSES, new QCheckBox, QRect(128, 130, 110, 12));
    AddControl(IDC_CUSP_IN_SIGN, new QCheckBox, QRect(128, 144, 110, 12));
}

void CPrintTemplateDlg::CreateControls()
{
    AddControl(IDC_GROUP_FORMAT, new QGroupBox, QRect(7, 7, 236, 50));
    AddControl(ZoomLabelId(), new QLabel, QRect(14, 21, 66, 10));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setTickPosition(QSlider::TicksBelow);
    AddControl(IDC_ZOOM, slider, QRect(82, 17, 154, 18));
    AddControl(IDC_MONOCHROME, new QCheckBox, QRect(14, 39, 100, 12));
    AddControl(IDC_BORDER, new QCheckBox, QRect(128, 39, 100, 12));

    AddControl(IDC_GROUP_CHARTS, new QGroupBox, QRect(7, 61, 236, 114));
    AddControl(IDC_COVER_PAGE, new QCheckBox, QRect(14, 74, 110, 12));
    AddControl(IDC_CHART_GRAPHIC, new QCheckBox, QRect(14, 88, 110, 12));
    // Indented by ten units because it depends on the chart graphic above it.
    AddControl(IDC_CHART_DATA, new QCheckBox, QRect(24, 102, 100, 12));
    AddControl(IDC_DATA_SHEET, new QCheckBox, QRect(14, 116, 110, 12));
    AddControl(IDC_CONTENTS, new QCheckBox, QRect(14, 130, 110, 12));
    AddControl(IDC_PROLOGUE, new QCheckBox, QRect(14, 144, 110, 12));
    AddControl(IDC_ALL, new QCheckBox, QRect(14, 158, 110, 12));
    AddControl(IDC_PLANET_MEANINGS, new QCheckBox, QRect(128, 74, 112, 12));
    AddControl(IDC_PLANETS_IN_SIGNS, new QCheckBox, QRect(128, 88, 112, 12));
    AddControl(IDC_PLANETS_IN_HOUSES, new QCheckBox, QRect(128, 102, 112, 12));
    AddControl(IDC_ASPECTS, new QCheckBox, QRect(128, 116, 112, 12));
    CreateHouseBoxes();
    AddControl(IDC_EPILOGUE, new QCheckBox, QRect(128, 158, 112, 12));

    AddControl(IDC_SHOW_SETTINGS, new QCheckBox, QRect(10, 179, 232, 12));
    CreateSortBox();

    // The sort box has to be created before this point: its presence decides whether the buttons
    // stand at 212 or at 226.
    const int buttons = kButtonRow + (GetDlgItem(IDC_SORT) ? kSortRow : 0);
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(136, buttons, 52, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(192, buttons, 52, 14));
    // A sunken frame around everything above the buttons.
    AddSunkenFrame();
}

// Fills the controls from the globals. The captions and box states come first, then the dependent
// chart-data box and the sort box, and the All box last, when the others have their final state.
bool CPrintTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nOptions = g_PrintOptions[0];
    if (auto* slider = GetDlgItemAs<QSlider>(IDC_ZOOM)) {
        // The range must be set before the value, since a QSlider limits a value to its current
        // range, 0 to 99 by default.
        slider->setRange(kZoomMin, kZoomMax);
        slider->setPageStep(kZoomPage);
        slider->setSingleStep(kZoomTick);
        slider->setTickInterval(kZoomTick);
        slider->setValue(ZoomOf(m_nOptions));
    }
    LocalizeControls();
    for (const Box& box : kBoxes) {
        // A dialog that does not exchange the house boxes leaves them unset here and skips them
        // again in OnOK.
        if (!ExchangesHouseBoxes() && (box.id == IDC_HOUSES || box.id == IDC_CUSP_IN_SIGN))
            continue;
        SetChecked(box.id, (m_nOptions & box.bit) != 0);
    }
    // The chart data go with the chart graphic: checked whenever it is on.
    const bool chart = (m_nOptions & kOptChartPage) != 0;
    if (chart)
        m_nOptions |= kOptChartData;
    // With the chart graphic off, the data box is cleared and disabled, whatever its stored bit
    // says.
    SetChecked(IDC_CHART_DATA, chart);
    if (QWidget* data = GetDlgItem(IDC_CHART_DATA))
        data->setEnabled(chart);
    SetChecked(IDC_SHOW_SETTINGS, g_ShowPrintSettings != 0);
    InitSortBox();
    UpdateAllCheck();
    return true;
}

// Sets the captions through the Qt property "text", which check boxes, labels and buttons share,
// so one loop serves them all. Group boxes have a title instead and are handled separately.
// Controls a dialog does not have are passed over.
void CPrintTemplateDlg::LocalizeControls()
{
    for (const Box& box : kBoxes)
        if (QWidget* w = GetDlgItem(box.id))
            w->setProperty("text", Text(box.caption));
    const std::pair<UINT, int> captions[] = {{IDC_ALL, IDS_ALL},  {IDC_SHOW_SETTINGS, IDS_SHOW_SETTINGS},
                                             {IDOK, IDS_OK},      {IDCANCEL, IDS_CANCEL},
                                             {ZoomLabelId(), IDS_PREVIEW}};
    for (const auto& [id, text] : captions)
        if (QWidget* w = GetDlgItem(id))
            w->setProperty("text", Text(text));
    if (auto* group = GetDlgItemAs<QGroupBox>(IDC_GROUP_FORMAT))
        group->setTitle(Text(IDS_FORMAT));
    if (auto* group = GetDlgItemAs<QGroupBox>(IDC_GROUP_CHARTS))
        group->setTitle(Text(IDS_CHARTS));
    // For kinds 7 to 9 the data-sheet box is named as a list; this has to follow the loop, which
    // gives it the general caption.
    if (m_nChartKind >= 7 && m_nChartKind <= 9)
        GetDlgItem(IDC_DATA_SHEET)->setProperty("text", Text(IDS_LIST));
    // The kind's name is found by adding the chart kind to the first string id, so m_nChartKind
    // must be set before the dialog is initialised.
    SetWindowText(QStringLiteral("%1: %2").arg(Text(IDS_PRINT), Text(IDS_KIND_NAME_FIRST + m_nChartKind)));
}

// Copies the new state of one box into m_nOptions; an id that is not in the table changes nothing
// there.
void CPrintTemplateDlg::OnBox(UINT id)
{
    for (const Box& box : kBoxes) {
        if (box.id == id) {
            m_nOptions = IsChecked(id) ? (m_nOptions | box.bit) : (m_nOptions & ~box.bit);
            break;
        }
    }
    UpdateAllCheck();
}

// Chart page and chart data are switched together. While the graphic is on, the data box can still
// be cleared by itself, which goes through OnBox.
void CPrintTemplateDlg::OnChartGraphic()
{
    const bool on = IsChecked(IDC_CHART_GRAPHIC);
    m_nOptions = on ? (m_nOptions | kOptChartPage | kOptChartData) : (m_nOptions & ~(kOptChartPage | kOptChartData));
    SetChecked(IDC_CHART_DATA, on);
    if (QWidget* data = GetDlgItem(IDC_CHART_DATA))
        data->setEnabled(on);
    UpdateAllCheck();
}

void CPrintTemplateDlg::OnAll()
{
    const bool all = IsChecked(IDC_ALL);
    for (UINT id : AllSet())
        SetChecked(id, all);
    for (const Box& box : kBoxes)
        if (std::find(AllSet().begin(), AllSet().end(), box.id) != AllSet().end())
            m_nOptions = all ? (m_nOptions | box.bit) : (m_nOptions & ~box.bit);
    // The chart graphic has just been given the same state, so the data box is usable exactly when
    // the graphic is on.
    if (QWidget* data = GetDlgItem(IDC_CHART_DATA))
        data->setEnabled(all);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(all);
}

// Commits the dialog. The boxes themselves are read again rather than m_nOptions, and every global
// is written before saving begins.
void CPrintTemplateDlg::OnOK()
{
    // Only the bits of the boxes shown here are rebuilt: the export's glyph bit 0x8000 stays, and
    // the midpoint dialog keeps the house bits it was opened with.
    std::vector<std::pair<UINT, uint32_t>> shown;
    for (const Box& box : kBoxes) {
        const bool house = box.id == IDC_HOUSES || box.id == IDC_CUSP_IN_SIGN;
        if (!house || ExchangesHouseBoxes())
            shown.emplace_back(box.id, box.bit);
    }
    const uint32_t low = WithBoxBits(g_PrintOptions[0] & 0xFFFF, shown);
    const auto* slider = GetDlgItemAs<QSlider>(IDC_ZOOM);
    const uint32_t zoom = uint32_t(slider ? slider->value() : kZoomMax);
    // Zoom and boxes share one value: zoom 80 with low bits 0x0031 gives 0x00500031. The mask
    // keeps the low part out of the zoom.
    g_PrintOptions[0] = (zoom << 16) | (low & 0xFFFF);
    g_ShowPrintSettings = IsChecked(IDC_SHOW_SETTINGS) ? 1 : 0;
    // Lets a derived dialog put its sort choice into its global before the settings are saved.
    StoreSortBox();
    CIO io;
    // The first result is kept and the second save runs regardless, so a failure of one does not
    // stop the other, and a single message covers both. The dialog closes even then, and the
    // choices stay in force in the globals.
    const bool saved = io.SavePrintSettings();
    if (!io.SavePrintOptions() || !saved)
        AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se han podido guardar las opciones de impresión.")),
                      MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}

// --- midpoints -------------------------------------------------------------------------------

CPrintTemplateHZDlg::CPrintTemplateHZDlg(CWnd* parent) : CPrintTemplateDlg(IDD_PRINT_TEMPLATE_HZ, parent)
{
    // Replaces the size set by the base constructor: 232 + 14 = 246 units leave room for the sort
    // row.
    SetDialogSize(QSize(250, kDialogHeight + kSortRow));
    m_nChartKind = 12;
}

std::vector<UINT> CPrintTemplateHZDlg::AllSet() const
{
    return WithoutHouseBoxes();
}

UINT CPrintTemplateHZDlg::ZoomLabelId() const
{
    return IDC_ZOOM_LABEL_HZ;
}

void CPrintTemplateHZDlg::CreateHouseBoxes()
{
    // Present but not offered: the midpoint printout keeps its house bits as they are.
    for (UINT id : {IDC_HOUSES, IDC_CUSP_IN_SIGN}) {
        QWidget* box = AddControl(id, new QCheckBox, QRect(128, 130, 110, 12));
        box->hide();
    }
}

// Placed at 193, between the settings box at 179 and the buttons, which its presence moves down to
// 226.
void CPrintTemplateHZDlg::CreateSortBox()
{
    AddControl(IDC_SORT, new QCheckBox, QRect(10, 193, 232, 12));
}

void CPrintTemplateHZDlg::InitSortBox()
{
    SetChecked(IDC_SORT, g_PrintSort != 0);
    GetDlgItem(IDC_SORT)->setProperty("text", Text(IDS_MIDPOINT_SORT));
}

// The midpoint order has a global of its own and is not part of the option bits.
void CPrintTemplateHZDlg::StoreSortBox()
{
    g_PrintSort = IsChecked(IDC_SORT) ? 1 : 0;
}

// --- transit periods -------------------------------------------------------------------------

CPrintTemplatePrognose::CPrintTemplatePrognose(CWnd* parent) : CPrintTemplateDlg(IDD_PRINT_TEMPLATE_PROGNOSE, parent)
{
    SetDialogSize(QSize(250, kDialogHeight + kSortRow));
    m_nChartKind = 7;
    // Here a click on the sort box also changes its caption, so it needs a handler.
    MapCommand(IDC_SORT, [this] { OnSortOrder(); });
}

std::vector<UINT> CPrintTemplatePrognose::AllSet() const
{
    return WithoutHouseBoxes();
}

void CPrintTemplatePrognose::CreateHouseBoxes()
{
    // Tiny boxes in the lower-left corner: exchanged, but not for the user.
    AddControl(IDC_HOUSES, new QCheckBox, QRect(0, 230, 1, 1));
    AddControl(IDC_CUSP_IN_SIGN, new QCheckBox, QRect(1, 230, 1, 1));
}

void CPrintTemplatePrognose::CreateSortBox()
{
    AddControl(IDC_SORT, new QCheckBox, QRect(10, 193, 232, 12));
}

// Bit 0 of the second option word holds the order. The handler is called directly at the end so
// that the caption matches the state from the start.
void CPrintTemplatePrognose::InitSortBox()
{
    m_nOptions2 = g_PrintOptions[1];
    SetChecked(IDC_SORT, (m_nOptions2 & 1u) != 0);
    OnSortOrder();
}

// The caption names the order now in force, by date when checked and unsorted when not.
void CPrintTemplatePrognose::OnSortOrder()
{
    const bool byDate = IsChecked(IDC_SORT);
    m_nOptions2 = byDate ? (m_nOptions2 | 1u) : (m_nOptions2 & ~1u);
    GetDlgItem(IDC_SORT)->setProperty("text", Text(byDate ? IDS_SORT_BY_DATE : IDS_SORT_UNSORTED));
}

void CPrintTemplatePrognose::StoreSortBox()
{
    // Replaces bit 0 only and keeps the other bits of the global: 6 with the box checked becomes
    // 7.
    g_PrintOptions[1] = (g_PrintOptions[1] & ~1u) | (IsChecked(IDC_SORT) ? 1u : 0u);
}

// Kinds 7 to 9 share the transit dialog, kind 12 has the midpoint dialog and the others get the
// base class.
std::unique_ptr<CPrintTemplateDlg> MakePrintTemplateDlg(int chartKind, CWnd* parent)
{
    std::unique_ptr<CPrintTemplateDlg> dialog;
    if (chartKind >= 7 && chartKind <= 9)
        dialog = std::make_unique<CPrintTemplatePrognose>(parent);
    else if (chartKind == 12)
        dialog = std::make_unique<CPrintTemplateHZDlg>(parent);
    else
        dialog = std::make_unique<CPrintTemplateDlg>(IDD_PRINT_TEMPLATE, parent);
    // Overrides the kind set by a constructor: the transit dialog starts with 7, and for 8 or 9
    // the title would otherwise name the wrong kind.
    dialog->m_nChartKind = chartKind;
    return dialog;
}
