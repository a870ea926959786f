// The full-screen presentation in the running program: the ticks are driven by the test, never
// by the clock; the aspect panel's records are read from its grid.
#include "RunningApp.h"

#include "app/CommandIds.h"
#include "app/ForecastPaneHost.h"
#include "app/IChartShell.h"
#include "graphics/FullScr.h"
#include "graphics/FullScreenHost.h"
#include "graphics/GraphicsIds.h"
#include "graphics/PrognoseDiagramView.h"
#include "model/ElementCode.h"
#include "model/IO.h"
#include "model/KVCalc.h"
#include "model/KVObjects.h"
#include "model/KVPlanet.h"
#include "platform/core/MessageBoxIds.h"
#include "platform/gui/CommandActions.h"
#include "platform/gui/MetaFileDC.h"

#include "support/ScriptedModal.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The tests take this as the birth moment of the chart that StartOnChart opens. Stepped moments
// are worked out from it and restored ones must equal it.
const COleDateTime kBirth(1980, 3, 15, 10, 30, 0);

// Moments hold their value as a floating count of days, so three steps of one second need not
// equal one step of three seconds to the last bit. Stepped moments are therefore compared as ISO
// text, while a restored birth or second moment is compared as a value.
std::string Text(const COleDateTime& m)
{
    return m.FormatIso().toStdString();
}

// The presentation's view of a document, for runs the document's command refuses.
class DocHost : public IFullScreenHost
{
public:
    // Keeps a reference only, so the document must outlive the host.
    explicit DocHost(COrvantaDoc& doc) : m_doc(doc) {}
    CKVObjects* GetModel() override { return m_doc.GetObjects(); }
    CVView* GetChartView() override { return m_doc.GetPrintChartView(); }
    uint32_t GetSelectedElementCode() const override { return m_doc.GetSelectedElementCode(); }
    void Recalculate() override { m_doc.Recalculate(); }
    QString GetChartHeaderText() const override { return m_doc.GetChartHeaderText(); }
    IForecastViewHost* GetForecastHost() override { return &m_forecast; }

private:
    // Must stay declared before m_forecast, whose initializer takes its address.
    COrvantaDoc& m_doc;
    // Owned here and handed out as a bare pointer by GetForecastHost, so the host has to outlive
    // any presentation that uses it.
    CForecastPaneHost m_forecast{&m_doc};
};

// The panel's grid as it is after opening, for one kind.
struct GridRecords {
    // Stays -1 when the panel never opened, which matches neither the 0 of one chart nor the 1 of
    // two.
    int form = -1;
    // The second list is empty for a single chart. With two charts its keys come without the 0x40
    // flag that the aspects use for chart 2.
    std::vector<CAspectarium::PlanetInfo> first, second;
    std::vector<CAspectarium::CAspectInfo> aspects;
};

