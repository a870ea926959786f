/*
 * Records a whole printout page by page and plays single pages back on request, and keeps the
 * registry of layouts by chart kind and the font and page setup commands. BuildPages runs Prepare
 * for the geometry and the text kind, then lets the virtual drawing hooks fill the pages;
 * PrintPage needs that recording to exist. The drawing methods share m_pDC, the page being drawn,
 * and measure in the unit m_nUnit from m_rcFrame. When a page cannot be begun, m_bPageFailed is
 * set, drawing goes to a sink, and the job is dropped at the end.
 */
#include "print/Print.h"

#include "graphics/PrintMonochrome.h"
#include "graphics/VView.h"
#include "input/Dao.h"
#include "model/Globals.h"
#include "model/KVCalc.h"
#include "model/KVLayout.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/ModalRuns.h"
#include "platform/gui/WinApp.h"
#include "print/PageSetupDlg.h"
#include "platform/gui/PrintInfo.h"
#include "print/AdvancedGridCtrl.h"
#include "print/MulDiv.h"
#include "print/PrintConstants.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"
#include "platform/core/Registry.h"

#include <QFontDialog>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

using namespace print;

namespace {
// Text table of each chart kind's prologue and epilogue.
constexpr int kTextKindOfChart[] = {2, 3, 4, 7, 7, 6, 5, 8, 8, 8, 9, 10, 11, 0, 1};

// The map is built on first use, so a layout registered during static initialisation of another
// source file finds it ready.
std::map<int, PrintLayoutFactory>& Layouts()
{
    static std::map<int, PrintLayoutFactory> layouts;
    return layouts;
}

// Turns arc seconds into degrees and minutes with the first letter of a direction name; the
// seconds left over are cut off, not rounded. With -13500 the result reads 3°45' and the letter
// comes from `negative`; zero counts as positive.
QString FormatCoordinate(int arcSeconds, int label, int positive, int negative)
{
    // Widened before the sign is dropped, because the absolute value of the smallest int does not
    // fit in an int.
    const long long s = std::llabs(static_cast<long long>(arcSeconds));
    const QString letter = LoadStringPart(arcSeconds >= 0 ? positive : negative, 0).left(1);
    return QStringLiteral("%1 %2%3%4' %5")
        .arg(LoadStringPart(label, 0))
        .arg(s / 3600)
        .arg(QChar(0xB0))
        .arg((s % 3600) / 60)
        .arg(letter);
}
} // namespace

CPrint::CPrint()
    : m_pPages(std::make_unique<CPrintObject>()), m_nCellMargin(kInitialCellMargin), m_nHalfUnit(kInitialHalfUnit),
      m_nTextHeight(kInitialTextHeight), m_nUnit(kInitialUnit)
{
    // The load comes first, since the next line copies g_PrinterFont. Font and options are copies:
    // a change to the globals afterwards does not alter this object's m_lfPrinter or m_nOptions.
    LoadPrinterFontAndMargins();
    m_lfPrinter = g_PrinterFont;
    m_nOptions = g_PrintOptions[0];
}

// Defined here because the header only forward-declares the types its unique_ptr members own, and
// deleting them needs the full types.
CPrint::~CPrint() = default;

CKVObjects* CPrint::GetObjects() const
{
    return m_pDoc ? m_pDoc->GetObjects() : nullptr;
}

// These hooks draw nothing in the base. BuildPages still begins and ends a page for each block
// whose option bit is set, whether or not the layout overrides the hook.
void CPrint::DrawDataSheetPage() {}
void CPrint::DrawChartPage() {}
void CPrint::DrawCoverPage() {}

// The zoom sits in the upper 16 bits: 0x00500000 gives 80. A word with no zoom in it gives 0,
// which is out of range and so counts as kZoomMax.
int CPrint::ZoomOf(uint32_t options)
{
    const int zoom = int(options >> 16);
    return zoom >= kZoomMin && zoom <= kZoomMax ? zoom : kZoomMax;
}

// Must run before drawing, as the frame and unit come from here. A chart kind outside
// kTextKindOfChart, or a missing model, leaves m_nTextKind as it was. The line lists are emptied
// so that building again does not append to the previous run's texts.
void CPrint::Prepare()
{
    UpdatePaperMetrics();
    CalcPageGeometry(g_PrintableArea);
    if (CKVObjects* model = GetObjects()) {
        const int kind = model->GetChartKind();
        if (kind >= 0 && kind < int(std::size(kTextKindOfChart)))
            m_nTextKind = kTextKindOfChart[kind];
    }
    m_contents.clear();
    m_lines.clear();
    g_bPrintMonochromeGrid = (m_nOptions & kOptMonochrome) ? 1 : 0;
}

