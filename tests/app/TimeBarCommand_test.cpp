// The time-bar command in the running program: the bar on a natal chart, the return-year pop-up
// on a lunar return, the chart file after the bar moved the birth, and a step that cannot be
// calculated.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/IChartShell.h"
#include "app/Popup.h"
#include "app/TimeBarIds.h"
#include "app/TimeBarKalender.h"
#include "model/IO.h"
#include "model/KVLunar.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/ZoneInForce.h"
#include "platform/core/Clock.h"
#include "platform/gui/FrameworkIds.h"

#include "support/MachineZone.h"
#include "support/ScriptedModal.h"

#include <QFileInfo>
#include <QListView>
#include <QProcess>
#include <QTest>

namespace {

// Moments are compared as ISO text, so a failed expectation prints two readable dates.
std::string Text(const COleDateTime& m)
{
    return m.FormatIso().toStdString();
}

// The moment the bar is expected to open on. Its year also fixes the year list: row 0 is 1980, so
// row 5 is 1985.
const COleDateTime kBirth(1980, 3, 15, 10, 30, 0);

class TimeBarCommand : public RunningAppFixture
{
public:
    void SetUp() override
    {
        StartOnChart();
        // Native() and the tests dereference the document unchecked, so set-up stops here if no
        // chart is open.
        ASSERT_NE(Doc(), nullptr);
    }
    CKVPersonInfo& Native() const { return *Doc()->GetObjects()->GetPersonInfo(); }
    CUserTimer& Bar() const { return Frame()->m_wndTimeBar; }
    CMyListCtrl& List() const { return Frame()->m_wndPopupList; }
    // Moves the chart as the bar itself would. Setting the bar's moment is not enough: the frame
    // acts on the notice, which has to carry the bar's own handle and code 0.
    void Step(const COleDateTime& moment)
    {
        Bar().SetDateTime(moment);
        Frame()->SendMessage(WM_ORV_CHANGED, Bar().GetSafeHwnd(), 0);
    }
    // The lunar return of the chart with its year list open.
    void OpenYearList()
    {
        // The lunar chart has to come first, because the toggle command opens the year list there
        // and the time bar on a natal chart. ASSERT_ macros need a helper that returns void.
        ASSERT_TRUE(Frame()->SendCommand(ID_CHART_LUNAR));
        SettleFrame();
        ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
        ASSERT_NE(CPopup::HostOf(List()), nullptr);
    }
    // Qt item views take mouse events on their viewport, and visualRect() answers in its
    // coordinates, so simulated clicks go there and not to the list widget.
    QWidget* Viewport() const { return List().GetIconView()->viewport(); }
    QPoint ItemCentre(int item) const
    {
        return List().GetIconView()->visualRect(List().GetIconView()->model()->index(item, 0)).center();
    }
    // Returned means all three: no pop-up hosts the list, the frame is its parent again, and it is
    // hidden. isHidden() looks at the widget's own state, so a hidden parent alone would not
    // satisfy it.
    bool ListReturned() const
    {
        return !CPopup::HostOf(List()) && List().GetWidget()->parentWidget() == Frame()->GetWidget() &&
               List().GetWidget()->isHidden();
    }
};

// A chart born at one place under its own clock whose native lives at another.
struct Resident
{
    // Serves as place name, person name and file name, and the test compares it after loading to
    // be sure the right chart is open.
    const char* name;
    CKVTimePlace birth;
    CKVTimePlace home;
};

// Takes coordinates in arc minutes, west negative, and stores arc seconds: Madrid's 3°42' west
// comes in as -222 and is kept as -13320. The home starts as a copy of the birth place, so a
// caller with a different residence replaces it afterwards.
Resident Place(const char* name, const char* zoneName, double zone, int32_t extraSeconds, int longitudeMinutes,
               int latitudeMinutes)
{
    Resident r{name, {}, {}};
    r.birth.SetPlaceName(QString::fromUtf8(name));
    r.birth.SetZoneName(QString::fromUtf8(zoneName));
    r.birth.m_Zone = zone;
    r.birth.m_ExtraSeconds = extraSeconds;
    r.birth.m_Longitude = longitudeMinutes * 60;
    r.birth.m_Latitude = latitudeMinutes * 60;
    r.home = r.birth;
    return r;
}

bool WriteResidentChart(const QString& path, const Resident& r, const COleDateTime& birth)
{
    CKVPersonInfo person;
    person.SetName(QString::fromUtf8(r.name));
    person.m_PersonId = CIO::StringCrc16(person.GetName());
    person.GetBirthTimePlace() = r.birth;
    person.GetBirthTimePlace().SetDateTime(birth);
    // Copied after the birth moment is set, so that the second place carries the same moment and
    // zone as the birth.
    person.GetSecondTimePlace() = person.GetBirthTimePlace();
    // Assigning through the CKVTimePlace reference replaces just that part of the current place
    // with the residence.
    static_cast<CKVTimePlace&>(person.GetCurrentTimePlace()) = r.home;
    return WritePersonChart(path, person);
}

// Reads the chart through a separate program, so the result reflects the file on disk and not the
// document in memory. Failure comes back as text beginning with "failed: ", which the caller has
// to tell apart from a real dump.
QString ChartDump(const QString& chart)
{
    QProcess dump;
    dump.start(QStringLiteral(ORVANTA_CHART_DUMP), {chart});
    // waitForFinished() is false both when the program did not start and when it ran longer than
    // 60 seconds.
    if (!dump.waitForFinished(60000) || dump.exitCode() != 0)
        return QStringLiteral("failed: ") + QString::fromLocal8Bit(dump.readAllStandardError());
    return QString::fromUtf8(dump.readAllStandardOutput());
}

}  // namespace

