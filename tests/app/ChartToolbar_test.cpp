// The chart toolbar: its lists by kind, the transit date picker and searches, and what a choice
// in them does to the chart document.
#include "DocFakes.h"

#include "app/CommandIds.h"
#include "app/RadixBar.h"
#include "app/ShellIds.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVPlanet.h"
#include "model/KVReturnChart.h"
#include "model/KVSecundar.h"
#include "panels/ChartHeader.h"
#include "platform/core/Clock.h"
#include "platform/core/Folders.h"
#include "platform/gui/CmdTarget.h"

#include "support/ScriptedModal.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QFontInfo>

#include <cmath>

namespace {

// The result tells whether a handler took the command. Steps that must work assert it, and the
// rest judge by what the document did.
bool RunCommand(CCmdTarget& target, unsigned id)
{
    CmdMsg msg;
    msg.id = id;
    return target.OnCmdMsg(msg);
}

// Lets the document reach the bar through its shell. The pointer is not owned and is null until
// SetUp assigns it, which happens before the document is built on this shell.
class ToolbarShell : public FakeShell
{
public:
    CRadixBar* GetChartToolbar() override { return bar; }
    CRadixBar* bar = nullptr;
};

// Without a frame the bar's notifications travel to the document, as the frame would route them.
class RoutedBar : public CRadixBar
{
public:
    // Without a target the message counts as unhandled. The fixture relies on this: it clears the
    // target before the document goes away, so a late notification cannot reach a deleted
    // document.
    bool OnCmdMsg(CmdMsg& msg) override { return target && target->OnCmdMsg(msg); }
    CCmdTarget* target = nullptr;
};

// Takes over as the installed progress for its own lifetime and puts the previous one back when it
// goes out of scope. A test therefore creates it just before the action it wants to record, and
// leaves no dangling progress behind.
class CountingProgress : public IProgress
{
public:
    CountingProgress() : m_previous(InstallProgress(this)) {}
    ~CountingProgress() override { InstallProgress(m_previous); }
    // Each range with the steps made in it.
    void SetRange(int lo, int hi) override { ranges.push_back({lo, hi, 0}); }
    void Step() override
    {
        // A step made before a range was set belongs to nothing and is dropped; back() on an empty
        // vector would be undefined.
        if (!ranges.empty())
            ++ranges.back().steps;
    }
    void SetPos(int) override {}
    void End() override {}
    struct Range
    {
        int lo, hi, steps;
        // Lets a test compare the bounds and the step count of a range in one expression.
        bool operator==(const Range&) const = default;
    };
    std::vector<Range> ranges;

private:
    IProgress* m_previous;
};

// Texts in display order, so a comparison with a literal list checks the sorting as well as the
// content.
QStringList Texts(const CRadixBar& bar, UINT id)
{
    QStringList texts;
    for (int i = 0; i < bar.GetComboCount(id); ++i)
        texts << bar.GetComboItemText(id, i);
    return texts;
}

// Gives -1 for a text that is not listed, as QStringList::indexOf does.
int IndexOfText(const CRadixBar& bar, UINT id, const QString& text)
{
    return int(Texts(bar, id).indexOf(text));
}

// Joins a bar, a shell and a document as the running program would, but without a frame. The
// document holds pointers to the shell and the atlas and is declared last, so it is destroyed
// first, while both still exist.
class ChartToolbarTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { UseLibraryEphemeris(); }
    static void TearDownTestSuite() { CKosmosEx::SetEphemerisFolder({}); }

    // The order matters. The shared folder must exist before KnownChart writes into it, the bar
    // must be created and known to the shell before the document is built, and the call log is
    // cleared last so that a test sees just the calls it caused.
    void SetUp() override
    {
        ResetSettingsGlobals();
        g_KnownChartFiles.clear();
        QDir().mkpath(Folders::SharedFolder());
        ASSERT_EQ(bar.CreateBar(nullptr), 1);
        // The source reads the member anew at each call. It yields null here, the document once it
        // is built, and null again after a test resets it.
        bar.SetDocumentSource([this]() -> COrvantaDoc* { return doc.get(); });
        shell.bar = &bar;
        doc = std::make_unique<TestDoc>(&shell);
        doc->SetAtlas(&atlas);
        bar.target = doc.get();
        SetNative(*doc->GetObjects()->GetPersonInfo(), QStringLiteral("Doe, John"), 1950);
        Calls().clear();
    }
    void TearDown() override
    {
        // The target is a raw pointer and the bar outlives the document, so it is cleared before
        // the members are destroyed.
        bar.target = nullptr;
        g_KnownChartFiles.clear();
    }

