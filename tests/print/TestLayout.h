#pragma once

// A small print layout of the tests: a cover, a chart page and a data sheet over two pages, each
// with the border, a coloured table and its page number, so the print path can be checked
// without the chart kinds' own layouts.
#include "platform/gui/DC.h"
#include "print/AdvancedGridCtrl.h"
#include "print/Print.h"
#include "print/PrintObject.h"

class TestLayout : public CPrint
{
public:
    static constexpr COLORREF kRed = 0x0000FF;
    static constexpr COLORREF kBlue = 0xFF0000;

    void DrawCoverPage() override { Block(QStringLiteral("Portada de prueba"), kRed); }
    void DrawChartPage() override
    {
        Block(QStringLiteral("Página del gráfico"), kBlue);
        DrawChartWheel();
    }
    // The print path without interpretation texts.
    void PrintTexts() override {}
    void DrawDataSheetPage() override
    {
        Block(QStringLiteral("Hoja de datos"), kRed);
        NewPage();
        Block(QStringLiteral("Hoja de datos, sigue"), kBlue);
    }

private:
    void Block(const QString& title, COLORREF colour)
    {
        DrawPageBorder();
        const int u = GetUnit();
        CAdvancedGridCtrl grid(GetDC());
        grid.SetCols(2);
        grid.SetRows(2);
        grid.SetAllSizes(20 * u, 4 * u);
        grid.SetFrameWidth(u / 2);
        grid.SetStyle(CAdvancedGridCtrl::kStyleDoubleFrame | CAdvancedGridCtrl::kStyleCellLines);
        grid.SetFont(QStringLiteral("Arial"), GetTextHeight(), 400);
        grid.SetCurrentCell(0, 0);
        grid.SetCellFormat(0x11 | CAdvancedGridCtrl::kFill | CAdvancedGridCtrl::kLineBottom);
        grid.SetCellColor(grid.GetPrintColor(GetPrintColor(colour)));
        grid.SetCurrentCell(1, 1);
        grid.SetText(title);
        grid.SetCellTextColor(grid.GetPrintColor(GetPrintColor(colour)));
        grid.SetOrigin(GetFrame().left, GetFrame().top - 2 * u);
        grid.DrawOnOwnDC();
        DrawPageNumber(GetPages()->GetPageCount() + 1);
    }
};
