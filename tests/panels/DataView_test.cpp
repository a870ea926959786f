/*
 * Drives a real data view next to a fake chart pane, both attached to one document, and checks
 * what the view shows and what it asks of the pane. Set-up casts and shows a chart, fills the text
 * database and creates the windows, but it leaves the sheet unmade: each test calls
 * OnInitialUpdate itself when it needs one. The document's current factor and the model's chart
 * kind are the inputs. The results are read from the text pane, the pane's journal of requests and
 * the document's factor after a click.
 */
#include "panels/DataViewFixture.h"
#include "support/FakeServices.h"
#include "support/ScriptedModal.h"
#include "support/TempHome.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "model/KVCalc.h"
#include "model/KVLayout.h"
#include "model/KVPlanet.h"
#include "panels/DataPageChatrtDaten.h"
#include "panels/DataPageTree.h"
#include "panels/DataSheetWithTab.h"
#include "panels/DataView.h"
#include "panels/IChartPane.h"
#include "panels/PanelIds.h"
#include "platform/core/DaoDatabase.h"
#include "platform/gui/Document.h"
#include "texts/HTMLPrepare.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The chart view as the data sheet sees it: every request noted.
class FakeChartPane : public CView, public IChartPane
{
public:
    // Only the part after the last slash is noted, so the expected page name does not depend on
    // the folder the page is in.
    FakeChartPane() : html([this](const QString& p) { journal << "page " + p.section(u'/', -1); }) {}
    void SelectCurrentElement() override { journal << "select"; }
    void Repaint() override { journal << "repaint"; }
    bool IsTextPanelOpen() const override { return textPanel; }
    // The flag flips as well as being noted, so code that asks IsTextPanelOpen afterwards gets the
    // new state.
    void ToggleTextPanel() override
    {
        journal << "toggle";
        textPanel = !textPanel;
    }
    CHTMLPrepare* GetHtmlPrepare() override { return &html; }
    void DrawThumbnail(CDC*, const QRect&) override { journal << "thumbnail"; }
    std::optional<COleDateTime> GetTimeBarMoment() const override { return std::nullopt; }

    QStringList journal;
    bool textPanel = false;
    // Declared after the journal its callback writes to: members are built in order and destroyed
    // in reverse, so the journal outlives this object.
    CHTMLPrepare html;
};

// Differs from a plain CWnd only by the IDesignerView interface, which is what sets it apart from
// the stranger in ChangeNoticesBySender.
class DesignerSender : public CWnd, public IDesignerView {};

class DataViewTest : public DataViewFixture<FakeChartPane>
{
protected:
    void SetUp() override
    {
        DataViewFixture::SetUp();
        Cast(fixture::kCharts[0]);
        ASSERT_EQ(model->ShowChart(0), 1);
        CDaoDatabase db;
        // An ASSERT inside a helper returns from that helper alone; this wrapper stops the set-up
        // as well, so no row is inserted into a database that failed to open.
        ASSERT_NO_FATAL_FAILURE(OpenTexts(db));
        // The key is a text's three numbers, three digits each: 051000000 is 51, 0, 0, the
        // introduction, and 001000000 is 1, 0, 0. The introduction has different words in the
        // natal and the transit table, so the pane's text tells which table was read.
        db.Execute("INSERT INTO AstroTexte VALUES ('051000000', 'Introducción', 'Bienvenida')");
        db.Execute("INSERT INTO AstroTexte VALUES ('001000000', 'Sol', 'Texto del Sol')");
        db.Execute("INSERT INTO TransitTexte VALUES ('051000000', 'Tránsitos', 'Del tránsito')");
        // This table is looked up by the element code itself, not by the nine digits of the other
        // tables.
        db.Execute(QStringLiteral("INSERT INTO HalbsummeTexte VALUES ('%1', 'Marte', 'Punto medio')")
                       .arg(MakeObjectKey(4, 4, 0, 0)));
        ASSERT_NO_FATAL_FAILURE(ShowViews());
    }
    // Dereferences the sheet, which is null until OnInitialUpdate has run.
    CDataPageTree& Tree() { return data.GetSheet()->TreePage(); }
    QString PaneText() { return Tree().TextPane()->toPlainText(); }
};

TEST_F(DataViewTest, RefreshBeforeTheSheetExistsDoesNothing)
{
    data.RefreshActivePage(1);
    data.OnDataTable(141);
    data.OnChartChanged(&host, 0);
    EXPECT_EQ(data.GetSheet(), nullptr);
    EXPECT_EQ(data.GetActivePage(), 0);
    EXPECT_TRUE(pane.journal.isEmpty());
}