// Fixture on the running program with one chart open. Its helpers read the document afresh at each
// call, so the same expression gives the values before, during and after a presentation.
class FullScreen : public RunningAppFixture
{
public:
    void SetUp() override
    {
        StartOnChart();
        ASSERT_NE(Doc(), nullptr);
    }
    // Refers to the live record in the document, so a test that changes it changes the open chart.
    CKVPersonInfo& Native() const { return *Doc()->GetObjects()->GetPersonInfo(); }
    // Copies the longitudes of the first ten bodies as plain doubles. Comparing two such lists is
    // exact: a restored chart must be recalculated from precisely the same moment to match.
    std::vector<double> Longitudes() const
    {
        std::vector<double> result;
        CKVPlanets* planets = Doc()->GetObjects()->GetCalc()->GetPlanets();
        for (int i = 0; i < 10; ++i)
            result.push_back(planets->GetAt(i)->m_Longitude);
        return result;
    }
    // Switches the chart kind through the main window's command and lets the frame settle before
    // the caller reads the model or opens the presentation.
    void Show(UINT kindCommand)
    {
        ASSERT_TRUE(Frame()->SendCommand(kindCommand));
        SettleFrame();
    }
    // Gives the program a second chart, both as a file in the chart folder and as an entry in the
    // global list of known charts. The synastry test calls it before it switches the kind.
    void AddPartner()
    {
        const QString partner = ChartFolder() + QStringLiteral("Roe, Jane.kvd");
        ASSERT_TRUE(WriteChart(partner, QStringLiteral("Roe, Jane"), CIO::StringCrc16(QStringLiteral("Roe, Jane"))));
        g_KnownChartFiles << partner;
    }
    // Runs the presentation; the body acts while it is open, then it is closed as Escape would.
    void Present(ScriptedModal& modal, const std::function<void(CFullScr&)>& body)
    {
        // The step is queued before the command is sent, because SendCommand returns only after
        // the modal run has ended. Whatever follows Present in a test therefore sees the closed
        // state.
        modal.Then([body](const ModalRequest& request) {
            EXPECT_EQ(request.id, int(FullScr::IDD_PRESENTATION));
            // The request carries a plain QObject, so the way back to the presentation leads
            // through its widget and the window wrapper. A wrong type at any stage ends as null.
            auto* presentation = dynamic_cast<CFullScr*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
            // A lambda that returns a value cannot use the fatal ASSERT macros, hence EXPECT with
            // a guard. The presentation is still answered when the check fails, so the modal run
            // does not hang.
            EXPECT_NE(presentation, nullptr);
            if (presentation)
                body(*presentation);
            return ModalAnswer(IDCANCEL);
        });
        ASSERT_TRUE(Frame()->SendCommand(ID_FULL_SCREEN));
    }
    // Opens two modal runs, one inside the other: the presentation, and from its body the aspect
    // panel. The records are copied while the panel is open, so they remain usable after both have
    // closed.
    GridRecords PanelRecords()
    {
        GridRecords g;
        ScriptedModal modal;
        Present(modal, [&](CFullScr& p) {
            // Queued from within the outer step and before OnAspectarium, which blocks until this
            // answer closes the panel.
            modal.Then([&](const ModalRequest&) {
                CAspectarium& grid = p.Options().Grid();
                // The order follows the fields of GridRecords: form, first, second, aspects.
                g = {grid.m_nTwoChart, grid.m_Planets1, grid.m_Planets2, grid.m_Aspects};
                return ModalAnswer(IDOK);
            });
            p.OnAspectarium();
        });
        return g;
    }
    // Calls the timer handler directly, so the number of steps is exact and does not depend on how
    // long the test takes.
    static void Tick(CFullScr& presentation, int count)
    {
        for (int i = 0; i < count; ++i)
            presentation.OnTimer(FullScr::TIMER_STEP);
    }
};

