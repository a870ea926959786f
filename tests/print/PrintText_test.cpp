// The text part of a printout: the flow of texts into lines, their pages and the contents, and
// the interpretation sections read from a small text database of the test's own.
#include <gtest/gtest.h>

#include "PrintFixture.h"
#include "TestPrinter.h"
#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartFile.h"
#include "model/ChartFixture.h"
#include "model/Globals.h"
#include "model/KVAspect.h"
#include "model/KVAspectLayout.h"
#include "model/KVCalc.h"
#include "model/KVHouse.h"
#include "model/KVPlanet.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/Services.h"
#include "platform/gui/GdiConstants.h"
#include "platform/gui/PrintInfo.h"
#include "print/Print.h"
#include "print/PrintDocument.h"
#include "print/PrintObject.h"
#include "print/PrintSettings.h"
#include "support/ScriptedModal.h"
#include "texts/ExportParts.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {
// The zoom percentage sits in the upper sixteen bits of the option word, so 100 becomes 0x640000
// and the option bits below can be or-ed in without touching it.
constexpr uint32_t kZoom100 = 100u << 16;
// The mask leaves out 0x4, 0x10 and 0x400, so a test that wants the contents or the cover has to
// add those bits itself.
constexpr uint32_t kAllTexts = 0x33E8;   // every text section, no pages

// The flow keeps a flat list of strings in which these tags stand between the drawable lines: a
// style tag sets the kind of the lines after it, and the enter tag asks for vertical space.
const QString kTitle = QStringLiteral("<TITLE>");
const QString kText = QStringLiteral("<TEXT>");
const QString kSign = QStringLiteral("<SIGN>");
const QString kSubtitle = QStringLiteral("<SUBTITLE>");
const QString kEnter = QStringLiteral("<ENTER>");

// A layout whose text part is what the test hands it; with option 0x400 it has a cover page.
class TextLayout : public CPrint
{
public:
    using CPrint::CreateTextFonts;
    using CPrint::m_lines;
    using CPrint::TextFonts;
    // Stands in for the text part of the job when it is set; left empty, the job runs the real
    // section printing, which is what the tests with a database rely on.
    std::function<void(TextLayout&)> texts;

    // One fixed word makes the cover recognisable, since the text of the first recorded page must
    // then equal exactly that word.
    void DrawCoverPage() override { GetDC()->TextOut(GetFrame().left, GetFrame().top, QStringLiteral("portada")); }
    void PrintTexts() override
    {
        // An empty function is the switch between the two kinds of test. A hook that does nothing
        // is not the same as none: only the latter reaches the base class.
        if (texts)
            texts(*this);
        else
            CPrint::PrintTexts();
    }
    // Sets up the page geometry and the printer as a job does, with nothing recorded.
    void Start(CDC* printer)
    {
        // The whole job runs here only for its side effects, so the option word is kept and put
        // back, and whatever the job leaves in it cannot change what the test does next.
        const uint32_t options = g_PrintOptions[0];
        CPrintInfo info;
        // The test's own hook is moved aside and a hook that does nothing takes its place.
        // Clearing it instead would send the job into the base class and its database texts.
        auto keep = std::move(texts);
        texts = [](TextLayout&) {};
        BuildPages(&info, printer);
        texts = std::move(keep);
        g_PrintOptions[0] = options;
    }
    // Gives the width of a line in the units of the page frame, so that it can be compared with
    // the frame's left and right directly.
    int Width(const QString& line, CFont& font)
    {
        // The map mode is set before measuring because extents come back in logical units. In this
        // mode a unit is a tenth of a millimetre and y grows upwards, so a place further down the
        // page has the smaller y.
        GetDC()->SetMapMode(MM_LOMETRIC);
        CFont* old = GetDC()->SelectObject(&font);
        const int width = GetDC()->GetTextExtent(line).cx;
        // The former font goes back before returning, so the caller's font is not left selected in
        // the context when it is destroyed.
        GetDC()->SelectObject(old);
        return width;
    }
    int Height(CFont& font) { return HeightOf(QStringLiteral("<TITLE>"), font); }
    // Measures like Width but returns the vertical extent. Tests subtract it from a y to get the
    // foot of a line or the place of the next one.
    int HeightOf(const QString& line, CFont& font)
    {
        GetDC()->SetMapMode(MM_LOMETRIC);
        CFont* old = GetDC()->SelectObject(&font);
        const int height = GetDC()->GetTextExtent(line).cy;
        GetDC()->SelectObject(old);
        return height;
    }
};

