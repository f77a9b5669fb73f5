#include <kest/ToolDefinition.h>

#include <kest/BottomToolbar.h>
#include <kest/WorkBench.h>

#include <olta/UniqueString.h>

#include <QAbstractButton>
#include <QPointer>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace kest {

void IDropdownMenuControlHandler::onCheckStatusChanged(bool) {}

// The toolbar may destroy a button without telling the control: its QPointer turns null, and the
// next mirror() drops it.
struct ButtonControl::Views {
    std::vector<QPointer<QAbstractButton>> buttons;
};

ButtonControl::ButtonControl(IButtonControlHandler* handler, bool checkable, bool checked)
    : InputControl(InputControlAdpatation::Kind::Button), m_checked(checked), m_handler(handler),
      m_checkable(checkable), m_views(std::make_unique<Views>())
{
}

ButtonControl::ButtonControl(IButtonControlHandler* handler, const Info& info, const Info& checkedInfo, bool checkable)
    : ButtonControl(handler, checkable, false)
{
    m_info = info;
    m_checkedInfo = checkedInfo;
}

// The bound button's click is the control's.
void ButtonControl::onAdaptationClicked()
{
    click();
}

// The buttons belong to their toolbars; they only stop mirroring.
ButtonControl::~ButtonControl() = default;

void ButtonControl::setVisible(bool visible)
{
    m_visible = visible;
    mirror();
}

void ButtonControl::setEnabled(bool enabled)
{
    m_enabled = enabled;
    mirror();
}

void ButtonControl::setSelected(bool selected)
{
    m_selected = selected;
    mirror();
}

void ButtonControl::setChecked(bool checked, const olta::UniqueString*)
{
    m_checked = checked;
    mirror();
}

// Answers whether the click was delivered: false while hidden, disabled or without a handler. A
// checkable button flips first, so an unchecked one gets onChecked(true) and then onClicked, and
// both find the new state already mirrored.
bool ButtonControl::click()
{
    if (!m_visible || !m_enabled || !m_handler)
        return false;
    if (m_checkable) {
        setChecked(!m_checked);
        // The control is still used after this call, so onChecked must leave it alive.
        m_handler->onChecked(m_checked);
    }
    m_handler->onClicked();
    return true;
}

// The button takes on the control's state at once. It should have its parent by then, because
// mirror() makes it visible and Qt shows a button without a parent as a window.
void ButtonControl::attach(QAbstractButton* button)
{
    if (!button)
        return;
    m_views->buttons.emplace_back(button);
    mirror();
}

void ButtonControl::mirror() const
{
    auto& buttons = m_views->buttons;
    buttons.erase(std::remove_if(buttons.begin(), buttons.end(), [](const auto& b) { return b.isNull(); }),
                  buttons.end());
    // A handler can rule out the selected look, but not the checked one: selected without support
    // and unchecked gives false below, while checked gives true in any case.
    const bool selectable = !m_handler || m_handler->onSupportToSelect();
    for (const QPointer<QAbstractButton>& button : buttons) {
        button->setVisible(m_visible);
        button->setEnabled(m_enabled);
        // A property rather than the button's own check state, so that a user's click cannot change it.
        const bool down = (m_selected && selectable) || m_checked;
        // Qt matches a style sheet's property selectors when it polishes a widget, so a changed
        // property needs a new polish to show. A property never set reads as false, which spares
        // fresh buttons the work.
        if (button->property("kestSelected").toBool() != down) {
            button->setProperty("kestSelected", down);
            button->style()->unpolish(button);
            button->style()->polish(button);
        }
    }
}

DropdownMenuControl::DropdownMenuControl(IDropdownMenuControlHandler* handler) : m_handler(handler) {}

// An index that no longer fits falls back without a notice to the handler: with index 4, three new
// entries give 0 and an empty list gives -1. The cast to int keeps an index of -1 as it is;
// compared as unsigned it would count as too large.
void DropdownMenuControl::setEntries(std::vector<std::wstring> entries)
{
    m_entries = std::move(entries);
    if (m_currentIndex >= static_cast<int>(m_entries.size()))
        m_currentIndex = m_entries.empty() ? -1 : 0;
}

void DropdownMenuControl::open()
{
    // Called before the count goes up, so that the handler can still replace the entries for this
    // opening.
    if (m_handler)
        m_handler->onMenuAboutToShow();
    ++m_timesOpened;
}

void DropdownMenuControl::choose(int index)
{
    if (index < 0 || index >= static_cast<int>(m_entries.size()) || index == m_currentIndex)
        return;
    // Stored before the handler is called, so that a handler asking the control finds the new
    // index.
    m_currentIndex = index;
    if (m_handler)
        m_handler->onCurrentIndexChanged(index);
}

void DropdownMenuControl::toggleCheck()
{
    m_checked = !m_checked;
    if (m_handler)
        m_handler->onCheckStatusChanged(m_checked);
}

ToolDefinition::ToolDefinition(const std::wstring& id) : ToolDefinition(id, 0) {}

ToolDefinition::ToolDefinition(const std::wstring& id, std::uint8_t controlType) : m_id(id), m_controlType(controlType)
{
    ToolDefinitionManager::get()->add(this);
}

