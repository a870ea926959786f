/*
 * Lays out a table of text cells and paints it on a device context in 0.1 mm units. Texts,
 * formats, colours and font pointers sit in parallel arrays addressed by column + m_nCols * row,
 * and many setters act on a current cell chosen beforehand. Changing the counts resets formats,
 * colours, fonts and sizes, so counts come first, then contents and sizes, then measuring or
 * drawing. Measuring can grow columns and rows to fit their text, and drawing repeats it before
 * painting background, cells, frame and lines. Row positions are kept positive downwards and
 * negated on output, because y grows upwards in MM_LOMETRIC.
 */
#include "print/AdvancedGridCtrl.h"

#include "platform/gui/DC.h"
#include "platform/gui/GdiConstants.h"
#include "print/PrintConstants.h"

#include <algorithm>
#include <cmath>

int g_bPrintMonochromeGrid = 0;

namespace {
constexpr int kDefaultColumnWidth = 250;
constexpr int kDefaultRowHeight = 40;
// kLeft | kVCenter: text starts at the left margin and is centred in the row's height.
constexpr uint32_t kDefaultFormat = 0x11;
constexpr COLORREF kWhite = 0xFFFFFF;
// With 3.14 for pi, an escapement of 900 gives 1.57 rad, just short of a right angle. Its cosine
// is about 0.0008 rather than 0, which the ceil calls in GetRotatedExtent round up to 1 for
// ordinary text sizes.
constexpr double kTenthDegreeToRadian = 0.0017444444444444445;  // 3.14 / 1800
// The four horizontal choices, kLeft, kRight, kCenter and kTableCenter. They exclude one another,
// so the align setters clear the whole group before setting one.
constexpr uint32_t kAlignBits = 0x1 | 0x2 | 0x4 | 0x200000;
// The vertical counterpart: kTop, kVCenter, kBottom and kTableMiddle.
constexpr uint32_t kVAlignBits = 0x8 | 0x10 | 0x20 | 0x800000;
constexpr int kShadowOffset = 2;
} // namespace

CAdvancedGridCtrl::CAdvancedGridCtrl(CDC* dc)
{
    SetDefaults();
    m_pDC = dc;
}

CAdvancedGridCtrl::~CAdvancedGridCtrl()
{
    DeleteFonts();
}

// Leaves m_pDC, the origin and the font cache as they are. The counts must be set before
// ResetCells, which sizes the arrays from them.
void CAdvancedGridCtrl::SetDefaults()
{
    m_lineColor = 0;
    m_tableColor = kWhite;
    // 31 is 0x1F, all five style bits: widen, heighten, cell lines, double frame and background.
    m_nStyle = 31;
    m_nMarginX = 20;
    m_nMarginY = 10;
    m_shadowColor = 0xC0C0C0;
    m_nFrameWidth = 10;
    m_nCurCol = 0;
    m_nCurRow = 0;
    m_nCols = 5;
    m_nRows = 3;
    ResetCells();
    SetFont(QStringLiteral("Arial"), 25, 400);
    std::fill(m_cellFonts.begin(), m_cellFonts.end(), &m_defaultFont);
}

void CAdvancedGridCtrl::DeleteFonts()
{
    // Cells hold raw pointers into the cache, so they go back to the default font before the
    // cached fonts are destroyed; otherwise they would dangle.
    std::fill(m_cellFonts.begin(), m_cellFonts.end(), &m_defaultFont);
    m_fontCache.clear();
}

// Rebuilds the arrays for the present counts, with negative counts taken as 0. The current cell is
// not moved, so it can lie outside a smaller table; the cell setters check for that through
// ValidCell.
void CAdvancedGridCtrl::ResetCells()
{
    m_nCols = std::max(0, m_nCols);
    m_nRows = std::max(0, m_nRows);
    m_colWidths.assign(std::size_t(m_nCols), kDefaultColumnWidth);
    m_rowHeights.assign(std::size_t(m_nRows), kDefaultRowHeight);
    const std::size_t cells = std::size_t(m_nCols) * std::size_t(m_nRows);
    m_formats.assign(cells, kDefaultFormat);
    m_textColors.assign(cells, 0);
    m_cellColors.assign(cells, kWhite);
    m_cellFonts.assign(cells, &m_defaultFont);
    // Texts keep their indices; a table is filled once its counts are final.
    while (std::size_t(m_texts.size()) > cells)
        m_texts.removeLast();
    // Texts stay at their flat index, so a new column count moves them to other cells: going from
    // 5 to 3 columns, the text at index 5 moves from (0, 1) to (2, 1).
    while (std::size_t(m_texts.size()) < cells)
        m_texts.append(QString());
}

