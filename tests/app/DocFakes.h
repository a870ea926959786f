/*
 * Lets a document test run without real windows, dialogs or atlas, and compare the resulting calls
 * as a list of strings. The shell, the two views, the document and the atlas append to one shared
 * list through Note, while public fields set what they answer. TestDoc attaches its own views and
 * passes the real work on to COrvantaDoc. FakeShell and DialogScope install themselves for their
 * lifetime and put the previous object back, so they have to be destroyed in reverse order of
 * creation. The journal is not emptied by the fixture here: a test clears it just before the step
 * it checks.
 */
#pragma once

// Fakes around the chart document that write every call into one journal, so a test reads the
// order in which the document refreshed its views, bars and time bar.
#include "app/IChartShell.h"
#include "app/IChartView.h"
#include "app/OrvantaDoc.h"
#include "input/IDialogNew.h"
#include "model/Atlas.h"
#include "model/Globals.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "panels/IDataView.h"
#include "platform/core/Folders.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/core/Services.h"
#include "platform/gui/View.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <cmath>
#include <ostream>

// Journal lines read as text in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline QStringList& Calls()
{
    // A static inside an inline function is one object for the whole program, so lines from
    // different source files land in the same list.
    static QStringList calls;
    return calls;
}
inline void Note(const QString& call)
{
    Calls() << call;
}

class FakeShell : public IChartShell, public IWaitCursor
{
public:
    // Members are initialised in the order of their declaration. The two saved pointers stand last
    // in the class, so the flags already hold their defaults when the shell becomes reachable.
    FakeShell() : m_previousShell(InstallChartShell(this)), m_previousCursor(InstallWaitCursor(this)) {}
    ~FakeShell() override
    {
        InstallChartShell(m_previousShell);
        InstallWaitCursor(m_previousCursor);
    }

    bool IsChartCloseRequested() const override { return closeRequested; }
    void SetChartCloseRequested(bool requested) override { closeRequested = requested; }
    CWnd* GetMainWindow() override { return nullptr; }
    bool TimeBarExists() const override { return timeBar; }
    // A bar that does not exist is not visible, whatever timeBarShown says.
    bool IsTimeBarVisible() const override { return timeBar && timeBarShown; }
    // Hiding ends the bar's existence and leaves timeBarShown alone, so TimeBarExists answers
    // false afterwards.
    void HideTimeBar() override { Note("tb hide"), timeBar = false; }
    bool OpenTimeBar() override
    {
        // The attempt is noted before its outcome is known: with timeBarOpens false the journal
        // still gets "tb open", while the bar stays absent and the caller gets false.
        Note("tb open");
        timeBar = timeBarOpens;
        return timeBarOpens;
    }
    void SetTimeBarStartMoment(const COleDateTime& m) override { Note("tb start"), tbStart = m; }
    void SetTimeBarDateTime(const COleDateTime& m) override { Note("tb show"), tbShow = m; }
    // The comma expression writes the line first and then returns tbMoment. A const method can do
    // so because the journal lies outside the object.
    COleDateTime GetTimeBarDateTime() const override { return Note("tb get"), tbMoment; }
    void ClearChartToolbarCombos() override { Note("combos clear"); }
    void SelectChartToolbarEntry(int index) override { Note(QStringLiteral("combo %1").arg(index)); }
    void SetChartToolbarRelayout() override { Note("toolbar relayout"); }
    void ShowChartToolbarMode() override { Note("toolbar mode"); }
    void RebuildSelectionBar(COrvantaDoc&) override { Note("selbar"); }
    void SwitchToGraphicMode() override { Note("graphic"); }
    bool IsStatisticsBarVisible() const override { return statistics; }
    void HideStatisticsBar() override { Note("stats hide"), statistics = false; }
    void ShowStatisticsBar() override { Note("stats show"), statistics = true; }
    void ClearPersonList() override { Note("persons clear"); }
    void TileWindowsVertically() override { Note("tile"); }
    bool IsDesignerBarVisible() const override { return designer; }
    void HideDesignerBar() override { Note("designer hide"), designer = false; }
    void RefreshDesignerBar(COrvantaDoc&) override { Note("designer"); }
    void RefreshStatisticsLists() override { Note("statistics"); }
    int GetChartToolbarSelection() const override { return comboSelection; }
    // The fixed offset makes a converted point recognisable: (5, 7) becomes (1005, 2007).
    QPoint SelectionBarToScreen(const QPoint& point) const override { return point + QPoint(1000, 2000); }
    // Texts go to a list of their own, so they do not appear among the journal's calls.
    void ShowStatusMessage(const QString& text) override { statusMessages << text; }
    void StartTimer(UINT id, UINT ms) override { Note(QStringLiteral("timer %1 %2").arg(id).arg(ms)); }
    void SendCommand(UINT id) override { Note(QStringLiteral("command %1").arg(id)); }

