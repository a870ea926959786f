// The text editor: which text a factor opens, what the selectors list and make of a choice, and
// how a text is shown and saved, over a text database the tests fill.
#include "model/ChartFixture.h"
#include "texts/ExportFixture.h"
#include "support/LockedDatabase.h"
#include "support/ScriptedModal.h"

#include "input/Dao.h"
#include "input/TextKeys.h"
#include "model/ChartFile.h"
#include "model/ElementCode.h"
#include "model/IChartDocument.h"
#include "platform/core/DaoDatabase.h"
#include "platform/core/StringTable.h"
#include "platform/gui/CmdTarget.h"
#include "platform/gui/DocTemplate.h"
#include "platform/gui/FrameworkIds.h"
#include "texts/ExportIds.h"
#include "texts/HTMLPrepare.h"
#include "texts/ScribletDoc.h"
#include "texts/ScribletHost.h"
#include "texts/ScribletSelectors.h"
#include "texts/ScribletView.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextFragment>

#include <QLineEdit>

#include <map>
#include <set>

using namespace textids;

namespace {

// Runs the editor's real view and document against fakes that stand in for the chart and the
// toolbar, with a temporary text database behind them. The fixture loads a sample chart, creates
// empty text tables and registers the fake host. A test then stores texts, opens the view on a
// factor key and drives it through selector changes, commands or typed text. Results are read from
// three places: the fake's selector lists, the editor's text, and the database through a fresh
// recordset. The host must be registered before the view is created, because the chart and the
// selected factor reach the editor through it.
class FakeChart : public IChartDocument
{
public:
    CKVObjects* GetObjects() override { return model; }
    uint32_t GetSelectedElementCode() const override { return selected; }
    QString GetTextDatabasePath() const override { return database; }
    void ToggleChartKind() override {}
    int Recalculate() override { return 1; }

    // Borrowed from the fixture, which keeps ownership. It is null until SetUp assigns it.
    CKVObjects* model = nullptr;
    uint32_t selected = 0;
    QString database;
};

// The chart toolbar's three selectors and the chart, as the main frame gives them.
class FakeHost : public IScribletHost
{
public:
    IChartDocument* GetScribletChartDocument() override { return &chart; }
    // Replaces the whole list, selection included, so a test that compares lists across refills
    // has to copy the earlier one first.
    void FillSelector(UINT id, const SelectorList& list) override { selectors[id] = list; }
    // Returns -1 when nothing is selected, the same value the ChoiceCodes rows use for a selector
    // that plays no part. A selection of 0 or more must be a valid index into the entries, as it
    // is not checked here.
    int64_t GetSelectorData(UINT id) const override
    {
        const SelectorList& list = selectors.at(id);
        return list.selection >= 0 ? list.entries[size_t(list.selection)].data : -1;
    }
    int GetSelectorCount(UINT id) const override { return int(selectors.at(id).entries.size()); }
    void StartEditorTimer() override { ++timers; }
    void CloseTimeBar() override {}
    QRect GetChartBarButtonRect(UINT) const override { return {}; }

    QString SelectedText(UINT id) const
    {
        const SelectorList& list = selectors.at(id);
        return list.selection >= 0 ? list.entries[size_t(list.selection)].text : QString();
    }

    FakeChart chart;
    // The three ids are entered up front because the const getters use at(), which throws on a key
    // that is missing. An empty list can therefore be queried before the first fill.
    std::map<UINT, SelectorList> selectors{{IDC_SELECTOR_1, {}}, {IDC_SELECTOR_2, {}}, {IDC_SELECTOR_3, {}}};
    int timers = 0;
};

class ScribletTest : public fixture::ChartTest
{
protected:
    void SetUp() override
    {
        // The base set-up runs first because the sample file is loaded into the model it provides.
        ChartTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        const ChartFileResult loaded =
            CChartFile::Load(QStringLiteral(ORVANTA_SOURCE_DIR "/samples/Ejemplo Lucia.kvd"), *model);
        ASSERT_TRUE(loaded.Ok()) << qPrintable(loaded.message);
        ASSERT_EQ(model->ShowChart(0), 1);
        // The database lives in the temporary directory, so each test starts with empty tables and
        // leaves nothing behind.
        database = dir.filePath("textos.adb");
        CDaoDatabase db;
        db.Create(database);
        CreateTextTables(db);
        host.chart.model = model.get();
        host.chart.database = database;
        // From here on the host pointer is registered outside the fixture, so TearDown has to
        // clear it before the host member dies.
        SetScribletHost(&host);
        parent.Create(nullptr, 0, QRect(0, 0, 600, 400), false);
    }
    void TearDown() override
    {
        // The view goes with its window, and the document with its last view.
        if (!view)
            delete &doc;
        // Destroying the parent window takes the view with it, so the pointer is dropped here
        // rather than deleted.
        view = nullptr;
        if (parent.IsWindow())
            parent.DestroyWindow();
        // Cleared last, so that the host can still be reached while the view and its window are
        // being destroyed.
        SetScribletHost(nullptr);
    }