// The text of every recorded page.
QStringList Pages(const CPrint& layout)
{
    // Index 0 is the first recorded page, so the page that prints number n is found at index n -
    // 1.
    QStringList pages;
    for (int n = 0; n < layout.GetPages()->GetPageCount(); ++n)
        pages << PageText(layout.GetPages()->GetPage(n));
    return pages;
}

// The vertical place of each drawn line of a page.
std::vector<std::pair<QString, int>> Placed(const CMetaFile& page)
{
    // Only text records count and they stay in drawing order; the second argument of such a record
    // is its y. A test can therefore tell the first line drawn from the second by index.
    std::vector<std::pair<QString, int>> lines;
    for (const MetaRecord& r : page.Records())
        if (r.op == MetaOp::TextOut)
            lines.emplace_back(r.text, r.args.at(1));
    return lines;
}

// Tests of the flow alone: they feed lines or texts to a layout without a document, on a fixed
// paper, font and margin, so that breaks and page counts can be worked out from measured sizes.
class TextFlow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The option word is global and shared by all print tests, so it is kept here for TearDown
        // to restore.
        saved = g_PrintOptions[0];
        // Equal margins, the default font and one paper code are set before every test, because
        // line breaks and page breaks both follow from them.
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings().paperCode = 9;
        // Zoom with no option bits means neither cover nor contents; tests that need them set the
        // word again before building.
        g_PrintOptions[0] = kZoom100;
    }
    void TearDown() override { g_PrintOptions[0] = saved; }
    uint32_t saved = 0;
    Printer300 printer;
};
} // namespace

TEST_F(TextFlow, TypesBreaksAndBlankLines)
{
    // Each case gives the type number, the text handed in and the complete list of lines expected
    // from it, tags included.
    struct Case {
        int type;
        QString text;
        QStringList lines;
    };
    const QString glyph = QString(QChar(char16_t(0x8A)));
    // Types 1, 2, 3 and 7 end with an enter tag while 4, 5 and 6 leave it out, so something else
    // can follow closely. Numbers outside 1 to 7 add nothing at all. In a body a single break only
    // starts a new line, but an empty line gives an enter tag followed by an empty string.
    const Case cases[] = {
        {2, QStringLiteral("A\r\n\r\nB"), {kText, QStringLiteral("A"), kEnter, QString(), QStringLiteral("B"), kEnter}},
        // A bare line feed breaks the line as CR LF does and is never drawn.
        {2, QStringLiteral("A\n\nB"), {kText, QStringLiteral("A"), kEnter, QString(), QStringLiteral("B"), kEnter}},
        {2, QStringLiteral("A\r\nB"), {kText, QStringLiteral("A"), QStringLiteral("B"), kEnter}},
        {2, QStringLiteral("A\nB"), {kText, QStringLiteral("A"), QStringLiteral("B"), kEnter}},
        {1, QStringLiteral("Título"), {kTitle, QStringLiteral("Título"), kEnter}},
        {3, glyph, {kSign, glyph, kEnter}},
        {4, QStringLiteral("Título"), {kTitle, QStringLiteral("Título")}},
        {5, QStringLiteral("Sub"), {kSubtitle, QStringLiteral("Sub")}},
        {6, glyph, {kSign, glyph}},
        {7, QStringLiteral("Sub"), {kSubtitle, QStringLiteral("Sub"), kEnter}},
        {0, QStringLiteral("nada"), {}},
        {8, QStringLiteral("nada"), {}},
    };
    for (const Case& c : cases) {
        // A fresh layout for every case, since AddText appends to the lines already there and the
        // comparison is with the whole list.
        TextLayout layout;
        layout.Start(&printer.dc);
        layout.AddText(c.type, c.text);
        EXPECT_EQ(layout.GetLines(), c.lines) << c.type << " " << c.text.toStdString();
    }
}

