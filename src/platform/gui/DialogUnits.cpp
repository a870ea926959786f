/*
 * Converts dialog-unit geometry to pixels, using a base cell measured from the dialog's font.
 */
#include "platform/gui/DialogUnits.h"

#include <QFontMetrics>

#include <cmath>

QFont DialogFont()
{
    // The dialogs' "MS Sans Serif" 8: fontconfig would pick another family for that name.
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(8);
    return font;
}

QSize DialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Averages the advance of the 52 letters and rounds it; the floor of 1 below keeps the scale
    // from becoming zero.
    const int width = static_cast<int>(std::lround(metrics.horizontalAdvance(sample) / 52.0));
    return QSize(std::max(width, 1), std::max(metrics.height(), 1));
}

QRect MapDialogRect(const QRect& dialogUnits, const QFont& font)
{
    const QSize base = DialogBaseUnits(font);
    // Multiplying before the integer division keeps the fraction until last: with a base width of
    // 6, 7 units give 42 / 4 = 10 pixels.
    const auto x = [&](int v) { return v * base.width() / 4; };
    const auto y = [&](int v) { return v * base.height() / 8; };
    return QRect(x(dialogUnits.x()), y(dialogUnits.y()), x(dialogUnits.width()), y(dialogUnits.height()));
}

QSize MapDialogSize(const QSize& dialogUnits, const QFont& font)
{
    return MapDialogRect(QRect(QPoint(0, 0), dialogUnits), font).size();
}
