/*
 * Lets the user browse the atlas by country, search it by distance, and add, change or delete rows
 * of Orte. RadiusSpan turns a distance into a width in arc seconds, RadiusBoxes cuts that into
 * boxes of one hemisphere each, and RadiusCondition writes them as SQL with bound values. The
 * dialog's state is m_nPlace, m_nCountry, m_nContinent and m_nTimeTable, with -1 for none;
 * handlers change these and UpdateButtons derives from them what is enabled. Queries and writes
 * run through Guarded, which reports a failure and lets the dialog go on. The database is borrowed
 * and must be set before the dialog runs.
 */
#include "input/DialogAddNewPlace.h"

#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "input/InputIds.h"
#include "input/PlaceSearch.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/DaoRecordset.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/OleDateTime.h"
#include "platform/core/StringTable.h"
#include "platform/gui/FrameworkIds.h"

#include <QButtonGroup>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace PlaceEditor;

namespace {

constexpr QSize kDialogSize(222, 200);
constexpr QRect kListRect(107, 20, 99, 77);

// Filled by one arg call with both values, which replaces the two marks in a single pass, so a
// path that itself contains a percent sign and a digit is not expanded again.
const QString kAtlasError = QStringLiteral("No se puede usar el atlas de lugares\n%1\n\n%2");

// Strings of the editor.
constexpr int kStrTitle = 106;
constexpr int kStrPlaceName = 107;
constexpr int kStrRadius = 108;
constexpr int kStrSearch = 109;
constexpr int kStrSave = 110;
constexpr int kStrApplyZone = 111;
constexpr int kStrDelete = 112;
constexpr int kStrClose = 113;
constexpr int kStrNew = 71;
constexpr int kStrNothingInRadius = 7079;
constexpr int kStrAreYouSure = 7088;

// An interval of arc seconds split where it crosses zero; each part stays in one hemisphere.
void SplitAtZero(std::int64_t low, std::int64_t high, std::vector<std::pair<qint32, qint32>>& out)
{
    // Zero belongs to the positive part, because FormatCoordinate gives it the letter 'O' or 'N'.
    // The interval -1622 to 1622 becomes -1622 to -1 and 0 to 1622, while one that ends at -1 or
    // starts at 0 stays whole.
    if (low < 0 && high >= 0) {
        out.push_back({qint32(low), -1});
        out.push_back({0, qint32(high)});
    } else {
        out.push_back({qint32(low), qint32(high)});
    }
}

// Bound texts of a one-hemisphere interval, the one nearer to zero first.
std::pair<QString, QString> BoundTexts(std::pair<qint32, qint32> part, bool longitude)
{
    const auto [low, high] = part;
    // Below zero the higher number has the smaller text: the longitudes -7200 to -3600 give
    // "001W00" and "002W00". Without this swap the range tested by RadiusCondition would run
    // backwards and match nothing.
    if (high < 0)
        return {CDialogAddNewPlace::FormatCoordinate(high, longitude), CDialogAddNewPlace::FormatCoordinate(low, longitude)};
    return {CDialogAddNewPlace::FormatCoordinate(low, longitude), CDialogAddNewPlace::FormatCoordinate(high, longitude)};
}

// The plain sum is right for west and south only when each part of the field carries the sign: -8
// degrees and -30 minutes give -28800 - 1800 = -30600.
qint32 SignedSeconds(const CEditPlace& edit)
{
    return edit.GetDegrees() * 3600 + edit.GetMinutes() * 60 + edit.GetSeconds();
}

}  // namespace

// The result is the whole width of the search; RadiusBoxes lays half of it on each side of the
// point. For 100 km at the equator, 100 x 0.5405 x 60 = 3243.24 is rounded up to 3244. Dividing by
// the cosine widens the span away from the equator, where degrees of longitude are shorter: at 60
// degrees it is nearly doubled.
std::int64_t RadiusSpan(double km, qint32 latitude)
{
    // Whole degrees are enough for the cosine, so -30600 (8 degrees 30 minutes south) counts as
    // -8. The sign does not matter, the cosine being the same on both sides of the equator.
    const int degrees = latitude / 3600;  // toward zero
    const double span = std::ceil(km * kKmFactor / std::cos(degrees * kDegreeFactor) * 60.0);
    // The negated comparison also catches NaN, for which a plain comparison is false, and infinity
    // from a very long run of digits. What passes is small enough to be converted to an integer
    // below.
    if (!(span < double(kFullCircle)))
        return kFullCircle;
    return std::max<std::int64_t>(std::int64_t(span), 0);
}

