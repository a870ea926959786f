// The pages of the data sheet on a real chart: the refresh a chart-kind change asks for (the
// factor tree cleared and refilled, the chart-data table and the aspect grid rebuilt, current
// factor selected, its text read from the shipped text database), natal and daily transits. The first build of the picture list is timed apart; the
// refreshes reuse it. Prints the best of several rounds, last "datasheet ms T" (the slower kind).
#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BestMs.h"
#include "GuiBench.h"
#include "model/ElementCode.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "panels/DataPageTree.h"
#include "panels/DataView.h"
#include "panels/IChartPane.h"
#include "platform/core/Folders.h"
#include "platform/gui/Document.h"
#include "platform/gui/SymbolFont.h"

namespace {

constexpr int kRounds = 20;

class Document : public CDocument, public IChartDocument
{
public:
    Document() { m_bAutoDelete = false; }
    CKVObjects* GetObjects() override { return &model; }
    uint32_t GetSelectedElementCode() const override { return factor.Code(); }
    CElementCode* GetCurrentFactor() override { return &factor; }
    QString GetTextDatabasePath() const override { return path; }
    void ToggleChartKind() override {}
    int Recalculate() override { return 1; }

    CKVObjects model;
    CElementCode factor;
    QString path;
};

// The chart view's side as the sheet sees it, doing nothing.
class Pane : public CView, public IChartPane
{
public:
    void SelectCurrentElement() override {}
    void Repaint() override {}
    bool IsTextPanelOpen() const override { return false; }
    void ToggleTextPanel() override {}
    CHTMLPrepare* GetHtmlPrepare() override { return nullptr; }
    void DrawThumbnail(CDC*, const QRect&) override {}
    std::optional<COleDateTime> GetTimeBarMoment() const override { return std::nullopt; }
};

} // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);

    Document document;
    document.path = QStringLiteral(ORVANTA_TEXTDB_DIR "/kv50esp_m.adb");
    CKVTimePlace& birth = document.model.GetPersonInfo()->GetBirthTimePlace();
    bench::SetSampleBirth(birth);
    document.model.GetPersonInfo()->GetSecondTimePlace() = birth;
    document.model.GetPersonInfo()->GetSecondTimePlace().SetDateTime(COleDateTime(2024, 3, 1, 12, 0, 0));
    document.model.ShowChart(0);
    // A body with its text selected, as after a click in the tree.
    document.factor.Set(MakeObjectKey(4, 0, 0, 0));

    CWnd host;
    host.Create(nullptr, 0, QRect(0, 0, 420, 720));
    Pane pane;
    CDataView data;
    pane.Create(&host, 1, nullptr);
    data.Create(&host, 2, nullptr);
    document.AddView(&pane);
    document.AddView(&data);
    data.GetWidget()->setGeometry(0, 0, 420, 720);

    QElapsedTimer first;
    first.start();
    data.OnInitialUpdate();
    const double firstMs = double(first.nsecsElapsed()) / 1e6;
    std::printf("first sheet with the picture list (%d pictures): %.2f ms\n", kTreePictureCount, firstMs);

    double worst = 0.0;
    for (const auto& [kind, name] : {std::pair{0, "natal"}, std::pair{6, "daily transits"}}) {
        document.model.ShowChart(kind);
        const double ms = bench::BestMs(kRounds, [&] { data.RefreshActivePage(1); });
        std::printf("tree refresh with text, %s: %.3f ms\n", name, ms);
        worst = std::max(worst, ms);
    }
    // The chart-data and aspect pages refresh the same way when they are the active page.
    for (const auto& [page, pageName] : {std::pair{1, "chart data"}, std::pair{2, "aspects"}}) {
        data.SetActivePage(page);
        for (const auto& [kind, name] : {std::pair{0, "natal"}, std::pair{6, "daily transits"}}) {
            document.model.ShowChart(kind);
            const double ms = bench::BestMs(kRounds, [&] { data.RefreshActivePage(1); });
            std::printf("%s refresh, %s: %.3f ms\n", pageName, name, ms);
            worst = std::max(worst, ms);
        }
    }
    document.RemoveView(&pane);
    document.RemoveView(&data);
    std::printf("datasheet ms %.3f\n", worst);
    return 0;
}
