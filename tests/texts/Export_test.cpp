/*
 * Runs the chart export against text databases the tests fill themselves, then reads the rich text
 * pane back as plain text, character formats and paragraph alignment. The fixture shares the
 * model, database path, pane view and collected messages; a test fills the texts and picks the
 * chart with ShowChart before Run, because the export reads both. The option word passed to Run
 * decides which sections appear and whether symbols are drawn. Two tests skip Run and call
 * CExportObjects on a view of their own, so they set g_PrintOptions directly. The last tests check
 * whole documents: a byte comparison with recorded RTF, paragraph centring, and the x positions of
 * table columns.
 */
#include "ExportFixture.h"

#include "model/KVHouse.h"
#include "model/KVPlanetLayout.h"
#include "model/KVZodiakLayout.h"
#include "platform/gui/RichText.h"
#include "controls/RichConnect.h"
#include "texts/ExportObjects.h"

#include <QFile>
#include <QTextLayout>

namespace {

// Builds a natal chart whose texts all hang on the Sun and one partner body, each with a distinct
// title, so a plain substring search tells which section was written.
class NatalExport : public ExportTest
{
protected:
    // The base SetUp comes first because it provides the model and the database used here. A
    // failed ASSERT in SetUp keeps the test body from running, so the tests can rely on partner
    // being a valid index.
    void SetUp() override
    {
        ExportTest::SetUp();
        // The Sun's first aspect to a shown body, its type switched on.
        CKVAspects* aspects = model->GetCalc()->GetAspects();
        // Stops at the first match, since partner < 0 is part of the loop condition. Index 0 is
        // the Sun itself, so the search starts at 1.
        for (int j = 1; j < kBodyCount && partner < 0; ++j) {
            if (aspects->GetAt(0, j)->GetType() != kNoAspect && Body(j)->IsVisible())
                partner = j;
        }
        // Must come before the next line: with no partner found, the index would still be -1.
        ASSERT_GT(partner, 0);
        // The switch belongs to the aspect type, not to the pair, so other pairs of the same type
        // may become active too. It takes effect through ApplyTypeSwitches, and both directions of
        // the pair are checked because each has its own text below.
        aspects->SetTypeSwitch(aspects->GetAt(0, partner)->GetType(), 1);
        aspects->ApplyTypeSwitches();
        ASSERT_TRUE(aspects->GetAt(0, partner)->IsActive());
        ASSERT_TRUE(aspects->GetAt(partner, 0)->IsActive());
        ASSERT_GT(partner, 0);
        const int type = aspects->GetAt(0, partner)->GetType();
        // The three numbers form the key of a text: here body 1 (the Sun) alone, below the Sun
        // with a sign, a house, or an aspect and a second body. Swapping the first and third
        // numbers gives the reverse aspect text, which has to be found separately.
        AddText(1, 0, 0, "El Sol", "Texto del Sol.");
        AddText(1, g_SignTextKeys[Body(0)->m_Sign], 0, "Sol en signo",
                "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\b Negrita\\b0  normal}");
        // The leading space matters: the body contains a brace but does not begin with one, so it
        // must come out literally.
        AddText(1, g_HouseTextKeys[Body(0)->m_House], 0, "Sol en casa", " {no es rtf}");
        AddText(1, g_AspectTextKeys[type], g_BodyTextKeys[partner], "Sol con otro", "Aspecto.");
        AddText(g_BodyTextKeys[partner], g_AspectTextKeys[type], 1, "Otro con Sol", "Aspecto inverso.");
        AddText(g_BodyTextKeys[partner], 0, 0, "El otro", "Texto del otro.");
        AddText(51, 0, 0, "Prólogo", "Texto inicial.");
        AddText(52, 0, 0, "Epílogo", "Texto final.");
        AddText(37, 0, 0, "Casa 1", "Primera casa.");
    }
    bool AnySymbolFace() const
    {
        // Walks fragments rather than blocks, as one paragraph can mix faces. value(0) yields an
        // empty string when a fragment names no family, so such a fragment simply does not match.
        for (QTextBlock block = view->pane.GetDocument()->begin(); block.isValid(); block = block.next())
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().fontFamilies().toStringList().value(0) == "Sigilla99")
                    return true;
        return false;
    }
    // Index of the body in aspect with the Sun; -1 until SetUp finds one.
    int partner = -1;
};

