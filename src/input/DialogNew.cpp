/*
 * Collects the data of one chart: name, sex, birth date and time, birth place, residence, text
 * database and folder. Leaving a changed place field queues a handler that finds the place, looks
 * it up in the atlas for a moment in time and shows its coordinates and zone; a later change of
 * the birth date or time refreshes the birth zone alone. Both places run through the same
 * functions with their own Place record, and m_bBusy keeps one resolution from starting inside
 * another. OnOK resolves what is pending and copies the controls into the members the caller
 * reads. InstallDialogNew registers the factory that creates the dialog.
 */
#include "input/DialogNew.h"

#include "input/AtlasLookup.h"
#include "input/AtlasPath.h"
#include "input/Dao.h"
#include "input/DialogAddNewPlace.h"
#include "input/ElidedComboBox.h"
#include "input/GenMDB.h"
#include "input/InputIds.h"
#include "input/PlaceList.h"
#include "input/TimeZoneCorrection.h"
#include "model/IO.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/core/StringTable.h"
#include "platform/gui/DC.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Layout in dialog units. The right column (x 298 to 390, from y 22 to 186) is kept for the
// drive list, the folder tree and the new-group button.
constexpr QSize kDialogSize(400, 210);
constexpr int kLabelX = 10;
constexpr int kLabelWidth = 78;
constexpr int kFieldX = 90;
constexpr int kEditHeight = 12;
// Room beside the longest name in the text databases' open list.
constexpr int kListTextPadding = 12;
constexpr int kButtonTop = 190;
// The etched frame: from one pixel below the folder field to this far above the bottom, this
// far in from each side (pixels).
constexpr int kFrameBottomGap = 40;
constexpr int kFrameSideGap = 4;
constexpr COLORREF kEtchShadow = RGB(128, 128, 128);
constexpr COLORREF kEtchLight = RGB(255, 255, 255);

// The folder controls in the right column.
constexpr QRect kDriveRect(298, 21, 92, 14);
constexpr QRect kTreeRect(298, 38, 92, 126);
constexpr QRect kNewGroupRect(298, 167, 92, 16);
// The colour that is treated as transparent in the tree's pictures.
constexpr QRgb kTreeMask = qRgb(0, 0, 0);

// Both texts are filled by one arg call, so marks inside a path are not expanded a second time.
const QString kAtlasUnreadable = QStringLiteral("No se puede abrir el atlas de lugares\n%1\n\n%2");
const QString kGroupFolderFailed = QStringLiteral("No se puede crear la carpeta del grupo\n%1");

// Rows of one place: the place field, its coordinates and its zone.
struct PlaceRows
{
    // Vertical positions in dialog units of the three lines that make up one place.
    int place, coordinates, zone;
};
constexpr PlaceRows kBirthRows{76, 92, 108};
constexpr PlaceRows kResidenceRows{128, 144, 160};

// Cuts any number of slashes at the end but leaves a lone "/", which is the root folder: "/a//"
// becomes "/a". PreselectTextDatabase relies on this, because the file name of a path ending in a
// slash is empty.
QString WithoutTrailingSlash(QString folder)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

// Watches a place field for a focus that really moved on inside the dialog: the dialog losing
// its activation (a chooser opening over it) leaves the field where it was. Enter in the field
// resolves the place as leaving it does, and never reaches the dialog's default button.
class PlaceFocusWatch : public QObject
{
public:
    PlaceFocusWatch(QObject* parent, std::function<void()> onLeave) : QObject(parent), m_onLeave(std::move(onLeave)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Only these two reasons are skipped. The event itself is passed on in either case, so
            // the field still does its own work on losing the focus.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_onLeave();
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                m_onLeave();
                // Returning true ends the key press here. Otherwise Enter would go on to the
                // default button, OK, before the queued resolution had run.
                return true;
            }
        }
        return false;
    }

private:
    std::function<void()> m_onLeave;
};

}  // namespace

// Opens the atlas at once and lets a CDaoException escape when that fails; the factory in
// InstallDialogNew catches it. The place list gets a raw pointer to the atlas, so the database
// object has to outlive it.
CDialogNew::CDialogNew(CWnd* parent) : CDialog(IDD, parent)
{
    m_pAtlas = OpenAtlas();
    m_pPlaceList = std::make_unique<CPlaceList>(m_pAtlas.get(), this);
    m_PersonId = -1;
    m_Sex = 1;
    SetDialogSize(kDialogSize);

    m_Birth = Place{true, IDC_BIRTH_PLACE, IDC_BIRTH_LONGITUDE, IDC_BIRTH_LATITUDE, IDC_BIRTH_LONGITUDE_WORD,
                    IDC_BIRTH_LATITUDE_WORD, IDC_BIRTH_ZONE_CODE};
    m_Residence = Place{false, IDC_RESIDENCE, IDC_RESIDENCE_LONGITUDE, IDC_RESIDENCE_LATITUDE,
                        IDC_RESIDENCE_LONGITUDE_WORD, IDC_RESIDENCE_LATITUDE_WORD, IDC_RESIDENCE_ZONE_CODE};

    for (UINT id : {IDC_SURNAME, IDC_FIRST_NAME})
        MapControl(EN_CHANGE, id, [this] { UpdateControls(); });
    // Date and time have a second effect besides the completeness check: the birth zone depends on
    // the moment, so it is looked up again while the user types.
    for (UINT id : {IDC_TIME, IDC_DATE})
        MapControl(EN_CHANGE, id, [this] {
            UpdateControls();
            FollowBirthMoment();
        });
    // The masked edits report their own steps and Enter as message 7000, not as text changes.
    MapMessage(WM_ORV_CHANGED, [this](WPARAM, LPARAM) {
        UpdateControls();
        FollowBirthMoment();
        return 0;
    });
    // Text written by the program can set this mark as well, for instance the atlas name put in by
    // ShowResolved. FinishResolution therefore clears it after the writing is done.
    MapControl(EN_CHANGE, IDC_BIRTH_PLACE, [this] { m_Birth.changed = 1; });
    MapControl(EN_CHANGE, IDC_RESIDENCE, [this] { m_Residence.changed = 1; });
    MapCommand(IDC_BIRTH_ZONE, [this] { OnBirthZone(); });
    MapCommand(IDC_RESIDENCE_ZONE, [this] { OnResidenceZone(); });
    MapCommand(IDC_ADD_PLACE, [this] { OnAddPlace(); });
    MapCommand(IDC_NEW_GROUP, [this] { OnNewGroup(); });
    MapControl(CBN_SELCHANGE, IDC_DRIVE, [this] { OnSelChangeDrive(); });
    MapControl(EN_KILLFOCUS, IDC_FOLDER, [this] { m_FolderEdit.SetReadOnly(true); });
    // Taken in the pre-translation where the program runs; without it (no application object)
    // the message itself reaches the dialog.
    MapMessage(WM_TREE_PATH_CHANGED, [this](WPARAM, LPARAM) {
        ShowTreePath();
        return 0;
    });
}