// Runs each way of stepping and checks the moment twice: displaced while the presentation is open,
// and back at the birth moment once it has closed.
TEST_F(FullScreen, TicksStepTheMomentAndClosingRestoresTheChartOfTheOpeningMoment)
{
    struct Case {
        const char* name;
        std::function<void(CFullScr&)> start;
        int ticks;
        // The signed sum of all ticks, not the size of one step.
        COleDateTimeSpan moved;
        bool timeBar;
    };
    // Start steps by a day and the clock by a second. From 15 March 10:30:00, three ticks of Start
    // give 18 March, two backwards give 13 March, and two of the clock backwards give 10:29:58.
    // The direction is toggled once before stepping begins and once after, as both orders must
    // work.
    const std::vector<Case> cases = {
        {"start", [](CFullScr& p) { p.OnStart(); }, 3, COleDateTimeSpan(3, 0, 0, 0), false},
        {"start backwards", [](CFullScr& p) { p.OnToggleDirection(); p.OnStart(); }, 2, COleDateTimeSpan(-2, 0, 0, 0), false},
        {"clock", [](CFullScr& p) { p.OnClock(); }, 3, COleDateTimeSpan(0, 0, 0, 3), false},
        {"clock backwards", [](CFullScr& p) { p.OnClock(); p.OnToggleDirection(); }, 2, COleDateTimeSpan(0, 0, 0, -2), false},
        // The open time bar must not pull the chart back to its own moment at each tick.
        {"start with the time bar", [](CFullScr& p) { p.OnStart(); }, 2, COleDateTimeSpan(2, 0, 0, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.timeBar) {
            ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
        }
        // Taken after the time bar has been opened, so the comparison covers only what the
        // presentation changes.
        const std::vector<double> opening = Longitudes();
        const QString header = Doc()->GetChartHeaderText();
        ScriptedModal modal;
        Present(modal, [&](CFullScr& p) {
            // The saved moment must already be there on opening, before any stepping, since
            // closing goes back to it.
            EXPECT_EQ(Text(p.GetSavedMoment()), Text(kBirth));
            c.start(p);
            Tick(p, c.ticks);
            EXPECT_EQ(Text(Native().GetBirthTimePlace().GetDateTime()), Text(kBirth + c.moved));
            EXPECT_NE(Longitudes(), opening) << "each tick recalculates";
            EXPECT_NE(Doc()->GetChartHeaderText(), header);
        });
        // Compared as a value and not as text: the saved moment has to be put back, as stepping
        // the same way backwards could leave a rounding difference.
        EXPECT_EQ(Native().GetBirthTimePlace().GetDateTime(), kBirth);
        EXPECT_EQ(Longitudes(), opening) << "the wheel shows the moment the chart holds";
        EXPECT_EQ(Doc()->GetChartHeaderText(), header);
        if (c.timeBar) {
            // The time bar has to return with the chart. Toggling it again then leaves the window
            // as it was before the case.
            EXPECT_EQ(Text(ChartShell().GetTimeBarDateTime()), Text(kBirth));
            ASSERT_TRUE(Frame()->SendCommand(ID_TIME_BAR_TOGGLE));
        }
    }
}

// Two ticks of Start and five of the clock bring the chart to 17 March 10:30:05. Back has to undo
// both kinds of step at once, and all checks run while the presentation is still open, so closing
// cannot be what restores the moment.
TEST_F(FullScreen, BackRestoresTheExactOpeningMomentAndStops)
{
    const std::vector<double> opening = Longitudes();
    ScriptedModal modal;
    Present(modal, [&](CFullScr& p) {
        p.OnStart();
        Tick(p, 2);
        p.OnClock();
        Tick(p, 5);
        p.OnBack();
        // The running state and the timer are checked separately, as a timer left alive would move
        // the restored chart again.
        EXPECT_EQ(p.IsRunning(), 0);
        EXPECT_FALSE(p.IsTimerRunning(FullScr::TIMER_STEP));
        EXPECT_EQ(Native().GetBirthTimePlace().GetDateTime(), kBirth);
        EXPECT_EQ(Longitudes(), opening);
    });
}

TEST_F(FullScreen, SolarArcStepsItsSecondMoment)
{
    // In this kind the stepping acts on the second moment and must leave the birth moment alone.
    Show(ID_CHART_SOLAR_ARC);
    // A second moment without a place would be taken back to the present at each calculation.
    Native().GetSecondTimePlace().SetPlaceName(QStringLiteral("Madrid"));
    // Read after the switch of kind and after the place is set, so that it is the value the
    // presentation finds on opening.
    const COleDateTime second = Native().GetSecondTimePlace().GetDateTime();
    ScriptedModal modal;
    Present(modal, [&](CFullScr& p) {
        // The saved moment is the one being stepped, here the second and not the birth moment.
        EXPECT_EQ(p.GetSavedMoment(), second);
        p.OnStart();
        Tick(p, 2);
        EXPECT_EQ(Text(Native().GetSecondTimePlace().GetDateTime()), Text(second + COleDateTimeSpan(2, 0, 0, 0)));
        EXPECT_EQ(Native().GetBirthTimePlace().GetDateTime(), kBirth);
    });
    EXPECT_EQ(Native().GetSecondTimePlace().GetDateTime(), second);
}

// Opens the presentation once per chart kind and compares the entries of its popup menu. Kinds
// without a menu must report false from ShowMenu.
TEST_F(FullScreen, RightButtonMenuOfTheKindWithItsChecks)
{
    struct Case {
        UINT command;
        QStringList entries;   // empty: no menu
    };
    const QStringList stepping = {QStringLiteral("Adelante - Atrás"), QStringLiteral("Iniciar"), QStringLiteral("Detener"),
                                  QStringLiteral("Volver"), QStringLiteral("Reloj"), QStringLiteral("Aspectario"),
                                  QStringLiteral("&Cancelar")};
    const QStringList panel = {QStringLiteral("Aspectario"), QStringLiteral("&Cancelar")};
    // 32802 is also the main window's "Mosaico vertical".
    QAction* tile = m_app->Commands().Action(FullScr::ID_STOP);
    // The menu and the main window share this command number. The text is kept to show that
    // building the presentation's menu does not rename the main window's action or make it
    // checkable.
    const QString tileText = tile->text();
    const std::vector<Case> cases = {
        {ID_CHART_NATAL, stepping}, {ID_CHART_SOLAR, panel}, {ID_CHART_DAILY_TRANSITS, stepping},
        {ID_CHART_PROGRESSIONS, panel}, {ID_CHART_MIDPOINTS, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        Show(c.command);
        ScriptedModal modal;
        Present(modal, [&](CFullScr& p) {
            // No answer is queued here, because without a menu there is no modal request to
            // consume it.
            if (c.entries.isEmpty()) {
                EXPECT_FALSE(p.ShowMenu(QPoint(10, 10)));
                return;
            }
            modal.Then([&](const ModalRequest& request) {
                EXPECT_EQ(request.kind, ModalKind::PopupMenu);
                EXPECT_EQ(request.items, c.entries);
                return ModalAnswer();
            });
            EXPECT_TRUE(p.ShowMenu(QPoint(10, 10)));
        });
    }
    EXPECT_EQ(tile->text(), tileText);
    EXPECT_FALSE(tile->isCheckable());
    // These kinds are checked through the static lookup alone, where 0 stands for no menu.
    EXPECT_EQ(CFullScr::MenuForKind(8), 0u);
    EXPECT_EQ(CFullScr::MenuForKind(9), 0u);
    EXPECT_EQ(CFullScr::MenuForKind(11), FullScr::IDR_MENU_STEPPING);
}

// Walks through four menus in sequence, each depending on the choice made in the one before:
// clock, direction, Start, Stop. Every step is queued just before the ShowMenu call that consumes
// it.
TEST_F(FullScreen, MenuChecksFollowTheSteppingAndItsChoicesReachThePresentation)
{
    // Lists the texts of the checked entries in menu order, so the comparison also fails on a
    // check too many.
    const auto checks = [](const ModalRequest& request) {
        QStringList checked;
        for (QAction* action : static_cast<QMenu*>(request.object)->actions())
            if (action->isCheckable() && action->isChecked())
                checked << action->text();
        return checked;
    };
    ScriptedModal modal;
    Present(modal, [&](CFullScr& p) {
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(checks(r), QStringList({QStringLiteral("Adelante - Atrás"), QStringLiteral("Detener")}));
            return ModalAnswer::Choose(QStringLiteral("Reloj"));
        });
        p.ShowMenu(QPoint(5, 5));
        // Choosing the clock sets the step to one second and starts the timer, although the next
        // menu still shows Stop as checked.
        EXPECT_EQ(p.GetStepSpan(), COleDateTimeSpan(0, 0, 0, 1));
        EXPECT_TRUE(p.IsTimerRunning(FullScr::TIMER_STEP));
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(checks(r), QStringList({QStringLiteral("Adelante - Atrás"), QStringLiteral("Detener")}))
                << "the clock leaves Start unchecked";
            return ModalAnswer::Choose(QStringLiteral("Adelante - Atrás"));
        });
        p.ShowMenu(QPoint(5, 5));
        modal.Then([&](const ModalRequest& r) {
            // The direction was toggled off by the previous choice, and the running clock still
            // counts as Stop, so one check remains.
            EXPECT_EQ(checks(r), QStringList({QStringLiteral("Detener")}));
            return ModalAnswer::Choose(QStringLiteral("Iniciar"));
        });
        p.ShowMenu(QPoint(5, 5));
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(checks(r), QStringList({QStringLiteral("Iniciar")}));
            return ModalAnswer::Choose(QStringLiteral("Detener"));
        });
        p.ShowMenu(QPoint(5, 5));
        EXPECT_FALSE(p.IsTimerRunning(FullScr::TIMER_STEP));
        // Stop ends the timer but leaves the direction chosen earlier, which is still backwards.
        EXPECT_EQ(p.IsForward(), 0);
    });
}

