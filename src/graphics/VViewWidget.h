#pragma once

#include "graphics/VViewWindow.h"

#include <QWidget>

#include <map>

class CVView;
class QRubberBand;
class QScrollBar;

// The window of a vector view: turns Qt's paint, size, mouse, wheel, key and timer events into
// the view's handlers and carries out what the view asks of its window. The view keeps all the
// logic; this stays thin so that it can move onto the framework's window class.
class CVViewWidget : public QWidget, public CVViewWindow {
public:
    explicit CVViewWidget(CVView* view, QWidget* parent = nullptr);
    ~CVViewWidget() override;

    CVView* View() const { return m_View; }

    CRect GetClientRect() const override;
    void Invalidate(bool erase) override;
    void SetTimer(unsigned id, unsigned elapseMs) override;
    void KillTimer(unsigned id) override;
    void SetCursor(int cursorId) override;
    void SetScrollInfo(int bar, const ScrollInfo& info) override;
    int SetScrollPos(int bar, int pos) override;
    void SetTool(const CRect& rect, const QString& text) override;
    void ShowRubberBand(const CRect& rect) override;
    void HideRubberBand() override;
    std::unique_ptr<CDC> GetMeasureDC() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QScrollBar* Bar(int bar) const;
    void PlaceScrollBars();
    void ApplyScrollInfo(int bar);

    CVView* m_View;
    QScrollBar* m_HBar;
    QScrollBar* m_VBar;
    QRubberBand* m_Band = nullptr;
    std::map<unsigned, int> m_QtTimers;   // view timer id -> Qt timer id
};