    // The editor opened on the chart in this kind with this factor selected.
    void Open(int chartKind, uint32_t selected)
    {
        // The ASSERT macros return from the function they stand in, so this helper must be void,
        // and a failure here ends the helper but not the test that called it.
        ASSERT_EQ(model->ShowChart(chartKind), 1);
        // Set before the view exists, since the initial update picks the text from the factor
        // selected in the chart.
        host.chart.selected = selected;
        view = new CScribletView;
        CCreateContext context;
        context.m_pCurrentDoc = &doc;
        ASSERT_TRUE(view->Create(&parent, 1, &context));
        view->OnInitialUpdate();
    }
    void AddText(int chartKind, const QString& id, const QString& title, const QString& text)
    {
        // This recordset is never opened. It serves to turn the chart kind into a text kind, so
        // the row lands in the table that the editor's own mapping names.
        CDao probe(nullptr, QString());
        probe.SetChartKind(chartKind);
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        // The table name is pasted in because a bound parameter cannot stand for an identifier.
        // The values are bound, so quotes or RTF braces in a text need no escaping.
        db.Execute(QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?)").arg(TextTableName(probe.GetTextKind())),
                   {id, title, text});
    }
    // Title and body stored under the TextID, or nothing.
    std::optional<std::pair<QString, QString>> Stored(int chartKind, const QString& id) const
    {
        // A fresh recordset reads the database itself, so the result does not depend on what the
        // editor holds in memory. The chart kind must be set before the filter, which uses the
        // text kind derived from it.
        CDao dao(nullptr, database);
        dao.SetChartKind(chartKind);
        dao.SetFilter(dao.GetTextKind(), id);
        dao.Open();
        std::optional<std::pair<QString, QString>> record;
        // End of file straight after opening means no record matched, which gives an empty
        // optional. Title and body are copied out before the recordset closes.
        if (!dao.IsEOF())
            record = std::make_pair(dao.m_Titel, dao.m_Text);
        dao.Close();
        return record;
    }
    bool Enabled(UINT id)
    {
        CCmdUI ui(id);
        ui.DoUpdate(view, false);
        // The flag stays unset when no handler decides about the command, and that counts as
        // disabled here.
        return ui.m_enabled.value_or(false);
    }
    void Choose(UINT id, int index)
    {
        // The selection is stored before the view is told, as a real combo box would have it,
        // because the view reads the chosen data back from the host. The index must lie within the
        // list.
        host.selectors[id].selection = index;
        view->OnSelectorChanged(id);
    }
    // Compares the visible text and returns the first match, or -1, so callers check the result
    // before passing it to Choose.
    int IndexOf(UINT id, const QString& text) const
    {
        const SelectorList& list = host.selectors.at(id);
        for (size_t i = 0; i < list.entries.size(); ++i)
            if (list.entries[i].text == text)
                return int(i);
        return -1;
    }
    // Replaces the whole content without a key press, and any formatting goes with it. The
    // parameter is taken by value because replace() changes the string in place. Line breaks
    // become single newlines here, while Text() gives them back as CR LF pairs.
    void Type(QString text)
    {
        view->GetEdit().GetTextEdit()->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    }
    // Takes a zero-based house, so House(0) is the label of the first one. The numeral comes from
    // the chart's own layout, which keeps the expectation in step with what the selectors list.
    QString House(int house) const
    {
        return QStringLiteral("Casa %1").arg(model->GetSingleLayout().GetHouseLayout().GetNumeral(house));
    }
    QString Text() { return view->GetEdit().GetText(); }

