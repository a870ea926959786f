#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog geometry is given in dialog units: a quarter of the dialog font's average character
// width across, an eighth of its height down.
QFont DialogFont();
QSize DialogBaseUnits(const QFont& font);
QRect MapDialogRect(const QRect& dialogUnits, const QFont& font);
QSize MapDialogSize(const QSize& dialogUnits, const QFont& font);