// Discards formats, colours, fonts and sizes already set, as SetRows does too, so both calls
// belong before any other setup of the cells.
void CAdvancedGridCtrl::SetCols(int count)
{
    m_nCols = count;
    ResetCells();
}

void CAdvancedGridCtrl::SetRows(int count)
{
    m_nRows = count;
    ResetCells();
}

// Takes effect for sizes set or measured afterwards; stored widths and heights already include the
// margins of their time and are not adjusted.
void CAdvancedGridCtrl::SetMargins(int horizontal, int vertical)
{
    m_nMarginX = horizontal;
    m_nMarginY = vertical;
}

void CAdvancedGridCtrl::SetOrigin(int x, int y)
{
    // Stored negated because Draw hands it to SetWindowOrg: with (-x, -y) as window origin, table
    // point (0, 0) lands at (x, y). As y grows upwards, a table further down the page needs a
    // negative y.
    m_ptOrigin = CPoint(-x, -y);
}

void CAdvancedGridCtrl::SetFont(const QString& face, int height, int weight)
{
    // The CFont object stays in place and just gets a new font, so the cells pointing at
    // &m_defaultFont follow the change without being touched.
    m_defaultFont.DeleteObject();
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the cell height and give smaller letters.
    m_defaultFont.CreateFont(-height, 0, 0, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
}

bool CAdvancedGridCtrl::ValidCell(int column, int row) const
{
    return column >= 0 && row >= 0 && column < m_nCols && row < m_nRows;
}

// Column and row are checked separately: in a table of 5 by 3, (2, 99) moves to column 2 and keeps
// the current row.
void CAdvancedGridCtrl::SetCurrentCell(int column, int row)
{
    if (column >= 0 && column < m_nCols)
        m_nCurCol = column;
    if (row >= 0 && row < m_nRows)
        m_nCurRow = row;
}

void CAdvancedGridCtrl::SetText(const QString& text)
{
    SetCellText(m_nCurCol, m_nCurRow, text);
}

void CAdvancedGridCtrl::SetCellText(int column, int row, const QString& text)
{
    if (ValidCell(column, row))
        m_texts[Index(column, row)] = text;
}

QString CAdvancedGridCtrl::GetCellText(int column, int row) const
{
    return ValidCell(column, row) ? m_texts[Index(column, row)] : QString();
}

uint32_t CAdvancedGridCtrl::GetCellFormat() const
{
    return GetCellFormatAt(m_nCurCol, m_nCurRow);
}

uint32_t CAdvancedGridCtrl::GetCellFormatAt(int column, int row) const
{
    return ValidCell(column, row) ? m_formats[std::size_t(Index(column, row))] : 0;
}

// Replaces the whole word, including kOwnFont and kRotated. After SetCellFont, use AddCellFormat
// or the align setters instead, or the cell goes back to the default font.
void CAdvancedGridCtrl::SetCellFormat(uint32_t format)
{
    if (ValidCell(m_nCurCol, m_nCurRow))
        m_formats[std::size_t(Index(m_nCurCol, m_nCurRow))] = format;
}

void CAdvancedGridCtrl::AddCellFormat(uint32_t bits)
{
    SetCellFormat(GetCellFormat() | bits);
}

void CAdvancedGridCtrl::SetCellFormatBits(uint32_t bits)
{
    // The old line bits are dropped, while other bits can be added but not removed. With format
    // 0x611 (left and right lines), passing 0x800 gives 0x811: just a top line, alignment kept.
    SetCellFormat(bits | (GetCellFormat() & ~kLineBits));
}

void CAdvancedGridCtrl::SetAllFormats(uint32_t format)
{
    std::fill(m_formats.begin(), m_formats.end(), format);
}

// The group is cleared first because DrawCells tests kLeft, then kCenter, then kRight; a kLeft
// left standing would win over a later kCenter.
void CAdvancedGridCtrl::SetAlignLeft()
{
    SetCellFormat((GetCellFormat() & ~kAlignBits) | kLeft);
}

void CAdvancedGridCtrl::SetAlignCenter()
{
    SetCellFormat((GetCellFormat() & ~kAlignBits) | kCenter);
}

void CAdvancedGridCtrl::SetAlignRight()
{
    SetCellFormat((GetCellFormat() & ~kAlignBits) | kRight);
}

void CAdvancedGridCtrl::SetVAlignCenter()
{
    SetCellFormat((GetCellFormat() & ~kVAlignBits) | kVCenter);
}

void CAdvancedGridCtrl::SetVAlignBottom()
{
    SetCellFormat((GetCellFormat() & ~kVAlignBits) | kBottom);
}

// Returns the font with the same four properties, or creates it. Entries are held by unique_ptr,
// so the pointers kept in m_cellFonts stay valid when the vector grows.
CFont* CAdvancedGridCtrl::GetCachedFont(const QString& face, int height, int weight, int escapement)
{
    for (const auto& entry : m_fontCache)
        if (entry->face == face && entry->height == height && entry->weight == weight && entry->escapement == escapement)
            return &entry->font;
    auto entry = std::make_unique<structFA>();
    entry->face = face;
    entry->height = height;
    entry->weight = weight;
    entry->escapement = escapement;
    entry->font.CreateFont(-height, 0, escapement, 0, weight, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
    m_fontCache.push_back(std::move(entry));
    return &m_fontCache.back()->font;
}

void CAdvancedGridCtrl::SetCellFont(const QString& face, int height, int weight, int escapement)
{
    if (!ValidCell(m_nCurCol, m_nCurRow))
        return;
    m_cellFonts[std::size_t(Index(m_nCurCol, m_nCurRow))] = GetCachedFont(face, height, weight, escapement);
    // Without kOwnFont the stored pointer is ignored when measuring and drawing. kRotated makes
    // both use the bounding box of the turned text.
    AddCellFormat(kOwnFont | (escapement != 0 ? kRotated : 0));
}

void CAdvancedGridCtrl::SetCellTextColor(COLORREF color)
{
    if (ValidCell(m_nCurCol, m_nCurRow))
        m_textColors[std::size_t(Index(m_nCurCol, m_nCurRow))] = color;
}

void CAdvancedGridCtrl::SetCellColor(COLORREF color)
{
    if (ValidCell(m_nCurCol, m_nCurRow))
        m_cellColors[std::size_t(Index(m_nCurCol, m_nCurRow))] = color;
}

void CAdvancedGridCtrl::SetAllColors(COLORREF color)
{
    std::fill(m_cellColors.begin(), m_cellColors.end(), color);
}

COLORREF CAdvancedGridCtrl::GetCellTextColor(int column, int row) const
{
    return ValidCell(column, row) ? m_textColors[std::size_t(Index(column, row))] : 0;
}

COLORREF CAdvancedGridCtrl::GetCellColor(int column, int row) const
{
    return ValidCell(column, row) ? m_cellColors[std::size_t(Index(column, row))] : kWhite;
}

// Takes the width of the text area and adds the margin: with a margin of 20, a width of 100 is
// stored, and read back by GetColumnWidth, as 120.
void CAdvancedGridCtrl::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < m_nCols)
        m_colWidths[std::size_t(column)] = width + m_nMarginX;
}

