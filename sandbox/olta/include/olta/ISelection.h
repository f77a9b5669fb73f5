/*
 * Lets handlers hear that the selection changed. They join the source that ISelection hands out
 * and are called synchronously, with args that carry just an event type and not what is selected.
 */
#pragma once
#include <olta/Event.h>
#include <olta/WeakReferenceable.h>

namespace olta {

class ISelectionChangeEventArgs {
public:
    explicit ISelectionChangeEventArgs(int type) : m_type(type) {}
    virtual ~ISelectionChangeEventArgs() = default;
    virtual int GetType() const { return m_type; }

private:
    int m_type;
};

class ISelectionChangeEventHandler : public IObject {
public:
    virtual void On(ISelectionChangeEventArgs* args) = 0;
};

class ISelectionChangeEvent : public EventSource<ISelectionChangeEventHandler, ISelectionChangeEventArgs> {};

class ISelection {
public:
    static ISelection* Get();
    virtual ~ISelection() = default;
    virtual ISelectionChangeEvent* GetSelectionChangeEvent() = 0;
};

} // namespace olta