    // A chart file in the shared folder, listed among the known charts.
    QString KnownChart(const QString& name, int year)
    {
        // The first three letters make the file name: "Doe, John" becomes Doe.kvd. Two names that
        // begin alike would overwrite one another's file, so the names in a test must differ
        // there.
        const QString path = QDir(Folders::SharedFolder()).filePath(name.left(3) + QStringLiteral(".kvd"));
        TestDoc chart;
        SetNative(*chart.GetObjects()->GetPersonInfo(), name, year);
        // The identifier is the checksum of the name. Tests compute the same checksum to check the
        // data of a list entry or the stored partner number.
        chart.GetObjects()->GetPersonInfo()->m_PersonId = CIO::StringCrc16(name);
        // The qualified call skips virtual dispatch, so the base class writes a real file even
        // where TestDoc has a save of its own.
        EXPECT_TRUE(chart.COrvantaDoc::OnSaveDocument(path));
        // Files are appended in the order of the calls, which lets a test pick one by its index.
        g_KnownChartFiles << path;
        return path;
    }

    // Switches the kind by its menu command, as a user does, and then empties the call log. A test
    // that wants to see the calls made by the switch itself must send the command directly. A
    // failed assertion here leaves just this helper, not the test.
    void Reach(int kind)
    {
        RunCommand(*doc, kChartKindCommands[kind]);
        ASSERT_EQ(doc->GetObjects()->GetChartKind(), kind);
        Calls().clear();
    }

    // A reference into the document, so a test changes the chart's own data through it.
    CKVPersonInfo& Native() { return *doc->GetObjects()->GetPersonInfo(); }
    // Read afresh at each call and returned by value; a value kept in a variable does not follow
    // later changes.
    COleDateTime Second() { return Native().GetSecondTimePlace().GetDateTime(); }

    ToolbarShell shell;
    FakeAtlas atlas;
    RoutedBar bar;
    std::unique_ptr<TestDoc> doc;
};

} // namespace

