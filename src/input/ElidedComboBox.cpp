/*
 * Paints a combo box whose field text is cut in the middle: the style supplies the field's width,
 * the font metrics shorten the current entry to it, and paintEvent draws the result.
 */
#include "input/ElidedComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

int CElidedComboBox::FieldWidth() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
}

QString CElidedComboBox::ShownText() const
{
    return fontMetrics().elidedText(currentText(), Qt::ElideMiddle, FieldWidth());
}

void CElidedComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Only this paint option's copy is cut.
    option.currentText = ShownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
