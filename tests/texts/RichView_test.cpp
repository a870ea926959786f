#include "controls/RichConnect.h"
#include "support/FileSizeLimit.h"
#include "support/Settle.h"

#include <cerrno>
#include <cstring>
#include "texts/RichView.h"

#include "platform/core/ModalHook.h"

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <sys/resource.h>

#include <csignal>
#include <vector>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}


class Pane : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(parent.Create(nullptr, 0, QRect(0, 0, 400, 300), false));
        ASSERT_TRUE(pane.Create(WS_CHILD | WS_VSCROLL | ES_MULTILINE, QRect(0, 0, 400, 300), &parent, 800));
    }
    // Runs a save or load with the file dialog answered by this name and filter (1 RTF, 2 text).
    bool Run(bool save, const QString& name, int filter)
    {
        ModalHook::Scope scope([&](const ModalRequest& request) {
            if (request.kind == ModalKind::MessageBox) {
                messages << request.text;
                return ModalAnswer(IDOK);
            }
            ModalAnswer answer = ModalAnswer::Files({dir.filePath(name)});
            answer.choice = request.items.value(filter - 1);
            return answer;
        });
        return save ? pane.SaveFile() : pane.LoadFile();
    }

    QTemporaryDir dir;
    CWnd parent;
    CRichView pane;
    QStringList messages;
};

TEST_F(Pane, BufferAndFileTransfers)
{
    CRichConnect connect;
    EXPECT_EQ(connect.StreamInFromBuffer(pane, SF_TEXT, "xyz", 0), 0);
    EXPECT_EQ(pane.GetText(), "");
    const QByteArray text = "uno\r\ndos";
    connect.StreamInFromBuffer(pane, SF_TEXT, text.constData(), int32_t(text.size()));
    char buffer[16];
    std::fill(std::begin(buffer), std::end(buffer), '#');
    int32_t written = -1;
    connect.StreamOutToBuffer(pane, SF_TEXT, buffer, sizeof buffer, written);
    EXPECT_EQ(written, 8);
    EXPECT_EQ(QByteArray(buffer, 9), "uno\r\ndos#");
    // A full buffer ends the transfer.
    connect.StreamOutToBuffer(pane, SF_TEXT, buffer, 4, written);
    EXPECT_EQ(written, 4);

    const QString missing = dir.filePath("no.txt");
    EXPECT_EQ(connect.StreamInFromFile(pane, SF_TEXT, missing), CRichConnect::kCannotOpen);
    EXPECT_EQ(pane.GetText(), "uno\r\ndos");
    WriteFile(dir.filePath("empty.txt"), {});
    EXPECT_EQ(connect.StreamInFromFile(pane, SF_TEXT, dir.filePath("empty.txt")), 0);
    EXPECT_EQ(pane.GetText(), "");

    const QString target = dir.filePath("old.txt");
    WriteFile(target, QByteArray(100, 'x'));
    pane.StreamIn(SF_TEXT, "nuevo");
    EXPECT_EQ(connect.StreamOutToFile(pane, SF_TEXT, target), 0);
    EXPECT_EQ(ReadAll(target), "nuevo");
}

// The file dialog's name and filter decide the file and its format.
TEST_F(Pane, SaveNamesAndSelection)
{
    pane.AppendText("Primera\r\nSegunda");
    struct Case
    {
        QString name;
        int filter;
        QString file;
        bool rtf;
    };
    const Case cases[] = {
        {"reading", 2, "reading.txt", false},
        {"reading", 1, "reading.rtf", true},
        {"reading.doc", 1, "reading.doc", true},
        {"lectura.doc", 2, "lectura.doc", false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Run(true, c.name, c.filter)) << c.name.toStdString();
        const QByteArray bytes = ReadAll(dir.filePath(c.file));
        EXPECT_EQ(bytes.startsWith("{\\rtf1"), c.rtf) << c.file.toStdString();
        if (!c.rtf) {
            EXPECT_EQ(bytes, "\xEF\xBB\xBFPrimera\r\nSegunda");
        }
    }
    // A selection alone is saved, and a bare name still gets its extension.
    pane.SetSel(9, 12);
    ASSERT_TRUE(Run(true, "parte", 2));
    EXPECT_EQ(ReadAll(dir.filePath("parte.txt")), "\xEF\xBB\xBFSeg");
    EXPECT_TRUE(messages.isEmpty());
}

