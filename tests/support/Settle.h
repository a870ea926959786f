#pragma once

// Runs the event loop for a while, and on until the condition holds: a loaded machine may be late
// with the frame's one-shot timers and posted events.
#include <QApplication>
#include <QElapsedTimer>

template <typename Condition>
void SettleUntil(Condition done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < 150 || (!done() && elapsed.elapsed() < 10000))
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

inline void Settle()
{
    SettleUntil([] { return true; });
}
