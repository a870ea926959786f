// Our RTF as another word processor reads it, and its RTF as our reader reads it. Each case runs
// one conversion by LibreOffice in a profile and home of its own.
#include "ExportFixture.h"

#include "controls/RichConnect.h"
#include "platform/core/Folders.h"
#include "platform/gui/SymbolFont.h"
#include "platform/gui/RichText.h"
#include "texts/ExportObjects.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace {

class LibreOffice : public ExportTest
{
protected:
    // One profile for the suite: LibreOffice's first start in a profile is its slowest.
    static void SetUpTestSuite()
    {
        ExportTest::SetUpTestSuite();
        s_profile = new QTemporaryDir;
    }
    static void TearDownTestSuite()
    {
        delete s_profile;
        s_profile = nullptr;
        ExportTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        ExportTest::SetUp();
        soffice = QStandardPaths::findExecutable("soffice");
        ASSERT_FALSE(soffice.isEmpty()) << "soffice missing: tools/install-deps installs libreoffice-writer-nogui";
        // The symbol face as the program leaves it for other programs: among the user's fonts.
        ASSERT_TRUE(InstallSymbolFontForUser());
    }
    // The converted file's path, or empty when LibreOffice failed. Several sources, one a line,
    // are converted in one run; the path is then the last one's. LibreOffice sees the user's own
    // data folder, as when the user opens the file, while the program runs with ORVANTA_HOME
    // set, as `make run` starts it.
    QString Convert(const QString& source, const QString& target, const QStringList& extra = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("FONTCONFIG_FILE");
        environment.insert("XDG_CACHE_HOME", dir.filePath("cache"));
        process.setProcessEnvironment(environment);
        const QString profile = QUrl::fromLocalFile(s_profile->path()).toString();
        process.start(soffice, QStringList{"-env:UserInstallation=" + profile, "--headless", "--norestore"} + extra +
                                   QStringList{"--convert-to", target, "--outdir", dir.filePath("out")} +
                                   source.split(u'\n'));
        if (!process.waitForFinished(180000) || process.exitCode() != 0)
            return {};
        const QString base = QFileInfo(source.section(u'\n', -1)).completeBaseName();
        const QString extension = target.section(u':', 0, 0);
        const QString result = dir.filePath("out/" + base + "." + extension);
        return QFile::exists(result) ? result : QString();
    }
    // A natal export with texts in every section, glyphs on, then the tables in their text form.
    void ExportNatal()
    {
        AddText(1, 0, 0, "El Sol", "Centro y voluntad; el corazón de la carta.");
        AddText(2, 0, 0, "La Luna", "Emociones, costumbres y memoria.");
        AddText(1, g_SignTextKeys[Body(0)->m_Sign], 0, "Sol en su signo", "Un texto con acentos: árbol, niño.");
        AddText(51, 0, 0, "Prólogo", "Estas páginas describen la carta natal.");
        AddText(52, 0, 0, "Epílogo", "Fin de la interpretación.");
        AddText(37, 0, 0, "Casa 1", "La primera casa.");
        Run(0xBFFF);
        ASSERT_TRUE(view->pane.IsWindow());
        g_PrintOptions[0] = 0x0002;
        CExportObjects(view.get()).WriteChartData();
    }
    QString soffice;
    static QTemporaryDir* s_profile;
};

QTemporaryDir* LibreOffice::s_profile = nullptr;

// Outside the symbol-font runs LibreOffice reads the same text as our plain-text save.
TEST_F(LibreOffice, SavedRtfReadsAsOurPlainText)
{
    ExportNatal();
    const QString rtf = dir.filePath("carta.rtf");
    const QString txt = dir.filePath("carta.txt");
    ASSERT_EQ(CRichConnect().StreamOutToFile(view->pane, SF_RTF, rtf), 0);
    ASSERT_EQ(CRichConnect().StreamOutToFile(view->pane, SF_TEXT, txt), 0);
    const QString converted = Convert(rtf, "txt:Text (encoded):UTF8");
    ASSERT_FALSE(converted.isEmpty());
    QFile in(converted), ours(txt);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ours.open(QIODevice::ReadOnly));
    QString theirs = RichText::DecodePlain(in.readAll());
    theirs.replace("\r\n", "\n");
    const QStringList theirLines = theirs.split(u'\n');
    // The pane's text tells where the symbol runs are; the save holds their bytes.
    const QStringList paneLines = view->pane.GetText().split("\r\n");
    const QStringList savedLines = RichText::DecodePlain(ours.readAll()).split("\r\n");
    ASSERT_EQ(savedLines.size(), paneLines.size());
    ASSERT_GE(theirLines.size(), paneLines.size());
    int compared = 0;
    for (qsizetype i = 0; i < paneLines.size(); ++i) {
        if (std::any_of(paneLines[i].begin(), paneLines[i].end(), [](QChar c) { return RichText::IsSymbolChar(c); }))
            continue;
        EXPECT_EQ(theirLines[i], savedLines[i]) << "line " << i;
        ++compared;
    }
    EXPECT_GT(compared, 40);
    for (qsizetype i = paneLines.size(); i < theirLines.size(); ++i)
        EXPECT_TRUE(theirLines[i].isEmpty()) << "line " << i;
}

