#pragma once

#include "platform/core/ModalHook.h"

class QAction;
class QDialog;
class QFileDialog;
class QMenu;
class QPoint;

// The window side of the modal hook: the real message box and the modal runs of dialogs, popup
// menus and file dialogs. Installed by the application object; tools without one stay screenless.
void InstallWindowModalRuns();

// Dialog: exec's result as the dialog gave it to done() (IDOK, IDCANCEL or its own).
int RunDialog(QDialog& dialog, int dialogId);
// The chosen entry or null.
QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos);
// Qt's own file dialog, never the native one.
ModalAnswer RunFileDialog(QFileDialog& dialog);
