/*
 * Runs the life of one chart window's document: it fills the chart model from a file or a dialog,
 * writes it back and keeps window title and list of known charts in step. Opening goes through
 * OpenChart, creating through SaveNewChart and editing through EditPersonData. These three end by
 * setting m_StoredBirth, the birth that OnSaveDocument writes in place of the one the time bar may
 * have moved. The model is owned here and shared with the views, which are looked up by interface
 * when needed and may be absent. Bars, toolbar and status line belong to the shell, which outlives
 * the document.
 */
#include "app/OrvantaDoc.h"

#include "app/ChartFileAccess.h"
#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/OrvantaView.h"
#include "input/AtlasService.h"
#include "input/Dao.h"
#include "input/DialogAddNewPlace.h"
#include "input/IDialogNew.h"
#include "input/InputIds.h"
#include "model/Globals.h"
#include "model/IO.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/Markers.h"
#include "model/StringIds.h"
#include "panels/IDataView.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/ModalHook.h"
#include "platform/core/Services.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/View.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Texts of the document's own errors; the string table has no entries for them.
const QString kFailedToSave = QStringLiteral("No se pudo guardar el documento %1.\n%2");
const QString kChartDamaged = QStringLiteral("El horóscopo %1 está dañado y no se puede abrir.\n%2");
const QString kChartUnreadable = QStringLiteral("No se puede abrir el horóscopo %1.\n%2");
const QString kBadChartName = QStringLiteral("«%1» no sirve como nombre de archivo de un horóscopo.");

// Why a chart file could not be opened, in the user's words (the system's message may be English).
QString UnreadableReason(const QString& path, const QString& systemMessage)
{
    // The order matters: a missing path also counts as not readable, and a folder can be readable,
    // so both are asked about before the permission. The system's own message is used when none of
    // these causes fits.
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("El archivo no existe.");
    if (info.isDir())
        return QStringLiteral("Es una carpeta, no un archivo.");
    if (!info.isReadable())
        return QStringLiteral("No tiene permiso para leer el archivo.");
    return systemMessage.isEmpty() ? QStringLiteral("El archivo no se puede leer.") : systemMessage;
}

