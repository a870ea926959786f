#pragma once

#include <QString>

#include <memory>

class QIODevice;
class QSaveFile;

// Writes a file through a temporary file in the same folder that replaces the old file only when
// Commit succeeds; a writer destroyed without Commit leaves the old file as it was.
class CSafeFileWriter {
public:
    explicit CSafeFileWriter(const QString& path);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    bool Open();
    bool IsOpen() const;
    QIODevice* Device() const;
    bool Commit();
    void Abandon();

    const QString& GetFilePath() const { return m_path; }
    QString ErrorString() const;

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};
