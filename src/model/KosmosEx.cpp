#include "model/KosmosEx.h"

#include "model/Angles.h"
#include "model/Globals.h"
#include "model/ModelConstants.h"
#include "model/StringIds.h"
#include "platform/core/Clock.h"
#include "platform/core/Folders.h"
#include "platform/core/StringTable.h"

#include <QDate>
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtGlobal>

#include <swephexp.h>

#include <cmath>
#include <cstring>
#include <map>
#include <optional>

static_assert(Body::Count == kBodyCount);

namespace {

// The library silently falls back to its built-in folder beyond 242 bytes (it appends file
// names to a 256-byte buffer); stay clear of that edge.
constexpr qsizetype kMaxEphemerisPathBytes = 240;

constexpr double kMinuteFactor = 0.016666666666666666;   // 1/60
constexpr double kSecondFactor = 0.0002777777777777778;  // 1/3600
constexpr double kHalfSecondHours = 0.0001388888888888889;
constexpr double kHoursPerDegree = 0.06666666666666667;  // 1/15
constexpr int kGregorianStart = 15821014;                // dates after this are Gregorian
constexpr double kOleEpochJulianDay = 2415018.5;          // 1899-12-30 00:00
constexpr double kGregorianReformJulianDay = 2299160.5;   // 1582-10-15 00:00

// The folder the library is to read, the same for the whole process.
struct LibraryConfig
{
    QString overrideFolder;
    bool resolved = false;
    QString folder;
    QString problem;
};

// The library keeps its state per thread (its path, open files and last results): what is kept
// here about that state is kept per thread as well, so that contexts on several threads each
// set up their own library. The houses of the last moment asked for go with it.
struct LibraryState
{
    QByteArray pathSet;
    bool pathIsSet = false;
    // Counts the library's set-ups (path set, files closed): results from an earlier one may
    // come from other files.
    unsigned setUp = 1;

    bool housesValid = false;
    double housesJulianDay = 0;
    double housesLatitude = 0;
    double housesLongitude = 0;
    char housesSystem = 0;
    std::array<double, 13> cusps{};
    std::array<double, 10> ascMc{};
    int housesResult = 0;

