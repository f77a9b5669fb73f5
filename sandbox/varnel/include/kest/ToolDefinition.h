#pragma once
// Tools: what a toolbar button or drop-down menu does, registered by the id of the command it stands for.
// The framework places a tool wherever its configuration names the id, and calls its handlers on clicks and
// in every refresh pass.
#include <kest/IInputControlHandler.h>
#include <kest/Info.h>
#include <kest/InputControl.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;

namespace olta {
class UniqueString;
}

namespace kest {

class IButtonControlHandler : public IInputControlHandler {
public:
    virtual ~IButtonControlHandler() = default;
    virtual void onClicked() = 0;
    // A checkable control was toggled.
    virtual void onChecked(bool checked) = 0;
    // Whether the control may show itself selected (the look of the running tool).
    virtual bool onSupportToSelect() const = 0;
};

class IDropdownMenuControlHandler {
public:
    virtual ~IDropdownMenuControlHandler() = default;
    virtual void onCurrentIndexChanged(int index) = 0;
    // The menu's check box was toggled; nothing by default.
    virtual void onCheckStatusChanged(bool checked);
    // Called just before the menu opens, so that the handler can fill or update its entries.
    virtual void onMenuAboutToShow() = 0;
};

// The state a button shows. A hidden or disabled control takes no clicks. Bound to a button of an item tree
// (InputControl::subscribe) it hears that button's clicks as its own.
class ButtonControl : public InputControl {
public:
    // The control kind a tool definition holds (ToolDefinition::controlType).
    static constexpr std::uint8_t Type = 35;

    ButtonControl(IButtonControlHandler* handler, bool checkable, bool checked);
    // A control for a button of an item tree, unchecked: the two infos are its record of what it stands for
    // (the bound button keeps what it shows).
    ButtonControl(IButtonControlHandler* handler, const Info& info, const Info& checkedInfo, bool checkable);
    ~ButtonControl() override;
    ButtonControl(const ButtonControl&) = delete;
    ButtonControl& operator=(const ButtonControl&) = delete;

    void setVisible(bool visible);
    bool isVisible() const { return m_visible; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }
    bool isCheckable() const { return m_checkable; }
    // Sets the check state, also of a control that the user cannot toggle; the location is the key of the
    // toolbar whose button the change comes from, null for a change made by code. The handler hears nothing.
    void setChecked(bool checked, const olta::UniqueString* location = nullptr);
    bool isChecked() const { return m_checked; }

    // A click on the control: a checkable one toggles and reports onChecked first, then the handler's
    // onClicked. Answers false when the control is hidden or disabled and nothing happened.
    bool click();

    // Makes a real button show this control's state from now on; the button belongs to its parent.
    void attach(QAbstractButton* button);

    // What the control was made to stand for (empty for a control made without).
    const Info& info() const { return m_info; }
    const Info& checkedInfo() const { return m_checkedInfo; }

    // The check state, read directly; it changes through setChecked (and clicks), which the buttons show.
    bool m_checked;

protected:
    void onAdaptationClicked() override;

private:
    void mirror() const;
    IButtonControlHandler* m_handler;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_selected = false;
    bool m_checkable;
    Info m_info;
    Info m_checkedInfo;
    struct Views;
    std::unique_ptr<Views> m_views;
};

// The state a drop-down menu shows: its entries, the current one and its check box.
class DropdownMenuControl {
public:
    // The control kind a tool definition holds (ToolDefinition::controlType).
    static constexpr std::uint8_t Type = 36;

    explicit DropdownMenuControl(IDropdownMenuControlHandler* handler);
    DropdownMenuControl(const DropdownMenuControl&) = delete;
    DropdownMenuControl& operator=(const DropdownMenuControl&) = delete;

    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }

    void setEntries(std::vector<std::wstring> entries);
    const std::vector<std::wstring>& entries() const { return m_entries; }
    int currentIndex() const { return m_currentIndex; }
    bool isChecked() const { return m_checked; }
    int timesOpened() const { return m_timesOpened; }

