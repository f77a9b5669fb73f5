#pragma once
// Input controls: an add-in's object that hears what the user does to one item of a tree, beside the tree's
// own handler. A control is bound to the item's adaptation (InputControl::subscribe): a List is a
// ListControlAdpatation, a button (ButtonEx) a ButtonControlAdpatation. An item has at most one control and a
// control at most one item; the binding goes when either side goes. When the user picks an entry of a bound
// list or clicks a bound button, the control hears it first, inside the item's event (ItemEvent::current());
// then the tree's handler does, unless the item went meanwhile or, for a click, the control marked the event
// handled (ItemEvent::m_isHandled).
#include <kest/IInputControlHandler.h>
#include <kest/Info.h>

#include <memory>
#include <vector>

namespace kest {

class InputControl;

namespace detail {
class InputDispatch;
}

// The item side of a binding.
class InputControlAdpatation {
public:
    enum class Kind { List, Button };

    InputControlAdpatation(const InputControlAdpatation&) = delete;
    InputControlAdpatation& operator=(const InputControlAdpatation&) = delete;

    Kind adaptationKind() const { return m_kind; }
    // The control bound to the item, or null.
    InputControl* inputControl() const { return m_control; }

protected:
    explicit InputControlAdpatation(Kind kind);
    // The control bound here is unbound and stays as it is.
    ~InputControlAdpatation();

private:
    friend class InputControl;
    friend class detail::InputDispatch;
    Kind m_kind;
    InputControl* m_control = nullptr;
    // Lives as long as the item: a dispatch knows afterwards whether the item went meanwhile.
    std::shared_ptr<const bool> m_alive = std::make_shared<const bool>(true);
};

class ListControlAdpatation : public InputControlAdpatation {
protected:
    ListControlAdpatation() : InputControlAdpatation(Kind::List) {}
};

class ButtonControlAdpatation : public InputControlAdpatation {
protected:
    ButtonControlAdpatation() : InputControlAdpatation(Kind::Button) {}
};

class InputControl {
public:
    virtual ~InputControl();
    InputControl(const InputControl&) = delete;
    InputControl& operator=(const InputControl&) = delete;

    // Binds the control to the item, after undoing what either of them was bound to. False, with a warning
    // and nothing changed, for a null item or one of a kind the control does not take (a list control takes
    // lists, a button control buttons).
    bool subscribe(InputControlAdpatation* adaptation);
    // Undoes the binding; nothing when there is none.
    void unsubscribe();
    // The item bound, or null.
    InputControlAdpatation* adaptation() const { return m_adaptation; }

protected:
    explicit InputControl(InputControlAdpatation::Kind takes);

    // The user picked an entry of the bound list, or clicked the bound button; nothing by default. The
    // control may be destroyed by what it calls, and then must not be reached after.
    virtual void onAdaptationPicked(int index);
    virtual void onAdaptationClicked();

private:
    friend class InputControlAdpatation;
    friend class detail::InputDispatch;
    InputControlAdpatation::Kind m_takes;
    InputControlAdpatation* m_adaptation = nullptr;
};

class IListControlHandler : public IInputControlHandler {
public:
    virtual ~IListControlHandler() = default;
    // What kind of list the handler wants: 0 a drop-down list (the only kind the sandbox draws).
    virtual int onGetListType() const = 0;
    // The user picked the entry of that index.
    virtual void onCurrentIndexChanged(int index) = 0;
};

class ListControl : public InputControl {
public:
    // The entries and the info are the control's own record of what it stands for; the bound list keeps the
    // entries it has. A read-only control tells its handler of no pick.
    ListControl(IListControlHandler* handler, bool readOnly, std::vector<Info> entries, const Info& info);

    IListControlHandler* handler() const { return m_handler; }
    bool isReadOnly() const { return m_readOnly; }
    const std::vector<Info>& entries() const { return m_entries; }
    const Info& info() const { return m_info; }
    // The handler's list type, or 0 without a handler.
    int listType() const;

protected:
    void onAdaptationPicked(int index) override;

private:
    IListControlHandler* m_handler;
    bool m_readOnly;
    std::vector<Info> m_entries;
    Info m_info;
};

} // namespace kest
