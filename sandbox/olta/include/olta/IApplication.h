/*
 * Gives access to the application object, its command line and its event source. A handler is
 * added to the source from GetApplicationEvent, and a raise calls its On with args whose integer
 * type tells the events apart.
 */
#pragma once
#include <olta/Event.h>
#include <olta/WeakReferenceable.h>
#include <string>
#include <vector>

namespace olta {

class IApplicationEventArgs {
public:
    explicit IApplicationEventArgs(int type) : m_type(type) {}
    virtual ~IApplicationEventArgs() = default;
    virtual int GetType() const { return m_type; }

private:
    int m_type;
};

class IApplicationEventHandler : public IObject {
public:
    virtual void On(IApplicationEventArgs* args) = 0;
};

// Add refuses null and a handler that is already present.
class IApplicationEvent : public EventSource<IApplicationEventHandler, IApplicationEventArgs> {};

class IApplication {
public:
    // Null when the platform runs without an application object.
    static IApplication* Get();
    virtual ~IApplication() = default;
    virtual IApplicationEvent* GetApplicationEvent() = 0;
    virtual std::vector<std::wstring> GetCommandLineArguments() const = 0;
};

} // namespace olta
