#pragma once
// Internal to the library, but for the switch below.
#include "VarnelExtensionExport.h"

#include "KestAssetDisplay.h"

#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/OwnerPtr.h>

#include <QPointer>
#include <QWidget>
#include <string>

namespace olta {
class DebugMode;
// On: a theme change repaints only each view's own canvas, not the canvases of the panes inside it.
VARNELEXTENSION_EXPORT extern DebugMode DEBUG_MODE_Family_Donot_Set_Background_Colors_Of_Child_Canvases_By_Workaround;
} // namespace olta

namespace kest {

// The tab of one platform UI view inside the project display of its UI document. It is bound to the view by
// ids and looks the view up again whenever it needs it.
class KestModelDisplay : public KestAssetDisplay, public olta::IModelViewEventHandler {
public:
    // The only way to make one; empty, with a warning, for a view without UI document or known window.
    static olta::OwnerPtr<KestModelDisplay> make(olta::IUiView* uiView);
    KestModelDisplay(const olta::IUiView* uiView, const olta::IUiDocument* uiDocument, QWidget* widget);
    ~KestModelDisplay() override;

    static const char* ClassType();
    const char* ObjectKind() const override;
    void* QueryObject(const char* kind) const override;
    // The display seen as a model display, or null when it is another kind (or null).
    static KestModelDisplay* from(const IAssetDisplay* display);
    // The display id of a view: "<UI-document id>-<UI-view id>".
    static std::string idOf(int uiDocumentId, int uiViewId);

    int uiDocumentId() const { return m_uiDocumentId; }
    int uiViewId() const { return m_uiViewId; }
    // The platform's view with the stored id; null, with a warning, when it has none.
    olta::IUiView* uiView() const;
    void listenToModelViewEvent(const olta::IUiView* uiView, bool listen);
    void activateUiView();
    // Records the close in the journal and asks the platform to close the view; false when the request did
    // not reach the platform or the platform refused it.
    bool closeUiView();
    void updateBackground(const olta::IUiView* uiView);
    void updateCaption(const olta::IUiView* uiView, bool notify);

    const std::string& onGetId() const override { return m_id; }
    const std::wstring& onGetCaption() const override { return m_caption; }
    const std::wstring& onGetFullCaption() const override { return m_fullCaption; }
    bool onEqual(const IAssetDisplay* other) const override;
    QWidget* onGetWidget() const override { return m_widget; }

    void On(olta::IModelViewEventArgs* args) override;

protected:
    void onUpdateCaption(bool notify) override;
    void onUpdateBackground() override;
    bool onDoesContinueToClose() const override;
    bool onDoClose() override;
    bool onDoActivate() override;
    bool onDoDeactivate() override;
    bool onCanDeactivateProgrammatically() const override;

private:
    int m_uiDocumentId;
    int m_uiViewId;
    std::string m_id;
    std::wstring m_caption;
    std::wstring m_fullCaption;
    // The platform may destroy the view's window while the tab still exists.
    QPointer<QWidget> m_widget;
    // The source of the model view whose events it follows, left when the display goes without the platform's
    // last notice for the view. Followed weakly: the model view may go first, with its document.
    olta::WeakPtr<olta::IModelViewEvent> m_listenedSource;
};

} // namespace kest
