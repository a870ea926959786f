/*
 * Decides who answers a modal run: an installed answerer first, then a closed-without-choice
 * answer if there is no screen, and otherwise the real dialog. The answerer and the screen
 * functions are program-wide state without a lock. The message box functions fill a request and
 * hand Run the real box as a callable, which is called only in the last case.
 */
#include "platform/core/ModalHook.h"

#include "platform/core/StringTable.h"

#include <QCoreApplication>
#include <QtDebug>

namespace {

ModalAnswerer& Answerer()
{
    // Created on first use, so it can be installed even while other static objects are being
    // initialised.
    static ModalAnswerer answerer;
    return answerer;
}

ModalHook::Screen& TheScreen()
{
    static ModalHook::Screen screen;
    return screen;
}

// Also true in a program without windows (a tool), where a real run cannot exist.
bool NoScreen()
{
    const ModalHook::Screen& screen = TheScreen();
    return !screen.available || !screen.available();
}

QString Title()
{
    const ModalHook::Screen& screen = TheScreen();
    return screen.title ? screen.title() : QCoreApplication::applicationName();
}

const char* KindName(ModalKind kind)
{
    switch (kind) {
    case ModalKind::MessageBox: return "message box";
    case ModalKind::Dialog: return "dialog";
    case ModalKind::PopupMenu: return "popup menu";
    case ModalKind::FileDialog: return "file dialog";
    case ModalKind::Loop: return "modal loop";
    }
    return "modal run";
}

} // namespace

ModalAnswer ModalHook::Run(const ModalRequest& request, const std::function<ModalAnswer()>& real)
{
    // Calls a copy, so an answerer may install another one during its own call without destroying
    // the function that is running.
    if (ModalAnswerer answerer = Answerer())
        return answerer(request);
    if (NoScreen()) {
        qWarning("%s \"%s\" not shown: no screen and no scripted answer", KindName(request.kind),
                 qPrintable(request.text.isEmpty() ? request.caption : request.text));
        return Unanswered(request);
    }
    return real();
}

ModalAnswerer ModalHook::Install(ModalAnswerer answerer)
{
    // Handing back the previous answerer lets Scope restore it, so scopes can be nested.
    return std::exchange(Answerer(), std::move(answerer));
}

bool ModalHook::IsScripted()
{
    return bool(Answerer());
}

void ModalHook::InstallScreen(Screen screen)
{
    TheScreen() = std::move(screen);
}

ModalAnswer ModalHook::Unanswered(const ModalRequest& request)
{
    if (request.kind == ModalKind::MessageBox) {
        // The mask drops icon and default-button flags, so a Yes/No box with a question icon still
        // gives IDNO. That box has no Cancel to fall back on.
        switch (request.type & MB_TYPEMASK) {
        case MB_OK: return IDOK;
        case MB_YESNO: return IDNO;
        case MB_ABORTRETRYIGNORE: return IDABORT;
        default: return IDCANCEL;
        }
    }
    if (request.kind == ModalKind::Dialog || request.kind == ModalKind::FileDialog)
        return IDCANCEL;
    // A popup menu or loop has no cancel code; 0 with an empty choice means nothing was picked.
    return 0;
}

// Serves as the real run inside Run, so it must not call Run itself, or the request would be
// handled twice.
int ShowMessageBox(const QString& text, unsigned type)
{
    const ModalHook::Screen& screen = TheScreen();
    if (!screen.messageBox)
        return ModalHook::Unanswered({ModalKind::MessageBox, QString(), text, type}).result;
    return screen.messageBox(text, type);
}

int AfxMessageBox(const QString& text, unsigned type, unsigned helpId)
{
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.caption = Title();
    request.text = text;
    request.type = type;
    request.id = int(helpId);
    return ModalHook::Run(request, [&] { return ModalAnswer(ShowMessageBox(text, type)); }).result;
}

int MessageBoxWithCaption(const QString& text, const QString& caption, unsigned type)
{
    ModalRequest request;
    request.kind = ModalKind::MessageBox;
    request.caption = caption;
    request.text = text;
    request.type = type;
    return ModalHook::Run(request, [&] {
               const ModalHook::Screen& screen = TheScreen();
               return ModalAnswer(screen.captionedBox ? screen.captionedBox(text, caption, type)
                                                      : ShowMessageBox(text, type));
           })
        .result;
}

int AfxMessageBox(int stringId, unsigned type, unsigned helpId)
{
    // The largest unsigned value marks an omitted help id; an explicit 0 is passed on as 0.
    return AfxMessageBox(LoadString(stringId), type, helpId == unsigned(-1) ? unsigned(stringId) : helpId);
}
