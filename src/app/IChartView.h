#pragma once

// What a chart document asks of its chart view. The chart view implements it beside its CView
// base; the document finds it among its views.
class IChartView
{
public:
    virtual ~IChartView() = default;

    // Rebuilds the figure from the model's current chart-kind object.
    virtual void Relayout() = 0;
    // Invalidates the view's window without erasing.
    virtual void Repaint() = 0;
    // Drops every element of the figure: they refer into the chart-kind object, which a show
    // replaces, so a figure that is not rebuilt after a show must not survive it.
    virtual void ClearFigure() = 0;

    // The rich-text export pane (control 800): open while its window exists.
    virtual bool IsExportPaneOpen() const = 0;
    virtual void DestroyExportPane() = 0;
    // The HTML side panel with the interpretation texts.
    virtual bool IsTextPanelOpen() const = 0;
    virtual void ToggleTextPanel() = 0;

    // The forecast panes of the kinds 8 and 9 in place of the wheel.
    virtual void ShowDiagramView() = 0;
    virtual void ShowListView() = 0;

    // Clears the figure's selection, makes the document's selected element the key of all
    // bodies, repaints and refills the data view's active page with flag 0.
    virtual void SelectAll() = 0;

    // After a display switch: fits the figure's new extents when the view is in fit mode,
    // separates crowded labels, drops the highlight.
    virtual void RefitFigure() = 0;
    virtual void SeparateFigureLabels() = 0;
    virtual void ClearFigureHighlight() = 0;
};