// Every section in its order, each block in its face, size and alignment.
TEST_F(NatalExport, SectionsInOrderWithTheirFormats)
{
    // 0xBFFF sets the low sixteen bits except 0x4000, so the cover, tables, texts and glyphs all
    // come out in one document.
    Run(0xBFFF);
    EXPECT_TRUE(messages.isEmpty());
    ASSERT_TRUE(view->pane.IsWindow());
    const QString text = Text();
    const char* order[] = {"Horóscopo Natal\r\npara\r\n", "Los planetas en casas y signos", "Aspectos", "Prólogo",
                           "Casa 1", "El Sol", "Sol en signo", "Sol en casa", "Sol con otro", "El otro",
                           "Otro con Sol", "Epílogo"};
    qsizetype last = -1;
    // indexOf returns -1 for a missing part, which is never greater than last, so absence fails
    // just like a wrong order. "Casa 1" finds the house title and not a table row, because the
    // rows put a tab after "Casa".
    for (const char* part : order) {
        const qsizetype at = text.indexOf(QString::fromUtf8(part));
        EXPECT_GT(at, last) << part;
        last = at;
    }
    EXPECT_TRUE(text.startsWith("Horóscopo Natal\r\npara\r\n"));
    EXPECT_EQ(FaceAt(0), "Times New Roman");
    EXPECT_EQ(FormatAt(0).fontPointSize(), 15.0);
    EXPECT_TRUE(CentredAt(0));
    // The cover glyph: the Sun's sign at 80 points.
    const qsizetype glyph = text.indexOf("\r\n\r\n") + 4;
    EXPECT_EQ(FaceAt(glyph), "Sigilla99");
    EXPECT_EQ(FormatAt(glyph).fontPointSize(), 80.0);

    // A body-text title keeps its two leading breaks in the text before it.
    const long title = text.indexOf("\r\n\r\nEl Sol\r\n");
    // title points at the first of two breaks of two characters each: +2 is the empty paragraph,
    // which must stay uncentred, and +4 is the "E" of "El Sol".
    EXPECT_FALSE(CentredAt(title + 2));
    EXPECT_TRUE(CentredAt(title + 4));
    EXPECT_EQ(FormatAt(title + 4).fontPointSize(), 15.0);
    // Skips the four characters of the breaks and the eight of "El Sol\r\n" to land on the glyph
    // line.
    const long line = title + 4 + 8;
    EXPECT_EQ(text.at(line), RichText::SymbolChar(Body(0)->m_Layout->GetGlyph(0)));
    EXPECT_EQ(FaceAt(line), "Sigilla99");
    const long body = text.indexOf("Texto del Sol.");
    // The glyph line holds exactly one character, followed by two breaks before the body.
    EXPECT_EQ(text.mid(line + 1, body - line - 1), "\r\n\r\n");
    EXPECT_EQ(FaceAt(body), "Times New Roman");
    EXPECT_EQ(FormatAt(body).fontPointSize(), 10.5);
    // A house title at 24 points, with its breaks.
    EXPECT_EQ(FormatAt(text.indexOf("Casa 1")).fontPointSize(), 24.0);

    // A body stored as rich text keeps its formatting; " {" is plain text.
    EXPECT_FALSE(text.contains("rtf1"));
    EXPECT_EQ(FormatAt(text.indexOf("Negrita")).fontWeight(), QFont::Bold);
    EXPECT_TRUE(text.contains(" {no es rtf}"));
    // The sign's glyph line: body glyph, 0x8A, position figures, sign glyph, 0x8B.
    const qsizetype signLine = text.indexOf("Sol en signo\r\n") + 14;
    EXPECT_EQ(text.at(signLine + 2), RichText::SymbolChar(0x8A));
}

TEST_F(NatalExport, OptionWords)
{
    // The cover alone, without a message.
    Run(0x0400);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(view->pane.IsWindow());
    EXPECT_TRUE(Text().endsWith(u'\n'));
    EXPECT_FALSE(Text().contains("El Sol"));
    // 0x8000 is clear here, so the cover must come without its symbol.
    EXPECT_FALSE(AnySymbolFace());

    // No section: the message and the pane closed.
    Run(0x8000 | 0x4000 | 0x0001);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Para este tema astrológico no existe ningún texto en la base de datos."));
    EXPECT_EQ(view->toggles, 1);
    EXPECT_FALSE(view->pane.IsWindow());

    // Without glyphs each body text gets one break more and no glyph line.
    messages.clear();
    Run(0x0020);
    EXPECT_TRUE(Text().startsWith("\r\n\r\nEl Sol\r\n\r\nTexto del Sol.")) << Text().left(40).toStdString();
    EXPECT_FALSE(AnySymbolFace());
    // Adds only the glyph bit to the word above, so any difference in the text comes from that
    // bit.
    Run(0x8020);
    EXPECT_TRUE(Text().startsWith("\r\n\r\nEl Sol\r\n" + QString(RichText::SymbolChar(Body(0)->m_Layout->GetGlyph(0))) +
                                  "\r\n\r\nTexto del Sol."));
    EXPECT_TRUE(messages.isEmpty());
}