// Derives every length of the layout from one unit u, so a smaller zoom shrinks text, margins and
// frame together. The zoomed area keeps its left and top edges, so its centre moves towards that
// corner as the zoom falls.
void CPrint::CalcPageGeometry(CRect area, int paperWidth)
{
    const int z = ZoomOf(m_nOptions);
    const int W = MulDiv(area.right - area.left, z, 100);
    // Negative, because y grows upwards and the bottom lies below the top; hence the minus sign in
    // the next formula and the added H / 2 in the frame's top.
    const int H = MulDiv(area.bottom - area.top, z, 100);
    int u = int(std::ceil(std::ceil(-0.94 * H) / kFrameHeightUnits));
    // Tall or narrow paper: the unit is kept small enough for the frame to stay on the sheet.
    if (paperWidth <= 0) {
        int height = 0;
        PaperSize(AfxGetPrinterSettings().paperCode, &paperWidth, &height);
    }
    // The frame is placed around this centre, so the nearer paper edge decides how large u may be.
    const int centre = area.left + W / 2;
    const int nearest = std::min(centre, paperWidth - centre);
    u = std::min(u, nearest / kUnitsToPaperEdge);
    // No printable area left must not make a unit of 0, which the paged tables divide by.
    u = std::max(u, 1);
    // Worked through for u = 27: text height 45 (44.82 rounded up), cell margin 18, half unit 13.
    m_nUnit = u;
    m_nTextHeight = int(std::ceil(1.66 * u));
    m_nCellMargin = MulDiv(u, 2, 3);
    m_nHalfUnit = u / 2;
    m_rcFrame.left = area.left + W / 2 - kFrameLeftOfCentre * u;
    m_rcFrame.right = m_rcFrame.left + kFrameWidthUnits * u;
    m_rcFrame.top = area.top + H / 2 + kFrameAboveMiddle * u;
    m_rcFrame.bottom = m_rcFrame.top - kFrameHeightUnits * u;
}

// After this call m_pDC can be drawn on whatever the result, so layouts need no null test in
// mid-page. The sink is made once and reused for later failures.
bool CPrint::BeginRecordedPage()
{
    m_pDC = m_pPages->BeginPage();
    if (m_pDC)
        return true;
    // Drawing of the lost page goes into a recording nobody keeps.
    m_bPageFailed = true;
    if (!m_pSink) {
        auto sink = std::make_unique<CMetaFileDC>();
        sink->Create();
        m_pSink = std::move(sink);
    }
    m_pDC = m_pSink.get();
    return false;
}

CDC* CPrint::NewPage()
{
    // The sink is not a page of the recorder, so there is nothing to end when drawing was going
    // there.
    if (m_pDC && m_pDC != m_pSink.get())
        m_pPages->EndPage(-1);
    BeginRecordedPage();
    // A continued page draws in the same units as the page its block began on.
    m_pDC->SetMapMode(MM_LOMETRIC);
    return m_pDC;
}

// Draws cover, chart and data sheet in that order, then the text pages and the contents. A failed
// page skips the blocks after it. The failure is handled once at the end, so a hook may simply run
// on after losing its page.
void CPrint::BuildPages(CPrintInfo* info, CDC* dc)
{
    m_pInfo = info;
    m_pDC = dc;
    m_bPageFailed = false;
    Prepare();
    m_pPages->Reset(dc);
    g_bPrintMonochromeChart = (g_PrintOptions[0] & kOptMonochrome) ? 1 : 0;
    struct Block {
        uint32_t bit;
        void (CPrint::*draw)();
    };
    const Block blocks[] = {{kOptCoverPage, &CPrint::DrawCoverPage},
                            {kOptChartPage, &CPrint::DrawChartPage},
                            {kOptDataSheet, &CPrint::DrawDataSheetPage}};
    for (const Block& block : blocks) {
        if (!(m_nOptions & block.bit) || m_bPageFailed)
            continue;
        // The result is not needed here: on failure the block draws into the sink and the checks
        // below see the flag.
        BeginRecordedPage();
        m_nSavedMapMode = m_pDC->SetMapMode(MM_LOMETRIC);
        (this->*block.draw)();
        // The hook may have called NewPage, so m_pDC can be a later page than the one begun above;
        // that last page is the one restored and ended.
        m_pDC->SetMapMode(m_nSavedMapMode);
        if (m_pDC != m_pSink.get())
            m_pPages->EndPage(-1);
    }
    // Back to the target device, because texts are wrapped as the printer measures them and no
    // page is open at this point.
    m_pDC = dc;
    if (!m_bPageFailed) {
        // PrintTexts comes before the test of m_lines, so that lines it adds are counted; with
        // none there are no text pages.
        PrintTexts();
        if (!m_lines.isEmpty())
            PrintTextPages();
        if ((m_nOptions & kOptContents) && !m_contents.isEmpty())
            PrintContents();
    }
    // The text pages may have left m_pDC on a recorded page, which the Reset below could discard.
    m_pDC = dc;
    if (m_bPageFailed || m_pPages->IsPageOpen()) {
        // A printout with a lost page is not printed in part.
        m_pPages->EndPage(-1);
        m_pPages->Reset(dc);
        if (info)
            info->m_bContinuePrinting = false;
        AfxMessageBox(QStringLiteral("No se pudo preparar una página de la impresión; no se ha impreso nada."),
                      MB_OK | MB_ICONEXCLAMATION);
    }
    // Comes after the possible Reset, so the count given to the print info is that of the pages
    // really kept.
    SetPageCount();
}

