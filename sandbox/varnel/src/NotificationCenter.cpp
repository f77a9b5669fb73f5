/*
 * Delivers event records to the handlers subscribed to numbered channels, in the order they
 * subscribed. send walks a copy of the channel's handler list, so handlers may subscribe and
 * unsubscribe while it runs. Running deliveries are listed in shared storage, where unsubscribe
 * marks the handlers that left, and send checks those marks before each call. Nothing here locks,
 * so the calls have to come from one thread at a time.
 */
#include <kest/NotificationCenter.h>

#include "SandboxState.h"

#include <olta/UniqueString.h>

#include <algorithm>
#include <utility>

namespace kest {

const char* INotificationCenterEventHandler::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("kest::INotificationCenterEventHandler")->GetContent();
    return s_type;
}

const char* INotificationCenterEventHandler::ObjectKind() const
{
    return ClassType();
}

void* INotificationCenterEventHandler::QueryObject(const char* kind) const
{
    // Kinds are compared by address, not by text, so kind has to be the pointer that ClassType
    // returns.
    return kind && kind == ClassType() ? const_cast<INotificationCenterEventHandler*>(this) : nullptr;
}

namespace {

// One delivery in progress. Handlers unsubscribed while it runs are remembered by address, so that a
// handler destroyed and replaced by a new one at the same address is still skipped by this delivery.
struct Delivery {
    int channel;
    std::vector<const INotificationCenterEventHandler*> unsubscribed;
};

std::vector<Delivery*>& deliveries()
{
    // Allocated once and not deleted, so the list stays usable while static objects are destroyed.
    static auto* const s_deliveries = new std::vector<Delivery*>();
    return *s_deliveries;
}

class DeliveryScope {
public:
    // The list holds the address of the member m_delivery, which is why a scope must not be
    // copied.
    explicit DeliveryScope(int channel) : m_delivery{channel, {}} { deliveries().push_back(&m_delivery); }
    ~DeliveryScope()
    {
        auto& all = deliveries();
        // The entry is found by its address, because a nested send adds an entry of its own,
        // possibly for the same channel.
        all.erase(std::find(all.begin(), all.end(), &m_delivery));
    }
    DeliveryScope(const DeliveryScope&) = delete;
    DeliveryScope& operator=(const DeliveryScope&) = delete;

    bool wasUnsubscribed(const INotificationCenterEventHandler* handler) const
    {
        const auto& gone = m_delivery.unsubscribed;
        return std::find(gone.begin(), gone.end(), handler) != gone.end();
    }

private:
    Delivery m_delivery;
};

} // namespace

NotificationCenter* NotificationCenter::get()
{
    static auto* const s_center = new NotificationCenter();
    return s_center;
}

// Adds the channel when it is missing. Lookups that must not create one go through findChannel.
NotificationCenter::Channel& NotificationCenter::channel(int id)
{
    for (Channel& existing : m_channels) {
        if (existing.id == id)
            return existing;
    }
    m_channels.push_back(Channel{id, {}});
    return m_channels.back();
}

const NotificationCenter::Channel* NotificationCenter::findChannel(int id) const
{
    for (const Channel& existing : m_channels) {
        if (existing.id == id)
            return &existing;
    }
    return nullptr;
}

bool NotificationCenter::subscribe(int channelId, INotificationCenterEventHandler* handler)
{
    // A null handler or a second subscription to the same channel is refused, so a handler appears
    // at most once in a channel's list.
    if (!handler || isSubscribed(channelId, handler))
        return false;
    channel(channelId).handlers.push_back(handler);
    return true;
}

bool NotificationCenter::unsubscribe(int channelId, INotificationCenterEventHandler* handler)
{
    if (!handler || !isSubscribed(channelId, handler))
        return false;
    auto& handlers = channel(channelId).handlers;
    handlers.erase(std::find(handlers.begin(), handlers.end(), handler));
    // With nested sends several deliveries may be running on this channel, and each must learn
    // that the handler left.
    for (Delivery* delivery : deliveries()) {
        if (delivery->channel == channelId)
            delivery->unsubscribed.push_back(handler);
    }
    return true;
}

void NotificationCenter::send(int channelId, INotificationCenterEventArgs* args)
{
    if (!args)
        return;
    // Receivers may change the channel while they handle the record: deliver over a snapshot and skip
    // whoever left it, also those who came back.
    const std::vector<INotificationCenterEventHandler*> snapshot = subscribers(channelId);
    sandbox::detail::SentRecordTaking record(channelId, *args);
    {
        // The inner block ends the delivery before the record is finished.
        DeliveryScope scope(channelId);
        for (INotificationCenterEventHandler* handler : snapshot) {
            // If the first handler unsubscribes the second and subscribes it again, isSubscribed
            // is true but the mark remains, so the second waits for the next send. A handler that
            // joins during the delivery is not in the snapshot and waits too.
            if (!scope.wasUnsubscribed(handler) && isSubscribed(channelId, handler))
                handler->onEvent(args);
        }
    }
    record.finish();
}

bool NotificationCenter::isSubscribed(int channelId, const INotificationCenterEventHandler* handler) const
{
    const Channel* found = findChannel(channelId);
    return found && std::find(found->handlers.begin(), found->handlers.end(), handler) != found->handlers.end();
}

std::vector<INotificationCenterEventHandler*> NotificationCenter::subscribers(int channelId) const
{
    const Channel* found = findChannel(channelId);
    return found ? found->handlers : std::vector<INotificationCenterEventHandler*>{};
}

} // namespace kest
