/*
 * Holds an angle as masked text and its sign apart from it. SetValue splits signed arc seconds
 * into the two; the getters go back through Parts and Parse and put the sign on again. Typing runs
 * from OnChar to InsertChar, which works on a plain string by caret position and leaves the sign
 * alone. m_bLongitude and m_bSeconds fix the layout, so they have to be set before SetValue writes
 * the text.
 */
#include "input/EditPlace.h"

#include "input/EditDate.h"
#include "input/InputIds.h"
#include "input/MaskedText.h"

using namespace InputIds;

namespace {

using MaskedText::At;
using MaskedText::Put;

QString Two(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

CEditPlace::CEditPlace() = default;
CEditPlace::~CEditPlace() = default;

void CEditPlace::Initialize()
{
    SetFont(MaskedEditFont());
}

void CEditPlace::SetValue(int arcSeconds)
{
    // For a longitude, -12645 gives the sign -1 and the text 003°30'45. Zero counts as positive.
    m_nSign = arcSeconds < 0 ? -1 : 1;
    // Widened before the minus, since the smallest int has no positive counterpart in int.
    const long long magnitude = arcSeconds < 0 ? -static_cast<long long>(arcSeconds) : arcSeconds;
    const int degrees = int(magnitude / 3600);
    const int minutes = int(magnitude % 3600 / 60);
    const int seconds = int(magnitude % 60);
    QString text = QStringLiteral("%1").arg(degrees, m_bLongitude ? 3 : 2, 10, QLatin1Char('0')) + kDegreeSign +
                   Two(minutes) + kMinuteMark;
    if (m_bSeconds)
        text += Two(seconds);
    SetWindowText(text);
}

// The parts are found from left to right, so the result is 1, 3 or 7. Text without a degree sign
// counts wholly as degrees.
int CEditPlace::Parse(const QString& text, QString& degrees, QString& minutes, QString& seconds)
{
    degrees.clear();
    minutes.clear();
    seconds.clear();
    const qsizetype degreeAt = text.indexOf(kDegreeSign);
    if (degreeAt < 0) {
        degrees = text;
        return 1;
    }
    degrees = text.left(degreeAt);
    const qsizetype minuteAt = text.indexOf(kMinuteMark, degreeAt + 1);
    if (minuteAt < 0) {
        minutes = text.mid(degreeAt + 1);
        return 1 | 2;
    }
    minutes = text.mid(degreeAt + 1, minuteAt - degreeAt - 1);
    seconds = text.mid(minuteAt + 1);
    return 1 | 2 | 4;
}

void CEditPlace::Parts(int& degrees, int& minutes, int& seconds) const
{
    QString d;
    QString m;
    QString s;
    const int found = Parse(GetWindowText(), d, m, s);
    degrees = (found & 1) ? d.toInt() : 0;
    minutes = (found & 2) ? m.toInt() : 0;
    seconds = (found & 4) ? s.toInt() : 0;
    // Only the value read is capped: while the text shows 90°30'00, the getters return 90, 0 and
    // 0.
    if (!m_bLongitude && degrees * 3600 + minutes * 60 + seconds > kLatitudeMaxSeconds) {
        degrees = 90;
        minutes = 0;
        seconds = 0;
    }
}

int CEditPlace::GetDegrees() const
{
    int d = 0, m = 0, s = 0;
    Parts(d, m, s);
    // Each getter applies the sign to its own part, so a value of -0°30' still shows its direction
    // in the minutes, as -30.
    return d * m_nSign;
}

int CEditPlace::GetMinutes() const
{
    int d = 0, m = 0, s = 0;
    Parts(d, m, s);
    return m * m_nSign;
}

int CEditPlace::GetSeconds() const
{
    int d = 0, m = 0, s = 0;
    Parts(d, m, s);
    return s * m_nSign;
}

int CEditPlace::InsertChar(QString& text, QChar c, int pos, bool longitude, bool withSeconds)
{
    // Positions of the degree sign and the minute mark.
    const int degreeAt = longitude ? 3 : 2;
    const int minuteAt = degreeAt + 3;
    // Without seconds the text ends at the minute mark, so keys from there on change nothing.
    if (!withSeconds && pos >= minuteAt)
        return pos;
    // The point stands for whichever mark belongs at the caret and is ignored elsewhere.
    if (c == QLatin1Char('.')) {
        if (pos == degreeAt) {
            Put(text, pos, kDegreeSign);
            return pos + 1;
        }
        if (pos == minuteAt) {
            Put(text, pos, kMinuteMark);
            return pos + 1;
        }
        return pos;
    }
    if (!c.isDigit())
        return pos;
    const int d = c.digitValue();
    // A digit typed on a mark's place writes the mark and lands behind it, so the user need not
    // type the marks.
    if (pos == degreeAt) {
        Put(text, pos, kDegreeSign);
        return InsertChar(text, c, pos + 1, longitude, withSeconds);
    }
    if (pos == minuteAt) {
        Put(text, pos, kMinuteMark);
        return InsertChar(text, c, pos + 1, longitude, withSeconds);
    }
    // First digits of minutes and seconds: at most 5.
    if (pos == degreeAt + 1 || pos == minuteAt + 1) {
        // A 7 becomes 07: the zero goes here and the digit to the next place.
        if (d >= 6) {
            Put(text, pos, QLatin1Char('0'));
            return InsertChar(text, c, pos + 1, longitude, withSeconds);
        }
        Put(text, pos, c);
        return pos + 1;
    }
    if (pos == degreeAt + 2) {  // last minute digit, then the minute mark
        Put(text, pos, c);
        Put(text, minuteAt, kMinuteMark);
        return minuteAt + 1;
    }
    if (pos == minuteAt + 2) {  // last seconds digit
        Put(text, pos, c);
        return pos + 1;
    }
    if (longitude) {
        switch (pos) {
        case 0:
            // Hundreds of degrees can only be 0 or 1, so a 4 is taken as tens and gives 04.
            if (d >= 2) {
                Put(text, 0, QLatin1Char('0'));
                Put(text, 1, c);
                return 2;
            }
            // Typing 1 over 095 would give 195; tens and units are lowered first and it reads 179.
            if (d == 1 && At(text, 1) > QLatin1Char('7')) {  // at most 179 degrees
                text[1] = QLatin1Char('7');
                Put(text, 2, QLatin1Char('9'));
            }
            Put(text, 0, c);
            return 1;
        case 1:
            // After 1, an 8 cannot be the tens, so a 0 is put there and the 8 becomes the units:
            // 108°.
            if (At(text, 0) == QLatin1Char('1') && d >= 8) {
                Put(text, 1, QLatin1Char('0'));
                return InsertChar(text, c, 2, longitude, withSeconds);
            }
            Put(text, 1, c);
            return 2;
        case 2:
            Put(text, 2, c);
            Put(text, 3, kDegreeSign);
            return 4;
        default:
            return pos;
        }
    }
    switch (pos) {
    case 0:
        Put(text, 0, c);
        return 1;
    case 1:
        if (At(text, 0) == QLatin1Char('9')) {  // at most 90 degrees
            if (d == 0) {
                Put(text, 1, c);
                return 2;
            }
            // After 9, a 5 completes 90° and becomes the first minute digit.
            Put(text, 1, QLatin1Char('0'));
            Put(text, 2, kDegreeSign);
            return InsertChar(text, c, 3, longitude, withSeconds);
        }
        Put(text, 1, c);
        Put(text, 2, kDegreeSign);
        return 3;
    default:
        return pos;
    }
}

void CEditPlace::OnChar(UINT ch, UINT, UINT)
{
    if (ch == VK_BACK) {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // Backspace only steps the caret left; removing a character would shift the rest of the
        // mask.
        const int left = std::max(0, start - 1);
        SetSel(left, left);
        return;
    }
    const QChar c(ch);
    if (!c.isDigit() && c != QLatin1Char('.'))
        return;
    int start = 0;
    int end = 0;
    GetSel(start, end);
    QString text = GetWindowText();
    const int caret = InsertChar(text, c, start, m_bLongitude != 0, m_bSeconds != 0);
    // The text is set only when it differs, so a key that changes nothing brings the parent no
    // EN_CHANGE. The caret moves either way.
    if (text != GetWindowText())
        SetWindowText(text);
    SetSel(caret, caret);
}

void CEditPlace::OnKeyDown(UINT vk, UINT repeatCount, UINT flags)
{
    // Delete is swallowed for the same reason: each character has its fixed place.
    if (vk == VK_DELETE)
        return;
    CEdit::OnKeyDown(vk, repeatCount, flags);
}