void CAdvancedGridCtrl::SetCurrentColumnWidth(int width)
{
    SetColumnWidth(m_nCurCol, width);
}

void CAdvancedGridCtrl::SetRowHeight(int row, int height)
{
    if (row >= 0 && row < m_nRows)
        m_rowHeights[std::size_t(row)] = height + m_nMarginY;
}

void CAdvancedGridCtrl::SetCurrentRowHeight(int height)
{
    SetRowHeight(m_nCurRow, height);
}

// Unlike SetColumnWidth, stores the width as given, so here the caller's value must already
// include the margin. SetAllRowHeights works the same way.
void CAdvancedGridCtrl::SetAllColumnWidths(int width)
{
    std::fill(m_colWidths.begin(), m_colWidths.end(), width);
}

void CAdvancedGridCtrl::SetAllRowHeights(int height)
{
    std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
}

void CAdvancedGridCtrl::SetAllSizes(int width, int height)
{
    SetAllColumnWidths(width);
    SetAllRowHeights(height);
}

int CAdvancedGridCtrl::GetColumnWidth(int column) const
{
    return column >= 0 && column < m_nCols ? m_colWidths[std::size_t(column)] : -1;
}

int CAdvancedGridCtrl::GetRowHeight(int row) const
{
    return row >= 0 && row < m_nRows ? m_rowHeights[std::size_t(row)] : -1;
}