// A body switched off is absent everywhere: its own texts and the aspects to it.
TEST_F(NatalExport, SwitchedOffBodyIsAbsentEverywhere)
{
    // The type is read before the chart is shown again without the partner, while the pair is
    // still known to have an aspect.
    const int type = model->GetCalc()->GetAspects()->GetAt(0, partner)->GetType();
    Body(partner)->SetVisible(0);
    ASSERT_EQ(model->ShowChart(0), 1);
    // With the type switched on again after ShowChart, a missing aspect text is due to the hidden
    // body and not to an inactive type.
    model->GetCalc()->GetAspects()->SetTypeSwitch(type, 1);
    model->GetCalc()->GetAspects()->ApplyTypeSwitches();
    Run(0xBFFF);
    const QString text = Text();
    EXPECT_TRUE(text.contains("El Sol"));
    for (const char* absent : {"El otro", "Sol con otro", "Otro con Sol"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
}

TEST_F(NatalExport, DatabaseErrorsAndEmptyDatabases)
{
    // As shipped: tables without texts.
    const QString filled = database;
    database = dir.filePath("vacia.adb");
    {
        // The block ends the life of the database object before Run reads the file.
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
    }
    // 0x33E8 leaves out 0x0400 (the cover) and 0x0002 (the tables), which write output even
    // without stored texts; with either set the document would not be empty.
    Run(0x33E8);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith("Para este tema"));
    EXPECT_FALSE(view->pane.IsWindow());

    messages.clear();
    database = dir.filePath("rota.adb");
    QFile broken(database);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file exists and can be opened, so the failure has to come from its content and not from
    // a missing path.
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    Run(0xBFFF);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "No se pudo leer la base de datos de textos " + database + ": no es una base de datos válida.");
    EXPECT_EQ(view->toggles, 1);
    EXPECT_FALSE(view->pane.IsWindow());

    // With a readable database after it the export stands on that one's texts, and says so.
    messages.clear();
    // The broken file stays first in line, so the message must still name it although the export
    // succeeds.
    fallbacks = {filled};
    Run(0xBFFF);
    fallbacks.clear();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "No se pudo leer la base de datos de textos " + database +
                               ": no es una base de datos válida; los textos son los de las demás bases de datos.");
    EXPECT_TRUE(view->pane.IsWindow());
    EXPECT_TRUE(Text().contains("Texto del Sol."));
    database = filled;
}