    // Declared first and so destroyed last: the directory is removed after the members that work
    // with the database in it.
    QTemporaryDir dir;
    QString database;
    FakeHost host;
    CWnd parent;
    // Allocated on the heap because the document is deleted along with its last view, or by
    // TearDown if no view was opened. A plain member would be destroyed a second time with the
    // fixture.
    CScribletDoc& doc = *new CScribletDoc;
    CScribletView* view = nullptr;
};

// The numbers in a text id are not the indexes in an object key. Bodies count from one, so the Sun
// is 0 in the key and 1 here, the Moon 1 and 2, Mars 4 and 5. Aspects have a range of their own:
// the trine, 3 in the key, appears as 29.
QString NatalId(int a, int b, int c)
{
    return MakeTextId(a, b, c);
}

}  // namespace

// Opening on a factor: the constellation, the title and the three selectors.
TEST_F(ScribletTest, OpeningOnAFactorChoosesItsTextAndLists)
{
    AddText(0, NatalId(2, 0, 0), QStringLiteral("La Luna"), QStringLiteral("Sentimientos."));
    Open(0, MakeObjectKey(ElementKind::Body1, 1, 0, 0));
    EXPECT_EQ(doc.GetConstellation(), 0);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("[Natal] Significado de los planetas"));
    EXPECT_EQ(host.selectors[IDC_SELECTOR_1].entries.size(), 37u);
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_1), QStringLiteral("Luna"));
    // A meaning depends on a single body, so the other two selectors are emptied and, as checked
    // below, disabled.
    EXPECT_TRUE(host.selectors[IDC_SELECTOR_2].entries.empty());
    EXPECT_TRUE(host.selectors[IDC_SELECTOR_3].entries.empty());
    EXPECT_TRUE(Enabled(IDC_SELECTOR_1));
    EXPECT_FALSE(Enabled(IDC_SELECTOR_2));
    EXPECT_FALSE(Enabled(IDC_SELECTOR_3));
    EXPECT_EQ(Text(), QStringLiteral("La Luna\r\n\r\nSentimientos."));
    EXPECT_EQ(view->GetShownTextId(), NatalId(2, 0, 0));
    EXPECT_FALSE(view->IsTextModified());
    EXPECT_GE(host.timers, 1);
}

// The additional texts are stored under the object key written as a decimal number, not under an
// id from MakeTextId. Choosing constellation 10 afterwards shows that the editor can leave the
// prologue for the houses.
TEST_F(ScribletTest, AHouseOfTheMidpointChartOpensThePrologue)
{
    AddText(12, QString::number(MakeObjectKey(0, kTextPrologue, 0, 0)), QStringLiteral("Prólogo"),
            QStringLiteral("Los puntos medios."));
    Open(12, MakeObjectKey(ElementKind::House, 3, 0, 0));
    EXPECT_EQ(doc.GetConstellation(), kAdditionalTexts);
    ASSERT_EQ(host.selectors[IDC_SELECTOR_1].entries.size(), 2u);
    EXPECT_EQ(host.selectors[IDC_SELECTOR_1].entries[0].text, QStringLiteral("Prólogo"));
    EXPECT_EQ(host.selectors[IDC_SELECTOR_1].entries[1].text, QStringLiteral("Epílogo"));
    EXPECT_EQ(Text(), QStringLiteral("Prólogo\r\n\r\nLos puntos medios."));
    doc.OnSelectConstellation(10);
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("[Puntos medios] Puntos medios en casas"));
}

TEST_F(ScribletTest, TransitAspectKeepsBothBodiesWhenTheAspectChanges)
{
    // Transiting Mars (801) square natal Sun (803); a trine is chosen instead.
    Open(6, MakeObjectKey(ElementKind::Aspect, 0, 2, 4));
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_1), QStringLiteral("Marte"));
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_3), QStringLiteral("Sol"));
    AddText(6, NatalId(5, 29, 1), QStringLiteral("Marte trígono Sol"), QStringLiteral("Impulso fácil."));
    Choose(IDC_SELECTOR_2, 3);
    EXPECT_EQ(doc.GetCode().Code(), MakeObjectKey(ElementKind::Aspect, 0, 3, 4));
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_1), QStringLiteral("Marte"));
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_3), QStringLiteral("Sol"));
    EXPECT_EQ(view->GetShownTextId(), NatalId(5, 29, 1));  // the moving body first
    EXPECT_EQ(Text(), QStringLiteral("Marte trígono Sol\r\n\r\nImpulso fácil."));
}