int CAdvancedGridCtrl::SumWidths() const
{
    int sum = 0;
    for (int w : m_colWidths)
        sum += w;
    return sum;
}

int CAdvancedGridCtrl::SumHeights() const
{
    int sum = 0;
    for (int h : m_rowHeights)
        sum += h;
    return sum;
}

int CAdvancedGridCtrl::ColumnStart(int column) const
{
    int x = 0;
    for (int c = 0; c < column && c < m_nCols; ++c)
        x += m_colWidths[std::size_t(c)];
    return x;
}

int CAdvancedGridCtrl::RowStart(int row) const
{
    int y = 0;
    for (int r = 0; r < row && r < m_nRows; ++r)
        y += m_rowHeights[std::size_t(r)];
    return y;
}

// With recalc, first grows rows and columns to fit their text, and the new sizes stay. Text is
// measured in the mapping mode m_pDC has at that moment, and Draw alone switches to MM_LOMETRIC,
// so the caller must have set that mode for sizes in 0.1 mm.
int CAdvancedGridCtrl::GetCurrentRowHeight(bool recalc)
{
    if (recalc && m_pDC)
        RecalcLayout(m_pDC);
    return GetRowHeight(m_nCurRow);
}

int CAdvancedGridCtrl::GetRowsHeight(bool recalc)
{
    if (recalc && m_pDC)
        RecalcLayout(m_pDC);
    return SumHeights();
}

int CAdvancedGridCtrl::GetColumnsWidth(bool recalc)
{
    if (recalc && m_pDC)
        RecalcLayout(m_pDC);
    return SumWidths();
}

int CAdvancedGridCtrl::GetTotalHeight(bool recalc)
{
    // The frame lies outside the cells on both sides: three rows of 40 with a frame of 10 take
    // 140.
    return GetRowsHeight(recalc) + 2 * m_nFrameWidth;
}

int CAdvancedGridCtrl::GetTotalWidth(bool recalc)
{
    return GetColumnsWidth(recalc) + 2 * m_nFrameWidth;
}

// Turns the corners (cx, 0) and (0, cy) about the origin, adds them for the fourth corner, and
// takes the bounds of all four. For 200 x 40 at 900 the x values are 0, 1, -39, -38 and the y
// values 0, 200, 1, 201, so the size is 40 x 201 and the offset (-39, 0). Escapement 0 returns cx
// x cy with no offset.
void CAdvancedGridCtrl::GetRotatedExtent(int cx, int cy, int escapement, CSize* size, CPoint* offset)
{
    const double a = escapement * kTenthDegreeToRadian;
    const int x1 = int(std::ceil(cx * std::cos(a)));
    const int y1 = int(std::ceil(cx * std::sin(a)));
    const int x2 = int(std::ceil(-cy * std::sin(a)));
    const int y2 = int(std::ceil(cy * std::cos(a)));
    const int xs[] = {0, x1, x2, x1 + x2};
    const int ys[] = {0, y1, y2, y1 + y2};
    const auto [minX, maxX] = std::minmax_element(std::begin(xs), std::end(xs));
    const auto [minY, maxY] = std::minmax_element(std::begin(ys), std::end(ys));
    *size = CSize(*maxX - *minX, *maxY - *minY);
    *offset = CPoint(*minX, *minY);
}

