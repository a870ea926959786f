/*
 * Holds the program-wide printer font, paper margins and printable area, and keeps font, margins
 * and paper code in the user's registry. Margins are in 0.01 mm, paper sizes and the printable
 * area in 0.1 mm, hence the divisions by 10. Loading does not touch g_PrintableArea:
 * UpdatePaperMetrics has to run after a change of paper or margins. The font record is converted
 * to and from QFont at 96 dpi.
 */
#include "print/PrintSettings.h"

#include "model/IO.h"
#include "platform/core/Registry.h"
#include "platform/gui/PrintInfo.h"
#include "print/PrintConstants.h"

#include <QFontInfo>

#include <cmath>
#include <cstring>

namespace {
const QString kKey = QStringLiteral("Print");
const QString kValFont = QStringLiteral("PrinterFont");
const QString kValMargins = QStringLiteral("PaperMargins");
const QString kValPaper = QStringLiteral("PaperSize");
constexpr int kMarginsBytes = 16;
constexpr double kScreenDpi = 96.0;
constexpr double kPointsPerInch = 72.0;

struct PaperRow {
    int code;
    int width;
    int height;
};
// Sizes in inches are stored as inches x 250, metric ones in 0.1 mm; all are used as 0.1 mm.
constexpr PaperRow kPapers[] = {
    {1, 2125, 2750},  {2, 2125, 2750},  {3, 2750, 4250},  {4, 4250, 2750},   {5, 2125, 3500},  {6, 1375, 2125},
    {7, 1800, 2625},  {8, 2970, 4200},  {9, 2100, 2970},  {10, 2100, 2970},  {11, 1480, 2100}, {12, 2500, 3540},
    {13, 1820, 2570}, {14, 2125, 3250}, {15, 2150, 2750}, {16, 2500, 3500},  {17, 2750, 4250}, {18, 2125, 2750},
    {19, 925, 2175},  {20, 1025, 2375}, {21, 1125, 2575}, {22, 1175, 2750},  {23, 1250, 2875}, {24, 4250, 5500},
    {25, 5500, 8500}, {26, 8500, 11000}, {27, 1100, 2200}, {28, 1620, 2290}, {29, 3240, 4580}, {30, 2290, 3240},
    {31, 1140, 1620}, {32, 1140, 2290}, {33, 2500, 3530}, {34, 1760, 2500},  {35, 1760, 1250}, {36, 1100, 2300},
    {37, 950, 1875},  {40, 2125, 3000}, {41, 2125, 3250},
};

// Stores left, top, right, bottom as 32-bit integers, low byte first, whatever the machine's byte
// order: 1000 becomes E8 03 00 00. ReadInt is the inverse, so both must change together.
QByteArray MarginsBytes(const CRect& r)
{
    QByteArray out(kMarginsBytes, '\0');
    char* p = out.data();
    for (int32_t v : {int32_t(r.left), int32_t(r.top), int32_t(r.right), int32_t(r.bottom)}) {
        for (int i = 0; i < 4; ++i)
            *p++ = char((uint32_t(v) >> (8 * i)) & 0xFF);
    }
    return out;
}

int32_t ReadInt(const char* p)
{
    uint32_t v = 0;
    // The uint8_t step stops a byte such as E8 from being sign-extended and setting all the higher
    // bits.
    for (int i = 0; i < 4; ++i)
        v |= uint32_t(uint8_t(p[i])) << (8 * i);
    return int32_t(v);
}
} // namespace

LOGFONT DefaultPrinterFont()
{
    LOGFONT lf;
    // A height of 16 at 96 dpi is 12 points; FontFromLogFont ignores the sign.
    lf.lfHeight = -16;
    lf.lfWeight = 400;
    lf.lfCharSet = 1;
    lf.SetFaceName(QStringLiteral("Arial"));
    return lf;
}

LOGFONT g_PrinterFont = DefaultPrinterFont();
CRect g_PaperMargins(print::kDefaultMargin, print::kDefaultMargin, print::kDefaultMargin, print::kDefaultMargin);
CRect g_MinPaperMargins(0, 0, 0, 0);
// Stays empty until UpdatePaperMetrics fills it.
CRect g_PrintableArea;

