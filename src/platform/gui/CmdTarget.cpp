/*
 * Delivers commands, update requests and control notifications to handlers kept in one table per
 * target as id ranges. For an update, DoUpdate sends a message that carries the state object, the
 * handler fills its optional fields, and ApplyTo copies those that were set to an action or
 * widget. Updates, probes and commands all enter through the virtual OnCmdMsg, so an override that
 * extends the route serves them alike.
 */
#include "platform/gui/CmdTarget.h"

#include <QAction>
#include <QWidget>

void CCmdUI::DoUpdate(CCmdTarget* target, bool disableIfNoHandler)
{
    if (!target) {
        if (disableIfNoHandler)
            m_enabled = false;
        return;
    }
    CmdMsg update{m_nID, CmdMsg::Kind::Update};
    update.ui = this;
    target->OnCmdMsg(update);
    // An update handler that set only a check or a text leaves m_enabled empty, so the probe below
    // still decides whether the command is available.
    if (!disableIfNoHandler || m_enabled.has_value())
        return;
    CmdMsg probe{m_nID, CmdMsg::Kind::Command};
    probe.probe = true;
    m_enabled = target->OnCmdMsg(probe);
}

bool CCmdUI::ApplyTo(QAction* action) const
{
    if (!action)
        return false;
    bool changed = false;
    if (m_enabled && action->isEnabled() != *m_enabled) {
        action->setEnabled(*m_enabled);
        changed = true;
    }
    if (m_check) {
        // The indeterminate state 2 shows as checked, since a QAction knows only two states.
        const bool checked = *m_check != 0;
        // A plain action turns checkable the first time it must show a check; an unchecked state
        // leaves it plain and counts as no change.
        if (!action->isCheckable() && checked) {
            action->setCheckable(true);
            changed = true;
        }
        if (action->isCheckable() && action->isChecked() != checked) {
            action->setChecked(checked);
            changed = true;
        }
    }
    if (m_text && action->text() != *m_text) {
        action->setText(*m_text);
        changed = true;
    }
    if (m_reason) {
        // The command's own prompt is kept on the action the first time a reason stands in.
        static constexpr const char* kOwnPrompt = "ownStatusPrompt";
        if (!action->property(kOwnPrompt).isValid())
            action->setProperty(kOwnPrompt, action->statusTip());
        const QString tip = m_reason->isEmpty() ? action->property(kOwnPrompt).toString() : *m_reason;
        if (action->statusTip() != tip) {
            action->setStatusTip(tip);
            changed = true;
        }
    }
    return changed;
}

// Only enabling reaches a widget; check, text and reason are not applied here.
bool CCmdUI::ApplyTo(QWidget* widget) const
{
    if (!widget)
        return false;
    bool changed = false;
    if (m_enabled && widget->isEnabled() != *m_enabled) {
        widget->setEnabled(*m_enabled);
        changed = true;
    }
    return changed;
}

bool CCmdTarget::OnCmdMsg(CmdMsg& msg)
{
    return DispatchOwn(msg);
}

bool CCmdTarget::DispatchOwn(CmdMsg& msg)
{
    // With 100 to 109 mapped first and 105 afterwards, message 105 meets the later entry first,
    // while 104 passes it and reaches the range.
    for (auto it = m_table.rbegin(); it != m_table.rend(); ++it) {
        if (it->kind != msg.kind || msg.id < it->first || msg.id > it->last)
            continue;
        // Command and Update entries are stored with code 0 and matched without looking at the
        // code.
        if ((msg.kind == CmdMsg::Kind::Control || msg.kind == CmdMsg::Kind::Notify) && it->code != msg.code)
            continue;
        if (!msg.probe)
            it->run(msg);
        return true;
    }
    return false;
}

bool CCmdTarget::RunEnabledCommand(UINT id)
{
    CCmdUI state(id);
    state.DoUpdate(this, true);
    // DoUpdate has filled m_enabled by now, from the handler or from the probe, so a command
    // nothing handles compares equal to false here.
    if (state.m_enabled == false)
        return false;
    CmdMsg msg{id, CmdMsg::Kind::Command};
    return OnCmdMsg(msg);
}

void CCmdTarget::MapCommand(UINT id, std::function<void()> handler)
{
    m_table.push_back({CmdMsg::Kind::Command, 0, id, id, [h = std::move(handler)](CmdMsg&) { h(); }});
}

void CCmdTarget::MapCommandRange(UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_table.push_back({CmdMsg::Kind::Command, 0, first, last, [h = std::move(handler)](CmdMsg& m) { h(m.id); }});
}

void CCmdTarget::MapUpdate(UINT id, std::function<void(CCmdUI*)> handler)
{
    MapUpdateRange(id, id, std::move(handler));
}

void CCmdTarget::MapUpdateRange(UINT first, UINT last, std::function<void(CCmdUI*)> handler)
{
    m_table.push_back({CmdMsg::Kind::Update, 0, first, last, [h = std::move(handler)](CmdMsg& m) { h(m.ui); }});
}

void CCmdTarget::MapControl(int code, UINT id, std::function<void()> handler)
{
    m_table.push_back({CmdMsg::Kind::Control, code, id, id, [h = std::move(handler)](CmdMsg&) { h(); }});
}

void CCmdTarget::MapControlRange(int code, UINT first, UINT last, std::function<void(UINT)> handler)
{
    m_table.push_back({CmdMsg::Kind::Control, code, first, last, [h = std::move(handler)](CmdMsg& m) { h(m.id); }});
}

void CCmdTarget::MapNotify(int code, UINT id, std::function<void(UINT, const void*, LRESULT*)> handler)
{
    // The handler writes straight into the message, where the sender can read the answer after
    // dispatch; an untouched result keeps the value it was sent with.
    m_table.push_back({CmdMsg::Kind::Notify, code, id, id,
                       [h = std::move(handler)](CmdMsg& m) { h(m.id, m.extra, &m.result); }});
}