// The PDF of our RTF uses the symbol face itself and the Liberation faces for the other two.
TEST_F(LibreOffice, SavedRtfPrintsInItsFaces)
{
    ExportNatal();
    const QString rtf = dir.filePath("carta.rtf");
    ASSERT_EQ(CRichConnect().StreamOutToFile(view->pane, SF_RTF, rtf), 0);
    const QString pdf = Convert(rtf, "pdf");
    ASSERT_FALSE(pdf.isEmpty());
    QProcess fonts;
    fonts.start("pdffonts", {pdf});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    const QString list = QString::fromUtf8(fonts.readAllStandardOutput());
    for (const char* face : {"Sigilla99", "LiberationSerif", "LiberationMono"})
        EXPECT_TRUE(list.contains(QString::fromLatin1(face))) << face << "\n" << list.toStdString();
    QProcess text;
    text.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString read = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(read.contains(QStringLiteral("Prólogo")));
    EXPECT_FALSE(read.contains(QChar(0xFFFD))) << "no replacement boxes";
}

// One export of every kind that exports, saved as RTF, converts to PDF with its cover title on
// page 1.
TEST_F(LibreOffice, EveryKindConvertsWithItsCoverFirst)
{
    const std::pair<int, int> kinds[] = {{0, 2},  {1, 3},  {2, 4},   {3, 7},  {4, 7},  {5, 6}, {6, 5},
                                         {7, 5},  {10, 9}, {11, 10}, {12, 11}, {13, 0}, {14, 1}};
    QStringList files;
    QStringList titles;
    for (const auto& [kind, textKind] : kinds) {
        ASSERT_EQ(model->ShowChart(kind), 1);
        FillAllTexts(database, TextTableName(textKind), "Texto con acentos: árbol, niño.");
        Run(0x842B);
        ASSERT_TRUE(view->pane.IsWindow()) << kind;
        titles << view->pane.GetText().section("\r\n", 0, 0);
        files << dir.filePath(QStringLiteral("clase%1.rtf").arg(kind));
        ASSERT_EQ(CRichConnect().StreamOutToFile(view->pane, SF_RTF, files.last()), 0);
    }
    ASSERT_FALSE(Convert(files.join(u'\n'), "pdf").isEmpty());
    for (qsizetype i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].toStdString());
        const QString pdf = dir.filePath("out/" + QFileInfo(files[i]).completeBaseName() + ".pdf");
        ASSERT_TRUE(QFile::exists(pdf));
        QProcess text;
        text.start("pdftotext", {"-f", "1", "-l", "1", pdf, "-"});
        ASSERT_TRUE(text.waitForFinished(60000));
        EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(titles[i])) << titles[i].toStdString();
    }
}

// RTF that LibreOffice writes loads with its paragraphs, alignment and accents.
TEST_F(LibreOffice, ItsRtfLoadsInOurReader)
{
    const QString source = dir.filePath("formatted.html");
    ASSERT_TRUE(QFile::copy(ORVANTA_FIXTURES "/export/formatted.html", source));
    const QString rtf = Convert(source, "rtf:Rich Text Format", {"--infilter=HTML (StarWriter)"});
    ASSERT_FALSE(rtf.isEmpty());
    FakeExportView pane(model.get(), database);
    ASSERT_GE(CRichConnect().StreamInFromFile(pane.pane, SF_RTF, rtf), 0);
    const QStringList lines = pane.pane.GetText().split("\r\n");
    ASSERT_EQ(lines.size(), 3) << pane.pane.GetText().toStdString();
    EXPECT_EQ(lines[0], "Título centrado");
    EXPECT_EQ(lines[1], "Acentos y eñes: árbol, élite, índice, óvalo, último, niño.");
    EXPECT_EQ(lines[2], "Texto a la derecha");
    const QTextDocument* document = pane.pane.GetDocument();
    EXPECT_TRUE(document->findBlockByNumber(0).blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(document->findBlockByNumber(2).blockFormat().alignment() & Qt::AlignRight);
    QTextCursor cursor(document->findBlockByNumber(0));
    cursor.movePosition(QTextCursor::Right);
    EXPECT_EQ(cursor.charFormat().fontWeight(), QFont::Bold);
}

}  // namespace