// Collects latitude parts and longitude parts separately, then pairs them. For a longitude within
// 180 degrees there are at most two of the first and three of the second, so at most six boxes,
// and there is at least one.
std::vector<RadiusBox> RadiusBoxes(qint32 latitude, qint32 longitude, std::int64_t span)
{
    span = std::clamp<std::int64_t>(span, 0, kFullCircle);
    // Half spans toward the sign of the coordinate, so the first bound is the one nearer zero.
    const std::int64_t latHalf = latitude < 0 ? -(span / 2) : span / 2;
    const std::int64_t lonHalf = longitude < 0 ? -(span / 2) : span / 2;
    std::int64_t latLow = std::min<std::int64_t>(latitude - latHalf, latitude + latHalf);
    std::int64_t latHigh = std::max<std::int64_t>(latitude - latHalf, latitude + latHalf);
    // A span that passes a pole is cut there and not carried down the other side: at 89 degrees
    // (320400) with a half span of 5400 the upper bound is 324000, not 325800.
    latLow = std::max<std::int64_t>(latLow, -kPole);
    latHigh = std::min<std::int64_t>(latHigh, kPole);
    std::vector<std::pair<qint32, qint32>> latParts;
    SplitAtZero(latLow, latHigh, latParts);

    std::vector<std::pair<qint32, qint32>> lonParts;
    // A full circle reaches each meridian, so no longitude parts are built and the boxes carry
    // empty longitude texts, which RadiusCondition takes as no longitude test.
    const bool everyLongitude = span >= kFullCircle;
    if (!everyLongitude) {
        const std::int64_t low = std::min<std::int64_t>(longitude - lonHalf, longitude + lonHalf);
        const std::int64_t high = std::max<std::int64_t>(longitude - lonHalf, longitude + lonHalf);
        // The part beyond 180 degrees is moved to the other hemisphere. For longitude -644400 (179
        // degrees west) and a half span of 5400, low is -649800: the boxes cover 646200 to 648000
        // in the east and -648000 to -639000 in the west. As the span is below a full circle, it
        // can pass 180 degrees on one side only.
        if (low < -kHalfCircle) {
            SplitAtZero(low + kFullCircle, kHalfCircle, lonParts);
            SplitAtZero(-kHalfCircle, high, lonParts);
        } else if (high > kHalfCircle) {
            SplitAtZero(-kHalfCircle, high - kFullCircle, lonParts);
            SplitAtZero(low, kHalfCircle, lonParts);
        } else {
            SplitAtZero(low, high, lonParts);
        }
    }
    std::vector<RadiusBox> boxes;
    for (const auto& lat : latParts) {
        const auto [latNear, latFar] = BoundTexts(lat, false);
        if (everyLongitude) {
            boxes.push_back({latNear, latFar, {}, {}});
            continue;
        }
        for (const auto& lon : lonParts) {
            const auto [lonNear, lonFar] = BoundTexts(lon, true);
            boxes.push_back({latNear, latFar, lonNear, lonFar});
        }
    }
    return boxes;
}

// Values are appended in the order of the question marks: the country, three for a box, three more
// if the box has longitude bounds. A change to the text needs the same change in the values. The
// boxes must not be empty, because the brackets would then enclose nothing and the SQL would be
// invalid.
QString RadiusCondition(int country, const std::vector<RadiusBox>& boxes, QVariantList* params)
{
    QStringList alternatives;
    params->clear();
    *params << country;
    for (const RadiusBox& box : boxes) {
        // The texts compare degrees before the hemisphere letter ("004O08" lies between "003W06"
        // and "004W17"), so each box also names its letter.
        QString one = QStringLiteral("(Orte.Breitengrad >= ? AND Orte.Breitengrad <= ? AND "
                                     "substr(Orte.Breitengrad, 3, 1) = ?");
        *params << box.latitudeNear << box.latitudeFar << box.latitudeNear.mid(2, 1);
        // A longitude has three digits before its letter, a latitude two. SQL's substr counts from
        // 1 and mid from 0, so position 4 here and index 3 below both pick the W of "008W30".
        if (!box.longitudeNear.isEmpty()) {
            one += QStringLiteral(" AND Orte.Laengengrad >= ? AND Orte.Laengengrad <= ? AND "
                                  "substr(Orte.Laengengrad, 4, 1) = ?");
            *params << box.longitudeNear << box.longitudeFar << box.longitudeNear.mid(3, 1);
        }
        alternatives << one + u')';
    }
    return QStringLiteral("Orte.LandNummer = ? AND (%1)").arg(alternatives.join(QStringLiteral(" OR ")));
}

