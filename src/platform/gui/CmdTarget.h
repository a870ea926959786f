#pragma once

#include "platform/gui/WinTypes.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

class QAction;
class QWidget;
class CCmdTarget;

// What an update handler sets for one command: enabling, check state and text. Only what a
// handler set is applied, and a widget is touched only when its state differs.
class CCmdUI
{
public:
    explicit CCmdUI(UINT id = 0) : m_nID(id) {}
    virtual ~CCmdUI() = default;

    virtual void Enable(bool on = true) { m_enabled = on; }
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int check = 1) { m_check = check; }
    virtual void SetRadio(bool on = true) { m_check = on ? 1 : 0; }
    virtual void SetText(const QString& text) { m_text = text; }
    // Why the command cannot run now, shown in the status bar when the pointer rests on it;
    // empty gives back the command's own prompt.
    virtual void SetReason(const QString& reason) { m_reason = reason; }

    // Asks the target (along its route) for the state. Without an update handler the command is
    // disabled when disableIfNoHandler is set and nothing along the route handles it.
    void DoUpdate(CCmdTarget* target, bool disableIfNoHandler);

    // Applies the state that was set; returns true when something changed.
    bool ApplyTo(QAction* action) const;
    bool ApplyTo(QWidget* widget) const;

    UINT m_nID;
    std::optional<bool> m_enabled;
    std::optional<int> m_check;
    std::optional<QString> m_text;
    std::optional<QString> m_reason;
};

// One message travelling along a command route.
struct CmdMsg
{
    enum class Kind { Command, Update, Control, Notify };
    UINT id = 0;
    Kind kind = Kind::Command;
    int code = 0;                 // notification code of Control and Notify
    CCmdUI* ui = nullptr;         // Update only
    const void* extra = nullptr;  // Notify: the notification's record
    LRESULT result = 0;           // Notify: the handler's answer
    bool probe = false;           // only ask whether a handler exists; run nothing
};

// A target of commands with handler tables of single ids and ranges. Handlers registered later
// win over earlier ones, so a derived class overrides what its base registered.
class CCmdTarget
{
public:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;
    virtual ~CCmdTarget() = default;

    // Looks for a handler in this target and then along its route; true when one ran.
    virtual bool OnCmdMsg(CmdMsg& msg);

    void MapCommand(UINT id, std::function<void()> handler);
    void MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler);
    void MapUpdate(UINT id, std::function<void(CCmdUI*)> handler);
    void MapUpdateRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler);
    void MapControl(int code, UINT id, std::function<void()> handler);
    void MapControlRange(int code, UINT first, UINT last, std::function<void(UINT)> handler);
    // The handler gets the control id and the notification record and sets the result.
    void MapNotify(int code, UINT id, std::function<void(UINT, const void*, LRESULT*)> handler);

protected:
    // This target's own table only.
    bool DispatchOwn(CmdMsg& msg);
    // Runs the command along the route after its update, as a menu would: a disabled command,
    // or one nothing handles, is refused.
    bool RunEnabledCommand(UINT id);

private:
    struct Entry
    {
        CmdMsg::Kind kind;
        int code;
        UINT first;
        UINT last;
        std::function<void(CmdMsg&)> run;
    };
    std::vector<Entry> m_table;
};