TEST_F(FullScreen, PanelFollowsEveryTickAndShowsTheSelectedPair)
{
    // A single body is selected at first. That is no pair, so the grid must open with -1 for both
    // of its current cells.
    Doc()->SelectedElement().Set(MakeObjectKey(ElementKind::Body1, 3, 0, 0));
    ScriptedModal modal;
    Present(modal, [&](CFullScr& p) {
        modal.Then([&](const ModalRequest& r) {
            EXPECT_EQ(r.id, int(FullScr::IDD_OPTIONS));
            EXPECT_EQ(r.caption, QStringLiteral("Aspectario"));
            EXPECT_EQ(p.IsPanelOpen(), 1);
            CAspectarium& grid = p.Options().Grid();
            EXPECT_EQ(grid.m_nCurrentA, -1);
            EXPECT_EQ(grid.m_nCurrentB, -1);
            auto* header = p.Options().GetDlgItemAs<QLabel>(FullScr::IDC_HEADER);
            EXPECT_NE(header, nullptr);
            if (!header)
                return ModalAnswer(IDOK);
            const QString before = header->text();
            EXPECT_EQ(before, Doc()->GetChartHeaderText());
            // The selection changes while the panel is open. The next tick has to bring it into
            // the grid along with the new moment.
            Doc()->SelectedElement().Set(MakeObjectKey(ElementKind::Aspect, 0, 0, 4));
            // Emptied by hand so that records found after the tick can only come from a refill.
            grid.m_Planets1.clear();
            grid.m_Aspects.clear();
            p.OnStart();
            Tick(p, 1);
            EXPECT_EQ(header->text(), Doc()->GetChartHeaderText());
            EXPECT_NE(header->text(), before) << "the header follows the stepped moment";
            EXPECT_FALSE(grid.m_Planets1.empty());
            EXPECT_FALSE(grid.m_Aspects.empty());
            // The pair comes from the selected aspect: 0 and 4, which are Sol and Marte in the
            // panel's records.
            EXPECT_EQ(grid.m_nCurrentA, 0);
            EXPECT_EQ(grid.m_nCurrentB, 4);
            return ModalAnswer(IDOK);
        });
        p.OnAspectarium();
        EXPECT_EQ(p.IsPanelOpen(), 0);
    });
}

