#pragma once

#include "input/EditPlace.h"
#include "input/SmartListBox.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/TreeCtrlWnd.h"

#include <QString>
#include <QVariantList>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class CDaoDatabase;

namespace PlaceEditor {
// The radius span: km x kKmFactor / cos(degrees x kDegreeFactor) x 60 arc seconds, rounded up.
inline constexpr double kKmFactor = 0.5405405405405405;
inline constexpr double kDegreeFactor = 0.017444444444444446;
inline constexpr qint32 kPole = 90 * 3600;
inline constexpr qint32 kHalfCircle = 180 * 3600;
inline constexpr std::int64_t kFullCircle = 360 * 3600;
inline constexpr UINT kTimerId = 100;
inline constexpr UINT kTimerMs = 500;
inline constexpr int kFrameGrey = 128;
}  // namespace PlaceEditor

// Span in arc seconds of a radius in km at a latitude (arc seconds), in 64 bits: any count of
// digits is accepted, and a span of a full circle or more is cut to kFullCircle.
std::int64_t RadiusSpan(double km, qint32 latitude);

// One box of the radius search within a single hemisphere on each axis, as atlas texts with the
// bound nearer to zero first (so the text range is ordered). Empty longitude texts: every longitude.
struct RadiusBox
{
    QString latitudeNear, latitudeFar;
    QString longitudeNear, longitudeFar;
};
// The boxes of a radius search around a point: latitude bounds stop at the poles; a box that
// crosses the equator, the prime meridian or 180 degrees is split.
std::vector<RadiusBox> RadiusBoxes(qint32 latitude, qint32 longitude, std::int64_t span);
// The condition on Orte for those boxes in one country, with its values.
QString RadiusCondition(int country, const std::vector<RadiusBox>& boxes, QVariantList* params);

// The atlas place editor: browse by continent and country, find by name or radius, show a place
// with its present zone, add, change or delete places.
class CDialogAddNewPlace : public CDialog
{
public:
    static constexpr UINT IDD = 422;
    static constexpr UINT IDC_TREE = 1273;
    static constexpr UINT IDC_TYPEAHEAD = 1101;
    static constexpr UINT IDC_LIST = 1142;
    static constexpr UINT IDC_SCROLL = 1001;
    static constexpr UINT IDC_NAME_LABEL = 1018;
    static constexpr UINT IDC_NAME = 1000;
    static constexpr UINT IDC_RADIUS_LABEL = 1019;
    static constexpr UINT IDC_RADIUS = 1032;
    static constexpr UINT IDC_SEARCH = 852;
    static constexpr UINT IDC_LONGITUDE_LABEL = 1020;
    static constexpr UINT IDC_LONGITUDE = 1033;
    static constexpr UINT IDC_EAST = 7141;
    static constexpr UINT IDC_WEST = 7142;
    static constexpr UINT IDC_LATITUDE_LABEL = 1021;
    static constexpr UINT IDC_LATITUDE = 1034;
    static constexpr UINT IDC_NORTH = 7143;
    static constexpr UINT IDC_SOUTH = 7144;
    static constexpr UINT IDC_ZONE_LABEL = 1036;
    static constexpr UINT IDC_ZONE = 1035;
    static constexpr UINT IDC_APPLY_ZONE = 853;
    static constexpr UINT IDC_NEW = 6;
    static constexpr UINT IDC_SAVE = 1003;
    static constexpr UINT IDC_DELETE = 854;

    explicit CDialogAddNewPlace(CWnd* parent = nullptr);
    ~CDialogAddNewPlace() override;

    void SetDatabase(CDaoDatabase* database) { m_pDatabase = database; }
    CSmartListBox& GetPlaceList() { return m_List; }
    CTreeCtrlWnd& GetTree() { return m_Tree; }
    CEditPlace& GetLongitudeEdit() { return m_Longitude; }
    CEditPlace& GetLatitudeEdit() { return m_Latitude; }
    CSmartEdit& GetTypeAhead() { return m_TypeAhead; }
    CSmartScrollBar& GetScrollBar() { return m_Scroll; }

    // "%03d" degrees, the hemisphere letter ('O'/'W' or 'N'/'S'), two-digit minutes; seconds dropped.
    static QString FormatCoordinate(qint32 arcSeconds, bool longitude);

    qint32 GetShownPlace() const { return m_nPlace; }
    int GetTimeTable() const { return m_nTimeTable; }
    int GetContinent() const { return m_nContinent; }
    int GetCountry() const { return m_nCountry; }
    // The country item of a country number, 0 when the tree has none.
    HTREEITEM FindCountryItem(int country) const;

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;

    void OnCountrySelected();
    void OnSearch();
    void ShowPlace(qint32 place);
    void ShowSelectedPlace();
    void OnApplyZone();
    void OnSave();
    void OnDelete();
    void OnNew();
    void UpdateButtons();

    // The process-wide flag: the next save adds a place even when one is shown.
    static int s_bNewPlace;

private:
    void FillCountryTree();
    void SetTexts();
    void ClearFields();
    void SearchRadius(qint32 latitude, qint32 longitude, std::int64_t span);
    // Writes the place; false after a database error was reported.
    bool SavePlace();
    // Runs a database step; a failure is shown and false returned, the dialog stays usable.
    template <class F>
    bool Guarded(F&& step);
    void SetText(UINT id, const QString& text);
    void Enable(UINT id, bool enable);
    void Check(UINT id, bool check);

    CDaoDatabase* m_pDatabase = nullptr;
    qint32 m_nPlace = -1;
    int m_nTimeTable = -1;
    int m_nContinent = -1;
    int m_nCountry = -1;
    int m_nTableContinent = -1;  // the continent whose table m_nTimeTable counts in
    CTreeCtrlWnd m_Tree;
    CSmartListBox m_List;
    CSmartEdit m_TypeAhead;
    CSmartScrollBar m_Scroll;
    CEdit m_Name;
    CEdit m_Radius;
    CEdit m_Zone;
    CEditPlace m_Longitude;
    CEditPlace m_Latitude;
};

// Opens the atlas for writing, runs the editor on it and closes it; the flag starts it in
// new-place mode. A missing or unusable atlas is reported and nothing runs.
int EditPlaceData(int newPlace);