    // The model's own wait cursor inside a show is not the document's.
    void BeginWait() override
    {
        // TestDoc::ShowModelChart sets quiet around the base call; a wait begun outside it is
        // still noted.
        if (!quiet)
            Note("wait");
    }
    void EndWait() override
    {
        if (!quiet)
            Note("unwait");
    }

    bool closeRequested = false;
    // By default a time bar exists, is visible and can be reopened, while the statistics and
    // designer bars are hidden. A test changes the fields before it runs a command.
    bool timeBar = true;
    bool timeBarShown = true;
    bool timeBarOpens = true;
    bool statistics = false;
    bool designer = false;
    bool quiet = false;
    int comboSelection = -1;
    QStringList statusMessages;
    COleDateTime tbMoment{2001, 2, 3, 4, 5, 6};
    COleDateTime tbStart;
    COleDateTime tbShow;

private:
    IChartShell* m_previousShell;
    IWaitCursor* m_previousCursor;
};

// The chart view as the document sees it; its figure is bound to the kind object it was laid
// out from.
class FakeChartView : public CView, public IChartView
{
public:
    void Relayout() override
    {
        Note("relayout");
        auto* doc = dynamic_cast<COrvantaDoc*>(GetDocument());
        // Records which kind object the figure was built from, so a test can tell whether the view
        // was laid out again after the model changed it. Without a COrvantaDoc attached it becomes
        // null.
        bound = doc ? doc->GetObjects()->GetCalc() : nullptr;
    }
    void Repaint() override { Note("repaint"); }
    void ClearFigure() override { Note("clear"), bound = nullptr; }
    bool IsExportPaneOpen() const override { return exportPane; }
    void DestroyExportPane() override { Note("export close"), exportPane = false; }
    bool IsTextPanelOpen() const override { return textPanel; }
    // Flips the state, so a second call opens the panel again; DestroyExportPane can only close
    // its pane.
    void ToggleTextPanel() override { Note("text panel"), textPanel = !textPanel; }
    void ShowDiagramView() override { Note("diagram"); }
    void ShowListView() override { Note("list"); }
    void SelectAll() override { Note("selectall"); }
    void RefitFigure() override { Note("refit"); }
    void SeparateFigureLabels() override { Note("labels"); }
    void ClearFigureHighlight() override { Note("unhighlight"); }

    bool exportPane = false;
    bool textPanel = false;
    // Borrowed for comparison: the model's objects own the calculation.
    const CKVCalc* bound = nullptr;
};

// Journals page refreshes, tables and persons; the two change notifications leave no line, so a
// journal says nothing about them.
class FakeDataView : public CView, public IDataView
{
public:
    void RefreshActivePage(int flag) override { Note(QStringLiteral("data %1").arg(flag)); }
    void OnChartChanged(CWnd*, long) override {}
    void OnDesignChanged() override {}
    void OnDataTable(unsigned id) override { Note(QStringLiteral("table %1").arg(id)); }
    // The person is stored as well as noted, because GetShownPerson has to return it when the
    // document works out its check marks.
    void ShowTable(int person) override { Note(QStringLiteral("person %1").arg(person)), shownPerson = person; }
    int GetShownPerson() const override { return shownPerson; }
    QString GetChartHeaderText() const override { return {}; }
    void SetActivePage(int) override {}
    int GetActivePage() const override { return 0; }