// Checks the break from both sides: no line is wider than the frame, and no line stops earlier
// than it had to.
TEST_F(TextFlow, WrapsAtTheLastBlankThatFits)
{
    TextLayout layout;
    layout.Start(&printer.dc);
    TextLayout::TextFonts fonts;
    layout.CreateTextFonts(fonts);
    // The frame's width is the limit for each line, in the same units that Width returns.
    const int limit = layout.GetFrame().right - layout.GetFrame().left;
    QString text;
    // The numbers run from 0 to 413, so words have different lengths and the breaks do not fall at
    // one regular place.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("palabra%1 ").arg(i * 7);
    text += QStringLiteral("fin");
    layout.AddText(2, text);
    QStringList lines = layout.GetLines();
    // Style tag, enter tag and at least two body lines: with fewer there would have been no break
    // to examine.
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines.takeFirst(), kText);
    EXPECT_EQ(lines.takeLast(), kEnter);
    // The blank at a break stays at the end of its line, so joining the lines without a separator
    // must give back the text exactly, with nothing dropped or doubled.
    EXPECT_EQ(lines.join(QString()), text);
    for (int k = 0; k < lines.size(); ++k) {
        EXPECT_LE(layout.Width(lines[k], fonts.text), limit) << k;
        // The next line's first word would not have fitted.
        if (k + 1 < lines.size()) {
            // Takes the following line's first word with one blank after it, because a word is
            // fitted together with its blank.
            const QString next = lines[k + 1].section(u' ', 0, 0) + u' ';
            EXPECT_GT(layout.Width(lines[k] + next, fonts.text), limit) << k;
        }
    }

    // A word wider than the frame stands alone after an empty line.
    TextLayout wide;
    wide.Start(&printer.dc);
    // Four hundred wide letters cannot fit in the frame and offer no blank to break at.
    const QString word(400, u'm');
    wide.AddText(2, QStringLiteral("corta ") + word);
    // The break falls before the long word, so what stood ahead of it becomes a line of its own.
    // With nothing ahead, as in the next layout, that line is the empty string.
    EXPECT_EQ(wide.GetLines(), (QStringList{kText, QStringLiteral("corta "), word, kEnter}));
    TextLayout alone;
    alone.Start(&printer.dc);
    alone.AddText(2, word);
    EXPECT_EQ(alone.GetLines(), (QStringList{kText, QString(), word, kEnter}));
}

TEST_F(TextFlow, EnterAtThePageTopAddsNoSpace)
{
    TextLayout layout;
    layout.texts = [](TextLayout& l) {
        // The lines are set directly, past AddText, to put an enter tag before anything has been
        // drawn on the page.
        l.m_lines = QStringList{kText, kEnter, QStringLiteral("uno"), kEnter, QStringLiteral("dos")};
    };
    CPrintInfo info;
    layout.BuildPages(&info, &printer.dc);
    ASSERT_EQ(layout.GetPages()->GetPageCount(), 1);
    const auto placed = Placed(layout.GetPages()->GetPage(0));
    // Exactly two text records, so neither an empty line nor a page number has been drawn.
    ASSERT_EQ(placed.size(), 2u) << "the first text page carries no number";
    const int top = layout.GetFrame().top;
    // The leading enter tag moved nothing: the first line still starts at the top edge of the
    // frame.
    EXPECT_EQ(placed[0].second, top);
    TextLayout::TextFonts fonts;
    layout.CreateTextFonts(fonts);
    // Two line heights below the top: one for the first line itself and one for the enter tag,
    // which does count once something stands above it.
    EXPECT_EQ(placed[1].second, top - 2 * layout.HeightOf(QStringLiteral("uno"), fonts.text));
}

