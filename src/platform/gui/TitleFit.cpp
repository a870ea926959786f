#include "platform/gui/TitleFit.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QWidget>

#include <algorithm>

namespace {
// Title-bar heights taken by the window icon, the three buttons and the gaps between them.
constexpr int kTitleBarButtons = 5;
}  // namespace

int TitleWidth(const QWidget& window)
{
    // The title bar shows the desktop's face, which is often wider than the dialog's small one:
    // the wider measure of the two counts.
    int widest = 0;
    for (QFont font : {window.font(), QFontDatabase::systemFont(QFontDatabase::TitleFont)}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        widest = std::max(widest, metrics.horizontalAdvance(window.windowTitle()) + kTitleBarButtons * metrics.height());
    }
    return widest;
}

void WidenToTitle(QWidget* window)
{
    if (!window)
        return;
    const int extra = TitleWidth(*window) - window->width();
    if (extra <= 0)
        return;
    // A layout places the controls itself; placed controls are moved to the middle.
    if (!window->layout())
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->move(child->x() + extra / 2, child->y());
    window->resize(window->width() + extra, window->height());
}
