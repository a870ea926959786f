#pragma once

#include "platform/gui/WinTypes.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <vector>

class IChartDocument;

// One list of a selector: its entries (text and item data) and the entry shown, -1 for none.
struct SelectorList
{
    struct Entry
    {
        QString text;
        int64_t data = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> entries;
    int selection = -1;
};

// What the text editor and the didactic viewer need of the main window: the chart whose texts
// the editor shows, the chart toolbar's three selectors (801-803), the bars' switch to the editor
// and the floating time bar. The main frame implements it.
class IScribletHost
{
public:
    virtual ~IScribletHost() = default;

    // The chart document last focused, or null.
    virtual IChartDocument* GetScribletChartDocument() = 0;
    virtual void FillSelector(UINT id, const SelectorList& list) = 0;
    // The item data of the entry shown, -1 when none is.
    virtual int64_t GetSelectorData(UINT id) const = 0;
    virtual int GetSelectorCount(UINT id) const = 0;
    // Starts the main frame's one-shot timer that shows the editor's bars.
    virtual void StartEditorTimer() = 0;
    // Closes the floating time bar when it is shown.
    virtual void CloseTimeBar() = 0;
    // The window and command target of popups opened for the toolbar.
    virtual QRect GetChartBarButtonRect(UINT id) const = 0;
};

// The host of the running program; null in tests that install none.
IScribletHost* GetScribletHost();
void SetScribletHost(IScribletHost* host);