// Static so that EditPlaceData can set it before a dialog exists. OnNew sets it too, and SavePlace
// uses it up.
int CDialogAddNewPlace::s_bNewPlace = 0;

CDialogAddNewPlace::CDialogAddNewPlace(CWnd* parent) : CDialog(IDD, parent)
{
    SetDialogSize(kDialogSize);
    MapCommand(IDC_SEARCH, [this] { OnSearch(); });
    MapCommand(IDC_APPLY_ZONE, [this] { OnApplyZone(); });
    MapCommand(IDC_DELETE, [this] { OnDelete(); });
    MapCommand(IDC_NEW, [this] { OnNew(); });
    MapCommand(IDC_SAVE, [this] { OnSave(); });
    MapCommand(IDC_EAST, [this] { m_Longitude.m_nSign = 1; });
    MapCommand(IDC_WEST, [this] { m_Longitude.m_nSign = -1; });
    MapCommand(IDC_NORTH, [this] { m_Latitude.m_nSign = 1; });
    MapCommand(IDC_SOUTH, [this] { m_Latitude.m_nSign = -1; });
    MapControl(LBN_DBLCLK, IDC_LIST, [this] { ShowSelectedPlace(); });
    MapMessage(WM_SMART_ENTER, [this](WPARAM, LPARAM) {
        ShowSelectedPlace();
        return LRESULT(0);
    });
    // A double click on the item already selected brings no selection change, so it is mapped as
    // well and loads the country's list again.
    MapNotify(TVN_SELCHANGED, IDC_TREE, [this](UINT, const void*, LRESULT*) { OnCountrySelected(); });
    MapNotify(NM_DBLCLK, IDC_TREE, [this](UINT, const void*, LRESULT*) { OnCountrySelected(); });
    for (const UINT id : {IDC_NAME, IDC_LONGITUDE, IDC_LATITUDE})
        MapControl(EN_CHANGE, id, [this] { UpdateButtons(); });
}

CDialogAddNewPlace::~CDialogAddNewPlace() = default;

// Works on the magnitude and puts the sign into the letter; 64 bits keep the absolute value of the
// lowest qint32 defined. As a longitude, -30600 gives 8 degrees and 30 minutes, "008W30". Dropping
// seconds cuts toward zero, so 1622 (27 minutes 2 seconds) becomes "000O27".
QString CDialogAddNewPlace::FormatCoordinate(qint32 arcSeconds, bool longitude)
{
    const qint64 magnitude = std::abs(qint64(arcSeconds));
    const int degrees = int(magnitude / 3600);
    const int minutes = int(magnitude % 3600 / 60);
    const QChar letter = longitude ? (arcSeconds >= 0 ? u'O' : u'W') : (arcSeconds >= 0 ? u'N' : u'S');
    return QStringLiteral("%1%2%3")
        .arg(degrees, longitude ? 3 : 2, 10, QLatin1Char('0'))
        .arg(letter)
        .arg(minutes, 2, 10, QLatin1Char('0'));
}