// Queued focus handlers hold a weak pointer to m_alive. The flag goes false first, so a field that
// loses its focus during destruction finds the dialog gone. The place list is dropped before the
// atlas it points to is closed.
CDialogNew::~CDialogNew()
{
    *m_alive = false;
    m_pPlaceList.reset();
    if (m_pAtlas)
        m_pAtlas->Close();
}

QString CDialogNew::GetAtlasPath()
{
    // The leading colons choose the free function; without them the method would call itself.
    return ::GetAtlasPath();
}

int CDialogNew::DoModal()
{
    return CDialog::DoModal();
}

// Turns the chart name into a file name: separators are replaced, the ", " is reduced to a blank,
// leading characters that cause trouble are dropped, and the length is cut. From ".., Ana" nothing
// is left of the first part, so the result is "Ana.kvd". Replacing comes before dropping, so a
// leading slash that became a dash is removed too.
QString CDialogNew::FileNameOf(const QString& fullName)
{
    // The chart keeps its full name; its file gets one the system takes and the file dialogs
    // list: no folder separators, no leading dot (a hidden file) or dash (read as an option by
    // the command line), within the name limit.
    const auto clean = [](QString part) {
        part.replace(u'/', u'-');
        part.replace(u'\\', u'-');
        part.remove(QChar(0));
        return part;
    };
    // "Surname, First name" becomes "Surname First name".
    QStringList parts;
    if (const qsizetype comma = fullName.indexOf(QLatin1String(", ")); comma >= 0)
        parts = {clean(fullName.left(comma)), clean(fullName.mid(comma + 2))};
    else
        parts = {clean(fullName)};
    const auto dropLeading = [](QString& part) {
        while (!part.isEmpty() && (part.front() == u'.' || part.front() == u' ' || part.front() == u'-'))
            part.remove(0, 1);
    };
    dropLeading(parts.front());
    if (parts.front().isEmpty() && parts.size() == 2) {
        parts.removeFirst();
        dropLeading(parts.front());
    }
    // A name beyond the limit loses characters from the end of its longer part, so that a long
    // surname keeps the first name beside it; never half a character.
    const QString extension = QStringLiteral(".kvd");
    // The limit is compared with the encoded bytes and includes the extension; an accented letter
    // takes two bytes in UTF-8, so counting characters would let names through that are too long.
    const auto bytes = [&] { return QFile::encodeName(parts.join(u' ') + extension).size(); };
    while (bytes() > InputIds::kMaxFileNameBytes) {
        QString& longer = parts.size() == 2 && QFile::encodeName(parts[1]).size() > QFile::encodeName(parts[0]).size()
                              ? parts[1]
                              : parts[0];
        // With the longer part empty, both are, and nothing more can be cut; the loop has to end
        // here even if the limit is still exceeded.
        if (longer.isEmpty())
            break;
        // A low surrogate at the end is the second half of a character, so both halves go
        // together.
        longer.chop(longer.size() > 1 && longer.back().isLowSurrogate() ? 2 : 1);
    }
    // Cutting may leave a blank at the end, which is trimmed before the extension is added. A name
    // with nothing left gets a text from the string table.
    QString name = parts.join(u' ').trimmed();
    if (name.isEmpty())
        name = LoadString(InputIds::kStrUnnamedChart);
    return name + extension;
}

QString CDialogNew::GetFileName() const
{
    return FileNameOf(m_Name);
}

// Any id other than the first three yields the residence latitude, so a new coordinate field needs
// its own case here.
CEditPlace& CDialogNew::GetCoordinateEdit(UINT id)
{
    switch (id) {
    case IDC_BIRTH_LONGITUDE: return m_BirthLongitudeEdit;
    case IDC_BIRTH_LATITUDE: return m_BirthLatitudeEdit;
    case IDC_RESIDENCE_LONGITUDE: return m_ResidenceLongitudeEdit;
    default: return m_ResidenceLatitudeEdit;
    }
}

// Serves plain Qt controls and wrapped windows alike. The Qt types are tried first, and what is
// none of them, such as a control drawn by its own class, is reached through its CWnd.
void CDialogNew::SetText(UINT id, const QString& text)
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (CWnd* wnd = CWnd::FromWidget(control))
        wnd->SetWindowText(text);
}