TEST_F(TextFlow, ATitleMovesOnWithWhatFollowsIt)
{
    // Body lines fill the page until a two-line title's first line and five more title lines fit,
    // or just not; a title that begins on a page ends there.
    TextLayout probe;
    // A layout used only for measuring: after Start its frame and fonts are those the real jobs
    // below will have.
    probe.Start(&printer.dc);
    TextLayout::TextFonts fonts;
    probe.CreateTextFonts(fonts);
    const int body = probe.HeightOf(QStringLiteral("x"), fonts.text);
    const int title = probe.Height(fonts.title);
    // The top minus the bottom is positive because y grows upwards.
    const int room = probe.GetFrame().top - probe.GetFrame().bottom;
    // Rounding down gives the largest number of body lines that still leaves six title heights.
    // With a room of 2000, a title of 60 and a body line of 40 it is 1640 / 40 = 41: 41 lines
    // leave 360, just enough, and 42 leave 320, too little.
    const int fits = (room - 6 * title) / body;
    // 0x400 brings the cover and 0x4 the contents, so the text pages begin at index 1 and the
    // title's page number can be read from the contents.
    g_PrintOptions[0] = kZoom100 | 0x404;
    // Both sides of the limit are tried: the title stays with the first count and moves to the
    // next page with the second.
    for (const int filled : {fits, fits + 1}) {
        TextLayout layout;
        layout.texts = [&](TextLayout& l) {
            l.m_lines = QStringList{kText};
            for (int k = 0; k < filled; ++k)
                l.m_lines << QStringLiteral("x");
            // Two lines under one title tag make a single title, and the body after it must land
            // on the same page as both.
            l.m_lines << kTitle << QStringLiteral("Primera") << QStringLiteral("Segunda") << kText
                      << QStringLiteral("cuerpo");
        };
        CPrintInfo info;
        layout.BuildPages(&info, &printer.dc);
        const QStringList pages = Pages(layout);
        const bool moved = filled > fits;
        const int titlePage = moved ? 2 : 1;   // among the text pages, after the cover
        // Cover, one text page and contents make three; a title that moves on adds a second text
        // page.
        ASSERT_GE(pages.size(), 3 + (moved ? 1 : 0)) << filled;
        // The page text runs its records together without a blank, whereas the contents join the
        // lines of a title with one; hence the two spellings here and below.
        EXPECT_TRUE(pages[titlePage].contains(QStringLiteral("PrimeraSegunda"))) << filled;
        EXPECT_TRUE(pages[titlePage].contains(QStringLiteral("cuerpo"))) << filled;
        // The contents hold printed page numbers, which start at 1 with the cover, so index 1 is
        // listed as 2 and index 2 as 3.
        EXPECT_EQ(layout.GetContents(),
                  (QStringList{QStringLiteral("Primera Segunda"), QString::number(titlePage + 1)}));
    }
}

TEST_F(TextFlow, PagesAreNumberedAndTheContentsNameThem)
{
    // Eighty titles with short bodies: several text pages and contents over two pages.
    g_PrintOptions[0] = kZoom100 | 0x404;
    TextLayout layout;
    layout.texts = [](TextLayout& l) {
        // Each section has a title and a body with an empty line in it, so enter tags also fall
        // near page ends.
        for (int k = 1; k <= 80; ++k) {
            l.AddText(1, QStringLiteral("Sección %1").arg(k));
            l.AddText(2, QStringLiteral("Texto de la sección %1.\r\n\r\nSegundo párrafo.").arg(k));
        }
    };
    CPrintInfo info;
    layout.BuildPages(&info, &printer.dc);
    const QStringList pages = Pages(layout);
    const QStringList contents = layout.GetContents();
    // The contents are a flat list of pairs, a title followed by its page number, so eighty titles
    // give 160 entries.
    ASSERT_EQ(contents.size(), 160);
    EXPECT_EQ(pages.first(), QStringLiteral("portada"));
    EXPECT_FALSE(pages.first().contains(QStringLiteral("- 1 -")));
    // The cover is counted but not numbered. Every later page, contents included, prints its index
    // plus one.
    for (int k = 1; k < pages.size(); ++k)
        EXPECT_TRUE(pages[k].contains(QStringLiteral("- %1 -").arg(k + 1))) << k;
    int firstContents = -1;
    // The search stops at the first page with the heading; all pages from there on belong to the
    // contents.
    for (int k = 0; k < pages.size() && firstContents < 0; ++k)
        if (pages[k].contains(QStringLiteral("Contenido")))
            firstContents = k;
    // Index 0 is the cover, so a value above 1 proves at least one text page in between.
    ASSERT_GT(firstContents, 1);
    EXPECT_GE(pages.size() - firstContents, 2) << "the contents go on over a second page";
    for (int k = firstContents + 1; k < pages.size(); ++k)
        EXPECT_FALSE(pages[k].contains(QStringLiteral("Contenido"))) << "no heading on a continued page";
    for (int k = 0; k < contents.size(); k += 2) {
        const int page = contents[k + 1].toInt();
        ASSERT_GT(page, 1);
        // The zero-based index of the first contents page equals the printed number of the last
        // text page: with the contents at index 5, the text pages print 2 to 5.
        ASSERT_LE(page, firstContents);
        // Goes from the printed number back to the index and looks for the title on that very
        // page.
        EXPECT_TRUE(pages[page - 1].contains(contents[k])) << contents[k].toStdString();
    }
    // The job reports its page count through the print info, and it must agree with what was
    // recorded, cover and contents included.
    EXPECT_EQ(info.GetMaxPage(), unsigned(pages.size()));

    // Without a page before them the first text page carries no number.
    g_PrintOptions[0] = kZoom100;
    TextLayout bare;
    // The same eighty sections again, so only the option word differs between the two jobs.
    bare.texts = layout.texts;
    bare.BuildPages(&info, &printer.dc);
    const QStringList barePages = Pages(bare);
    ASSERT_GE(barePages.size(), 2);
    EXPECT_FALSE(barePages[0].contains(QStringLiteral("- 1 -")));
    EXPECT_TRUE(barePages[1].contains(QStringLiteral("- 2 -")));
    EXPECT_FALSE(barePages.join(QString()).contains(QStringLiteral("Contenido"))) << "no contents without 0x4";
}

