#include "controls/RichConnect.h"
#include "support/FileSizeLimit.h"

#include <cerrno>
#include <cstring>
#include "texts/RichView.h"

#include "platform/core/ModalHook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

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

}  // namespace