// Passes on the low 16 bits of the count; a build without print info has nowhere to store it.
void CPrint::SetPageCount()
{
    if (m_pInfo)
        m_pInfo->SetMaxPage(unsigned(uint16_t(m_pPages->GetPageCount())));
}

void CPrint::PrintPage(CPrintInfo* info, CDC* dc)
{
    m_pDC = dc;
    const int saved = dc->SetMapMode(MM_LOMETRIC);
    // Print info counts pages from 1 and the recorder from 0, so page 3 plays index 2. The mapping
    // mode is the one the pages were recorded in.
    m_pPages->PlayPage(dc, int(info->m_nCurPage) - 1);
    dc->SetMapMode(saved);
}

void CPrint::DrawPageBorder()
{
    if (!(m_nOptions & kOptBorder) || !m_pDC)
        return;
    const int u = m_nUnit;
    CAdvancedGridCtrl grid(m_pDC);
    grid.SetMargins(m_nCellMargin, m_nCellMargin / 2);
    grid.SetFrameWidth(u / 2);
    // Two columns more than the frame is wide, with the origin one unit to the left, put the side
    // lines one unit outside the frame.
    grid.SetCols(kFrameWidthUnits + 2);
    grid.SetRows(kFrameHeightUnits);
    grid.SetAllSizes(u, u);
    grid.SetStyle(CAdvancedGridCtrl::kStyleDoubleFrame);
    grid.SetAllFormats(0x1E14);
    grid.SetOrigin(m_rcFrame.left - u, m_rcFrame.top);
    grid.DrawOnOwnDC();
}

// Draws the sign glyph of planet 0 centred across the frame, and for chart kind 5 a second one
// from the other planet set beside it. Without a calculation, sign layout or planet it draws
// nothing.
void CPrint::DrawHeading()
{
    CKVObjects* model = GetObjects();
    CKVCalc* calc = model ? model->GetCalc() : nullptr;
    if (!calc || !m_pDC)
        return;
    CKVZodiakLayout* signs = calc->GetZodiakLayout();
    if (!signs)
        return;
    QString glyphs;
    std::vector<COLORREF> colours;
    const auto addSun = [&](CKVPlanet* sun) {
        if (!sun)
            return;
        // Only the low six bits are used, and the clamp keeps the index within the twelve signs.
        const int sign = std::clamp(sun->m_Sign & 0x3F, 0, 11);
        glyphs += signs->GetGlyphText(sign);
        colours.push_back(GetPrintColor(COLORREF(signs->m_GlyphColours[std::size_t(sign)])));
    };
    addSun(calc->GetPlanet(0));
    if (model->GetChartKind() == 5)
        addSun(calc->GetPlanet2(0));
    if (glyphs.isEmpty())
        return;
    LOGFONT lf;
    // Scales with the page: 600 high at u = 27, 400 at u = 18. The minus sign asks for character
    // height rather than cell height.
    lf.lfHeight = MulDiv(-600, m_nUnit, 27);
    lf.lfWeight = m_lfPrinter.lfWeight;
    lf.lfItalic = m_lfPrinter.lfItalic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(QStringLiteral("Sigilla99"));
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* oldFont = m_pDC->SelectObject(&font);
    const COLORREF oldColour = m_pDC->GetTextColor();
    const int oldBk = m_pDC->SetBkMode(TRANSPARENT);
    const CSize extent = m_pDC->GetTextExtent(glyphs);
    int x = (m_rcFrame.left + m_rcFrame.right) / 2 - extent.cx / 2;
    const int y = m_rcFrame.top - 64 * m_nUnit;
    // Glyphs are drawn singly because each has its own colour. This relies on a sign's glyph text
    // being exactly one character; otherwise the positions no longer match `colours`.
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        const QString glyph = glyphs.mid(i, 1);
        m_pDC->SetTextColor(colours[std::size_t(i)]);
        m_pDC->TextOut(x, y, glyph);
        x += m_pDC->GetTextExtent(glyph).cx;
    }
    m_pDC->SetBkMode(oldBk);
    m_pDC->SetTextColor(oldColour);
    // The old font goes back in before `font` is destroyed at the end of the scope, since a
    // selected font must not be deleted.
    if (oldFont)
        m_pDC->SelectObject(oldFont);
}