ToolDefinition::~ToolDefinition()
{
    ToolDefinitionManager::get()->remove(this);
}

const char* ToolDefinition::ClassType()
{
    // Looked up once and kept, because the address itself is the identity that QueryObject
    // compares.
    static const char* const s_type = olta::UniqueString::Find("kest::ToolDefinition")->GetContent();
    return s_type;
}

const char* ToolDefinition::ObjectKind() const
{
    return ClassType();
}

void* ToolDefinition::QueryObject(const char* kind) const
{
    // Compares addresses, not text: callers must pass what ClassType() answers. A null or foreign
    // kind gives null.
    return kind && kind == ClassType() ? const_cast<ToolDefinition*>(this) : nullptr;
}

void ToolDefinition::onRefreshStatus() {}

ButtonToolDefinition::ButtonToolDefinition(const std::wstring& id, bool checkable, Info info, Info checkedInfo,
                                           bool checked)
    : ToolDefinition(id, ButtonControl::Type), m_info(std::move(info)), m_checkedInfo(std::move(checkedInfo)),
      m_control(std::make_unique<ButtonControl>(this, checkable, checked))
{
}

ButtonToolDefinition::~ButtonToolDefinition() = default;

const char* ButtonToolDefinition::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("kest::ButtonToolDefinition")->GetContent();
    return s_type;
}

const char* ButtonToolDefinition::ObjectKind() const
{
    return ClassType();
}

void* ButtonToolDefinition::QueryObject(const char* kind) const
{
    // Cast to the very class asked for, since the caller casts the void pointer straight back to
    // it. Other kinds go to the base, so the tool also answers as a ToolDefinition.
    if (kind && kind == ClassType())
        return const_cast<ButtonToolDefinition*>(this);
    return ToolDefinition::QueryObject(kind);
}

void ButtonToolDefinition::onClicked() {}

void ButtonToolDefinition::onChecked(bool) {}

bool ButtonToolDefinition::onSupportToSelect() const
{
    return true;
}

DropdownMenuToolDefinition::DropdownMenuToolDefinition(const std::wstring& id, Info info)
    : ToolDefinition(id, DropdownMenuControl::Type), m_info(std::move(info)),
      m_button(std::make_unique<ButtonControl>(this, false, false)),
      m_menu(std::make_unique<DropdownMenuControl>(this))
{
}

DropdownMenuToolDefinition::~DropdownMenuToolDefinition() = default;

const char* DropdownMenuToolDefinition::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("kest::DropdownMenuToolDefinition")->GetContent();
    return s_type;
}

const char* DropdownMenuToolDefinition::ObjectKind() const
{
    return ClassType();
}

void* DropdownMenuToolDefinition::QueryObject(const char* kind) const
{
    if (kind && kind == ClassType())
        return const_cast<DropdownMenuToolDefinition*>(this);
    return ToolDefinition::QueryObject(kind);
}

void DropdownMenuToolDefinition::onClicked()
{
    m_menu->open();
}

void DropdownMenuToolDefinition::onChecked(bool) {}

bool DropdownMenuToolDefinition::onSupportToSelect() const
{
    return true;
}

void DropdownMenuToolDefinition::onCurrentIndexChanged(int)
{
    ++m_currentIndexChanges;
}

bool DropdownMenuToolDefinition::addMenuItem(const Info& info, MenuItemType)
{
    m_menuItems.push_back(info);
    menuItemsChanged();
    return true;
}

bool DropdownMenuToolDefinition::removeMenuItem(int index)
{
    if (index < 0 || index >= static_cast<int>(m_menuItems.size()))
        return false;
    m_menuItems.erase(m_menuItems.begin() + index);
    menuItemsChanged();
    return true;
}

void DropdownMenuToolDefinition::menuItemsChanged()
{
    std::vector<std::wstring> captions;
    for (const Info& entry : m_menuItems)
        captions.push_back(entry.caption());
    m_menu->setEntries(std::move(captions));
    // The tool is found again by its id there: the desktop may come and go while the tool lives.
    WorkBench* bench = WorkBench::get();
    if (BottomToolbar* bottom = bench ? bench->bottomToolbar() : nullptr)
        bottom->refreshDropdownMenuTool(id());
}

ToolDefinitionManager* ToolDefinitionManager::get()
{
    // Never destroyed: static tools of add-ins leave it while they are destroyed at exit.
    static auto* const s_manager = new ToolDefinitionManager();
    return s_manager;
}

// Duplicate ids are not refused; the tool constructed first among those alive is found.
ToolDefinition* ToolDefinitionManager::toolDefinitionBy(const std::wstring& id) const
{
    for (ToolDefinition* tool : m_tools) {
        if (tool->id() == id)
            return tool;
    }
    return nullptr;
}

void ToolDefinitionManager::add(ToolDefinition* tool)
{
    m_tools.push_back(tool);
}

void ToolDefinitionManager::remove(ToolDefinition* tool)
{
    m_tools.erase(std::remove(m_tools.begin(), m_tools.end(), tool), m_tools.end());
}

} // namespace kest