// Paints into a recording device context instead of the screen, so the size of the drawn image can
// be read from the records.
TEST_F(FullScreen, PaintFitsTheChartViewIntoTheWindowAndGivesItsRectangleBack)
{
    CVView* view = Doc()->GetPrintChartView();
    ASSERT_NE(view, nullptr);
    ScriptedModal modal;
    Present(modal, [&](CFullScr& p) {
        CMetaFileDC meta;
        ASSERT_TRUE(meta.Create());
        p.Paint(&meta, CRect(0, 0, 800, 600));
        // The view belongs to the document and is only borrowed for painting. An output rectangle
        // left on it would still apply to later drawing outside the presentation.
        EXPECT_FALSE(view->HasOutputRect());
        const auto& records = meta.Records();
        // Finds the first stretched image among the records. The assertion on the iterator must
        // come before it is dereferenced.
        const auto blit = std::find_if(records.begin(), records.end(),
                                       [](const MetaRecord& r) { return r.op == MetaOp::StretchBlt; });
        ASSERT_NE(blit, records.end());
        ASSERT_NE(blit->image, nullptr);
        EXPECT_EQ(blit->image->size(), QSize(800, 600)) << "the wheel fills the whole window";
    });
    EXPECT_FALSE(view->HasOutputRect());
}

