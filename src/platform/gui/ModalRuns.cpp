/*
 * Connects message boxes, dialogs, popup menus and file dialogs to ModalHook. Each run function
 * describes its window in a ModalRequest and passes the real exec as a callback, so a scripted
 * answer can take the place of the window. Message boxes go the other way: InstallWindowModalRuns
 * hands the hook the functions that show them. The answers come back as Win32 button ids, the
 * chosen action or the selected files.
 */
#include "platform/gui/ModalRuns.h"

#include "platform/gui/CommandActions.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QtDebug>

namespace {

// True where a real window cannot be shown.
bool NoScreen()
{
    // The cast also fails for a QCoreApplication or QGuiApplication, neither of which can show
    // widgets.
    return !qobject_cast<QApplication*>(QCoreApplication::instance())
        || QGuiApplication::platformName() == QLatin1String("offscreen")
        || QGuiApplication::platformName() == QLatin1String("minimal");
}

QString Title()
{
    return QGuiApplication::applicationDisplayName();
}

struct Button
{
    QMessageBox::StandardButton button;
    int id;
    const char* text;
};

// The buttons of each MB_ type in their order on the box; the UI is Spanish.
std::vector<Button> ButtonsOf(unsigned type)
{
    const Button ok{QMessageBox::Ok, IDOK, "Aceptar"};
    const Button cancel{QMessageBox::Cancel, IDCANCEL, "Cancelar"};
    const Button yes{QMessageBox::Yes, IDYES, "&Sí"};
    const Button no{QMessageBox::No, IDNO, "&No"};
    const Button abort{QMessageBox::Abort, IDABORT, "&Anular"};
    const Button retry{QMessageBox::Retry, IDRETRY, "&Reintentar"};
    const Button ignore{QMessageBox::Ignore, IDIGNORE, "&Omitir"};
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
    }
}

unsigned WithDefaultIcon(unsigned type)
{
    // An icon the caller asked for is kept. Abort/Retry/Ignore and Retry/Cancel boxes without one
    // stay without.
    if (type & MB_ICONMASK)
        return type;
    switch (type & MB_TYPEMASK) {
    case MB_OK:
    case MB_OKCANCEL: return type | MB_ICONEXCLAMATION;
    case MB_YESNO:
    case MB_YESNOCANCEL: return type | MB_ICONQUESTION;
    default: return type;
    }
}

QMessageBox::Icon IconOf(unsigned type)
{
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// Fills two parallel lists, so an index into items is also the index of its action. Submenus are
// walked depth first and add their name to the path, giving entries such as "File/Recent/One"; the
// submenu itself is not an entry.
void CollectEntries(QMenu& menu, const QString& prefix, QStringList& items, std::vector<QAction*>& actions)
{
    // The entries as this menu names them when it opens.
    CCommandActions::ShowOwnTexts(&menu);
    for (QAction* action : menu.actions()) {
        if (action->isSeparator())
            continue;
        const QString name = prefix + action->text();
        if (QMenu* sub = action->menu()) {
            CollectEntries(*sub, name + QLatin1Char('/'), items, actions);
            continue;
        }
        items << name;
        actions.push_back(action);
    }
}

// A long path or name has no blank where the box could wrap it and would widen the box past the
// screen: long runs get invisible break points.
QString WithBreakPoints(const QString& text)
{
    constexpr int kLongestRun = 60;
    QString shown;
    int run = 0;
    for (const QChar c : text) {
        shown += c;
        run = c.isSpace() ? 0 : run + 1;
        // A run of 130 characters gets breaks after the 60th and the 120th. When the 60th is a
        // high surrogate, the break waits for the next character so that the pair is not split.
        if (run >= kLongestRun && !c.isHighSurrogate()) {
            shown += QChar(0x200B);  // zero-width space
            run = 0;
        }
    }
    return shown;
}

int ShowCaptionedQtMessageBox(const QString& text, const QString& caption, unsigned type)
{
    type = WithDefaultIcon(type);
    QMessageBox box(IconOf(type), caption, WithBreakPoints(text), QMessageBox::NoButton, QApplication::activeWindow());
    const std::vector<Button> buttons = ButtonsOf(type);
    for (const Button& b : buttons)
        box.addButton(b.button)->setText(QString::fromUtf8(b.text));
    // The default button is stored as a zero-based number in the second byte: MB_DEFBUTTON2 is
    // 0x100 and gives 1, which is No on a Yes/No box. A number beyond the last button falls back
    // to the first.
    const std::size_t def = (type & MB_DEFMASK) >> 8;
    box.setDefaultButton(buttons[def < buttons.size() ? def : 0].button);
    // Escape is left to Qt: Cancel, No or Abort when the box has one, OK on an OK box; as
    // Unanswered() says.
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    for (const Button& b : buttons)
        if (clicked == box.button(b.button))
            return b.id;
    // Reached when no button was clicked. The hook gets the text without break points and the type
    // with its default icon.
    return ModalHook::Unanswered({ModalKind::MessageBox, QString(), text, type}).result;
}

int ShowQtMessageBox(const QString& text, unsigned type)
{
    return ShowCaptionedQtMessageBox(text, Title(), type);
}

} // namespace

