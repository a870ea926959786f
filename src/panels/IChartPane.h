#pragma once

#include "platform/core/OleDateTime.h"

#include <optional>

class CDC;
class CHTMLPrepare;
class QRect;

// What the data sheet asks of the chart view beside it; the chart view implements it.
class IChartPane
{
public:
    virtual ~IChartPane() = default;

    // Clears the figure's selection and selects the element of the document's current factor.
    virtual void SelectCurrentElement() = 0;
    // Invalidates the view without erasing.
    virtual void Repaint() = 0;
    // The HTML text panel over the wheel.
    virtual bool IsTextPanelOpen() const = 0;
    virtual void ToggleTextPanel() = 0;
    // The page generator whose pages the text panel shows.
    virtual CHTMLPrepare* GetHtmlPrepare() = 0;
    // Paints the whole figure fitted into the rectangle and gives the view its own fit back.
    virtual void DrawThumbnail(CDC* dc, const QRect& rect) = 0;
    // The floating time bar's date and time while it exists.
    virtual std::optional<COleDateTime> GetTimeBarMoment() const = 0;
};

// A window whose change notices (the chart designer) refresh the data sheet's active page.
class IDesignerView
{
public:
    virtual ~IDesignerView() = default;
};
