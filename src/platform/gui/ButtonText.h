#pragma once

#include <QString>

class QWidget;

// A check box's (or radio button's) text broken into lines between its words wherever one line
// would run past the control, as a multi-line button of a dialog template shows it. A word wider
// than the control stands alone on its line.
void SetWrappedButtonText(QWidget* button, const QString& text);
