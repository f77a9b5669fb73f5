#include "KestDisplayManager.h"

#include <olta/UniqueString.h>

namespace kest {

namespace {

// Joins (or leaves) channel 1 and the platform's event sources; each step is skipped when its service is missing.
void follow(KestDisplayManager* handler, bool join)
{
    auto apply = [join](auto* source, auto* subscriber) {
        if (source)
            join ? source->Add(subscriber) : source->Delete(subscriber);
    };
    if (NotificationCenter* center = NotificationCenter::get())
        join ? center->subscribe(NotificationChannel1, handler) : center->unsubscribe(NotificationChannel1, handler);
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        apply(manager->GetUiDocumentEvent(), static_cast<olta::IUiDocumentEventHandler*>(handler));
        apply(manager->GetUiViewEvent(), static_cast<olta::IUiViewEventHandler*>(handler));
    }
    if (olta::IDocumentManager* manager = olta::IDocumentManager::Get())
        apply(manager->GetDocumentEvent(), static_cast<olta::IDocumentEventHandler*>(handler));
}

} // namespace

KestDisplayManager::KestDisplayManager()
{
    follow(this, true);
}

KestDisplayManager::~KestDisplayManager()
{
    follow(this, false);
}

const char* KestDisplayManager::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("KestDisplayManager")->GetContent();
    return s_type;
}

const char* KestDisplayManager::ObjectKind() const
{
    return ClassType();
}

void* KestDisplayManager::QueryObject(const char* kind) const
{
    if (!kind)
        return nullptr;
    return kind == ClassType() ? const_cast<KestDisplayManager*>(this) : nullptr;
}

// The displays that follow these requests and events come with the display classes.
void KestDisplayManager::onEvent(INotificationCenterEventArgs*) {}
void KestDisplayManager::On(olta::IUiDocumentEventArgs*) {}
void KestDisplayManager::On(olta::IDocumentEventArgs*) {}
void KestDisplayManager::On(olta::IUiViewEventArgs*) {}

} // namespace kest
