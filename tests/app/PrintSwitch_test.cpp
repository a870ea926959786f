// Printing from the command line as a whole process: without a screen, and with a system that
// refuses the end of the PDF (a file-size limit), read back with an independent PDF checker.
#include "support/MadridChart.h"
#include "support/PrivateMount.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace {

// The exit status of a program whose small disk could not be set up.
constexpr int kNoDiskStatus = 77;

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class PrintSwitch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_chart = m_work.filePath(QStringLiteral("Lopez, Ana.kvd"));
        m_pdf = m_work.filePath(QStringLiteral("Lopez, Ana.pdf"));
        ASSERT_TRUE(WriteMadridChart(m_chart, QStringLiteral("López, Ana"), 4242, QStringLiteral("España")));
    }

    // Runs "orvanta /p CHART" without any display; a limit above zero caps the files it writes.
    // A setup, when given, runs in the program's process before it starts.
    int Print(rlim_t limit = 0, const std::function<void()>& setup = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("ORVANTA_HOME"), m_home.path());
        env.insert(QStringLiteral("ORVANTA_PROGRAM_DIR"), m_home.path());
        QProcess process;
        process.setProcessEnvironment(env);
        if (limit > 0) {
            process.setChildProcessModifier([limit] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit r{};
                getrlimit(RLIMIT_FSIZE, &r);
                r.rlim_cur = limit;
                setrlimit(RLIMIT_FSIZE, &r);
            });
        } else if (setup) {
            process.setChildProcessModifier(setup);
        }
        process.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../orvanta"),
                      {QStringLiteral("/p"), m_chart});
        EXPECT_TRUE(process.waitForFinished(180000));
        m_error = QString::fromUtf8(process.readAllStandardError());
        if (process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }
    // The lines on standard error about the printout, which name the chart or its PDF.
    QStringList PrintoutLines() const
    {
        QStringList lines;
        for (const QString& line : m_error.split(u'\n'))
            if (line.contains(m_pdf) || line.contains(m_chart))
                lines << line;
        return lines;
    }

    QTemporaryDir m_home;
    QTemporaryDir m_work;
    QString m_chart;
    QString m_pdf;
    QString m_error;
};

}  // namespace

TEST_F(PrintSwitch, PrintsWithoutADisplay)
{
    ASSERT_EQ(Print(), 0) << qPrintable(m_error);
    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), m_pdf});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().constData();
}

TEST_F(PrintSwitch, APdfWithoutItsEndIsAFailureAndTheOlderOneStays)
{
    // A first run sets up the home and gives the printout's size.
    ASSERT_EQ(Print(), 0) << qPrintable(m_error);
    const qint64 whole = QFileInfo(m_pdf).size();
    ASSERT_GT(whole, 1000);
    QFile older(m_pdf);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
    older.write("viejo");
    older.close();

    EXPECT_GT(Print(rlim_t(whole - 40)), 0);
    EXPECT_EQ(ReadAll(m_pdf), QByteArray("viejo"));
    EXPECT_EQ(QDir(m_work.path()).entryList({QStringLiteral("*.pdf.*")}, QDir::Files), QStringList());
    EXPECT_FALSE(m_error.contains(m_pdf + u'.')) << "no temporary name: " << qPrintable(m_error);
    const QStringList lines = PrintoutLines();
    ASSERT_EQ(lines.size(), 2) << qPrintable(m_error);
    EXPECT_EQ(lines[0], QStringLiteral("No se pudo escribir el archivo «%1». El sistema no aceptó todos los datos "
                                       "(disco lleno o límite de tamaño): el archivo supera el tamaño que el "
                                       "sistema permite.").arg(m_pdf));
    EXPECT_EQ(lines[1], QStringLiteral("No se ha podido imprimir «%1» en «%2».").arg(m_chart, m_pdf));
}

namespace {

// The chart on a small disk with a few kilobytes free.
struct SmallDisk
{
    QByteArray folder, chartPath, fillerPath, chart;
    long freeBytes = 0;
};

// In the program's process before it starts (no allocation between fork and exec): the small
// disk over its folder, the chart written onto it and a filler that leaves its free bytes. Ends
// the process with kNoDiskStatus when the system refuses any of it.
void MountSmallDisk(const SmallDisk& d)
{
    if (!private_mount::Enter() || !private_mount::MountDisk(d.folder.constData(), 1024))
        _exit(kNoDiskStatus);
    const int fd = ::open(d.chartPath.constData(), O_WRONLY | O_CREAT, 0644);
    if (fd < 0 || ::write(fd, d.chart.constData(), size_t(d.chart.size())) != ssize_t(d.chart.size()))
        _exit(kNoDiskStatus);
    ::close(fd);
    struct statvfs disk{};
    if (statvfs(d.folder.constData(), &disk) != 0)
        _exit(kNoDiskStatus);
    const long fill = long(disk.f_bavail * disk.f_frsize) - d.freeBytes;
    const int filler = ::open(d.fillerPath.constData(), O_WRONLY | O_CREAT, 0644);
    static const char block[4096] = {};
    for (long done = 0; filler >= 0 && done < fill; done += long(sizeof block))
        if (::write(filler, block, sizeof block) != ssize_t(sizeof block))
            _exit(kNoDiskStatus);
    ::close(filler);
}

}  // namespace

// A disk with a few kilobytes free, or half of what the printout takes: the message names the PDF
// and says the disk is full, as a chart's save does.
TEST_F(PrintSwitch, APdfOnAFullDiskSaysTheDiskIsFull)
{
    // A first run sets up the home and gives the printout's size.
    ASSERT_EQ(Print(), 0) << qPrintable(m_error);
    const long whole = long(QFileInfo(m_pdf).size());
    ASSERT_GT(whole, 16 * 1024);
    QTemporaryDir folder;
    SmallDisk disk;
    disk.folder = QFile::encodeName(folder.path());
    disk.chart = ReadAll(m_chart);
    ASSERT_FALSE(disk.chart.isEmpty());
    m_chart = folder.filePath(QFileInfo(m_chart).fileName());
    m_pdf = folder.filePath(QFileInfo(m_pdf).fileName());
    disk.chartPath = QFile::encodeName(m_chart);
    disk.fillerPath = QFile::encodeName(folder.filePath(QStringLiteral("relleno")));
    for (const long freeBytes : {8L * 1024, whole / 2}) {
        SCOPED_TRACE(freeBytes);
        disk.freeBytes = freeBytes;
        const int status = Print(0, [&disk] { MountSmallDisk(disk); });
        if (status == kNoDiskStatus)
            GTEST_SKIP() << "no small disk can be mounted here";
        EXPECT_GT(status, 0) << qPrintable(m_error);
        const QStringList lines = PrintoutLines();
        ASSERT_EQ(lines.size(), 2) << qPrintable(m_error);
        EXPECT_EQ(lines[0], QStringLiteral("No se pudo escribir el archivo «%1». El sistema no aceptó todos los datos "
                                           "(disco lleno o límite de tamaño): el disco está lleno.").arg(m_pdf));
    }
}