QString CDialogNew::Text(UINT id) const
{
    QWidget* control = GetDlgItem(id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text();
    if (const CWnd* wnd = CWnd::FromWidget(control))
        return wnd->GetWindowText();
    return {};
}

// Builds the controls without data; OnInitDialog fills them. Positions are in dialog units and
// pass through MapDialogRect or AddControl.
void CDialogNew::CreateControls()
{
    auto label = [this](UINT id, const QRect& rect) {
        auto* text = new QLabel;
        text->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        AddControl(id, text, rect);
    };
    auto edit = [this](CEdit& control, UINT id, const QRect& rect) {
        control.Create(MapDialogRect(rect), this, id);
        control.GetLineEdit()->setFont(GetWidget()->font());
    };
    auto labelAt = [](int y) { return QRect(kLabelX, y, kLabelWidth, kEditHeight); };

    m_FolderEdit.Create(MapDialogRect(QRect(4, 4, kDialogSize.width() - 8, kEditHeight)), this, IDC_FOLDER);
    m_FolderEdit.GetLineEdit()->setFont(GetWidget()->font());
    m_FolderEdit.SetReadOnly(true);
    m_DriveCombo.Create(MapDialogRect(kDriveRect), this, IDC_DRIVE);
    m_DirectoryTree.Create(this, IDC_TREE, MapDialogRect(kTreeRect));
    m_NewGroupButton.Create(QString(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, MapDialogRect(kNewGroupRect), this,
                            IDC_NEW_GROUP);
    m_NewGroupButton.LoadBitmaps(kNewGroupBitmap, kNewGroupHotBitmap, kNewGroupBitmap);
    m_NewGroupButton.SetTextPosition(1);

    label(IDC_SURNAME_LABEL, labelAt(22));
    edit(m_SurnameEdit, IDC_SURNAME, QRect(kFieldX, 22, 110, kEditHeight));
    label(IDC_FIRST_NAME_LABEL, labelAt(38));
    edit(m_FirstNameEdit, IDC_FIRST_NAME, QRect(kFieldX, 38, 110, kEditHeight));
    m_SexBox.Create(MapDialogRect(QRect(206, 21, 84, 14)), this, IDC_SEX);
    // A group's database name may be longer than the box: it shows shortened in the middle.
    auto* texts = new CElidedComboBox;
    AddControl(IDC_TEXT_DATABASE, texts, QRect(206, 37, 84, 14));
    // Only a choice of the user's own stops the box from following the sex and the folder.
    QObject::connect(texts, &QComboBox::activated, texts, [this] { m_bTextDatabaseChosen = true; });
    if (QComboBox* sex = m_SexBox.GetComboBox())
        QObject::connect(sex, &QComboBox::currentIndexChanged, texts, [this] { PreselectTextDatabase(); });
    QObject::connect(texts, &QComboBox::currentTextChanged, texts, [texts](const QString& name) { texts->setToolTip(name); });

    label(IDC_DATE_LABEL, labelAt(54));
    m_Date.Create(MapDialogRect(QRect(kFieldX, 54, 66, kEditHeight)), this, IDC_DATE);
    m_Date.Initialize();
    label(IDC_TIME_LABEL, QRect(162, 54, 26, kEditHeight));
    m_Time.Create(MapDialogRect(QRect(190, 54, 58, kEditHeight)), this, IDC_TIME);
    m_Time.Initialize();

    // Both places get the same rows of controls at different heights; the ids come from the Place
    // record or are picked by its birth flag. A control added here appears for both.
    for (const auto& [place, rows] : {std::pair{&m_Birth, kBirthRows}, std::pair{&m_Residence, kResidenceRows}}) {
        const bool birth = place->birth;
        label(birth ? IDC_BIRTH_PLACE_LABEL : IDC_RESIDENCE_LABEL, labelAt(rows.place));
        edit(PlaceEdit(*place), place->edit, QRect(kFieldX, rows.place, 158, kEditHeight));
        label(birth ? IDC_BIRTH_LONGITUDE_LABEL : IDC_RESIDENCE_LONGITUDE_LABEL, labelAt(rows.coordinates));
        CEditPlace& longitude = GetCoordinateEdit(place->longitude);
        longitude.m_bLongitude = 1;
        longitude.m_bSeconds = 0;
        longitude.Create(MapDialogRect(QRect(kFieldX, rows.coordinates, 40, kEditHeight)), this, place->longitude);
        longitude.Initialize();
        label(place->longitudeWord, QRect(133, rows.coordinates, 28, kEditHeight));
        label(birth ? IDC_BIRTH_LATITUDE_LABEL : IDC_RESIDENCE_LATITUDE_LABEL,
              QRect(164, rows.coordinates, 34, kEditHeight));
        CEditPlace& latitude = GetCoordinateEdit(place->latitude);
        latitude.m_bLongitude = 0;
        latitude.m_bSeconds = 0;
        latitude.Create(MapDialogRect(QRect(200, rows.coordinates, 36, kEditHeight)), this, place->latitude);
        latitude.Initialize();
        label(place->latitudeWord, QRect(239, rows.coordinates, 28, kEditHeight));
        label(birth ? IDC_BIRTH_ZONE_LABEL : IDC_RESIDENCE_ZONE_LABEL, labelAt(rows.zone));
        edit(birth ? m_BirthCodeEdit : m_ResidenceCodeEdit, place->code, QRect(kFieldX, rows.zone, 40, kEditHeight));
        CTrackLookButton& button = ZoneButton(*place);
        button.Create(QString(), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                      MapDialogRect(QRect(133, rows.zone - 2, 115, 16)), this, birth ? IDC_BIRTH_ZONE : IDC_RESIDENCE_ZONE);
        button.LoadBitmaps(kZoneBitmap, kZoneHotBitmap, kZoneBitmap);
        button.SetTextPosition(1);

        QWidget* field = PlaceEdit(*place).GetWidget();
        // The field outlives the dialog object by a moment: a focus it loses while it goes is none.
        field->installEventFilter(new PlaceFocusWatch(field, [this, alive = std::weak_ptr<bool>(m_alive), birth] {
            if (!alive.expired() && *alive.lock())
                QueueKillFocus(birth);
        }));
    }

    auto* addPlace = new QPushButton;
    AddControl(IDC_ADD_PLACE, addPlace, QRect(kLabelX, kButtonTop, 70, 14));
    auto* ok = new QPushButton;
    ok->setDefault(true);
    AddControl(IDOK, ok, QRect(270, kButtonTop, 58, 14));
    AddControl(IDCANCEL, new QPushButton, QRect(334, kButtonTop, 58, 14));
}

// The zone buttons start with the text for no zone. OnZone and CollectValues compare against this
// same string to see that no zone has been found, so it must not be changed in one place alone.
void CDialogNew::SetCaptions()
{
    const std::pair<UINT, int> texts[] = {
        {IDC_SURNAME_LABEL, InputIds::kStrSurname},
        {IDC_FIRST_NAME_LABEL, InputIds::kStrFirstName},
        {IDC_DATE_LABEL, InputIds::kStrDate},
        {IDC_TIME_LABEL, InputIds::kStrTime},
        {IDC_BIRTH_PLACE_LABEL, InputIds::kStrBirthPlace},
        {IDC_BIRTH_LONGITUDE_LABEL, InputIds::kStrLongitude},
        {IDC_BIRTH_LATITUDE_LABEL, InputIds::kStrLatitude},
        {IDC_BIRTH_ZONE_LABEL, InputIds::kStrZone},
        {IDC_BIRTH_ZONE, InputIds::kStrNoZone},
        {IDC_RESIDENCE_LABEL, InputIds::kStrResidence},
        {IDC_RESIDENCE_LONGITUDE_LABEL, InputIds::kStrLongitude},
        {IDC_RESIDENCE_LATITUDE_LABEL, InputIds::kStrLatitude},
        {IDC_RESIDENCE_ZONE_LABEL, InputIds::kStrZone},
        {IDC_RESIDENCE_ZONE, InputIds::kStrNoZone},
        {IDC_ADD_PLACE, InputIds::kStrAddPlace},
        {IDC_NEW_GROUP, InputIds::kStrNewGroup},
        {IDOK, InputIds::kStrOk},
        {IDCANCEL, InputIds::kStrCancel},
    };
    for (const auto& [id, text] : texts)
        SetText(id, LoadString(text));
    SetWindowText(LoadString(InputIds::kStrNewTitle));
}

void CDialogNew::FillTextDatabaseCombo()
{
    auto* combo = GetDlgItemAs<QComboBox>(IDC_TEXT_DATABASE);
    if (!combo)
        return;
    combo->clear();
    // The shipped editions and the user's groups both.
    combo->addItems(TextDatabaseNames());
    // The first entry is only a starting value. PreselectTextDatabase then looks for a better one,
    // and does so again when the folder or the sex changes.
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
    PreselectTextDatabase();
    ShowWholeTextDatabaseNames(*combo);
}

// Prefers the database named like the last part of the folder: a folder ending in "Familia" looks
// for "Familia.mdb", which must exist among the user's text files and be listed in the box.
// Failing that, the edition for the chosen sex is taken. Once the user has chosen, or a chart has
// brought its own database, nothing is changed any more.
void CDialogNew::PreselectTextDatabase()
{
    auto* combo = GetDlgItemAs<QComboBox>(IDC_TEXT_DATABASE);
    if (!combo || m_bTextDatabaseChosen)
        return;
    const QString group = QFileInfo(m_FolderEdit.GetWindowText()).fileName() + QStringLiteral(".mdb");
    int index = QFileInfo(UserTextFolder() + group).isFile() ? combo->findText(group, Qt::MatchFixedString) : -1;
    if (index < 0)
        index = combo->findText(EditionTextDatabase(m_SexBox.GetCurSel() == 1 ? 1 : 0), Qt::MatchFixedString);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void CDialogNew::ShowWholeTextDatabaseNames(QComboBox& combo)
{
    // The box is narrow: its list opens as wide as the longest name, and the chosen name shows
    // whole as the box's tip.
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i)
        widest = std::max(widest, combo.view()->fontMetrics().horizontalAdvance(combo.itemText(i)));
    // Adds both frame edges, the scroll bar and some padding to the widest name, so the text is
    // not covered. The list is never made narrower than the box itself.
    const int frame = combo.view()->frameWidth() * 2 + combo.style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                      kListTextPadding;
    combo.view()->setMinimumWidth(std::max(widest + frame, combo.width()));
    combo.setToolTip(combo.currentText());
}

void CDialogNew::ShowFolder(const QString& folder)
{
    m_FolderEdit.SetWindowText(WithoutTrailingSlash(QDir::fromNativeSeparators(folder)));
    PreselectTextDatabase();
}

// Sets up the state in a fixed order: mode, captions, folder, chart values, then the enabled
// state. Edit mode needs a person id above zero or a chart path, and gives way to m_bKeepValues,
// which shows the members' values again as an entry for a new chart.
bool CDialogNew::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Held until the values are filled in, because ShowResolved otherwise sets a place's
    // correction to zero and the chart's own correction would be lost.
    m_bKeepCorrection = 1;
    m_bEditMode = !m_bKeepValues && (m_PersonId > 0 || !m_ChartPath.isEmpty());
    SetCaptions();
    FillTextDatabaseCombo();

    QString folder;
    if (m_bEditMode) {
        // A given path is taken before a search by id. The folder of that chart is used first,
        // then m_strFolder when values are kept, and the general chart folder if both leave it
        // empty.
        const QString chart = m_ChartPath.isEmpty() ? CIO::FindChartFileById(m_PersonId) : m_ChartPath;
        if (!chart.isEmpty())
            folder = QFileInfo(chart).absolutePath();
    }
    if (m_bKeepValues)
        folder = m_strFolder;
    // A chart that is in no list still needs a folder for OK.
    if (folder.isEmpty())
        folder = CIO().GetChartFolder();
    InitFolderControls(folder);

    if (m_bEditMode)
        SetWindowText(LoadString(InputIds::kStrEditTitle));
    // Marks both places as pending, so that leaving an untouched field is handled too; this is how
    // an empty residence comes to take over the birth place.
    m_Birth.changed = 1;
    m_Residence.changed = 1;
    if (QWidget* dialog = GetWidget(); dialog && dialog->parentWidget()) {
        const QRect parent = dialog->parentWidget()->window()->geometry();
        dialog->move(parent.center() - QPoint(dialog->width() / 2, dialog->height() / 2));
    }
    m_SexBox.SetTexts(LoadString(InputIds::kStrFemale), LoadString(InputIds::kStrMale));
    FillFromChart();
    // Selecting the sex can trigger PreselectTextDatabase. FillFromChart has run by then and set
    // m_bTextDatabaseChosen if it found the chart's database, so that choice survives.
    m_SexBox.SetCurSel(m_Sex);
    UpdateControls();
    m_bKeepCorrection = 0;
    m_SurnameEdit.SetFocus();
    return true;
}

// A new chart gets just the present date and time. Otherwise the members are written back into the
// controls, with the date and time ahead of the places, because the birth zone is looked up for
// the moment those fields show.
void CDialogNew::FillFromChart()
{
    if (!m_bEditMode && !m_bKeepValues) {
        const COleDateTime now = COleDateTime::GetCurrentTime();
        m_Date.SetDate(now);
        m_Time.SetTime(now);
        return;
    }
    // Splits at the first comma, so later ones stay in the first name. A name without a comma goes
    // into the surname field as a whole.
    const qsizetype comma = m_Name.indexOf(u',');
    if (comma < 0) {
        m_SurnameEdit.SetWindowText(m_Name);
        m_FirstNameEdit.SetWindowText(QString());
    } else {
        m_SurnameEdit.SetWindowText(m_Name.left(comma));
        // The dialog writes ", "; a name from elsewhere may lack the blank.
        QString first = m_Name.mid(comma + 1);
        if (first.startsWith(u' '))
            first.remove(0, 1);
        m_FirstNameEdit.SetWindowText(first);
    }
    m_Date.SetDate(m_BirthDateTime);
    m_Time.SetTime(m_BirthDateTime);

    m_BirthPlaceEdit.SetWindowText(m_BirthPlace);
    // Number and correction are set before the refresh, which looks the place up by its number and
    // so needs no search by name.
    m_Birth.number = m_BirthPlaceNumber;
    m_Birth.correction = m_BirthExtraSeconds;
    RefreshBirthPlace();
    m_ResidenceEdit.SetWindowText(m_ResidencePlace);
    m_Residence.number = m_ResidencePlaceNumber;
    m_Residence.correction = m_ResidenceExtraSeconds;
    // Comes after the birth place: an empty residence copies the text of that field.
    RefreshResidence();

    if (auto* combo = GetDlgItemAs<QComboBox>(IDC_TEXT_DATABASE)) {
        for (int i = 0; i < combo->count(); ++i) {
            if (combo->itemText(i).compare(m_TextDatabase, Qt::CaseInsensitive) == 0) {
                combo->setCurrentIndex(i);
                m_bTextDatabaseChosen = true;  // the chart's own stays
                break;
            }
        }
    }
}

// Checks lengths rather than values: ten characters for the date, and for the time none, five as
// in "10:30", or eight ending in M as in "10:30 AM". At least one of the two name fields must hold
// more than blanks.
bool CDialogNew::DataComplete() const
{
    // A name of blanks is no name: it would make a file " .kvd" and a title without a name.
    const bool named =
        !m_SurnameEdit.GetWindowText().trimmed().isEmpty() || !m_FirstNameEdit.GetWindowText().trimmed().isEmpty();
    const QString time = m_Time.GetWindowText();
    const bool timeComplete =
        time.isEmpty() || time.size() == 5 || (time.size() == 8 && time.endsWith(u'M'));
    return named && m_Date.GetWindowText().size() == 10 && timeComplete;
}

// ShowResolved fills country and continent and ClearPlace empties them, so they show whether the
// last lookup succeeded. Text typed since then does not count here; OnOK resolves it before
// asking.
bool CDialogNew::IsBirthPlaceResolved() const
{
    return !m_Birth.country.isEmpty() && !m_Birth.continent.isEmpty() && !m_BirthPlaceEdit.GetWindowText().isEmpty();
}

// Opens the dialog in two stages. The place fields wait for name, date and time, since the zone
// cannot be found without a moment; OK and both zone buttons wait for the birth place as well.
void CDialogNew::UpdateControls()
{
    if (!IsWindow())
        return;
    const bool complete = DataComplete();
    m_BirthPlaceEdit.EnableWindow(complete);
    m_ResidenceEdit.EnableWindow(complete);
    const bool ready = complete && IsBirthPlaceResolved();
    m_BirthZoneButton.EnableWindow(ready);
    m_ResidenceZoneButton.EnableWindow(ready);
    if (QWidget* ok = GetDlgItem(IDOK))
        ok->setEnabled(ready);
}

// An invalid date is returned as it is, so callers have to test the status before using the
// result. Seconds are always zero, which lets two moments be compared by the minute.
COleDateTime CDialogNew::TypedBirthMoment() const
{
    const COleDateTime date = const_cast<CEditDate&>(m_Date).GetDate(false);
    if (date.GetStatus() != COleDateTime::valid)
        return date;
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), m_Time.GetHour(), m_Time.GetMinute(), 0);
}

