#pragma once

#include <QString>

#include <array>

// The calculation context: one local moment, zone and place, handed to the ephemeris library.
// Built on the stack for one calculation and dropped; the library's ephemeris path and the
// houses of the last moment are kept so that a new context costs nothing extra. The library
// keeps its state per thread, and so do the contexts: each thread sets up its own.

// A calendar date and time of day as the context reads and writes it.
struct CKVDateTime
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool operator==(const CKVDateTime&) const = default;
};

// Date, time and place; turns the local moment into Julian days.
class CPlaceEx
{
public:
    CPlaceEx();
    virtual ~CPlaceEx() = default;

    // Julian days only.
    virtual void Calculate();
    virtual void SetDateTime(int year, int month, int day, int hour, int minute, int second);
    // An OLE date value: days since 1899-12-30, the fraction counting forward from the day's
    // start also for negative values; rounded to the second.
    virtual void SetDate(double oleDate);

    void SetTimeZone(double hours) { m_TimeZone = hours; }
    void CalcJulianDay();

    // Degrees, east and north positive.
    void SetLongitude(double degrees) { m_Longitude = degrees; }
    void SetLatitude(double degrees) { m_Latitude = degrees; }
    double GetLongitude() const { return m_Longitude; }
    double GetLatitude() const { return m_Latitude; }
    double GetTimeZone() const { return m_TimeZone; }

    // The local moment; after Calculate the universal date and time instead.
    const CKVDateTime& GetDateTime() const { return m_Date; }
    double GetOleDate() const;

    double GetJulianDayET() const { return m_JulianDayET; }
    double GetJulianDayUT() const { return m_JulianDayUT; }
    virtual void SetJulianDayET(double jd) { m_JulianDayET = jd; }
    virtual void SetJulianDayUT(double jd) { m_JulianDayUT = jd; }

protected:
    int m_CalendarMode = 0; // 0 automatic (Gregorian from 1582-10-15), 1 Julian, other Gregorian
    CKVDateTime m_Date;
    double m_Longitude = 0;
    double m_Latitude = 0;
    double m_JulianDayET = 0;
    double m_JulianDayUT = 0;
    double m_TimeZone = 0; // hours; local time = universal time + zone
};

// House cusps, Ascendant, Midheaven and ARMC of one moment and place.
class CHouseEx
{
public:
    virtual ~CHouseEx() = default;

    // Returns the library's result: negative when it had to fall back to Porphyry houses.
    int Calc(double julianDayUT, double latitude, double longitude, char houseSystem);
    // Cusp 1-12; index 0 gives cusp 12, 13 and above cusp 1.
    double GetCusp(int index) const;
    double GetAscendant() const { return m_AscMc[0]; }
    double GetMidheaven() const { return m_AscMc[1]; }
    double GetArmc() const { return m_AscMc[2]; }
    // Sidereal time as an OLE time of day (a value within day 0).
    double GetSiderealTime() const;
    // Placidus and Koch have no cusps near the poles; the library then gives Porphyry cusps.
    bool HousesFellBackToPorphyry() const { return m_HousesResult < 0; }

    // The houses of the last Calc, to be handed to a context on another thread.
    struct HouseData
    {
        std::array<double, 10> ascMc{};
        std::array<double, 13> cusps{};
        int result = 0;
    };
    HouseData GetHouseData() const { return {m_AscMc, m_Cusps, m_HousesResult}; }
    void SetHouseData(const HouseData& houses)
    {
        m_AscMc = houses.ascMc;
        m_Cusps = houses.cusps;
        m_HousesResult = houses.result;
    }

protected:
    std::array<double, 10> m_AscMc{};
    std::array<double, 13> m_Cusps{};
    int m_HousesResult = 0;
};

// Sign starts of the tropical zodiac.
class CZodiakEx
{
public:
    virtual ~CZodiakEx() = default;
    double GetSignStart(int sign) const;
};

// Positions of one body from the library.
class CPlanetEx
{
public:
    virtual ~CPlanetEx() = default;

    // Coordinate 0-5 (longitude, latitude, distance and their speeds) or the failure value.
    double GetPosition(double julianDayET, int libraryBody, int flags, int coordinate);
    // The library's message for the last position asked for; empty when it was delivered.
    QString LastError() const;
    // The same said for the user, in Spanish (see EphemerisFailureReason).
    QString LastErrorReason() const;

protected:
    std::array<double, 6> m_Coordinates{};
    std::array<char, 256> m_Error{};
    bool m_EphemerisUsable = true;

private:
    // The request m_Coordinates answer: the drivers ask for each coordinate of a body in turn,
    // and one library call delivers all six.
    struct Delivered
    {
        double julianDay = 0;
        int body = -1;
        int flags = 0;
        unsigned library = 0;   // the library set-up they came from
    };
    Delivered m_Delivered;
};

// Why the ephemeris gave no position, for the user: the library's own message (English) turned
// into Spanish where its form is known — a body whose ephemeris covers only some centuries, a
// missing file — and quoted otherwise.
QString EphemerisFailureReason(const QString& libraryMessage);

// Ascendant + Sun - Moon when the Sun stands 0-180 degrees counter-clockwise from the
// Ascendant, else Ascendant + Moon - Sun; not reduced.
double PartOfFortune(double sun, double moon, double ascendant);

class CKosmosEx : public CPlaceEx, public CHouseEx, public CZodiakEx, public CPlanetEx
{
public:
    // Points the library at the ephemeris folder (only when it is not already set).
    CKosmosEx();

    // Julian days, then the houses.
    void Calculate() override;
    void SetHouseSystem(char letter) { m_HouseSystem = letter; }
    char GetHouseSystem() const { return m_HouseSystem; }

    // Body 0-36 of the chart. With absolute 0 the value is a wheel angle (minus the Ascendant,
    // for every coordinate); the failure value always comes back unchanged.
    double GetPlanetValue(int body, int absolute, int coordinate, int flags);
    double GetHouseCusp(int index, int relative) const;
    double GetSignStart(int sign, int relative) const;
    // Sign 0-11 and degree 0-30 of a body's longitude; 30 x k counts as degree 30 of sign k - 1.
    // A failed body gives sign -1 and the failure value.
    int GetSignOfBody(int body);
    double GetDegreeInSign(int body);

    // The folder the library reads: the shared folder's "Ephe/" (the installed data folder
    // where that link could not be made), or the one set below.
    static QString EphemerisFolder();
    // Why the folder cannot be handed to the library (too long, or holding a path separator);
    // empty when it can. While it cannot, every body is the failure value.
    static QString EphemerisFolderProblem();
    // Another folder for the library (tests, a found ephemeris CD); empty returns to the
    // shared folder. Takes effect with the next context.
    static void SetEphemerisFolder(const QString& folder);
    // Closes the library's files of this thread; its next context sets the path again.
    static void CloseEphemeris();

private:
    void SplitSign(int body, int* sign, double* degree);

    char m_HouseSystem = 'P';
    int m_Flags = 266; // only the Earth substitution for body 0 compares with it
};