// A tab between glyphs, as in every glyph table, stays a tab in the pane and in both saves.
TEST_F(Pane, ATextFileShowsTheSymbolsAsUnicode)
{
    pane.AppendBlock(QStringLiteral("Sol en "), QStringLiteral("Times New Roman"), 240, 0, -1);
    // Sun, tab, Aries, 15 degrees 30 minutes, retrograde, in the symbol font's bytes.
    pane.AppendBlock(QString::fromLatin1("p\tP\xC1\xC5\xCC\xC3\xC0\xCDK"), QStringLiteral("Sigilla99"), 240, 0, -1);
    pane.AppendBlock(QStringLiteral("\r\nAño"), QStringLiteral("Times New Roman"), 240, 0, -1);
    EXPECT_EQ(pane.GetDocument()->toPlainText().count(u'\t'), 1);
    ASSERT_TRUE(Run(true, "simbolos", 2));
    EXPECT_EQ(ReadAll(dir.filePath("simbolos.txt")),
              "\xEF\xBB\xBF" + QStringLiteral("Sol en \u2609\t\u264815\u00B030\u2032\u211E\r\nAño").toUtf8());
    ASSERT_TRUE(Run(true, "simbolos", 1));
    const QByteArray rtf = ReadAll(dir.filePath("simbolos.rtf"));
    EXPECT_TRUE(rtf.contains("\\tab ") && !rtf.contains("\\'09")) << rtf.toStdString();
    // Read back, the file is text again.
    pane.SetSel(0, -1);
    ASSERT_TRUE(Run(false, "simbolos.txt", 2));
    EXPECT_EQ(pane.GetText(), QStringLiteral("Sol en \u2609\t\u264815\u00B030\u2032\u211E\r\nAño"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(Pane, LoadReplacesSelectionOrPane)
{
    WriteFile(dir.filePath("carga.txt"), "NUEVO");
    pane.AppendText("uno dos tres");
    pane.SetSel(4, 7);
    ASSERT_TRUE(Run(false, "carga", 2));
    EXPECT_EQ(pane.GetText(), "uno NUEVO tres");
    pane.SetSel(-1, 0);
    ASSERT_TRUE(Run(false, "carga.txt", 2));
    EXPECT_EQ(pane.GetText(), "NUEVO");
    // A missing file says so and leaves the pane as it was.
    EXPECT_FALSE(Run(false, "falta.rtf", 1));
    EXPECT_EQ(pane.GetText(), "NUEVO");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("falta.rtf"));
}

// A file is read as what it holds, whatever the filter it was chosen with says.
TEST_F(Pane, LoadReadsTheFileByItsContent)
{
    WriteFile(dir.filePath("llano.txt"), "Hola {mundo}");
    WriteFile(dir.filePath("rico.txt"), "{\\rtf1\\ansi {\\b Hola} mundo}");
    struct Case
    {
        const char* name;
        int filter;
        QString text;
    };
    const Case cases[] = {
        {"llano.txt", 1, "Hola {mundo}"},
        {"rico.txt", 2, "Hola mundo"},
    };
    for (const Case& c : cases) {
        pane.SetSel(0, -1);
        ASSERT_TRUE(Run(false, c.name, c.filter)) << c.name;
        EXPECT_EQ(pane.GetText(), c.text) << c.name;
    }
    EXPECT_TRUE(messages.isEmpty());
}

// What the pane cannot take is refused with a word before its text changes: a file beyond the
// size it holds (a sparse one, which is never read), bytes that are no text of the chosen format.
TEST_F(Pane, FilesThePaneCannotTakeLeaveItsTextAsItWas)
{
    {
        QFile sparse(dir.filePath("enorme.rtf"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(40LL << 30));
    }
    {
        QFile sparse(dir.filePath("justo.txt"));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize((32LL << 20) + 1));
    }
    WriteFile(dir.filePath("ceros.rtf"), QByteArray(1024, '\0'));
    WriteFile(dir.filePath("ceros.txt"), QByteArray(1024, '\0'));
    WriteFile(dir.filePath("texto.rtf"), "Solo texto, sin formato RTF");
    const struct {
        const char* name;
        int filter;
        int32_t result;
        const char* says;
    } cases[] = {
        {"enorme.rtf", 1, CRichConnect::kTooLarge, "ocupa 42,9 GB y el panel admite archivos de hasta 33,6 MB"},
        {"justo.txt", 2, CRichConnect::kTooLarge,
         "ocupa 33.554.433 bytes y el panel admite archivos de hasta 33.554.432 bytes"},
        {"ceros.rtf", 1, CRichConnect::kNotText, "no es un texto que el panel pueda leer"},
        {"ceros.txt", 2, CRichConnect::kNotText, "no es un texto que el panel pueda leer"},
        {"texto.rtf", 1, CRichConnect::kNotText, "no es un texto que el panel pueda leer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        pane.SetSel(0, -1);
        pane.StreamIn(SF_TEXT, "Texto del panel");
        messages.clear();
        EXPECT_FALSE(Run(false, c.name, c.filter));
        EXPECT_EQ(pane.GetText(), "Texto del panel");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.says))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(dir.filePath(c.name))) << messages[0].toStdString();
        EXPECT_EQ(CRichConnect().StreamInFromFile(pane, c.filter == 1 ? SF_RTF : SF_TEXT, dir.filePath(c.name)), c.result);
    }
}