void CDialogAddNewPlace::CreateControls()
{
    auto label = [this](UINT id, const QRect& rect) { AddControl(id, new QLabel, rect); };
    auto edit = [this](CEdit& control, UINT id, const QRect& rect) {
        control.Create(MapDialogRect(rect), this, id);
        control.GetLineEdit()->setFont(GetWidget()->font());
    };
    m_Tree.Create(this, IDC_TREE, MapDialogRect(QRect(5, 5, 99, 92)));
    m_TypeAhead.Create(MapDialogRect(QRect(107, 5, 109, 12)), this, IDC_TYPEAHEAD);
    m_TypeAhead.GetLineEdit()->setFont(GetWidget()->font());
    m_List.Create(this, IDC_LIST, MapDialogRect(kListRect));
    m_List.GetWidget()->setAutoFillBackground(true);
    m_List.SetItemHeight(QFontMetrics(GetWidget()->font()).height() + 1);
    m_Scroll.Create(this, IDC_SCROLL, MapDialogRect(QRect(206, 20, 10, 77)));

    label(IDC_NAME_LABEL, QRect(13, 102, 90, 8));
    edit(m_Name, IDC_NAME, QRect(13, 113, 99, 12));
    label(IDC_RADIUS_LABEL, QRect(115, 102, 101, 8));
    edit(m_Radius, IDC_RADIUS, QRect(115, 113, 40, 12));
    // With digits only, OnSearch never has to deal with a sign or a decimal point. An empty field
    // still passes the validator; UpdateButtons disables the search for it.
    m_Radius.GetLineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_Radius.GetLineEdit()));
    auto* search = new QPushButton;
    search->setDefault(true);
    AddControl(IDC_SEARCH, search, QRect(164, 113, 39, 12));

    label(IDC_LONGITUDE_LABEL, QRect(13, 130, 85, 8));
    m_Longitude.m_bLongitude = 1;
    m_Longitude.m_bSeconds = 0;
    m_Longitude.Create(MapDialogRect(QRect(13, 140, 40, 12)), this, IDC_LONGITUDE);
    m_Longitude.Initialize();
    label(IDC_LATITUDE_LABEL, QRect(115, 130, 88, 8));
    m_Latitude.m_bLongitude = 0;
    m_Latitude.m_bSeconds = 0;
    m_Latitude.Create(MapDialogRect(QRect(115, 140, 40, 12)), this, IDC_LATITUDE);
    m_Latitude.Initialize();
    const std::pair<UINT, QRect> radios[] = {
        {IDC_EAST, QRect(56, 137, 56, 10)},
        {IDC_WEST, QRect(56, 147, 56, 10)},
        {IDC_NORTH, QRect(163, 137, 47, 10)},
        {IDC_SOUTH, QRect(163, 147, 47, 10)},
    };
    QButtonGroup* group = nullptr;
    for (const auto& [id, rect] : radios) {
        // East starts one group and north the next. Radio buttons under one parent exclude each
        // other by default, so without two groups choosing north would clear east or west.
        if (id == IDC_EAST || id == IDC_NORTH)
            group = new QButtonGroup(GetWidget());
        auto* radio = new QRadioButton;
        group->addButton(radio);
        AddControl(id, radio, rect);
    }

    label(IDC_ZONE_LABEL, QRect(13, 157, 52, 8));
    edit(m_Zone, IDC_ZONE, QRect(13, 168, 99, 12));
    m_Zone.SetReadOnly(true);
    AddControl(IDC_APPLY_ZONE, new QPushButton, QRect(122, 168, 81, 12));
    AddControl(IDC_NEW, new QPushButton, QRect(13, 183, 39, 12));
    AddControl(IDC_SAVE, new QPushButton, QRect(55, 183, 57, 12));
    AddControl(IDC_DELETE, new QPushButton, QRect(122, 183, 39, 12));
    AddControl(IDOK, new QPushButton, QRect(164, 183, 39, 12));
}

// Begins with no place, country or time table chosen, the signs set to east and north to match the
// checked buttons, and a radius of 100. The tree is filled from m_pDatabase, so SetDatabase has to
// come before DoModal; otherwise the tree stays empty.
bool CDialogAddNewPlace::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_List.SetControls(&m_TypeAhead, &m_Scroll);
    m_Scroll.SetUp(1);
    Check(IDC_EAST, true);
    Check(IDC_NORTH, true);
    m_Longitude.m_nSign = 1;
    m_Latitude.m_nSign = 1;
    m_Radius.SetWindowText(QStringLiteral("100"));
    m_nPlace = -1;
    m_nContinent = -1;
    m_nCountry = -1;
    m_nTimeTable = -1;
    SetTimer(kTimerId, kTimerMs);
    Guarded([this] { FillCountryTree(); });
    UpdateButtons();
    Enable(IDC_APPLY_ZONE, false);
    SetTexts();
    return true;
}

void CDialogAddNewPlace::SetTexts()
{
    SetWindowText(LoadString(kStrTitle));
    const std::pair<UINT, int> texts[] = {
        {IDC_NAME_LABEL, kStrPlaceName},       {IDC_RADIUS_LABEL, kStrRadius},       {IDC_SEARCH, kStrSearch},
        {IDC_LONGITUDE_LABEL, InputIds::kStrLongitude}, {IDC_EAST, InputIds::kStrEast}, {IDC_WEST, InputIds::kStrWest},
        {IDC_LATITUDE_LABEL, InputIds::kStrLatitude},   {IDC_NORTH, InputIds::kStrNorth}, {IDC_SOUTH, InputIds::kStrSouth},
        {IDC_APPLY_ZONE, kStrApplyZone},       {IDC_NEW, kStrNew},                   {IDC_SAVE, kStrSave},
        {IDC_DELETE, kStrDelete},              {IDOK, kStrClose},
    };
    for (const auto& [id, string] : texts)
        SetText(id, LoadString(string));
    SetText(IDC_ZONE_LABEL, QStringLiteral("Zona horaria:"));
}

