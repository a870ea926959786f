#include "platform/core/SafeFileWriter.h"

#include <QSaveFile>

CSafeFileWriter::CSafeFileWriter(const QString& path)
    : m_path(path)
    , m_file(std::make_unique<QSaveFile>(path))
{
}

CSafeFileWriter::~CSafeFileWriter() = default;

bool CSafeFileWriter::Open()
{
    if (m_file->isOpen())
        return true;
    if (!m_file->open(QIODevice::WriteOnly)) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

bool CSafeFileWriter::IsOpen() const
{
    return m_file->isOpen();
}

QIODevice* CSafeFileWriter::Device() const
{
    return m_file.get();
}

bool CSafeFileWriter::Commit()
{
    if (!m_file->isOpen()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("The file is not open for writing");
        return false;
    }
    // The buffered device can take a write that the system then cuts short (a full disk, a file
    // size limit) without an error: what reached the file must be all that was written.
    if (!m_file->flush() || m_file->size() != m_file->pos()) {
        m_error = m_file->error() != QFileDevice::NoError
                      ? m_file->errorString()
                      : QStringLiteral("El sistema no aceptó todos los datos (disco lleno o límite de tamaño).");
        Abandon();
        return false;
    }
    if (!m_file->commit()) {
        m_error = m_file->errorString();
        return false;
    }
    return true;
}

void CSafeFileWriter::Abandon()
{
    if (m_file->isOpen()) {
        m_file->cancelWriting();
        m_file->commit(); // closes and discards the temporary file
    }
}

QString CSafeFileWriter::ErrorString() const
{
    return m_error;
}