void LoadPrinterFontAndMargins()
{
    CRegKey key;
    // With no stored key, the font, margins and paper code keep their present values.
    if (key.Open(HKEY_CURRENT_USER, CIO::KeyPath(kKey), KEY_READ) != ERROR_SUCCESS)
        return;
    QByteArray font;
    // The stored bytes fill the record from its start, as the registry fills a buffer.
    if (key.QueryBinaryValue(kValFont, font) == ERROR_SUCCESS && font.size() <= LOGFONT::kRecordSize) {
        // Starting from the current font means a shorter stored record replaces only its leading
        // bytes and the remaining fields survive.
        QByteArray record = g_PrinterFont.ToBytes();
        std::memcpy(record.data(), font.constData(), std::size_t(font.size()));
        LOGFONT::FromBytes(record, g_PrinterFont);
    }
    QByteArray margins;
    // The exact length matters, because the four reads below cover all 16 bytes.
    if (key.QueryBinaryValue(kValMargins, margins) == ERROR_SUCCESS && margins.size() == kMarginsBytes) {
        const char* p = margins.constData();
        g_PaperMargins = CRect(ReadInt(p), ReadInt(p + 4), ReadInt(p + 8), ReadInt(p + 12));
    }
    // A paper nobody knows any more is not taken.
    uint32_t paper = 0;
    int width = 0, height = 0;
    if (key.QueryDWORDValue(kValPaper, paper) == ERROR_SUCCESS && paper > 0 && paper < 0x10000 &&
        PaperSizeOfCode(int(paper), &width, &height))
        AfxGetPrinterSettings().paperCode = int(paper);
}

bool SavePrinterFontAndMargins()
{
    CRegKey key;
    if (key.Create(HKEY_CURRENT_USER, CIO::KeyPath(kKey)) != ERROR_SUCCESS)
        return false;
    // Each result gets its own variable so that one failed write does not keep the others from
    // being tried, as a single && chain would.
    const bool font = key.SetBinaryValue(kValFont, g_PrinterFont.ToBytes()) == ERROR_SUCCESS;
    const bool margins = key.SetBinaryValue(kValMargins, MarginsBytes(g_PaperMargins)) == ERROR_SUCCESS;
    const bool paper = key.SetDWORDValue(kValPaper, uint32_t(AfxGetPrinterSettings().paperCode)) == ERROR_SUCCESS;
    return font && margins && paper;
}

void PaperSize(int paperCode, int* width, int* height)
{
    for (const PaperRow& row : kPapers) {
        if (row.code == paperCode) {
            *width = row.width;
            *height = row.height;
            return;
        }
    }
    // Codes outside the table are looked up elsewhere, and an unknown one ends as paper 9. The
    // recursion stops there because 9 is in kPapers.
    if (!PaperSizeOfCode(paperCode, width, height))
        PaperSize(9, width, height);
}

CRect PrintableAreaOf(int paperCode, const CRect& m)
{
    int w = 0;
    int h = 0;
    PaperSize(paperCode, &w, &h);
    // Y runs downwards as negative numbers, so top is greater than bottom. Paper 9 (2100 by 2970)
    // with margins of 1000 gives 100, -100, 2000, -2870.
    return CRect(m.left / 10, -(m.top / 10), w - m.right / 10, m.bottom / 10 - h);
}

void UpdatePaperMetrics()
{
    g_PrintableArea = PrintableAreaOf(AfxGetPrinterSettings().paperCode, g_PaperMargins);
}

bool MarginsLeaveRoom(int paperCode, const CRect& margins)
{
    if (margins.left < 0 || margins.top < 0 || margins.right < 0 || margins.bottom < 0)
        return false;
    const CRect area = PrintableAreaOf(paperCode, margins);
    // Margins that meet leave no room either: 10500 left and right on paper 9 puts both edges at
    // 1050, and the test fails.
    return area.right > area.left && area.bottom < area.top;
}

QFont FontFromLogFont(const LOGFONT& lf)
{
    QFont font(lf.FaceName().isEmpty() ? QStringLiteral("Arial") : lf.FaceName());
    // Height 0 counts as 16, giving 16 * 72 / 96 = 12 points.
    const int height = lf.lfHeight == 0 ? 16 : std::abs(lf.lfHeight);
    font.setPointSizeF(height * kPointsPerInch / kScreenDpi);
    // Weight 0 means normal, 400; the clamp keeps other values within the range QFont accepts.
    font.setWeight(QFont::Weight(std::clamp(lf.lfWeight == 0 ? 400 : int(lf.lfWeight), 1, 1000)));
    font.setItalic(lf.lfItalic != 0);
    return font;
}

LOGFONT LogFontFromFont(const QFont& font, const LOGFONT& base)
{
    // Fields that QFont does not supply here, such as the character set, are carried over from
    // base.
    LOGFONT lf = base;
    // pointSizeF() is -1 for a font sized in pixels, so the resolved font is asked instead.
    const double points = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
    // Rounding to whole units makes the round trip inexact: 10 points become -13, which reads back
    // as 9.75.
    lf.lfHeight = -int(std::lround(points * kScreenDpi / kPointsPerInch));
    lf.lfWeight = font.weight();
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.SetFaceName(font.family());
    return lf;
}
