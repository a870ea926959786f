// The data sheet beside the wheel: every page and the text pane's scroll bar inside the data
// pane, in a chart window that fills a 1280 x 800 main window and in tiled chart windows.
#include "RunningApp.h"

#include "app/ChildFrame.h"
#include "panels/AspectListe.h"
#include "panels/DataPage.h"
#include "panels/DataPageAsp.h"
#include "panels/DataPageIds.h"
#include "panels/DataSheetWithTab.h"
#include "panels/DataView.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

namespace {

// Works by changing a window, letting SettleFrame lay it out, and then comparing widget rectangles
// with the data pane. ExpectPagesInside drives one chart window through pages 0 to 3 and hands the
// widgets to ExpectInside, so both tests of geometry depend on a main window that already has its
// final size.
class DataSheetPane : public RunningAppFixture
{
protected:
    QString CopySample(const char* name)
    {
        // QFile::copy refuses to overwrite, so a copy left from an earlier run has to be removed
        // first. A failed copy is recorded but the path is still returned; the caller then fails
        // when it opens the chart.
        const QString path = ChartFolder() + QLatin1String(name);
        QDir().mkpath(ChartFolder());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QLatin1String(name), path));
        return path;
    }

    // The widget's rectangle in the data view's coordinates lies inside the view.
    static void ExpectInside(const QWidget* widget, const QWidget* pane, const char* what)
    {
        // QRect::right() is left + width - 1, hence the - 1 on the pane's side: a widget 300 wide
        // at x 0 ends at 299 and just fits a pane 300 wide. mapTo needs the pane to be an ancestor
        // of the widget.
        const QRect r(widget->mapTo(pane, QPoint(0, 0)), widget->size());
        EXPECT_LE(r.right(), pane->width() - 1) << what << " reaches x " << r.right() << " of " << pane->width();
        EXPECT_LE(r.bottom(), pane->height() - 1) << what << " reaches y " << r.bottom() << " of " << pane->height();
        EXPECT_GE(r.left(), 0) << what;
    }

    // A failed ASSERT returns from this helper alone, and the calling test goes on with its next
    // window.
    void ExpectPagesInside(CChildFrame& child)
    {
        CDataView* data = child.GetDataView();
        ASSERT_NE(data, nullptr);
        CDataSheetWithTab* sheet = data->GetSheet();
        ASSERT_NE(sheet, nullptr);
        const QWidget* pane = data->GetWidget();
        // A nearly closed pane stops the check here, before page sizes are compared with it.
        ASSERT_GT(pane->width(), 50);
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", pane " << pane->width() << " x " << pane->height());
            data->SetActivePage(page);
            // The page's geometry is read after this, once the new page has been laid out.
            SettleFrame();
            const QWidget* widget = sheet->GetPage(page)->GetWidget();
            ASSERT_NE(widget, nullptr);
            ExpectInside(widget, pane, "page");
            ExpectInside(sheet->GetWidget(), pane, "sheet");
            // A page that is not a CDataPage yields null and has no text to check. A hidden text
            // pane is skipped too, because its geometry need not be current.
            if (auto* text = dynamic_cast<CDataPage*>(sheet->GetPage(page)) ? dynamic_cast<CDataPage*>(sheet->GetPage(page))->TextPane()
                                                                            : nullptr;
                text && text->isVisible()) {
                ExpectInside(text, pane, "text");
                ExpectInside(text->verticalScrollBar(), pane, "scroll bar");
            }
        }
        // Leaves the window on page 0, so the next step does not start from the last page
        // measured.
        data->SetActivePage(0);
        SettleFrame();
    }
};