TEST(ChartToolbarLists, ReturnsSelectTheLatestThatIsNotInTheFuture)
{
    // The moment taken as the present is passed in, so the result does not depend on the day the
    // test runs.
    const COleDateTime now(2024, 6, 1, 12, 0, 0);
    const std::vector<COleDateTime> past = {COleDateTime(2024, 1, 5, 3, 0, 0), COleDateTime(2024, 2, 3, 0, 0, 0)};
    const std::vector<COleDateTime> future = {COleDateTime(2024, 7, 1, 0, 0, 0), COleDateTime(2024, 8, 1, 0, 0, 0)};
    struct Row
    {
        const char* name;
        std::vector<COleDateTime> returns;
        // Index of the last return that is not later than now, or -1 without one. For 5 January, 3
        // February, 1 July and 1 August seen from 1 June that is 1. A return exactly at now
        // already counts.
        int selection;
    } rows[] = {
        {"empty", {}, -1},
        {"all in the future", future, -1},
        {"all in the past", past, 1},
        {"mixed", {past[0], past[1], future[0], future[1]}, 1},
        {"one exactly now", {past[0], now, future[0]}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const CRadixBar::List list = CRadixBar::ReturnList(row.returns, now);
        EXPECT_EQ(list.selection, row.selection);
        // A fatal check, because the loop below indexes the entries by the number of returns.
        ASSERT_EQ(list.entries.size(), row.returns.size());
        for (std::size_t i = 0; i < row.returns.size(); ++i)
            EXPECT_EQ(list.entries[i].data, row.returns[i].GetYear());
    }
    // Midnight returns show their date alone.
    EXPECT_EQ(CRadixBar::ReturnList(past, now).entries[1].text, past[1].Format(VAR_DATEVALUEONLY));
}

TEST(ChartToolbarLists, YearsOrbsAndDays)
{
    // Each year of life names the year it begins in; only the present's is the current one.
    const COleDateTime birth(1950, 7, 15, 15, 30, 0);
    // One day after the 76th birthday: 76 years are complete, so the present lies in the 77th year
    // of life, which is entry 76.
    const COleDateTime present(2026, 7, 16, 0, 0, 0);
    const CRadixBar::List atBirth = CRadixBar::ProgressionYears(birth, birth, present);
    // The entry index is the completed age. The label shows index + 1 and the birth year + index,
    // so entry 119 reads 120 and 1950 + 119 = 2069.
    ASSERT_EQ(atBirth.entries.size(), 120u);
    EXPECT_EQ(atBirth.selection, 0);
    EXPECT_EQ(atBirth.entries[0].text, QStringLiteral("1. 1950"));
    EXPECT_EQ(atBirth.entries[76].text, QStringLiteral("77. 2026 (año en curso)"));
    EXPECT_EQ(atBirth.entries[119].text, QStringLiteral("120. 2069"));
    EXPECT_EQ(atBirth.entries[119].data, 119);
    EXPECT_TRUE(atBirth.unlisted.isEmpty());
    EXPECT_EQ(CRadixBar::ProgressionYears(birth, present, present).selection, 76);
    // The birthday decides, not the calendar year. On 16 July 1990 the 40th birthday has passed
    // and entry 40 is selected; two days earlier, in the same year, it is still 39.
    EXPECT_EQ(CRadixBar::ProgressionYears(birth, COleDateTime(1990, 7, 16, 0, 0, 0), present).selection, 40);
    EXPECT_EQ(CRadixBar::ProgressionYears(birth, COleDateTime(1990, 7, 14, 0, 0, 0), present).selection, 39);
    // Born in 1879: the present lies past the list, which selects nothing and names the year.
    const COleDateTime old(1879, 3, 14, 11, 30, 0);
    // From March 1879 to July 2026, 147 years are complete, which makes it the 148th year of life.
    // The last entry is 1879 + 119 = 1998, so no index fits.
    const CRadixBar::List past = CRadixBar::ProgressionYears(old, present, present);
    EXPECT_EQ(past.selection, -1);
    EXPECT_EQ(past.unlisted, QStringLiteral("148. 2026 (fuera de la lista)"));
    EXPECT_EQ(past.entries[119].text, QStringLiteral("120. 1998"));

    // Directions are labelled with the calendar year alone. The second argument is the age and
    // becomes the selection directly.
    const CRadixBar::List directions = CRadixBar::DirectionYears(1950, 33, 2026);
    EXPECT_EQ(directions.entries[0].text, QStringLiteral("1950"));
    EXPECT_EQ(directions.entries[76].text, QStringLiteral("2026 (año en curso)"));
    EXPECT_EQ(directions.entries[119].text, QStringLiteral("2069"));
    EXPECT_EQ(directions.selection, 33);

    // The data of an entry is the orb in tenths of a degree, 1 to 4, so an orb of 0.3 selects
    // index 2. An orb outside the four, such as 0.5, falls back to the first entry.
    const CRadixBar::List orbs = CRadixBar::MidpointOrbs(0.3);
    ASSERT_EQ(orbs.entries.size(), 4u);
    EXPECT_EQ(orbs.entries[0].text, QStringLiteral("Orbe 0.1°"));
    EXPECT_EQ(orbs.entries[3].data, 4);
    EXPECT_EQ(orbs.selection, 2);
    EXPECT_EQ(CRadixBar::MidpointOrbs(0.5).selection, 0);

    const COleDateTime first(2024, 3, 10, 18, 0, 0);
    // A period shorter than a whole day has no entry, while 3.0 days give three.
    EXPECT_TRUE(CRadixBar::PeriodDays(first, first + COleDateTimeSpan(0.9), first).entries.empty());
    const CRadixBar::List days = CRadixBar::PeriodDays(first, first + COleDateTimeSpan(3.0), COleDateTime(2024, 3, 11, 9, 0, 0));
    ASSERT_EQ(days.entries.size(), 3u);
    // The period starts at 18:00, but its entries are calendar days counted from midnight.
    EXPECT_EQ(days.entries[0].text, COleDateTime(2024, 3, 10, 0, 0, 0).Format(VAR_DATEVALUEONLY));
    // m_dt counts days, with the time of day as the fraction. At midnight the fraction is zero, so
    // the cast yields the plain day number.
    EXPECT_EQ(days.entries[2].data, int64_t(COleDateTime(2024, 3, 12, 0, 0, 0).m_dt));
    // 11 March is the second day of the period; the hour of the moment plays no part.
    EXPECT_EQ(days.selection, 1);
}

TEST_F(ChartToolbarTest, WithoutAChartTheDefaultButtonsStayAndNothingIsFilled)
{
    // With a known chart on disk, the empty lists below follow from the lack of a document and not
    // from a lack of charts.
    KnownChart(QStringLiteral("Roe, Jane"), 1962);
    // Cleared before the document is deleted, since the bar would otherwise keep a dangling
    // pointer.
    bar.target = nullptr;
    doc.reset();
    bar.ShowChartMode();
    ASSERT_EQ(bar.GetCount(), 4);
    EXPECT_EQ(bar.GetItemID(0), shell::ID_CHART_KIND_MENU);
    EXPECT_EQ(bar.GetItemID(1), ID_TIME_BAR_TOGGLE);
    EXPECT_EQ(bar.GetItemID(2), shell::ID_TEXT_GRAPHIC_MODE);
    for (UINT id : {IDC_CHART_COMBO_1, IDC_CHART_COMBO_2, IDC_CHART_COMBO_3, IDC_CHART_COMBO_4})
        EXPECT_EQ(bar.GetComboCount(id), 0) << id;
    // The lists' text is readable: as large as the menus'.
    const QList<QComboBox*> combos = bar.GetWidget()->findChildren<QComboBox*>();
    EXPECT_EQ(combos.size(), 4);
    for (const QComboBox* combo : combos)
        EXPECT_GE(QFontInfo(combo->font()).pixelSize(), 11);
    EXPECT_EQ(bar.IsRelayout(), 0);
}

TEST_F(ChartToolbarTest, KnownChartsAndPartnersFillTheSortedListAndAChosenPartnerLasts)
{
    const QString own = KnownChart(QStringLiteral("Doe, John"), 1950);
    KnownChart(QStringLiteral("Roe, Jane"), 1962);
    const QString abel = KnownChart(QStringLiteral("Abel, Ann"), 1971);
    // Ties the document to its file, so that it can be recognised among the known charts.
    doc->SetPathName(own, false);

    bar.ShowChartMode();
    EXPECT_TRUE(bar.IsComboVisible(IDC_CHART_COMBO_4));
    EXPECT_TRUE(bar.IsComboEnabled(IDC_CHART_COMBO_4));
    EXPECT_FALSE(bar.IsComboVisible(IDC_CHART_COMBO_1));
    // The files were registered as Doe, Roe, Abel; the list is sorted by name instead.
    EXPECT_EQ(Texts(bar, IDC_CHART_COMBO_4), QStringList({"Abel, Ann", "Doe, John", "Roe, Jane"}));
    // The single-chart list includes the document's own chart and selects it.
    EXPECT_EQ(bar.GetComboSelection(IDC_CHART_COMBO_4), 1);
    EXPECT_EQ(bar.GetComboItemData(IDC_CHART_COMBO_4, 2), CIO::StringCrc16(QStringLiteral("Roe, Jane")));

    Reach(5);
    bar.ShowChartMode();
    // In a two-person kind the own chart is left out, as it cannot be its own partner.
    EXPECT_EQ(Texts(bar, IDC_CHART_COMBO_4), QStringList({"Abel, Ann", "Roe, Jane"}));
    Calls().clear();
    // One choice has to load the partner's data, store the partner's number in the native, save
    // the chart and draw it again. The checks below follow these effects.
    bar.ChooseComboEntry(IDC_CHART_COMBO_4, 0);
    EXPECT_EQ(doc->GetObjects()->GetPartnerInfo()->GetName(), QStringLiteral("Abel, Ann"));
    EXPECT_EQ(Native().m_PartnerId, CIO::StringCrc16(QStringLiteral("Abel, Ann")));
    EXPECT_TRUE(Calls().contains("save"));
    EXPECT_TRUE(Calls().contains("show 5"));

    // A partner whose file went bad meanwhile changes nothing and says so.
    bar.ShowChartMode();
    QFile bad(abel);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write("not a chart");
    bad.close();
    // The index is looked up while the list still holds the entry. The files change after the list
    // was filled, which is the situation under test.
    const int roe = IndexOfText(bar, IDC_CHART_COMBO_4, QStringLiteral("Roe, Jane"));
    // Index 1 is Jane Roe's file, the second one registered. It is now missing and Ann Abel's is
    // unreadable, so the choice finds no file to load from.
    QFile::remove(g_KnownChartFiles[1]);
    Calls().clear();
    ScriptedModal modal;
    modal.Then(IDOK);
    bar.ChooseComboEntry(IDC_CHART_COMBO_4, roe);
    EXPECT_EQ(doc->GetObjects()->GetPartnerInfo()->GetName(), QStringLiteral("Abel, Ann"));
    EXPECT_EQ(Native().m_PartnerId, CIO::StringCrc16(QStringLiteral("Abel, Ann")));
    // An empty log proves that neither a save nor a redraw followed the failed choice.
    EXPECT_TRUE(Calls().isEmpty()) << Calls().join(", ").toStdString();
}

TEST_F(ChartToolbarTest, TwoPersonKindsWithoutAPartnerShowTheListedOneAndWriteNothing)
{
    // The chart's own file comes first in the known list; the list shows "Abel, Ann" first.
    const QString own = KnownChart(QStringLiteral("Doe, John"), 1950);
    KnownChart(QStringLiteral("Roe, Jane"), 1962);
    KnownChart(QStringLiteral("Abel, Ann"), 1971);
    doc->SetPathName(own, false);
    QFile file(own);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The bytes are kept for a comparison at the end, which catches a write that bypasses the
    // logged save.
    const QByteArray before = file.readAll();
    file.close();
    for (int kind : {3, 4, 5}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind);
        // No partner chosen, or one of its own left by an earlier version.
        for (const int32_t partnerId : {0, int32_t(CIO::StringCrc16(Native().GetName()))}) {
            // Back to a kind for one person first, so that the command below is a real change into
            // the two-person kind on each pass.
            Reach(0);
            *doc->GetObjects()->GetPartnerInfo() = CKVPersonInfo();
            // Set after the partner's data was emptied: the chart then has a number but no partner
            // behind it, or neither of the two.
            Native().m_PartnerId = partnerId;
            // Sent directly and not through Reach, which would clear the call log and hide a save
            // made during the switch.
            RunCommand(*doc, kChartKindCommands[kind]);
            bar.ShowChartMode();
            EXPECT_EQ(doc->GetObjects()->GetPartnerInfo()->GetName(), QStringLiteral("Abel, Ann"));
            // The partner in the chart and the entry selected in the list must agree; a selection
            // of -1 would mean that the list shows nobody.
            const int shown = bar.GetComboSelection(IDC_CHART_COMBO_4);
            ASSERT_GE(shown, 0);
            EXPECT_EQ(bar.GetComboItemText(IDC_CHART_COMBO_4, shown), QStringLiteral("Abel, Ann"));
            EXPECT_FALSE(Calls().contains("save")) << Calls().join(", ").toStdString();
        }
    }
    // The file was closed after the first reading, so opening it again reads from the start.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the chart file was written";
}

