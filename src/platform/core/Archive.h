#pragma once

#include "platform/core/OleDateTime.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <exception>
#include <memory>

class QBuffer;
class QIODevice;
class QFile;
class CSafeFileWriter;

// Raised by CArchive on short or damaged data and on failed writes; GetErrorMessage gives a
// text fit for the user.
class CArchiveException : public std::exception {
public:
    enum Cause {
        none = 0,
        genericException = 1,
        readOnly = 2,  // written to an archive that loads
        endOfFile = 3, // read past the end, or a length beyond the data
        writeOnly = 4, // read from an archive that stores
        badIndex = 5,
        badClass = 6,
        badSchema = 7,
    };

    CArchiveException(Cause cause, const QString& message);

    Cause m_cause;
    QString GetErrorMessage() const { return m_message; }
    const char* what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// The framework's binary archive: little-endian numbers, dates as a 32-bit status and a double,
// strings with a length prefix in the code page or, for text the code page cannot hold, in
// UTF-16LE behind the 0xFF 0xFFFE marker.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // Memory archive: loads the given bytes, or stores into its own buffer (GetBuffer).
    explicit CArchive(Mode mode, const QByteArray& data = {});
    // Over an open device that the caller keeps.
    CArchive(QIODevice* device, Mode mode);
    // Over a file: a store writes a temporary file in the same folder that Close renames over
    // the path; an archive destroyed or aborted before that leaves the old file intact. Check
    // IsOpen.
    CArchive(const QString& path, Mode mode);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsOpen() const { return m_device != nullptr; }
    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    // True when a load has no further bytes to read.
    bool AtEnd() const;
    // Record readers ask this to learn whether the file holds more data; a fixed-size read buffer
    // would answer wrongly at its boundary, so this asks the file itself.
    bool IsBufferEmpty() const { return AtEnd(); }
    // The device under the archive. For a load held in memory it is brought to the archive's
    // position first, and the archive continues from wherever the caller leaves it.
    QIODevice* GetFile() const;
    QByteArray GetBuffer() const;
    QString ErrorString() const { return m_error; }

    // Pushes stored bytes to the file; false (with ErrorString) when the system refused them.
    bool Flush();
    // Ends the archive; for a file store, the moment the new file replaces the old one. False
    // (with ErrorString) when the data could not be written: the old file is then unchanged.
    bool Close();
    void Abort();

    // Raw blocks: Read returns how many bytes it got; ReadBytes raises on a short read.
    qint64 Read(void* data, qint64 size);
    QByteArray ReadBytes(qint64 size);
    void Write(const void* data, qint64 size);
    void Write(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }

    QString ReadCString();
    void WriteCString(const QString& text);

    CArchive& operator<<(qint8 value);
    CArchive& operator<<(quint8 value);
    CArchive& operator<<(qint16 value);
    CArchive& operator<<(quint16 value);
    CArchive& operator<<(qint32 value);
    CArchive& operator<<(quint32 value);
    CArchive& operator<<(qint64 value);
    CArchive& operator<<(quint64 value);
    CArchive& operator<<(float value);
    CArchive& operator<<(double value);
    CArchive& operator<<(bool value); // one byte, 0 or 1
    CArchive& operator<<(const COleDateTime& value);
    CArchive& operator<<(const COleDateTimeSpan& value);
    CArchive& operator<<(const QString& value);
    CArchive& operator<<(const char* utf8) { return *this << QString::fromUtf8(utf8); }
    // Any other pointer would silently become a bool.
    template <typename T>
    CArchive& operator<<(const T*) = delete;

    CArchive& operator>>(qint8& value);
    CArchive& operator>>(quint8& value);
    CArchive& operator>>(qint16& value);
    CArchive& operator>>(quint16& value);
    CArchive& operator>>(qint32& value);
    CArchive& operator>>(quint32& value);
    CArchive& operator>>(qint64& value);
    CArchive& operator>>(quint64& value);
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(bool& value);
    CArchive& operator>>(COleDateTime& value);
    CArchive& operator>>(COleDateTimeSpan& value);
    CArchive& operator>>(QString& value);

    // A value that was read but cannot be right: the same damaged-file message with the reason.
    [[noreturn]] void ThrowDamaged(const QString& reason) const;

private:
    template <typename T>
    void WriteLittleEndian(T value);
    template <typename T>
    T ReadLittleEndian();
    void ReadExactly(void* data, qint64 size);
    void RequireLoading() const;
    void RequireStoring() const;
    void RequireAvailable(quint64 size) const;
    [[noreturn]] void ThrowEndOfFile() const;
    QString Name() const;
    // Loads work on the bytes in memory (a file read whole when opened); the device is only
    // touched when a caller borrows it.
    void UseMemory(const QByteArray& data);
    qint64 MemoryPosition() const;

    Mode m_mode;
    QIODevice* m_device = nullptr;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QFile> m_readFile;
    std::unique_ptr<CSafeFileWriter> m_writer;
    QString m_path;
    QString m_error;
    QByteArray m_data;
    qint64 m_pos = 0;
    bool m_inMemory = false;
    mutable bool m_deviceLent = false;
};
