#pragma once
#include "VarnelExtensionExport.h"

#include <kest/Displays.h>
#include <kest/NotificationCenter.h>
#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/OwnerPtr.h>
#include <vector>

namespace kest {

class KestDisplayManagerImpl;
class KestProjectDisplay;

// The owner of the displays of open UI documents, one project display each (the most recently activated
// last): the single receiver of the platform's UI-document, document and UI-view events for them, and of the
// framework's close-desktop and preference requests on channel 1.
class VARNELEXTENSION_EXPORT KestDisplayManager : public IDisplayManager,
                                                  public INotificationCenterEventHandler,
                                                  public olta::IUiDocumentEventHandler,
                                                  public olta::IDocumentEventHandler,
                                                  public olta::IUiViewEventHandler {
public:
    KestDisplayManager();
    ~KestDisplayManager() override;
    KestDisplayManager(const KestDisplayManager&) = delete;
    KestDisplayManager& operator=(const KestDisplayManager&) = delete;

    // The last project display when it is active, else null.
    KestProjectDisplay* activeProjectDisplay() const;
    KestProjectDisplay* projectDisplayById(int uiDocumentId) const;
    // Asks every project display whose document may close to close; true when none is left afterwards.
    bool closeAllProjectDisplays();
    // Moves the display to the end of the list.
    void onPostActivated(const KestProjectDisplay* display);
    // Takes the display out of the list and destroys it.
    void remove(const KestProjectDisplay* display);

    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;

protected:
    void onSetShowingAll(bool showingAll) override;
    bool onIsShowingAll() const override;
    std::list<IProjectDisplay*> onGetAllProjectDisplays() override;
    void onEvent(INotificationCenterEventArgs* args) override;
    void On(olta::IUiDocumentEventArgs* args) override;
    void On(olta::IDocumentEventArgs* args) override;
    void On(olta::IUiViewEventArgs* args) override;

private:
    KestProjectDisplay* add(olta::IUiDocument* uiDocument);
    bool hasOnlyOneUiDocument() const;
    // Warnings name the caller, the handler of the platform's event.
    void onUiDocumentClosed(KestProjectDisplay* display, const char* caller);
    // Calls on a copy of the list that skip the displays destroyed by earlier calls.
    template <class Call>
    static void forEachStillListed(const std::vector<KestProjectDisplay*>& displays, Call call);

    olta::OwnerPtr<KestDisplayManagerImpl> m_impl;
    bool m_showingAll = false;
};

} // namespace kest
