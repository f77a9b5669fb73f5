#include "KestDisplayManager.h"

#include <olta/UniqueString.h>

namespace kest {

KestDisplayManager::KestDisplayManager()
{
    // Each step is skipped when the service it needs is missing.
    if (NotificationCenter* center = NotificationCenter::get())
        center->subscribe(NotificationChannel1, this);
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        if (olta::IUiDocumentEvent* source = manager->GetUiDocumentEvent())
            source->Add(this);
        if (olta::IUiViewEvent* source = manager->GetUiViewEvent())
            source->Add(this);
    }
    if (olta::IDocumentManager* manager = olta::IDocumentManager::Get()) {
        if (olta::IDocumentEvent* source = manager->GetDocumentEvent())
            source->Add(this);
    }
}

KestDisplayManager::~KestDisplayManager()
{
    if (NotificationCenter* center = NotificationCenter::get())
        center->unsubscribe(NotificationChannel1, this);
    if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get()) {
        if (olta::IUiDocumentEvent* source = manager->GetUiDocumentEvent())
            source->Delete(this);
        if (olta::IUiViewEvent* source = manager->GetUiViewEvent())
            source->Delete(this);
    }
    if (olta::IDocumentManager* manager = olta::IDocumentManager::Get()) {
        if (olta::IDocumentEvent* source = manager->GetDocumentEvent())
            source->Delete(this);
    }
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
