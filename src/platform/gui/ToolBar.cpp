/*
 * Builds a toolbar's widgets from a list of ToolButton records. Each change to the list or the
 * image strip goes through Rebuild, which discards the old widgets and has MakeItem create one per
 * record, so m_buttons, m_items and m_itemActions share the same indexes. Clicks go to OnCommand
 * and arrow presses to OnNotify, while the command's shared action feeds state back into the
 * button through MirrorAction. CreateEx itself builds no items, so the buttons are set after it.
 */
#include "platform/gui/ToolBar.h"

#include "platform/gui/CommandActions.h"
#include "platform/gui/FrameWnd.h"
#include "platform/gui/FrameworkIds.h"
#include "platform/gui/Resources.h"
#include "platform/gui/WinApp.h"

#include <QAction>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QToolButton>

namespace {

const char* const kOwnButton = "orvToolButton";
const char* const kSeparatorHost = "orvSeparator";

// A button of a toolbar: a press on its arrow is the drop-down notification, not the command.
class BarButton : public QToolButton
{
public:
    BarButton(QWidget* parent, std::function<void()> onDropDown) : QToolButton(parent), m_onDropDown(std::move(onDropDown)) {}

protected:
    // The arrow's rectangle comes from the current style, since its place and width differ between
    // styles. A press inside it does not reach QToolButton, which would otherwise open the
    // button's empty menu.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (m_onDropDown && popupMode() == QToolButton::MenuButtonPopup && event->button() == Qt::LeftButton) {
            QStyleOptionToolButton option;
            initStyleOption(&option);
            const QRect arrow = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
            if (arrow.contains(event->position().toPoint())) {
                m_onDropDown();
                return;
            }
        }
        QToolButton::mousePressEvent(event);
    }

private:
    std::function<void()> m_onDropDown;
};

// Copies state one way, from action to button, and sets only what differs. Checkable goes before
// checked because a button that is not checkable ignores setChecked. The icon is left out, as the
// bar's own strip may supply it.
void MirrorAction(QToolButton* button, QAction* action)
{
    if (button->isEnabled() != action->isEnabled())
        button->setEnabled(action->isEnabled());
    if (button->isCheckable() != action->isCheckable())
        button->setCheckable(action->isCheckable());
    if (action->isCheckable() && button->isChecked() != action->isChecked())
        button->setChecked(action->isChecked());
    if (button->toolTip() != action->toolTip())
        button->setToolTip(action->toolTip());
    if (button->statusTip() != action->statusTip())
        button->setStatusTip(action->statusTip());
}

}  // namespace

CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;

bool CToolBar::CreateEx(CFrameWnd* parent, UINT id, unsigned style)
{
    auto* bar = new QToolBar(parent ? parent->GetWidget() : nullptr);
    bar->setObjectName(QStringLiteral("Bar-%1").arg(id));
    bar->setIconSize(QSize(m_imageWidth, m_imageHeight));
    // Until Attach succeeds the widget belongs to this method, which must delete it on refusal.
    if (!Attach(bar, id)) {
        delete bar;
        return false;
    }
    SetBarStyle(style);
    if (parent) {
        SetOwnerFrame(parent);
        parent->AddControlBar(this);
    }
    return true;
}

bool CToolBar::SetImageStrip(UINT bitmap, UINT hotBitmap, int width, int height, QRgb mask)
{
    // The strip and sizes are kept even without a widget: CreateEx takes the icon size from them,
    // and Rebuild does nothing until the widget exists.
    m_strip = Resources::LoadBitmap(bitmap);
    m_hotStrip = hotBitmap ? Resources::LoadBitmap(hotBitmap) : QImage();
    m_imageWidth = width;
    m_imageHeight = height;
    m_mask = mask;
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget()))
        bar->setIconSize(QSize(width, height));
    Rebuild();
    return !m_strip.isNull();
}

bool CToolBar::LoadToolBar(UINT resourceId)
{
    const auto resource = Resources::LoadToolBar(resourceId);
    if (!resource)
        return false;
    SetImageStrip(resource->bitmap, resource->hotBitmap, resource->imageWidth, resource->imageHeight, resource->maskColour);
    std::vector<ToolButton> buttons;
    // Separators use up no image: the ids 100, 0, 101 give image 0, a separator and image 1.
    int image = 0;
    for (UINT id : resource->buttons)
        buttons.push_back(id == 0 ? ToolButton::Separator() : ToolButton::Button(id, image++));
    SetButtons(buttons);
    return true;
}

void CToolBar::SetButtons(const std::vector<ToolButton>& buttons)
{
    m_buttons = buttons;
    Rebuild();
}

// Separators are skipped because they carry an id too, normally 0. The result is -1 when no button
// has the command.
int CToolBar::CommandToIndex(UINT id) const
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i].style != ToolButton::Style::Separator && m_buttons[i].id == id)
            return static_cast<int>(i);
    }
    return -1;
}