// A save that cannot write the whole text reports it and keeps the file it would replace.
TEST_F(Pane, FailedSaveKeepsOldFile)
{
    const QString target = dir.filePath("viejo.txt");
    WriteFile(target, "contenido anterior");
    pane.AppendText(QString(20000, u'a'));
    {
        FileSizeLimit limit(4096);
        EXPECT_FALSE(Run(true, "viejo.txt", 2));
    }
    EXPECT_EQ(ReadAll(target), "contenido anterior");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("se conserva"));
    // The reason is the system's, in Spanish, never an unknown error.
    EXPECT_TRUE(messages[0].contains(target)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("el archivo supera el tamaño que el sistema permite")) << messages[0].toStdString();
    EXPECT_FALSE(messages[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << messages[0].toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"viejo.txt"});
}

// Lines longer than the pane lays out at once are shown broken into lines of its longest, after a
// blank where one is near, never inside a character, and the user is told so; nothing of the text
// is lost. Text of ordinary lines loads without a word.
TEST_F(Pane, LongLinesAreShownBrokenAndSaidSo)
{
    constexpr int kLongest = CRichEditCtrl::kMaxParagraphLength;
    const QString words = QStringLiteral("palabra ").repeated(3 * kLongest / 8 + 100);
    const QString solid(2 * kLongest + 1, u'x');
    const QString clef = QString(kLongest - 1, u'a') + QStringLiteral("\U0001D11E") + QString(10, u'b');
    struct Case
    {
        const char* name;
        int filter;
        QByteArray bytes;
        QString text;                 // the file's text, breaks left out
        std::vector<int> lengths;     // the pane's lines; empty: only checked against the longest
    };
    const Case cases[] = {
        {"palabras.txt", 2, words.toUtf8(), words, {}},
        {"sinblancos.txt", 2, solid.toUtf8(), solid, {kLongest, kLongest, 1}},
        {"clave.txt", 2, clef.toUtf8(), clef, {kLongest - 1, 12}},
        {"rico.rtf", 1, "{\\rtf1\\ansi {\\b " + solid.toLatin1() + "}\\par}", solid, {kLongest, kLongest, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(dir.filePath(c.name), c.bytes);
        messages.clear();
        ASSERT_TRUE(Run(false, c.name, c.filter));
        const QStringList lines = pane.GetText().split(QStringLiteral("\r\n"));
        EXPECT_EQ(lines.join(QString()), c.text);
        EXPECT_GT(lines.size(), 1);
        for (const QString& line : lines)
            EXPECT_LE(line.size(), kLongest);
        if (!c.lengths.empty()) {
            std::vector<int> lengths;
            for (const QString& line : lines)
                lengths.push_back(int(line.size()));
            EXPECT_EQ(lengths, c.lengths);
        } else {
            // Broken after a blank: every line but the last ends in one.
            for (qsizetype i = 0; i + 1 < lines.size(); ++i)
                EXPECT_TRUE(lines[i].endsWith(u' ')) << i;
        }
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(dir.filePath(c.name))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QStringLiteral("partidas en líneas de hasta 10.000 caracteres")))
            << messages[0].toStdString();
    }
    const QByteArray ordinary = QByteArray("Una línea corta.\r\n").repeated(2000);
    WriteFile(dir.filePath("corta.txt"), ordinary);
    messages.clear();
    ASSERT_TRUE(Run(false, "corta.txt", 2));
    EXPECT_EQ(pane.GetText(), QString::fromUtf8(ordinary));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// A large text, loaded over the whole pane or over a selection, is taken in at once but laid out
// a part at a time while the window goes on answering: when the load returns, its end is not laid
// out yet; the event loop lays it out. The caret stands at the start of what came in.
TEST_F(Pane, ALargeTextIsLaidOutAPartAtATime)
{
    parent.GetWidget()->show();
    pane.GetWidget()->show();
    const QByteArray large = QByteArray("Una línea de texto de prueba, ni corta ni larga.\n").repeated(12000);
    ASSERT_GT(large.size(), CRichEditCtrl::kLargeStreamBytes);
    WriteFile(dir.filePath("grande.txt"), large);
    // The last line of the loaded text.
    const auto lastLaidOut = [this] {
        const QTextBlock last = pane.GetDocument()->lastBlock().previous();
        return last.layout() && last.layout()->lineCount() > 0;
    };
    for (const bool selection : {false, true}) {
        SCOPED_TRACE(selection);
        pane.SetSel(0, -1);
        pane.StreamIn(SF_TEXT, "antes DENTRO después");
        if (selection)
            pane.SetSel(6, 12);
        ASSERT_TRUE(Run(false, "grande.txt", 2));
        EXPECT_FALSE(lastLaidOut());
        SettleUntil(lastLaidOut);
        EXPECT_TRUE(lastLaidOut());
        const QString text = pane.GetText();
        const QString loaded = QString::fromUtf8(large).replace(u'\n', QStringLiteral("\r\n"));
        EXPECT_EQ(text, selection ? "antes " + loaded + " después" : loaded);
        long start = -1, end = -1;
        pane.GetSel(start, end);
        EXPECT_EQ(start, selection ? 6 : 0);
        EXPECT_EQ(end, start);
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

}  // namespace

// A large text is read and taken in a part at a time with the event loop served between the
// parts, so that the window answers while it comes in; a character or a CR LF cut between two
// parts comes in whole, and long lines are broken and said so as in a small load.
TEST_F(Pane, ALargeLoadServesTheEventLoop)
{
    constexpr int kPart = CRichEditCtrl::kStreamPartBytes;
    QByteArray bytes = QByteArray("palabra ").repeated(4 * kPart / 8);
    bytes.replace(kPart - 1, 2, "\xC3\xB1");
    bytes.replace(2 * kPart - 1, 2, "\r\n");
    WriteFile(dir.filePath("grande.txt"), bytes);
    int turns = 0;
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&turns] { ++turns; });
    tick.start();
    ASSERT_TRUE(Run(false, "grande.txt", 2));
    tick.stop();
    EXPECT_GE(turns, 3);
    const QString text = pane.GetText();
    EXPECT_EQ(QString(text).remove(QStringLiteral("\r\n")), QString::fromUtf8(bytes).remove(QStringLiteral("\r\n")));
    EXPECT_FALSE(text.contains(QStringLiteral("\r\n\r\n")));
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        EXPECT_LE(line.size(), CRichEditCtrl::kMaxParagraphLength);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(QStringLiteral("partidas en líneas de hasta 10.000 caracteres")));
}