TEST_F(DataViewTest, ChangeNoticesBySender)
{
    data.OnInitialUpdate();
    ASSERT_NE(data.GetSheet(), nullptr);
    CDataSheetWithTab& sheet = *data.GetSheet();
    DesignerSender designer;
    CWnd stranger;
    struct Case
    {
        CWnd* sender;
        int kind;
        const char* journal;
    };
    // Each row gives the sender, the chart kind and the requests expected in order, starting with
    // the text panel open. The chart data page, for example, leaves the panel alone with kind 0
    // but closes it with kind 12, between selecting and repainting.
    const Case cases[] = {
        {&sheet.TreePage(), 12, "select repaint"},
        {sheet.ChartDataPage(), 0, "select repaint"},
        {sheet.ChartDataPage(), 12, "select toggle repaint"},
        {sheet.AspectPage(), 0, "select repaint"},
        {sheet.AspectPage(), 12, "select toggle repaint"},
        {sheet.DistributionPage(), 0, "toggle repaint"},
        {&designer, 0, "toggle repaint"},
        {&stranger, 12, ""},
        {nullptr, 12, ""},
    };
    for (const Case& c : cases) {
        model->SetChartKind(c.kind);
        // A toggle in the previous case has closed the panel, so it is opened again before each
        // one.
        pane.textPanel = true;
        pane.journal.clear();
        data.OnChartChanged(c.sender, 0);
        EXPECT_EQ(pane.journal.join(' '), c.journal) << c.journal << " kind " << c.kind;
    }
    // A closed panel is not opened.
    pane.textPanel = false;
    pane.journal.clear();
    data.OnChartChanged(sheet.DistributionPage(), 0);
    EXPECT_EQ(pane.journal.join(' '), "repaint");
}

// Every tab that opens tells the chart window which data pane is shown, for its menu's check
// mark; a design change shows on the page that is open, not only on the tree.
TEST_F(DataViewTest, TabsSetThePaneModeAndDesignChangesReachTheOpenPage)
{
    data.OnInitialUpdate();
    ASSERT_NE(data.GetSheet(), nullptr);
    int mode = -1;
    data.SetPaneModeSink([&](int m) { mode = m; });
    // Pairs of page and expected mode; the two are not the same number, as page 3 reports 6 and
    // page 2 reports 4. Pages 3 and 0 come twice, reached from a different page the second time.
    const int modes[][2] = {{3, 6}, {0, 0}, {2, 4}, {1, 1}, {3, 6}, {0, 0}};
    for (const auto& [page, expected] : modes) {
        data.SetActivePage(page);
        EXPECT_EQ(mode, expected) << "page " << page;
    }

    data.SetActivePage(1);
    CDataPageChatrtDaten& page = *data.GetSheet()->ChartDataPage();
    const std::size_t rows = page.List().m_Planets.size();
    // Keeps rows - 1 below from wrapping round, since the count is unsigned.
    ASSERT_GT(rows, 1u);
    model->GetCalc()->GetPlanet(1)->SetVisible(0);
    DesignerSender designer;
    data.OnChartChanged(&designer, 0);
    EXPECT_EQ(page.List().m_Planets.size(), rows - 1);
}

TEST_F(DataViewTest, HelpContextsOfTheTabs)
{
    data.OnInitialUpdate();
    RecordingServices services;
    const unsigned contexts[] = {0x20000 + 532, 0x20000 + 1002, 0x20000 + 1001, 0x20000 + 1003};
    for (int tab = 0; tab < 4; ++tab) {
        data.SetActivePage(tab);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        EXPECT_TRUE(data.GetSheet()->PreTranslateMessage(data.GetSheet()->GetWidget(), &f1));
        // The call is read at the tab's own index, so each F1 must add exactly one. If a call is
        // absent, value() gives an empty string and the comparison fails without an out-of-range
        // access.
        EXPECT_EQ(services.calls.value(tab), QStringLiteral("help %1 1").arg(contexts[tab]));
    }
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    EXPECT_FALSE(data.GetSheet()->PreTranslateMessage(data.GetSheet()->GetWidget(), &other));
    EXPECT_EQ(services.calls.size(), 4);
}

