/*
 * Builds the caption lines that identify a chart from the persons, places and calculation held by
 * the model. ChartHeaderText switches on the chart kind and fills a text template, while the
 * helpers before it turn moments, zone offsets, ages and years into text. Returns, progressions
 * and directions take their moment from the model's calculation, cast to the class that holds it;
 * where the cast fails, a default or an empty text takes its place.
 */
#include "panels/ChartHeader.h"

#include "model/ChartAge.h"
#include "model/IO.h"
#include "model/KVKombin.h"
#include "model/KVObjects.h"
#include "model/KVPersonInfo.h"
#include "model/KVPremier.h"
#include "model/KVReturnChart.h"
#include "model/KVSecundar.h"
#include "model/YearList.h"
#include "platform/core/StringTable.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int kStrSiderealTime = 190;
constexpr int kStrSolar = 663;
constexpr int kStrLunar = 664;
constexpr int kStrMidpoints = 674;
constexpr int kStrYears = 1004;
constexpr int kStrMonths = 1005;
constexpr int kStrDays = 1006;
constexpr int kStrEast = 87, kStrWest = 88, kStrNorth = 89, kStrSouth = 90;
constexpr long long kSecondsPerHour = 3600;
constexpr long long kSecondsPerMinute = 60;

QString Part(int id)
{
    return LoadStringPart(id, 0);
}

QString Name(const CKVPersonInfo& person)
{
    return CIO::NameFirstLast(person.GetName());
}

QString Moment(const COleDateTime& moment)
{
    return moment.Format(0);
}

// "GMT +01h20m", as the atlas writes a zone's offset; with the seconds that a mean of two zones,
// one of them a local mean time, may have.
QString OffsetText(double hours)
{
    // The offset is rounded to whole seconds before it is split, so 1.3333333 hours gives 4800
    // seconds and "+01h20m" instead of falling a minute short.
    const long long seconds = std::llround(hours * double(kSecondsPerHour));
    // The split works on the magnitude, because minus half an hour has zero whole hours and would
    // lose its sign: -1800 seconds becomes "GMT -00h30m".
    const long long size = std::llabs(seconds);
    QString text = QString::asprintf("GMT %c%02lldh%02lldm", seconds < 0 ? '-' : '+', size / kSecondsPerHour,
                                     size % kSecondsPerHour / kSecondsPerMinute);
    if (size % kSecondsPerMinute != 0)
        text += QString::asprintf("%02llds", size % kSecondsPerMinute);
    return text;
}

QString ReturnMoment(CKVObjects& model)
{
    const auto* chart = dynamic_cast<const CKVReturnChart*>(model.GetCalc());
    if (!chart)
        return {};
    // As the toolbar's list shows it: the residence's clock at the return.
    const COleDateTime shown = chart->ShownMoment(chart->GetSelectedIndex());
    return shown.GetStatus() == COleDateTime::valid ? Moment(shown) : QString();
}

// Years, months and days from birth to the target; the directions bring their own whole years.
QString Age(CKVObjects& model, const std::optional<COleDateTime>& timeBarMoment)
{
    const COleDateTime birth = model.GetPersonInfo()->GetBirthTimePlace().GetDateTime();
    const int kind = model.GetChartKind();
    COleDateTime target;
    int years = 0;
    // Kind 10 takes the plain difference of calendar years: a birth in November 1980 and a target
    // in March 2024 give 44, although that birthday is still ahead. AgeAt gets this number along
    // with both moments.
    if (kind == 10) {
        const auto* progression = dynamic_cast<const CKVSecundar*>(model.GetCalc());
        target = timeBarMoment ? *timeBarMoment : (progression ? progression->m_TargetMoment : COleDateTime(0.0));
        years = target.GetYear() - birth.GetYear();
    } else {
        const auto* direction = dynamic_cast<const CKVPremier*>(model.GetCalc());
        // The time bar's moment goes before the direction's own date, but the whole years still
        // come from the direction. Without either, the target is 30 December 1899, the zero of OLE
        // dates, and the years are 0.
        target = timeBarMoment ? *timeBarMoment : (direction ? direction->m_DirectionDate : COleDateTime(0.0));
        years = direction ? direction->m_Age : 0;
    }
    const ChartAge age = AgeAt(birth, target, years);
    return QStringLiteral("%1 %2  %3 %4  %5 %6")
        .arg(age.years)
        .arg(Part(kStrYears))
        .arg(age.months)
        .arg(Part(kStrMonths))
        .arg(age.days)
        .arg(Part(kStrDays));
}