// The body and aspect tables in their text and glyph forms.
TEST_F(NatalExport, ChartDataTables)
{
    CKVAspects* aspects = model->GetCalc()->GetAspects();
    // Counts the aspect rows the table should hold: j starts above i, so a pair is counted once.
    // hide ends up as the last pair counted.
    int pairs = 0;
    CKVAspect* hide = nullptr;
    for (int i = 0; i < kBodyCount; ++i)
        for (int j = i + 1; j < kBodyCount; ++j)
            if (Body(i)->IsVisible() && Body(j)->IsVisible() && aspects->GetAt(i, j)->IsActive()) {
                ++pairs;
                hide = aspects->GetAt(i, j);
            }
    ASSERT_NE(hide, nullptr);
    // Hiding one active pair proves that the table leaves it out; the expected count drops by one
    // to match.
    hide->SetPairHidden(1);
    --pairs;
    int visible = 0;
    // First visible retrograde body, or -1 when the chart has none, in which case the retrograde
    // checks are skipped.
    int retrograde = -1;
    for (int b = 0; b < kBodyCount; ++b)
        if (Body(b)->IsVisible()) {
            ++visible;
            if (Body(b)->m_Retrograde && retrograde < 0)
                retrograde = b;
        }

    Run(0x0002);
    QStringList lines = Text().split("\r\n");
    // Stops the test before the indexed reads below could run past the end of the list.
    ASSERT_GE(lines.size(), 6 + visible + pairs);
    EXPECT_EQ(lines[0], "Los planetas en casas y signos");
    EXPECT_EQ(lines[1], "");
    EXPECT_TRUE(lines[2].startsWith(Body(0)->GetAbbreviation() + (Body(0)->m_Retrograde ? "r" : " ") + "  \t"));
    // m_House counts from 0, the printed house from 1.
    EXPECT_TRUE(lines[2].endsWith("\tCasa\t" + QString::number(Body(0)->m_House + 1)));
    EXPECT_EQ(lines[2 + visible], "");
    EXPECT_EQ(lines[3 + visible], "");
    EXPECT_EQ(lines[4 + visible], "Aspectos");
    // Six lines surround the rows, and the final break adds an empty string to the split. With 10
    // bodies and 12 pairs, "Aspectos" is lines[14] and the list has 6 + 10 + 12 + 1 = 29 entries.
    EXPECT_EQ(lines.size(), 6 + visible + pairs + 1);
    if (retrograde >= 0) {
        EXPECT_TRUE(Text().contains(Body(retrograde)->GetAbbreviation() + "r  \t"));
    }
    EXPECT_EQ(FaceAt(Text().indexOf(lines[2])), "Courier New");

    // The same table with glyphs: the row count must not change, only the content and face of the
    // rows.
    Run(0x8002);
    lines = Text().split("\r\n");
    EXPECT_EQ(lines.size(), 6 + visible + pairs + 1);
    const QString sun = lines[2];
    EXPECT_EQ(sun.at(0), RichText::SymbolChar(Body(0)->m_Layout->GetGlyph(0)));
    EXPECT_TRUE(sun.contains(QString(RichText::SymbolChar('t')) + RichText::SymbolChar(' ')));
    EXPECT_EQ(FaceAt(Text().indexOf(sun)), "Sigilla99");
    if (retrograde >= 0) {
        EXPECT_TRUE(Text().contains(QString(RichText::SymbolChar(Body(retrograde)->m_Layout->GetGlyph(retrograde))) +
                                    RichText::SymbolChar('K')));
    }
}

// The vocational chart writes only the houses switched on for it.
TEST_F(NatalExport, VocationalHousesFollowTheirSwitches)
{
    // Keys 37 to 48 stand for houses 1 to 12. The body "x" keeps the later count of "Casa " to
    // titles alone.
    for (int h = 0; h < 12; ++h)
        AddText(37 + h, 0, 0, QStringLiteral("Casa %1").arg(h + 1), "x");
    g_PrintOptions[0] = 0x2000;
    FakeExportView natal(model.get(), database);
    CFactorTexts texts({database});
    CExportObjects(&natal).WriteHouseTexts(texts, 2);
    EXPECT_EQ(natal.pane.GetText().count("Casa "), 12);

    ASSERT_EQ(model->ShowChart(14), 1);
    // The switches are indexed from 0, so 5 and 9 select houses 6 and 10.
    g_VocationOptions.fill(0);
    g_VocationOptions[5] = g_VocationOptions[9] = 1;
    FakeExportView vocational(model.get(), database);
    CExportObjects(&vocational).WriteHouseTexts(texts, 2);
    const QString text = vocational.pane.GetText();
    EXPECT_EQ(text.count("Casa "), 2);
    EXPECT_TRUE(text.indexOf("Casa 6") < text.indexOf("Casa 10"));
}

}  // namespace