// Compares the panel's records with fixed values, first for one chart and then for two. Counts and
// key lists cover the whole, and selected rows cover the texts, glyphs, colours and angles.
TEST_F(FullScreen, PanelRecordsOfOneChartAndOfTwo)
{
    struct Body {
        int key;
        char16_t glyph;
        const char* name;
        // A COLORREF has red in its lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
        COLORREF colour;
    };
    struct Aspect {
        int key1, key2;
        char16_t glyph1, glyph2;
        const char* name1;
        const char* name2;
        int type;
        char16_t glyph;
        const char* typeName;
        COLORREF colour;
        const char* angle;
    };
    // Looks the body up by key and not by position; the order is checked separately through the
    // key lists.
    const auto expectBody = [](const std::vector<CAspectarium::PlanetInfo>& list, const Body& b) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.key == b.key; });
        ASSERT_NE(it, list.end()) << b.name;
        EXPECT_EQ(it->glyph, QString(QChar(b.glyph)));
        EXPECT_EQ(it->name, QString::fromUtf8(b.name));
        EXPECT_EQ(it->colour, b.colour) << b.name;
    };
    // Finds the record by its pair of keys. The grid cell must agree with them, the first key
    // giving the column and the second the row.
    const auto expectAspect = [](const std::vector<CAspectarium::CAspectInfo>& list, const Aspect& a) {
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const auto& e) { return e.key1 == a.key1 && e.key2 == a.key2; });
        ASSERT_NE(it, list.end()) << a.name1 << "/" << a.name2;
        EXPECT_EQ(it->column, a.key1);
        EXPECT_EQ(it->row, a.key2);
        // An empty first name means that names and glyphs are not compared, which lets the loop
        // over all bodies at the end check only the aspect itself.
        if (*a.name1) {
            EXPECT_EQ(it->glyph1, QString(QChar(a.glyph1)));
            EXPECT_EQ(it->glyph2, QString(QChar(a.glyph2)));
            EXPECT_EQ(it->name1, QString::fromUtf8(a.name1));
            EXPECT_EQ(it->name2, QString::fromUtf8(a.name2));
        }
        EXPECT_EQ(it->type, a.type);
        EXPECT_EQ(it->aspectGlyph, QString(QChar(a.glyph)));
        EXPECT_EQ(it->aspectName, QString::fromUtf8(a.typeName));
        EXPECT_EQ(it->colour, a.colour);
        EXPECT_EQ(it->angleText, QString::fromUtf8(a.angle));
    };
    // Seventeen keys, 0 to 10 and 31 to 36, in the order in which the panel must list them.
    const std::vector<int> shownBodies = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 31, 32, 33, 34, 35, 36};
    const auto keys = [](const std::vector<CAspectarium::PlanetInfo>& list) {
        std::vector<int> result;
        for (const auto& e : list)
            result.push_back(e.key);
        return result;
    };
    const std::vector<Body> bodies = {
        {0, u'p', "Sol", 0x0000FF}, {1, u'1', "Luna", 0xFF0000}, {6, u'6', "Saturno", 0x800000},
        {33, u'N', "Nodo sur", 0xFF0000}, {36, u'>', "Medio cielo", 0x000000},
    };

    // One chart: the pairs j < k of the visible bodies, in that order.
    const GridRecords natal = PanelRecords();
    EXPECT_EQ(natal.form, 0);
    EXPECT_EQ(keys(natal.first), shownBodies);
    EXPECT_TRUE(natal.second.empty());
    for (const Body& b : bodies)
        expectBody(natal.first, b);
    // Seventeen bodies form 17 * 16 / 2 = 136 pairs, of which 51 are in aspect in this chart.
    ASSERT_EQ(natal.aspects.size(), 51u);
    for (const Aspect& a : std::vector<Aspect>{
             {0, 6, u'p', u'6', "Sol", "Saturno", 1, u'A', "Oposición", 0x0000FF, "-1°24'37''"},
             {3, 36, u'3', u'>', "Venus", "Medio cielo", 2, u'B', "Cuadratura", 0x0000FF, "0°05'06''"},
             {4, 5, u'4', u'5', "Marte", "Júpiter", 0, u'@', "Conjunción", 0x00C0C0, "3°52'28''"},
             {31, 35, u';', u'=', "Lilith", "Ascendente", 3, u'C', "Trígono", 0x008000, "-5°06'12''"},
         })
        expectAspect(natal.aspects, a);
    EXPECT_TRUE(std::is_sorted(natal.aspects.begin(), natal.aspects.end(),
                               [](const auto& x, const auto& y) { return x.key1 < y.key1; }));
    // With the smaller key first, no pair can appear a second time in reverse and no body is
    // paired with itself.
    for (const auto& a : natal.aspects)
        EXPECT_LT(a.key1, a.key2);

    // Two charts of the same moment: chart 1 in the first array, chart 2 in the second without
    // its flag, and the cells' own codes, chart 2's with the flag, in the aspects.
    AddPartner();
    Show(ID_CHART_SYNASTRY);
    const GridRecords synastry = PanelRecords();
    EXPECT_EQ(synastry.form, 1);
    EXPECT_EQ(keys(synastry.first), shownBodies);
    EXPECT_EQ(keys(synastry.second), shownBodies);
    for (const Body& b : bodies)
        expectBody(synastry.second, b);
    // Between two charts a body can also meet its own counterpart. The flag 0x40 marks chart 2:
    // 0x46 is body 6 and 0x61 is body 33.
    ASSERT_EQ(synastry.aspects.size(), 73u);
    for (const Aspect& a : std::vector<Aspect>{
             {0, 0x40, u'p', u'p', "Sol", "Sol", 0, u'@', "Conjunción", 0x00C0C0, "0°00'00''"},
             {0, 0x46, u'p', u'6', "Sol", "Saturno", 1, u'A', "Oposición", 0x0000FF, "-1°24'37''"},
             {32, 0x61, u'<', u'N', "Nodo norte", "Nodo sur", 1, u'A', "Oposición", 0x0000FF, "0°00'00''"},
         })
        expectAspect(synastry.aspects, a);
    // Both charts hold the same moment, so each body stands exactly on its counterpart and gives a
    // conjunction with angle zero. Body 36, for example, is paired with 36 | 0x40 = 100.
    for (int body : shownBodies)
        expectAspect(synastry.aspects, {body, body | 0x40, 0, 0, "", "", 0, u'@', "Conjunción", 0x00C0C0, "0°00'00''"});
}