TEST_F(TimeBarCommand, NatalChartOpensTheBarOnTheBirthAndClosesItAgain)
{
    ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
    ASSERT_TRUE(ChartShell().TimeBarExists());
    EXPECT_TRUE(Bar().IsWindowVisible());
    EXPECT_EQ(Text(Bar().GetDateTime()), Text(kBirth));
    EXPECT_EQ(Text(Bar().GetStartMoment()), Text(kBirth));
    // The same command closes the bar, so tests that open it repeatedly must send it in pairs.
    ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
    EXPECT_FALSE(ChartShell().TimeBarExists());
}

// The clock is the machine's instant on the residence's clock, whatever zone the machine runs in;
// the birth record takes that clock's zone so that the chart is cast for the instant, and
// "Detener" gives the birth its own zone back.
TEST_F(TimeBarCommand, ClockShowsAndCastsTheResidencesTime)
{
    Resident madrid = Place("Madrid", "Europe/Madrid", 1.0, 0, -(3 * 60 + 42), 40 * 60 + 25);
    // Local mean time is written as zone 0 plus seconds: 9°59' east is 599 arc minutes at 4
    // seconds each, which gives 2396.
    Resident ulm = Place("Ulm", "LMT", 0.0, 2396, 9 * 60 + 59, 48 * 60 + 24);
    // Only the residence is replaced; the birth keeps its local mean time. This makes the birth
    // zone and the residence zone differ, which the Madrid chart cannot show.
    ulm.home = Place("Princeton", "America/New_York", -5.0, 0, -(74 * 60 + 40), 40 * 60 + 21).birth;
    struct Case
    {
        // A reference, so the charts above have to outlive the table.
        const Resident& chart;
        COleDateTime shown;
        double castZone;
    };
    const COleDateTime birth(1879, 3, 14, 11, 30, 0);
    // 06:58 UTC is 07:58 in Madrid at +1 and 01:58 in Princeton at -5, the two moments expected
    // below.
    const QDateTime instant(QDate(2026, 1, 15), QTime(6, 58), Qt::UTC);
    const Case cases[] = {{madrid, COleDateTime(2026, 1, 15, 7, 58, 0), 1.0},
                          {ulm, COleDateTime(2026, 1, 15, 1, 58, 0), -5.0}};
    // In Tokyo the machine's own clock reads 15:58 at this instant, so using it unconverted would
    // miss both expected times.
    for (const char* machine : {"UTC", "Asia/Tokyo"}) {
        const MachineZone zone(machine);
        // The conversion to local time happens at each call, under the machine zone set just
        // before. The zone object is therefore declared first and outlives the clock.
        const ScopedClock clock([&instant] { return instant.toLocalTime(); });
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(machine) + " " + c.chart.name);
            const QString path = ChartFolder() + QString::fromUtf8(c.chart.name) + QStringLiteral(".kvd");
            ASSERT_TRUE(WriteResidentChart(path, c.chart, birth));
            m_app->OpenChartFile(path);
            SettleFrame();
            ASSERT_EQ(Native().GetName(), QString::fromUtf8(c.chart.name));
            ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
            CUserKalender& calendar = *Bar().GetCalendar();

            calendar.OnClock();
            EXPECT_EQ(Text(Bar().GetDateTime()), Text(c.shown));
            // Held by reference, so the checks after "Detener" read the record's new state.
            const CKVTimePlace& cast = Native().GetBirthTimePlace();
            EXPECT_EQ(Text(cast.GetDateTime()), Text(c.shown));
            EXPECT_EQ(cast.GetZoneHours(1), c.castZone);
            // Converts the cast moment back with its own zone: 01:58 at -18000 seconds is 06:58
            // UTC again. A right clock time with a wrong zone would fail here.
            EXPECT_EQ(CZoneInForce::UniversalAt(cast.GetDateTime(), qint64(cast.GetZoneHours(1) * 3600))
                          .toString(Qt::ISODate).toStdString(),
                      instant.toString(Qt::ISODate).toStdString());
            // A point 5 pixels into the "today" row; the mouse is moved there before the tip is
            // asked for.
            const QPoint today(40, timebar::kRowToday * timebar::kItemHeight + 5);
            calendar.OnMouseMove(0, today);
            EXPECT_EQ(calendar.GetTipTextAt(today).toStdString(), (QStringLiteral("Hoy: ") + c.shown.Format()).toStdString());

            calendar.OnLButtonDown(0, QPoint(30, timebar::kRowTransport * timebar::kItemHeight + 5));  // Detener
            EXPECT_EQ(Text(cast.GetDateTime()), Text(birth));
            // For Ulm the -5 taken from the residence must be gone again; Madrid has 1.0 in both
            // states.
            EXPECT_EQ(cast.GetZoneHours(1), c.chart.birth.GetZoneHours(1));
            // Leaves the bar closed, since the next pass sends the same toggle to open it.
            ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
        }
    }
}