// The caller must have selected m_defaultFont, since a cell without kOwnFont is measured in
// whatever font is current. The index must be valid, and the font found on entry is put back.
CSize CAdvancedGridCtrl::MeasureCell(CDC* dc, int index, CPoint* offset) const
{
    const uint32_t format = m_formats[std::size_t(index)];
    CFont* previous = nullptr;
    if (format & kOwnFont)
        previous = dc->SelectObject(m_cellFonts[std::size_t(index)]);
    CSize extent = dc->GetTextExtent(m_texts[index]);
    *offset = CPoint();
    if (format & kRotated) {
        LOGFONT lf;
        m_cellFonts[std::size_t(index)]->GetLogFont(&lf);
        GetRotatedExtent(extent.cx, extent.cy, lf.lfEscapement, &extent, offset);
    }
    if (previous)
        dc->SelectObject(previous);
    return extent;
}

// Grows columns and rows to their largest text and never shrinks them, so repeated calls with
// unchanged contents change nothing. kNoWiden and kNoHeighten exempt a cell, though other cells
// can still enlarge its column or row.
void CAdvancedGridCtrl::RecalcLayout(CDC* dc)
{
    if (!dc)
        return;
    CFont* previous = dc->SelectObject(&m_defaultFont);
    for (int r = 0; r < m_nRows; ++r) {
        for (int c = 0; c < m_nCols; ++c) {
            const int i = Index(c, r);
            CPoint offset;
            const CSize extent = MeasureCell(dc, i, &offset);
            const uint32_t format = m_formats[std::size_t(i)];
            int& width = m_colWidths[std::size_t(c)];
            // With width 250 and margin 20 there is room for 230; a text of 260 widens the column
            // to 280.
            if ((m_nStyle & kStyleWiden) && !(format & kNoWiden) && width - m_nMarginX < extent.cx)
                width = extent.cx + m_nMarginX;
            int& height = m_rowHeights[std::size_t(r)];
            if ((m_nStyle & kStyleHeighten) && !(format & kNoHeighten) && height - m_nMarginY < extent.cy)
                height = extent.cy + m_nMarginY;
        }
    }
    if (previous)
        dc->SelectObject(previous);
}

// Counts how many columns, from the current one on, the current text needs. Returns -1 without a
// device context, and 0 for an invalid cell, an empty text or a text too wide for the remaining
// columns.
int CAdvancedGridCtrl::GetTextColumnSpan(bool recalc)
{
    if (!m_pDC)
        return -1;
    if (recalc)
        RecalcLayout(m_pDC);
    if (!ValidCell(m_nCurCol, m_nCurRow))
        return 0;
    const int i = Index(m_nCurCol, m_nCurRow);
    if (m_texts[i].isEmpty())
        return 0;
    CFont* previous = m_pDC->SelectObject(&m_defaultFont);
    CPoint offset;
    const CSize extent = MeasureCell(m_pDC, i, &offset);
    if (previous)
        m_pDC->SelectObject(previous);
    int sum = 0;
    for (int c = m_nCurCol; c < m_nCols; ++c) {
        sum += m_colWidths[std::size_t(c)];
        // The sum must exceed text plus margin, not just equal it. With columns of 250 and margin
        // 20, a text of 300 needs more than 320 and spans 2 columns; one of 230 also takes 2, as
        // 250 is not above 250.
        if (sum > extent.cx + m_nMarginX)
            return c - m_nCurCol + 1;
    }
    return 0;
}

void CAdvancedGridCtrl::Draw(CDC* dc)
{
    if (!dc)
        return;
    const CPoint oldOrigin = dc->SetWindowOrg(m_ptOrigin);
    const int oldMode = dc->SetMapMode(MM_LOMETRIC);
    // Has to follow SetMapMode, so that text extents come in the same 0.1 mm units as the stored
    // sizes, and precede the painting, which uses the final sizes.
    RecalcLayout(dc);
    if (m_nStyle & kStyleBackground)
        DrawBackground(dc);
    // Painted over the background; the cell lines come last so that the cell fills do not cover
    // them.
    DrawCells(dc);
    if (m_nStyle & kStyleDoubleFrame)
        DrawDoubleFrame(dc);
    if (m_nStyle & kStyleCellLines)
        DrawCellLines(dc);
    dc->SetMapMode(oldMode);
    dc->SetWindowOrg(oldOrigin);
}