// A name typed in the dialog must stay a name inside the chosen folder.
bool IsPlainFileName(const QString& name)
{
    // A '/' would lead out of the chosen folder or into another one, and a zero character would
    // end the path early in system calls. "." and ".." name folders; a name that merely contains
    // dots, such as "ana..1", passes.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(QChar(0)) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

// Empty when both places of the dialog lie on Earth; else the message that refuses them.
QString CoordinateProblem(const IDialogNew& dialog)
{
    // Birth comes first, so when both places are out of range the message names the birth place.
    // With just the residence out of range it begins "Lugar de residencia:".
    const struct {
        const char* what;
        int longitude, latitude;
    } places[] = {{"de nacimiento", dialog.GetBirthLongitude(), dialog.GetBirthLatitude()},
                  {"de residencia", dialog.GetResidenceLongitude(), dialog.GetResidenceLatitude()}};
    for (const auto& p : places) {
        if (!CoordinatesInRange(p.longitude, p.latitude))
            return QStringLiteral("Lugar %1: %2\nNo se ha guardado nada.")
                .arg(QLatin1String(p.what), CoordinatesOutOfRangeText(p.longitude, p.latitude));
    }
    return {};
}

// An empty folder would become "/", the root, so callers must rule that out first, as SaveNewChart
// does.
QString WithSlash(const QString& folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The names have consecutive string ids in the order of the kinds: kind 3 reads
// IDS_CHART_KIND_NAME_FIRST + 3. A kind out of range gives an empty name instead of some unrelated
// string.
QString KindName(int kind)
{
    if (kind < 0 || kind >= kChartKindCount)
        return QString();
    return CIO().LoadStringPart(IDS_CHART_KIND_NAME_FIRST + kind, 0);
}
} // namespace

COrvantaDoc::COrvantaDoc()
    : m_pObjects(std::make_unique<CKVObjects>())
    , m_Today(COleDateTime::GetCurrentTime())
{
    // A new document starts as a natal chart, kind 0. This comes before the commands are mapped,
    // so their handlers find a model with a kind and an atlas.
    m_pObjects->SetChartKind(0);
    // The model reads the zones in force of the residences in the document's atlas.
    m_pObjects->SetAtlas(GetAtlas());
    m_nTodayYear = m_Today.GetYear();
    // The lambdas outlive the loop, so each takes its kind by value; a reference would dangle once
    // the loop has ended.
    for (int kind = 0; kind < kChartKindCount; ++kind) {
        MapCommand(kChartKindCommands[kind], [this, kind] { RunKindCommand(kind); });
        MapUpdate(kChartKindCommands[kind], [this, kind](CCmdUI* ui) { OnChartKindUpdate(ui, kind); });
    }
    MapSwitchCommands();
    MapToolbarHandlers();
    MapForecastCommands();
    MapConfigureHandlers();
    MapCommand(ID_EDIT_PERSON_DATA, [this] { EditPersonData(QString()); });
    MapUpdate(ID_EDIT_PERSON_DATA, [](CCmdUI* ui) { ui->Enable(true); });
    MapDocumentCommands();
    MapCommand(ID_EDIT_PLACE_DATA, [this] { OnEditPlaceData(); });
    MapUpdate(ID_EDIT_PLACE_DATA, [](CCmdUI* ui) { ui->Enable(true); });
}

void COrvantaDoc::OnEditPlaceData()
{
    EditPlaceData(0);
    Repaint();
}

// Both the shell and the notepad may still point to this document. The global is cleared just when
// it names this one, because by then another chart may have become the notepad's.
COrvantaDoc::~COrvantaDoc()
{
    ChartShell().ForgetChartDocument(*this);
    if (ScribletChartDocument == this)
        ScribletChartDocument = nullptr;
}

// The atlas passed in is not owned: it must stay alive until it is replaced or the document is
// gone.
void COrvantaDoc::SetAtlas(IAtlas* atlas)
{
    m_atlas = atlas;
    // GetAtlas() is passed rather than the argument, so that after a null the model gets the
    // shared atlas and not a null pointer.
    m_pObjects->SetAtlas(GetAtlas());
}

// m_atlas is the pointer in use and m_sharedAtlas the owner of the fallback. The fallback is
// created once and kept while another atlas is set, so returning to it does not create it again.
IAtlas* COrvantaDoc::GetAtlas()
{
    if (!m_atlas) {
        if (!m_sharedAtlas)
            m_sharedAtlas = std::make_unique<CAtlasService>();
        m_atlas = m_sharedAtlas.get();
    }
    return m_atlas;
}

// ---- views ----

IChartView* COrvantaDoc::GetChartView() const
{
    // The list mixes views of different classes, so the interface is asked of each in turn and the
    // first that has it wins. Callers must expect null, as when the window has no such view.
    for (CView* view : GetViews())
        if (auto* chart = dynamic_cast<IChartView*>(view))
            return chart;
    return nullptr;
}

IDataView* COrvantaDoc::GetDataView() const
{
    for (CView* view : GetViews())
        if (auto* data = dynamic_cast<IDataView*>(view))
            return data;
    return nullptr;
}

// Printing needs the concrete chart view as a CVView, which IChartView does not give, hence a
// search separate from GetChartView.
CVView* COrvantaDoc::GetPrintChartView()
{
    for (CView* view : GetViews())
        if (auto* chart = dynamic_cast<COrvantaView*>(view))
            return chart;
    return nullptr;
}

QString COrvantaDoc::GetChartHeaderText() const
{
    const IDataView* data = GetDataView();
    return data ? data->GetChartHeaderText() : QString();
}

// Does nothing without a chart view, so commands may call it whatever views are open; Repaint and
// RefreshData behave alike.
void COrvantaDoc::Relayout()
{
    if (IChartView* view = GetChartView())
        view->Relayout();
}

void COrvantaDoc::Repaint()
{
    if (IChartView* view = GetChartView())
        view->Repaint();
}

void COrvantaDoc::RefreshData()
{
    if (IDataView* data = GetDataView())
        data->RefreshActivePage(1);
}

void COrvantaDoc::TimeBarStart(const COleDateTime& moment)
{
    if (ChartShell().TimeBarExists())
        ChartShell().SetTimeBarStartMoment(moment);
}

void COrvantaDoc::TimeBarShow(const COleDateTime& moment)
{
    if (ChartShell().TimeBarExists())
        ChartShell().SetTimeBarDateTime(moment);
}

// Leaves the record as it is when the bar is closed, when the presentation sets the moment itself,
// or when the bar's moment is no valid chart moment.
void COrvantaDoc::TakeTimeBarMoment(CKVTimePlace& record)
{
    if (!ChartShell().TimeBarExists() || m_bPresentationMoment)
        return;
    // The bar's own range keeps it within the chart's dates; a moment it cannot give is not taken.
    const COleDateTime moment = ChartShell().GetTimeBarDateTime();
    if (IsChartMoment(moment))
        record.SetDateTime(moment);
}

// ---- title and text database ----

void COrvantaDoc::SetPathName(const QString& path, bool addToRecentList)
{
    // The base class takes the path first; the chart's own title is set after it, so that a title
    // derived from the file name cannot remain.
    CDocument::SetPathName(path, addToRecentList);
    UpdateTitle();
}

QString COrvantaDoc::ChartNames() const
{
    QString names = CIO::NameFirstLast(m_pObjects->GetPersonInfo()->GetName());
    const int kind = m_pObjects->GetChartKind();
    // Kinds 3 to 5 are the combined, composite and synastry charts, which are about two people;
    // the other kinds name the native alone.
    if (kind >= 3 && kind <= 5)
        names = QStringLiteral("%1 & %2").arg(names, CIO::NameFirstLast(m_pObjects->GetPartnerInfo()->GetName()));
    return names;
}

// Gives "[house system/zodiac mode] kind: names". All values go into one arg() call, so a "%1"
// inside a person's name is not taken for a placeholder. It has to be called again after a change
// to any of these parts.
void COrvantaDoc::UpdateTitle()
{
    CIO io;
    const CKVObjects& model = *m_pObjects;
    SetTitle(QStringLiteral("[%1/%2] %3: %4")
                 .arg(model.GetHouseSystemName(), io.GetZodiacModeName(), KindName(model.GetChartKind()), ChartNames()));
}

QString COrvantaDoc::GetPrintTitle() const
{
    return QStringLiteral("%1 – %2").arg(ChartNames(), KindName(m_pObjects->GetChartKind()));
}

QString COrvantaDoc::GetTextDatabasePath() const
{
    const CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    return FindTextDatabase(native.GetTextDatabase(), native.m_Sex);
}

QStringList COrvantaDoc::GetFactorTextDatabases() const
{
    // A factor the chart's database has no text for takes the edition's of the native's sex.
    return FactorTextDatabases(GetTextDatabasePath(), m_pObjects->GetPersonInfo()->m_Sex);
}

// ---- files ----

bool COrvantaDoc::OnOpenDocument(const QString& path)
{
    // A chart whose birth place has no name counts as incomplete, and the user is asked for the
    // person data before it opens. Cancelling, refused data or a failed write all stop the
    // opening.
    if (!OpenChart(path))
        return false;
    if (!m_pObjects->GetPersonInfo()->GetBirthTimePlace().GetPlaceName().isEmpty())
        return true;
    // The path is handed over so that the edit is written to this file, whatever GetPathName()
    // holds at this point.
    if (!EditPersonData(path))
        return false;
    // Reads back what the dialog has just written, so that model and stored birth are those of the
    // file.
    OpenChart(path);
    return true;
}

bool COrvantaDoc::OpenChart(const QString& path)
{
    ChartFileResult result;
    {
        // The block ends the wait cursor before a message box can appear. The time bar belongs to
        // the shell and would otherwise stay open with the moment of an earlier chart.
        CWaitCursor wait;
        ChartShell().SetChartCloseRequested(false);
        if (ChartShell().TimeBarExists())
            ChartShell().HideTimeBar();
        // Reads straight into the document's model, so after a failure the model is not to be
        // relied on and each failing case below returns false.
        result = ReadChartFile(path, *m_pObjects);
    }
    // m_bValidFile tells whether the file was recognised as a chart, not whether it opened: a
    // damaged chart sets 1, a file of another sort 0, and a path that could not be read leaves the
    // flag alone.
    switch (result.status) {
    case ChartFileStatus::Ok:
        break;
    case ChartFileStatus::NotAChart:
        m_bValidFile = 0;
        AfxMessageBox(kChartUnreadable.arg(QDir::toNativeSeparators(path), result.message), MB_ICONEXCLAMATION);
        return false;
    case ChartFileStatus::NotAFile:
        // Nothing was opened: a FIFO would have blocked the program for good.
        AfxMessageBox(result.message, MB_ICONEXCLAMATION);
        return false;
    case ChartFileStatus::CannotOpen:
    case ChartFileStatus::WriteFailed:
        AfxMessageBox(kChartUnreadable.arg(QDir::toNativeSeparators(path), UnreadableReason(path, result.message)),
                      MB_ICONEXCLAMATION);
        return false;
    case ChartFileStatus::Damaged:
        // Opening what could be read would write a half chart back over the file later.
        m_bValidFile = 1;
        AfxMessageBox(kChartDamaged.arg(QDir::toNativeSeparators(path), result.message), MB_ICONEXCLAMATION);
        return false;
    }
    m_bValidFile = 1;
    // Copied before the time bar can move the model's birth record.
    m_StoredBirth = m_pObjects->GetPersonInfo()->GetBirthTimePlace();
    // A path is listed once: opening a known chart again neither adds an entry nor rewrites the
    // list.
    if (!CIO::IsKnownChartFile(path)) {
        g_KnownChartFiles.append(path);
        CIO::SaveUsersList();
        // The cast keeps the low 16 bits of the id: 70000 is passed on as 4464.
        CIO().SaveLastId(uint16_t(m_pObjects->GetPersonInfo()->m_PersonId));
    }
    return true;
}

// Before a chart is opened or created there is no stored birth, and the model's live record is
// returned. The result is a reference, so copy it before changing the record it may refer to.
const CKVTimePlace& COrvantaDoc::GetStoredBirth() const
{
    return m_StoredBirth ? *m_StoredBirth : m_pObjects->GetPersonInfo()->GetBirthTimePlace();
}

bool COrvantaDoc::OnSaveDocument(const QString& path)
{
    // The time bar casts the natal chart for its moment by moving the birth record; the file
    // keeps the birth as it was opened, created or confirmed.
    CKVTimePlace& birth = m_pObjects->GetPersonInfo()->GetBirthTimePlace();
    const CKVTimePlace shown = birth;
    // Replaces the whole record, place and zone included, not just the moment. Code that edits the
    // birth must therefore update m_StoredBirth before saving, or the edit is missing from the
    // file. With a birth at 12:00 and the bar at 15:00, the file gets 12:00.
    birth = GetStoredBirth();
    const ChartFileResult result = WriteChartFile(path, *m_pObjects);
    // Put back before the result is looked at, so the chart on screen keeps its moment after a
    // failed write too.
    birth = shown;
    if (!result.Ok()) {
        AfxMessageBox(kFailedToSave.arg(QDir::toNativeSeparators(path), result.message), MB_ICONEXCLAMATION);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool COrvantaDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return false;
    ChartShell().SetChartCloseRequested(false);
    std::unique_ptr<IDialogNew> dialog = CreateDialogNew(ChartShell().GetMainWindow());
    if (!dialog)
        return false;
    // A chart that cannot be saved (a full disk, a folder that cannot be written) has said why;
    // the dialog comes back with what was typed, for another folder or name.
    for (;;) {
        if (dialog->DoModal() != IDOK)
            return false;
        const int saved = SaveNewChart(*dialog);
        // Just -1, a failed write, goes round again. A refusal, 0, ends the creation with false
        // like a cancelled dialog, and 1 gives true.
        if (saved >= 0)
            return saved > 0;
        dialog->m_bKeepValues = true;
    }
}

// All checks and questions come before the first change to the model, so an answer of 0 leaves the
// model untouched.
int COrvantaDoc::SaveNewChart(IDialogNew& dialog)
{
    if (const QString problem = CoordinateProblem(dialog); !problem.isEmpty()) {
        AfxMessageBox(problem, MB_ICONEXCLAMATION);
        return 0;
    }

    if (!IsChartMoment(dialog.GetBirthDateTime())) {
        AfxMessageBox(CIO().LoadString(IDS_DATE_OUT_OF_RANGE), MB_ICONEXCLAMATION);
        return 0;
    }
    const QString fileName = dialog.GetFileName();
    if (!IsPlainFileName(fileName)) {
        AfxMessageBox(kBadChartName.arg(fileName), MB_ICONEXCLAMATION);
        return 0;
    }
    // An empty folder means the default chart folder. Otherwise "/home/charts" with the name "ana"
    // becomes "/home/charts/ana".
    const QString folder = dialog.GetFolder().isEmpty() ? Folders::ChartFolder() : WithSlash(dialog.GetFolder());
    const QString path = folder + fileName;
    // The dialog asks itself, so that "No" takes the user back to what was typed.
    if (QFileInfo::exists(path) && !dialog.m_bReplaceAgreed &&
        AfxMessageBox(ReplaceChartQuestion(path), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;

    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    native.SetName(dialog.GetFullName());
    native.m_Sex = dialog.GetSex();
    native.SetZoneDisplayText(dialog.GetTimeZoneLabel());
    native.m_PartnerId = dialog.GetReservedFlag();
    native.SetTextDatabase(dialog.GetTextDatabase());
    native.m_PersonId = dialog.m_PersonId;

    CKVTimePlace& birth = *native.GetActiveTimePlace();
    birth.SetDateTime(dialog.GetBirthDateTime());
    birth.SetPlaceName(dialog.GetBirthPlace());
    birth.m_PlaceNumber = dialog.m_BirthPlaceNumber;
    birth.m_ExtraSeconds = dialog.m_BirthExtraSeconds;
    birth.SetCountry(dialog.GetBirthCountry());
    birth.m_Zone = dialog.GetBirthTimeZone();
    birth.m_Longitude = dialog.GetBirthLongitude();
    birth.m_Latitude = dialog.GetBirthLatitude();
    birth.SetZoneName(dialog.m_BirthZoneName);
    birth.SetZoneText(dialog.m_BirthZoneText);

    // Just the place is filled in: the dialog's date is the birth's, and the current record keeps
    // the moment it had.
    CKVTimePlace& current = native.GetCurrentTimePlace();
    current.SetPlaceName(dialog.GetResidencePlace());
    current.m_PlaceNumber = dialog.m_ResidencePlaceNumber;
    current.m_ExtraSeconds = dialog.m_ResidenceExtraSeconds;
    current.SetCountry(dialog.GetResidenceCountry());
    current.m_Zone = dialog.GetResidenceTimeZone();
    current.m_Longitude = dialog.GetResidenceLongitude();
    current.m_Latitude = dialog.GetResidenceLatitude();
    current.SetZoneName(dialog.m_ResidenceZoneName);
    current.SetZoneText(dialog.m_ResidenceZoneText);

    m_strChartFolder = folder;
    // Must precede DoSave, since saving writes the stored birth over the model's. The default
    // settings are loaded before it as well, so that the new file contains them.
    m_StoredBirth = birth;
    LoadDefaultChartSettings(*m_pObjects);
    // The chart folder of a first start may not have been made yet.
    QDir().mkpath(folder);
    // The new chart keeps its path, so later changes go to its own file.
    if (!DoSave(path, true))
        return -1;
    // Listed after the write has succeeded, so a failed save leaves no entry for a chart that was
    // not written.
    if (!CIO::IsKnownChartFile(path))
        CIO::AddUsersEntry(path);
    return 1;
}

// Copies the model into the dialog, and back again after OK and the checks. Until then the model
// is unchanged, so cancelling or refused data needs no undoing.
int COrvantaDoc::EditPersonData(const QString& path)
{
    std::unique_ptr<IDialogNew> dialog = CreateDialogNew(ChartShell().GetMainWindow());
    if (!dialog)
        return 0;
    CKVPersonInfo& native = *m_pObjects->GetPersonInfo();
    CKVTimePlace& birth = native.GetBirthTimePlace();
    CKVTimePlace& current = native.GetCurrentTimePlace();
    dialog->m_PersonId = native.m_PersonId;
    dialog->m_Name = native.GetName();
    // The stored birth, not the moment the time bar shows.
    dialog->m_BirthDateTime = GetStoredBirth().GetDateTime();
    dialog->m_BirthPlace = birth.GetPlaceName();
    dialog->m_BirthPlaceNumber = birth.m_PlaceNumber;
    dialog->m_BirthZone = birth.GetZoneHours(0);
    dialog->m_BirthExtraSeconds = birth.m_ExtraSeconds;
    dialog->m_BirthCountry = birth.GetCountry();
    dialog->m_ResidencePlace = current.GetPlaceName();
    dialog->m_ResidencePlaceNumber = current.m_PlaceNumber;
    dialog->m_ResidenceZone = current.GetZoneHours(0);
    dialog->m_ResidenceExtraSeconds = current.m_ExtraSeconds;
    dialog->m_ResidenceCountry = current.GetCountry();
    dialog->m_Sex = native.m_Sex;
    dialog->m_PartnerId = native.m_PartnerId;
    dialog->m_BirthLongitude = birth.m_Longitude;
    dialog->m_BirthLatitude = birth.m_Latitude;
    dialog->m_ResidenceLongitude = current.m_Longitude;
    dialog->m_ResidenceLatitude = current.m_Latitude;
    dialog->m_TextDatabase = native.GetTextDatabase();
    dialog->m_BirthZoneName = birth.GetZoneName();
    dialog->m_BirthZoneText = birth.GetZoneText();
    dialog->m_ResidenceZoneName = current.GetZoneName();
    dialog->m_ResidenceZoneText = current.GetZoneText();
    // The dialog shows this chart's own folder: person ids of different names collide.
    dialog->m_ChartPath = path.isEmpty() ? GetPathName() : path;
    if (dialog->DoModal() != IDOK)
        return 0;
    if (!IsChartMoment(dialog->GetBirthDateTime())) {
        AfxMessageBox(CIO().LoadString(IDS_DATE_OUT_OF_RANGE), MB_ICONEXCLAMATION);
        return 0;
    }
    if (const QString problem = CoordinateProblem(*dialog); !problem.isEmpty()) {
        AfxMessageBox(problem, MB_ICONEXCLAMATION);
        return 0;
    }

    // The chosen partner stays: the dialog's OK always answers 0 for it.
    birth.SetDateTime(dialog->GetBirthDateTime());
    // From here the model changes field by field. The references birth and current point into it,
    // so there is no later step that applies the values.
    native.SetName(dialog->GetFullName());
    native.m_PersonId = dialog->m_PersonId;
    birth.m_PlaceNumber = dialog->m_BirthPlaceNumber;
    birth.m_Zone = dialog->GetBirthTimeZone();
    birth.m_ExtraSeconds = dialog->m_BirthExtraSeconds;
    birth.SetPlaceName(dialog->GetBirthPlace());
    birth.SetZoneName(dialog->m_BirthZoneName);
    birth.SetZoneText(dialog->m_BirthZoneText);
    birth.SetCountry(dialog->GetBirthCountry());
    birth.m_Longitude = dialog->GetBirthLongitude();
    birth.m_Latitude = dialog->GetBirthLatitude();
    current.m_Zone = dialog->GetResidenceTimeZone();
    current.m_ExtraSeconds = dialog->m_ResidenceExtraSeconds;
    current.SetZoneName(dialog->m_ResidenceZoneName);
    current.SetZoneText(dialog->m_ResidenceZoneText);
    current.SetPlaceName(dialog->GetResidencePlace());
    current.m_PlaceNumber = dialog->m_ResidencePlaceNumber;
    current.SetCountry(dialog->GetResidenceCountry());
    current.m_Longitude = dialog->GetResidenceLongitude();
    current.m_Latitude = dialog->GetResidenceLatitude();
    native.m_Sex = dialog->GetSex();
    native.SetTextDatabase(dialog->GetTextDatabase());
    // Needed before OnSaveDocument below, which would otherwise put the old birth back into the
    // file.
    m_StoredBirth = birth;

    // This chart's own file: another chart of a person with the same name is not this one.
    const QString target = path.isEmpty() ? GetPathName() : path;
    if (!path.isEmpty() && !CIO::IsKnownChartFile(path)) {
        g_KnownChartFiles.append(path);
        CIO::SaveUsersList();
    }
    // Without a path there is no file to write: the new data stay in memory and the answer is 0.
    const bool saved = !target.isEmpty() && OnSaveDocument(target);
    // Done after a failed save too, because the model already holds the new data and the views
    // must match it.
    Recalculate();
    Repaint();
    if (IDataView* data = GetDataView())
        data->RefreshActivePage(1);
    return saved ? 1 : 0;
}

void COrvantaDoc::OnCloseDocument()
{
    // Fetched while the document still exists; the lines after the base call use this local
    // reference and no member.
    IChartShell& shell = ChartShell();
    // With the close-requested flag set, the last id, the toolbar lists and the tiling at the end
    // are all left alone. OpenChart and OnNewDocument clear the flag.
    if (GetChartView() && !shell.IsChartCloseRequested()) {
        CIO().SaveLastId(uint16_t(m_pObjects->GetPersonInfo()->m_PersonId));
        shell.ClearChartToolbarCombos();
    }
    // What this chart's calculation left out is not left in the status bar after it.
    if (!m_LastCalculationNotice.isEmpty())
        shell.ShowStatusMessage(QString());
    // The framework's closing deletes the document: nothing of it is used after this.
    CDocument::OnCloseDocument();
    // With the designer bar visible, the windows that remain are tiled again to fill the space of
    // the closed one.
    if (!shell.IsChartCloseRequested() && shell.IsDesignerBarVisible())
        shell.SendCommand(ID_WINDOW_TILE_VERTICAL);
}
