#pragma once

#include <QMargins>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// Keeps every framed top-level window of the program on the available area of its screen, title
// bar and borders included: a window asked for more than the screen (a stored size, a size made
// for a larger screen, "the whole screen") opens as large as the area allows and inside it.
// Frameless windows (popups, the splash, the full-screen presentation) place themselves.
class CScreenFit : public QObject
{
public:
    CScreenFit();
    ~CScreenFit() override;

    // The client rectangle whose frame lies inside the area: shrunk to the area (never below the
    // minimum), then moved into it. Without 'move' only the size changes.
    static QRect FitRect(const QRect& client, const QMargins& frame, const QRect& area,
                         const QSize& minimum = QSize(), bool move = true);
    // The frame the window has; before the window manager has framed it, the one it will likely
    // get: a title bar and thin borders.
    static QMargins FrameOf(const QWidget* window);
    static QMargins ExpectedFrame(const QWidget* window);
    // The screen area a window may cover.
    static QRect AvailableArea(const QWidget* window);
    // Fits one window now.
    static void Fit(QWidget* window);
    // Places a window so that its frame covers the given rectangle (a rectangle of another
    // window's frame), within the available area.
    static void PlaceFrame(QWidget* window, const QRect& frameRect);
    // True for the windows that are fitted.
    static bool IsFitted(const QWidget* window);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static void WaitForFrame(QWidget* window, int triesLeft);
};