// The contents' last row or two do not take a page of their own: the listing's lines close up onto
// the page before, every row's foot still inside the frame; a third row keeps the page.
TEST_F(TextFlow, ContentsLeaveNoPageToARowOrTwo)
{
    g_PrintOptions[0] = kZoom100 | 0x404;
    // The rows of the contents on each of their pages.
    const auto contents = [&](int sections) {
        TextLayout layout;
        layout.texts = [sections](TextLayout& l) {
            for (int k = 1; k <= sections; ++k) {
                l.AddText(1, QStringLiteral("Sección %1").arg(k));
                l.AddText(2, QStringLiteral("Texto."));
            }
        };
        CPrintInfo info;
        layout.BuildPages(&info, &printer.dc);
        TextLayout::TextFonts fonts;
        layout.CreateTextFonts(fonts);
        // The line height is measured in the text font, to find the foot of a row from the y at
        // its top.
        const int line = layout.HeightOf(QStringLiteral("Sección 1"), fonts.text);
        std::vector<int> rows;
        for (int n = 0; n < layout.GetPages()->GetPageCount(); ++n) {
            const CMetaFile& page = layout.GetPages()->GetPage(n);
            // Pages before the heading are skipped. Once one count is in the list every further
            // page is taken, because a continued contents page has no heading to recognise it by.
            if (rows.empty() && !PageText(page).contains(QStringLiteral("Contenido")))
                continue;
            int count = 0;
            for (const auto& [text, y] : Placed(page)) {
                // Only the title of a row is counted; the heading and the numbers are separate
                // records and would spoil the count.
                if (!text.startsWith(QStringLiteral("Sección ")))
                    continue;
                ++count;
                // The foot is the top minus the height, and it must not fall below the bottom edge
                // even when the lines have closed up.
                EXPECT_GE(y - line, layout.GetFrame().bottom) << text.toStdString();
            }
            rows.push_back(count);
        }
        return rows;
    };
    // Eighty rows overflow onto a second page, so the first count is the number of rows a page
    // takes at normal spacing.
    const std::vector<int> full = contents(80);
    ASSERT_EQ(full.size(), 2u);
    const int page = full[0];
    // One or two rows more than a page takes must still come out as a single page holding all of
    // them.
    for (const int stray : {1, 2})
        EXPECT_EQ(contents(page + stray), std::vector<int>{page + stray}) << stray;
    // Three rows over are enough for a second page, and the first goes back to its normal count.
    EXPECT_EQ(contents(page + 3), (std::vector<int>{page, 3}));
}