TEST_F(ScribletTest, SelectorListsByKindAndConstellation)
{
    // Rulers in houses of the vocational chart: the ten rulers once each, houses in 802 and 803.
    Open(14, MakeObjectKey(ElementKind::HouseRuler, 4, 0, 0));
    // Copied, because the fills further down replace the list held by the host.
    const SelectorList rulers = host.selectors[IDC_SELECTOR_1];
    QStringList names;
    for (const auto& entry : rulers.entries)
        names << entry.text;
    // The order is that of the signs from Aries on, with repeats dropped: Virgo and Libra would
    // bring back Mercury and Venus, so Pluto follows the Sun and twelve signs yield ten rulers.
    EXPECT_EQ(names.join(u','), QStringLiteral("Marte,Venus,Mercurio,Luna,Sol,Plutón,Júpiter,Saturno,Urano,Neptuno"));
    EXPECT_EQ(host.selectors[IDC_SELECTOR_2].entries.size(), 12u);
    EXPECT_EQ(host.selectors[IDC_SELECTOR_3].entries.size(), 12u);
    EXPECT_EQ(host.selectors[IDC_SELECTOR_2].entries[0].text, House(0));
    EXPECT_TRUE(Enabled(IDC_SELECTOR_3));

    // The midpoint aspects, refilled again and again as the focus comes back: no body twice.
    doc.OnSelectChartKind(12);
    doc.OnSelectConstellation(1);
    for (int i = 0; i < 4; ++i)
        view->FillSelectors();
    const SelectorList third = host.selectors[IDC_SELECTOR_3];
    std::set<int64_t> seen;
    // insert() reports false for data already in the set, so a body listed twice fails here and is
    // named by its text.
    for (const auto& entry : third.entries)
        EXPECT_TRUE(seen.insert(entry.data).second) << qPrintable(entry.text);
    EXPECT_EQ(third.entries.size(), 37u);
    // Pairs are ordered and never join a body with itself: 37 first bodies times 36 partners make
    // 1332 entries, with LU/SO and SO/LU listed separately.
    EXPECT_EQ(host.selectors[IDC_SELECTOR_1].entries.size(), 37u * 36u);
    EXPECT_EQ(host.selectors[IDC_SELECTOR_1].entries[0].text, QStringLiteral("LU/SO"));

    // A transit chart's meanings preselect the body of the text on show.
    doc.OnSelectChartKind(6);
    // Code and constellation are set directly, with no selector involved, so the preselection can
    // come from nothing but the code: body 7, counted from the Sun as 0, is Uranus.
    doc.GetCode().Set(MakeObjectKey(ElementKind::Body1, 7, 0, 0));
    doc.SetConstellation(0);
    view->FillSelectors();
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_1), QStringLiteral("Urano"));
}