// A line naming the year shown when the chart is older than its year list; empty otherwise.
QString YearPastListLine(CKVObjects& model)
{
    const YearListPlace place = YearListPlaceOf(model);
    if (place.kind == YearListPlace::InList)
        return {};
    // The line brings its own leading line break, so callers append it straight to their text and
    // a year within the list leaves no blank line.
    return u'\n' + QStringLiteral("Año mostrado: ") + YearListText(QString::number(place.year), place.kind);
}

} // namespace

QString HeaderCoordinateText(int32_t arcSeconds, int positiveStringId, int negativeStringId)
{
    // Degrees and minutes come from the magnitude and the sign goes into the letter alone: -266399
    // gives 73 degrees with 3599 seconds left, shown as 073°59'. Zero counts as positive.
    const long value = std::labs(long(arcSeconds));
    const QString direction = Part(arcSeconds >= 0 ? positiveStringId : negativeStringId);
    return QString::asprintf("%03ld", value / 3600) + QStringLiteral("°") + QString::asprintf("%02ld", (value % 3600) / 60) +
           QStringLiteral("' ") + direction.left(1);
}

QString ChartHeaderText(CKVObjects& model, const std::optional<COleDateTime>& timeBarMoment)
{
    // Both persons are dereferenced before the kind is looked at, so the model must have a partner
    // object even for kinds that print one person.
    CKVPersonInfo& native = *model.GetPersonInfo();
    CKVPersonInfo& partner = *model.GetPartnerInfo();
    const CKVTimePlace& birth = native.GetBirthTimePlace();
    const CKVTimePlace& partnerBirth = partner.GetBirthTimePlace();
    const CKVTimePlace& residence = native.GetCurrentTimePlace();
    const CKVTimePlace& event = native.GetSecondTimePlace();
    const QString name = Name(native);

    switch (model.GetChartKind()) {
    case 0:
    case 13:
    case 14: {
        const COleDateTime b = birth.GetDateTime();
        // The birth moment is split into a date at midnight and a time on 30 December 1899, day
        // zero of OLE dates, so that each half is formatted by itself.
        const COleDateTime day(b.GetYear(), b.GetMonth(), b.GetDay(), 0, 0, 0);
        const COleDateTime time(1899, 12, 30, b.GetHour(), b.GetMinute(), b.GetSecond());
        // A single arg call fills the placeholders in one pass, so a percent sign with a digit
        // inside a name or place is not taken for a placeholder.
        return QStringLiteral("%1\n%2 %3\n%4, %5\n%6: %7")
            .arg(name, Moment(day), Moment(time), birth.GetPlaceName(), birth.GetCountry(), Part(kStrSiderealTime),
                 native.GetSiderealTimeText());
    }
    case 1:
    case 2:
        return QStringLiteral("%1\n%2: %3, %4\n%5")
                   .arg(name, Part(model.GetChartKind() == 1 ? kStrSolar : kStrLunar), ReturnMoment(model),
                        residence.GetPlaceName(), residence.GetCountry()) +
               YearPastListLine(model);
    case 3: {
        // The moment and place the chart is cast for, the mean of both births: the mean of both
        // clock times is a moment only with the mean of both zones, which the calculation takes.
        const auto* combined = dynamic_cast<const CKVKombin*>(model.GetCalc());
        // Without a combined calculation the native's active place stands in, and the birth place
        // when there is no active one.
        const CKVTimePlace* active = native.GetActiveTimePlace();
        const CKVTimePlace& place = combined ? combined->GetCastTimePlace() : active ? *active : birth;
        return QStringLiteral("%1\n%2\n%3, %4\n%5 %6")
            .arg(name, Name(partner), HeaderCoordinateText(place.m_Longitude, kStrEast, kStrWest),
                 HeaderCoordinateText(place.m_Latitude, kStrNorth, kStrSouth), Moment(place.GetDateTime()),
                 OffsetText(place.GetZoneHours(1)));
    }
    case 4:
    case 5:
        return QStringLiteral("%1 %2 %3 %4\n%5 %6 %7 %8")
            .arg(name, Moment(birth.GetDateTime()), birth.GetPlaceName(), birth.GetCountry(), Name(partner),
                 Moment(partnerBirth.GetDateTime()), partnerBirth.GetPlaceName(), partnerBirth.GetCountry());
    case 6:
    case 7:
    case 8:
    case 9:
        return QStringLiteral("%1\n%2 %3, %4\n%5 %6 %7")
            .arg(name, Moment(birth.GetDateTime()), birth.GetPlaceName(), birth.GetCountry(),
                 Moment(event.GetDateTime()), event.GetPlaceName(), event.GetCountry());
    case 10:
    case 11:
        return name + u'\n' + Age(model, timeBarMoment) + YearPastListLine(model);
    case 12:
        return QStringLiteral("%1\n%2").arg(name, Part(kStrMidpoints));
    default:
        return {};
    }
}