UINT CToolBar::GetItemID(int index) const
{
    return index >= 0 && index < GetCount() ? m_buttons[index].id : 0;
}

void CToolBar::SetButtonInfo(int index, const ToolButton& button)
{
    if (index < 0 || index >= GetCount())
        return;
    m_buttons[index] = button;
    Rebuild();
}

QRect CToolBar::GetItemRect(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_items.size()) || !m_items[index])
        return {};
    return m_items[index]->geometry();
}

bool CToolBar::PlaceControl(int separatorIndex, QWidget* control, int offset, int width)
{
    if (separatorIndex < 0 || separatorIndex >= static_cast<int>(m_items.size()) || !control ||
        m_buttons[separatorIndex].style != ToolButton::Style::Separator)
        return false;
    // The host is the separator's own widget, so offset counts from its left edge. Changing a
    // widget's parent hides it, and nothing here shows it again; that is left to the caller. The
    // control is at least as tall as its size hint, even if the host is lower.
    QWidget* host = m_items[separatorIndex];
    if (control->parentWidget() != host)
        control->setParent(host);
    control->setGeometry(offset, 0, width, std::max(host->height(), control->sizeHint().height()));
    return true;
}

bool CToolBar::IsOwnButton(const QWidget* widget) const
{
    return widget->property(kOwnButton).toBool();
}

// Creates the widget for one record but does not add it to the bar; Rebuild does that. A separator
// becomes a plain host widget of fixed width, marked so that Rebuild can find the controls inside
// it.
QWidget* CToolBar::MakeItem(const ToolButton& button)
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (button.style == ToolButton::Style::Separator) {
        auto* host = new QWidget(bar);
        host->setProperty(kSeparatorHost, true);
        host->setFixedWidth(button.width);
        host->setMinimumHeight(m_imageHeight + 6);
        return host;
    }
    const UINT id = button.id;
    const UINT barId = GetBarId();
    std::function<void()> onDropDown;
    if (button.style == ToolButton::Style::DropDown) {
        onDropDown = [this, id, barId] {
            // The position is looked up at the press, when the layout is known. The record lives
            // on the stack, so a receiver must not keep its address.
            NMTOOLBAR info{barId, id, GetItemRect(CommandToIndex(id))};
            LRESULT result = 0;
            OnNotify(barId, TBN_DROPDOWN, &info, &result);
        };
    }
    auto* tool = new BarButton(bar, std::move(onDropDown));
    tool->setProperty(kOwnButton, true);
    SetControlId(tool, id);
    tool->setAutoRaise(true);
    tool->setIconSize(QSize(m_imageWidth, m_imageHeight));
    const QPixmap image = Resources::StripImage(m_strip, button.image, m_imageWidth, m_imageHeight, m_mask);
    if (CWinApp* app = AfxGetApp()) {
        QAction* action = app->Commands().Action(id);
        // The strip's image wins; the action's icon is only the fallback when the strip has none
        // at that index.
        tool->setIcon(image.isNull() ? action->icon() : QIcon(image));
        MirrorAction(tool, action);
        // With the button as context the connection ends when Rebuild deletes it, although the
        // shared action lives on.
        QObject::connect(action, &QAction::changed, tool, [tool, action] { MirrorAction(tool, action); });
    } else if (!image.isNull()) {
        tool->setIcon(QIcon(image));
    }
    if (button.style == ToolButton::Style::DropDown) {
        tool->setPopupMode(QToolButton::MenuButtonPopup);
        tool->setMenu(new QMenu(tool));  // only draws the arrow; presses on it notify the frame
    }
    QObject::connect(tool, &QToolButton::clicked, tool, [this, id] { OnCommand(id, BN_CLICKED); });
    return tool;
}

// The order matters: placed controls are moved out first, because deleting the actions deletes the
// separators with all their children. Afterwards the controls stay hidden on the bar until
// PlaceControl puts them over a separator again.
void CToolBar::Rebuild()
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar)
        return;
    // Controls placed over separators belong to their owners: keep them, hidden, on the bar.
    for (QWidget* item : m_items) {
        if (!item || !item->property(kSeparatorHost).toBool())
            continue;
        for (QWidget* control : item->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            control->hide();
            control->setParent(bar);
        }
    }
    // Deleting a widget's action deletes the widget with it.
    for (QAction* action : m_itemActions) {
        bar->removeAction(action);
        delete action;
    }
    m_itemActions.clear();
    m_items.clear();
    for (const ToolButton& button : m_buttons) {
        QWidget* item = MakeItem(button);
        m_itemActions.push_back(bar->addWidget(item));
        m_items.push_back(item);
    }
}
