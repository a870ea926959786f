#pragma once

// The rich-text export pane over the chart view (control 800).
class IExportPane
{
public:
    virtual ~IExportPane() = default;

    // Open dialog; streams a rich-text or text file into the pane. False when nothing was read.
    virtual bool LoadFile() = 0;
    // Save dialog; streams the pane out as rich text or plain text. False when nothing was
    // written, and then the previous file is kept.
    virtual bool SaveFile() = 0;
};