namespace {
// Keeps the calls that set the range or the position as text in their order, but only counts the
// steps, so the expected list stays short however many bodies are shown.
class RecordedProgress : public IProgress
{
public:
    void SetRange(int lo, int hi) override { calls << QStringLiteral("range %1 %2").arg(lo).arg(hi); }
    void Step() override { ++steps; }
    void SetPos(int pos) override { calls << QStringLiteral("pos %1").arg(pos); }
    void End() override { calls << QStringLiteral("end"); }
    QStringList calls;
    int steps = 0;
};

// Tests of the interpretation sections with a real chart and a text database that starts empty, so
// that a text can only come from a record the test has put in.
class TextSections : public fixture::ChartTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, since the chart is loaded into the model it provides.
        ChartTest::SetUp();
        saved = g_PrintOptions[0];
        g_PaperMargins = CRect(1500, 1500, 1500, 1500);
        g_PrinterFont = DefaultPrinterFont();
        SavePrinterFontAndMargins();
        AfxGetPrinterSettings().paperCode = 9;
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd"), *model);
        ASSERT_TRUE(loaded.Ok()) << qPrintable(loaded.message);
        ASSERT_EQ(model->ShowChart(0), 1);
        // The database lies in a temporary directory that goes away with the fixture, so every
        // test starts from empty tables.
        database = dir.filePath(QStringLiteral("textos.adb"));
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
        // The installed progress is a member of this fixture, so TearDown has to put the former
        // one back before the fixture is destroyed.
        previous = InstallProgress(&progress);
    }
    void TearDown() override
    {
        InstallProgress(previous);
        g_PrintOptions[0] = saved;
    }
    // Writes one record, whose identifier is made from up to three keys: a body or house, then a
    // sign, house or aspect, then a second body. Zero fills the places not used.
    void AddText(int a, int b, int c, const QString& title, const QString& body = QStringLiteral("Cuerpo."))
    {
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        db.Execute(QStringLiteral("INSERT INTO AstroTexte VALUES (?, ?, ?)"), {MakeTextId(a, b, c), title, body});
    }
    // Runs a job with the options; message boxes are answered and kept.
    std::unique_ptr<TextLayout> Print(uint32_t options, const QString& path = QString(),
                                      const QStringList& fallbacks = QStringList())
    {
        g_PrintOptions[0] = kZoom100 | options;
        auto layout = std::make_unique<TextLayout>();
        // The fixture holds the document because the layout goes on pointing to it after this
        // returns; the next call replaces it.
        document = std::make_unique<ChartPrintDocument>(model.get(), path.isEmpty() ? database : path);
        document->fallbacks = fallbacks;
        layout->SetDocument(document.get());
        // Any message box raised while the scope lives is answered with OK and its text kept, so a
        // job cannot stop and wait for a user.
        ModalHook::Scope scope([this](const ModalRequest& request) {
            messages << request.text;
            return ModalAnswer(IDOK);
        });
        CPrintInfo info;
        layout->BuildPages(&info, &printer.dc);
        return layout;
    }
    CKVCalc* Calc() { return model->GetCalc(); }
    CKVPlanet* Body(int index) { return Calc()->GetPlanet(index); }
    // Two shown bodies i < j with an aspect of a shown type.
    bool FindAspect(int& i, int& j, int& type)
    {
        for (i = 0; i < kBodyCount; ++i)
            for (j = i + 1; j < kBodyCount; ++j) {
                const CKVAspect* aspect = Calc()->GetAspects()->GetAt(i, j);
                type = aspect->GetType();
                if (type != kNoAspect && aspect->IsActive() && Body(i)->IsVisible() && Body(j)->IsVisible())
                    return true;
            }
        return false;
    }

    uint32_t saved = 0;
    QTemporaryDir dir;
    QString database;
    Printer300 printer;
    std::unique_ptr<ChartPrintDocument> document;
    RecordedProgress progress;
    IProgress* previous = nullptr;
    QStringList messages;
};

QStringList Titles(const CPrint& layout)
{
    QStringList titles;
    // Even entries are titles and odd ones page numbers. The list is filled even when no contents
    // page is printed, so titles can be checked without option 0x4.
    for (int k = 0; k < layout.GetContents().size(); k += 2)
        titles << layout.GetContents()[k];
    return titles;
}
} // namespace

