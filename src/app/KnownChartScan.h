#pragma once

#include <QString>
#include <QStringList>

// Until the chart-file finder of its own issue exists, the known-chart list is rebuilt from the
// chart folder (never the whole drive). On a first start the folder is created and seeded with
// the sample charts, so that a chart opens at once.
namespace KnownChartScan {

// The sample charts: the program folder's samples/, else the source tree's.
QString SamplesFolder();
// Creates the chart folder when it is missing and copies the samples into it (also into an
// existing empty folder).
// Returns whether the folder was created now. When the folder cannot be made or a sample cannot
// be copied the user is told once per run, with the reason.
bool SeedChartFolder(const QString& chartFolder);
void ResetSeedFailureNotice();
// Every chart file (by its magic) under the folder, sorted.
QStringList FindChartFiles(const QString& folder);
// Fills g_KnownChartFiles from the chart folder, saves "Users.dat", and when no last chart is
// stored yet makes the first one the last chart. False when "Users.dat" could not be written.
bool Rebuild();

}  // namespace KnownChartScan