    int shownPerson = 0;
};

// The document with its model shows and titles in the journal. With stand-ins on, a kind whose
// class the model does not have yet gets a plain chart-kind object, so its refresh order shows.
class TestDoc : public COrvantaDoc
{
public:
    // The views are members and the test owns the document, so automatic deletion is switched off
    // before they are attached. The shell may be null; if given, it must outlive the document,
    // which keeps a bare pointer to it.
    explicit TestDoc(FakeShell* shell = nullptr) : m_shell(shell)
    {
        m_bAutoDelete = false;
        AddView(&chart);
        AddView(&data);
    }
    ~TestDoc() override
    {
        // The views are destroyed after this body but before the base class, so they must be
        // detached here or the base destructor would still hold pointers to them.
        RemoveView(&chart);
        RemoveView(&data);
    }
    void SetAutoDelete(bool on) { m_bAutoDelete = on; }
    void SetTitle(const QString& title) override
    {
        // Noted before the base call, so "title" precedes whatever that call writes; saving and
        // showing follow the same order.
        Note("title");
        COrvantaDoc::SetTitle(title);
    }
    bool OnSaveDocument(const QString& path) override
    {
        Note("save");
        return COrvantaDoc::OnSaveDocument(path);
    }

    bool standIns = false;
    // A kind the model behaves as if it had no class for.
    int missingKind = -1;
    FakeChartView chart;
    FakeDataView data;

protected:
    int ShowModelChart(int kind) override
    {
        Note(QStringLiteral("show %1").arg(kind));
        if (m_shell)
            m_shell->quiet = true;
        int result = COrvantaDoc::ShowModelChart(kind);
        if (m_shell)
            m_shell->quiet = false;
        if (kind == missingKind)
            GetObjects()->AdoptCalc(nullptr);
        if (standIns && !GetObjects()->GetCalc()) {
            GetObjects()->AdoptCalc(std::make_unique<CKVCalc>());
            result = 1;
        }
        return result;
    }

private:
    FakeShell* m_shell;
};

// An atlas that knows one place number.
class FakeAtlas : public IAtlas
{
public:
    // Fills in the zone text alone; the other outputs keep what the caller put there.
    void LookupPlace(qint32 number, const COleDateTime& date, QString* zoneText, QString*, qint32*, qint32*, QString*,
                     QString*) override
    {
        Note("lookup");
        Answer(number, date, zoneText);
    }
    // Kept apart from LookupPlace so that ClockAtlas can get the same answer without a journal
    // line. An unknown number leaves the text untouched, and a null pointer is allowed.
    void Answer(qint32 number, const COleDateTime&, QString* zoneText) const
    {
        if (number == knownPlace && zoneText)
            *zoneText = zone;
    }
    // Takes the code from the text but the hours and minutes from the fields. "CET(GMT +01h 00m)"
    // with extra 0 gives "CET" and "GMT +01h00m"; an extra of 1800 empties the code and adds 1800
    // / 60 = 30 minutes, giving "GMT +01h30m".
    void ParseTimeZoneText(const QString& text, QString* code, QString* gmt, qint32* hours, qint32* minutes,
                           qint32* correctedHours, qint32* correctedMinutes, qint32 extra) const override
    {
        const qsizetype open = text.indexOf(u'(');
        // Text without both brackets leaves the outputs as they were. Past this point each output
        // pointer is written without a test, so none may be null.
        if (open < 0 || !text.contains(u')'))
            return;
        *code = extra ? QString() : text.left(open).trimmed();
        *hours = hoursOf;
        *minutes = minutesOf;
        *correctedHours = hoursOf;
        *correctedMinutes = minutesOf + extra / 60;
        *gmt = QStringLiteral("GMT +%1h%2m").arg(hoursOf, 2, 10, QChar(u'0')).arg(*correctedMinutes, 2, 10, QChar(u'0'));
    }