// A partner stored in the chart without a chart file of its own is the one the chart uses: the
// list shows it, and choosing it again reads and writes nothing.
TEST_F(ChartToolbarTest, AStoredPartnerWithoutAChartFileIsListedAndKept)
{
    const QString own = KnownChart(QStringLiteral("Doe, John"), 1950);
    KnownChart(QStringLiteral("Abel, Ann"), 1971);
    doc->SetPathName(own, false);
    // The reference stays in use through the switch and the choice below, so the later checks read
    // the document's own partner record.
    CKVPersonInfo& partner = *doc->GetObjects()->GetPartnerInfo();
    SetNative(partner, QStringLiteral("Ejemplo, Marcos"), 1988);
    const int32_t marcos = CIO::StringCrc16(QStringLiteral("Ejemplo, Marcos"));
    // Number and name belong together: the number is the checksum of the stored partner's name,
    // though no known file carries it.
    Native().m_PartnerId = marcos;
    Reach(5);
    bar.ShowChartMode();
    EXPECT_EQ(partner.GetName(), QStringLiteral("Ejemplo, Marcos"));
    // The list combines the known charts, without the own one, with the stored partner, and sorts
    // them together.
    EXPECT_EQ(Texts(bar, IDC_CHART_COMBO_4), QStringList({"Abel, Ann", "Ejemplo, Marcos"}));
    EXPECT_EQ(bar.GetComboSelection(IDC_CHART_COMBO_4), 1);
    Calls().clear();
    // No answers are scripted, so the check on Asked() shows that the choice opened no message.
    ScriptedModal modal;
    bar.ChooseComboEntry(IDC_CHART_COMBO_4, 1);
    EXPECT_TRUE(modal.Asked().empty());
    EXPECT_EQ(partner.GetName(), QStringLiteral("Ejemplo, Marcos"));
    EXPECT_EQ(Native().m_PartnerId, marcos);
    EXPECT_FALSE(Calls().contains("save")) << Calls().join(", ").toStdString();
}

