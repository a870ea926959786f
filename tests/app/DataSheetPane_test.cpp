// The data sheet beside the wheel: every page and the text pane's scroll bar inside the data
// pane, in a chart window that fills a 1280 x 800 main window and in tiled chart windows.
#include "RunningApp.h"

#include "app/ChildFrame.h"
#include "panels/DataPage.h"
#include "panels/DataSheetWithTab.h"
#include "panels/DataView.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

namespace {

class DataSheetPane : public RunningAppFixture
{
protected:
    QString CopySample(const char* name)
    {
        const QString path = ChartFolder() + QLatin1String(name);
        QDir().mkpath(ChartFolder());
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/") + QLatin1String(name), path));
        return path;
    }

    // The widget's rectangle in the data view's coordinates lies inside the view.
    static void ExpectInside(const QWidget* widget, const QWidget* pane, const char* what)
    {
        const QRect r(widget->mapTo(pane, QPoint(0, 0)), widget->size());
        EXPECT_LE(r.right(), pane->width() - 1) << what << " reaches x " << r.right() << " of " << pane->width();
        EXPECT_LE(r.bottom(), pane->height() - 1) << what << " reaches y " << r.bottom() << " of " << pane->height();
        EXPECT_GE(r.left(), 0) << what;
    }

    void ExpectPagesInside(CChildFrame& child)
    {
        CDataView* data = child.GetDataView();
        ASSERT_NE(data, nullptr);
        CDataSheetWithTab* sheet = data->GetSheet();
        ASSERT_NE(sheet, nullptr);
        const QWidget* pane = data->GetWidget();
        ASSERT_GT(pane->width(), 50);
        for (int page = 0; page < 4; ++page) {
            SCOPED_TRACE(testing::Message() << "page " << page << ", pane " << pane->width() << " x " << pane->height());
            data->SetActivePage(page);
            SettleFrame();
            const QWidget* widget = sheet->GetPage(page)->GetWidget();
            ASSERT_NE(widget, nullptr);
            ExpectInside(widget, pane, "page");
            ExpectInside(sheet->GetWidget(), pane, "sheet");
            if (auto* text = dynamic_cast<CDataPage*>(sheet->GetPage(page)) ? dynamic_cast<CDataPage*>(sheet->GetPage(page))->TextPane()
                                                                            : nullptr;
                text && text->isVisible()) {
                ExpectInside(text, pane, "text");
                ExpectInside(text->verticalScrollBar(), pane, "scroll bar");
            }
        }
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
    // The data pane's command puts the splitter where a chart window starts on this screen.
    EXPECT_TRUE(Frame()->SendCommand(shell::ID_DATA_TREE));
    SettleFrame();
    {
        SCOPED_TRACE("one chart window");
        ExpectPagesInside(*Frame()->GetActiveChartFrame());
    }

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

} // namespace
