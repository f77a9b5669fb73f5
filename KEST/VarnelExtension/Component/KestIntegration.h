#pragma once
#include "VarnelExtensionExport.h"

#include <kest/NotificationCenter.h>
#include <olta/IUiDocumentViewManager.h>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kest {

class ArrangementAreaContent;
class CloseDesktopEventArgs;

// The kinds of integration components; the code that registers a component chooses its value.
enum class EKestIntergrationComponentType : std::uint8_t {};

// A piece of the desktop that follows the active UI document and lives in an arrangement area.
class VARNELEXTENSION_EXPORT IKestIntergrationComponent {
public:
    IKestIntergrationComponent() = default;
    IKestIntergrationComponent(const IKestIntergrationComponent&) = default;
    IKestIntergrationComponent(IKestIntergrationComponent&&) = default;
    IKestIntergrationComponent& operator=(const IKestIntergrationComponent&) = default;
    IKestIntergrationComponent& operator=(IKestIntergrationComponent&&) = default;

    virtual void onActiveUiDocumentChanged(olta::IUiDocument* uiDocument) = 0;
    // A name for the component's own diagnostics; the bridge never asks for it.
    virtual const wchar_t* componentName() const = 0;
    virtual ArrangementAreaContent* arrangementAreaContent() = 0;

protected:
    // Components are never destroyed through the bridge, which does not own them.
    ~IKestIntergrationComponent() = default;
};

// The process-wide bridge between the platform's UI documents and views and the framework's view tabs. The
// host joins it to channel 1 and to the platform's UI-document and UI-view event sources; it leaves them when
// the library unloads.
class VARNELEXTENSION_EXPORT KestIntegration : public INotificationCenterEventHandler,
                                               public olta::IUiDocumentEventHandler,
                                               public olta::IUiViewEventHandler {
public:
    static KestIntegration* get();

    KestIntegration(const KestIntegration& other);
    KestIntegration& operator=(const KestIntegration& other);

    // False, with an assertion, when the type has a component already; false for a null component.
    bool addComponent(EKestIntergrationComponentType type, IKestIntergrationComponent* component);
    IKestIntergrationComponent* componentOf(EKestIntergrationComponentType type) const;
    // The visibility of the arrangement area that holds the component's content (of its owner when floating).
    bool isVisible(EKestIntergrationComponentType type) const;
    void setVisible(EKestIntergrationComponentType type, bool visible);

    // A view whose widget sits inside another widget that nothing in the framework claims (a pane of a view).
    static bool isSubUiView(olta::IUiView* uiView);
    // Tells the framework that the view's name changed.
    static void setRenamed(olta::IUiView* uiView);

protected:
    void onEvent(INotificationCenterEventArgs* args) override;
    void On(olta::IUiDocumentEventArgs* args) override;
    void On(olta::IUiViewEventArgs* args) override;

private:
    KestIntegration();
    ~KestIntegration() override;

    void setActiveUiDocument(olta::IUiDocument* uiDocument);
    // Whether the UI document closes as a whole, by the bridge's own request or by anyone's that the platform
    // carries out: the closes of its views then neither activate a neighbour nor close it again.
    bool isClosingAsWhole(const olta::IUiDocumentViewManager* manager, int uiDocumentId) const;
    // Parts of the handlers above; their warnings name the handler that calls them (`caller`).
    void onUiViewClosed(olta::IUiView* uiView, olta::IUiDocument* uiDocument, const char* caller);
    void onViewRequest(int type, int uiDocumentId, int uiViewId, const char* caller);
    void onCloseDesktopRequest(CloseDesktopEventArgs* request, const char* caller);
    // Asks the close handlers, closes with the closing flag set, and shows the welcome page after the last.
    void closeUiDocument(int uiDocumentId, const char* caller);

    std::unordered_map<EKestIntergrationComponentType, IKestIntergrationComponent*> m_components;
    // Ids, never pointers: the platform may close a document or a view without the bridge hearing of it.
    int m_activeUiDocumentId = -1;
    bool m_closing = false;
    int m_requestedUiViewId = -1;
    // The tab bar's (UI-document id, UI-view id) pairs when the view of that id was about to close: its tab
    // may be gone by the time the view is reported closed.
    int m_closingUiViewId = -1;
    std::vector<std::pair<int, int>> m_tabIdsBeforeClose;
};

} // namespace kest