TEST_F(TextSections, EverySectionInItsPlace)
{
    CKVPlanet* sun = Body(0);
    ASSERT_TRUE(sun->IsVisible());
    // House indices start at 0, so 9 is the tenth house, and the text for its cusp is keyed by the
    // sign found there.
    const int cuspSign = Calc()->GetHouses()->GetAt(9).m_Sign;
    const int sunSign = sun->m_Sign % 12;
    const int sunHouse = sun->m_House;
    int i = 0, j = 0, type = 0;
    ASSERT_TRUE(FindAspect(i, j, type));
    // The records go in out of printing order, so the order found later can only come from the
    // sections and not from the table.
    AddText(52, 0, 0, QStringLiteral("Epílogo"));
    AddText(g_BodyTextKeys[1], 0, 0, QStringLiteral("La Luna"));
    AddText(g_BodyTextKeys[i], g_AspectTextKeys[type], g_BodyTextKeys[j], QStringLiteral("Aspecto"));
    AddText(g_BodyTextKeys[0], g_HouseTextKeys[sunHouse], 0, QStringLiteral("Sol en casa"));
    AddText(g_BodyTextKeys[0], g_SignTextKeys[sunSign], 0, QStringLiteral("Sol en signo"));
    AddText(g_BodyTextKeys[0], 0, 0, QStringLiteral("El Sol"));
    AddText(g_HouseTextKeys[9], g_SignTextKeys[cuspSign], 0, QStringLiteral("Cúspide 10"));
    AddText(g_HouseTextKeys[0], 0, 0, QStringLiteral("La casa 1"));
    AddText(g_HouseTextKeys[9], 0, 0, QStringLiteral("La casa 10"));
    AddText(51, 0, 0, QStringLiteral("Prólogo"));
    AddText(g_BodyTextKeys[2], 0, 0, QStringLiteral("Sin cuerpo"), QString());   // a record without text

    const auto layout = Print(kAllTexts | 0x4);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'|').toStdString();
    // The order runs from the prologue through the meanings of the houses and the sign on a cusp
    // to each body with its sign and house, and ends with the epilogue. The record without a body
    // text is absent, title and all.
    QStringList expected = {QStringLiteral("Prólogo"), QStringLiteral("La casa 1"), QStringLiteral("La casa 10"),
                            QStringLiteral("Cúspide 10"), QStringLiteral("El Sol"), QStringLiteral("Sol en signo"),
                            QStringLiteral("Sol en casa")};
    // The aspect stands under its lower body, after that body's own texts.
    if (i == 0)
        expected << QStringLiteral("Aspecto") << QStringLiteral("La Luna");
    else
        expected << QStringLiteral("La Luna") << QStringLiteral("Aspecto");
    expected << QStringLiteral("Epílogo");
    EXPECT_EQ(Titles(*layout), expected);

    // Meaning and sign texts carry their glyph lines between title and body; the house text none.
    const QStringList& lines = layout->GetLines();
    // Returns the three lines that follow a title, which is enough to see whether a glyph line
    // comes before the body.
    const auto after = [&](const QString& title) { return lines.mid(lines.indexOf(title) + 1, 3); };
    EXPECT_EQ(after(QStringLiteral("El Sol")), (QStringList{kSign, exportparts::BodyGlyph(*sun), kEnter}));
    const QString position = exportparts::PositionGlyphs(*Calc(), *sun);
    EXPECT_EQ(after(QStringLiteral("Sol en signo")), (QStringList{kSign, position, kEnter}));
    EXPECT_TRUE(position.contains(QChar(char16_t(0x8A))) && position.contains(QChar(char16_t(0x8B))));
    EXPECT_FALSE(position.contains(u'°')) << "figures and marks in the symbol font's own characters";
    EXPECT_EQ(after(QStringLiteral("Sol en casa")), (QStringList{kEnter, kText, QStringLiteral("Cuerpo.")}));
    const QString aspectLine = after(QStringLiteral("Aspecto")).value(1);
    EXPECT_TRUE(aspectLine.contains(QChar(char16_t(Calc()->GetAspectLayout()->GetSymbolChar(type)))));
    EXPECT_EQ(aspectLine.count(QChar(char16_t(0x8A))), 2);

    // The progress runs 0 to 39 with a step per prologue, shown body and epilogue.
    int shown = 0;
    for (int b = 0; b < kBodyCount; ++b)
        shown += Body(b)->IsVisible() ? 1 : 0;
    // The second range and the position show the bar being cleared at the end of the job.
    EXPECT_EQ(progress.calls, (QStringList{QStringLiteral("range 0 39"), QStringLiteral("range 0 0"),
                                           QStringLiteral("pos 0")}));
    EXPECT_EQ(progress.steps, shown + 2);
}

