/*
 * Checks an edit for geographic positions, which shows degrees, minutes and, if wanted, seconds in
 * a fixed mask. Two flags choose the mask: longitude has three degree digits and latitude two, and
 * the seconds can be left off. The value goes in as signed seconds of arc, but the text has no
 * sign; the edit keeps it apart and puts it back when the parts are read. Typing overwrites digits
 * inside the mask, and limits that the mask does not enforce are applied on reading.
 */
#include "EditsFixture.h"

#include "input/EditPlace.h"

namespace {

const QChar kDeg(0xB0);

// Keeps the tables in plain ASCII.
QString Mask(const char* text)
{
    // "d" in the fixtures stands for the degree sign.
    QString out = QString::fromLatin1(text);
    out.replace(QLatin1Char('d'), kDeg);
    return out;
}

// The parent is declared first, so it outlives the edit created on it. The two flags are set after
// Initialize and before a test writes text or a value.
struct PlaceEdit
{
    PlaceEdit(int longitude, int seconds)
    {
        edit.Create(QRect(0, 0, 100, 22), &parent, 1035);
        edit.Initialize();
        edit.m_bLongitude = longitude;
        edit.m_bSeconds = seconds;
    }
    EditParent parent;
    CEditPlace edit;
};

}  // namespace

TEST(EditPlace, SetValueWritesTheMaskAndKeepsTheSign)
{
    struct Row
    {
        int longitude;
        int seconds;
        int value;
        const char* text;
        int degrees;
        int minutes;
        int secs;
    };
    // -12345 is 3 * 3600 + 25 * 60 + 45 with a minus; without seconds the 45 is dropped, giving
    // -3, -25 and 0. Each part carries the sign, the text does not.
    const Row rows[] = {
        {0, 0, -12345, "03d25'", -3, -25, 0},
        {1, 1, 648000, "180d00'00", 180, 0, 0},
        {1, 1, -13302, "003d41'42", -3, -41, -42},
        {0, 1, 324000, "90d00'00", 90, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        PlaceEdit p(row.longitude, row.seconds);
        p.edit.SetValue(row.value);
        EXPECT_EQ(p.edit.GetWindowText(), Mask(row.text));
        EXPECT_EQ(p.edit.m_nSign, row.value < 0 ? -1 : 1);
        EXPECT_EQ(p.edit.GetDegrees(), row.degrees);
        EXPECT_EQ(p.edit.GetMinutes(), row.minutes);
        EXPECT_EQ(p.edit.GetSeconds(), row.secs);
        EXPECT_GE(p.parent.textChanges, 1) << "EN_CHANGE reaches the parent";
    }
}

TEST(EditPlace, TypingTable)
{
    struct Row
    {
        int longitude;
        int seconds;
        const char* start;
        int caret;
        const char* keys;
        const char* text;
        int caretAfter;
    };
    // Caret positions in the longitude mask: degrees 0 to 2, sign 3, minutes 4 to 5, mark 6,
    // seconds 7 to 8. For latitude, everything after the degrees lies one lower.
    const Row rows[] = {
        {1, 1, "000d00'00", 0, "19", "109d00'00", 4},   // 1, 9: the 9 is the third degree digit
        {1, 1, "000d00'00", 0, "5", "050d00'00", 2},   // 2-9 first: a two-digit start, 5x degrees
        {1, 1, "090d00'00", 0, "1", "179d00'00", 1},    // at most 179 degrees
        {1, 1, "000d00'00", 0, "17955", "179d55'00", 7},
        {1, 1, "000d00'00", 4, "7", "000d07'00", 7},    // 7 as first minute digit: 07
        {1, 1, "000d00'00", 3, "2", "000d20'00", 5},    // a digit on the degree sign goes on
        {1, 1, "000d00'00", 6, "38", "000d00'38", 9},
        {1, 1, "000d00'00", 7, "9", "000d00'09", 9},
        {1, 1, "000d00'00", 0, ".", "000d00'00", 0},    // "." only on a separator
        {1, 1, "000d00'00", 3, ".", "000d00'00", 4},
        {1, 0, "000d00'", 6, "5.", "000d00'", 6},       // without seconds nothing from the mark on
        {0, 1, "00d00'00", 0, "95", "90d50'00", 4},     // 9, 5: 90 degrees, 5 to the minutes
        {0, 1, "00d00'00", 0, "90", "90d00'00", 2},
        {0, 1, "00d00'00", 0, "4512", "45d12'00", 6},
        {0, 1, "00d00'00", 3, "8", "00d08'00", 6},
        {0, 1, "00d00'00", 2, "x", "00d00'00", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.start) + " +" + row.keys);
        PlaceEdit p(row.longitude, row.seconds);
        p.edit.SetWindowText(Mask(row.start));
        p.edit.SetSel(row.caret, row.caret);
        Type(p.edit.GetLineEdit(), QString::fromLatin1(row.keys));
        EXPECT_EQ(p.edit.GetWindowText(), Mask(row.text));
        EXPECT_EQ(p.edit.GetCaret(), row.caretAfter);
    }
}

TEST(EditPlace, LatitudeBeyondThePoleReadsAsThePole)
{
    PlaceEdit p(0, 1);
    // Makes the sign negative; the typing below replaces all the digits but leaves the sign.
    p.edit.SetValue(-100);
    p.edit.SetSel(0, 0);
    // 9 and 5 give 90 degrees with the 5 passed on to the minutes, then 5 fills them to 55, and 5
    // and 9 become the seconds.
    Type(p.edit.GetLineEdit(), QStringLiteral("95559"));
    EXPECT_EQ(p.edit.GetWindowText(), Mask("90d55'59")) << "typing stays as the mask allows";
    EXPECT_EQ(p.edit.GetDegrees(), -90);
    EXPECT_EQ(p.edit.GetMinutes(), 0);
    EXPECT_EQ(p.edit.GetSeconds(), 0);
}

TEST(EditPlace, ParseFindsThePartsThatArePresent)
{
    QString d, m, s;
    // The result is a set of bits: 1 for degrees, 2 for minutes, 4 for seconds, so 3 means the
    // first two and 7 all three.
    EXPECT_EQ(CEditPlace::Parse(QStringLiteral("12"), d, m, s), 1);
    EXPECT_EQ(d, QStringLiteral("12"));
    EXPECT_EQ(CEditPlace::Parse(Mask("12d34"), d, m, s), 3);
    EXPECT_EQ(m, QStringLiteral("34"));
    EXPECT_EQ(CEditPlace::Parse(Mask("12d34'56"), d, m, s), 7);
    EXPECT_EQ(s, QStringLiteral("56"));

    PlaceEdit p(1, 1);
    // Text without the mask still reads: the parts that are absent count as 0.
    p.edit.SetWindowText(QStringLiteral("17"));
    EXPECT_EQ(p.edit.GetDegrees(), 17);
    EXPECT_EQ(p.edit.GetMinutes(), 0);
    p.edit.SetSel(1, 1);
    QTest::keyClick(p.edit.GetLineEdit(), Qt::Key_Backspace);
    QTest::keyClick(p.edit.GetLineEdit(), Qt::Key_Delete);
    EXPECT_EQ(p.edit.GetWindowText(), QStringLiteral("17"));
    // The two keys leave the digits alone and only move the caret from 1 to 0.
    EXPECT_EQ(p.edit.GetCaret(), 0);
}
