/*
 * Lets the user choose what an export writes by tying check boxes to bits of two global option
 * words. OnInitDialog copies both words into members and sets the boxes from them, so the controls
 * must exist by then. While the dialog is open the handlers keep the captions, the working word
 * and the all box in step. OnOK reads the boxes again, merges their bits into the globals and
 * saves them; until then the globals stay as they were.
 */
#include "texts/ExportTemplateDlg.h"

#include "model/Globals.h"
#include "model/IO.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/ButtonText.h"
#include "platform/gui/FrameworkIds.h"
#include "texts/ExportIds.h"
#include "platform/core/Registry.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>

using namespace exportids;

namespace {

// One section box: its control, its bit in the first option word, its caption string and its
// place. Creation, loading, captions, the all box and saving loop over the table of these, so a
// row added there takes part in each of them.
struct Section {
    UINT id;
    uint32_t bit;
    int caption;
    QRect rect;  // dialog units
};
constexpr Section kSections[] = {
    {IDC_EXPORT_COVER, kCover, 32001, {15, 25, 97, 10}},
    {IDC_EXPORT_DATA, kChartData, IDS_CHART_DATA_HEADING, {15, 38, 97, 10}},
    {IDC_EXPORT_PROLOGUE, kPrologue, 1008, {15, 50, 97, 10}},
    {IDC_EXPORT_HOUSES, kHouseMeaning, 32824, {15, 63, 97, 10}},
    {IDC_EXPORT_CUSPS, kCuspInSign, 32825, {15, 75, 107, 10}},
    {IDC_EXPORT_MEANINGS, kBodyMeaning, 147, {136, 12, 127, 10}},
    {IDC_EXPORT_SIGNS, kBodyInSign, 148, {136, 25, 125, 10}},
    {IDC_EXPORT_BODY_HOUSES, kBodyInHouse, 149, {136, 38, 127, 10}},
    {IDC_EXPORT_ASPECTS, kAspects, 848, {136, 50, 127, 10}},
    {IDC_EXPORT_EPILOGUE, kEpilogue, 1009, {136, 63, 127, 10}},
};
// Bound but never shown, never read into the word.
constexpr UINT kHiddenBoxes[] = {1023, 1024, 1027};

QString Text(int id)
{
    return LoadStringPart(id, 0);
}

}  // namespace

CExportTemplateDlg::CExportTemplateDlg(CWnd* parent) : COptionsTemplateDlg(IDD_EXPORT_TEMPLATE, parent)
{
    SetDialogSize(QSize(270, 132));
    MapCommand(kAllBox, [this] { OnAll(); });
    for (const Section& section : kSections) {
        // The handler outlives the loop, so it captures its own copy of the id.
        const UINT id = section.id;
        MapCommand(id, [this, id] { OnSectionCheck(id); });
    }
    MapCommand(IDC_EXPORT_SORT, [this] { OnSortOrder(); });
}

// Lists the section boxes alone; the sort, show, glyph and hidden boxes are not part of the set.
std::vector<UINT> CExportTemplateDlg::AllSet() const
{
    std::vector<UINT> set;
    for (const Section& section : kSections)
        set.push_back(section.id);
    return set;
}

void CExportTemplateDlg::CreateControls()
{
    AddControl(kAllBox, new QCheckBox, QRect(15, 12, 97, 10));
    for (const Section& section : kSections)
        AddControl(section.id, new QCheckBox, section.rect);
    AddControl(IDC_EXPORT_SORT, new QCheckBox, QRect(15, 96, 108, 10));
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: black"));
    AddControl(IDC_EXPORT_LINE, line, QRect(135, 76, 118, 1));
    auto* show = new QCheckBox;
    AddControl(IDC_EXPORT_SHOW, show, QRect(136, 81, 125, 18));
    AddControl(IDC_EXPORT_GLYPHS, new QCheckBox, QRect(136, 101, 116, 10));
    // These boxes can share one rectangle because none of them is visible; OnAll still sets their
    // check state.
    for (UINT id : kHiddenBoxes) {
        QWidget* box = AddControl(id, new QCheckBox, QRect(7, 114, 8, 10));
        box->hide();
        box->setEnabled(false);
    }
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(161, 116, 50, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(213, 116, 50, 14));
    AddSunkenFrame();
}

bool CExportTemplateDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Working copies: the section handlers change m_nOptions, and the globals are first written in
    // OnOK.
    m_nOptions = g_PrintOptions[0];
    m_nOptions2 = g_PrintOptions[1];
    SetChecked(IDC_EXPORT_SORT, (m_nOptions2 & 1u) != 0);
    for (const Section& section : kSections)
        SetChecked(section.id, (m_nOptions & section.bit) != 0);
    SetChecked(IDC_EXPORT_SHOW, g_ShowPrintSettings != 0);
    // The forecast writes no glyphs.
    SetChecked(IDC_EXPORT_GLYPHS, !IsForecast() && (m_nOptions & kGlyphs) != 0);
    GetDlgItem(IDC_EXPORT_GLYPHS)->setEnabled(!IsForecast());
    // SetTexts picks the sort box's caption from its check state, so the boxes have to be set
    // before it runs.
    SetTexts();
    UpdateAllCheck();
    return true;
}

