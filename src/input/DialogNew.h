#pragma once

#include "controls/HotEdit.h"
#include "controls/TrackLookButton.h"
#include "input/ComboMW.h"
#include "input/DirectoryTree.h"
#include "input/DriveCombo.h"
#include "input/EditDate.h"
#include "input/EditPlace.h"
#include "input/EditTime.h"
#include "input/IDialogNew.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Edit.h"
#include "platform/gui/ImageList.h"

#include <functional>
#include <memory>

class CDaoDatabase;
class CPlaceList;
class QComboBox;

// The new-chart dialog: a person's name, sex, birth moment, birth place and residence with their
// coordinates and zones, the text database and the folder of the chart file; or, with a positive
// person id, the same data of an open chart to change. Places are resolved against the atlas when
// their field is left after a change.
class CDialogNew : public CDialog, public IDialogNew
{
public:
    static constexpr UINT IDD = 393;
    static constexpr UINT IDC_FOLDER = 1000;
    static constexpr UINT IDC_TREE = 1001;
    static constexpr UINT IDC_DRIVE = 1002;
    static constexpr UINT IDC_SURNAME_LABEL = 1005;
    static constexpr UINT IDC_FIRST_NAME_LABEL = 1006;
    static constexpr UINT IDC_DATE_LABEL = 1007;
    static constexpr UINT IDC_BIRTH_PLACE_LABEL = 1008;
    static constexpr UINT IDC_TIME_LABEL = 1009;
    static constexpr UINT IDC_BIRTH_LONGITUDE_LABEL = 1010;
    static constexpr UINT IDC_BIRTH_ZONE_LABEL = 1011;
    static constexpr UINT IDC_BIRTH_LATITUDE_LABEL = 1012;
    static constexpr UINT IDC_RESIDENCE_LABEL = 1013;
    static constexpr UINT IDC_RESIDENCE_LONGITUDE_LABEL = 1014;
    static constexpr UINT IDC_SEX = 1015;
    static constexpr UINT IDC_RESIDENCE_ZONE_LABEL = 1016;
    static constexpr UINT IDC_RESIDENCE_LATITUDE_LABEL = 1017;
    static constexpr UINT IDC_NEW_GROUP = 1018;
    static constexpr UINT IDC_TEXT_DATABASE = 1019;
    static constexpr UINT IDC_SURNAME = 1032;
    static constexpr UINT IDC_BIRTH_PLACE = 1033;
    static constexpr UINT IDC_TIME = 1034;
    static constexpr UINT IDC_BIRTH_ZONE_CODE = 1035;
    static constexpr UINT IDC_BIRTH_LONGITUDE = 1036;
    static constexpr UINT IDC_RESIDENCE_LONGITUDE = 1037;
    static constexpr UINT IDC_BIRTH_ZONE = 1038;
    static constexpr UINT IDC_RESIDENCE_ZONE_CODE = 1039;
    static constexpr UINT IDC_BIRTH_LATITUDE = 1040;
    static constexpr UINT IDC_RESIDENCE_LATITUDE = 1042;
    static constexpr UINT IDC_RESIDENCE_ZONE = 1043;
    static constexpr UINT IDC_RESIDENCE = 1044;
    static constexpr UINT IDC_FIRST_NAME = 1045;
    static constexpr UINT IDC_DATE = 1109;
    static constexpr UINT IDC_BIRTH_LATITUDE_WORD = 1261;
    static constexpr UINT IDC_RESIDENCE_LATITUDE_WORD = 1262;
    static constexpr UINT IDC_BIRTH_LONGITUDE_WORD = 1263;
    static constexpr UINT IDC_RESIDENCE_LONGITUDE_WORD = 1264;
    static constexpr UINT IDC_ADD_PLACE = 1269;
    // Pictures of the zone buttons: normal, hot, disabled.
    static constexpr UINT kZoneBitmap = 480;
    static constexpr UINT kZoneHotBitmap = 553;
    // The folder tree's pictures (listed folder, selected; folder of the path, selected) and the
    // new-group button's.
    static constexpr UINT kTreeBitmapFirst = 330;
    static constexpr UINT kNewGroupBitmap = 481;
    static constexpr UINT kNewGroupHotBitmap = 482;

