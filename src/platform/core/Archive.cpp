/*
 * Stores and loads numbers, dates and strings in a fixed little-endian form, over a byte array, an
 * open device or a file. Loading takes bytes from m_data at m_pos when the input is in memory and
 * from m_device otherwise; running short throws CArchiveException. GetFile lends the position to
 * outside code through m_buffer, and the next Read takes it back. A null m_device means closed or
 * never opened. A file being stored is committed only by Close; destroying or aborting the archive
 * before that abandons it.
 */
#include "platform/core/Archive.h"
#include "platform/core/RegularFile.h"

#include "platform/core/SafeFileWriter.h"
#include "platform/core/TextCodec.h"
#include "platform/core/SystemReason.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Length prefix markers of archive strings.
constexpr quint8 kLengthEscape = 0xFF;
// Stands where a 16-bit length would, so lengths from 0xFFFE up cannot use the 16-bit form.
constexpr quint16 kUnicodeMarker = 0xFFFE;
constexpr quint16 kWideLengthEscape = 0xFFFF;
constexpr quint32 kLongLengthEscape = 0xFFFFFFFF;
// Files up to this size are read whole when a load opens them: one read instead of a system
// call for every few values. Larger ones are read from the file as they are asked for.
constexpr qint64 kWholeFileLoadLimit = 64 * 1024 * 1024;

} // namespace

CArchiveException::CArchiveException(Cause cause, const QString& message)
    : m_cause(cause)
    , m_message(message)
    , m_what(message.toUtf8())
{
}

CArchive::CArchive(Mode mode, const QByteArray& data)
    : m_mode(mode)
    , m_buffer(std::make_unique<QBuffer>())
{
    // The data matters only for loading; storing starts with an empty buffer, whose bytes
    // GetBuffer returns.
    if (mode == load) {
        UseMemory(data);
        return;
    }
    m_buffer->open(QIODevice::WriteOnly);
    m_device = m_buffer.get();
}

void CArchive::UseMemory(const QByteArray& data)
{
    m_data = data;
    m_pos = 0;
    m_inMemory = true;
    // When a file was read whole there is no buffer yet.
    if (!m_buffer)
        m_buffer = std::make_unique<QBuffer>();
    // QBuffer refuses setData while it is open, so the data goes in first.
    m_buffer->setData(m_data);
    m_buffer->open(QIODevice::ReadOnly);
    m_device = m_buffer.get();
}

CArchive::CArchive(QIODevice* device, Mode mode)
    : m_mode(mode)
    , m_device(device)
{
    // The device stays the caller's and must outlive the archive. A null or closed one does not
    // throw here: reads and writes throw later, and Close returns false because m_error is set.
    if (!m_device || !m_device->isOpen()) {
        m_error = QStringLiteral("The device is not open");
        m_device = nullptr;
    }
}

CArchive::CArchive(const QString& path, Mode mode)
    : m_mode(mode)
    , m_path(path)
{
    // A failed open does not throw either; it leaves m_device null and the reason in m_error.
    if (mode == load) {
        m_readFile = std::make_unique<QFile>(path);
        if (OpenRegularFileForReading(*m_readFile, &m_error)) {
            m_device = m_readFile.get();
            const qint64 size = m_readFile->size();
            if (size <= kWholeFileLoadLimit) {
                const QByteArray data = m_readFile->readAll();
                // A short read (the file shrank, a read error) stays with the file itself.
                if (data.size() == size) {
                    // m_device still points at the file destroyed here until UseMemory sets it to
                    // the buffer.
                    m_readFile.reset();
                    UseMemory(data);
                } else {
                    // The failed attempt moved the position, so loading starts again from the
                    // first byte.
                    m_readFile->seek(0);
                }
            }
        }
    } else {
        m_writer = std::make_unique<CSafeFileWriter>(path);
        if (m_writer->Open())
            m_device = m_writer->Device();
        else
            m_error = m_writer->ErrorString();
    }
}

CArchive::~CArchive()
{
    // After Close or Abort there is no writer left, so this concerns only an archive that was
    // never finished.
    if (m_writer)
        m_writer->Abandon();
}

bool CArchive::AtEnd() const
{
    if (m_inMemory && m_device)
        return MemoryPosition() >= m_data.size();
    return !m_device || m_device->atEnd();
}

qint64 CArchive::MemoryPosition() const
{
    // While the buffer is lent its own position counts, since outside code may have moved it;
    // m_pos is stale until the next Read.
    return m_deviceLent ? m_buffer->pos() : m_pos;
}