// The bar moves the birth in memory, and choosing a partner saves the chart. The save must keep
// the birth that was in the file, not the stepped one.
TEST_F(TimeBarCommand, SteppedBirthIsNotWrittenWithAPartner)
{
    const QString chart = Doc()->GetPathName();
    const QString before = ChartDump(chart);
    // Two failed dumps could compare equal at the end, so the first one must be shown to be real.
    ASSERT_TRUE(before.startsWith(QStringLiteral("name"))) << before.toStdString();
    const QString partner = ChartFolder() + QStringLiteral("Roe, Jane.kvd");
    ASSERT_TRUE(WriteChart(partner, QStringLiteral("Roe, Jane"), CIO::StringCrc16(QStringLiteral("Roe, Jane"))));
    g_KnownChartFiles << partner;

    ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
    Step(COleDateTime(1981, 6, 1, 18, 0, 0));
    // Proves the birth in memory really moved; otherwise an unchanged file would prove nothing.
    ASSERT_EQ(Text(Native().GetBirthTimePlace().GetDateTime()), Text(COleDateTime(1981, 6, 1, 18, 0, 0)));

    ASSERT_TRUE(Frame()->SendCommand(ID_CHART_SYNASTRY));
    SettleFrame();
    CRadixBar& bar = Frame()->m_wndChartBar;
    int roe = -1;
    // The entry is found by its text, so the test does not depend on the order of the combo; -1
    // remains if it is absent.
    for (int i = 0; i < bar.GetComboCount(IDC_CHART_COMBO_4); ++i)
        if (bar.GetComboItemText(IDC_CHART_COMBO_4, i) == QStringLiteral("Roe, Jane"))
            roe = i;
    ASSERT_GE(roe, 0);
    const QDateTime written = QFileInfo(chart).lastModified();
    // Lets the clock move on, so that a save gives a later file time than the one just read.
    QTest::qWait(20);
    bar.ChooseComboEntry(IDC_CHART_COMBO_4, roe);
    ASSERT_GT(QFileInfo(chart).lastModified(), written) << "the partner's choice is written to the file";
    ASSERT_EQ(Doc()->GetObjects()->GetPartnerInfo()->GetName(), QStringLiteral("Roe, Jane"));
    EXPECT_EQ(CIO::ReadChartFileName(chart), QStringLiteral("López, Ana"));
    EXPECT_EQ(ChartDump(chart), before);
}

