#pragma once

#include "platform/gui/WinTypes.h"

#include <QString>
#include <QStringList>

class CWnd;
class IChartDocument;

// What the statistics views ask of the main frame that holds them.
class IStatistikHost
{
public:
    virtual ~IStatistikHost() = default;

    // The document of the active chart window, or null when the active child is none.
    virtual IChartDocument* GetCurrentChartDocument() = 0;
    // The person list shared by the three views: the names as other readers know them, and
    // beside each name the chart file it was found in.
    virtual QStringList& PersonNames() = 0;
    virtual QStringList& PersonPaths() = 0;
    // Activates the chart window of the path, or opens the file as a new chart.
    virtual void OpenChartFile(const QString& path) = 0;
    // The progress messages 9998, 9997 and 9999, as the main frame takes them.
    virtual void SendToMainFrame(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};