QIODevice* CArchive::GetFile() const
{
    // Only the first call moves the buffer. Seeking again while it is lent would undo what outside
    // code has read: from m_pos 10, four bytes read outside leave 14, and Read goes on from there.
    if (m_inMemory && m_device && !m_deviceLent) {
        m_buffer->seek(m_pos);
        m_deviceLent = true;
    }
    return m_device;
}

QByteArray CArchive::GetBuffer() const
{
    return m_buffer ? m_buffer->data() : QByteArray();
}

bool CArchive::Flush()
{
    auto* file = qobject_cast<QFileDevice*>(m_device);
    // Devices that are not files have nothing to flush here and count as success.
    if (!file || !IsStoring() || file->flush())
        return true;
    m_error = FileErrorReason(*file);
    return false;
}

bool CArchive::Close()
{
    // A repeated Close reports the same outcome: false if an error was recorded, true otherwise.
    if (!m_device)
        return m_error.isEmpty();
    bool ok = true;
    if (m_writer) {
        ok = m_writer->Commit();
        if (!ok)
            m_error = m_writer->ErrorString();
        m_writer.reset();
    } else {
        // A device handed in from outside is flushed but left open for its owner.
        ok = Flush();
    }
    m_readFile.reset();
    // Closing the buffer keeps its bytes, so GetBuffer still returns them afterwards.
    if (m_buffer)
        m_buffer->close();
    m_device = nullptr;
    return ok;
}

void CArchive::Abort()
{
    // Drops what was written without recording an error.
    if (m_writer) {
        m_writer->Abandon();
        m_writer.reset();
    }
    m_readFile.reset();
    m_device = nullptr;
}

QString CArchive::Name() const
{
    return m_path.isEmpty() ? QStringLiteral("los datos") : QFileInfo(m_path).fileName();
}

void CArchive::ThrowEndOfFile() const
{
    throw CArchiveException(CArchiveException::endOfFile,
                            QStringLiteral("Se intentó leer más allá del final de %1: el archivo está incompleto o "
                                           "dañado.")
                                .arg(Name()));
}

void CArchive::ThrowDamaged(const QString& reason) const
{
    throw CArchiveException(CArchiveException::badSchema,
                            QStringLiteral("%1 está dañado: %2").arg(Name(), reason));
}

void CArchive::RequireLoading() const
{
    // Tested before the direction, so a file that failed to open is reported as such.
    if (!m_device)
        throw CArchiveException(CArchiveException::genericException,
                                QStringLiteral("No se puede leer %1: el archivo no está abierto.").arg(Name()));
    if (!IsLoading())
        throw CArchiveException(CArchiveException::writeOnly,
                                QStringLiteral("No se puede leer de un archivo abierto para escritura."));
}

void CArchive::RequireStoring() const
{
    if (!m_device)
        throw CArchiveException(CArchiveException::genericException,
                                QStringLiteral("No se puede escribir en %1: el archivo no está abierto.").arg(Name()));
    if (!IsStoring())
        throw CArchiveException(CArchiveException::readOnly,
                                QStringLiteral("No se puede escribir en un archivo abierto para lectura."));
}

// A length prefix is checked against what is left before anything is allocated, so a damaged
// length cannot ask for gigabytes.
void CArchive::RequireAvailable(quint64 size) const
{
    if (m_inMemory) {
        // With 100 bytes and position 90, a request for 10 passes and one for 11 throws.
        if (size > quint64(m_data.size() - MemoryPosition()))
            ThrowEndOfFile();
        return;
    }
    // A sequential device cannot tell what is left; ReadBytes reads it in pieces instead.
    if (m_device->isSequential())
        return;
    const qint64 left = m_device->size() - m_device->pos();
    // The sign is tested first, because a negative rest would turn into a huge unsigned number.
    if (left < 0 || size > quint64(left))
        ThrowEndOfFile();
}

qint64 CArchive::Read(void* data, qint64 size)
{
    RequireLoading();
    if (size <= 0)
        return 0;
    if (m_inMemory) {
        if (m_deviceLent) {
            // Takes the position back from the lent buffer; from here on m_pos counts again.
            m_pos = m_buffer->pos();
            m_deviceLent = false;
        }
        // May be less than asked, down to 0 at the end; ReadExactly turns that into an exception.
        const qint64 got = std::min(size, m_data.size() - m_pos);
        std::memcpy(data, m_data.constData() + m_pos, std::size_t(got));
        m_pos += got;
        return got;
    }
    const qint64 got = m_device->read(static_cast<char*>(data), size);
    // A device error counts as nothing read, so ReadExactly reports it as an end of file.
    return got < 0 ? 0 : got;
}

