// The aspect grid's geometry, the cells it writes back and what a paint records; the label's
// chained setters.
#include "controls/Aspectarium.h"
#include "controls/Label.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/DC.h"
#include "platform/gui/MetaFileDC.h"
#include "platform/gui/SymbolFont.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <vector>

namespace {

CAspectarium::PlanetInfo Head(int key, QChar glyph)
{
    CAspectarium::PlanetInfo p;
    p.key = key;
    p.glyph = QString(glyph) + QStringLiteral("xyz");
    p.colour = RGB(10, 20, key);
    return p;
}

CAspectarium::CAspectInfo Cell(int key1, int key2, QChar glyph)
{
    CAspectarium::CAspectInfo a;
    a.column = key1;
    a.row = key2;
    a.key1 = key1;
    a.key2 = key2;
    a.aspectGlyph = QString(glyph);
    a.colour = RGB(200, 0, 0);
    return a;
}

std::vector<MetaRecord> Record(CAspectarium& grid, const CRect& client)
{
    CMetaFileDC meta;
    meta.Create();
    grid.Draw(meta, client);
    return meta.Records();
}

std::vector<CRect> Fills(const std::vector<MetaRecord>& records, COLORREF colour)
{
    std::vector<CRect> out;
    for (const MetaRecord& r : records) {
        if (r.op == MetaOp::FillSolidRect && COLORREF(r.args[4]) == (colour & 0xFFFFFF))
            out.emplace_back(r.args[0], r.args[1], r.args[2], r.args[3]);
    }
    return out;
}

}  // namespace

TEST(Aspectarium, CellSizeComesFromTheShorterSideAndTheLargerHeadCount)
{
    struct Case {
        int columns;
        int rows;
        int twoChart;
        int width;
        int height;
        int cell;
    };
    const Case cases[] = {
        {0, 0, 0, 100, 300, 50},  // no bodies: n = 2
        {10, 0, 0, 600, 240, 20}, // wider than high: the height counts
        {10, 0, 0, 240, 600, 20},
        {3, 12, 1, 280, 280, 20}, // square form: the larger count
        {12, 3, 0, 280, 280, 20}, // triangle form ignores the rows
    };
    for (const Case& c : cases) {
        CAspectarium grid;
        for (int i = 0; i < c.columns; ++i)
            grid.m_Planets1.push_back(Head(i, u'a'));
        for (int i = 0; i < c.rows; ++i)
            grid.m_Planets2.push_back(Head(i, u'b'));
        grid.m_nTwoChart = c.twoChart;
        Record(grid, CRect(0, 0, c.width, c.height));
        EXPECT_EQ(grid.m_nCellSize, c.cell) << c.columns << " " << c.width << "x" << c.height;
        EXPECT_EQ(grid.m_nHeadWidth, c.cell);
    }
}

// Every aspect glyph of the symbol font, the wide opposition among them, stays inside its cell's
// lines, at a small and a large cell size.
TEST(Aspectarium, AspectGlyphsStayInsideTheirCells)
{
    ASSERT_TRUE(RegisterSymbolFont());
    const QString glyphs = QStringLiteral("@ABCFDEGHJI");
    CAspectarium grid;
    for (int key = 0; key < 12; ++key)
        grid.m_Planets1.push_back(Head(key, QChar(u'p')));
    for (int i = 0; i < int(glyphs.size()); ++i)
        grid.m_Aspects.push_back(Cell(i, 11, glyphs[i]));
    for (const int side : {260, 520}) {
        SCOPED_TRACE(side);
        QImage image(side, side, QImage::Format_RGB32);
        {
            CImageDC dc(image);
            grid.Draw(dc, CRect(0, 0, side, side));
        }
        const int c = grid.m_nCellSize;
        const int d = grid.m_nHeadWidth;
        ASSERT_GT(c, 5);
        std::vector<int> inked(glyphs.size(), 0);
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const QRgb p = image.pixel(x, y);
                // The glyphs' red, smoothed or not; the heads are near black.
                if (qRed(p) < 150 || qGreen(p) > 120 || qBlue(p) > 120)
                    continue;
                const int column = (x - d) / c;
                const bool inside = x >= d && y >= 11 * c + d && y < 12 * c + d - 1 && column < int(glyphs.size()) &&
                                    x > column * c + d - 1 && x < (column + 1) * c + d - 1;
                EXPECT_TRUE(inside) << "ink at " << x << "," << y;
                if (inside)
                    ++inked[std::size_t(column)];
            }
        for (int i = 0; i < int(glyphs.size()); ++i)
            EXPECT_GT(inked[std::size_t(i)], 3) << "glyph " << i;
    }
}

