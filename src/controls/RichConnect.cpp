#include "controls/RichConnect.h"

#include "controls/ControlConstants.h"

#include "platform/core/RegularFile.h"
#include "platform/core/SafeFileWriter.h"
#include "platform/core/StringTable.h"
#include "platform/core/SystemReason.h"
#include "platform/gui/RichEditCtrl.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QLocale>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

// The transfer the callback performs.
constexpr intptr_t kBufferIn = 100;
constexpr intptr_t kFileIn = 101;
constexpr intptr_t kBufferOut = 200;
constexpr intptr_t kFileOut = 201;
// How many bytes the control asks for or hands over in one call.
constexpr int32_t kChunk = 4096;
// How much of a file is read between two turns of the event loop.
constexpr int32_t kReadPart = 1 << 20;

// One transfer at a time: the operation that starts it sets these, the callback advances them.
const char* g_inBuffer = nullptr;
QFile* g_inFile = nullptr;
bool g_readFailed = false;
char* g_outBuffer = nullptr;
int32_t g_length = 0;
int32_t g_position = 0;
int32_t g_capacity = 0;
CSafeFileWriter* g_outFile = nullptr;
bool g_writeFailed = false;
QString g_lastError;
QString g_lastNotice;

// 0 tells the control to go on.
uint32_t StreamCallback(intptr_t cookie, char* bytes, int32_t count, int32_t* done)
{
    *done = 0;
    switch (cookie) {
    case kBufferIn: {
        if (g_position >= g_length)
            return 0;
        const int32_t k = std::min(count, g_length - g_position);
        std::memcpy(bytes, g_inBuffer + g_position, size_t(k));
        *done = k;
        g_position += *done;
        return 0;
    }
    case kFileIn: {
        // Never more than the pane takes: a file that grows while it is read stops there.
        const qint64 room = kMaxPaneFileBytes + 1 - g_position;
        const qint64 k = room > 0 ? g_inFile->read(bytes, std::min<qint64>(count, room)) : 0;
        if (k < 0) {
            g_readFailed = true;
            return 1;
        }
        *done = int32_t(k);
        g_position += *done;
        return 0;
    }
    case kBufferOut: {
        // A full buffer ends the transfer instead of running past it.
        const int32_t k = std::min(count, g_capacity - g_position);
        if (k > 0)
            std::memcpy(g_outBuffer + g_position, bytes, size_t(k));
        *done = std::max(k, 0);
        g_position += *done;
        return k < count ? 1 : 0;
    }
    case kFileOut:
        if (!g_outFile->Write(bytes, count)) {
            g_writeFailed = true;
            return 1;
        }
        *done = count;
        g_position += count;
        return 0;
    default:
        return 1;
    }
}

// The bytes a stream-in offers, chunk by chunk until none comes.
QByteArray Collect(intptr_t cookie)
{
    QByteArray data;
    char chunk[kChunk];
    for (;;) {
        int32_t done = 0;
        if (StreamCallback(cookie, chunk, kChunk, &done) != 0 || done <= 0)
            break;
        data.append(chunk, done);
    }
    return data;
}

// The control's side of a stream-in: it asks for chunks until none comes.
long StreamIn(CRichEditCtrl& control, int format, intptr_t cookie)
{
    return control.StreamIn(format, Collect(cookie));
}

// Whether the bytes are a text the control can take in that format: rich text starts with its
// group and keyword (after blanks), plain text holds no zero byte. Anything else would replace
// the pane's text with nothing or with garbage.
bool IsReadableText(const QByteArray& data, int format)
{
    if ((format & 0x3) == SF_RTF)
        return data.trimmed().startsWith("{\\rtf");
    return !data.contains('\0');
}

// The control's side of a stream-out: it hands over chunks until the callback refuses one.
long StreamOut(CRichEditCtrl& control, int format, intptr_t cookie)
{
    QByteArray data = control.StreamOut(format);
    long written = 0;
    for (qsizetype offset = 0; offset < data.size();) {
        const int32_t n = int32_t(std::min<qsizetype>(kChunk, data.size() - offset));
        int32_t done = 0;
        const uint32_t stop = StreamCallback(cookie, data.data() + offset, n, &done);
        written += done;
        if (stop != 0)
            break;
        offset += n;
    }
    return written;
}

// Why a file of this size is refused; sizes that would read alike are given to the byte.
QString TooLargeText(const QString& path, qint64 size)
{
    QString sizeText = FileSizeText(size);
    QString limitText = FileSizeText(kMaxPaneFileBytes);
    if (sizeText == limitText) {
        sizeText = ByteCountText(size);
        limitText = ByteCountText(kMaxPaneFileBytes);
    }
    return LoadString(kStrPaneFileTooLarge).arg(path, sizeText, limitText);
}