TEST_F(TextSections, AnAspectOnceAndNoTextOfAHiddenBody)
{
    int i = 0, j = 0, type = 0;
    ASSERT_TRUE(FindAspect(i, j, type));
    // The same pair is stored under both orders of its bodies, so printing it twice would show two
    // different titles.
    AddText(g_BodyTextKeys[i], g_AspectTextKeys[type], g_BodyTextKeys[j], QStringLiteral("Bajo el primero"));
    AddText(g_BodyTextKeys[j], g_AspectTextKeys[type], g_BodyTextKeys[i], QStringLiteral("Bajo el segundo"));
    AddText(g_BodyTextKeys[j], 0, 0, QStringLiteral("Significado"));
    EXPECT_EQ(Titles(*Print(kAllTexts)), (QStringList{QStringLiteral("Bajo el primero"), QStringLiteral("Significado")}))
        << "a natal aspect is printed once, under the lower index";

    // Every record of this test involves the body now hidden, so nothing may remain, not even its
    // own meaning.
    Body(j)->SetVisible(0);
    EXPECT_EQ(Titles(*Print(kAllTexts)), QStringList());

    // Aspects of a type the layout does not show print nothing either.
    Body(j)->SetVisible(1);
    *Calc()->GetAspectLayout()->GetSwitchRef(type) = 0;
    EXPECT_EQ(Titles(*Print(kAllTexts)), QStringList{QStringLiteral("Significado")});
}

TEST_F(TextSections, OptionsAndDatabasesThatGiveNoTexts)
{
    AddText(51, 0, 0, QStringLiteral("Prólogo"));
    AddText(g_BodyTextKeys[0], 0, 0, QStringLiteral("El Sol"));
    QFile junk(dir.filePath(QStringLiteral("roto.adb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // The file exists but is no database, which is a different case from one that is missing.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    const QString empty = dir.filePath(QStringLiteral("vacio.adb"));
    {
        // The inner block closes the new database before any job opens it.
        CDaoDatabase db;
        db.Create(empty);
        CreateTextTables(db);
    }
    struct Case {
        uint32_t options;
        QString path;
        QStringList fallbacks;
        // Counts the pages besides the cover, which every case prints, so the expected total is
        // one more.
        int textPages;
        const char* told;
    };
    const Case cases[] = {
        {0x400 | 0x4 | 0x10, {}, {}, 0, nullptr},            // no text section asked for
        {0x400 | 0x4 | 0x8, {}, {}, 2, nullptr},             // the prologue and its contents page
        {0x400 | 0x4 | kAllTexts, empty, {}, 0, nullptr},    // a database without texts
        {0x400 | 0x4 | kAllTexts, junk.fileName(), {}, 0, "se imprime sin"},
        {0x400 | 0x4 | kAllTexts, dir.filePath(QStringLiteral("falta.adb")), {}, 0, "se imprime sin"},
        // A group's database without texts, or one that cannot be read, before the edition's.
        {0x400 | 0x4 | kAllTexts, empty, {database}, 2, nullptr},
        {0x400 | 0x4 | kAllTexts, junk.fileName(), {database}, 2, "se imprime con los de las demás"},
    };
    for (const Case& c : cases) {
        messages.clear();
        const auto layout = Print(c.options, c.path, c.fallbacks);
        EXPECT_EQ(layout->GetPages()->GetPageCount(), 1 + c.textPages) << std::hex << c.options;
        // A job reports a database it cannot read once, not once for each section that asks for a
        // text.
        EXPECT_EQ(messages.size(), c.told ? 1 : 0) << c.path.toStdString();
        if (c.told) {
            EXPECT_TRUE(messages.value(0).contains(QString::fromUtf8(c.told))) << messages.value(0).toStdString();
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("falta.adb")))) << "a missing database is not made";
}