TEST_F(DataViewTest, TreeShowsTextsAndFollowsTheUsersSelectionOnly)
{
    data.OnInitialUpdate();
    // No factor: the introduction, here and in the transit family from the natal table.
    EXPECT_EQ(PaneText(), "Introducción\n\nBienvenida");
    QTreeWidget* tree = Tree().Tree().GetTree();
    ASSERT_GT(tree->topLevelItemCount(), 10);

    // The fill's own selection is no choice of the user.
    document.factor.Set(MakeObjectKey(4, 0, 0, 0));
    data.RefreshActivePage(1);
    EXPECT_EQ(PaneText(), "Sol\n\nTexto del Sol");
    ASSERT_NE(tree->currentItem(), nullptr);
    EXPECT_TRUE(pane.journal.isEmpty()) << pane.journal.join(' ').toStdString();

    // A click on another body makes it the current factor and selects it in the wheel.
    QTreeWidgetItem* moon = tree->topLevelItem(1);
    const QRect r = tree->visualItemRect(moon);
    // The rectangle is valid only for an item that is laid out, and it is in viewport coordinates,
    // which is why the mouse events go to the viewport.
    ASSERT_TRUE(r.isValid());
    QMouseEvent press(QEvent::MouseButtonPress, r.center(), tree->viewport()->mapToGlobal(r.center()),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, r.center(), tree->viewport()->mapToGlobal(r.center()),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree->viewport(), &release);
    // The Moon's code keeps the index 4 of the Sun's code, so the next check is needed to show
    // that the factor really changed.
    EXPECT_EQ(KeyIndex(document.factor.Code()), 4u);
    EXPECT_NE(document.factor.Code(), MakeObjectKey(4, 0, 0, 0));
    EXPECT_EQ(pane.journal.join(' '), "select repaint");
    // No row was inserted for the Moon, so the pane must lose the Sun's text.
    EXPECT_EQ(PaneText(), "");

    document.factor.Set(0);
    model->ShowChart(6);
    data.RefreshActivePage(1);
    EXPECT_EQ(PaneText(), "Tránsitos\n\nDel tránsito");
    // Activating the page brings back the natal introduction, although the chart kind and the
    // empty factor are unchanged.
    Tree().OnSetActive();
    EXPECT_EQ(PaneText(), "Introducción\n\nBienvenida");

    // The midpoint table by element code: body 3 of chart 1 is 196.
    model->ShowChart(12);
    document.factor.Set(MakeObjectKey(4, 4, 0, 0));
    data.RefreshActivePage(0);
    EXPECT_EQ(PaneText(), "Marte\n\nPunto medio");
}

TEST_F(DataViewTest, FactorTextIds)
{
    struct Case
    {
        uint32_t key;
        int chartKind;
        bool vocational;
        int textKind, first, second, third;
    };
    // Body numbers in a text ID are one higher than in the key: in MakeObjectKey(2, 5, 1, 2)
    // bodies 5 and 2 become 6 and 3, and the lower goes first, giving 3, 27, 6. A transiting body
    // carries the bit 0x40, so 0x45 is body 5; with chart kind 6 it leads, giving 6, 27, 3 of text
    // kind 5.
    const Case cases[] = {
        {MakeObjectKey(0, 37, 0, 0), 0, false, 2, 51, 0, 0},
        {MakeObjectKey(4, 37, 0, 0), 6, false, 2, 51, 0, 0},    // natal introduction in transits
        {MakeObjectKey(4, 3, 0, 0), 7, false, 2, 4, 0, 0},      // natal body: natal text
        {MakeObjectKey(8, 0x43, 0, 0), 7, false, 5, 4, 0, 0},   // transiting body: transit text
        {MakeObjectKey(1, 0, 2, 0), 0, false, 2, 1, 16, 0},
        {MakeObjectKey(2, 5, 1, 2), 0, false, 2, 3, 27, 6},     // larger code first: exchanged
        {MakeObjectKey(2, 2, 1, 5), 0, false, 2, 3, 27, 6},
        {MakeObjectKey(2, 2, 1, 0x45), 6, false, 5, 6, 27, 3},  // transits: moving body first
        {MakeObjectKey(2, 2, 1, 0x45), 14, true, 1, 3, 27, 6},
        {MakeObjectKey(6, 0, 3, 0), 0, false, 2, 1, 40, 0},
        {MakeObjectKey(40, 0, 3, 0), 0, false, 2, 37, 17, 0},
        {MakeObjectKey(39, 11, 0, 0), 0, false, 2, 48, 0, 0},
        {MakeObjectKey(41, 0, 3, 4), 14, true, 1, 1, 40, 41},
    };
    for (const Case& c : cases) {
        int textKind = -1;
        // Left unset on purpose of the check: a true result must come with all three numbers
        // filled in, zeros included.
        int n[3];
        ASSERT_TRUE(CDataPageTree::FactorTextId(c.key, c.chartKind, c.vocational, textKind, n)) << c.key;
        EXPECT_EQ(QList<int>({textKind, n[0], n[1], n[2]}), QList<int>({c.textKind, c.first, c.second, c.third}))
            << "key " << c.key << " kind " << c.chartKind;
    }
    int textKind = 0;
    int n[3];
    // Keys without a text give false, and the output values are then not looked at. Index 41 had a
    // text above with kind 14 and parts 3 and 4, but has none here with kind 0 and zeros.
    EXPECT_FALSE(CDataPageTree::FactorTextId(MakeObjectKey(9, 0, 0, 0), 14, true, textKind, n));
    EXPECT_FALSE(CDataPageTree::FactorTextId(MakeObjectKey(41, 0, 0, 0), 0, false, textKind, n));
    EXPECT_FALSE(CDataPageTree::FactorTextId(MakeObjectKey(18, 0, 0, 0), 0, false, textKind, n));
}