// Checks the life of the hosted diagram: a child of the presentation while it is open, dropped
// when the modal run ends, and its widget destroyed by the time the presentation is gone.
TEST_F(FullScreen, LinearDiagramIsHostedAndDestroyedAtTheEnd)
{
    Show(ID_CHART_TRANSIT_LINEAR);
    // The command is refused in this kind; the presentation itself hosts the diagram.
    EXPECT_FALSE(Frame()->SendCommand(ID_FULL_SCREEN));
    // Declared before the presentation and outside its block, so the host is still alive when the
    // presentation is destroyed.
    DocHost host(*Doc());
    // A QPointer turns null when its widget is deleted, which makes the destruction visible
    // without touching freed memory.
    QPointer<QWidget> diagram;
    ScriptedModal modal;
    modal.Then([&](const ModalRequest& request) {
        auto* p = dynamic_cast<CFullScr*>(CWnd::FromWidget(qobject_cast<QWidget*>(request.object)));
        EXPECT_NE(p, nullptr);
        if (!p || !p->GetDiagramView())
            return ModalAnswer(IDCANCEL);
        diagram = p->GetDiagramView()->GetWidget();
        EXPECT_EQ(diagram->parentWidget(), p->GetWidget());
        EXPECT_EQ(p->GetDiagramView()->GetDlgCtrlID(), FullScr::IDC_DIAGRAM);
        // The diagram must fill the whole client area.
        EXPECT_EQ(diagram->geometry(), p->GetClientRect());
        EXPECT_FALSE(p->ShowMenu(QPoint(5, 5)));
        return ModalAnswer(IDCANCEL);
    });
    {
        CFullScr presentation(&host, Frame());
        presentation.DoModal();
        // Checked after DoModal but before the destructor, so the end of the modal run itself has
        // to let go of the diagram.
        EXPECT_EQ(presentation.GetDiagramView(), nullptr);
    }
    EXPECT_TRUE(diagram.isNull());
}

}  // namespace
