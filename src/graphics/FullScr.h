#pragma once

#include "graphics/FullScrOptions.h"
#include "platform/core/OleDateTime.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Geometry.h"

#include <memory>

class CDC;
class CKVTimePlace;
class CPrognoseDiagramView;
class IFullScreenHost;

// The chart figure over the whole screen, optionally animated: each tick moves the chart's
// moment by a day or a second and recalculates. The chart view is borrowed for each paint; in
// the linear forecast diagram's kind a diagram view of its own fills the window instead.
class CFullScr : public CDialog
{
public:
    explicit CFullScr(IFullScreenHost* host, CWnd* parent = nullptr);
    ~CFullScr() override;

    // The popup menu of a chart kind, 0 for none.
    static UINT MenuForKind(int kind);

    void CreateControls() override;
    bool OnInitDialog() override;
    void OnPaint() override;
    // Paints the chart view into the rectangle of the device context and leaves the view
    // without an output rectangle.
    void Paint(CDC* dc, const CRect& rect);
    void OnTimer(UINT_PTR id) override;
    void OnDestroy() override;
    void DestroyWindow() override;
    bool PreTranslateMessage(QObject* target, QEvent* event) override;
    // The right button's menu at a client point; false when the kind has none.
    bool ShowMenu(QPoint clientPoint);

    void OnStart();
    void OnClock();
    void OnStop();
    void OnToggleDirection();
    void OnBack();
    void OnAspectarium();

    int IsRunning() const { return m_bRunning; }
    int IsForward() const { return m_bForward; }
    int IsPanelOpen() const { return m_bPanelOpen; }
    const COleDateTimeSpan& GetStepSpan() const { return m_StepSpan; }
    const COleDateTime& GetSavedMoment() const { return m_SavedMoment; }
    CPrognoseDiagramView* GetDiagramView() const { return m_pDiagramView.get(); }
    CFullScrOptions& Options() { return m_Options; }

private:
    int Kind() const;
    // The record the kind saves, steps and writes back; null for the kinds without one.
    CKVTimePlace* MomentRecord() const;
    void WriteBackSavedMoment();
    // The moment a stepping presentation shows, so that it can be followed while it moves.
    static void DrawMoment(CDC* dc, const CRect& rect, const QString& text);
    void DestroyDiagramView();

    IFullScreenHost* m_pHost;
    int m_bRunning = 0;
    std::unique_ptr<CPrognoseDiagramView> m_pDiagramView;
    CFullScrOptions m_Options;
    int m_bPanelOpen = 0;
    int m_bForward = 1;
    COleDateTime m_SavedMoment;
    COleDateTimeSpan m_StepSpan;
    bool m_bSaved = false;
    CRect m_PaintRect;
};