void CArchive::ReadExactly(void* data, qint64 size)
{
    // By the time this throws, the position has moved and the target may be partly filled.
    if (Read(data, size) != size)
        ThrowEndOfFile();
}

QByteArray CArchive::ReadBytes(qint64 size)
{
    RequireLoading();
    // A negative size can only come from bad data and is reported like a missing rest.
    if (size < 0)
        ThrowEndOfFile();
    RequireAvailable(quint64(size));
    if (!m_device->isSequential()) {
        // Allocated only after the size was checked against what is left.
        QByteArray bytes(size, Qt::Uninitialized);
        ReadExactly(bytes.data(), size);
        return bytes;
    }
    // The length of a stream is unknown: grow with the data instead of trusting the size.
    QByteArray bytes;
    constexpr qint64 kChunk = 65536;
    while (bytes.size() < size) {
        // A size of 100000 asks for 65536 bytes first and then at most for the rest.
        const QByteArray chunk = m_device->read(std::min(kChunk, size - bytes.size()));
        if (chunk.isEmpty())
            ThrowEndOfFile();
        bytes += chunk;
    }
    return bytes;
}

void CArchive::Write(const void* data, qint64 size)
{
    RequireStoring();
    if (size <= 0)
        return;
    // A partial write counts as a failure. The reason stays in m_error, so Close can still return
    // it as a failure when no writer is involved.
    if (m_device->write(static_cast<const char*>(data), size) != size) {
        const QString reason = SystemTextReason(m_device->errorString());
        m_error = m_writer ? CSafeFileWriter::RefusedDataText(reason) : reason;
        throw CArchiveException(CArchiveException::genericException,
                                QStringLiteral("No se pudo escribir en %1: %2").arg(Name(), m_error));
    }
}

template <typename T>
void CArchive::WriteLittleEndian(T value)
{
    const T le = qToLittleEndian(value);
    Write(&le, sizeof le);
}

template <typename T>
T CArchive::ReadLittleEndian()
{
    T value;
    // Straight from memory when the bytes are there: a chart holds thousands of small values.
    if (m_inMemory && m_device && !m_deviceLent && m_data.size() - m_pos >= qint64(sizeof value)) {
        // m_inMemory is set only while loading, so this path needs no RequireLoading. The copy is
        // by bytes because m_pos need not be aligned for T.
        std::memcpy(&value, m_data.constData() + m_pos, sizeof value);
        m_pos += qint64(sizeof value);
        return qFromLittleEndian(value);
    }
    RequireLoading();
    // Also reached when memory runs short or the buffer is lent; Read then takes the position back
    // or the shortfall throws.
    ReadExactly(&value, sizeof value);
    return qFromLittleEndian(value);
}