TEST_F(TimeBarCommand, StepThatCannotBeCalculatedReturnsToThePreviousMoment)
{
    ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
    // Differs from the birth, so the later checks can tell a return to the previous moment from a
    // return to the birth.
    const COleDateTime good(1980, 3, 16, 9, 0, 0);
    Step(good);
    ASSERT_FALSE(Doc()->GetObjects()->IsCalculationFailed());

    // No ephemeris for the next step: the library is handed a folder it cannot take.
    CKosmosEx::SetEphemerisFolder(QString(300, u'x') + u'/');
    // The answer is queued before the step, because the message appears while the step is still
    // being handled.
    ScriptedModal modal;
    modal.Then(IDOK);
    Step(COleDateTime(1980, 3, 17, 9, 0, 0));
    // Restored before any assertion can leave the test, since the folder is set through a static
    // call and would otherwise stay in force.
    CKosmosEx::SetEphemerisFolder(QString());
    ASSERT_EQ(modal.Asked().size(), 1u);
    EXPECT_TRUE(modal.Asked()[0].text.startsWith(QStringLiteral("No se puede calcular el horóscopo")))
        << modal.Asked()[0].text.toStdString();
    EXPECT_TRUE(Frame()->IsWindow() && Frame()->IsWindowVisible()) << "the program goes on";
    EXPECT_EQ(Text(Native().GetBirthTimePlace().GetDateTime()), Text(good));
    EXPECT_EQ(Text(Bar().GetDateTime()), Text(good));

    // The next step calculates again.
    Step(COleDateTime(1980, 3, 18, 9, 0, 0));
    EXPECT_FALSE(Doc()->GetObjects()->IsCalculationFailed());
    // Still one message in total: the successful step asked nothing.
    EXPECT_EQ(modal.Asked().size(), 1u);
}

TEST_F(TimeBarCommand, LunarReturnListsTheReturnYears)
{
    OpenYearList();
    EXPECT_FALSE(ChartShell().TimeBarExists());
    // Both ends count: 2100 - 1980 + 1 = 121 rows, so the last index is 120.
    ASSERT_EQ(List().GetItemCount(), 121);
    EXPECT_EQ(List().GetItemText(0, 0), QStringLiteral("1980"));
    EXPECT_EQ(List().GetItemData(120), 2100u);
    const QRect button = ChartShell().GetChartToolbarButtonRect(ID_TIME_BAR_TOGGLE);
    ASSERT_FALSE(button.isEmpty());
    // The list opens 2 pixels below the button, which is why the rectangle's bottom is extended
    // before the placement is worked out.
    EXPECT_EQ(List().GetWidget()->window()->geometry().topLeft(),
              CPopup::Placement(button.adjusted(0, 0, 0, 2), QSize(195, 125),
                                List().GetWidget()->screen()->geometry()));
}

