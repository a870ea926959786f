/*
 * Checks how a paper code and margins become a printable area, and how the printer font, margins
 * and paper code travel to the registry and back. The round trips save, overwrite the globals and
 * load again, so that the expected values have to come from the stored bytes. The globals and the
 * Print key are shared by these tests, so a test that saves special values finishes by saving
 * ordinary ones.
 */
#include <gtest/gtest.h>

#include "model/IO.h"
#include "platform/core/Registry.h"
#include "platform/gui/PrintInfo.h"
#include "print/PrintSettings.h"

namespace {
// Margins are in hundredths of a millimetre, the area in tenths with y growing negative down the
// page. Both rectangles run left, top, right, bottom.
struct AreaCase {
    int paper;
    CRect margins;
    CRect area;
};

// Reads the stored bytes directly, so the layout is checked independently of the loading code. A
// key that cannot be opened gives an empty array.
QByteArray StoredValue(const char* name)
{
    CRegKey key;
    QByteArray value;
    if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(QStringLiteral("Print")), KEY_READ) == ERROR_SUCCESS)
        key.QueryBinaryValue(QString::fromLatin1(name), value);
    return value;
}
} // namespace

TEST(PrintSettings, PrintableAreaFollowsPaperAndMargins)
{
    // In the second case A4 is 2100 x 2970: the right edge is 2100 - 1500/10 = 1950 and the bottom
    // 2970 - 500/10 = 2920, negated. In the last, 19/10 gives 1, hence 2099.
    const AreaCase cases[] = {
        {9, CRect(1500, 1500, 1500, 1500), CRect(150, -150, 1950, -2820)},   // A4, default margins
        {9, CRect(2000, 1000, 1500, 500), CRect(200, -100, 1950, -2920)},
        {1, CRect(1500, 1500, 1500, 1500), CRect(150, -150, 1975, -2600)},   // Letter at 250 per inch
        {5, CRect(1500, 1500, 1500, 1500), CRect(150, -150, 1975, -3350)},   // Legal
        {9, CRect(1509, 1, 19, 9), CRect(150, 0, 2099, -2970)},              // divisions truncate
    };
    for (const AreaCase& c : cases)
        EXPECT_EQ(PrintableAreaOf(c.paper, c.margins), c.area) << "paper " << c.paper;
}

TEST(PrintSettings, PapersOutsideTheTableHaveTheirRealSize)
{
    int w = 0;
    int h = 0;
    // 3 5/8 inches are 920.75 tenths of a millimetre, so 920 also shows that the size is cut, not
    // rounded.
    PaperSize(38, &w, &h);   // envelope 3 5/8 x 6 1/2 inches
    EXPECT_EQ(w, 920);
    EXPECT_EQ(h, 1651);
    PaperSize(35, &w, &h);   // the table's own values, wider than high as given
    EXPECT_EQ(w, 1760);
    EXPECT_EQ(h, 1250);
    PaperSize(9999, &w, &h); // nobody knows it: A4
    EXPECT_EQ(w, 2100);
    EXPECT_EQ(h, 2970);
}

TEST(PrintSettings, MarginsMustLeaveRoom)
{
    EXPECT_TRUE(MarginsLeaveRoom(9, CRect(1500, 1500, 1500, 1500)));
    // Two margins of 10500 take 1050 + 1050 = 2100, the whole A4 width; an area of zero width is
    // refused.
    EXPECT_FALSE(MarginsLeaveRoom(9, CRect(10500, 1500, 10500, 1500)));
    EXPECT_FALSE(MarginsLeaveRoom(11, CRect(1500, 10500, 1500, 10500)));
    // A negative margin is refused even though it leaves plenty of room.
    EXPECT_FALSE(MarginsLeaveRoom(9, CRect(-100, 1500, 1500, 1500)));
}

