#pragma once
#include <olta/WeakReferenceable.h>
#include <vector>

namespace kest {

// Channel 1 carries the framework's requests and notices to an add-in, channel 0 an add-in's notices to the
// framework.
enum ENotificationChannel : int { NotificationChannel0 = 0, NotificationChannel1 = 1 };

// A record sent through the centre; it lives on the sender's stack, receivers tell records apart by type.
class INotificationCenterEventArgs {
public:
    virtual ~INotificationCenterEventArgs() = default;
    virtual const char* ObjectKind() const = 0;
    virtual void* QueryObject(const char* kind) const = 0;
};

class INotificationCenterEventHandler : public olta::WeakReferenceable {
public:
    static const char* ClassType();
    virtual const char* ObjectKind() const;
    virtual void* QueryObject(const char* kind) const;
    virtual void onEvent(INotificationCenterEventArgs* args) = 0;
};

// Synchronous: send returns after every receiver of the channel, in subscription order, has handled the
// record. A receiver that unsubscribes (or is unsubscribed) during a send is not called any more.
class NotificationCenter {
public:
    static NotificationCenter* get();

    bool subscribe(int channel, INotificationCenterEventHandler* handler);
    bool unsubscribe(int channel, INotificationCenterEventHandler* handler);
    void send(int channel, INotificationCenterEventArgs* args);

    bool isSubscribed(int channel, const INotificationCenterEventHandler* handler) const;
    std::vector<INotificationCenterEventHandler*> subscribers(int channel) const;

private:
    NotificationCenter() = default;
    struct Channel {
        int id;
        std::vector<INotificationCenterEventHandler*> handlers;
    };
    Channel& channel(int id);
    const Channel* findChannel(int id) const;
    std::vector<Channel> m_channels;
};

} // namespace kest

// The type identity of a record class: its interned name, and QueryObject answering for that name only.
#define KEST_NOTIFICATION_RECORD(ClassName)                                                                 \
public:                                                                                                     \
    static const char* ClassType();                                                                        \
    const char* ObjectKind() const override { return ClassType(); }                                        \
    void* QueryObject(const char* kind) const override                                                     \
    {                                                                                                       \
        return kind && kind == ClassType() ? const_cast<ClassName*>(this) : nullptr;                       \
    }