TEST_F(TimeBarCommand, YearListClosesByKeyAndClick)
{
    struct Row
    {
        const char* name;
        std::function<void(TimeBarCommand&)> act;
        // Whether the action chooses a year, as opposed to closing the list with the chart's
        // second moment untouched.
        bool applied;
    };
    const Row rows[] = {
        {"Escape", [](TimeBarCommand& t) { QTest::keyClick(t.List().GetWidget(), Qt::Key_Escape); }, false},
        {"Enter on a year", [](TimeBarCommand& t) {
             t.List().SetItemState(5, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
             QTest::keyClick(t.List().GetWidget(), Qt::Key_Return);
         }, true},
        {"Enter without a year", [](TimeBarCommand& t) { QTest::keyClick(t.List().GetWidget(), Qt::Key_Return); }, false},
        {"release on a year", [](TimeBarCommand& t) {
             QTest::mousePress(t.Viewport(), Qt::LeftButton, {}, t.ItemCentre(5));
             QTest::mouseRelease(t.Viewport(), Qt::LeftButton, {}, t.ItemCentre(5));
         }, true},
        {"click outside", [](TimeBarCommand& t) {
             // Negative coordinates lie beyond the pop-up's top left corner, though the event is
             // delivered to its window.
             QTest::mouseClick(t.List().GetWidget()->window(), Qt::LeftButton, {}, QPoint(-20, -20));
         }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenYearList();
        // Read after the lunar chart is open, so the comparison covers the closing action alone.
        const COleDateTime second = Native().GetSecondTimePlace().GetDateTime();
        row.act(*this);
        Settle();
        EXPECT_TRUE(ListReturned());
        if (row.applied) {
            EXPECT_EQ(Native().GetSecondTimePlace().GetDateTime().GetYear(), 1985);
            EXPECT_NE(dynamic_cast<CKVLunar*>(Doc()->GetObjects()->GetCalc()), nullptr);
            EXPECT_FALSE(Doc()->GetObjects()->IsCalculationFailed());
        } else {
            EXPECT_EQ(Text(Native().GetSecondTimePlace().GetDateTime()), Text(second));
        }
        // Back to the natal chart, so each pass opens the lunar return and its list afresh.
        ASSERT_TRUE(Frame()->SendCommand(ID_CHART_NATAL));
        SettleFrame();
    }

    // A release over empty space keeps the list open; a cancel-mode close still returns it.
    OpenYearList();
    const QPoint empty(Viewport()->width() - 2, Viewport()->height() - 2);
    QTest::mouseRelease(Viewport(), Qt::LeftButton, {}, empty);
    Settle();
    CPopup* popup = CPopup::HostOf(List());
    ASSERT_NE(popup, nullptr);
    popup->OnCancelMode();
    Settle();
    EXPECT_TRUE(ListReturned());
}

// 1980 is a leap year and 1981 is not, so carrying 29 February over unchanged would give a date
// that does not exist.
TEST_F(TimeBarCommand, TwentyNinthOfFebruaryFallsOnTheTwentyEighth)
{
    ASSERT_TRUE(Frame()->SendCommand(ID_CHART_LUNAR));
    SettleFrame();
    Native().GetSecondTimePlace().SetDateTime(COleDateTime(1980, 2, 29, 10, 30, 0));
    ScriptedModal modal;  // no message: the moment is a valid one
    Doc()->ApplyReturnYear(1981);
    // The returns of 1981 were searched, and one of them is the chart's moment now.
    const auto* lunar = dynamic_cast<CKVLunar*>(Doc()->GetObjects()->GetCalc());
    ASSERT_NE(lunar, nullptr);
    EXPECT_FALSE(Doc()->GetObjects()->IsCalculationFailed());
    ASSERT_FALSE(lunar->GetReturns().empty());
    EXPECT_EQ(lunar->GetReturns().back().GetYear(), 1981);
    EXPECT_EQ(Native().GetSecondTimePlace().GetDateTime().GetYear(), 1981);
}

// Below the button is preferred: 50 + 24 = 74. At the right edge 1200 + 195 passes 1280, so the
// right edges align at 1224. At the bottom 674 + 125 passes 720, so the list goes above, at 650 -
// 125 = 525. In the corner aligning at 1284 would still overrun, so x is held to 1280 - 195 =
// 1085. Negative positions are raised to 0.
TEST(PopupPlacement, OpensBelowElseBesideOrAboveAndStaysOnScreen)
{
    const QRect screen(0, 0, 1280, 720);
    const QSize size(195, 125);
    struct Row
    {
        const char* name;
        QRect button;
        QPoint expected;
    };
    const Row rows[] = {
        {"room below", QRect(100, 50, 24, 24), QPoint(100, 74)},
        {"near the right edge", QRect(1200, 50, 24, 24), QPoint(1224 - 195, 74)},
        {"near the bottom edge", QRect(100, 650, 24, 24), QPoint(100, 650 - 125)},
        {"in the bottom right corner", QRect(1260, 700, 24, 24), QPoint(1280 - 195, 700 - 125)},
        {"wider than the screen's rest", QRect(-50, -30, 10, 10), QPoint(0, 0)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(CPopup::Placement(row.button, size, screen), row.expected) << row.name;
}

namespace {
// A control's interface that counts what the pop-up asks and answers with set codes.
struct CountingEvents : IPopupCtrlEvent
{
    // Answering false makes ShowPopup refuse, and the control stays with its parent.
    bool OnInit() override { return init; }
    void OnShow() override { ++shows; }
    void OnHide(bool abort) override { hides << abort; }
    // The comma operator records the key first and then returns the answer set by the test.
    int OnKeyDown(UINT key, UINT, UINT) override { return keys << key, keyCode; }
    int OnLButtonDown(UINT, const QPoint&) override { return Handled; }
    int OnLButtonUp(UINT, const QPoint&) override { return NotHandled; }
    IPopupCtrlEvent* GetInterfaceOf(CWnd*) override { return nullptr; }

    bool init = true;
    int keyCode = NotHandled;
    int shows = 0;
    QList<bool> hides;
    QList<UINT> keys;
};
}  // namespace

TEST_F(TimeBarCommand, PopupLendsTheControlOnceAndClosesOnce)
{
    CWnd control;
    ASSERT_TRUE(control.Create(Frame(), 4711, QRect(0, 0, 80, 40), false));
    CountingEvents events;
    events.init = false;
    EXPECT_FALSE(CPopup::ShowPopup(&control, Frame(), QRect(10, 10, 20, 20), &events));
    EXPECT_EQ(control.GetWidget()->parentWidget(), Frame()->GetWidget());
    EXPECT_FALSE(CPopup::ShowPopup(nullptr, Frame(), QRect(10, 10, 20, 20), &events));

    events.init = true;
    ASSERT_TRUE(CPopup::ShowPopup(&control, Frame(), QRect(10, 10, 20, 20), &events));
    EXPECT_EQ(events.shows, 1);
    CPopup* popup = CPopup::HostOf(control);
    ASSERT_NE(popup, nullptr);
    // The pop-up takes the control's 80 by 40 size and starts at the button's lower edge, 10 + 20
    // = 30.
    EXPECT_EQ(popup->GetWidget()->geometry(), QRect(10, 30, 80, 40));
    // Lent again while lent: the first pop-up gives it back first.
    ASSERT_TRUE(CPopup::ShowPopup(&control, Frame(), QRect(10, 10, 20, 20), &events));
    EXPECT_EQ(events.hides, QList<bool>{true});
    // Fetched again because the second showing has its own pop-up; the earlier pointer must not be
    // used any more.
    popup = CPopup::HostOf(control);
    ASSERT_NE(popup, nullptr);

    // Keys go to the control's interface; code 1 keeps the pop-up open, Escape is not asked.
    events.keyCode = IPopupCtrlEvent::Handled;
    QTest::keyClick(control.GetWidget(), Qt::Key_A);
    EXPECT_EQ(events.keys, QList<UINT>{UINT('A')});
    EXPECT_EQ(CPopup::HostOf(control), popup);
    QTest::keyClick(control.GetWidget(), Qt::Key_Escape);
    // The count stays at one, so Escape was dealt with before reaching the control's interface.
    EXPECT_EQ(events.keys.size(), 1);
    // Losing the pop-up on the way out does not close it a second time.
    popup->Close(false);
    popup->OnCancelMode();
    Settle();
    // One entry comes from lending the control again and one from the end. Escape, Close() and the
    // cancel mode together add a single hide, reported as an abort.
    EXPECT_EQ(events.hides, QList<bool>({true, true}));
    EXPECT_EQ(CPopup::HostOf(control), nullptr);
    EXPECT_EQ(control.GetWidget()->parentWidget(), Frame()->GetWidget());
    EXPECT_TRUE(control.GetWidget()->isHidden());
}