void CPrint::DrawChartWheel()
{
    if (!(m_nOptions & kOptChartPage) || !m_pDC || !m_pDoc)
        return;
    CVView* view = m_pDoc->GetPrintChartView();
    if (!view)
        return;
    // The view draws in pixels, so the box is converted while the page's mapping mode is still
    // set; after the switch to MM_TEXT the conversion would change nothing. Normalizing is needed
    // as the y axis turns over.
    CRect box = ChartWheelBox();
    m_pDC->LPtoDP(&box);
    box.NormalizeRect();
    const int saved = m_pDC->SetMapMode(MM_TEXT);
    view->DrawInRect(m_pDC, box, m_nOptions);
    m_pDC->SetMapMode(saved);
}

CRect CPrint::ChartWheelBox() const
{
    const int u = m_nUnit;
    return CRect(m_rcFrame.left + 2 * u, m_rcFrame.top - 5 * u, m_rcFrame.left + 58 * u, m_rcFrame.top - 70 * u);
}

// The box is 56 by 65 units, so the square takes the width. With u = 20 it is 1120 by 1300: 90
// stays free above the wheel, whose bottom lies 1310 below the frame's top.
int CPrint::ChartWheelBottom() const
{
    const CRect box = ChartWheelBox();
    const int width = box.right - box.left;
    const int height = box.top - box.bottom;
    const int side = std::min(width, height);
    return box.top - (height - side) / 2 - side;
}

// The first page carries no number. A given dc takes precedence over m_pDC, and the text stands
// above the frame, since y grows upwards.
void CPrint::DrawPageNumber(int page, CDC* dc)
{
    if (page <= 1)
        return;
    if (!dc)
        dc = m_pDC;
    if (!dc)
        return;
    CFont font;
    font.CreateFont(-m_nUnit, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0x20, QStringLiteral("Arial"));
    CFont* old = dc->SelectObject(&font);
    const QString text = QStringLiteral("- %1 -").arg(page);
    const CSize extent = dc->GetTextExtent(text);
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    dc->TextOut((m_rcFrame.left + m_rcFrame.right) / 2 - extent.cx / 2, m_rcFrame.top + 2 * extent.cy, text);
    dc->SetBkMode(oldBk);
    if (old)
        dc->SelectObject(old);
}

COLORREF CPrint::GetPrintColor(COLORREF color) const
{
    if (m_nOptions & kOptMonochrome)
        return 0;
    // Colour devices report -1; only real one- and two-colour devices print black.
    const int colours = m_pDC ? m_pDC->GetAttribDC()->GetDeviceCaps(NUMCOLORS) : -1;
    return colours > 0 && colours < kMinPrintColours ? 0 : color;
}

// Symbols are 2.4 times the printer font, then zoomed: a height of -40 at 50 percent becomes -96
// and then -48. The font is emptied first so that a CFont already in use can be passed again.
void CPrint::CreateSymbolFont(CFont& font) const
{
    LOGFONT lf;
    lf.lfHeight = MulDiv(MulDiv(m_lfPrinter.lfHeight, 24, 10), ZoomOf(m_nOptions), 100);
    lf.lfWeight = m_lfPrinter.lfWeight;
    lf.lfItalic = m_lfPrinter.lfItalic;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(QStringLiteral("Sigilla99"));
    font.DeleteObject();
    font.CreateFontIndirect(&lf);
}

