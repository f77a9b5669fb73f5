#pragma once
#include "VarnelExtensionExport.h"

#include <kest/NotificationCenter.h>
#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>

namespace kest {

// The owner of the displays of open UI documents: the single receiver of the platform's UI-document,
// document and UI-view events for them, and of the framework's display requests on channel 1.
class VARNELEXTENSION_EXPORT KestDisplayManager : public INotificationCenterEventHandler,
                                                  public olta::IUiDocumentEventHandler,
                                                  public olta::IDocumentEventHandler,
                                                  public olta::IUiViewEventHandler {
public:
    KestDisplayManager();
    ~KestDisplayManager() override;
    KestDisplayManager(const KestDisplayManager&) = delete;
    KestDisplayManager& operator=(const KestDisplayManager&) = delete;

    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

protected:
    void onEvent(INotificationCenterEventArgs* args) override;
    void On(olta::IUiDocumentEventArgs* args) override;
    void On(olta::IDocumentEventArgs* args) override;
    void On(olta::IUiViewEventArgs* args) override;
};

} // namespace kest