TEST_F(DataViewTest, TextPanelShowsPagesAndTheThumbnail)
{
    TempHome home;
    data.OnInitialUpdate();
    pane.textPanel = true;
    document.factor.Set(MakeObjectKey(4, 0, 0, 0));
    pane.html.SetDocument(&document);
    data.RefreshActivePage(0);
    // The name joins the preparer's instance number, the text kind 2 and the nine digits of the
    // text ID, so instance 1 would give Page12001000000.html.
    EXPECT_TRUE(pane.journal.contains("page Page" + QString::number(pane.html.GetInstance()) + "2001000000.html"))
        << pane.journal.join(' ').toStdString();
    // With the panel open the text is shown there, and the thumbnail takes the place of the
    // sheet's own text pane.
    EXPECT_FALSE(Tree().TextPane()->isVisibleTo(Tree().GetWidget()));
    EXPECT_TRUE(Tree().Thumbnail().GetWidget()->isVisibleTo(Tree().GetWidget()));
    pane.textPanel = false;
    data.RefreshActivePage(0);
    EXPECT_EQ(PaneText(), "Sol\n\nTexto del Sol");
    EXPECT_TRUE(Tree().TextPane()->isVisibleTo(Tree().GetWidget()));
}

TEST_F(DataViewTest, OneColourChangeRebuildsThePicturesOnce)
{
    data.OnInitialUpdate();
    // Counts are compared with this starting value because the pictures come from a global
    // accessor and may have been built before.
    const int before = TreePictures().BuildCount();
    data.RefreshActivePage(1);
    EXPECT_EQ(TreePictures().BuildCount(), before);
    // Flipping bits changes the colour whatever it was, so the next refresh has a real difference
    // to notice.
    model->GetActiveLayout().GetPlanetLayout().m_Colours[3] ^= 0x00FF00;
    data.RefreshActivePage(1);
    data.RefreshActivePage(1);
    EXPECT_EQ(TreePictures().BuildCount(), before + 1);
    // A rebuild replaces the pictures; if it appended them, the list would have grown past the
    // fixed count.
    EXPECT_EQ(TreePictures().List().GetImageCount(), kTreePictureCount);
}

TEST_F(DataViewTest, UnreadableTextDatabaseIsSaidNotThrown)
{
    // Set-up made a valid database at this path; truncating it and writing four bytes leaves a
    // file that exists but cannot be read.
    QFile junk(document.path);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly | QIODevice::Truncate));
    junk.write("nada");
    junk.close();
    QStringList said;
    // Answers each message box with OK and keeps its text, so the test does not wait for a user.
    // The hook must be in place before OnInitialUpdate, which is where the message appears.
    ModalHook::Scope scope([&said](const ModalRequest& r) {
        said << r.text;
        return ModalAnswer(IDOK);
    });
    data.OnInitialUpdate();
    ASSERT_FALSE(said.isEmpty());
    EXPECT_TRUE(said[0].startsWith("No se puede leer la base de datos de textos")) << said[0].toStdString();
    // The pane has no text and says why.
    const QString pane = PaneText();
    // The note names the file without its folder, with the reason in brackets after it.
    EXPECT_TRUE(pane.startsWith(QStringLiteral("La base de datos %1 no se puede leer (")
                                    .arg(QFileInfo(document.path).fileName())))
        << pane.toStdString();
    EXPECT_TRUE(pane.endsWith(QStringLiteral(")."))) << pane.toStdString();
    EXPECT_FALSE(pane.contains(u'\n')) << "a note alone, no title or body";
}

} // namespace