TEST(PrintSettings, FontAndMarginsRoundTripThroughTheirRegistryBytes)
{
    g_PrinterFont = DefaultPrinterFont();
    g_PrinterFont.lfHeight = -21;
    g_PrinterFont.SetFaceName(QStringLiteral("Times New Roman"));
    g_PaperMargins = CRect(2000, 1000, 1500, 500);
    ASSERT_TRUE(SavePrinterFontAndMargins());

    const QByteArray font = StoredValue("PrinterFont");
    // Five 4-byte numbers, eight single bytes and 32 bytes of face name make 60, which puts the
    // weight at 16, the character set at 23 and the name at 28. Numbers are little-endian.
    ASSERT_EQ(font.size(), 60);
    EXPECT_EQ(font.left(4), QByteArray::fromHex("ebffffff"));          // -21
    EXPECT_EQ(font.mid(16, 4), QByteArray::fromHex("90010000"));       // weight 400
    EXPECT_EQ(font.at(23), char(1));                                   // DEFAULT_CHARSET
    EXPECT_EQ(font.mid(28, 16), QByteArray("Times New Roman\0", 16));
    EXPECT_EQ(StoredValue("PaperMargins"), QByteArray::fromHex("d0070000e8030000dc050000f4010000"));

    g_PrinterFont = DefaultPrinterFont();
    g_PaperMargins = CRect();
    LoadPrinterFontAndMargins();
    EXPECT_EQ(g_PrinterFont.lfHeight, -21);
    EXPECT_EQ(g_PrinterFont.FaceName(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(g_PaperMargins, CRect(2000, 1000, 1500, 500));

    // A short margins value is not taken; the current margins stay.
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, CIO::KeyPath(QStringLiteral("Print"))), ERROR_SUCCESS);
    // Eight bytes are only half of the four 4-byte numbers a margins rectangle needs.
    key.SetBinaryValue(QStringLiteral("PaperMargins"), QByteArray(8, '\0'));
    LoadPrinterFontAndMargins();
    EXPECT_EQ(g_PaperMargins, CRect(2000, 1000, 1500, 500));
    g_PrinterFont = DefaultPrinterFont();
    g_PaperMargins = CRect(1500, 1500, 1500, 1500);
    // Saving also replaces the short value written above, which would otherwise stay in the
    // registry.
    SavePrinterFontAndMargins();
}

TEST(PrintSettings, ThePaperIsKept)
{
    AfxGetPrinterSettings().paperCode = 11;   // A5
    ASSERT_TRUE(SavePrinterFontAndMargins());
    AfxGetPrinterSettings() = CPrinterSettings();
    LoadPrinterFontAndMargins();
    EXPECT_EQ(AfxGetPrinterSettings().paperCode, 11);
    // A code no paper has is not taken.
    CRegKey key;
    ASSERT_EQ(key.Create(HKEY_CURRENT_USER, CIO::KeyPath(QStringLiteral("Print"))), ERROR_SUCCESS);
    // The settings are not reset between passes, so the 11 expected is the code still held in
    // memory.
    for (uint32_t unknown : {0u, 9999u, 0xFFFFFFFFu}) {
        key.SetDWORDValue(QStringLiteral("PaperSize"), unknown);
        LoadPrinterFontAndMargins();
        EXPECT_EQ(AfxGetPrinterSettings().paperCode, 11) << unknown;
    }
    AfxGetPrinterSettings() = CPrinterSettings();
    SavePrinterFontAndMargins();
}

TEST(PrintSettings, FontDialogSizesBecomeScreenHeights)
{
    // At 96 dots per inch a height is points * 96 / 72, rounded and negated: 10 points give 13.33,
    // so -13, and 14 give 18.67, so -19.
    const int points[] = {12, 9, 10, 14};
    const int heights[] = {-16, -12, -13, -19};
    for (std::size_t i = 0; i < std::size(points); ++i) {
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(points[i]);
        font.setBold(i == 3);
        const LOGFONT lf = LogFontFromFont(font, DefaultPrinterFont());
        EXPECT_EQ(lf.lfHeight, heights[i]) << points[i] << " points";
        EXPECT_EQ(lf.lfWeight, i == 3 ? 700 : 400);
        EXPECT_EQ(lf.lfCharSet, 1);
    }
    EXPECT_DOUBLE_EQ(FontFromLogFont(DefaultPrinterFont()).pointSizeF(), 12.0);
}

TEST(PrintSettings, UpdatePaperMetricsUsesTheApplicationsPaper)
{
    CPrinterSettings& printer = AfxGetPrinterSettings();
    const int saved = printer.paperCode;
    g_PaperMargins = CRect(1500, 1500, 1500, 1500);
    // The paper code comes from the shared settings here, so the result must equal the Letter case
    // of the area table.
    printer.paperCode = 1;
    UpdatePaperMetrics();
    EXPECT_EQ(g_PrintableArea, CRect(150, -150, 1975, -2600));
    printer.paperCode = saved;
}
