#pragma once

#include "platform/core/MessageBoxIds.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

class QObject;

enum class ModalKind { MessageBox, Dialog, PopupMenu, FileDialog, Loop };

// What a modal run is about to ask. 'object' (the dialog, menu or file dialog) is valid only
// during the call.
struct ModalRequest
{
    ModalKind kind = ModalKind::MessageBox;
    QString caption;
    QString text;          // message text; a file dialog's folder
    unsigned type = 0;     // MB_* of a message box; 1 for a save file dialog
    int id = 0;            // help id of a message box, resource id of a dialog
    QObject* object = nullptr;
    QStringList items;     // popup menu entries (submenu entries as "Sub/Entry"), file filters
    QPoint position;       // the screen point a popup menu opens at
};

struct ModalAnswer
{
    ModalAnswer(int r = 0) : result(r) {}
    static ModalAnswer Choose(const QString& entry)
    {
        ModalAnswer a;
        a.choice = entry;
        return a;
    }
    static ModalAnswer Files(const QStringList& paths)
    {
        ModalAnswer a(IDOK);
        a.files = paths;
        return a;
    }

    int result = 0;      // ID* of a box, the dialog's result, IDOK/IDCANCEL of a file dialog
    QString choice;      // the popup menu entry to trigger, as listed in ModalRequest::items
    QStringList files;   // a file dialog's selection
};

using ModalAnswerer = std::function<ModalAnswer(const ModalRequest&)>;

// Every modal run of the program goes through here: without an answerer the real thing runs;
// tests install an answerer that sees each request and answers it instead.
class ModalHook
{
public:
    static ModalAnswer Run(const ModalRequest& request, const std::function<ModalAnswer()>& real);
    // Returns the answerer that was installed before; an empty one restores the real runs.
    static ModalAnswerer Install(ModalAnswerer answerer);
    static bool IsScripted();
    // The answer of a run closed without a choice (Escape or the close box). Given instead of
    // the real run when there is no screen to show it on, so nothing waits forever.
    static ModalAnswer Unanswered(const ModalRequest& request);

    // How real runs reach a screen. The window library installs it when the program has one;
    // without it every unscripted run is answered as closed without a choice.
    struct Screen
    {
        std::function<bool()> available;
        std::function<QString()> title;
        std::function<int(const QString& text, unsigned type)> messageBox;
        // A box under a title of its own; without it the program's title is shown.
        std::function<int(const QString& text, const QString& caption, unsigned type)> captionedBox;
    };
    static void InstallScreen(Screen screen);

    class Scope
    {
    public:
        explicit Scope(ModalAnswerer answerer) : m_previous(Install(std::move(answerer))) {}
        ~Scope() { Install(std::move(m_previous)); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ModalAnswerer m_previous;
    };
};

// The program's message box: the title is the application's display name; without an icon
// style, OK boxes get the exclamation mark and Yes/No boxes the question mark.
int AfxMessageBox(const QString& text, unsigned type = MB_OK, unsigned helpId = 0);
// The text is the string-table entry; the help id defaults to the entry's id.
int AfxMessageBox(int stringId, unsigned type = MB_OK, unsigned helpId = unsigned(-1));
// A message box under its own title instead of the program's.
int MessageBoxWithCaption(const QString& text, const QString& caption, unsigned type = MB_OK);
// The real box, without the hook; "closed without a choice" in a program without windows.
int ShowMessageBox(const QString& text, unsigned type);
