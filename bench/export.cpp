// The natal export of a chart against a text database that holds a 1,500-character text for
// every TextID the natal export can ask for, with every section and the glyphs on. Prints the
// pane's size and the best of several rounds, last "export ms T".
#include <QApplication>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "BestMs.h"
#include "GuiBench.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/KVObjects.h"
#include "model/KosmosEx.h"
#include "model/OrbTables.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Folders.h"
#include "platform/core/ModalHook.h"
#include "platform/gui/SymbolFont.h"
#include "texts/Export.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

namespace {

constexpr int kRounds = 3;
constexpr int kTextLength = 1500;

class View : public IExportView, public IChartDocument
{
public:
    View(CKVObjects* model, QString database) : m_model(model), m_database(std::move(database))
    {
        m_parent.Create(nullptr, 0, QRect(0, 0, 800, 600), false);
    }
    void Open()
    {
        m_pane.DestroyWindow();
        m_pane.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, QRect(0, 0, 800, 600),
                      &m_parent, 800);
    }
    CRichView* GetRichView() override { return &m_pane; }
    IChartDocument* GetExportDocument() override { return this; }
    CKVObjects* GetObjects() override { return m_model; }
    uint32_t GetSelectedElementCode() const override { return 0; }
    QString GetTextDatabasePath() const override { return m_database; }
    void ToggleChartKind() override { m_pane.DestroyWindow(); }
    int Recalculate() override { return 1; }

private:
    CKVObjects* m_model;
    QString m_database;
    CWnd m_parent;
    CRichView m_pane;
};

void FillDatabase(const QString& path)
{
    QString text;
    while (text.size() < kTextLength)
        text += QStringLiteral("Texto de prueba con acentos: más allá del horizonte. ");
    text.truncate(kTextLength);
    bench::FillTextDatabase(path, text);
}

}  // namespace

int main(int argc, char** argv)
{
    const bench::GuiBench setUp(argc, argv);
    ModalHook::Install([](const ModalRequest&) { return ModalAnswer(IDOK); });

    CKVObjects model;
    CKVTimePlace& birth = model.GetPersonInfo()->GetBirthTimePlace();
    bench::SetSampleBirth(birth);
    model.GetPersonInfo()->SetName(QStringLiteral("Prueba, Ana"));
    model.ShowChart(0);

    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("textos.adb"));
    FillDatabase(database);
    g_PrintOptions[0] = 0x0064BFFF;

    View view(&model, database);
    const double ms = bench::BestMs(kRounds, [&] {
        view.Open();
        CExport(&view).Export();
    });
    std::printf("pane characters %ld\n", view.GetRichView()->GetTextLength());
    std::printf("export ms %.0f\n", ms);
    return 0;
}
