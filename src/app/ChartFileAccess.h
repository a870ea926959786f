#pragma once

#include <QString>

class CKVObjects;
class CKVPersonInfo;

// Reading and writing chart files (".kvd": the magic "KVD50", then the model) for the chart
// document.
enum class ChartFileStatus {
    Ok,
    CannotOpen,   // no such file, or no access
    NotAChart,    // shorter than the magic, or another magic: refused without a message
    Damaged,      // the magic matched but the rest could not be read
    WriteFailed,  // nothing was replaced: the previous file is whole
};

struct ChartFileResult
{
    ChartFileStatus status = ChartFileStatus::Ok;
    QString message;   // the system's reason, for the user
    bool Ok() const { return status == ChartFileStatus::Ok; }
};

// Loads into the model only when the whole file could be read; otherwise the model is unchanged.
ChartFileResult ReadChartFile(const QString& path, CKVObjects& model);
// Writes to a temporary file beside the path and renames it over the old file only when every
// byte was written.
ChartFileResult WriteChartFile(const QString& path, CKVObjects& model);
// The first person of a chart file, read through the same checks; the person is unchanged unless
// the result is Ok.
ChartFileResult ReadChartPerson(const QString& path, CKVPersonInfo& person);
// A new chart's layouts and forecast settings: those of the last project.
void LoadDefaultChartSettings(CKVObjects& model);