// Besides the captions, this decides which boxes the chart kind offers. Kinds 7 to 9 get the sort
// box and lose houses and cusps; the others lose the sort box, and kind 12 loses houses and cusps
// as well. Hiding a box does not clear its check.
void CExportTemplateDlg::SetTexts()
{
    for (const Section& section : kSections)
        GetDlgItem(section.id)->setProperty("text", Text(section.caption));
    const std::pair<UINT, int> captions[] = {{kAllBox, 32790},           {IDC_EXPORT_GLYPHS, 923},
                                             {IDOK, 146},                {IDCANCEL, 76},
                                             {IDC_EXPORT_SORT, IDS_SORT_BY_DATE}};
    for (const auto& [id, text] : captions)
        GetDlgItem(id)->setProperty("text", Text(text));
    // Two lines high: its text goes on to the second where the first is full.
    SetWrappedButtonText(GetDlgItem(IDC_EXPORT_SHOW), Text(846));
    // The loop above gave the sort box its by-date caption, which is right only while it is
    // checked.
    if (IsChecked(IDC_EXPORT_SORT) == false)
        GetDlgItem(IDC_EXPORT_SORT)->setProperty("text", Text(IDS_SORT_UNSORTED));

    const auto hide = [this](UINT id) {
        GetDlgItem(id)->hide();
        GetDlgItem(id)->setEnabled(false);
    };
    if (IsForecast()) {
        GetDlgItem(IDC_EXPORT_DATA)->setProperty("text", Text(IDS_LIST));
        hide(IDC_EXPORT_HOUSES);
        hide(IDC_EXPORT_CUSPS);
        GetDlgItem(IDC_EXPORT_SORT)->show();
        GetDlgItem(IDC_EXPORT_SORT)->setEnabled(true);
    } else {
        hide(IDC_EXPORT_SORT);
        if (m_nChartKind == 12) {
            hide(IDC_EXPORT_HOUSES);
            hide(IDC_EXPORT_CUSPS);
        }
    }
    // The kind names lie at consecutive string ids, so kind 7 is read from IDS_KIND_NAME + 7.
    SetWindowText(QStringLiteral("%1: %2").arg(Text(IDS_EXPORT), Text(IDS_KIND_NAME + m_nChartKind)));
}

// Gives the section boxes the state of the all box, including those hidden for this chart kind.
// Clearing it leaves no section chosen, so OK is disabled along with it.
void CExportTemplateDlg::OnAll()
{
    const bool all = IsChecked(kAllBox);
    for (const Section& section : kSections)
        SetChecked(section.id, all);
    for (UINT id : kHiddenBoxes)
        SetChecked(id, all);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(all);
}

void CExportTemplateDlg::OnSectionCheck(UINT id)
{
    // Only the bit of the box that changed is set or cleared; the rest of the working word is
    // kept.
    for (const Section& section : kSections)
        if (section.id == id)
            m_nOptions = IsChecked(id) ? (m_nOptions | section.bit) : (m_nOptions & ~section.bit);
    UpdateAllCheck();
}

void CExportTemplateDlg::OnSortOrder()
{
    GetDlgItem(IDC_EXPORT_SORT)
        ->setProperty("text", Text(IsChecked(IDC_EXPORT_SORT) ? IDS_SORT_BY_DATE : IDS_SORT_UNSORTED));
}

void CExportTemplateDlg::OnOK()
{
    // Only the bits of the boxes offered here: the print options and the zoom stay, and so does
    // the glyph bit where its box is disabled.
    std::vector<std::pair<UINT, uint32_t>> shown;
    for (const Section& section : kSections)
        shown.emplace_back(section.id, section.bit);
    if (!IsForecast())
        shown.emplace_back(IDC_EXPORT_GLYPHS, kGlyphs);
    // The upper 16 bits are taken from the stored word whatever the boxes give: 0x00640003 stored
    // and a box result ending in 0x0005 make 0x00640005.
    g_PrintOptions[0] = (g_PrintOptions[0] & 0xFFFF0000u) | (WithBoxBits(g_PrintOptions[0], shown) & 0xFFFFu);
    g_PrintOptions[1] = WithBoxBits(g_PrintOptions[1], {{IDC_EXPORT_SORT, 1u}});
    g_ShowPrintSettings = IsChecked(IDC_EXPORT_SHOW) ? 1 : 0;
    CIO io;
    // The first result is kept and tested later, so the second save runs even when the first fails
    // and one message covers both. The dialog closes either way, with the new choices already in
    // the globals.
    const bool saved = io.SavePrintSettings();
    if (!io.SavePrintOptions() || !saved)
        AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se han podido guardar las opciones de exportación.")),
                      MB_OK | MB_ICONEXCLAMATION);
    CDialog::OnOK();
}
