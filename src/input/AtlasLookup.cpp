/*
 * Looks up places and their time zones in the atlas database and converts the texts involved.
 * LookupPlace reads a place with one joined query and passes its time table number and continent
 * to LookupTimeZone. That search takes the newest change row not after the date, follows
 * references to other time tables and formats the zone it ends at. If it finds none, LookupPlace
 * falls back to local mean time worked out from the longitude. ParseTimeZoneText takes such zone
 * texts apart again. Coordinates are signed arc seconds, with north and east positive.
 */
#include "input/AtlasLookup.h"

#include "input/AtlasPath.h"
#include "input/InputIds.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/StringTable.h"

#include <QDate>

#include <memory>
#include <optional>
#include <set>

namespace {

// Separate date fields, so that RowAtDate can change the year and day alone. The defaults are day
// zero of OLE dates.
struct Civil
{
    int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
};

QString DateText(const Civil& c)
{
    return DaoDateText(c.year, c.month, c.day, c.hour, c.minute, c.second);
}

// One change row joined with its zone. A nonzero reference is the number of another time table to
// continue with.
struct ChangeRow
{
    qint64 reference = 0;
    QString code;
    QString plusMinus;
    QString difference;
    QString changeDate;
};

// Hour and minute of the stored offset ("1899-12-30 01:00:00", or a bare "01:00").
void OffsetParts(const QString& value, int& hours, int& minutes)
{
    // A part that is missing or not a number counts as 0, since toInt returns 0 for it.
    const QString time = value.contains(u' ') ? value.section(u' ', 1, 1) : value;
    hours = time.section(u':', 0, 0).toInt();
    minutes = time.section(u':', 1, 1).toInt();
}

QString ZoneText(const QString& code, const QString& plusMinus, const QString& difference)
{
    int hours = 0, minutes = 0;
    OffsetParts(difference, hours, minutes);
    // Code "ST" with "+" and "01:00" gives "ST(GMT +01h 00m)". ParseTimeZoneText relies on the
    // parentheses, "GMT" and the h and m marks.
    return QString::asprintf("%s(GMT %s%02dh %02dm)", qUtf8Printable(code), qUtf8Printable(plusMinus), hours, minutes);
}

QString RowsQuery(const QString& table, bool upToDate)
{
    // A table name cannot be a bound parameter, so it is quoted and inserted into the text. The
    // date clause fills in its own %1 beforehand, because the two-argument arg works in one pass
    // and does not look inside inserted text.
    const QString t = DaoQuoteIdentifier(table);
    return QStringLiteral("SELECT %1.TTVerweis, Zeitzonen.ZZonenCode, Zeitzonen.PLUSMIN, Zeitzonen.ZUnterschied, "
                          "%1.WDatum FROM %1 INNER JOIN Zeitzonen ON %1.ZZonenNummer = Zeitzonen.ZZonenNummer "
                          "WHERE %1.TTNummer = ?%2 ORDER BY %1.WDatum DESC LIMIT 1")
        .arg(t, upToDate ? QStringLiteral(" AND %1.WDatum <= ?").arg(t) : QString());
}

std::optional<ChangeRow> LastRow(CDaoDatabase& db, const QString& table, qint64 timeTable, const QString* dateText)
{
    CDaoRecordset rs(&db);
    QVariantList params{timeTable};
    // The values must follow the order of the question marks: time table first, then the date if
    // there is one. Without a date the query returns the table's newest row.
    if (dateText)
        params << *dateText;
    rs.OpenQuery(RowsQuery(table, dateText != nullptr), params);
    if (rs.IsEOF())
        return std::nullopt;
    return ChangeRow{rs.GetFieldValue(0).toLongLong(), rs.GetFieldValue(1).toString(), rs.GetFieldValue(2).toString(),
                     rs.GetFieldValue(3).toString(), rs.GetFieldValue(4).toString()};
}

// Steps 2 and 3 of the lookup for one time table: the row at the date, with the one retry that
// carries a date after the last change into the year of that change.
std::optional<ChangeRow> RowAtDate(CDaoDatabase& db, const QString& table, qint64 timeTable, Civil& date)
{
    bool retried = false;
    for (;;) {
        const auto latest = LastRow(db, table, timeTable, nullptr);
        if (!latest)
            return std::nullopt;
        const QString dateText = DateText(date);
        auto row = LastRow(db, table, timeTable, &dateText);
        if (!row)
            return std::nullopt;
        // Dates are compared as text, which matches time order as long as both are written year
        // first with fixed widths. A row that refers elsewhere is returned at once, without the
        // retry.
        if (retried || row->reference != 0 || !(latest->changeDate < dateText))
            return row;
        // With a last change on 1980-09-28, the date 1995-07-01 is looked up again as 1980-07-01
        // and finds the row in force that summer. The caller's date is changed too, so tables
        // reached through a later reference are searched with the carried year.
        date.year = row->changeDate.left(4).toInt();
        if (date.month == 2 && date.day == 29 && !QDate::isLeapYear(date.year))
            date.day = 28;
        retried = true;
    }
}

int Lookup(CDaoDatabase& db, qint16 timeTable, int continent, const COleDateTime& when, QString* zoneText, bool america)
{
    const QString table = ChangeDateTableName(continent);
    // The name is empty for a continent outside 1 to 5.
    if (table.isEmpty() || when.GetStatus() != COleDateTime::valid)
        return 0;
    Civil date{when.GetYear(), when.GetMonth(), when.GetDay(), when.GetHour(), when.GetMinute(), when.GetSecond()};
    std::set<qint64> visited;
    qint64 current = timeTable;
    std::optional<QChar> letter;
    std::optional<ChangeRow> row;
    for (;;) {
        // A damaged atlas may refer in a circle: that place has no zone.
        if (!visited.insert(current).second)
            return 0;
        row = RowAtDate(db, table, current, date);
        if (!row)
            return 0;
        // Only the first table's row supplies the letter; tables reached by reference leave it
        // alone.
        if (visited.size() == 1 && !row->code.isEmpty())
            letter = row->code.front();
        if (row->reference == 0)
            break;
        current = row->reference;
    }
    if (!america) {
        if (zoneText)
            *zoneText = ZoneText(row->code, row->plusMinus, row->difference);
        return 1;
    }
    const QString& code = row->code;
    // A generic code is completed with the first row's letter: if the first row has "EST" and the
    // references end at "DT", the zone looked up is "EDT".
    if (!(letter && (code == QLatin1String("DT") || code == QLatin1String("ST") || code == QLatin1String("WT")))) {
        // Codes are unique, so the joined row is the zone itself.
        if (zoneText)
            *zoneText = ZoneText(code, row->plusMinus, row->difference);
        return 1;
    }
    const QString composed = *letter + code;
    CDaoRecordset rs(&db);
    rs.OpenQuery(QStringLiteral("SELECT ZZonenCode, ZZonenText, PLUSMIN, ZUnterschied FROM Zeitzonen WHERE ZZonenCode = ? "
                                "ORDER BY ZZonenNummer LIMIT 1"),
                 {composed});
    // No zone has the composed code, so the lookup fails with the output still unwritten.
    if (rs.IsEOF())
        return 0;
    if (zoneText)
        *zoneText = ZoneText(composed, rs.GetFieldValue(2).toString(), rs.GetFieldValue(3).toString());
    return 1;
}

// Digits that stand directly before 'at'.
int DigitsBefore(const QString& text, qsizetype at)
{
    // For "+01h" and the position of the h this walks back over "01" and gives 1. Without digits
    // the result is 0.
    qsizetype start = at;
    while (start > 0 && text[start - 1].isDigit())
        --start;
    return text.mid(start, at - start).toInt();
}

} // namespace