TEST_F(ChartToolbarTest, ProgressionAndDirectionYearsMoveTheSecondMoment)
{
    // An open time bar would hand its own moment to the recalculation.
    shell.timeBar = false;
    Reach(10);
    bar.ShowChartMode();
    ASSERT_EQ(bar.GetComboCount(IDC_CHART_COMBO_1), 120);
    EXPECT_TRUE(bar.IsComboVisible(IDC_CHART_COMBO_1));
    EXPECT_FALSE(bar.IsComboVisible(IDC_CHART_COMBO_4));
    const COleDateTime birth = Native().GetBirthTimePlace().GetDateTime();
    // The days since birth times kProgressionDaysPerDay give the age, and cutting off the fraction
    // gives the list index. m_YearOfLife counts from 1 and is therefore one higher.
    const int age = int(std::trunc((Second() - birth).GetTotalDays() * kProgressionDaysPerDay));
    EXPECT_EQ(bar.GetComboSelection(IDC_CHART_COMBO_1), age);
    EXPECT_EQ(doc->GetObjects()->m_YearOfLife, age + 1);

    struct Row
    {
        const char* name;
        int kind;
        COleDateTime second;
        int entry;
        // A choice replaces the year by the birth year + entry and keeps month, day and time:
        // entry 20 turns 4 March 2020 into 4 March 1970. A result before the birth, such as 2
        // January 1950, becomes the birth itself. 29 February moved to 1951 becomes 28 February,
        // since that year has no leap day.
        COleDateTime expected;
    } rows[] = {
        {"progression year 20", 10, COleDateTime(2020, 3, 4, 5, 6, 7), 20, COleDateTime(1970, 3, 4, 5, 6, 7)},
        {"progression before birth", 10, COleDateTime(2020, 1, 2, 0, 0, 0), 0, birth},
        {"direction at birth falls back", 11, COleDateTime(2001, 7, 15, 15, 30, 0), 0, birth},
        {"direction from 29 February", 11, COleDateTime(2024, 2, 29, 10, 0, 0), 1, COleDateTime(1951, 2, 28, 10, 0, 0)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Rows of one kind stand together, so the kind changes just once in the loop.
        if (doc->GetObjects()->GetChartKind() != row.kind)
            Reach(row.kind);
        bar.ShowChartMode();
        // Set after the list was filled, so the row's moment meets the choice and not the filling.
        Native().GetSecondTimePlace().SetDateTime(row.second);
        Calls().clear();
        bar.ChooseComboEntry(IDC_CHART_COMBO_1, row.entry);
        // Checked separately, because a date such as 29 February 1951 would be invalid.
        EXPECT_EQ(Second().GetStatus(), COleDateTime::valid);
        // Compared as text, so a tiny rounding difference in the day fraction does not count.
        EXPECT_EQ(Second().Format(), row.expected.Format());
        EXPECT_TRUE(Calls().contains(QStringLiteral("show %1").arg(row.kind))) << Calls().join(", ").toStdString();
    }
}

// Madrid's zone as the atlas has it: summer time from April to October.
class SeasonalAtlas : public FakeAtlas
{
public:
    // Whole months, both ends included: 1 April and 31 October are summer, 31 March and 1 November
    // are not. The exact changeover days are left out.
    static bool Summer(const COleDateTime& date) { return date.GetMonth() >= 4 && date.GetMonth() <= 10; }
    // Writes the zone text alone and leaves the other outputs as the caller set them. An unknown
    // place or a null zoneText changes nothing.
    void LookupPlace(qint32 number, const COleDateTime& date, QString* zoneText, QString*, qint32*, qint32*, QString*,
                     QString*) override
    {
        if (number == knownPlace && zoneText)
            *zoneText = Summer(date) ? QStringLiteral("MESZ(GMT +02h 00m)") : QStringLiteral("MEZ(GMT +01h 00m)");
    }
    void ParseTimeZoneText(const QString& text, QString* code, QString* gmt, qint32* hours, qint32* minutes,
                           qint32* correctedHours, qint32* correctedMinutes, qint32 extra) const override
    {
        // The base class fills the outputs first; the hours are then replaced by those the text
        // names. The other way round it could overwrite them.
        FakeAtlas::ParseTimeZoneText(text, code, gmt, hours, minutes, correctedHours, correctedMinutes, extra);
        *hours = *correctedHours = text.contains(QStringLiteral("+02h")) ? 2 : 1;
    }
};

TEST_F(ChartToolbarTest, ReturnLabelsShowTheZoneInForceAtTheReturn)
{
    SeasonalAtlas seasonal;
    doc->SetAtlas(&seasonal);
    // The search ran in the winter zone the residence has today.
    Native().GetCurrentTimePlace().m_Zone = 1;
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        Reach(kind);
        bar.ShowChartMode();
        // Both kinds must be calculated by the return class, since the unshifted moments are read
        // from it.
        const auto* calc = dynamic_cast<const CKVReturnChart*>(doc->GetObjects()->GetCalc());
        ASSERT_NE(calc, nullptr);
        std::vector<COleDateTime> expected;
        int summer = 0;
        for (const COleDateTime& found : calc->GetReturns()) {
            // Found in the winter zone: in summer the clock shows one hour more.
            const bool inSummer = SeasonalAtlas::Summer(found);
            summer += inSummer;
            // UTC serves as a neutral zone here: adding 3600 seconds moves the clock by exactly
            // one hour, with no daylight rule of the machine interfering. A return found at 12:00
            // in July is expected as 13:00.
            const QDateTime local = QDateTime(found.GetQDate(), found.GetQTime(), Qt::UTC).addSecs(inSummer ? 3600 : 0);
            expected.push_back(COleDateTime::FromQDateTime(local));
        }
        // Without a return in summer the shifted case would go untested and the comparison would
        // prove little.
        ASSERT_GT(summer, 0);
        QStringList texts;
        // The expected labels come from the same formatter as the bar's, so the comparison is
        // about the moments and not about the date format.
        for (const auto& entry : CRadixBar::ReturnList(expected, COleDateTime::GetCurrentTime()).entries)
            texts << entry.text;
        EXPECT_EQ(Texts(bar, IDC_CHART_COMBO_1), texts);
    }
    // The seasonal atlas is local to this test and the document outlives it, so the fixture's
    // atlas is put back.
    doc->SetAtlas(&atlas);
}

