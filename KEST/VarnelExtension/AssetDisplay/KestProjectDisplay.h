#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/Displays.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/OwnerPtr.h>
#include <optional>
#include <string>
#include <vector>

namespace kest {

class KestAssetDisplay;
class KestDisplayManager;
class KestModelDisplay;
class KestProjectDisplayImpl;
namespace detail {
template <class Display>
class DisplayProtocol;
}

// The display of one open UI document: the group of view tabs of that document. It owns its asset displays
// (the most recently activated last), turns the platform's UI-view events, which the display manager forwards
// to it, into their end... steps, and runs the same two-phase protocol for itself. It keeps the document's id,
// never the document, and looks it up again when it needs it.
class VARNELEXTENSION_EXPORT KestProjectDisplay : public IProjectDisplay, public olta::IUiViewEventHandler {
    friend class KestDisplayManager;
    friend class KestAssetDisplay;
    friend class detail::DisplayProtocol<KestProjectDisplay>;

public:
    // Empty, with a warning, without a manager or a UI document.
    static olta::OwnerPtr<KestProjectDisplay> make(KestDisplayManager* manager, const olta::IUiDocument* uiDocument);
    ~KestProjectDisplay() override;
    KestProjectDisplay(const KestProjectDisplay&) = delete;
    KestProjectDisplay& operator=(const KestProjectDisplay&) = delete;

    // Set by the manager when the document is first reported active; only then are UI-view events forwarded.
    bool isWorking() const { return m_working; }
    void setWorking(bool working) { m_working = working; }
    KestDisplayManager* holder() const { return m_holder; }
    int uiDocumentId() const { return m_uiDocumentId; }
    const std::wstring& caption() const { return m_caption; }
    bool isActive() const { return m_active; }
    bool isClosing() const { return m_closing; }
    bool isActivating() const { return m_activating; }
    bool isDeactivating() const { return m_deactivating; }

    // The platform's UI document with the stored id; null, with a warning, when it has none.
    olta::IUiDocument* uiDocument() const;
    bool isClosingAssetDisplay() const;
    // The top display when it is active, else null.
    KestAssetDisplay* activeAssetDisplay() const;
    KestAssetDisplay* assetDisplayById(const std::string& id) const;
    bool hasNoUiView() const;
    bool hasOnlyOneUiView() const;
    // Asks the platform's close handlers whether the UI document may close.
    bool allowToCloseUiDocument() const;
    // The first view of a new document gets its tab only when the platform reports it activated.
    void delayToHandleCreatingFirstUiViewUntilActivated(olta::IUiView* uiView);

    void onPostActivated(const KestAssetDisplay* display);
    void onPostClosed(const KestAssetDisplay* display);
    void setAtTheTop(const KestAssetDisplay* display);
    void updateBackground();
    void updateCaption(const olta::IUiDocument* uiDocument, bool notify);

    IDisplayManager* onGetDisplayManager() const override;
    void onClose() override;
    void onActivate() override;
    void onDeactivate() override;
    bool onIsActive() const override;
    void onSetTabIds(const std::vector<std::string>& tabIds) override;
    const std::vector<std::string>& onGetTabIds() const override;
    std::uint64_t onGetNumberOfAssetDisplays() const override;
    IAssetDisplay* onGetAssetDisplayById(const std::string& id) const override;
    std::list<IAssetDisplay*> onGetAllAssetDisplays() override;
    const std::wstring& onGetCaption() const override;

protected:
    void On(olta::IUiViewEventArgs* args) override;

private:
    KestProjectDisplay(KestDisplayManager* manager, const olta::IUiDocument* uiDocument);

    KestAssetDisplay* add(olta::OwnerPtr<KestAssetDisplay>& display);
    olta::OwnerPtr<KestAssetDisplay> remove(const KestAssetDisplay* display);
    void closeAllAssetDisplays();
    // The asset displays in list order, as a copy to walk over while the list changes.
    std::vector<KestAssetDisplay*> listed() const;
    // Calls on each display of the copy that is still there and held here.
    template <class Call>
    void forEachStillHeld(const std::vector<KestAssetDisplay*>& displays, Call call);
    // The display adopted for the view, or null when the view gets no tab.
    KestAssetDisplay* handleCreating(olta::OwnerPtr<KestModelDisplay>& display, olta::IUiView* uiView);
    void endCreating();
    void endActivating();
    void endDeactivating();
    void endClosing();
    void notify(ProjectDisplayEventArgs::EType type, ENotificationChannel channel);
    bool onDoActivate();
    bool onDoDeactivate();
    bool onDoClose();

    bool m_working = false;
    KestDisplayManager* m_holder;
    int m_uiDocumentId;
    std::wstring m_caption;
    bool m_active = false;
    bool m_closing = false;
    bool m_activating = false;
    bool m_deactivating = false;
    // By id: the view may be gone before it is ever activated.
    std::optional<int> m_pendingFirstUiViewId;
    std::vector<std::string> m_tabIds;
    olta::OwnerPtr<KestProjectDisplayImpl> m_impl;
    detail::WatchedLife m_life;
};

} // namespace kest
