#pragma once

#include "texts/ScribletHost.h"

class CMainFrame;

// The main frame's side of the text editor and the didactic viewer: the chart toolbar's
// selectors, the chart whose texts are edited, the editor's bars and the time bar.
class FrameScribletHost : public IScribletHost
{
public:
    explicit FrameScribletHost(CMainFrame* frame) : m_frame(frame) {}

    IChartDocument* GetScribletChartDocument() override;
    void FillSelector(UINT id, const SelectorList& list) override;
    int64_t GetSelectorData(UINT id) const override;
    int GetSelectorCount(UINT id) const override;
    void StartEditorTimer() override;
    void CloseTimeBar() override;
    QRect GetChartBarButtonRect(UINT id) const override;

private:
    CMainFrame* m_frame;
};