// Two things can vanish before the timer fires. The widget as context object cancels the call when
// the window goes, and the weak pointer covers the dialog object.
void CDialogNew::QueueKillFocus(bool birth)
{
    // Run once the focus has arrived where it goes: a chooser opened inside the focus change
    // would take the focus in the middle of it.
    QTimer::singleShot(0, GetWidget(), [this, alive = std::weak_ptr<bool>(m_alive), birth] {
        if (alive.expired() || !*alive.lock() || !IsWindow())
            return;
        if (birth)
            OnKillFocusBirthPlace();
        else
            OnKillFocusResidence();
    });
}

void CDialogNew::OnKillFocusBirthPlace()
{
    OnKillFocusPlace(m_Birth);
}

void CDialogNew::OnKillFocusResidence()
{
    OnKillFocusPlace(m_Residence);
}

// Takes any standard exception, but only a database error has a reason text of its own; for others
// the what() text is shown. Without a name in the open database the usual atlas path is given.
void CDialogNew::ReportAtlasError(const std::exception& error)
{
    const auto* dao = dynamic_cast<const CDaoException*>(&error);
    const QString reason = dao ? DaoReasonText(*dao) : QString::fromLocal8Bit(error.what());
    const QString path = m_pAtlas && !m_pAtlas->GetName().isEmpty() ? m_pAtlas->GetName() : GetAtlasPath();
    AfxMessageBox(kAtlasUnreadable.arg(QDir::toNativeSeparators(path), reason), MB_OK | MB_ICONEXCLAMATION);
}