void CDialogAddNewPlace::FillCountryTree()
{
    m_Tree.DeleteAllItems();
    if (!m_pDatabase)
        return;
    QString sql = QStringLiteral("SELECT Kontinent_^.KontinentName, Laender_^.KontNummer, Laender_^.LandName, "
                                 "Laender_^.LandNummer FROM Kontinent_^ INNER JOIN Laender_^ ON "
                                 "Kontinent_^.KontinentNummer = Laender_^.KontNummer ORDER BY Laender_^.KontNummer");
    InsertLanguageCode(sql);
    struct Country
    {
        QString name;
        int number;
    };
    struct Continent
    {
        QString name;
        int number;
        std::vector<Country> countries;
    };
    std::vector<Continent> continents;
    CDaoRecordset rs(m_pDatabase);
    rs.OpenQuery(sql);
    for (; !rs.IsEOF(); rs.MoveNext()) {
        const int continent = rs.GetFieldValue(1).toInt();
        // The query is ordered by continent number, so rows of one continent follow each other and
        // comparing with the last entry is enough. Without that order a continent would appear
        // several times.
        if (continents.empty() || continents.back().number != continent)
            continents.push_back({rs.GetFieldValue(0).toString(), continent, {}});
        continents.back().countries.push_back({rs.GetFieldValue(2).toString(), rs.GetFieldValue(3).toInt()});
    }
    // Sorted by text as a reader expects, accents and case aside.
    auto byText = [](const auto& a, const auto& b) {
        const QString fa = FoldPlaceName(a.name), fb = FoldPlaceName(b.name);
        // Names that fold to the same text are ordered by their exact spelling, which keeps their
        // order definite.
        return fa != fb ? fa < fb : a.name < b.name;
    };
    std::sort(continents.begin(), continents.end(), byText);
    for (Continent& continent : continents) {
        std::sort(continent.countries.begin(), continent.countries.end(), byText);
        const HTREEITEM item = m_Tree.InsertItem(continent.name, TVI_ROOT, TVI_LAST);
        m_Tree.SetItemData(item, uint32_t(continent.number));
        for (const Country& country : continent.countries) {
            const HTREEITEM child = m_Tree.InsertItem(country.name, item, TVI_LAST);
            // One number holds both keys: continent 3 and country 49 give 3 x 65536 + 49 = 196657,
            // which OnCountrySelected splits by division and remainder. A root item holds the bare
            // continent number instead, so the two levels must not be decoded alike.
            m_Tree.SetItemData(child, uint32_t(continent.number) * 65536u + uint32_t(country.number % 65536));
        }
    }
}

// Searches the second level only, since a root item's continent number could equal the country
// number sought.
HTREEITEM CDialogAddNewPlace::FindCountryItem(int country) const
{
    for (HTREEITEM root = m_Tree.GetRootItem(); root; root = m_Tree.GetNextSiblingItem(root))
        for (HTREEITEM item = m_Tree.GetChildItem(root); item; item = m_Tree.GetNextSiblingItem(item))
            if (int(m_Tree.GetItemData(item) % 65536) == country)
                return item;
    return 0;
}

// An item with children is a continent: both numbers go to -1, and UpdateButtons then closes the
// entry fields. A country loads its places into the list. A time table already taken is kept while
// the continent stays the same, so its zone can serve a place in a neighbouring country.
void CDialogAddNewPlace::OnCountrySelected()
{
    const HTREEITEM item = m_Tree.GetSelectedItem();
    if (!item)
        return;
    const uint32_t data = m_Tree.GetItemData(item);
    m_List.Reset();
    if (m_Tree.ItemHasChildren(item)) {
        m_nCountry = -1;
        m_nContinent = -1;
    } else {
        m_nCountry = int(data % 65536);
        m_nContinent = int(data / 65536);
        // Time tables count per continent: a table taken in another continent names another zone.
        if (m_nTimeTable != -1 && m_nTableContinent != m_nContinent) {
            m_nTimeTable = -1;
            m_Zone.SetWindowText(QString());
        }
        Guarded([this] { m_List.Query(QStringLiteral("Orte.LandNummer = ?"), {m_nCountry}, true); });
    }
    UpdateButtons();
}

// Saving, applying a zone and deleting are switched off while the search runs; the next timer tick
// lets UpdateButtons decide on them again. The centre is whatever the two coordinate fields hold,
// and the country is the one in m_nCountry.
void CDialogAddNewPlace::OnSearch()
{
    Enable(IDC_SAVE, false);
    Enable(IDC_APPLY_ZONE, false);
    Enable(IDC_DELETE, false);
    const double km = m_Radius.GetWindowText().toDouble();
    const qint32 latitude = SignedSeconds(m_Latitude);
    const qint32 longitude = SignedSeconds(m_Longitude);
    SearchRadius(latitude, longitude, RadiusSpan(km, latitude));
}