TEST_F(DataSheetPane, EveryPageLiesInsideItsPaneFullSizeAndTiled)
{
    StartApp({CopySample("Einstein Albert.kvd")});
    ASSERT_TRUE(m_started);
    Frame()->GetWidget()->resize(1280, 800);
    SettleFrame();
    ASSERT_NE(Frame()->GetActiveChartFrame(), nullptr);
    // Choosing a page leaves the splitter where it is.
    EXPECT_TRUE(Frame()->SendCommand(shell::ID_DATA_TREE));
    SettleFrame();
    {
        SCOPED_TRACE("one chart window");
        ExpectPagesInside(*Frame()->GetActiveChartFrame());
    }

    // Two more charts join the one already open, which gives the three children asserted below.
    ASSERT_NE(m_app->OpenDocumentFile(CopySample("Ejemplo Lucia.kvd")), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(CopySample("Muestra Sofia.kvd")), nullptr);
    SettleFrame();
    Frame()->MDITileVertical();
    SettleFrame();
    const auto children = Frame()->GetChildren();
    ASSERT_EQ(children.size(), 3u);
    for (CMDIChildWnd* window : children) {
        SCOPED_TRACE("tiled");
        auto* child = dynamic_cast<CChildFrame*>(window);
        ASSERT_NE(child, nullptr);
        ExpectPagesInside(*child);
    }
}

// Five tiled charts: each sheet keeps every tab within reach and its aspect list shows both
// numbers and scrolls; choosing a page leaves the splitter where it is.
TEST_F(DataSheetPane, TiledSheetsKeepEveryTabAndTheAspectListInReach)
{
    StartApp({CopySample("Einstein Albert.kvd")});
    ASSERT_TRUE(m_started);
    Frame()->GetWidget()->resize(1280, 800);
    for (const char* sample : {"Ejemplo Lucia.kvd", "Muestra Sofia.kvd"})
        ASSERT_NE(m_app->OpenDocumentFile(CopySample(sample)), nullptr);
    for (const char* copy : {"Copia A.kvd", "Copia B.kvd"}) {
        const QString path = ChartFolder() + QLatin1String(copy);
        // The same chart under two further names gives five documents with five different paths.
        // CopySample has already made the folder; the target must not exist, since nothing removes
        // it here.
        ASSERT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Einstein Albert.kvd"), path));
        ASSERT_NE(m_app->OpenDocumentFile(path), nullptr);
    }
    SettleFrame();
    Frame()->MDITileVertical();
    SettleFrame();
    const auto children = Frame()->GetChildren();
    ASSERT_EQ(children.size(), 5u);
    for (CMDIChildWnd* window : children) {
        auto* child = dynamic_cast<CChildFrame*>(window);
        ASSERT_NE(child, nullptr);
        // The command below goes to the main frame and names no window, so the chart has to be the
        // active one first.
        Frame()->MDIActivate(child);
        SettleFrame();
        int before = 0, minimum = 0;
        // The width of column 0 is kept for comparison with the width after the page change; the
        // minimum is not checked.
        child->GetSplitter()->GetColumnInfo(0, before, minimum);
        ASSERT_TRUE(Frame()->SendCommand(shell::ID_DATA_TREE + 5));
        SettleFrame();
        int after = 0;
        child->GetSplitter()->GetColumnInfo(0, after, minimum);
        EXPECT_EQ(after, before) << "the wheel keeps its size";

        CDataSheetWithTab* sheet = child->GetDataView()->GetSheet();
        const QTabBar* tabs = sheet->GetTabControl()->tabBar();
        const QRect last = tabs->tabRect(tabs->count() - 1);
        // Without scroll buttons the last tab must end inside the bar: in a bar 200 wide a right
        // edge of 199 passes and 200 fails.
        EXPECT_TRUE(tabs->usesScrollButtons() || last.right() < tabs->width()) << "a tab out of reach";

        CAspectListe& list = sheet->AspectPage()->List();
        ASSERT_GT(list.GetCount(), 0);
        const QWidget* widget = list.GetWidget();
        // Rows that fill the list exactly need no bar: 20 rows of 16 in a height of 320 do not
        // overflow, 21 rows do.
        const bool overflows = list.GetCount() * list.GetItemHeight() > widget->height();
        ASSERT_NE(list.GetScrollBar(), nullptr);
        EXPECT_EQ(list.GetScrollBar()->isVisible(), overflows) << list.GetCount() << " rows in " << widget->height();
        const int bar = overflows ? list.GetScrollBar()->width() : 0;
        // The bound is the midpoint between the two column edges. Were they 160 and 200, the list
        // would need 200 - 40 / 2 = 180 pixels beside its scroll bar.
        EXPECT_GE(widget->width() - bar, DataPageIds::kAngleRight - (DataPageIds::kAngleRight - DataPageIds::kOrbRight) / 2)
            << "the list has room for the orb and the separation";
    }
}

} // namespace
