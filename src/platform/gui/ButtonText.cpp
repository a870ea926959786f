/*
 * Fills each line of a button's label greedily, measuring every longer candidate in the button's
 * own font against the width left beside the indicator. Width and font are read at the call, so a
 * later resize or font change needs another one.
 */
#include "platform/gui/ButtonText.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

void SetWrappedButtonText(QWidget* control, const QString& text)
{
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
        return;
    QStyle* style = button->style();
    const int room = button->width() - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, button) -
                     style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, button);
    const QFontMetrics metrics(button->font());
    QStringList lines;
    QString line;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        // Without the empty-line test, a first word wider than the room would push out a blank
        // line before itself.
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    button->setText(lines.join(u'\n'));
}
