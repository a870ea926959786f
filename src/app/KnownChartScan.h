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
// Returns the paths of the copies made now, empty when the folder held charts already. When the
// folder cannot be made or a sample cannot be copied the user is told once per run, with the
// reason.
QStringList SeedChartFolder(const QString& chartFolder);
void ResetSeedFailureNotice();
// Seeds the chart folder; a folder seeded now gives the list its copies (the program knows what
// it made, so nothing is walked and nothing asked), otherwise the finder walks for the charts.
// Either way g_KnownChartFiles is filled and "Users.dat" saved, and when no last chart is stored
// yet the first chart listed becomes the last chart.
void Rebuild();

}  // namespace KnownChartScan