    // Opens the atlas; CDaoException when it is missing or unusable.
    explicit CDialogNew(CWnd* parent = nullptr);
    ~CDialogNew() override;

    static QString GetAtlasPath();

    int DoModal() override;
    QString GetFullName() const override { return m_Name; }
    COleDateTime GetBirthDateTime() const override { return m_BirthDateTime; }
    QString GetBirthPlace() const override { return m_BirthPlace; }
    QString GetBirthCountry() const override { return m_BirthCountry; }
    QString GetResidencePlace() const override { return m_ResidencePlace; }
    QString GetResidenceCountry() const override { return m_ResidenceCountry; }
    int GetSex() const override { return m_Sex; }
    QString GetTimeZoneLabel() const override { return m_strZoneLabel; }
    double GetBirthTimeZone() const override { return m_BirthZone; }
    double GetResidenceTimeZone() const override { return m_ResidenceZone; }
    int GetReservedFlag() const override { return m_PartnerId; }
    int GetBirthLongitude() const override { return m_BirthLongitude; }
    int GetBirthLatitude() const override { return m_BirthLatitude; }
    int GetResidenceLongitude() const override { return m_ResidenceLongitude; }
    int GetResidenceLatitude() const override { return m_ResidenceLatitude; }
    QString GetTextDatabase() const override { return m_TextDatabase; }
    QString GetFileName() const override;
    QString GetFolder() const override { return m_strFolder; }
    // "Surname First.kvd" of a full name; '/' separates folders here and becomes '-'.
    static QString FileNameOf(const QString& fullName);

    // Edit mode: a positive person id, or the edited chart's file given.
    bool IsEditMode() const { return m_bEditMode; }

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnPaint() override;

    void SetCaptions();
    void FillTextDatabaseCombo();
    // Unless the user chose a database: the group's own for a chart in a group's folder, else the
    // edition of the chosen sex.
    void PreselectTextDatabase();
    void ShowWholeTextDatabaseNames(QComboBox& combo);
    void FillFromChart();
    void UpdateControls();
    void CollectValues();
    void OnKillFocusBirthPlace();
    void OnKillFocusResidence();
    void RefreshBirthPlace();
    void RefreshResidence();
    void OnBirthZone();
    void OnResidenceZone();
    void OnAddPlace();
    void OnNewGroup();
    void OnSelChangeDrive();
    void ShowTreePath();
    bool PreTranslateMessage(QObject* target, QEvent* event) override;

    // What the last resolutions left with the dialog.
    qint32 GetBirthPlaceNumber() const { return m_Birth.number; }
    qint32 GetResidencePlaceNumber() const { return m_Residence.number; }
    qint32 GetBirthCorrection() const { return m_Birth.correction; }
    double GetBirthAtlasZone() const { return m_Birth.zone; }
    double GetResidenceAtlasZone() const { return m_Residence.zone; }
    bool IsBirthPlaceResolved() const;
    CPlaceList& GetPlaceList() { return *m_pPlaceList; }
    CDaoDatabase& GetAtlas() { return *m_pAtlas; }
    CEditDate& GetDateEdit() { return m_Date; }
    CEditTime& GetTimeEdit() { return m_Time; }
    CEditPlace& GetCoordinateEdit(UINT id);
    CTrackLookButton& GetZoneButton(bool birth) { return birth ? m_BirthZoneButton : m_ResidenceZoneButton; }
    CComboMW& GetSexBox() { return m_SexBox; }
    CDriveCombo& GetDriveCombo() { return m_DriveCombo; }
    CDirectoryTree& GetDirectoryTree() { return m_DirectoryTree; }
    CHotEdit& GetFolderEdit() { return m_FolderEdit; }
    CTrackLookButton& GetNewGroupButton() { return m_NewGroupButton; }
    // The folder the tree was last filled from (the design's current directory).
    QString GetCurrentFolder() const { return m_strCurrentFolder; }

private:
    // One place field (birth or residence) and what its last resolution found.
    struct Place
    {
        bool birth = true;
        UINT edit = 0, longitude = 0, latitude = 0, longitudeWord = 0, latitudeWord = 0, code = 0;
        int changed = 1;
        QString lastText;
        qint32 number = 0;
        qint32 correction = 0;
        double zone = 0.0;  // hours east, without the correction
        QString country;
        QString continent;
        COleDateTime moment;  // the moment the zone was looked up for
    };