void CDialogAddNewPlace::SearchRadius(qint32 latitude, qint32 longitude, std::int64_t span)
{
    QVariantList params;
    const QString condition = RadiusCondition(m_nCountry, RadiusBoxes(latitude, longitude, span), &params);
    m_List.Reset();
    int found = 0;
    // A failed query has already been reported by Guarded, so the message about an empty result is
    // kept for a query that ran and found nothing.
    if (!Guarded([&] { found = m_List.Query(condition, params, true); }))
        return;
    if (!found)
        AfxMessageBox(kStrNothingInRadius);
}

void CDialogAddNewPlace::ShowSelectedPlace()
{
    const qint32 place = m_List.GetPlaceAt(m_List.GetCurSel());
    if (place >= 0)
        ShowPlace(place);
}

// Loads one row into the fields. m_nPlace is cleared first, so after a failure or a missing row
// nothing is left for OnSave to overwrite or OnDelete to remove. The join with the country table
// supplies the continent, which the row of Orte does not hold but the time table number needs.
void CDialogAddNewPlace::ShowPlace(qint32 place)
{
    m_nPlace = -1;
    const bool ok = Guarded([&] {
        QString sql = QStringLiteral("SELECT Orte.OrtsNummer, Orte.LandNummer, Orte.OrtsName, Orte.TTNummer, "
                                     "Orte.Breitengrad, Orte.Laengengrad, Laender_^.KontNummer FROM Orte INNER JOIN "
                                     "Laender_^ ON Orte.LandNummer = Laender_^.LandNummer WHERE Orte.OrtsNummer = ?");
        InsertLanguageCode(sql);
        CDaoRecordset rs(m_pDatabase);
        rs.OpenQuery(sql, {place});
        if (rs.IsEOF())
            return;
        m_nPlace = rs.GetFieldValue(0).toInt();
        m_nCountry = rs.GetFieldValue(1).toInt();
        m_Name.SetWindowText(rs.GetFieldValue(2).toString());
        m_nTimeTable = rs.GetFieldValue(3).toInt();
        const qint32 latitude = ParseCoordinateText(rs.GetFieldValue(4).toString());
        m_Latitude.SetValue(latitude);
        // Within an exclusive group Qt ignores unchecking the checked button, and checking the
        // other one moves the mark. The two calls therefore work in either order.
        Check(IDC_NORTH, latitude >= 0);
        Check(IDC_SOUTH, latitude < 0);
        const qint32 longitude = ParseCoordinateText(rs.GetFieldValue(5).toString());
        m_Longitude.SetValue(longitude);
        Check(IDC_EAST, longitude >= 0);
        Check(IDC_WEST, longitude < 0);
        m_nContinent = rs.GetFieldValue(6).toInt();
        m_nTableContinent = m_nContinent;
    });
    if (ok)
        OnApplyZone();
}

// Takes the time table of the place selected in the list, which need not be the one in the fields:
// a new place gets its zone by selecting a neighbour and applying it. ShowPlace calls this to fill
// the zone field. The text shown is the zone at the present moment, while the row stores only the
// table number.
void CDialogAddNewPlace::OnApplyZone()
{
    const qint32 place = m_List.GetPlaceAt(m_List.GetCurSel());
    if (place >= 0) {
        Guarded([&] {
            CDaoRecordset rs(m_pDatabase);
            rs.OpenQuery(QStringLiteral("SELECT Orte.TTNummer FROM Orte WHERE Orte.OrtsNummer = ?"), {place});
            if (rs.IsEOF())
                return;
            m_nTimeTable = qint16(rs.GetFieldValue(0).toInt());
            m_nTableContinent = m_nContinent;
            QString zone;
            if (LookupTimeZone(*m_pDatabase, qint16(m_nTimeTable), m_nContinent, COleDateTime::GetCurrentTime(), &zone))
                m_Zone.SetWindowText(zone);
        });
    }
    UpdateButtons();
}

void CDialogAddNewPlace::OnSave()
{
    Enable(IDC_SAVE, false);
    Enable(IDC_APPLY_ZONE, false);
    Enable(IDC_DELETE, false);
    // On failure the fields and m_nPlace stay as they are, so the user can correct the entry and
    // save again.
    if (!SavePlace()) {
        UpdateButtons();
        return;
    }
    m_List.Reset();
    Guarded([this] { m_List.Requery(); });
    m_nPlace = -1;
    s_bNewPlace = 0;
    ClearFields();
    UpdateButtons();
}

