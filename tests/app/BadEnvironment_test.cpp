// The program started in a hostile environment: an unusable shared atlas, FIFOs where charts are
// expected, a damaged stored splitter width, a chart folder that cannot be made. Each start must
// end in a running program (or a refused file) with a message, never a crash or a hang.
#include "RunningApp.h"

#include "app/ChildFrame.h"
#include "app/KnownChartScan.h"
#include "app/OrvantaView.h"
#include "input/AtlasService.h"
#include "model/ElementCode.h"
#include "model/ChartFile.h"
#include "model/IO.h"
#include "model/KVObjects.h"
#include "platform/gui/SplitterWnd.h"
#include "support/LockedDatabase.h"
#include "support/PrivateMount.h"

#include <QElapsedTimer>
#include <QFile>
#include <QScreen>

#include <climits>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Every modal run of the test answered as closed and its text kept.
class MessageLog
{
public:
    MessageLog()
        : m_scope([this](const ModalRequest& r) {
              if (r.kind == ModalKind::MessageBox)
                  m_texts << r.text;
              return ModalHook::Unanswered(r);
          })
    {
    }
    const QStringList& Texts() const { return m_texts; }

private:
    QStringList m_texts;
    ModalHook::Scope m_scope;
};

class BadEnvironment : public RunningAppFixture
{
protected:
    CChildFrame* Child() const { return Frame() ? Frame()->GetActiveChartFrame() : nullptr; }
    QString Atlas() const { return Folders::SharedFolder() + Folders::kAtlasFileName; }
    void WriteAtlas(const QByteArray& bytes)
    {
        QFile::remove(Atlas());
        QFile f(Atlas());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    bool WheelShown() const
    {
        COrvantaView* view = Child() ? Child()->GetChartView() : nullptr;
        return view && view->GetWidget() && view->GetWidget()->width() > 0 &&
               view->FindElementByKey(MakeObjectKey(ElementKind::Body1, 0, 0, 0)) >= 0;
    }
};

struct AtlasForm
{
    const char* name;
    const char* reason;
};

class UnusableAtlas : public BadEnvironment, public ::testing::WithParamInterface<AtlasForm>
{
};

// The chart opens and calculates with its stored zone; the user hears once what is wrong.
TEST_P(UnusableAtlas, TheChartOpensWithItsStoredZoneAndOneMessage)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    CKVObjects stored;
    ASSERT_TRUE(CChartFile::Load(chart, stored).Ok());

    QFile program(QStringLiteral(ORVANTA_SOURCE_DIR "/data/weltatlas.mdb"));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray whole = program.readAll();
    const std::string form = GetParam().name;
    std::unique_ptr<LockedDatabase> other;
    if (form == "random")
        WriteAtlas(QByteArray(3000, '\x7E'));
    else if (form == "empty")
        WriteAtlas(QByteArray());
    else if (form == "half")
        WriteAtlas(whole.left(whole.size() / 2));
    else if (form == "folder") {
        QFile::remove(Atlas());
        ASSERT_TRUE(QDir().mkpath(Atlas()));
    } else if (form == "locked") {
        WriteAtlas(whole);
        other = std::make_unique<LockedDatabase>(Atlas());
        ASSERT_TRUE(other->Locked());
    }

    CAtlasService::ResetFailureNotice();
    MessageLog log;
    StartApp({chart});
    ASSERT_TRUE(m_started);
    ASSERT_NE(Doc(), nullptr);
    EXPECT_TRUE(WheelShown());
    const QStringList atlasMessages = log.Texts().filter(QStringLiteral("atlas de lugares"));
    ASSERT_EQ(atlasMessages.size(), 1) << log.Texts().join(" | ").toStdString();
    EXPECT_EQ(log.Texts().size(), 1) << log.Texts().join(" | ").toStdString();
    EXPECT_TRUE(atlasMessages[0].contains(QString::fromUtf8(GetParam().reason))) << qPrintable(atlasMessages[0]);
    const CKVPersonInfo& native = *Doc()->GetObjects()->GetPersonInfo();
    const CKVPersonInfo& before = *stored.GetPersonInfo();
    EXPECT_EQ(native.GetCurrentTimePlace().m_Zone, before.GetCurrentTimePlace().m_Zone);
    EXPECT_EQ(native.GetCurrentTimePlace().GetZoneText(), before.GetCurrentTimePlace().GetZoneText());
    EXPECT_EQ(native.GetBirthTimePlace().GetPlaceName(), QStringLiteral("Madrid"));