// Clearing country and continent is what makes the place count as unresolved. The number and the
// correction stay. The hemisphere words are left in place when a birth place could not be found,
// as the callers pass the opposite of the birth flag.
void CDialogNew::ClearPlace(Place& place, bool clearWords)
{
    GetCoordinateEdit(place.longitude).SetWindowText(QString());
    GetCoordinateEdit(place.latitude).SetWindowText(QString());
    if (clearWords) {
        SetText(place.longitudeWord, QString());
        SetText(place.latitudeWord, QString());
    }
    SetText(place.code, QString());
    ZoneButton(place).SetWindowText(QString());
    place.country.clear();
    place.continent.clear();
}

// Copies the birth place's text into the residence and returns true if there was any. The mark has
// to be set, or OnKillFocusPlace would take the field for unchanged and skip it.
bool CDialogNew::FillEmptyResidence()
{
    const QString birth = m_BirthPlaceEdit.GetWindowText();
    if (birth.isEmpty()) {
        ClearPlace(m_Residence, true);
        return false;
    }
    m_ResidenceEdit.SetWindowText(birth);
    m_Residence.changed = 1;
    return true;
}

// The chooser takes the focus from the field, and m_bBusy stops that from starting a second
// resolution. Text equal to lastText needs no new search. A search ended without IDOK leaves the
// place unresolved, so for the birth place OK stays disabled.
void CDialogNew::OnKillFocusPlace(Place& place)
{
    if (m_bBusy || !place.changed)
        return;
    const QString text = PlaceEdit(place).GetWindowText();
    if (SettleEmptyPlace(place, text))
        return;
    if (text == place.lastText) {
        FinishResolution(place);
        return;
    }
    ResolvePlace(place, text, [&] {
        if (m_pPlaceList->FindPlace(text) == IDOK) {
            place.number = m_pPlaceList->GetSelectedPlace();
            ShowResolved(place);
        } else {
            ClearPlace(place, !place.birth);
        }
    });
}

void CDialogNew::RefreshBirthPlace()
{
    RefreshPlace(m_Birth);
}

void CDialogNew::RefreshResidence()
{
    RefreshPlace(m_Residence);
}

// Unlike OnKillFocusPlace, this repeats the lookup for the number already stored and opens no
// search. It serves after a change of the moment or of the correction and when a chart is loaded.
void CDialogNew::RefreshPlace(Place& place)
{
    if (m_bBusy)
        return;
    const QString text = PlaceEdit(place).GetWindowText();
    if (SettleEmptyPlace(place, text))
        return;
    ResolvePlace(place, text, [&] { ShowResolved(place); });
}

// Returns true when the empty text has been dealt with and the caller should stop. An empty birth
// place is cleared; an empty residence takes the birth text and is resolved like a typed one. That
// call back into OnKillFocusPlace cannot go round again, because the text is no longer empty.
bool CDialogNew::SettleEmptyPlace(Place& place, const QString& text)
{
    if (!text.isEmpty())
        return false;
    if (place.birth) {
        ClearPlace(place, true);
    } else if (FillEmptyResidence()) {
        OnKillFocusPlace(place);
        return true;
    }
    FinishResolution(place);
    return true;
}

// Common frame for both ways of resolving. lastText is noted before the attempt, so the same text
// is not tried again after a failure; ShowResolved replaces it with the atlas name. The busy mark
// is still set while an error is shown, since the message box moves the focus too, and it is
// released on both paths.
void CDialogNew::ResolvePlace(Place& place, const QString& text, const std::function<void()>& resolve)
{
    m_bBusy = 1;
    place.lastText = text;
    try {
        resolve();
    } catch (const std::exception& e) {
        ClearPlace(place, !place.birth);
        ReportAtlasError(e);
    }
    m_bBusy = 0;
    FinishResolution(place);
}

