#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class QIODevice;
class QSaveFile;

// Writes a file through a temporary file in the same folder that replaces the old file only when
// Commit succeeds; a writer destroyed without Commit leaves the old file as it was.
// A file-size limit must not kill the program before Commit can report it: IgnoreFileSizeSignal
// (called once at start) turns SIGXFSZ into a plain write error (EFBIG).
void IgnoreFileSizeSignal();
// Gives a file written under a private temporary name (mode 0600) the mode a file created
// under its own name gets: 0666 less the process's umask.
bool SetNewFileMode(const QString& path);

// What the system answers to a file's growth: the error of a trial write of some kilobytes at the
// end of the file at path, which is then cut back to its length (0: the write was taken). A
// writer that hides the system's errors (Qt's PDF writer) learns so why it could not finish.
int FileGrowthRefusal(const QString& path);

class CSafeFileWriter {
public:
    explicit CSafeFileWriter(const QString& path);
    ~CSafeFileWriter();
    CSafeFileWriter(const CSafeFileWriter&) = delete;
    CSafeFileWriter& operator=(const CSafeFileWriter&) = delete;

    bool Open();
    bool IsOpen() const;
    QIODevice* Device() const;
    // Writes all of data; false when the system took less, with the reason kept for ErrorString.
    bool Write(const char* data, qint64 size);
    bool Commit();
    void Abandon();

    const QString& GetFilePath() const { return m_path; }
    // The Spanish reason of data the system did not take (a full disk, a file-size limit), with
    // the system's own words when it gave any.
    static QString RefusedDataText(const QString& systemReason = {});
    QString ErrorString() const;

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    QString m_error;
};