    // The same number that SetNative and ScriptedDialogNew give their places, so lookups for them
    // succeed; change it in step with those.
    qint32 knownPlace = 7;
    QString zone = QStringLiteral("CET(GMT +01h 00m)");
    qint32 hoursOf = 1;
    qint32 minutesOf = 0;
};

// The same atlas as the model reads the residence's clock through it: it answers alike but
// leaves no note, so that a journal holds the document's own lookups in their order.
class ClockAtlas : public IAtlas
{
public:
    // Holds a reference, so the FakeAtlas has to be declared before this object and outlive it.
    explicit ClockAtlas(FakeAtlas& atlas) : m_atlas(atlas) {}
    void LookupPlace(qint32 number, const COleDateTime& date, QString* zoneText, QString*, qint32*, qint32*, QString*,
                     QString*) override
    {
        // Goes to Answer because LookupPlace would write "lookup" into the journal.
        m_atlas.Answer(number, date, zoneText);
    }
    void ParseTimeZoneText(const QString& text, QString* code, QString* gmt, qint32* hours, qint32* minutes,
                           qint32* correctedHours, qint32* correctedMinutes, qint32 extra) const override
    {
        m_atlas.ParseTimeZoneText(text, code, gmt, hours, minutes, correctedHours, correctedMinutes, extra);
    }

private:
    FakeAtlas& m_atlas;
};

// What the scripted new-chart dialog answers, and what it was given before its run.
struct DialogScript
{
    // With a value other than IDOK the dialog writes nothing to its members, which plays a
    // cancelled run.
    int result = IDOK;
    int personIdOnOk = 4242;
    QString name = QStringLiteral("Doe, John");
    COleDateTime birth{1950, 7, 15, 15, 30, 0};
    QString place = QStringLiteral("París");
    QString fileName = QStringLiteral("Doe John.kvd");
    QString folder;
    // The same coordinates as the birth place in SetNative, so a confirmed dialog does not move
    // the chart unless a test changes them.
    int32_t birthLongitude = 8468, birthLatitude = 175884;
    int32_t residenceLongitude = 8468, residenceLatitude = 175884;
    // From here on the fields are output: DoModal counts its runs and copies in what the document
    // had set beforehand.
    int runs = 0;
    int32_t givenPersonId = 0;
    QString givenName;
    int32_t givenPartnerId = 0;
    COleDateTime givenBirth;
};

class ScriptedDialogNew : public IDialogNew
{
public:
    // The script is shared by reference, so its results can still be read after the dialog is
    // gone.
    explicit ScriptedDialogNew(DialogScript& script) : s(script) {}
    int DoModal() override
    {
        ++s.runs;
        // The given values are copied before the OK branch, which overwrites m_PersonId with the
        // scripted one.
        s.givenPersonId = m_PersonId;
        s.givenName = m_Name;
        s.givenPartnerId = m_PartnerId;
        s.givenBirth = m_BirthDateTime;
        if (s.result == IDOK) {
            m_PersonId = s.personIdOnOk;
            // Number 7 is the place FakeAtlas knows, so later zone lookups for the confirmed
            // person get an answer.
            m_BirthPlaceNumber = 7;
            m_ResidencePlaceNumber = 7;
            m_BirthZoneName = m_ResidenceZoneName = QStringLiteral("CET");
            m_BirthZoneText = m_ResidenceZoneText = QStringLiteral("GMT +01h00m");
        }
        return s.result;
    }
    QString GetFullName() const override { return s.name; }
    COleDateTime GetBirthDateTime() const override { return s.birth; }
    QString GetBirthPlace() const override { return s.place; }
    QString GetBirthCountry() const override { return QStringLiteral("Francia"); }
    // Birth and residence share one place name in the script, although their coordinates can be
    // set apart.
    QString GetResidencePlace() const override { return s.place; }
    QString GetResidenceCountry() const override { return QStringLiteral("Francia"); }
    int GetSex() const override { return 1; }
    QString GetTimeZoneLabel() const override { return QStringLiteral("GMT +01h00m (Invierno)"); }
    double GetBirthTimeZone() const override { return 1.0; }
    double GetResidenceTimeZone() const override { return 1.0; }
    int GetReservedFlag() const override { return 0; }
    int GetBirthLongitude() const override { return s.birthLongitude; }
    int GetBirthLatitude() const override { return s.birthLatitude; }
    int GetResidenceLongitude() const override { return s.residenceLongitude; }
    int GetResidenceLatitude() const override { return s.residenceLatitude; }
    QString GetTextDatabase() const override { return {}; }
    QString GetFileName() const override { return s.fileName; }
    QString GetFolder() const override { return s.folder; }

private:
    DialogScript& s;
};

