#pragma once

#include "platform/gui/GdiObjects.h"
#include "platform/gui/Geometry.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CDC;

// 1 while a printout is black and white; tables then print every colour black.
extern int g_bPrintMonochromeGrid;

// A table drawn on a device context in 0.1 mm (MM_LOMETRIC), laid out from its top-left corner
// downwards. Not a window: a print layout builds one on the stack per table, fills, sizes,
// measures and draws it. Cells are addressed by (column, row) from the top-left; indices at or
// beyond the counts are ignored by the setters and read as -1 by the measures.
class CAdvancedGridCtrl
{
public:
    struct structFA {
        CFont font;
        QString face;
        int height = 0;
        int weight = 0;
        int escapement = 0;
    };

    explicit CAdvancedGridCtrl(CDC* dc);
    virtual ~CAdvancedGridCtrl();
    CAdvancedGridCtrl(const CAdvancedGridCtrl&) = delete;
    CAdvancedGridCtrl& operator=(const CAdvancedGridCtrl&) = delete;

    // Style word.
    static constexpr uint32_t kStyleWiden = 0x1;
    static constexpr uint32_t kStyleHeighten = 0x2;
    static constexpr uint32_t kStyleCellLines = 0x4;
    static constexpr uint32_t kStyleDoubleFrame = 0x8;
    static constexpr uint32_t kStyleBackground = 0x10;
    // Format word.
    static constexpr uint32_t kLeft = 0x1;
    static constexpr uint32_t kRight = 0x2;
    static constexpr uint32_t kCenter = 0x4;
    static constexpr uint32_t kTop = 0x8;
    static constexpr uint32_t kVCenter = 0x10;
    static constexpr uint32_t kBottom = 0x20;
    static constexpr uint32_t kFill = 0x40;
    static constexpr uint32_t kOwnFont = 0x80;
    static constexpr uint32_t kShadow = 0x100;
    static constexpr uint32_t kLineLeft = 0x200;
    static constexpr uint32_t kLineRight = 0x400;
    static constexpr uint32_t kLineTop = 0x800;
    static constexpr uint32_t kLineBottom = 0x1000;
    static constexpr uint32_t kNoWiden = 0x2000;
    static constexpr uint32_t kNoHeighten = 0x4000;
    static constexpr uint32_t kLineVMiddle = 0x8000;
    static constexpr uint32_t kLineHMiddle = 0x10000;
    static constexpr uint32_t kLineRising = 0x20000;
    static constexpr uint32_t kLineFalling = 0x40000;
    static constexpr uint32_t kLinesInTextColor = 0x80000;
    static constexpr uint32_t kLinesInCellColor = 0x100000;
    static constexpr uint32_t kTableCenter = 0x200000;
    static constexpr uint32_t kRotated = 0x400000;
    static constexpr uint32_t kTableMiddle = 0x800000;
    static constexpr uint32_t kLineBits = 0x79E00;

    void SetDefaults();
    void SetCols(int count);
    void SetRows(int count);
    int GetCols() const { return m_nCols; }
    int GetRows() const { return m_nRows; }
    void SetMargins(int horizontal, int vertical);
    void SetFrameWidth(int width) { m_nFrameWidth = width; }
    uint32_t GetStyle() const { return m_nStyle; }
    void SetStyle(uint32_t style) { m_nStyle = style; }
    void SetOrigin(int x, int y);
    CPoint GetOrigin() const { return CPoint(-m_ptOrigin.x, -m_ptOrigin.y); }
    void SetFont(const QString& face, int height, int weight);
    void SetLineColor(COLORREF color) { m_lineColor = color; }
    void SetTableColor(COLORREF color) { m_tableColor = color; }
    void SetShadowColor(COLORREF color) { m_shadowColor = color; }

    void SetCurrentCell(int column, int row);
    int GetCurrentColumn() const { return m_nCurCol; }
    int GetCurrentRow() const { return m_nCurRow; }
    void SetText(const QString& text);
    void SetCellText(int column, int row, const QString& text);
    QString GetCellText(int column, int row) const;
    uint32_t GetCellFormat() const;
    uint32_t GetCellFormatAt(int column, int row) const;
    void SetCellFormat(uint32_t format);
    void AddCellFormat(uint32_t bits);
    void SetCellFormatBits(uint32_t bits);
    void SetAllFormats(uint32_t format);
    void SetAlignLeft();
    void SetAlignCenter();
    void SetAlignRight();
    void SetVAlignCenter();
    void SetVAlignBottom();
    void SetCellFont(const QString& face, int height, int weight, int escapement);
    void SetCellTextColor(COLORREF color);
    void SetCellColor(COLORREF color);
    void SetAllColors(COLORREF color);
    COLORREF GetCellTextColor(int column, int row) const;
    COLORREF GetCellColor(int column, int row) const;
    // Fonts made for cells so far (shared by cells of the same face, height, weight, escapement).
    int CachedFontCount() const { return int(m_fontCache.size()); }

    void SetColumnWidth(int column, int width);
    void SetCurrentColumnWidth(int width);
    void SetRowHeight(int row, int height);
    void SetCurrentRowHeight(int height);
    void SetAllColumnWidths(int width);
    void SetAllRowHeights(int height);
    void SetAllSizes(int width, int height);
    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;
    int GetCurrentRowHeight(bool recalc);
    int GetRowsHeight(bool recalc);
    int GetColumnsWidth(bool recalc);
    int GetTotalHeight(bool recalc);
    int GetTotalWidth(bool recalc);
    int GetTextColumnSpan(bool recalc);
    void RecalcLayout(CDC* dc);

    void Draw(CDC* dc);
    void DrawOnOwnDC();
    COLORREF GetPrintColor(COLORREF color) const;

    // Width, height and offset of the bounding box of a text of cx x cy turned by an escapement
    // (tenths of a degree).
    static void GetRotatedExtent(int cx, int cy, int escapement, CSize* size, CPoint* offset);

private:
    bool ValidCell(int column, int row) const;
    int Index(int column, int row) const { return column + m_nCols * row; }
    void ResetCells();
    void DeleteFonts();
    CFont* GetCachedFont(const QString& face, int height, int weight, int escapement);
    int ColumnStart(int column) const;
    int RowStart(int row) const;
    int SumWidths() const;
    int SumHeights() const;
    // The extent of a cell's text as it is drawn, with the offset of a rotated text.
    CSize MeasureCell(CDC* dc, int index, CPoint* offset) const;
    void DrawBackground(CDC* dc);
    void DrawCells(CDC* dc);
    void DrawCellLines(CDC* dc);
    void DrawDoubleFrame(CDC* dc);

    std::vector<std::unique_ptr<structFA>> m_fontCache;
    std::vector<CFont*> m_cellFonts;
    COLORREF m_lineColor = 0;
    CDC* m_pDC = nullptr;
    COLORREF m_tableColor = 0xFFFFFF;
    int m_nFrameWidth = 10;
    int m_nMarginX = 20;
    int m_nMarginY = 10;
    uint32_t m_nStyle = 31;
    COLORREF m_shadowColor = 0xC0C0C0;
    CFont m_defaultFont;
    std::vector<uint32_t> m_cellColors;
    std::vector<uint32_t> m_textColors;
    std::vector<uint32_t> m_formats;
    int m_nCurCol = 0;
    int m_nCurRow = 0;
    CPoint m_ptOrigin;
    QStringList m_texts;
    std::vector<int> m_rowHeights;
    std::vector<int> m_colWidths;
    int m_nRows = 3;
    int m_nCols = 5;
};