// The codes of the choices, one row a case: kind, constellation, selector changed, current code,
// the three selected data, and the code made.
TEST(ScribletRules, ChoiceCodes)
{
    // Each row carries the full input of the rule, so this test needs neither a window nor a
    // database. A value of -1 marks a selector without a choice.
    struct Row
    {
        int kind, constellation;
        UINT changed;
        uint32_t current;
        int64_t s1, s2, s3;
        uint32_t expected;
    };
    const uint32_t pair = MakeShortKey(3, 5);
    // The rows pin down which selector feeds which part of the key. In kind 0 the aspect choices
    // 0, 3, 6 keep their order in the key. In kind 6 the choices 4, 3, 0 become 0, 3, 4, because
    // the moving body goes last. In kind 12 a pair from the first selector also goes last, so
    // pair, 0, 9 becomes 9, 0, pair.
    const Row rows[] = {
        {0, 0, 801, MakeObjectKey(4, 1, 0, 0), 2, -1, -1, MakeObjectKey(4, 2, 0, 0)},
        {0, 1, 803, MakeObjectKey(2, 0, 0, 1), 0, 3, 6, MakeObjectKey(2, 0, 3, 6)},
        {5, 1, 802, MakeObjectKey(2, 0, 0, 1), 7, 1, 2, MakeObjectKey(2, 7, 1, 2)},
        {6, 1, 802, MakeObjectKey(2, 0, 2, 4), 4, 3, 0, MakeObjectKey(2, 0, 3, 4)},
        {0, 3, 802, MakeObjectKey(1, 2, 0, 0), 2, 11, -1, MakeObjectKey(1, 2, 11, 0)},
        {0, 7, 801, MakeObjectKey(0, 51, 0, 0), 52, -1, -1, MakeObjectKey(0, 52, 0, 0)},
        {14, 6, 802, MakeObjectKey(41, 4, 2, 5), 4, 9, 5, MakeObjectKey(41, 4, 9, 5)},
        {14, 6, 803, MakeObjectKey(41, 4, 2, 5), 4, 2, 8, MakeObjectKey(41, 4, 2, 8)},
        {12, 1, 801, MakeObjectKey(2, 0, 0, 0), pair, 0, 9, MakeObjectKey(2, 9, 0, pair)},
        {12, 3, 802, MakeObjectKey(1, 0, 0, 0), 6, 4, -1, MakeObjectKey(1, 6, 4, 0)},
        {12, 8, 801, MakeObjectKey(37, 0, 0, 1), pair, -1, -1, MakeObjectKey(37, 0, 0, pair)},
        {12, 9, 802, MakeObjectKey(42, 0, 0, 1), pair, 7, -1, MakeObjectKey(42, 0, 7, pair)},
        {12, 10, 801, MakeObjectKey(43, 0, 2, 1), pair, 2, -1, MakeObjectKey(43, 0, 2, pair)},
        {12, 4, 801, MakeObjectKey(39, 0, 0, 0), 3, -1, -1, MakeObjectKey(39, 3, 0, 0)},
    };
    for (const Row& r : rows) {
        const ScribletRules::Choice choice =
            ScribletRules::ChoiceCode(r.kind, r.constellation, r.changed, r.current, r.s1, r.s2, r.s3);
        EXPECT_EQ(choice.code, r.expected) << r.kind << "/" << r.constellation << "/" << r.changed;
    }
    // The first body of a natal aspect refills the following bodies of 803 first.
    EXPECT_TRUE(ScribletRules::ChoiceCode(0, 1, 801, MakeObjectKey(2, 0, 0, 1), 3, 0, 4).refillThird);
}

// Saving: a title line, then the body after the line breaks; the record is deleted only when the
// editor is empty, and a text without title line or body is refused and stays changed.
TEST_F(ScribletTest, SavingSplitsTitleAndBody)
{
    struct Row
    {
        const char* name;
        bool stored;           // a record before the save
        const char* typed;
        bool written;          // the save went through
        const char* title;     // nullptr: no record afterwards
        const char* body;
    };
    // The title ends at the first line break and later breaks belong to the body: "Sol", "Uno."
    // and "Dos." on three lines give the body "Uno." and "Dos." with the break between them kept.
    // In the refused rows the expected record is the old one, unchanged.
    const Row rows[] = {
        {"title, empty line, body", true, "Sol\r\n\r\nVoluntad.", true, "Sol", "Voluntad."},
        {"title and two lines", false, "Sol\r\nUno.\r\nDos.", true, "Sol", "Uno.\r\nDos."},
        {"one line refused", true, "Solo una línea", false, "Viejo", "Texto viejo."},
        {"title without body refused", true, "Sol\r\n\r\n", false, "Viejo", "Texto viejo."},
        {"empty text deletes", true, "", true, nullptr, nullptr},
        {"empty without record", false, "", true, nullptr, nullptr},
    };
    Open(0, MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CDaoDatabase db;
        db.Open(database, false, false, TextDatabaseConnect(database));
        // Empties the table so that no row sees the record an earlier one saved. The table is the
        // one AddText fills for chart kind 0.
        db.Execute(QStringLiteral("DELETE FROM AstroTexte"));
        db.Close();
        if (row.stored)
            AddText(0, NatalId(1, 0, 0), QStringLiteral("Viejo"), QStringLiteral("Texto viejo."));
        // Reloads the editor from the row's own starting state, since a refused save in the row
        // before leaves its text in place.
        view->ShowCurrentText();
        Type(QString::fromUtf8(row.typed));
        bool written = false;
        {
            ScriptedModal modal;
            // An answer is queued just for the rows that must be refused, where the message box
            // needs one. The accepted rows are expected to save without asking anything.
            if (!row.written)
                modal.Then(IDOK);
            written = view->OnSave();
            if (!row.written) {
                ASSERT_EQ(modal.Asked().size(), 1u);
                EXPECT_EQ(modal.Asked()[0].text, LoadString(IDS_NEEDS_TITLE_AND_BODY));
            }
        }
        EXPECT_EQ(written, row.written);
        // A successful save clears the modified flag, even when it deleted the record or found
        // none to delete. A refusal keeps the flag, so the edit still counts as unsaved.
        EXPECT_EQ(view->IsTextModified(), !row.written);
        const auto record = Stored(0, NatalId(1, 0, 0));
        if (!row.title) {
            EXPECT_FALSE(record.has_value());
        } else {
            ASSERT_TRUE(record.has_value());
            EXPECT_EQ(record->first, QString::fromUtf8(row.title));
            EXPECT_EQ(record->second, QString::fromUtf8(row.body));
        }
    }
}