// Looks the number up and fills the fields. The birth place uses the typed moment, the residence
// the present one. A correction survives only while m_bKeepCorrection is set, so a newly found
// place starts with none.
void CDialogNew::ShowResolved(Place& place)
{
    const COleDateTime moment = place.birth ? TypedBirthMoment() : COleDateTime::GetCurrentTime();
    if (!m_bKeepCorrection)
        place.correction = 0;
    QString zoneText, name, country, continent;
    qint32 longitude = 0, latitude = 0;
    LookupPlace(m_pAtlas.get(), place.number, moment, &zoneText, &name, &longitude, &latitude, &country, &continent);
    if (name.isEmpty()) {
        // A place number the atlas does not know (a chart from another atlas): the chart's own
        // values stand, rather than an empty place.
        if (m_bEditMode && place.number == (place.birth ? m_BirthPlaceNumber : m_ResidencePlaceNumber)) {
            const bool birth = place.birth;
            place.zone = birth ? m_BirthZone : m_ResidenceZone;
            place.country = birth ? m_BirthCountry : m_ResidenceCountry;
            // The atlas gives no continent here, but IsBirthPlaceResolved wants one; the dash lets
            // the chart's own place count as resolved, so the chart can still be saved.
            place.continent = place.country.isEmpty() ? QString() : QStringLiteral("-");
            place.moment = moment;
            const qint32 lon = birth ? m_BirthLongitude : m_ResidenceLongitude;
            const qint32 lat = birth ? m_BirthLatitude : m_ResidenceLatitude;
            GetCoordinateEdit(place.longitude).SetValue(lon);
            GetCoordinateEdit(place.latitude).SetValue(lat);
            SetText(place.longitudeWord, LoadString(lon > 0 ? InputIds::kStrEast : InputIds::kStrWest));
            SetText(place.latitudeWord, LoadString(lat > 0 ? InputIds::kStrNorth : InputIds::kStrSouth));
            // Zone hours and correction seconds are joined in minutes: zone 1.0 with a correction
            // of 1800 gives 60 + 30 = 90, shown as "GMT +01h30m". The sign is printed once, and
            // the absolute values keep it from appearing again, so -210 becomes "GMT -03h30m".
            const qint32 minutes = qint32(std::lround(place.zone * 60.0)) + place.correction / 60;
            SetText(place.code, place.correction != 0 ? QString() : (birth ? m_BirthZoneName : m_ResidenceZoneName));
            ZoneButton(place).SetWindowText(QString::asprintf("GMT %c%02dh%02dm", minutes < 0 ? '-' : '+',
                                                              std::abs(minutes / 60), std::abs(minutes % 60)));
            return;
        }
        ClearPlace(place, !place.birth);
        return;
    }
    place.country = country;
    place.continent = continent;
    PlaceEdit(place).SetWindowText(name);
    // Keeps lastText equal to the field, which now holds the atlas spelling. FollowBirthMoment
    // compares the two, and a difference would count as a name still being typed.
    place.lastText = name;
    GetCoordinateEdit(place.longitude).SetValue(longitude);
    SetText(place.longitudeWord, LoadString(longitude > 0 ? InputIds::kStrEast : InputIds::kStrWest));
    GetCoordinateEdit(place.latitude).SetValue(latitude);
    SetText(place.latitudeWord, LoadString(latitude > 0 ? InputIds::kStrNorth : InputIds::kStrSouth));
    ShowZone(place, zoneText, moment);
}

void CDialogNew::ShowZone(Place& place, const QString& zoneText, const COleDateTime& moment)
{
    QString code, gmt;
    qint32 hours = 0, minutes = 0;
    ParseTimeZoneText(zoneText, &code, &gmt, &hours, &minutes, nullptr, nullptr, place.correction);
    // Hours and minutes become decimal hours, with both carrying the sign: -3 and -30 give -210 /
    // 60 = -3.5.
    place.zone = (hours * 60 + minutes) / 60.0;
    // The moment belongs to the zone on show. FollowBirthMoment and OnOK compare it with the typed
    // one to see whether the zone is out of date.
    place.moment = moment;
    SetText(place.code, code);
    ZoneButton(place).SetWindowText(gmt);
}

// Refreshes the zone but not name or coordinates, which do not depend on the time. It goes through
// ShowZone, so a correction made by the user is kept. When the lookup fails or finds no place, the
// stored moment stays old, and OnOK therefore looks again.
void CDialogNew::FollowBirthMoment()
{
    // Only a place resolved and left as resolved: a name being typed is resolved when it is left.
    if (m_bBusy || !IsWindow() || !IsBirthPlaceResolved() || m_BirthPlaceEdit.GetWindowText() != m_Birth.lastText)
        return;
    const COleDateTime moment = TypedBirthMoment();
    if (moment.GetStatus() != COleDateTime::valid || moment == m_Birth.moment)
        return;
    QString zoneText, name;
    try {
        LookupPlace(m_pAtlas.get(), m_Birth.number, moment, &zoneText, &name, nullptr, nullptr, nullptr, nullptr);
    } catch (const std::exception&) {
        return;  // OK looks the place up again and says what fails
    }
    // A place the atlas does not know keeps the chart's own zone.
    if (name.isEmpty())
        return;
    ShowZone(m_Birth, zoneText, moment);
    m_BirthZoneButton.Invalidate();
}

// Ends each resolution, successful or not. The mark is cleared here so that leaving the field
// again does nothing until its text changes.
void CDialogNew::FinishResolution(Place& place)
{
    place.changed = 0;
    UpdateControls();
    m_BirthZoneButton.Invalidate();
    m_ResidenceZoneButton.Invalidate();
}

void CDialogNew::OnBirthZone()
{
    OnZone(m_Birth);
}

void CDialogNew::OnResidenceZone()
{
    OnZone(m_Residence);
}

