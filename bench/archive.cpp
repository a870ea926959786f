// Stores and loads chart-sized records through CArchive in memory, against QDataStream doing the
// same little-endian writes and reads as the baseline. Prints "archive ratio R" (CArchive time /
// QDataStream time).
#include "platform/core/Archive.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace {

// Each timed sample is one whole trip: set up the streams, write all the records to memory, read
// them back. The two sides run in turn for five rounds and the fastest sample of each counts.
// Every number of the pairs goes into a sum that is printed at the end, so the reads have a
// visible use.
constexpr int kRecords = 2000;
const QString kName = QStringLiteral("Muñoz Pérez, José María");

// The same records on both streams, so that only the streams differ.
template <class Out>
void WriteRecords(Out& out)
{
    for (int r = 0; r < kRecords; ++r) {
        out << qint32(0x01000109) << kName;
        // The count of pairs is not stored, so ReadRecords must loop to the same 592 or it loses
        // its place in the stream.
        for (int i = 0; i < 592; ++i)
            out << double(i) * 0.5 << qint32(i);
    }
}

template <class In>
void ReadRecords(In& in, double& sink)
{
    for (int r = 0; r < kRecords; ++r) {
        qint32 marker;
        QString name;
        in >> marker >> name;
        for (int i = 0; i < 592; ++i) {
            double d;
            qint32 v;
            in >> d >> v;
            // One record adds 1.5 * (0 + 1 + ... + 591) = 262404, so the ten passes of main over
            // 2000 records end at 5248080000.
            sink += d + v;
        }
    }
}

qint64 TimeArchive(double& sink)
{
    QElapsedTimer timer;
    timer.start();
    CArchive out(CArchive::store);
    WriteRecords(out);
    CArchive in(CArchive::load, out.GetBuffer());
    ReadRecords(in, sink);
    return timer.nsecsElapsed();
}

qint64 TimeDataStream(double& sink)
{
    QElapsedTimer timer;
    timer.start();
    QByteArray bytes;
    {
        // The block ends the writer and its buffer before a second buffer opens the same bytes.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        out.setByteOrder(QDataStream::LittleEndian);
        out.setFloatingPointPrecision(QDataStream::DoublePrecision);
        WriteRecords(out);
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    // Byte order and precision are not recorded in the bytes; the reader has to repeat the
    // writer's settings.
    in.setByteOrder(QDataStream::LittleEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    ReadRecords(in, sink);
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    double sink = 0;
    qint64 archive = std::numeric_limits<qint64>::max();
    qint64 baseline = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 5; ++round) {
        archive = std::min(archive, TimeArchive(sink));
        baseline = std::min(baseline, TimeDataStream(sink));
    }
    std::printf("archive ms %.2f (%d records of 592 double+int pairs, stored and loaded; sink %g)\n", archive / 1e6,
                kRecords, sink);
    std::printf("datastream ms %.2f\n", baseline / 1e6);
    std::printf("archive ratio %.2f\n", double(archive) / double(baseline));
    return 0;
}