// Inserts when m_nPlace is -1 and updates that row otherwise. The update writes m_nCountry too, so
// choosing another country after showing a place moves the place there. Missing data returns false
// without a message, whereas a database error has been reported by then.
bool CDialogAddNewPlace::SavePlace()
{
    if (!m_pDatabase || m_nCountry == -1 || m_nTimeTable == -1 || m_Name.GetWindowText().isEmpty())
        return false;
    // The flag is used up before the write. Should the write fail, m_nPlace is already -1, so a
    // second attempt still inserts.
    if (s_bNewPlace) {
        m_nPlace = -1;
        s_bNewPlace = 0;
    }
    const QString name = m_Name.GetWindowText();
    const QString latitude = FormatCoordinate(SignedSeconds(m_Latitude), false);
    const QString longitude = FormatCoordinate(SignedSeconds(m_Longitude), true);
    return Guarded([&] {
        // IMMEDIATE takes the write lock at the start, so a database locked by another writer
        // fails here, before anything is changed.
        m_pDatabase->Execute(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            if (m_nPlace == -1)
                m_pDatabase->Execute(QStringLiteral("INSERT INTO Orte (LandNummer, OrtsName, TTNummer, Breitengrad, "
                                                    "Laengengrad, Suchname) VALUES (?, ?, ?, ?, ?, ?)"),
                                     {m_nCountry, name, m_nTimeTable, latitude, longitude, FoldPlaceName(name)});
            else
                m_pDatabase->Execute(QStringLiteral("UPDATE Orte SET OrtsName = ?, LandNummer = ?, TTNummer = ?, "
                                                    "Breitengrad = ?, Laengengrad = ?, Suchname = ? WHERE OrtsNummer = ?"),
                                     {name, m_nCountry, m_nTimeTable, latitude, longitude, FoldPlaceName(name), m_nPlace});
            m_pDatabase->Execute(QStringLiteral("COMMIT"));
        } catch (const CDaoException&) {
            // A failing rollback is swallowed so that the first error, the one that explains the
            // failure, is what reaches Guarded.
            try {
                m_pDatabase->Execute(QStringLiteral("ROLLBACK"));
            } catch (const CDaoException&) {
            }
            throw;
        }
    });
}

void CDialogAddNewPlace::OnDelete()
{
    if (AfxMessageBox(kStrAreYouSure, MB_YESNO) != IDYES || m_nPlace == -1)
        return;
    const qint32 place = m_nPlace;
    // Guarded also returns true when the row no longer exists, because the return inside the step
    // merely ends the step. This flag tells a real deletion from that case.
    bool deleted = false;
    if (!Guarded([&] {
            CDaoRecordset rs(m_pDatabase);
            rs.OpenQuery(QStringLiteral("SELECT Orte.OrtsNummer FROM Orte WHERE Orte.OrtsNummer = ?"), {place});
            if (rs.IsEOF())
                return;
            // The reading query is closed before the row it stands on is deleted.
            rs.Close();
            m_pDatabase->Execute(QStringLiteral("DELETE FROM Orte WHERE OrtsNummer = ?"), {place});
            deleted = true;
        }) ||
        !deleted)
        return;
    m_List.Reset();
    Guarded([this] { m_List.Requery(); });
    m_nPlace = -1;
    m_nTimeTable = -1;
    ClearFields();
    UpdateButtons();
}

// Starts an empty entry: the next save inserts, and with no country chosen the entry fields stay
// disabled until one is picked in the tree.
void CDialogAddNewPlace::OnNew()
{
    s_bNewPlace = 1;
    m_nPlace = -1;
    m_nCountry = -1;
    m_nContinent = -1;
    m_nTimeTable = -1;
    ClearFields();
    for (HTREEITEM root = m_Tree.GetRootItem(); root; root = m_Tree.GetNextSiblingItem(root))
        m_Tree.Expand(root, TVE_COLLAPSE);
    if (const HTREEITEM first = m_Tree.GetRootItem()) {
        // Selecting an item that is already selected sends no change message, so the handler is
        // called directly; otherwise the old list would stay.
        if (m_Tree.GetSelectedItem() == first)
            OnCountrySelected();
        else
            m_Tree.SelectItem(first);
    }
    UpdateButtons();
}

// Checking a button from code is kept apart from the sign of its coordinate field, so both are set
// here; they must agree, or the next coordinate typed would get the wrong hemisphere.
void CDialogAddNewPlace::ClearFields()
{
    m_Zone.SetWindowText(QString());
    m_Name.SetWindowText(QString());
    m_Longitude.SetWindowText(QString());
    m_Latitude.SetWindowText(QString());
    Check(IDC_EAST, true);
    Check(IDC_NORTH, true);
    m_Longitude.m_nSign = 1;
    m_Latitude.m_nSign = 1;
}