CArchive& CArchive::operator<<(qint8 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(quint8 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(qint16 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(quint16 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(qint32 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(quint32 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(qint64 value) { WriteLittleEndian(value); return *this; }
CArchive& CArchive::operator<<(quint64 value) { WriteLittleEndian(value); return *this; }

CArchive& CArchive::operator<<(float value)
{
    quint32 bits;
    // Copies the bit pattern instead of converting the number, so the value returns bit for bit:
    // 1.0f is stored as 0x3F800000.
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(double value)
{
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return *this << bits;
}

CArchive& CArchive::operator<<(bool value) { return *this << quint8(value ? 1 : 0); }

CArchive& CArchive::operator<<(const COleDateTime& value)
{
    // Four bytes of status, then the eight of the double; reading must keep this order.
    return *this << qint32(value.m_status) << value.m_dt;
}

CArchive& CArchive::operator<<(const COleDateTimeSpan& value)
{
    return *this << qint32(value.m_status) << value.m_span;
}

CArchive& CArchive::operator<<(const QString& value)
{
    WriteCString(value);
    return *this;
}

CArchive& CArchive::operator>>(qint8& value) { value = ReadLittleEndian<qint8>(); return *this; }
CArchive& CArchive::operator>>(quint8& value) { value = ReadLittleEndian<quint8>(); return *this; }
CArchive& CArchive::operator>>(qint16& value) { value = ReadLittleEndian<qint16>(); return *this; }
CArchive& CArchive::operator>>(quint16& value) { value = ReadLittleEndian<quint16>(); return *this; }
CArchive& CArchive::operator>>(qint32& value) { value = ReadLittleEndian<qint32>(); return *this; }
CArchive& CArchive::operator>>(quint32& value) { value = ReadLittleEndian<quint32>(); return *this; }
CArchive& CArchive::operator>>(qint64& value) { value = ReadLittleEndian<qint64>(); return *this; }
CArchive& CArchive::operator>>(quint64& value) { value = ReadLittleEndian<quint64>(); return *this; }

CArchive& CArchive::operator>>(float& value)
{
    const auto bits = ReadLittleEndian<quint32>();
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    const auto bits = ReadLittleEndian<quint64>();
    std::memcpy(&value, &bits, sizeof value);
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    // Any non-zero byte reads as true, though writing uses 1.
    value = ReadLittleEndian<quint8>() != 0;
    return *this;
}

namespace {
// A damaged status must not become an enumerator the rest of the program never expects.
template <typename Status>
Status StatusFromStored(qint32 stored)
{
    // 0 to 2 pass unchanged; 7 or -1 becomes 1.
    return stored >= 0 && stored <= 2 ? Status(stored) : Status(1);
}
} // namespace

CArchive& CArchive::operator>>(COleDateTime& value)
{
    const auto status = ReadLittleEndian<qint32>();
    double dt;
    *this >> dt;
    // Assigned only after both parts were read, so a truncated archive leaves the target as it
    // was.
    value.m_status = StatusFromStored<COleDateTime::DateTimeStatus>(status);
    value.m_dt = dt;
    return *this;
}

CArchive& CArchive::operator>>(COleDateTimeSpan& value)
{
    const auto status = ReadLittleEndian<qint32>();
    double span;
    *this >> span;
    value.m_status = StatusFromStored<COleDateTimeSpan::DateTimeSpanStatus>(status);
    value.m_span = span;
    return *this;
}

CArchive& CArchive::operator>>(QString& value)
{
    value = ReadCString();
    return *this;
}

void CArchive::WriteCString(const QString& text)
{
    // The one-byte form is used when the whole text fits Windows-1252; a single character outside
    // it switches the whole string to UTF-16.
    const auto bytes = EncodeCp1252(text);
    const bool unicode = !bytes.has_value();
    // Counts UTF-16 units, not bytes: a character outside the basic plane counts as two.
    const auto length = quint64(text.size());
    if (unicode)
        *this << kLengthEscape << kUnicodeMarker;
    // "abc" is stored as 03 61 62 63. With the Unicode marker, three units start with FF FE FF 03
    // and six bytes follow. A length of 300 becomes FF 2C 01.
    if (length < kLengthEscape) {
        *this << quint8(length);
    } else {
        *this << kLengthEscape;
        // 65533 is the last 16-bit length; 65534 is written as FF FF FF, then FE FF 00 00.
        if (length < kUnicodeMarker) {
            *this << quint16(length);
        } else {
            *this << kWideLengthEscape;
            if (length < kLongLengthEscape)
                *this << quint32(length);
            else
                *this << kLongLengthEscape << length;
        }
    }
    if (unicode) {
        QByteArray utf16(text.size() * 2, Qt::Uninitialized);
        qToLittleEndian<quint16>(text.utf16(), text.size(), utf16.data());
        Write(utf16);
    } else {
        Write(*bytes);
    }
}

QString CArchive::ReadCString()
{
    bool unicode = false;
    quint8 shortLength;
    *this >> shortLength;
    quint64 length = shortLength;
    if (shortLength == kLengthEscape) {
        quint16 wideLength;
        *this >> wideLength;
        // The marker is not a length: the real prefix follows and starts again with one byte.
        if (wideLength == kUnicodeMarker) {
            unicode = true;
            *this >> shortLength;
            length = shortLength;
            if (shortLength == kLengthEscape)
                *this >> wideLength;
        }
        // Entered when wideLength holds a length or an escape. After FF FE FF 03 it is skipped,
        // since the length is already 3.
        if (!unicode || shortLength == kLengthEscape) {
            length = wideLength;
            if (wideLength >= kUnicodeMarker) {
                quint32 longLength;
                *this >> longLength;
                length = longLength;
                if (longLength == kLongLengthEscape)
                    *this >> length;
            }
        }
    }
    const quint64 charSize = unicode ? 2 : 1;
    // Half the maximum leaves room for doubling, so length * charSize cannot overflow and the
    // conversions below fit.
    if (length > quint64(std::numeric_limits<qsizetype>::max() / 2))
        ThrowEndOfFile();
    RequireAvailable(length * charSize);
    const QByteArray bytes = ReadBytes(qint64(length * charSize));
    if (!unicode)
        return DecodeCp1252(bytes);
    QString text(qsizetype(length), Qt::Uninitialized);
    // Turns the stored little-endian units into the machine's own order.
    qFromLittleEndian<quint16>(bytes.constData(), qsizetype(length), text.data());
    return text;
}