QString ChangeDateTableName(int continent)
{
    static const char* const names[] = {"WechselDatum_AFRIKA", "WechselDatum_AMERIKA", "WechselDatum_ASIEN",
                                        "WechselDatum_EUROPA", "WechselDatum_OZEANIEN"};
    if (continent < 1 || continent > 5)
        return {};
    return QString::fromLatin1(names[continent - 1]);
}

void InsertLanguageCode(QString& text)
{
    text.replace(u'^', LoadString(InputIds::kStrLanguageCode));
}

qint32 ParseCoordinateText(const QString& text)
{
    qsizetype at = -1;
    for (qsizetype i = 0; i < text.size() && at < 0; ++i)
        if (QStringLiteral("NSOW").contains(text[i]))
            at = i;
    // No compass letter: the result is 0, the same as for a real zero coordinate.
    if (at < 0)
        return 0;
    const int sign = (text[at] == u'S' || text[at] == u'W') ? -1 : 1;
    const int degrees = text.left(at).trimmed().toInt();
    const int minutes = text.mid(at + 1).trimmed().toInt();
    return sign * (degrees * 60 + minutes) * 60;
}

QString ShownCoordinateText(const QString& stored)
{
    QString shown = stored;
    // Each character changes at most once, so a W that has become O is not turned into E as well.
    for (QChar& c : shown) {
        if (c == u'O')
            c = u'E';
        else if (c == u'W')
            c = u'O';
    }
    return shown;
}