    void OnKillFocusPlace(Place& place);
    void RefreshPlace(Place& place);
    // An empty place edit: the birth place is cleared, the residence takes the birth place's
    // text; true when that settled the resolution.
    bool SettleEmptyPlace(Place& place, const QString& text);
    // Runs resolve for the text as the busy resolution of the place; an atlas failure clears the
    // place and is told to the user.
    void ResolvePlace(Place& place, const QString& text, const std::function<void()>& resolve);
    // Looks the place number up and shows what the atlas says.
    void ShowResolved(Place& place);
    // The zone of an atlas zone text, looked up for that moment, with the place's correction.
    void ShowZone(Place& place, const QString& zoneText, const COleDateTime& moment);
    // A date or time typed after the birth place was resolved: the zone shown becomes the one in
    // force at the typed moment.
    void FollowBirthMoment();
    void ClearPlace(Place& place, bool clearWords);
    // An empty residence takes the birth place's text and is resolved on it; false when there is
    // none either (the residence has been cleared).
    bool FillEmptyResidence();
    void FinishResolution(Place& place);
    void OnZone(Place& place);
    // The birth moment typed in 1109 and 1034.
    COleDateTime TypedBirthMoment() const;
    CTrackLookButton& ZoneButton(const Place& place) { return place.birth ? m_BirthZoneButton : m_ResidenceZoneButton; }
    CEdit& PlaceEdit(const Place& place) { return place.birth ? m_BirthPlaceEdit : m_ResidenceEdit; }
    bool DataComplete() const;
    void ShowFolder(const QString& folder);
    void InitFolderControls(const QString& folder);
    void SetText(UINT id, const QString& text);
    QString Text(UINT id) const;
    // Atlas errors end here, with the path, rather than leave an event handler.
    void ReportAtlasError(const std::exception& error);
    void QueueKillFocus(bool birth);

    std::unique_ptr<CDaoDatabase> m_pAtlas;
    std::unique_ptr<CPlaceList> m_pPlaceList;
    Place m_Birth;
    Place m_Residence;
    int m_bBusy = 0;
    int m_bKeepCorrection = 0;
    bool m_bEditMode = false;
    bool m_bTextDatabaseChosen = false;
    QString m_strFolder;
    QString m_strCurrentFolder;
    QString m_strZoneLabel;

    CHotEdit m_FolderEdit;
    CDriveCombo m_DriveCombo;
    CDirectoryTree m_DirectoryTree;
    CImageList m_TreeImages;
    CTrackLookButton m_NewGroupButton;
    CEdit m_SurnameEdit;
    CEdit m_FirstNameEdit;
    CEditDate m_Date;
    CEditTime m_Time;
    CEdit m_BirthPlaceEdit;
    CEditPlace m_BirthLongitudeEdit;
    CEditPlace m_BirthLatitudeEdit;
    CEdit m_BirthCodeEdit;
    CTrackLookButton m_BirthZoneButton;
    CEdit m_ResidenceEdit;
    CEditPlace m_ResidenceLongitudeEdit;
    CEditPlace m_ResidenceLatitudeEdit;
    CEdit m_ResidenceCodeEdit;
    CTrackLookButton m_ResidenceZoneButton;
    CComboMW m_SexBox;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Makes CreateDialogNew hand out this dialog. A missing or unreadable atlas is said with its
// path, and no dialog is made.
void InstallDialogNew();