TEST_F(ScribletTest, LongTextIsSavedWholeAndRichTextShownFormattedThenSavedPlain)
{
    Open(0, MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    QString body;
    // The sentence has 31 characters, so the loop stops after 1936 rounds at 60016. The body ends
    // in a space, and the exact comparison below also catches a save that trims it.
    while (body.size() < 60000)
        body += QStringLiteral("Una frase más del texto largo. ");
    Type(QStringLiteral("Largo\r\n\r\n") + body);
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Stored(0, NatalId(1, 0, 0))->second, body);

    const QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}}\\f0 Texto {\\b negrita} fin.}");
    AddText(0, NatalId(2, 0, 0), QStringLiteral("Luna"), rtf);
    doc.GetCode().Set(MakeObjectKey(ElementKind::Body1, 1, 0, 0));
    view->ShowCurrentText();
    EXPECT_EQ(Text(), QStringLiteral("Luna\r\n\r\nTexto negrita fin."));
    QTextCursor cursor(view->GetEdit().GetDocument());
    // Text() counts a line break as two characters and the document as one position, hence the
    // conversion: "negrita" starts at 14 in the text and at 12 in the document. One is added
    // because charFormat() describes the character before the cursor.
    cursor.setPosition(view->GetEdit().ToDocument(Text().indexOf(QStringLiteral("negrita"))) + 1);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(view->IsTextModified());
    // Typing the shown text back as plain text drops the bold, so the record that held RTF is
    // overwritten with the bare words.
    Type(Text() + QStringLiteral(" Más."));
    ASSERT_TRUE(view->OnSave());
    EXPECT_EQ(Stored(0, NatalId(2, 0, 0))->second, QStringLiteral("Texto negrita fin. Más."));
}