// Draws a bar three columns wide standing on row 37, with its value in row 38. For n = 3 the foot
// is row 37, the shaft rows 36 and 35, and the top row 34. The grid needs at least 39 rows, and n
// may not exceed 37 or the top leaves the grid. With n of 0 or less a flat shape is drawn and the
// value shown is 0.
void CPrint::DrawCountBar(CAdvancedGridCtrl& grid, int c, int n, int value)
{
    constexpr int kFoot = 37;
    const auto set = [&grid](int column, int row, uint32_t bits) {
        grid.SetCurrentCell(column, row);
        grid.SetCellFormatBits(bits);
    };
    // Picks the format by whether the cell already has a line on its top edge, so it must be asked
    // before that cell is rewritten.
    const auto topFace = [&grid](int column, int row) {
        grid.SetCurrentCell(column, row);
        return (grid.GetCellFormat() & CAdvancedGridCtrl::kLineTop) ? 0x21800u : 0x21000u;
    };
    if (n > 0) {
        set(c, kFoot, 0x1200);
        set(c + 1, kFoot, 0x1400);
        set(c + 2, kFoot, 0x20000);
        for (int row = kFoot - 1; row >= kFoot + 1 - n; --row) {
            set(c, row, 0x200);
            set(c + 1, row, 0x400);
            set(c + 2, row, 0x400);
        }
        const int top = kFoot - n;
        set(c, top, topFace(c, top));
        set(c + 1, top, 0x1800);
        set(c + 2, top, 0x20C00);
    } else {
        set(c, kFoot, topFace(c, kFoot));
        set(c + 1, kFoot, 0x1800);
        set(c + 2, kFoot, 0x20800);
        value = 0;
    }
    grid.SetCurrentCell(c + 1, kFoot + 1);
    grid.SetAlignRight();
    grid.SetVAlignBottom();
    grid.SetText(QString::number(value));
}

QString CPrint::FormatLongitude(int arcSeconds)
{
    return FormatCoordinate(arcSeconds, IDS_LONGITUDE, IDS_EAST, IDS_WEST);
}

QString CPrint::FormatLatitude(int arcSeconds)
{
    return FormatCoordinate(arcSeconds, IDS_LATITUDE, IDS_NORTH, IDS_SOUTH);
}

void RegisterPrintLayout(int chartKind, PrintLayoutFactory factory)
{
    if (factory)
        Layouts()[chartKind] = std::move(factory);
    else
        Layouts().erase(chartKind);
}

bool HasPrintLayout(int chartKind)
{
    return Layouts().count(chartKind) != 0;
}

// Makes a new layout on each call, or returns null for an unregistered kind. The lookup uses find
// because operator[] would add an empty entry, which HasPrintLayout would then report as a layout.
std::unique_ptr<CPrint> CreatePrintLayout(int chartKind)
{
    const auto it = Layouts().find(chartKind);
    return it == Layouts().end() ? nullptr : it->second();
}

// Cancel leaves g_PrinterFont untouched. After OK the new font is in use for layouts made from
// then on, even if saving it fails; existing layouts keep their copy.
void CPrint::OnFontSetup()
{
    LoadPrinterFontAndMargins();
    QFontDialog dialog(FontFromLogFont(g_PrinterFont), nullptr);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    dialog.setWindowTitle(QStringLiteral("Fuente"));
    // The window flags are passed along because setParent without them would turn the dialog into
    // a plain child widget.
    if (CWnd* main = AfxGetMainWnd())
        dialog.setParent(main->GetWidget(), dialog.windowFlags());
    if (RunDialog(dialog, int(IDD_PRINTER_FONT)) != IDOK)
        return;
    g_PrinterFont = LogFontFromFont(dialog.currentFont(), g_PrinterFont);
    if (!SavePrinterFontAndMargins())
        AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se ha podido guardar la fuente de impresión.")),
                      MB_OK | MB_ICONEXCLAMATION);
}

void CPrint::OnPageSetup()
{
    LoadPrinterFontAndMargins();
    CPrinterSettings& printer = AfxGetPrinterSettings();
    CPageSetupDlg dialog;
    dialog.m_margins = g_PaperMargins;
    dialog.m_minMargins = g_MinPaperMargins;
    dialog.m_paperCode = printer.paperCode;
    // The result is not tested, so the values below are taken over and saved after Cancel as well.
    dialog.DoModal();
    // Cancel hands back the margins it was given; the page stays portrait either way.
    g_PaperMargins = dialog.m_margins;
    printer.paperCode = dialog.m_paperCode;
    if (!SavePrinterFontAndMargins())
        AfxMessageBox(RegistryFailureMessage(QStringLiteral("No se han podido guardar los márgenes.")),
                      MB_OK | MB_ICONEXCLAMATION);
}
