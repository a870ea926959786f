// Printing from the command line as a whole process: without a screen, and with a system that
// refuses the end of the PDF (a file-size limit), read back with an independent PDF checker.
#include "support/MadridChart.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>

namespace {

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
    int Print(rlim_t limit = 0)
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
                                       "(disco lleno o límite de tamaño).").arg(m_pdf));
    EXPECT_EQ(lines[1], QStringLiteral("No se ha podido imprimir «%1» en «%2».").arg(m_chart, m_pdf));
}