    // The library answers a repeated request from its cache without repeating the message of
    // the first answer, so a failure has to be remembered here. By library body number.
    struct Failure
    {
        double julianDay;
        int flags;
        QByteArray message;
    };
    std::map<int, Failure> failures;
};

LibraryConfig& Config()
{
    static LibraryConfig config;
    return config;
}

LibraryState& Library()
{
    thread_local LibraryState state;
    return state;
}

void ResolveFolder(LibraryConfig& s)
{
    if (s.resolved)
        return;
    s.folder = s.overrideFolder.isEmpty() ? Folders::EphemerisFolder() : s.overrideFolder;
    if (!s.folder.endsWith(u'/'))
        s.folder += u'/';
    s.resolved = true;
    s.problem.clear();
    const QByteArray path = QFile::encodeName(s.folder);
    if (path.size() > kMaxEphemerisPathBytes)
        s.problem = QStringLiteral("La ruta de la carpeta de efemérides tiene %1 bytes; el máximo es %2: %3")
                        .arg(path.size())
                        .arg(kMaxEphemerisPathBytes)
                        .arg(s.folder);
    else if (path.contains(':') || path.contains(';'))
        s.problem = QStringLiteral("La ruta de la carpeta de efemérides no puede contener «:» ni «;»: %1").arg(s.folder);
    if (!s.problem.isEmpty())
        qWarning("%s", qUtf8Printable(s.problem));
}

// Returns whether the library reads the folder now.
bool UseEphemerisFolder()
{
    LibraryConfig& config = Config();
    ResolveFolder(config);
    if (!config.problem.isEmpty())
        return false;
    LibraryState& s = Library();
    const QByteArray path = QFile::encodeName(config.folder);
    // The library prefers this variable to the path it is given: set since, it is cleared below.
    const bool overridden = qEnvironmentVariableIsSet("SE_EPHE_PATH");
    if (s.pathIsSet && path == s.pathSet && !overridden)
        return true; // setting it again would close and reopen every file
    // Setting a new path leaves the orbital-elements file of the old folder open: close all.
    if (s.pathIsSet)
        swe_close();
    s.failures.clear();
    if (overridden)
        qunsetenv("SE_EPHE_PATH");
    swe_set_ephe_path(path.constData());
    s.pathSet = path;
    s.pathIsSet = true;
    ++s.setUp;
    s.housesValid = false;
    return true;
}

CKVDateTime FromOleDate(double ole)
{
    // The whole part is the day, the fraction counts forward from its start even when negative.
    double day = std::trunc(ole);
    long long seconds = std::llround(std::fabs(ole - day) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += ole < 0 ? -1 : 1;
    }
    const QDate date = QDate(1899, 12, 30).addDays(static_cast<qint64>(day));
    CKVDateTime t;
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    return t;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CPlaceEx::CPlaceEx()
{
    const LocalTimeFields now = CurrentLocalTime();
    m_Date = {now.year, now.month, now.day, now.hour, now.minute, now.second};
}

void CPlaceEx::Calculate()
{
    CalcJulianDay();
}

void CPlaceEx::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    m_Date = {year, month, day, hour, minute, second};
}

void CPlaceEx::SetDate(double oleDate)
{
    m_Date = FromOleDate(oleDate);
}

double CPlaceEx::GetOleDate() const
{
    const qint64 days = QDate(m_Date.year, m_Date.month, m_Date.day).toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    const double time = (m_Date.hour * 3600 + m_Date.minute * 60 + m_Date.second) / 86400.0;
    return days < 0 ? static_cast<double>(days) - time : static_cast<double>(days) + time;
}

void CPlaceEx::CalcJulianDay()
{
    int gregflag = SE_GREG_CAL;
    if (m_CalendarMode == 0)
        gregflag = m_Date.year * 10000 + m_Date.month * 100 + m_Date.day > kGregorianStart ? SE_GREG_CAL : SE_JUL_CAL;
    else if (m_CalendarMode == 1)
        gregflag = SE_JUL_CAL;

    const double hour = m_Date.hour + m_Date.minute * kMinuteFactor + m_Date.second * kSecondFactor - m_TimeZone;
    m_JulianDayUT = swe_julday(m_Date.year, m_Date.month, m_Date.day, hour, gregflag);

    int year = 0, month = 0, day = 0;
    double utHour = 0;
    swe_revjul(m_JulianDayUT, gregflag, &year, &month, &day, &utHour);
    m_JulianDayET = m_JulianDayUT + swe_deltat(m_JulianDayUT);

    utHour += kHalfSecondHours;
    if (utHour >= 24) {
        // Within half a second of midnight: that is the next day's 00:00:00, not hour 24.
        swe_revjul(m_JulianDayUT + 1.0 / 86400.0, gregflag, &year, &month, &day, &utHour);
        utHour = 0;
    }
    m_Date = {year, month, day, static_cast<int>(utHour), static_cast<int>(std::fmod(utHour * 60, 60)),
              static_cast<int>(std::fmod(utHour * 3600, 60))};
}

// ---------------------------------------------------------------------------------------------

int CHouseEx::Calc(double julianDayUT, double latitude, double longitude, char houseSystem)
{
    LibraryState& s = Library();
    // Bitwise equality: the drivers ask for the same moment again for every body.
    if (!(s.housesValid && s.housesJulianDay == julianDayUT && s.housesLatitude == latitude
          && s.housesLongitude == longitude && s.housesSystem == houseSystem)) {
        s.housesResult = swe_houses(julianDayUT, latitude, longitude, houseSystem, s.cusps.data(), s.ascMc.data());
        s.housesValid = true;
        s.housesJulianDay = julianDayUT;
        s.housesLatitude = latitude;
        s.housesLongitude = longitude;
        s.housesSystem = houseSystem;
    }
    m_Cusps = s.cusps;
    m_AscMc = s.ascMc;
    m_HousesResult = s.housesResult;
    return m_HousesResult;
}

double CHouseEx::GetCusp(int index) const
{
    if (index <= 0)
        return m_Cusps[12];
    if (index >= 13)
        return m_Cusps[1];
    return m_Cusps[index];
}

double CHouseEx::GetSiderealTime() const
{
    const double h = GetArmc() * kHoursPerDegree;
    const int hours = static_cast<int>(h);
    const double m = (h - hours) * 60;
    const int minutes = static_cast<int>(m);
    const int seconds = static_cast<int>((m - minutes) * 60);
    return (hours * 3600 + minutes * 60 + seconds) / 86400.0;
}

// ---------------------------------------------------------------------------------------------

double CZodiakEx::GetSignStart(int sign) const
{
    return sign >= 0 && sign <= 11 ? 30.0 * sign : 0.0;
}

// ---------------------------------------------------------------------------------------------

double CPlanetEx::GetPosition(double julianDayET, int libraryBody, int flags, int coordinate)
{
    m_Error[0] = '\0';
    if (!m_EphemerisUsable) {
        const QByteArray problem = CKosmosEx::EphemerisFolderProblem().toUtf8().left(m_Error.size() - 1);
        std::memcpy(m_Error.data(), problem.constData(), problem.size() + 1);
        return kFailureValue;
    }
    if (coordinate < 0 || coordinate > 5)
        return kFailureValue;
    LibraryState& library = Library();
    if (m_Delivered.body == libraryBody && m_Delivered.julianDay == julianDayET && m_Delivered.flags == flags
        && m_Delivered.library == library.setUp)
        return m_Coordinates[coordinate];
    auto& failures = library.failures;
    const auto failed = failures.find(libraryBody);
    if (failed != failures.end() && failed->second.julianDay == julianDayET && failed->second.flags == flags) {
        const QByteArray& message = failed->second.message;
        std::memcpy(m_Error.data(), message.constData(), message.size() + 1);
        return kFailureValue;
    }
    m_Delivered.body = -1;
    swe_calc(julianDayET, libraryBody, flags, m_Coordinates.data(), m_Error.data());
    // Any message counts: a missing file makes the library switch to a rougher built-in
    // ephemeris or built-in elements, which it only mentions here.
    if (m_Error[0] != '\0') {
        failures[libraryBody] = {julianDayET, flags, QByteArray(m_Error.data())};
        return kFailureValue;
    }
    m_Delivered = {julianDayET, libraryBody, flags, library.setUp};
    if (failed != failures.end())
        failures.erase(failed);
    return m_Coordinates[coordinate];
}

QString CPlanetEx::LastError() const
{
    return QString::fromUtf8(m_Error.data());
}

QString CPlanetEx::LastErrorReason() const
{
    return EphemerisFailureReason(LastError());
}

namespace {

// The calendar year of a Julian day, Julian before the Gregorian reform as the context counts.
int YearOfJulianDay(double jd)
{
    int year = 0, month = 0, day = 0;
    double hour = 0;
    swe_revjul(jd, jd < kGregorianReformJulianDay ? SE_JUL_CAL : SE_GREG_CAL, &year, &month, &day, &hour);
    return year;
}

QString YearText(int year)
{
    return year > 0 ? QString::number(year) : QStringLiteral("%1 a. C.").arg(1 - year);
}

// The first year of the block a planet or moon file holds ("sepl_54.se1": 5400, "seplm06.se1":
// -600); nullopt for any other file.
std::optional<int> BlockStartOfFile(const QString& name)
{
    static const QRegularExpression file(QStringLiteral("^se(?:pl|mo)([_m])(\\d\\d)\\.se1$"));
    const QRegularExpressionMatch m = file.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const int hundreds = m.captured(2).toInt() * 100;
    return m.captured(1) == u'm' ? -hundreds : hundreds;
}

// The years (astronomical numbering) the planet and moon files of the ephemeris folder cover
// from the first to the last; nullopt when it holds none.
std::optional<std::pair<int, int>> InstalledEphemerisYears()
{
    std::optional<std::pair<int, int>> years;
    const QStringList names = QDir(CKosmosEx::EphemerisFolder()).entryList({QStringLiteral("se*.se1")}, QDir::Files);
    for (const QString& name : names) {
        const std::optional<int> start = BlockStartOfFile(name);
        if (!start)
            continue;
        const int last = *start + kEphemerisFileYears - 1;
        years = years ? std::pair{std::min(years->first, *start), std::max(years->second, last)} : std::pair{*start, last};
    }
    return years;
}

} // namespace

QString EphemerisFailureReason(const QString& libraryMessage)
{
    static const QRegularExpression restricted(QStringLiteral("restricted to JD\\s*([0-9.]+)\\s*-\\s*JD\\s*([0-9.]+)"));
    static const QRegularExpression missingFile(QStringLiteral("file '([^']+)' not found"));
    const QString message = libraryMessage.trimmed();
    if (const QRegularExpressionMatch m = restricted.match(message); m.hasMatch())
        return QStringLiteral("sus efemérides solo abarcan del año %1 al %2")
            .arg(YearText(YearOfJulianDay(m.captured(1).toDouble())), YearText(YearOfJulianDay(m.captured(2).toDouble())));
    if (const QRegularExpressionMatch m = missingFile.match(message); m.hasMatch()) {
        // A file beyond the first or last one installed is no missing file: the date lies
        // outside what the installed ephemeris covers.
        const QString name = QFileInfo(m.captured(1)).fileName();
        if (const std::optional<int> block = BlockStartOfFile(name)) {
            const std::optional<std::pair<int, int>> years = InstalledEphemerisYears();
            if (years && (*block < years->first || *block > years->second))
                return LoadString(IDS_DATE_OUTSIDE_EPHEMERIS).arg(YearText(years->first), YearText(years->second));
        }
        return QStringLiteral("falta el archivo de efemérides «%1»").arg(m.captured(1));
    }
    if (message.isEmpty())
        return QStringLiteral("las efemérides no dan su posición para esta fecha");
    return QStringLiteral("las efemérides no dan su posición para esta fecha (%1)").arg(message);
}

// ---------------------------------------------------------------------------------------------

namespace {

int LibraryBodyOf(int body, int flags, int contextFlags)
{
    if (body == Body::Sun)
        return flags == contextFlags ? LibraryBody::Earth : LibraryBody::Sun;
    if (body >= Body::Moon && body <= Body::Pluto)
        return body;
    if (body == Body::Chiron)
        return LibraryBody::Chiron;
    if (body >= Body::Ceres && body <= Body::Vesta)
        return LibraryBody::Ceres + (body - Body::Ceres);
    if (body == Body::Pholus)
        return LibraryBody::Pholus;
    if (body >= Body::FirstUranian && body <= Body::LastHypothetical)
        return LibraryBody::FirstFictitious + (body - Body::FirstUranian);
    if (body == Body::Lilith)
        return LibraryBody::MeanApogee;
    if (body == Body::NorthNode)
        return LibraryBody::MeanNode;
    return body;
}

} // namespace

double PartOfFortune(double sun, double moon, double ascendant)
{
    return NormalizeAngle(sun - ascendant) <= 180 ? ascendant + sun - moon : ascendant + moon - sun;
}

CKosmosEx::CKosmosEx()
{
    m_EphemerisUsable = UseEphemerisFolder();
}

void CKosmosEx::Calculate()
{
    CalcJulianDay();
    Calc(m_JulianDayUT, m_Latitude, m_Longitude, m_HouseSystem);
}

double CKosmosEx::GetPlanetValue(int body, int absolute, int coordinate, int flags)
{
    const double asc = GetAscendant();
    double value = 0;
    switch (body) {
    case Body::SouthNode:
        value = GetPosition(m_JulianDayET, LibraryBody::MeanNode, flags, coordinate);
        if (coordinate == 0 && !IsFailedValue(value))
            value += 180; // not reduced: it may exceed 360
        break;
    case Body::Fortune: {
        const double sun = GetPlanetValue(Body::Sun, 1, 0, kCalcFlagsWithSpeed);
        const double moon = GetPlanetValue(Body::Moon, 1, 0, kCalcFlagsWithSpeed);
        if (IsFailedValue(sun) || IsFailedValue(moon))
            return kFailureValue;
        value = PartOfFortune(sun, moon, asc);
        break;
    }
    case Body::Ascendant:
        value = asc;
        break;
    case Body::Midheaven:
        value = GetMidheaven();
        break;
    default:
        value = GetPosition(m_JulianDayET, LibraryBodyOf(body, flags, m_Flags), flags, coordinate);
        break;
    }
    if (IsFailedValue(value))
        return kFailureValue;
    if (coordinate != 0 && !HasSpeedAndDistance(body))
        return 0.0;  // a derived point has no other coordinate; never its longitude
    return absolute == 0 ? value - asc : value;
}

double CKosmosEx::GetHouseCusp(int index, int relative) const
{
    const double cusp = GetCusp(index);
    return relative != 0 ? cusp - GetAscendant() : cusp;
}

double CKosmosEx::GetSignStart(int sign, int relative) const
{
    const double start = CZodiakEx::GetSignStart(sign);
    return relative != 0 ? start - GetAscendant() : start;
}

void CKosmosEx::SplitSign(int body, int* sign, double* degree)
{
    const double longitude = GetPlanetValue(body, 1, 0, kCalcFlagsWithSpeed);
    if (IsFailedValue(longitude)) {
        *sign = -1;
        *degree = kFailureValue;
        return;
    }
    double rest = NormalizeAngle(longitude);
    int count = 0;
    while (rest > 30 && count < 15) {
        rest -= 30;
        ++count;
    }
    *sign = count;
    *degree = rest;
}

int CKosmosEx::GetSignOfBody(int body)
{
    int sign = 0;
    double degree = 0;
    SplitSign(body, &sign, &degree);
    return sign;
}

double CKosmosEx::GetDegreeInSign(int body)
{
    int sign = 0;
    double degree = 0;
    SplitSign(body, &sign, &degree);
    return degree;
}

QString CKosmosEx::EphemerisFolder()
{
    LibraryConfig& s = Config();
    ResolveFolder(s);
    return s.folder;
}

QString CKosmosEx::EphemerisFolderProblem()
{
    LibraryConfig& s = Config();
    ResolveFolder(s);
    return s.problem;
}

void CKosmosEx::SetEphemerisFolder(const QString& folder)
{
    LibraryConfig& s = Config();
    s.overrideFolder = folder;
    s.resolved = false;
}

void CKosmosEx::CloseEphemeris()
{
    swe_close();
    LibraryState& s = Library();
    s.pathIsSet = false;
    ++s.setUp;
    s.housesValid = false;
    s.failures.clear();
}
