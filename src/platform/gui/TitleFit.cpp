#include "platform/gui/TitleFit.h"

#include <QFontMetrics>
#include <QWidget>

namespace {
// Title-bar heights taken by the window icon, the three buttons and the gaps between them.
constexpr int kTitleBarButtons = 5;
}  // namespace

int TitleWidth(const QWidget& window)
{
    QFont font = window.font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    return metrics.horizontalAdvance(window.windowTitle()) + kTitleBarButtons * metrics.height();
}

void WidenToTitle(QWidget* window)
{
    if (!window)
        return;
    const int extra = TitleWidth(*window) - window->width();
    if (extra <= 0)
        return;
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->move(child->x() + extra / 2, child->y());
    window->resize(window->width() + extra, window->height());
}
