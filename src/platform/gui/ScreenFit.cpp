#include "platform/gui/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QVariant>
#include <QWidget>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace {

// Before the window manager has framed a window its frame is unknown: window managers draw title
// bars of 18 to 30 pixels and borders of 0 to 4. The larger guess costs a few pixels at most.
constexpr int kExpectedTitleBar = 30;
constexpr int kExpectedBorder = 4;

// Set while a shown window waits for its real frame, which the window manager gives it after
// the first placement; it is then fitted once more.
constexpr const char* kFramePending = "screenFitFramePending";
// The frame rectangle a window was placed at, kept until its real frame is known.
constexpr const char* kPlacedFrame = "screenFitPlacedFrame";
// How often and how long the frame is looked for after a window is shown.
constexpr int kFrameWaitMs = 50;
constexpr int kFrameWaitTries = 40;

}  // namespace

CScreenFit::CScreenFit()
{
    if (qApp)
        qApp->installEventFilter(this);
}

CScreenFit::~CScreenFit() = default;

QRect CScreenFit::FitRect(const QRect& client, const QMargins& frame, const QRect& area, const QSize& minimum, bool move)
{
    const QRect outer = client.marginsAdded(frame);
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const int minWidth = minimum.isValid() ? minimum.width() + frameWidth : 1;
    const int minHeight = minimum.isValid() ? minimum.height() + frameHeight : 1;
    const int width = std::max(std::min(outer.width(), area.width()), minWidth);
    const int height = std::max(std::min(outer.height(), area.height()), minHeight);
    QRect fitted(outer.topLeft(), QSize(width, height));
    if (move) {
        // A window larger than the area (its minimum allows no less) keeps its top-left corner,
        // where the title bar is, on the area.
        fitted.moveLeft(std::max(std::min(fitted.left(), area.right() + 1 - width), area.left()));
        fitted.moveTop(std::max(std::min(fitted.top(), area.bottom() + 1 - height), area.top()));
    }
    return fitted.marginsRemoved(frame);
}

QMargins CScreenFit::ExpectedFrame(const QWidget* window)
{
    const int title = window ? window->style()->pixelMetric(QStyle::PM_TitleBarHeight) : 0;
    return QMargins(kExpectedBorder, std::max(title, kExpectedTitleBar) + kExpectedBorder, kExpectedBorder,
                    kExpectedBorder);
}

QMargins CScreenFit::FrameOf(const QWidget* window)
{
    if (!window || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return QMargins();
    const QWindow* handle = window->windowHandle();
    const QMargins known = handle ? handle->frameMargins() : QMargins();
    return known.isNull() ? ExpectedFrame(window) : known;
}

QRect CScreenFit::AvailableArea(const QWidget* window)
{
    const QScreen* screen = nullptr;
    if (window) {
        screen = QGuiApplication::screenAt(window->geometry().center());
        if (!screen)
            screen = window->screen();
    }
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

bool CScreenFit::IsFitted(const QWidget* window)
{
    if (!window || !window->isWindow() || window->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return false;
    switch (window->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

void CScreenFit::Fit(QWidget* window)
{
    if (!IsFitted(window))
        return;
    const QRect area = AvailableArea(window);
    if (area.isEmpty())
        return;
    // A window the window manager places itself keeps that placement; only its size is fitted.
    const bool placed = window->testAttribute(Qt::WA_Moved);
    const QRect fitted = FitRect(window->geometry(), FrameOf(window), area, window->minimumSize(), placed);
    if (fitted == window->geometry())
        return;
    if (placed)
        window->setGeometry(fitted);
    else
        window->resize(fitted.size());
}

void CScreenFit::PlaceFrame(QWidget* window, const QRect& frameRect)
{
    if (!window || !frameRect.isValid())
        return;
    window->setGeometry(frameRect.marginsRemoved(FrameOf(window)));
    const QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle || handle->frameMargins().isNull())
        window->setProperty(kPlacedFrame, frameRect);
    Fit(window);
}

void CScreenFit::WaitForFrame(QWidget* window, int triesLeft)
{
    QTimer::singleShot(kFrameWaitMs, window, [window, triesLeft] {
        if (!window->isVisible() || !window->property(kFramePending).toBool())
            return;
        const QWindow* handle = window->windowHandle();
        if (!handle || handle->frameMargins().isNull()) {
            if (triesLeft > 1)
                WaitForFrame(window, triesLeft - 1);
            return;
        }
        window->setProperty(kFramePending, QVariant());
        // A window placed over a rectangle covers it exactly once its frame is known.
        const QRect placed = window->property(kPlacedFrame).toRect();
        window->setProperty(kPlacedFrame, QVariant());
        if (placed.isValid() && !window->isMaximized() && !window->isFullScreen())
            window->setGeometry(placed.marginsRemoved(handle->frameMargins()));
        Fit(window);
    });
}

bool CScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return false;
    if (!watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow())
        return false;
    if (type == QEvent::Hide) {
        window->setProperty(kFramePending, QVariant());
        window->setProperty(kPlacedFrame, QVariant());
        return false;
    }
    if (!IsFitted(window))
        return false;
    // A window placed over a rectangle before it was shown covers it exactly where its frame is
    // known by now.
    const QWindow* handle = window->windowHandle();
    if (handle && !handle->frameMargins().isNull()) {
        const QRect placed = window->property(kPlacedFrame).toRect();
        window->setProperty(kPlacedFrame, QVariant());
        if (placed.isValid())
            window->setGeometry(placed.marginsRemoved(handle->frameMargins()));
    }
    Fit(window);
    // The window manager frames the window after it is shown, and may place it where it was
    // asked to be without telling: the real frame is looked for a few times, and the window
    // fitted to it once.
    if ((!handle || handle->frameMargins().isNull()) && !window->property(kFramePending).toBool()) {
        window->setProperty(kFramePending, true);
        WaitForFrame(window, kFrameWaitTries);
    }
    return false;
}