TEST(Aspectarium, PaintWritesCellsFromTheKeysAndMarksTheSelectedOne)
{
    CAspectarium grid;
    // Bodies 0, 3, 7 in display order: 7 is the third head.
    for (int key : {0, 3, 7})
        grid.m_Planets1.push_back(Head(key, QChar(u'A' + key)));
    grid.m_Aspects = {Cell(3, 7, u'q'), Cell(0, 7 | 0x40, u'w'), Cell(9, 7, u'e')};
    grid.m_nCurrentA = 3;
    grid.m_nCurrentB = 7;
    const CRect client(0, 0, 250, 250); // n = 5, c = 50
    const auto records = Record(grid, client);
    EXPECT_EQ(grid.m_Aspects[0].column, 1);
    EXPECT_EQ(grid.m_Aspects[0].row, 2);
    EXPECT_EQ(grid.m_Aspects[1].column, 0); // the chart-2 mark finds the same head
    EXPECT_EQ(grid.m_Aspects[1].row, 2);
    EXPECT_EQ(grid.m_Aspects[2].column, 9); // an unknown key keeps its value
    // A repaint without a refill puts every aspect in the same cell.
    Record(grid, client);
    EXPECT_EQ(grid.m_Aspects[0].column, 1);
    EXPECT_EQ(grid.m_Aspects[0].row, 2);

    // Three cells below the diagonal; the selected one (column 1, row 2) on the button face.
    EXPECT_EQ(Fills(records, GetSysColor(COLOR_INFOBK)).size(), 3u);
    const auto selected = Fills(records, GetSysColor(COLOR_BTNFACE));
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], CRect(1 * 50 + 50 - 1, 2 * 50 + 50 - 1, 2 * 50 + 50, 3 * 50 + 50));
    int outlines = 0;
    for (const MetaRecord& r : records)
        outlines += r.op == MetaOp::Rectangle;
    EXPECT_EQ(outlines, 3);

    // Heads on the diagonal show only their first character; the aspect glyphs follow.
    QString drawn;
    for (const MetaRecord& r : records) {
        if (r.op == MetaOp::TextOut || r.op == MetaOp::ExtTextOut)
            drawn += r.text;
    }
    EXPECT_EQ(drawn, QStringLiteral("ADHqwe"));
}

TEST(Aspectarium, SquareFormHeadsRowsWithTheSecondChartAndSelectsNothingUnknown)
{
    CAspectarium grid;
    grid.m_nTwoChart = 1;
    grid.m_Planets1 = {Head(0, u'A'), Head(1, u'B')};
    grid.m_Planets2 = {Head(5, u'F'), Head(4, u'E'), Head(6, u'G')};
    grid.m_Aspects = {Cell(1, 4 | 0x40, u'x')};
    grid.m_nCurrentA = 20;
    grid.m_nCurrentB = 20;
    const auto records = Record(grid, CRect(0, 0, 100, 100)); // n = 5, c = 20
    EXPECT_EQ(grid.m_Aspects[0].column, 1);
    EXPECT_EQ(grid.m_Aspects[0].row, 1);
    EXPECT_EQ(Fills(records, GetSysColor(COLOR_INFOBK)).size(), 6u);
    EXPECT_TRUE(Fills(records, GetSysColor(COLOR_BTNFACE)).empty());
}

TEST(Aspectarium, PaintShowsTheWindowColourWhenEmpty)
{
    QWidget parent;
    parent.resize(120, 80);
    CAspectarium grid;
    ASSERT_TRUE(grid.Create(nullptr, 1059, QRect(0, 0, 120, 80)));
    grid.GetWidget()->setParent(&parent);
    const QImage image = grid.GetWidget()->grab().toImage();
    EXPECT_EQ(grid.m_nCellSize, 40);
    EXPECT_EQ(image.pixel(60, 40), QColorFromRef(GetSysColor(COLOR_WINDOW)).rgb());
}

TEST(Label, ChainedSettersGiveTheTitleStrip)
{
    CLabel label;
    ASSERT_TRUE(label.Create(nullptr, 1057, QRect(0, 0, 200, 20)));
    CLabel& same = label.SetTitleStripStyle();
    EXPECT_EQ(&same, &label);
    label.SetWindowText(QStringLiteral("Planetas"));
    LOGFONT lf;
    ASSERT_TRUE(label.GetFont().GetLogFont(&lf));
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_EQ(lf.lfItalic, 0);
    EXPECT_EQ(lf.FaceName(), QStringLiteral("Ms Sans Serif"));

    CMetaFileDC meta;
    meta.Create();
    label.Draw(meta, CRect(0, 0, 200, 20));
    bool background = false;
    QString text;
    for (const MetaRecord& r : meta.Records()) {
        if ((r.op == MetaOp::FillRect || r.op == MetaOp::FillSolidRect) && r.args.size() >= 4 && r.args[2] == 200)
            background = true;
        if (r.op == MetaOp::TextOut || r.op == MetaOp::ExtTextOut)
            text += r.text;
    }
    EXPECT_TRUE(background);
    EXPECT_EQ(text, QStringLiteral("Planetas"));

    // A long face name is cut to what the font record holds.
    label.SetFontName(QString(40, u'x'));
    EXPECT_EQ(label.GetLogFont().FaceName().size(), 31);
}