// A change that no click or key made (a paste, a replace) is asked about before another text
// takes its place; an untouched text is not.
TEST_F(ScribletTest, AChangedTextIsAskedAboutBeforeTheNextOne)
{
    AddText(0, NatalId(1, 0, 0), QStringLiteral("Sol"), QStringLiteral("Voluntad."));
    Open(0, MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    {
        ScriptedModal modal;  // nothing asked
        // Moves to the Moon and back with no answer queued, so the pasted text below is added to
        // the stored Sun text.
        Choose(IDC_SELECTOR_1, 1);
        Choose(IDC_SELECTOR_1, 0);
    }
    QApplication::clipboard()->setText(QStringLiteral(" Y propósito."));
    // The cursor goes to the end first, so the paste extends the body. Inserted at the start it
    // would change the title instead.
    view->GetEdit().GetTextEdit()->moveCursor(QTextCursor::End);
    view->SendCommand(ID_EDIT_PASTE);
    EXPECT_TRUE(Enabled(ID_SAVE));
    {
        ScriptedModal modal;
        // Yes must save under the text being left, the Sun's, before the selector's new choice
        // takes effect. Both halves are checked below.
        modal.Then(IDYES);
        Choose(IDC_SELECTOR_1, 1);
        ASSERT_EQ(modal.Asked().size(), 1u);
        EXPECT_EQ(modal.Asked()[0].text, QStringLiteral("¿Guardar cambios?"));
    }
    EXPECT_EQ(Stored(0, NatalId(1, 0, 0))->second, QStringLiteral("Voluntad. Y propósito."));
    EXPECT_EQ(host.SelectedText(IDC_SELECTOR_1), QStringLiteral("Luna"));

    // A replace from the menu, then a constellation command: asked, and No discards.
    Type(QStringLiteral("Luna\r\n\r\nmar y mar"));
    {
        ScriptedModal modal;
        // The queued answers are used in order: this one for the replace dialog, the next for the
        // question about saving. The dialog's two line edits take the search text and the
        // replacement, and both occurrences of "mar" have to change.
        modal.Then([](const ModalRequest& request) {
            const auto edits = qobject_cast<QWidget*>(request.object)->findChildren<QLineEdit*>();
            EXPECT_EQ(edits.size(), 2);
            edits.value(0)->setText(QStringLiteral("mar"));
            edits.value(1)->setText(QStringLiteral("río"));
            return ModalAnswer(IDOK);
        });
        modal.Then(IDNO);
        view->SendCommand(ID_EDIT_REPLACE);
        EXPECT_EQ(Text(), QStringLiteral("Luna\r\n\r\nrío y río"));
        doc.OnSelectConstellation(3);
        EXPECT_EQ(modal.Asked().size(), 2u);
    }
    // The Moon had no record before, so finding none now proves that No threw the edit away.
    EXPECT_FALSE(Stored(0, NatalId(2, 0, 0)).has_value());
}

// Every midpoint constellation saves under the key the data page and the text panel read.
TEST_F(ScribletTest, MidpointTextsAreFoundWhereTheChartReadsThem)
{
    struct Row
    {
        int constellation;
        UINT selector;
        QString choice;       // entry chosen in the selector
        uint32_t readerKey;   // the factor as the data page or the page generator forms it
    };
    const uint32_t sunMoon = MakeShortKey(0, 1);
    const uint32_t moonSun = MakeShortKey(1, 0);
    // The order of the rows matters. The first one chooses the Moon, and the sign and house rows
    // after it expect body 1 in their keys without choosing it again. The two spellings of the Sun
    // and Moon pair share one record, so the fifth text replaces the fourth.
    const Row rows[] = {
        {0, IDC_SELECTOR_1, QStringLiteral("Luna"), MakeObjectKey(4, 1, 0, 0)},
        // The body chosen first stays for the sign and the house.
        {3, IDC_SELECTOR_2, QStringLiteral("Tauro"), MakeObjectKey(1, 1, 1, 0)},
        {2, IDC_SELECTOR_2, House(1), MakeObjectKey(6, 1, 1, 0)},
        {8, IDC_SELECTOR_1, QStringLiteral("LU/SO"), MakeObjectKey(37, 0, 0, sunMoon)},
        {8, IDC_SELECTOR_1, QStringLiteral("SO/LU"), sunMoon << 8 | 37},  // the wheel's label key
        {9, IDC_SELECTOR_2, QStringLiteral("Géminis"), MakeObjectKey(42, 0, 2, sunMoon)},
        {10, IDC_SELECTOR_2, House(3), MakeObjectKey(43, 0, 3, sunMoon)},
        {1, IDC_SELECTOR_3, QStringLiteral("Marte"), MakeObjectKey(2, 4, 0, moonSun)},
    };
    Open(12, MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.constellation);
        doc.OnSelectConstellation(row.constellation);
        // Looked up after the constellation is set, because that refills the selectors and an
        // index from the earlier list would point elsewhere.
        const int index = IndexOf(row.selector, row.choice);
        ASSERT_GE(index, 0);
        Choose(row.selector, index);
        // The running number makes each body unique, so a page or export that picked up another
        // row's text would not match.
        const QString body = QStringLiteral("Texto %1.").arg(++n);
        Type(QStringLiteral("Título\r\n\r\n") + body);
        ASSERT_TRUE(view->OnSave());
        const QString id = MidpointTextId(row.readerKey);
        const int none[3] = {0, 0, 0};
        // The text is saved in the editor under chart kind 12 and read back here with 11, as the
        // pages below are also written. Both sides must arrive at the same record.
        EXPECT_EQ(ReadFactorText(database, 11, none, &id), QStringLiteral("Título\r\n\r\n") + body);

        // The text panel's page of the same factor.
        FakeChart chart;
        chart.model = model.get();
        chart.database = database;
        // The default branch below passes no more than the sub-index, which is 0 for a pair held
        // in the key's last part. The page can then learn the pair from the selected code alone.
        chart.selected = row.readerKey;
        QString shown;
        CHTMLPrepare pages([&shown](const QString& path) { shown = path; });
        pages.SetDocument(&chart);
        const uint32_t key = row.readerKey;
        switch (KeyIndex(key)) {
        case 1: pages.WritePlanetInSignPage(11, int(KeySubIndex(key)), int(KeyGroup(key))); break;
        case 6: pages.WritePlanetInHousePage(11, int(KeySubIndex(key)), int(KeyGroup(key))); break;
        case 2: pages.WriteAspectPage(11, int(KeySubIndex(key)), int(KeyGroup(key)), int(KeyRest(key))); break;
        default: pages.WritePlanetPage(11, int(KeySubIndex(key))); break;
        }
        QFile page(shown);
        ASSERT_TRUE(page.open(QIODevice::ReadOnly));
        EXPECT_TRUE(page.readAll().contains(body.toLatin1()));
    }

    // The midpoint export: every saved text it asks for is written, and it asks for the pair's.
    std::set<QString> asked;
    // The hook is global and its lambda refers to a local set, so it has to be cleared again once
    // the export is done.
    g_TextLookupWatch = [&asked](int, const QString& id) { asked.insert(id); };
    g_PrintOptions[0] = exportids::kBodyMeaning | exportids::kBodyInSign | exportids::kBodyInHouse | exportids::kAspects;
    g_PrintSort = 1;
    FakeExportView exportView(model.get(), database);
    CExport(&exportView).Export();
    g_TextLookupWatch = nullptr;
    const QString exported = exportView.pane.GetText();
    // Without this check the loop below could pass with nothing compared, since it skips the ids
    // that the export never looked up.
    EXPECT_TRUE(asked.count(MidpointTextId(MakeObjectKey(37, 0, 0, sunMoon))));
    for (const Row& row : rows) {
        // Both orders of a pair save under one key: the last text saved is the one stored.
        const QString id = MidpointTextId(row.readerKey);
        const int none[3] = {0, 0, 0};
        // The body is read back from the database rather than rebuilt from the row number, and
        // section() cuts off the title: "Texto 5." is what both pair rows find.
        const QString body = ReadFactorText(database, 11, none, &id).section(QStringLiteral("\r\n\r\n"), 1);
        if (asked.count(id)) {
            EXPECT_TRUE(exported.contains(body)) << row.constellation << "\n" << exported.toStdString();
        }
    }
}