int FormatLocalMeanTime(QString& out, const COleDateTime& /*date*/, qint32 longitude)
{
    // The earth turns 15 arc seconds in one second of time. A longitude of -13320 gives -888
    // seconds, shown as 00h 14m with the remaining 48 seconds dropped.
    const qint32 seconds = longitude / 15;
    const qint32 span = std::abs(seconds);
    // The sign comes from the longitude, so a place just west of Greenwich still shows a minus
    // with 00h 00m.
    out = QString::asprintf("LMT (GMT %c %02dh %02dm)", longitude < 0 ? '-' : '+', span / 3600, span / 60 % 60);
    return 1;
}

void ParseTimeZoneText(const QString& zoneText, QString* code, QString* gmtPart, qint32* hours, qint32* minutes,
                       qint32* correctedHours, qint32* correctedMinutes, qint32 correctionSeconds)
{
    if (zoneText.isEmpty())
        return;
    QString text = zoneText;
    // Spaces go first, so "GMT - 00h 14m" and "GMT +01h 00m" are read the same way.
    text.remove(u' ');
    const qsizetype open = text.indexOf(u'(');
    const qsizetype close = text.indexOf(u')');
    if (open < 0 || close < 0)
        return;
    // With a nonzero correction the code comes back empty.
    if (code)
        *code = correctionSeconds != 0 ? QString() : text.left(open);
    const QString gmt = close > open ? text.mid(open + 1, close - open - 1) : QString();
    // Callers that want any of the numbers must pass gmtPart as well; without it nothing below is
    // reached.
    if (!gmtPart)
        return;
    *gmtPart = gmt;
    const qsizetype gmtAt = gmt.indexOf(QLatin1String("GMT"));
    if (gmtAt < 0)
        return;
    // Starting after "GMT" keeps its M from being taken for the minutes mark.
    const QString rest = gmt.mid(gmtAt + 3);
    int sign = 1;
    for (const QChar c : rest) {
        if (c == u'+' || c == u'-') {
            sign = c == u'-' ? -1 : 1;
            break;
        }
    }
    qsizetype h = rest.indexOf(u'h', 0, Qt::CaseInsensitive);
    qsizetype m = rest.indexOf(u'm', 0, Qt::CaseInsensitive);
    const int absHours = h >= 0 ? DigitsBefore(rest, h) : 0;
    const int absMinutes = m >= 0 ? DigitsBefore(rest, m) : 0;
    if (hours)
        *hours = sign * absHours;
    if (minutes)
        *minutes = sign * absMinutes;

    const qint32 wholeHours = correctionSeconds / 3600;
    const qint32 restSeconds = correctionSeconds - wholeHours * 3600;
    // The hours were cut toward zero, so the rest has the correction's sign; it is rounded away
    // from zero to full minutes. A correction of 888 seconds gives 15 minutes, and -3700 gives -1
    // hour and -2 minutes.
    const qint32 restMinutes = restSeconds >= 0 ? (restSeconds + 59) / 60 : -((-restSeconds + 59) / 60);
    // Adding up in minutes lets the parts carry: +01h30m with 2700 seconds is 90 + 45 = 135, or 2
    // hours 15 minutes. For a negative total both corrected values are negative or zero.
    const qint32 offset = sign * (absHours * 60 + absMinutes) + wholeHours * 60 + restMinutes;
    if (correctedHours)
        *correctedHours = offset / 60;
    if (correctedMinutes)
        *correctedMinutes = offset % 60;
    *gmtPart = QString::asprintf("GMT %c%02dh%02dm", offset < 0 ? '-' : '+', std::abs(offset / 60), std::abs(offset % 60));
}

