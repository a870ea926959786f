#pragma once

#include "model/ChartFile.h"

#include <QString>

class CKVObjects;
class CKVPersonInfo;

// The chart document's access to chart files: the model's chart files (model/ChartFile.h) and
// the first person of a file.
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
