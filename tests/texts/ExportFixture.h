/*
 * Gives export tests a loaded chart, an empty text database and a way to run the export and
 * inspect its result. SetUp() loads the sample into the model and creates the tables; a test then
 * adds texts with AddText() or FillAllTexts(), and Run() exports into a new view whose pane Text()
 * and the format helpers read. They dereference that view, so Run() must come first.
 */
#pragma once

// A natal chart from the samples, a text database the test fills, and a chart view stand-in
// whose export pane the writers fill.
#include "model/ChartFixture.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartFile.h"
#include "model/Globals.h"
#include "model/IChartDocument.h"
#include "model/KVAspect.h"
#include "model/KVCalc.h"
#include "model/KVPlanet.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/ModalHook.h"
#include "texts/Export.h"
#include "texts/IExportView.h"
#include "texts/RichView.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

class FakeExportView : public IExportView, public IChartDocument
{
public:
    // The model is borrowed and must outlive the view; the path is fixed here, so a later change
    // of the test's database reaches only the next view.
    FakeExportView(CKVObjects* model, QString database) : m_model(model), m_database(std::move(database))
    {
        parent.Create(nullptr, 0, QRect(0, 0, 600, 400), false);
        pane.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, QRect(0, 0, 600, 400),
                    &parent, 800);
    }
    CRichView* GetRichView() override { return &pane; }
    IChartDocument* GetExportDocument() override { return this; }
    CKVObjects* GetObjects() override { return m_model; }
    uint32_t GetSelectedElementCode() const override { return 0; }
    QString GetTextDatabasePath() const override { return m_database; }
    QStringList GetFactorTextDatabases() const override { return QStringList{m_database} + fallbacks; }
    void ToggleChartKind() override
    {
        // Only counts the call and destroys the pane, so a test can tell from IsWindow() that the
        // export closed it.
        ++toggles;
        pane.DestroyWindow();
    }
    int Recalculate() override { return 1; }

    CWnd parent;
    CRichView pane;
    int toggles = 0;
    QStringList fallbacks;  // where a text the chart's database lacks is looked for next

private:
    CKVObjects* m_model;
    QString m_database;
};

// Every TextID a member of text kind `table` can ask for by the three-number form: prologue,
// epilogue, houses, cusps, bodies in signs and houses, every aspect of every pair.
inline void FillAllTexts(const QString& path, const QString& table, const QString& text)
{
    CDaoDatabase db;
    db.Open(path, false, false, TextDatabaseConnect(path));
    // One transaction around the many inserts spares a commit for each row.
    db.Execute(QStringLiteral("BEGIN"));
    const auto add = [&](int a, int b, int c) {
        // A table name cannot be bound as a parameter, so it is put into the statement; the values
        // are bound. The title repeats the three numbers, as in "Título 51 0 0", so a test can
        // look for one particular text.
        db.Execute(QStringLiteral("INSERT INTO \"%1\" VALUES (?, ?, ?)").arg(table),
                   {MakeTextId(a, b, c), QStringLiteral("Título %1 %2 %3").arg(a).arg(b).arg(c),
                    text + QStringLiteral(" (%1 %2 %3)").arg(a).arg(b).arg(c)});
    };
    add(51, 0, 0);
    add(52, 0, 0);
    for (int h = 0; h < 12; ++h) {
        add(g_HouseTextKeys[h], 0, 0);
        for (int s = 0; s < 12; ++s)
            add(g_HouseTextKeys[h], g_SignTextKeys[s], 0);
        for (int r = 0; r < 12; ++r)
            add(g_HouseTextKeys[h], g_HouseTextKeys[r], 0);
    }
    for (int b = 0; b < kBodyCount; ++b) {
        const int key = g_BodyTextKeys[b];
        add(key, 0, 0);
        for (int s = 0; s < 12; ++s)
            add(key, g_SignTextKeys[s], 0);
        for (int h = 0; h < 12; ++h)
            add(key, g_HouseTextKeys[h], 0);
        // Both orders of a pair and a body with itself get a row, so a lookup succeeds whichever
        // body comes first.
        for (int t = 0; t < 11; ++t)
            for (int j = 0; j < kBodyCount; ++j)
                add(key, g_AspectTextKeys[t], g_BodyTextKeys[j]);
    }
    db.Execute(QStringLiteral("COMMIT"));
}

class ExportTest : public fixture::ChartTest
{
protected:
    void SetUp() override
    {
        // The base runs first because the chart is loaded into its model.
        ChartTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd"), *model);
        ASSERT_TRUE(loaded.Ok()) << qPrintable(loaded.message);
        ASSERT_EQ(model->ShowChart(0), 1);
        database = dir.filePath("textos.adb");
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
    }
    void AddText(int a, int b, int c, const QString& title, const QString& text)
    {
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        db.Execute(QStringLiteral("INSERT INTO AstroTexte VALUES (?, ?, ?)"), {MakeTextId(a, b, c), title, text});
    }
    // Runs the export with this option word; message boxes are answered and kept.
    void Run(uint32_t options)
    {
        // This global keeps its value after the run.
        g_PrintOptions[0] = options;
        // Each run replaces the previous view, so Text() shows the latest export only. Messages do
        // accumulate; a test that runs twice clears them itself.
        view = std::make_unique<FakeExportView>(model.get(), database);
        view->fallbacks = fallbacks;
        ModalHook::Scope scope([this](const ModalRequest& request) {
            messages << request.text;
            return ModalAnswer(IDOK);
        });
        CExport(view.get()).Export();
    }
    QString Text() const { return view->pane.GetText(); }
    QTextCharFormat FormatAt(long position) const
    {
        QTextCursor cursor(view->pane.GetDocument());
        // QTextCursor::charFormat() describes the character before the cursor, hence the step past
        // the one asked for: position 0 needs the cursor behind the first character.
        cursor.setPosition(view->pane.ToDocument(position) + 1);
        return cursor.charFormat();
    }
    // Empty when the format names no font family.
    QString FaceAt(long position) const { return FormatAt(position).fontFamilies().toStringList().value(0); }
    bool CentredAt(long position) const
    {
        const QTextBlock block = view->pane.GetDocument()->findBlock(view->pane.ToDocument(position));
        return (block.blockFormat().alignment() & Qt::AlignHCenter) != 0;
    }
    CKVPlanet* Body(int index) { return model->GetCalc()->GetPlanets()->GetAt(index); }

    QTemporaryDir dir;
    QString database;
    QStringList fallbacks;
    std::unique_ptr<FakeExportView> view;
    QStringList messages;
};
