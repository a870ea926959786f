#pragma once

#include <QString>

class CArchive;
class CKVObjects;

enum class ChartFileStatus {
    Ok,
    CannotOpen,   // no such file, or no access
    NotAFile,     // a FIFO, a device or a folder: refused before opening, the caller says so
    NotAChart,    // shorter than the magic, or another magic: the document refuses it without a message
    Damaged,      // the magic matched but the rest could not be read
    WriteFailed,  // nothing was replaced: the previous file is whole
};

// Outcome of reading or writing a chart file; the caller decides how to show the message.
struct ChartFileResult {
    ChartFileStatus status = ChartFileStatus::Ok;
    QString message;   // the system's reason, for the user
    bool Ok() const { return status == ChartFileStatus::Ok; }
};

// Chart files (".kvd"): the magic "KVD50", then the model's records. A load reads into a fresh
// model and hands its stored parts over only when the whole file was read, so a damaged file
// leaves the model as it was; a save goes through a temporary file, so a failed write keeps the
// previous file.
class CChartFile {
public:
    static ChartFileResult Load(const QString& path, CKVObjects& model);
    static ChartFileResult Save(const QString& path, CKVObjects& model);
    // The same over an archive the caller opened (memory buffers, the fuzzer); the name is the
    // file's as the messages show it.
    static ChartFileResult Read(CArchive& ar, CKVObjects& model, const QString& name = QString());
    // Raises CArchiveException when the data could not be written.
    static void Write(CArchive& ar, CKVObjects& model);
};