// Hands out scripted dialogs for the life of the object.
class DialogScope
{
public:
    // The factory captures the script by reference, so the script must be declared first and
    // outlive the scope. Each dialog made works on that same script, which is why runs adds up
    // over several openings.
    explicit DialogScope(DialogScript& script)
        : m_previous(InstallDialogNewFactory(
              [&script](CWnd*) -> std::unique_ptr<IDialogNew> { return std::make_unique<ScriptedDialogNew>(script); }))
    {
    }
    ~DialogScope() { InstallDialogNewFactory(std::move(m_previous)); }

private:
    DialogNewFactory m_previous;
};

// Library ephemeris and built-in orbs; a native born in Paris in 1950 living in Madrid.
inline void UseLibraryEphemeris()
{
    // The folder is a static setting shared by the whole process, which is why the fixture sets it
    // once for a suite and sets it again at the end.
    CKosmosEx::SetEphemerisFolder(QStringLiteral("/usr/share/libswe/ephe/"));
    LoadOrbTables(nullptr, -1, 0);
}

// A document test: the library's ephemeris, first-start settings, no known charts and the
// shared folder present.
class DocumentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UseLibraryEphemeris(); }
    static void TearDownTestSuite() { CKosmosEx::SetEphemerisFolder({}); }
    void SetUp() override
    {
        // Settings and known charts are global, so they are put back before each test. The chart
        // list is also cleared afterwards, to keep one test's files from the next fixture.
        ResetSettingsGlobals();
        g_KnownChartFiles.clear();
        QDir().mkpath(Folders::SharedFolder());
    }
    void TearDown() override { g_KnownChartFiles.clear(); }
};

// Fills in a person whose birth matches DialogScript's defaults when the year is 1950.
inline void SetNative(CKVPersonInfo& person, const QString& name, int year)
{
    person.SetName(name);
    // The remainder is taken first: 1950 gives 1000 + 950 = 1950 and 2020 gives 1020. Two people
    // get different numbers unless their years differ by a multiple of 1000.
    person.m_PersonId = 1000 + year % 1000;
    person.m_Sex = 1;
    CKVTimePlace& birth = person.GetBirthTimePlace();
    birth.SetDateTime(COleDateTime(year, 7, 15, 15, 30, 0));
    birth.SetPlaceName(QStringLiteral("París"));
    birth.m_PlaceNumber = 7;
    birth.m_Zone = 1;
    birth.m_Latitude = 175884;
    birth.m_Longitude = 8468;
    // No date is set here, so the current place keeps the moment the person already had; tests
    // read it from there.
    CKVTimePlace& current = person.GetCurrentTimePlace();
    current.SetPlaceName(QStringLiteral("Madrid"));
    // Shares number 7 with the birth place despite the other name, so FakeAtlas answers for both.
    current.m_PlaceNumber = 7;
    current.m_Zone = 1;
    current.m_Latitude = 145800;
    current.m_Longitude = -13320;
}