int LookupTimeZone(CDaoDatabase& db, qint16 timeTable, int continent, COleDateTime date, QString* zoneText)
{
    // Continent 2 needs the lookup that completes generic codes with a letter.
    if (continent == 2)
        return LookupTimeZoneAmerica(db, timeTable, continent, date, zoneText);
    return Lookup(db, timeTable, continent, date, zoneText, false);
}

int LookupTimeZoneAmerica(CDaoDatabase& db, qint16 timeTable, int continent, COleDateTime date, QString* zoneText)
{
    return Lookup(db, timeTable, continent, date, zoneText, true);
}

void LookupPlace(CDaoDatabase* db, qint32 placeNumber, const COleDateTime& date, QString* zoneText, QString* placeName,
                 qint32* longitude, qint32* latitude, QString* country, QString* continent)
{
    // Declared before the recordset, so a database opened here is destroyed after the recordset
    // that uses it.
    std::unique_ptr<CDaoDatabase> owned;
    if (!db) {
        owned = OpenAtlas();
        db = owned.get();
    }
    QString sql = QStringLiteral(
        "SELECT Orte.OrtsName, Orte.Breitengrad, Orte.Laengengrad, Orte.TTNummer, Laender_^.KontNummer, "
        "Kontinent_^.KontinentName, Laender_^.LandName FROM Orte "
        "INNER JOIN Laender_^ ON Orte.LandNummer = Laender_^.LandNummer "
        "INNER JOIN Kontinent_^ ON Kontinent_^.KontinentNummer = Laender_^.KontNummer WHERE Orte.OrtsNummer = ?");
    // Has to run before the query, since the table names contain the '^'. The field numbers used
    // below follow the order of the SELECT list.
    InsertLanguageCode(sql);
    CDaoRecordset rs(db);
    rs.OpenQuery(sql, {placeNumber});
    if (rs.IsEOF())
        return;
    // Parsed even if the caller does not want it, because the local mean time below depends on it.
    const qint32 lon = ParseCoordinateText(rs.GetFieldValue(2).toString());
    if (longitude)
        *longitude = lon;
    if (latitude)
        *latitude = ParseCoordinateText(rs.GetFieldValue(1).toString());
    if (placeName)
        *placeName = rs.GetFieldValue(0).toString();
    if (zoneText) {
        const auto timeTable = static_cast<qint16>(rs.GetFieldValue(3).toInt());
        // A failed lookup has left zoneText untouched, so local mean time fills it.
        if (LookupTimeZone(*db, timeTable, rs.GetFieldValue(4).toInt(), date, zoneText) == 0)
            FormatLocalMeanTime(*zoneText, date, lon);
    }
    if (continent)
        *continent = rs.GetFieldValue(5).toString();
    if (country)
        *country = rs.GetFieldValue(6).toString();
}