    // The menu opens: the handler hears it first.
    void open();
    // The user picks an entry (the handler hears a change only) or toggles the check box.
    void choose(int index);
    void toggleCheck();

private:
    IDropdownMenuControlHandler* m_handler;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_selected = false;
    std::vector<std::wstring> m_entries;
    int m_currentIndex = -1;
    bool m_checked = false;
    int m_timesOpened = 0;
};

// A tool of one id. It registers itself with the ToolDefinitionManager when it is built and leaves when it is
// destroyed. It holds the kind of the control it shows (ButtonControl::Type, DropdownMenuControl::Type), 0 for
// none.
class ToolDefinition {
public:
    explicit ToolDefinition(const std::wstring& id);
    virtual ~ToolDefinition();
    ToolDefinition(const ToolDefinition&) = delete;
    ToolDefinition& operator=(const ToolDefinition&) = delete;

    static const char* ClassType();
    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;

    const std::wstring& id() const { return m_id; }
    std::uint8_t controlType() const { return m_controlType; }
    // The refresh pass (Utility::refreshStatus); the framework's own tools show nothing new.
    virtual void onRefreshStatus();

protected:
    ToolDefinition(const std::wstring& id, std::uint8_t controlType);

private:
    std::wstring m_id;
    std::uint8_t m_controlType = 0;
};

class ButtonToolDefinition : public ToolDefinition, public IButtonControlHandler {
public:
    // A checkable button toggles on each click; the second info is what it shows while checked (an empty one
    // shows the first); the last flag is its initial check.
    ButtonToolDefinition(const std::wstring& id, bool checkable, Info info, Info checkedInfo, bool checked);
    ~ButtonToolDefinition() override;

    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    ButtonControl* buttonControl() const { return m_control.get(); }
    const Info& info() const { return m_info; }
    const Info& checkedInfo() const { return m_checkedInfo; }

    // The framework's button: a click does nothing more, a toggle only shows, and selection is supported.
    void onClicked() override;
    void onChecked(bool checked) override;
    bool onSupportToSelect() const override;

private:
    Info m_info;
    Info m_checkedInfo;
    std::unique_ptr<ButtonControl> m_control;
};

// The kinds of entries of a drop-down tool; 0 is a plain entry.
enum MenuItemType : std::int32_t { eMenuItemNormal = 0 };

class DropdownMenuToolDefinition : public ToolDefinition,
                                   public IDropdownMenuControlHandler,
                                   public IButtonControlHandler {
public:
    DropdownMenuToolDefinition(const std::wstring& id, Info info);
    ~DropdownMenuToolDefinition() override;

    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

    ButtonControl* buttonControl() const { return m_button.get(); }
    DropdownMenuControl* dropdownMenuControl() const { return m_menu.get(); }
    const Info& info() const { return m_info; }
    int currentIndexChanges() const { return m_currentIndexChanges; }

    // Appends an entry; the menu and every place that shows the tool follow.
    bool addMenuItem(const Info& info, MenuItemType type);
    // Takes the entry of that index away; false (nothing changes) when there is none.
    bool removeMenuItem(int index);
    const std::vector<Info>& menuItems() const { return m_menuItems; }

    // The framework's drop-down: a click opens the menu; a pick is counted.
    void onClicked() override;
    void onChecked(bool checked) override;
    bool onSupportToSelect() const override;
    void onCurrentIndexChanged(int index) override;

private:
    Info m_info;
    std::unique_ptr<ButtonControl> m_button;
    std::unique_ptr<DropdownMenuControl> m_menu;
    int m_currentIndexChanges = 0;
    std::vector<Info> m_menuItems;
    void menuItemsChanged();
};

// Every tool that exists, by id. Usable while static tools are built and destroyed.
class ToolDefinitionManager {
public:
    static ToolDefinitionManager* get();

    // The first registered tool of that id that still exists, or null.
    ToolDefinition* toolDefinitionBy(const std::wstring& id) const;
    // In registration order.
    const std::vector<ToolDefinition*>& toolDefinitions() const { return m_tools; }

private:
    friend class ToolDefinition;
    ToolDefinitionManager() = default;
    void add(ToolDefinition* tool);
    void remove(ToolDefinition* tool);
    std::vector<ToolDefinition*> m_tools;
};

} // namespace kest