// A database that cannot be written keeps its text, says so in Spanish, and the edit stays.
TEST_F(ScribletTest, ARefusedSaveKeepsTheStoredTextAndTheEdit)
{
    AddText(0, NatalId(1, 0, 0), QStringLiteral("Sol"), QStringLiteral("Voluntad."));
    Open(0, MakeObjectKey(ElementKind::Body1, 0, 0, 0));
    Type(QStringLiteral("Sol\r\n\r\nOtro texto."));
    {
        // The lock lasts to the end of this block, so it covers the save attempt and is gone
        // before the database is read again below.
        LockedDatabase lock(database);
        ScriptedModal modal;
        modal.Then(IDOK);
        EXPECT_FALSE(view->OnSave());
        ASSERT_EQ(modal.Asked().size(), 1u);
        // Just the opening words are compared, which leaves the rest of the message free to vary.
        EXPECT_TRUE(modal.Asked()[0].text.startsWith(QStringLiteral("El texto no se ha podido guardar")))
            << qPrintable(modal.Asked()[0].text);
    }
    EXPECT_TRUE(view->IsTextModified());
    // Read past the text recordset, which keeps refusing a database it found locked.
    CDaoDatabase db;
    db.Open(database, false, true, TextDatabaseConnect(database));
    CDaoRecordset stored(&db);
    stored.OpenQuery(QStringLiteral("SELECT Text FROM AstroTexte WHERE TextID = ?"), {NatalId(1, 0, 0)});
    ASSERT_FALSE(stored.IsEOF());
    EXPECT_EQ(stored.GetFieldValue(0).toString(), QStringLiteral("Voluntad."));
}