void ResetState()
{
    g_inBuffer = nullptr;
    g_inFile = nullptr;
    g_readFailed = false;
    g_outBuffer = nullptr;
    g_length = g_position = g_capacity = 0;
    g_outFile = nullptr;
    g_writeFailed = false;
}

}  // namespace

long CRichConnect::StreamInFromBuffer(CRichEditCtrl& control, int format, const char* buffer, int32_t length)
{
    ResetState();
    g_inBuffer = buffer;
    g_length = std::max<int32_t>(length, 0);
    const long result = StreamIn(control, format, kBufferIn);
    ResetState();
    return result;
}

long CRichConnect::StreamOutToBuffer(CRichEditCtrl& control, int format, char* buffer, int32_t capacity,
                                     int32_t& written)
{
    ResetState();
    g_outBuffer = buffer;
    g_capacity = std::max<int32_t>(capacity, 0);
    const long result = StreamOut(control, format, kBufferOut);
    written = g_position;
    ResetState();
    return result;
}

int32_t CRichConnect::StreamInFromFile(CRichEditCtrl& control, int format, const QString& path)
{
    g_lastError.clear();
    g_lastNotice.clear();
    QFile file(path);
    QString reason;
    if (!OpenRegularFileForReading(file, &reason)) {
        g_lastError = QStringLiteral("No se puede abrir el archivo %1: %2.").arg(path, reason);
        return kCannotOpen;
    }
    // The size first: a file beyond what the pane holds is never read (a sparse file of many
    // gigabytes would take all the memory).
    if (file.size() > kMaxPaneFileBytes) {
        g_lastError = TooLargeText(path, file.size());
        return kTooLarge;
    }
    // Read whole before the control takes it: a read that breaks off leaves the control as it
    // was. Into room for the whole file at once, so that a large one is not copied as it grows,
    // and with the event loop served between the parts of a large one (the transfer's state is
    // set for each part only, as another transfer may run meanwhile).
    const QPointer<QWidget> widget = control.GetWidget();
    CPaneLoadBusy busy(widget);
    QByteArray data;
    data.reserve(qsizetype(file.size()) + 1);
    bool failed = false;
    for (;;) {
        const qsizetype size = data.size();
        const int32_t ask = int32_t(std::clamp<qsizetype>(data.capacity() - size, kChunk, kReadPart));
        data.resize(size + ask);
        ResetState();
        g_inFile = &file;
        g_position = int32_t(size);
        int32_t done = 0;
        const bool stop = StreamCallback(kFileIn, data.data() + size, ask, &done) != 0;
        failed = g_readFailed;
        ResetState();
        data.resize(size + std::max(done, 0));
        if (stop || done <= 0)
            break;
        if (file.size() > kReadPart) {
            busy.Serve();
            if (!widget)
                return kCannotOpen;
        }
    }
    if (failed) {
        const QString reason = FileErrorReason(file);
        g_lastError = LoadString(kStrPaneFileUnreadable).arg(path, reason.isEmpty() ? SystemErrorReason(EIO) : reason);
        return kCannotOpen;
    }
    if (data.size() > kMaxPaneFileBytes) {
        g_lastError = TooLargeText(path, data.size());
        return kTooLarge;
    }
    if (!IsReadableText(data, format)) {
        g_lastError = LoadString(kStrPaneFileNotText).arg(path);
        return kNotText;
    }
    const int32_t read = int32_t(data.size());
    // A large text is taken in while the event loop is served: the control may go meanwhile.
    const bool shown = widget;
    control.StreamIn(format, data);
    if (shown && !widget)
        return read;
    if (control.GetLastStreamBreaks() > 0)
        g_lastNotice = LoadString(kStrPaneLinesBroken)
                           .arg(path, QLocale(QLocale::Spanish, QLocale::Spain).toString(CRichEditCtrl::kMaxParagraphLength));
    return read;
}

int32_t CRichConnect::StreamOutToFile(CRichEditCtrl& control, int format, const QString& path)
{
    g_lastError.clear();
    g_lastNotice.clear();
    CSafeFileWriter writer(path);
    if (!writer.Open()) {
        g_lastError = QStringLiteral("No se puede crear el archivo %1.\n%2").arg(path, writer.ErrorString());
        return kCannotOpen;
    }
    ResetState();
    g_outFile = &writer;
    StreamOut(control, format, kFileOut);
    const bool failed = g_writeFailed;
    ResetState();
    if (failed || !writer.Commit()) {
        g_lastError = QStringLiteral("No se pudo escribir el archivo %1; el archivo anterior se conserva.\n%2")
                          .arg(path, writer.ErrorString());
        writer.Abandon();
        return kCannotWrite;
    }
    return 0;
}

QString CRichConnect::LastError()
{
    return g_lastError;
}

QString CRichConnect::LastNotice()
{
    return g_lastNotice;
}