// Lets the user replace the offset found by the lookup. An empty caption, as ClearPlace leaves it,
// or the text for no zone means there is nothing to correct.
void CDialogNew::OnZone(Place& place)
{
    // The correction changes on OK only: Cancel leaves the one the button shows.
    const QString caption = ZoneButton(place).GetWindowText();
    if (caption.isEmpty() || caption == LoadString(InputIds::kStrNoZone))
        return;
    const QString zoneText = Text(place.code) + QStringLiteral(" (") + caption + u')';
    QString code, gmt;
    qint32 hours = 0, minutes = 0;
    // Code and caption are joined into the form the parser reads. The correction passed is 0,
    // since the caption already shows the offset with any earlier correction.
    ParseTimeZoneText(zoneText, &code, &gmt, &hours, &minutes, nullptr, nullptr, 0);

    CTimeZoneCorrection dialog(this);
    // 30 December 1899 is day zero of OLE dates, so the value is a bare time of day. Such a time
    // cannot be negative, so the sign travels separately in m_bPositive.
    dialog.m_Offset = COleDateTime(1899, 12, 30, std::abs(hours), std::abs(minutes), 0);
    dialog.m_bPositive = (hours < 0 || minutes < 0) ? 0 : 1;
    if (dialog.DoModal() == IDOK && dialog.m_Hours) {
        // The correction is the distance in seconds from the zone to the hours chosen: 1.5 chosen
        // against a zone of 1.0 gives 1800. The refresh below must run with m_bKeepCorrection set,
        // or ShowResolved would reset it to zero.
        place.correction = qint32(std::trunc((*dialog.m_Hours - place.zone) * 3600.0));
        place.changed = 1;
        m_bKeepCorrection = 1;
        RefreshPlace(place);
        m_bKeepCorrection = 0;
    }
    m_BirthZoneButton.Invalidate();
    m_ResidenceZoneButton.Invalidate();
    PlaceEdit(place).SetFocus();
}

// The same database object is closed and opened again, so the pointer held by the place list stays
// good.
void CDialogNew::OnAddPlace()
{
    if (!m_pAtlas)
        return;
    // The chooser reads the atlas read-only; the editor borrows the same database opened for
    // writing for its run, and gets it back read-only afterwards.
    const QString path = m_pAtlas->GetName().isEmpty() ? GetAtlasPath() : m_pAtlas->GetName();
    const QString connect = QStringLiteral(";PWD=%1").arg(InputIds::kAtlasPassword);
    try {
        m_pAtlas->Close();
        m_pAtlas->Open(path, false, false, connect);
        // Lives inside the try block and is therefore gone before the atlas is closed again below.
        CDialogAddNewPlace dialog(this);
        dialog.SetDatabase(m_pAtlas.get());
        dialog.GetPlaceList().SetDatabase(m_pAtlas.get());
        dialog.DoModal();
    } catch (const CDaoException& e) {
        ReportAtlasError(e);
    }
    // A block of its own, so the return to read-only access is attempted even when opening for
    // writing failed.
    try {
        m_pAtlas->Close();
        m_pAtlas->Open(path, false, true, connect);
    } catch (const CDaoException& e) {
        ReportAtlasError(e);
    }
    m_BirthZoneButton.Invalidate();
    m_ResidenceZoneButton.Invalidate();
    Invalidate();
}

// Each check that fails returns without closing the dialog. The members that the fallback in
// ShowResolved compares with, such as m_BirthPlaceNumber, are overwritten only after the last
// lookup.
void CDialogNew::OnOK()
{
    // A place typed and not yet left is resolved now, so that the chart does not keep the place
    // of an earlier resolution under the new name.
    for (Place* place : {&m_Birth, &m_Residence}) {
        if (place->changed && PlaceEdit(*place).GetWindowText() != place->lastText)
            OnKillFocusPlace(*place);
    }
    if (!IsBirthPlaceResolved() || !DataComplete())
        return;
    // The zone was looked up for the moment typed then; a date or time changed since would keep
    // the zone of another season.
    const COleDateTime moment = TypedBirthMoment();
    if (m_Birth.moment.GetStatus() != COleDateTime::valid || moment.GetStatus() != COleDateTime::valid ||
        !(moment == m_Birth.moment)) {
        // The place is the same and only its moment has changed, so the user's correction is kept
        // through this lookup. The lookup can also fail and clear the place, hence the second
        // check.
        m_bKeepCorrection = 1;
        RefreshBirthPlace();
        m_bKeepCorrection = 0;
        if (!IsBirthPlaceResolved())
            return;
    }

    // Zone texts are read before CollectValues, which tests the one of the residence to decide
    // whether the birth zone takes its place.
    m_BirthZoneName = Text(IDC_BIRTH_ZONE_CODE);
    m_BirthZoneText = m_BirthZoneButton.GetWindowText();
    m_ResidenceZoneName = Text(IDC_RESIDENCE_ZONE_CODE);
    m_ResidenceZoneText = m_ResidenceZoneButton.GetWindowText();

    const QString surname = m_SurnameEdit.GetWindowText().trimmed();
    const QString first = m_FirstNameEdit.GetWindowText().trimmed();
    if (!surname.isEmpty() && !first.isEmpty())
        m_Name = QStringLiteral("%1, %2").arg(surname, first);
    else
        m_Name = surname.isEmpty() ? first : surname;
    // The id follows from the name alone: charts with the same name get the same id, and a changed
    // name changes it.
    m_PersonId = CIO::StringCrc16(m_Name);

    const QString folder = m_FolderEdit.GetWindowText();
    if (folder.isEmpty())
        return;
    // A new chart over an existing file: "No" returns here with everything kept, for another name.
    m_bReplaceAgreed = false;
    // In edit mode an existing file is expected, so no question is asked. Kept values count as a
    // new chart and do ask.
    if (!m_bEditMode) {
        const QString path = QDir(folder).filePath(FileNameOf(m_Name));
        if (QFileInfo::exists(path)) {
            if (AfxMessageBox(ReplaceChartQuestion(path), MB_YESNO | MB_ICONQUESTION) != IDYES) {
                m_SurnameEdit.SetFocus();
                return;
            }
            m_bReplaceAgreed = true;
        }
    }
    m_strFolder = folder;
    // Stored before CollectValues, which replaces the residence number with the birth number when
    // the residence field is empty; the other way round that would be undone.
    m_BirthPlaceNumber = m_Birth.number;
    m_ResidencePlaceNumber = m_Residence.number;
    CollectValues();
    EndDialog(IDOK);
}