// Can be called at any time, as it reads the present state and keeps none of its own. Without a
// window there is nothing to set, so it returns.
void CDialogAddNewPlace::UpdateButtons()
{
    if (!GetWidget())
        return;
    const int selected = m_List.GetCurSel();
    Enable(IDC_APPLY_ZONE, m_List.GetCount() > 0 && selected >= 0 && !m_List.GetText(selected).isEmpty());
    // Longitude needs at least six characters and latitude five, the lengths of texts such as
    // "008W30" and "52N30"; a half-typed coordinate keeps the save button off.
    const bool complete = !m_Name.GetWindowText().isEmpty() && m_Longitude.GetWindowText().size() > 5 &&
                          m_Latitude.GetWindowText().size() > 4;
    const bool known = m_nCountry != -1 && m_nContinent != -1;
    for (const UINT id : {IDC_NAME, IDC_LONGITUDE, IDC_LATITUDE, IDC_EAST, IDC_WEST, IDC_NORTH, IDC_SOUTH, IDC_RADIUS})
        Enable(id, known);
    Enable(IDC_SEARCH, known && !m_Radius.GetWindowText().isEmpty());
    Enable(IDC_SAVE, known && complete && m_nTimeTable != -1);
    Enable(IDC_DELETE, known && m_nPlace != -1);
}

// Polling picks up what has no mapping in the constructor, such as an edited radius or a single
// click in the list, within half a second.
void CDialogAddNewPlace::OnTimer(UINT_PTR id)
{
    if (id == kTimerId)
        UpdateButtons();
}

void CDialogAddNewPlace::OnPaint()
{
    Default();
    QWidget* widget = GetWidget();
    QPainter painter(widget);
    const QRect client = widget->rect();
    // QRect::bottom() is the last row inside the rectangle, so 1 is added to reach its outer edge
    // and 4 more for the gap.
    const int top = MapDialogRect(kListRect).bottom() + 1 + 4;
    const QRect frame(QPoint(8, top), QPoint(client.right() - 8, client.bottom() - 8));
    const QColor dark(kFrameGrey, kFrameGrey, kFrameGrey);
    painter.setPen(dark);
    painter.drawLine(frame.topLeft(), frame.topRight());
    painter.drawLine(frame.topLeft(), frame.bottomLeft());
    painter.setPen(Qt::white);
    painter.drawLine(frame.bottomLeft(), frame.bottomRight());
    painter.drawLine(frame.topRight(), frame.bottomRight());
}

// Catches CDaoException only; other exceptions pass through. The result says that the step ended
// without an error, not that it found a row, so steps that need to know this set a variable of
// their own.
template <class F>
bool CDialogAddNewPlace::Guarded(F&& step)
{
    try {
        step();
        return true;
    } catch (const CDaoException& e) {
        const QString path = m_pDatabase ? m_pDatabase->GetName() : GetAtlasPath();
        AfxMessageBox(kAtlasError.arg(QDir::toNativeSeparators(path), DaoReasonText(e)), MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
}


void CDialogAddNewPlace::SetText(UINT id, const QString& text)
{
    QWidget* control = GetDlgItem(id);
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

void CDialogAddNewPlace::Enable(UINT id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
}

void CDialogAddNewPlace::Check(UINT id, bool check)
{
    if (auto* button = GetDlgItemAs<QAbstractButton>(id))
        button->setChecked(check);
}

// The dialog is declared after the atlas and so is destroyed before it, and the raw pointers it
// holds stay valid for its whole life. A failure to open gives IDCANCEL, the same result as a
// cancelled dialog.
int EditPlaceData(int newPlace)
{
    CDialogAddNewPlace::s_bNewPlace = newPlace;
    std::unique_ptr<CDaoDatabase> atlas;
    try {
        atlas = OpenAtlas(AtlasAccess::ReadWrite);
    } catch (const CDaoException& e) {
        AfxMessageBox(kAtlasError.arg(QDir::toNativeSeparators(GetAtlasPath()), DaoReasonText(e)),
                      MB_OK | MB_ICONEXCLAMATION);
        return IDCANCEL;
    }
    CDialogAddNewPlace dialog;
    dialog.SetDatabase(atlas.get());
    dialog.GetPlaceList().SetDatabase(atlas.get());
    const int result = dialog.DoModal();
    atlas->Close();
    return result;
}