namespace {

// Transit tables: the moving bodies in the natal houses, every pair once, the moving body first.
TEST_F(ExportTest, TransitChartDataTables)
{
    ASSERT_EQ(model->ShowChart(6), 1);
    CKVCalc* calc = model->GetCalc();
    CKVAspects* aspects = calc->GetAspects();
    int visible = 0, pairs = 0;
    QString firstRow;
    // Here i is a natal body and j a moving one. They come from two separate sets, so j runs over
    // the full range, including j == i, instead of starting above i as in the natal table.
    for (int i = 0; i < kBodyCount; ++i) {
        visible += calc->GetPlanets2()->GetAt(i)->IsVisible() ? 1 : 0;
        for (int j = 0; j < kBodyCount; ++j) {
            const CKVAspect* aspect = aspects->GetAt(i, j);
            if (!calc->GetPlanets()->GetAt(i)->IsVisible() || !calc->GetPlanets2()->GetAt(j)->IsVisible() ||
                !aspect->IsActive() || aspect->IsPairHidden())
                continue;
            // The first pair met also fixes the expected row order: natal bodies in the outer
            // loop, moving bodies in the inner one, though the moving body is printed first.
            if (++pairs == 1)
                firstRow = calc->GetPlanets2()->GetAt(j)->GetAbbreviation() + u' ' + aspect->GetTypeAbbreviation() +
                           u' ' + calc->GetPlanets()->GetAt(i)->GetAbbreviation() + u'\t';
        }
    }
    ASSERT_GT(pairs, 0);
    g_PrintOptions[0] = 0x0002;
    FakeExportView transit(model.get(), database);
    CExportObjects(&transit).WriteTransitChartData();
    const QStringList lines = transit.pane.GetText().split("\r\n");
    // Body rows start at lines[3] and pair rows at 7 + visible; the final break adds one empty
    // entry. With 10 bodies and 20 pairs that makes 38 lines, "Aspectos" at 15 and the first pair
    // at 17.
    ASSERT_EQ(lines.size(), 8 + visible + pairs);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Los planetas en casas y signos");
    const CKVPlanet* moving = calc->GetPlanets2()->GetAt(0);
    EXPECT_TRUE(lines[3].endsWith("\tCasa\t" + QString::number(moving->m_OtherHouse + 1)));
    EXPECT_TRUE(lines[3].contains(moving->GetHousePositionText2()));
    EXPECT_EQ(lines[5 + visible], "Aspectos");
    EXPECT_TRUE(lines[7 + visible].startsWith(firstRow)) << lines[7 + visible].toStdString();
}

}  // namespace

namespace {

// The natal export of the three samples with a text for every TextID, recorded as RTF. Run with
// ORVANTA_RECORD set to write the recording again.
TEST_F(ExportTest, NatalExportStaysAsRecorded)
{
    const QLocale previous;
    // A fixed default locale keeps locale-dependent formatting from varying with the machine, as
    // the output is compared byte for byte. The previous locale is put back at the end.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    FillAllTexts(database, QStringLiteral("AstroTexte"), QStringLiteral("Texto"));
    const std::pair<const char*, uint32_t> cases[] = {
        {"Einstein Albert", 0xBFFF}, {"Ejemplo Lucia", 0xBFFF}, {"Muestra Sofia", 0x37EA}};
    // The third word, 0x37EA, lacks 0x8000, so the recordings cover a document without glyphs as
    // well.
    for (const auto& [sample, options] : cases) {
        SCOPED_TRACE(sample);
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/%1.kvd").arg(QString::fromUtf8(sample)), *model);
        ASSERT_TRUE(loaded.Ok());
        ASSERT_EQ(model->ShowChart(0), 1);
        Run(options);
        ASSERT_TRUE(view->pane.IsWindow());
        const QString path = dir.filePath("natal.rtf");
        ASSERT_EQ(CRichConnect().StreamOutToFile(view->pane, SF_RTF, path), 0);
        QFile made(path);
        ASSERT_TRUE(made.open(QIODevice::ReadOnly));
        const QByteArray rtf = made.readAll();
        // section(' ', 1) drops the first word of the sample name, so "Ejemplo Lucia" is compared
        // with natal-Lucia.rtf.
        QFile recorded(QStringLiteral(ORVANTA_FIXTURES "/export/natal-%1.rtf").arg(QString::fromUtf8(sample).section(u' ', 1)));
        // When recording, the new output replaces the stored file and the comparison is skipped,
        // so such a run proves nothing about the content.
        if (qEnvironmentVariableIsSet("ORVANTA_RECORD")) {
            ASSERT_TRUE(recorded.open(QIODevice::WriteOnly));
            recorded.write(rtf);
            continue;
        }
        ASSERT_TRUE(recorded.open(QIODevice::ReadOnly)) << qPrintable(recorded.fileName());
        // Compares inside EXPECT_TRUE so that a mismatch prints the short message instead of two
        // whole RTF documents.
        EXPECT_TRUE(recorded.readAll() == rtf) << "the natal export differs from its recording";
    }
    QLocale::setDefault(previous);
}

}  // namespace

