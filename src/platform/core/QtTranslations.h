#pragma once

// Qt's own dialogs and buttons (file dialog, message boxes, the MDI child's system menu) speak
// Spanish with Qt's translations of the system. Returns false when they are not installed; Qt
// then keeps its English.
bool InstallQtTranslations();