void CAdvancedGridCtrl::DrawOnOwnDC()
{
    Draw(m_pDC);
}

void CAdvancedGridCtrl::DrawBackground(CDC* dc)
{
    const int f = m_nFrameWidth;
    // Top is above bottom because y grows upwards. Five columns of 250 and three rows of 40 with a
    // frame of 10 give (-10, 10) to (1260, -130).
    dc->FillSolidRect(CRect(-f, f, SumWidths() + f, -SumHeights() - f), m_tableColor);
}

void CAdvancedGridCtrl::DrawCells(CDC* dc)
{
    // Text must not paint its own background, or it would wipe out the cell fill and the shadow
    // beneath it.
    const int oldBk = dc->SetBkMode(TRANSPARENT);
    CFont* previousFont = dc->SelectObject(&m_defaultFont);
    const int f = m_nFrameWidth;
    const int sumW = SumWidths();
    const int sumH = SumHeights();
    int y0 = 0;
    for (int r = 0; r < m_nRows; ++r) {
        const int height = m_rowHeights[std::size_t(r)];
        int x0 = 0;
        for (int c = 0; c < m_nCols; ++c) {
            const int width = m_colWidths[std::size_t(c)];
            const int i = Index(c, r);
            const uint32_t format = m_formats[std::size_t(i)];
            if (format & kFill)
                dc->FillSolidRect(CRect(x0, -y0, x0 + width, -y0 - height), m_cellColors[std::size_t(i)]);
            if (!m_texts[i].isEmpty()) {
                CFont* before = nullptr;
                if (format & kOwnFont)
                    before = dc->SelectObject(m_cellFonts[std::size_t(i)]);
                CSize extent = dc->GetTextExtent(m_texts[i]);
                int xc = x0;
                int yr = y0;
                if (format & kRotated) {
                    LOGFONT lf;
                    // The cell keeps just a font pointer, so the angle is read back from the font
                    // itself.
                    m_cellFonts[std::size_t(i)]->GetLogFont(&lf);
                    CPoint offset;
                    GetRotatedExtent(extent.cx, extent.cy, lf.lfEscapement, &extent, &offset);
                    xc -= offset.x;
                    yr -= offset.y;
                }
                const int w = extent.cx;
                const int h = extent.cy;
                int x = xc;
                // The first matching bit wins. Centring a text of 100 in a column of 250 starts it
                // at 125 - 50 = 75 from the cell's left edge; with no bit set it starts at the
                // edge itself, without a margin.
                if (format & kLeft)
                    x = xc + m_nMarginX / 2;
                else if (format & kCenter)
                    x = xc + width / 2 - w / 2;
                else if (format & kRight)
                    x = xc + width - m_nMarginX / 2 - w;
                else if (format & kTableCenter)
                    x = (sumW + 2 * f) / 2 - w / 2;
                int y = yr;
                // Same order of precedence vertically: a text 25 high, centred in a row of 40,
                // starts 20 - 12 = 8 below the row's top.
                if (format & kTop)
                    y = yr + m_nMarginY / 2;
                else if (format & kVCenter)
                    y = yr + height / 2 - h / 2;
                else if (format & kBottom)
                    y = yr + height - m_nMarginY / 2 - h;
                else if (format & kTableMiddle)
                    y = yr + (sumH + 2 * f) / 2 - h / 2;
                const COLORREF oldColor = dc->GetTextColor();
                // The shadow goes first, 2 units to the left and 2 up, so that the text itself
                // lies on top.
                if (format & kShadow) {
                    dc->SetTextColor(m_shadowColor);
                    dc->TextOut(x - kShadowOffset, kShadowOffset - y, m_texts[i]);
                }
                dc->SetTextColor(m_textColors[std::size_t(i)]);
                dc->TextOut(x, -y, m_texts[i]);
                dc->SetTextColor(oldColor);
                if (before)
                    dc->SelectObject(before);
            }
            x0 += width;
        }
        y0 += height;
    }
    if (previousFont)
        dc->SelectObject(previousFont);
    dc->SetBkMode(oldBk);
}