void InstallWindowModalRuns()
{
    // The screen test is wrapped in a lambda, so it is made when the hook asks and not once at
    // installation.
    ModalHook::InstallScreen({[] { return !NoScreen(); }, &Title, &ShowQtMessageBox, &ShowCaptionedQtMessageBox});
}

int RunDialog(QDialog& dialog, int dialogId)
{
    ModalRequest request;
    request.kind = ModalKind::Dialog;
    request.caption = dialog.windowTitle();
    request.id = dialogId;
    request.object = &dialog;
    return ModalHook::Run(request, [&] { return ModalAnswer(dialog.exec()); }).result;
}

// Interactively, exec triggers the action and returns it, or null when the menu is dismissed. In
// scripted mode the answer names an entry by its path and the action is triggered here, so callers
// see the same effect either way.
QAction* RunPopupMenu(QMenu& menu, const QPoint& globalPos)
{
    ModalRequest request;
    request.kind = ModalKind::PopupMenu;
    request.object = &menu;
    request.position = globalPos;
    std::vector<QAction*> actions;
    CollectEntries(menu, QString(), request.items, actions);
    QAction* chosen = nullptr;
    const ModalAnswer answer = ModalHook::Run(request, [&] {
        chosen = menu.exec(globalPos);
        return ModalAnswer();
    });
    if (!ModalHook::IsScripted())
        return chosen;
    // Of entries with equal paths the first one is taken.
    const qsizetype index = request.items.indexOf(answer.choice);
    if (answer.choice.isEmpty())
        return nullptr;
    if (index < 0) {
        qWarning("popup menu: no entry \"%s\"", qPrintable(answer.choice));
        return nullptr;
    }
    // A scripted choice acts as a click would; the handler may delete the action.
    QPointer<QAction> action = actions[std::size_t(index)];
    // A disabled entry counts as nothing chosen, since a user could not click it either.
    if (!action->isEnabled())
        return nullptr;
    action->trigger();
    // Null if the handler deleted the action, so the caller never receives a dangling pointer.
    return action.data();
}

ModalAnswer RunFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    ModalRequest request;
    request.kind = ModalKind::FileDialog;
    request.caption = dialog.windowTitle();
    request.text = dialog.directory().absolutePath();
    // 1 stands for a save dialog, 0 for an open dialog.
    request.type = dialog.acceptMode() == QFileDialog::AcceptSave ? 1 : 0;
    request.object = &dialog;
    request.items = dialog.nameFilters();
    return ModalHook::Run(request, [&] {
        // Each result other than acceptance is reported as IDCANCEL. On acceptance the answer
        // carries the files and, in choice, the name filter that was selected.
        if (dialog.exec() != QDialog::Accepted)
            return ModalAnswer(IDCANCEL);
        ModalAnswer answer = ModalAnswer::Files(dialog.selectedFiles());
        answer.choice = dialog.selectedNameFilter();
        return answer;
    });
}
