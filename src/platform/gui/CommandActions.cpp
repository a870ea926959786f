#include "platform/gui/CommandActions.h"

#include "platform/core/StringTable.h"
#include "platform/gui/CmdTarget.h"

#include <QAction>
#include <QMenu>
#include <QVariantMap>

namespace {
const char* const kCommandProperty = "orvCommand";
// On a menu: its own texts by command id. On an action: whether a menu gave it a text yet.
const char* const kOwnTextsProperty = "orvOwnTexts";
const char* const kMenuTextProperty = "orvMenuText";

// The label of a menu text with the shortcut the command really has, none when it has none:
// a menu resource may name another key than the accelerator table gives the command.
QString WithRealShortcut(const QString& text, const QAction* action)
{
    const qsizetype tab = text.indexOf(u'\t');
    const QString label = tab < 0 ? text : text.left(tab);
    const QKeySequence keys = action->shortcut();
    return keys.isEmpty() ? label : label + u'\t' + keys.toString(QKeySequence::PortableText);
}
} // namespace

void CCommandActions::ShowOwnTexts(QMenu* menu)
{
    if (!menu)
        return;
    const QVariantMap own = menu->property(kOwnTextsProperty).toMap();
    for (QAction* action : menu->actions()) {
        const UINT id = ActionCommandId(action);
        const auto it = own.constFind(QString::number(id));
        if (id == 0 || it == own.constEnd())
            continue;
        const QString text = WithRealShortcut(it->toString(), action);
        if (action->text() != text)
            action->setText(text);
    }
}

UINT ActionCommandId(const QAction* action)
{
    return action ? action->property(kCommandProperty).toUInt() : 0;
}

CCommandActions::CCommandActions() = default;
CCommandActions::~CCommandActions() = default;

QAction* CCommandActions::Find(UINT id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* CCommandActions::Action(UINT id)
{
    if (QAction* existing = Find(id))
        return existing;
    auto* action = new QAction(this);
    action->setProperty(kCommandProperty, id);
    const QString prompt = LoadStringPart(static_cast<int>(id), 0);
    const QString tip = LoadStringPart(static_cast<int>(id), 1);
    action->setStatusTip(prompt);
    action->setToolTip(tip.isEmpty() ? prompt : tip);
    action->setText(tip.isEmpty() ? prompt : tip);
    // Shortcuts of the frame's window; a dialog of its own keeps its keys.
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, id] {
        if (!m_suspended && m_onTrigger)
            m_onTrigger(id);
    });
    m_actions[id] = action;
    return action;
}

void CCommandActions::ApplyMenuTexts(const MenuResource& menu)
{
    std::function<void(const std::vector<MenuItemResource>&)> walk = [&](const auto& items) {
        for (const MenuItemResource& item : items) {
            if (item.popup)
                walk(item.items);
            else if (!item.separator && item.id != 0)
                Action(item.id)->setText(item.text);
        }
    };
    walk(menu.items);
}

void CCommandActions::ApplyAccelerators(const std::map<UINT, QList<QKeySequence>>& table)
{
    for (const auto& [id, keys] : table)
        Action(id)->setShortcuts(keys);
}

void CCommandActions::ApplyToolBarImages(const ToolBarResource& bar)
{
    const QImage strip = Resources::LoadBitmap(bar.bitmap);
    for (std::size_t i = 0; i < bar.buttons.size(); ++i) {
        QAction* action = Action(bar.buttons[i]);
        if (!action->icon().isNull())
            continue;  // the first strip that shows a command gives its image
        const QPixmap image = Resources::StripImage(strip, static_cast<int>(i), bar.imageWidth, bar.imageHeight, bar.maskColour);
        if (!image.isNull())
            action->setIcon(QIcon(image));
    }
}

void CCommandActions::LoadResources(const std::vector<UINT>& toolBars)
{
    ApplyAccelerators(Resources::LoadAccelerators());
    for (UINT id : toolBars) {
        if (const auto bar = Resources::LoadToolBar(id))
            ApplyToolBarImages(*bar);
    }
}

void CCommandActions::BuildMenu(QMenu* menu, const std::vector<MenuItemResource>& items)
{
    // The actions are shared by every menu, toolbar and popup: each menu puts its own texts on
    // them as it opens, so that no menu shows what another one calls the command.
    QVariantMap own = menu->property(kOwnTextsProperty).toMap();
    if (!menu->property(kOwnTextsProperty).isValid())
        connect(menu, &QMenu::aboutToShow, menu, [menu] { ShowOwnTexts(menu); });
    for (const MenuItemResource& item : items) {
        if (item.separator)
            menu->addSeparator();
        else if (item.popup) {
            QMenu* sub = NewMenu(menu);
            sub->setTitle(item.text);
            menu->addMenu(sub);
            BuildMenu(sub, item.items);
        }
        else {
            QAction* action = Action(item.id);
            own.insert(QString::number(item.id), item.text);
            if (!action->property(kMenuTextProperty).toBool()) {
                action->setText(WithRealShortcut(item.text, action));
                action->setProperty(kMenuTextProperty, true);
            }
            menu->addAction(action);
        }
    }
    menu->setProperty(kOwnTextsProperty, own);
}

QMenu* CCommandActions::NewMenu(QWidget* parent) const
{
    QMenu* menu = m_menuHooks.create ? m_menuHooks.create(parent) : nullptr;
    return menu ? menu : new QMenu(parent);
}

bool CCommandActions::LoadMenuToolBar(QMenu* menu, UINT toolBar) const
{
    return menu && m_menuHooks.loadToolBar && m_menuHooks.loadToolBar(menu, toolBar);
}

void CCommandActions::UpdateAll(CCmdTarget* route)
{
    // A popup tracked for a target off the main route keeps the states that target gave its
    // entries: the main route would disable them while the popup waits for a choice.
    if (m_suspended)
        return;
    for (const auto& [id, action] : m_actions) {
        CCmdUI state(id);
        state.DoUpdate(route, true);
        state.ApplyTo(action);
    }
}

void CCommandActions::UpdateMenu(QMenu* menu, CCmdTarget* route)
{
    for (QAction* action : menu->actions()) {
        if (action->menu())
            UpdateMenu(action->menu(), route);
        else if (const UINT id = ActionCommandId(action)) {
            CCmdUI state(id);
            state.DoUpdate(route, true);
            state.ApplyTo(action);
        }
    }
}
