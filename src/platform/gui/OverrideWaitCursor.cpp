/*
 * Shows Qt's wait cursor while at least one wait is open, using one shared counter so that nested
 * waits set and restore the override cursor once.
 */
#include "platform/gui/OverrideWaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

class QtWaitCursor : public IWaitCursor
{
public:
    void BeginWait() override
    {
        if (m_depth++ == 0)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    void EndWait() override
    {
        // An EndWait without a matching BeginWait is ignored, leaving other override cursors
        // alone.
        if (m_depth > 0 && --m_depth == 0)
            QGuiApplication::restoreOverrideCursor();
    }
    void RestoreWait() override
    {
        if (m_depth > 0)
            QGuiApplication::changeOverrideCursor(QCursor(Qt::WaitCursor));
    }

private:
    int m_depth = 0;
};

} // namespace

IWaitCursor& OverrideWaitCursor()
{
    static QtWaitCursor cursor;
    return cursor;
}