// Copies the controls into the members. Whatever the residence lacks is taken from the birth
// place, so the caller finds its values filled in. The birth members must be written first, as the
// residence falls back on them.
void CDialogNew::CollectValues()
{
    m_BirthDateTime = TypedBirthMoment();
    m_BirthPlace = m_BirthPlaceEdit.GetWindowText();
    m_BirthCountry = m_Birth.country;
    m_BirthZone = m_Birth.zone;
    m_BirthExtraSeconds = m_Birth.correction;
    // No selection is reported as a negative index and is stored as 0.
    m_Sex = m_SexBox.GetCurSel() < 0 ? 0 : m_SexBox.GetCurSel();

    const QString residence = m_ResidenceEdit.GetWindowText();
    const bool ownResidence = !residence.isEmpty();
    m_ResidencePlace = ownResidence ? residence : m_BirthPlace;
    if (!ownResidence)
        m_ResidencePlaceNumber = m_BirthPlaceNumber;
    m_ResidenceCountry = ownResidence && !m_Residence.country.isEmpty() ? m_Residence.country : m_BirthCountry;
    m_ResidenceZone = !Text(IDC_RESIDENCE_ZONE_CODE).isEmpty() ? m_Residence.zone : m_BirthZone;
    m_ResidenceExtraSeconds = ownResidence ? m_Residence.correction : m_BirthExtraSeconds;
    // A residence never resolved has no zone texts of its own; it lives in the birth zone.
    if (m_ResidenceZoneText.isEmpty() || m_ResidenceZoneText == LoadString(InputIds::kStrNoZone)) {
        m_ResidenceZoneName = m_BirthZoneName;
        m_ResidenceZoneText = m_BirthZoneText;
    }
    m_strZoneLabel = m_BirthZoneName + QStringLiteral(" (") + m_BirthZoneText + u')';

    // Sums the parts with their signs, so 2 degrees 30 minutes become 7200 + 1800 = 9000.
    auto seconds = [this](UINT id) {
        const CEditPlace& edit = GetCoordinateEdit(id);
        return edit.GetDegrees() * 3600 + edit.GetMinutes() * 60 + edit.GetSeconds();
    };
    m_BirthLongitude = seconds(IDC_BIRTH_LONGITUDE);
    m_BirthLatitude = seconds(IDC_BIRTH_LATITUDE);
    // The longitude text decides for both coordinates, so they come from the same place and are
    // never mixed.
    if (!m_ResidenceLongitudeEdit.GetWindowText().isEmpty()) {
        m_ResidenceLongitude = seconds(IDC_RESIDENCE_LONGITUDE);
        m_ResidenceLatitude = seconds(IDC_RESIDENCE_LATITUDE);
    } else {
        m_ResidenceLongitude = m_BirthLongitude;
        m_ResidenceLatitude = m_BirthLatitude;
    }
    const auto* combo = GetDlgItemAs<QComboBox>(IDC_TEXT_DATABASE);
    m_TextDatabase = combo && combo->currentIndex() >= 0 ? combo->currentText() : QString();
    m_PartnerId = 0;
}

// The drive box is filled before its paths are handed to the tree, and the images are set before
// the tree is filled. If the tree cannot show the folder, the field still gets it, so OK has a
// folder to work with.
void CDialogNew::InitFolderControls(const QString& folder)
{
    m_strCurrentFolder = ExistingChartFolder(folder);
    m_TreeImages.Create(16, 16);
    for (UINT id = kTreeBitmapFirst; id < kTreeBitmapFirst + 4; ++id)
        m_TreeImages.Add(Resources::LoadBitmap(id), kTreeMask);
    m_DirectoryTree.SetImageList(&m_TreeImages);
    m_DriveCombo.Fill(m_strCurrentFolder);
    m_DirectoryTree.SetDrives(m_DriveCombo.GetDrivePaths());
    if (m_DirectoryTree.Refresh(m_strCurrentFolder))
        ShowTreePath();
    else
        ShowFolder(m_strCurrentFolder);
}

void CDialogNew::ShowTreePath()
{
    ShowFolder(m_DirectoryTree.GetPath());
}

bool CDialogNew::PreTranslateMessage(QObject* target, QEvent* event)
{
    // The tree's news of a new path is taken here, before any window sees it.
    if (event->type() == static_cast<QEvent::Type>(WM_TREE_PATH_CHANGED) && dynamic_cast<CMessageEvent*>(event)) {
        ShowTreePath();
        return true;
    }
    return CDialog::PreTranslateMessage(target, event);
}

void CDialogNew::OnSelChangeDrive()
{
    const int index = m_DriveCombo.GetCurSel();
    // A drive without a medium is refused by moving the box back to the drive the tree stands on;
    // the tree and the folder field are left alone.
    if (!m_DriveCombo.IsDriveReady(index)) {
        m_DriveCombo.SelectDrive(m_DirectoryTree.GetPath());
        return;
    }
    m_DirectoryTree.SetDrive(m_DriveCombo.GetDrivePath(index));
    if (m_DirectoryTree.Refresh(m_strCurrentFolder))
        ShowTreePath();
}

void CDialogNew::OnNewGroup()
{
    // The group goes into the folder the field shows, which a double click in the tree may have
    // moved away from the folder the tree was filled from.
    const QString noted = m_DirectoryTree.GetPath().isEmpty() ? m_strCurrentFolder : m_DirectoryTree.GetPath();
    CGenMDB dialog(this);
    if (dialog.DoModal() != IDOK || g_GroupName.isEmpty())
        return;
    if (dialog.m_bCreateDatabase) {
        if (auto* combo = GetDlgItemAs<QComboBox>(IDC_TEXT_DATABASE)) {
            const QString file = g_GroupName + QStringLiteral(".mdb");
            // The match ignores case, so an existing entry is selected rather than added twice.
            int index = combo->findText(file, Qt::MatchFixedString);
            if (index < 0) {
                combo->addItem(file);
                index = combo->count() - 1;
            }
            combo->setCurrentIndex(index);
            ShowWholeTextDatabaseNames(*combo);
        }
    }
    const QString folder = QDir(noted).filePath(g_GroupName);
    // mkpath also succeeds for a folder that already exists, so choosing an existing group simply
    // moves there.
    if (!QDir().mkpath(folder)) {
        AfxMessageBox(kGroupFolderFailed.arg(folder), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // Also runs PreselectTextDatabase, which now finds the folder's name equal to the group's and
    // settles on that database if its file exists.
    ShowFolder(folder);
    m_strCurrentFolder = folder;
    m_DirectoryTree.DeleteAllItems();
    m_DirectoryTree.Refresh(m_strCurrentFolder);
}

// Two rectangles, one pixel apart and with their colours exchanged, look like a groove. The frame
// starts two below the field's last row, which leaves one row free.
void CDialogNew::OnPaint()
{
    QWidget* dialog = GetWidget();
    QWidget* folder = m_FolderEdit.GetWidget();
    if (!dialog || !folder)
        return;
    CPaintDC dc(dialog);
    CRect frame(kFrameSideGap, folder->geometry().bottom() + 2, dialog->width() - kFrameSideGap,
                dialog->height() - kFrameBottomGap);
    dc.Draw3dRect(frame, kEtchShadow, kEtchLight);
    frame.DeflateRect(1, 1);
    dc.Draw3dRect(frame, kEtchLight, kEtchShadow);
}

// The atlas is opened in the dialog's constructor, so its failure is caught here. The factory then
// returns a null pointer after the message, and callers have to allow for that.
void InstallDialogNew()
{
    InstallDialogNewFactory([](CWnd* parent) -> std::unique_ptr<IDialogNew> {
        try {
            return std::make_unique<CDialogNew>(parent);
        } catch (const CDaoException& e) {
            AfxMessageBox(kAtlasUnreadable.arg(QDir::toNativeSeparators(GetAtlasPath()), DaoReasonText(e)),
                          MB_OK | MB_ICONEXCLAMATION);
            return nullptr;
        }
    });
}