// Born in 1879 and looked at in 2026: the solar returns and the directions show the lists' last
// year, the progressions the chart's own year, and the toolbar and the header name the year shown.
TEST_F(ChartToolbarTest, ChartOlderThanItsYearListsNamesTheYearShown)
{
    shell.timeBar = false;
    // Pins the present, as the years expected below depend on it.
    const ScopedClock clock(QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC));
    SetNative(Native(), QStringLiteral("Doe, John"), 1879);
    // The widget itself is needed, because the current text and the placeholder are read from it.
    QComboBox* years = bar.GetDlgItemAs<QComboBox>(IDC_CHART_COMBO_1);
    ASSERT_NE(years, nullptr);
    struct Row
    {
        int kind;
        int selection;
        QString shown;   // the selected entry, or the box's text without one
        QString header;  // the header's last line
    };
    // The last entry is 1879 + 119 = 1998. The progression row expects 146 completed years on 1
    // June 2026, hence the 147th year, begun in 1879 + 146 = 2025. The return row leaves its text
    // empty because its label also carries a date; there just the ending is checked.
    const Row rows[] = {
        {1, 119, QString(), QStringLiteral("Año mostrado: 1998 (último de la lista)")},
        {10, -1, QStringLiteral("147. 2025 (fuera de la lista)"), QStringLiteral("Año mostrado: 2025 (fuera de la lista)")},
        {11, 119, QStringLiteral("1998 (último de la lista)"), QStringLiteral("Año mostrado: 1998 (último de la lista)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        Reach(row.kind);
        bar.ShowChartMode();
        ASSERT_EQ(bar.GetComboCount(IDC_CHART_COMBO_1), 120);
        EXPECT_EQ(bar.GetComboSelection(IDC_CHART_COMBO_1), row.selection);
        if (row.selection >= 0) {
            // A selected entry shows its own text, so the placeholder must be empty. Without a
            // selection the box has no current text, and the placeholder is what names the year.
            EXPECT_TRUE(years->currentText().endsWith(QStringLiteral(" (último de la lista)")))
                << years->currentText().toStdString();
            if (!row.shown.isEmpty()) {
                EXPECT_EQ(years->currentText(), row.shown);
            }
            EXPECT_TRUE(years->placeholderText().isEmpty());
        } else {
            EXPECT_EQ(years->placeholderText(), row.shown);
        }
        // The line break in front makes sure that the note stands on a line of its own at the end.
        EXPECT_TRUE(ChartHeaderText(*doc->GetObjects()).endsWith(u'\n' + row.header))
            << ChartHeaderText(*doc->GetObjects()).toStdString();
    }

    // A moment within the list selects its year again, and the header says nothing more.
    Native().GetSecondTimePlace().SetDateTime(COleDateTime(1950, 9, 1, 12, 0, 0));
    doc->Recalculate();
    bar.ShowChartMode();
    // The direction kind of the last row is still active: 1950 - 1879 = 71.
    EXPECT_EQ(bar.GetComboSelection(IDC_CHART_COMBO_1), 71);
    EXPECT_EQ(years->currentText(), QStringLiteral("1950"));
    EXPECT_FALSE(ChartHeaderText(*doc->GetObjects()).contains(QStringLiteral("Año mostrado")));
}

TEST_F(ChartToolbarTest, MidpointOrbChoiceIsStoredAndRunsThroughTheBodies)
{
    Reach(12);
    // Set before the list is filled, so that the first entry is the selected one and the later
    // choice is a real change.
    g_MidpointOrb = 0.1;
    bar.ShowChartMode();
    ASSERT_EQ(bar.GetComboCount(IDC_CHART_COMBO_1), 4);
    EXPECT_EQ(bar.GetComboSelection(IDC_CHART_COMBO_1), 0);
    // Installed after the switch of kind, so that the progress of that calculation is not
    // recorded.
    CountingProgress progress;
    // Entry 2 carries the value 3, which makes the orb 3 * 0.1 degrees.
    bar.ChooseComboEntry(IDC_CHART_COMBO_1, 2);
    EXPECT_DOUBLE_EQ(g_MidpointOrb, 3 * 0.1);
    // Overwritten so that the value after loading can come just from the stored setting and not
    // from the variable.
    g_MidpointOrb = 0.0;
    CIO().LoadMidpointOrb();
    EXPECT_DOUBLE_EQ(g_MidpointOrb, 3 * 0.1);
    // After the recalculation's own progress, one step per body.
    ASSERT_GE(progress.ranges.size(), 2u);
    EXPECT_TRUE(progress.ranges.end()[-2] == (CountingProgress::Range{0, 37, 37}));
    // The run ends with an empty range in which no step is made.
    EXPECT_TRUE(progress.ranges.back() == (CountingProgress::Range{0, 0, 0}));
}

TEST_F(ChartToolbarTest, TransitDatePickerFollowsTheSecondMomentAndSetsIt)
{
    Reach(6);
    bar.ShowTransitMode();
    ASSERT_TRUE(bar.HasDatePicker());
    // The search buttons are looked up by position, so this count and these indexes change when a
    // button is added in front of them.
    EXPECT_EQ(bar.GetCount(), 7);
    EXPECT_EQ(bar.GetItemID(3), ID_SEARCH_ASPECT);
    EXPECT_EQ(bar.GetItemID(5), ID_SEARCH_SIGN);
    EXPECT_TRUE(bar.IsDatePickerEnabled());
    EXPECT_EQ(bar.GetDatePickerDateTime().GetQDate(), Second().GetQDate());

    const COleDateTime chosen(2030, 5, 6, 7, 8, 0);
    Calls().clear();
    bar.ChooseDate(chosen);
    // The whole moment is taken over, time of day included, and not just the date.
    EXPECT_EQ(Second(), chosen);
    EXPECT_TRUE(Calls().contains("tb show"));
    EXPECT_TRUE(Calls().contains("show 6"));

    // The picker cannot show 1752 or before: disabled, and the frame's pass cannot enable it.
    Native().GetSecondTimePlace().SetDateTime(COleDateTime(1700, 1, 1, 0, 0, 0));
    bar.SyncDateControl();
    EXPECT_FALSE(bar.IsDatePickerEnabled());
    // Enabling must respect the date range: the request is ignored as long as the moment cannot be
    // shown.
    bar.EnableDatePicker(true);
    EXPECT_FALSE(bar.IsDatePickerEnabled());

    Reach(0);
    bar.ShowChartMode();
    EXPECT_FALSE(bar.HasDatePicker());
}

TEST_F(ChartToolbarTest, TransitDatePickerShowsTheLongestSpanishDateWhole)
{
    // A default-constructed QLocale is a copy of the current default, which is put back as soon as
    // the picker exists.
    const QLocale previous;
    // Set before the transit mode builds the picker, so that the picker is created with Spanish
    // names. On another locale the text would differ from the expected one.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    Reach(6);
    bar.ShowTransitMode();
    QLocale::setDefault(previous);
    bar.GetWidget()->show();
    // The sizes below are final only after the widget is shown and its pending layout events have
    // run.
    QApplication::processEvents();
    auto* picker = bar.GetWidget()->findChild<QDateTimeEdit*>();
    ASSERT_NE(picker, nullptr);
    QLineEdit* field = picker->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    // A Wednesday in September with a two-digit day, which joins the longest weekday name to the
    // longest month name.
    picker->setDate(QDate(2026, 9, 30));
    const QString text = field->text();
    EXPECT_EQ(text, QString::fromUtf8("miércoles, 30 de septiembre de 2026"));
    // The whole text fits the edit field, and the field is not cut by the bar's slot for it.
    const QFontMetrics metrics(field->font());
    const int lineEditMargins = 4;  // the two pixels Qt keeps on each side of a line edit's text
    EXPECT_TRUE(picker->isVisible());
    EXPECT_GE(field->contentsRect().width() - lineEditMargins, metrics.horizontalAdvance(text));
    // QRect::right() is the last column inside the rectangle, so the largest allowed value is the
    // width minus one.
    EXPECT_LE(picker->geometry().right(), picker->parentWidget()->width() - 1);
}

TEST_F(ChartToolbarTest, SearchListsHoldTheShownBodiesAndStartMovesTheSecondMoment)
{
    Reach(6);
    CKVCalc& calc = *doc->GetObjects()->GetCalc();
    // Hidden before the search list is filled, so that its absence from the list can be checked.
    calc.GetPlanet2(2)->SetVisible(0);
    // The selected aspect supplies the starting choices: body 4, aspect type 1 and body 5 must
    // turn up in the three lists in this order. It is set before the search mode opens, as the
    // lists are filled then.
    doc->SelectedElement().Set(MakeObjectKey(ElementKind::Aspect, 4, 1, 5));

    ASSERT_TRUE(RunCommand(*doc, ID_SEARCH_ASPECT));
    EXPECT_EQ(bar.GetSearchMode(), CRadixBar::kSearchAspect);
    EXPECT_FALSE(bar.HasDatePicker());
    const QStringList bodies = Texts(bar, IDC_CHART_COMBO_1);
    EXPECT_FALSE(bodies.contains(calc.GetPlanet2(2)->GetName()));
    const int a = bar.GetComboSelection(IDC_CHART_COMBO_1);
    EXPECT_EQ(bar.GetComboItemData(IDC_CHART_COMBO_1, a), 4);
    const int b = bar.GetComboSelection(IDC_CHART_COMBO_2);
    // Aspect types are stored with an offset, so type 1 is found as 1 + kAspectDataOffset.
    EXPECT_EQ(bar.GetComboItemData(IDC_CHART_COMBO_2, b), 1 + kAspectDataOffset);
    const int c = bar.GetComboSelection(IDC_CHART_COMBO_3);
    EXPECT_EQ(bar.GetComboItemData(IDC_CHART_COMBO_3, c), 5);

    // A search that finds nothing leaves the chart's moment alone and says so.
    const COleDateTime before = Second();
    const double natal = calc.GetPlanet(5)->m_Longitude;
    // A longitude far outside the circle, which the search cannot match. The real value returns
    // right after the run, because the sign search uses the same calculation.
    calc.GetPlanet(5)->m_Longitude = 5000.0;
    {
        // The inner scope ends the script after this one message, before the next search starts.
        ScriptedModal modal;
        modal.Then(IDOK);
        RunCommand(*doc, ID_SEARCH_START);
    }
    calc.GetPlanet(5)->m_Longitude = natal;
    EXPECT_EQ(Second(), before);

    // The Sun into Aries: found within a year.
    ASSERT_TRUE(RunCommand(*doc, ID_SEARCH_SIGN));
    ASSERT_EQ(bar.GetComboCount(IDC_CHART_COMBO_2), 12);
    // Signs have an offset of their own; the first of the twelve carries the offset itself.
    EXPECT_EQ(bar.GetComboItemData(IDC_CHART_COMBO_2, 0), kSignDataOffset);
    // Found by name, since hidden bodies are missing from the list and an index is not a body
    // number.
    const int sun = int(Texts(bar, IDC_CHART_COMBO_1).indexOf(calc.GetPlanet2(0)->GetName()));
    ASSERT_GE(sun, 0);
    bar.ChooseComboEntry(IDC_CHART_COMBO_1, sun);
    Calls().clear();
    ASSERT_TRUE(RunCommand(*doc, ID_SEARCH_START));
    EXPECT_EQ(Second().GetStatus(), COleDateTime::valid);
    // The search runs forward from the current moment. The Sun passes through the twelve signs in
    // about 365 days, so 400 leaves some room.
    EXPECT_GT(Second(), before);
    EXPECT_LT((Second() - before).GetTotalDays(), 400.0);
    EXPECT_TRUE(Calls().contains("show 6")) << Calls().join(", ").toStdString();

    // "Tránsitos" leads back to the picker; "Start" there does nothing.
    ASSERT_TRUE(RunCommand(*doc, ID_TRANSITS));
    EXPECT_TRUE(bar.HasDatePicker());
    const COleDateTime kept = Second();
    Calls().clear();
    // The result is not checked, because what counts is that neither the moment nor the drawing
    // changes.
    RunCommand(*doc, ID_SEARCH_START);
    EXPECT_EQ(Second(), kept);
    EXPECT_FALSE(Calls().contains("show 6"));
}