    // Further calculations say nothing more.
    EXPECT_TRUE(Frame()->SendCommand(32701));
    SettleFrame();
    EXPECT_EQ(log.Texts().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Forms, UnusableAtlas,
                         ::testing::Values(AtlasForm{"random", "no es una base de datos válida"},
                                           AtlasForm{"empty", "no contiene las tablas"},
                                           AtlasForm{"half", "dañado o incompleto"},
                                           AtlasForm{"folder", "no existe o no es un archivo"},
                                           AtlasForm{"locked", "bloqueado por otro programa"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A FIFO never blocks the start: named on the command line it is refused with a message, listed
// in "Users.dat" it is reported and the list is rebuilt without it. A blocking open would wait
// forever; the bound only has to tell that apart from a slow, loaded machine.
constexpr qint64 kNoHangMs = 10000;

TEST_F(BadEnvironment, AFifoIsRefusedWithoutBlocking)
{
    const QString chart = ChartFolder() + QStringLiteral("Ana.kvd");
    ASSERT_TRUE(WriteChart(chart, QStringLiteral("Ana"), 11));
    const QString fifo = ChartFolder() + QStringLiteral("Tubo.kvd");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    {
        MessageLog log;
        g_KnownChartFiles = {fifo, chart};
        ASSERT_TRUE(CIO::SaveUsersList());
        COrvantaApp app;
        // Only the check is timed: it reads the list, refuses the FIFO and runs the finder.
        QElapsedTimer timer;
        timer.start();
        EXPECT_TRUE(app.CheckUserList());
        EXPECT_LT(timer.elapsed(), kNoHangMs);
        EXPECT_EQ(g_KnownChartFiles, QStringList{chart});
        ASSERT_EQ(log.Texts().size(), 1);
        EXPECT_TRUE(log.Texts()[0].contains(QStringLiteral("Tubo.kvd"))) << qPrintable(log.Texts()[0]);
        EXPECT_TRUE(log.Texts()[0].contains(QStringLiteral("FIFO"))) << qPrintable(log.Texts()[0]);
    }

    {
        // The command line: the start ends with the message (a hang would time the test out).
        MessageLog log;
        StartApp({fifo});
        EXPECT_FALSE(m_started);
        ASSERT_EQ(log.Texts().size(), 1);
        EXPECT_TRUE(log.Texts()[0].contains(QStringLiteral("Tubo.kvd"))) << qPrintable(log.Texts()[0]);
        EXPECT_TRUE(log.Texts()[0].contains(QStringLiteral("no es un archivo normal"))) << qPrintable(log.Texts()[0]);
        TearDown();
    }

    // The same open in a running program, timed apart from the start's own work.
    g_AutoLoad = 0;
    StartApp({});
    ASSERT_TRUE(m_started);
    MessageLog log;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(m_app->OpenDocumentFile(fifo), nullptr);
    EXPECT_LT(timer.elapsed(), kNoHangMs);
    ASSERT_EQ(log.Texts().size(), 1);
    EXPECT_TRUE(log.Texts()[0].contains(QStringLiteral("FIFO"))) << qPrintable(log.Texts()[0]);
}

// Stored window measures beyond the window: the chart pane keeps room for the wheel, and the main
// window stays on the screen. The start also makes a file-size limit a plain write error.
TEST_F(BadEnvironment, StoredMeasuresAreKeptInsideTheWindow)
{
    ASSERT_TRUE(WriteChart(ChartFolder() + QStringLiteral("Ana.kvd"), QStringLiteral("Ana"), 11));
    g_xSplitterSize = INT_MIN; // 0x80000000
    ASSERT_TRUE(CIO().SaveChartDisplaySettings());
    ResetSettingsGlobals();
    std::signal(SIGXFSZ, SIG_DFL);
    StartApp({});
    ASSERT_TRUE(m_started);
    ASSERT_NE(Child(), nullptr);
    int column = 0, minimum = 0;
    Child()->GetSplitter()->GetColumnInfo(0, column, minimum);
    EXPECT_GE(column, 100);
    EXPECT_TRUE(WheelShown());

    const QRect screen = Frame()->GetWidget()->screen()->availableGeometry();
    const QRect far = CFrameWnd::FitToScreen(QRect(-40000, 90000, 70000, 5), Frame()->GetWidget());
    EXPECT_TRUE(screen.contains(far)) << far.x() << ',' << far.y() << ' ' << far.width() << 'x' << far.height();
    EXPECT_GE(far.height(), std::min(CFrameWnd::kMinPlacementSize.height(), screen.height()));

    struct sigaction current{};
    sigaction(SIGXFSZ, nullptr, &current);
    EXPECT_EQ(current.sa_handler, SIG_IGN);
}

// A chart folder that cannot be made at the first start: the user hears why, once.
TEST_F(BadEnvironment, SamplesThatCannotBeCopiedAreReportedOnce)
{
    const QString blocker = m_home.Path() + QStringLiteral("/archivo");
    {
        QFile file(blocker);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("no es una carpeta");
    }
    ASSERT_TRUE(CIO().SaveChartFolder(blocker + QStringLiteral("/Horóscopos/")));
    QFile::remove(UsersFile());
    KnownChartScan::ResetSeedFailureNotice();
    MessageLog log;
    StartApp({});
    const QStringList seeds = log.Texts().filter(QStringLiteral("horóscopos de ejemplo"));
    ASSERT_EQ(seeds.size(), 1) << log.Texts().join(" | ").toStdString();
    EXPECT_TRUE(seeds[0].contains(QStringLiteral("no es una carpeta"))) << qPrintable(seeds[0]);
}

// The samples meet a read-only disk, where the chart folder cannot be made or, made beforehand,
// takes no file: the user hears that the disk is read-only, not that a permission is missing.
// The disk is mounted in a child process of the test, in mounts of its own.
TEST_F(BadEnvironment, SamplesOnAReadOnlyDiskSaySo)
{
    QTemporaryDir disk;
    const QByteArray root = QFile::encodeName(disk.path());
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        QByteArray answer = "-";
        if (private_mount::Enter() && private_mount::MountDisk(root.constData(), 64) &&
            QDir().mkdir(disk.filePath(QStringLiteral("vacía"))) && private_mount::MakeReadOnly(root.constData())) {
            MessageLog log;
            for (const char* folder : {"Horóscopos/", "vacía/"}) {
                KnownChartScan::ResetSeedFailureNotice();
                KnownChartScan::SeedChartFolder(disk.filePath(QString::fromUtf8(folder)));
            }
            answer = log.Texts().join(u'\n').toUtf8();
        }
        [[maybe_unused]] const ssize_t n = write(pipeEnds[1], answer.constData(), size_t(answer.size()));
        _exit(0);
    }
    close(pipeEnds[1]);
    QByteArray answer;
    char buffer[1024];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, n);
    close(pipeEnds[0]);
    waitpid(child, nullptr, 0);
    if (answer == "-")
        GTEST_SKIP() << "no read-only disk can be mounted here";
    const QStringList texts = QString::fromUtf8(answer).split(u'\n');
    ASSERT_EQ(texts.size(), 2) << answer.constData();
    for (const QString& text : texts) {
        EXPECT_TRUE(text.contains(QStringLiteral("horóscopos de ejemplo"))) << qPrintable(text);
        EXPECT_TRUE(text.contains(QStringLiteral("el sistema de archivos es de solo lectura"))) << qPrintable(text);
        EXPECT_FALSE(text.contains(QStringLiteral("permiso"))) << qPrintable(text);
    }
}

} // namespace