namespace {

// Every title and glyph line is centred and every text flush left: the centring of a title never
// reaches the paragraph before it (the end of a house text, of the prologue, of a sign text), in
// the natal, midpoint and short readings alike.
TEST_F(ExportTest, OnlyTitlesAreCentred)
{
    // Each pair gives a chart kind and the kind of text table that its texts are stored in.
    const std::pair<int, int> kinds[] = {{0, 2}, {12, 11}, {13, 0}};
    for (const auto& [kind, textKind] : kinds) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(model->ShowChart(kind), 1);
        FillAllTexts(database, TextTableName(textKind), QStringLiteral("Texto"));
        Run(0xBFFF);
        ASSERT_TRUE(view->pane.IsWindow());
        int titles = 0, texts = 0;
        for (QTextBlock block = view->pane.GetDocument()->begin(); block.isValid(); block = block.next()) {
            // Tests the horizontal bit alone, because the alignment value may carry vertical flags
            // too.
            const bool centred = (block.blockFormat().alignment() & Qt::AlignHCenter) != 0;
            if (block.text().startsWith(QStringLiteral("Título"))) {
                ++titles;
                EXPECT_TRUE(centred) << block.text().toStdString();
            } else if (block.text().startsWith(QStringLiteral("Texto"))) {
                ++texts;
                EXPECT_FALSE(centred) << block.text().toStdString();
            }
        }
        // Guards against an empty pass: without enough titles, or with a title lacking its text,
        // the checks in the loop would prove little.
        EXPECT_GT(titles, 20);
        EXPECT_EQ(texts, titles);
    }
}

// Where each column of a row begins, past each run of tabs: the row laid out on one line in its
// faces and with its paragraph's tab stops.
std::vector<double> ColumnStarts(const QTextDocument& document, const QTextBlock& block)
{
    const QString text = block.text();
    QTextLayout layout(text, document.defaultFont());
    QTextOption option;
    // Uses the paragraph's own stops, with the document's default distance for tabs beyond the
    // last of them, as in the pane.
    option.setTabs(block.blockFormat().tabPositions());
    option.setTabStopDistance(document.defaultTextOption().tabStopDistance());
    layout.setTextOption(option);
    // The block's character formats bring in the real faces; measured in the default font, the
    // text before a tab would have another width and could reach a different stop.
    layout.setFormats(block.textFormats());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough that the row never wraps, so every x is measured on one line.
    line.setLineWidth(1e6);
    layout.endLayout();
    std::vector<double> starts;
    for (int i = 0; i < text.size(); ++i) {
        // Only the last tab of a run counts. In "a\t\tb" the tab at 1 is skipped, and the one at 2
        // gives the x of index 3, where "b" begins.
        if (text[i] != u'\t' || (i + 1 < text.size() && text[i + 1] == u'\t'))
            continue;
        starts.push_back(line.cursorToX(i + 1));
    }
    return starts;
}

// The tables of positions, aspects and midpoints, with glyphs and with names, stand in columns:
// every row's column begins where the row above has it, however long the values before it.
TEST_F(ExportTest, TableColumnsLineUp)
{
    for (const int kind : {0, 6, 12}) {
        for (const uint32_t glyphs : {0x8000u, 0u}) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << ", glyphs " << glyphs);
            ASSERT_EQ(model->ShowChart(kind), 1);
            Run(0x0002 | glyphs);
            ASSERT_TRUE(view->pane.IsWindow());
            QTextDocument& document = *view->pane.GetDocument();
            int tables = 0, rows = 0;
            std::vector<double> above;
            for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
                // A paragraph without tabs ends the current table. Clearing above keeps the next
                // table from being compared with this one, and further paragraphs without tabs
                // count nothing more.
                if (!block.text().contains(u'\t')) {
                    tables += above.empty() ? 0 : 1;
                    above.clear();
                    continue;
                }
                const std::vector<double> starts = ColumnStarts(document, block);
                for (std::size_t c = 0; c < std::min(starts.size(), above.size()); ++c)
                    EXPECT_DOUBLE_EQ(starts[c], above[c]) << "column " << c << " of " << block.text().toStdString();
                // A shorter row does not replace the reference: after a row with three columns,
                // one with two is checked on those two, and the next row is still checked on all
                // three.
                if (starts.size() >= above.size())
                    above = starts;
                ++rows;
            }
            // A table that runs to the end of the document has no closing paragraph, so it is
            // added here. Kind 12 has a single table, the others have positions and aspects.
            EXPECT_EQ(tables + (above.empty() ? 0 : 1), kind == 12 ? 1 : 2);
            EXPECT_GT(rows, 10);
        }
    }
}

}  // namespace