void CAdvancedGridCtrl::DrawCellLines(CDC* dc)
{
    CPen linePen(PS_SOLID, 1, m_lineColor);
    CPen* previous = dc->SelectObject(&linePen);
    int y0 = 0;
    for (int r = 0; r < m_nRows; ++r) {
        const int h = m_rowHeights[std::size_t(r)];
        int x0 = 0;
        for (int c = 0; c < m_nCols; ++c) {
            const int w = m_colWidths[std::size_t(c)];
            const int i = Index(c, r);
            const uint32_t format = m_formats[std::size_t(i)];
            // Advanced before the test below, so that cells without lines still take up their
            // width.
            x0 += w;
            if (!(format & kLineBits))
                continue;
            const int x = x0 - w;
            CPen cellPen;
            // The text colour wins if both colour bits are set; with neither, the pen stays
            // uncreated and the table's line pen is used.
            if (format & kLinesInTextColor)
                cellPen.CreatePen(PS_SOLID, 1, m_textColors[std::size_t(i)]);
            else if (format & kLinesInCellColor)
                cellPen.CreatePen(PS_SOLID, 1, m_cellColors[std::size_t(i)]);
            dc->SelectObject(cellPen.IsCreated() ? &cellPen : &linePen);
            const auto line = [dc](int x1, int y1, int x2, int y2) {
                dc->MoveTo(x1, y1);
                dc->LineTo(x2, y2);
            };
            const int top = -y0;
            const int bottom = -y0 - h;
            if (format & kLineLeft)
                line(x, top, x, bottom);
            if (format & kLineRight)
                line(x + w, top, x + w, bottom);
            if (format & kLineTop)
                line(x, top, x + w, top);
            if (format & kLineBottom)
                line(x, bottom, x + w, bottom);
            if (format & kLineRising)
                line(x, bottom, x + w, top);
            if (format & kLineFalling)
                line(x + w, bottom, x, top);
            if (format & kLineVMiddle)
                line(x + w / 2, top, x + w / 2, bottom);
            if (format & kLineHMiddle)
                line(x, top - h / 2, x + w, top - h / 2);
            // cellPen is destroyed at the end of this pass and must not be selected in the device
            // context by then.
            dc->SelectObject(&linePen);
        }
        y0 += h;
    }
    dc->SelectObject(previous ? previous : &linePen);
}

// Draws one rectangle on the edge of the cells and one m_nFrameWidth outside it, then joins their
// corners. The pen is black whatever m_lineColor is.
void CAdvancedGridCtrl::DrawDoubleFrame(CDC* dc)
{
    CPen pen(PS_SOLID, 1, 0);
    CPen* previous = dc->SelectObject(&pen);
    const int f = m_nFrameWidth;
    const int w = SumWidths();
    const int h = SumHeights();
    const CPoint inner[] = {{0, 0}, {w, 0}, {w, -h}, {0, -h}, {0, 0}};
    const CPoint outer[] = {{-f, f}, {w + f, f}, {w + f, -h - f}, {-f, -h - f}, {-f, f}};
    dc->Polyline(inner, 5);
    dc->Polyline(outer, 5);
    // Four corners suffice, as the fifth point just repeats the first to close the polyline.
    for (int k = 0; k < 4; ++k) {
        dc->MoveTo(inner[k]);
        dc->LineTo(outer[k]);
    }
    if (previous)
        dc->SelectObject(previous);
}

// The drawing methods use stored colours as they are, so a colour has to pass through here before
// it is set. The global flag overrides the device, and without a device context the colour is
// kept.
COLORREF CAdvancedGridCtrl::GetPrintColor(COLORREF color) const
{
    if (g_bPrintMonochromeGrid)
        return 0;
    // A device that reports -1 (more than 256 colours) prints in colour; only real one- and
    // two-colour devices print black.
    const int colours = m_pDC ? m_pDC->GetAttribDC()->GetDeviceCaps(NUMCOLORS) : -1;
    return colours > 0 && colours < print::kMinPrintColours ? 0 : color;
}
