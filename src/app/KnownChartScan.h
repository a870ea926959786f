#pragma once

#include <QString>
#include <QStringList>

// The known-chart list is rebuilt by the chart-file finder. On a first start the chart folder is
// created and seeded with the sample charts beforehand, so that a chart opens at once.
namespace KnownChartScan {

// The sample charts: the program folder's samples/, else the source tree's.
QString SamplesFolder();
// Creates the chart folder when it is missing and copies the samples into it (also into an
// existing empty folder).
// Returns whether the folder was created now. When the folder cannot be made or a sample cannot
// be copied the user is told once per run, with the reason.
bool SeedChartFolder(const QString& chartFolder);
void ResetSeedFailureNotice();
// Seeds the chart folder, runs the finder (which fills g_KnownChartFiles and saves "Users.dat")
// and, when no last chart is stored yet, makes the first chart found the last chart.
void Rebuild();

}  // namespace KnownChartScan
