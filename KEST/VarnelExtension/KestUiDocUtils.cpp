/*
 * Wraps the platform's view manager in null-checked static calls that keep no state of their own.
 * The manager is fetched anew on each call, and the document and model view are reached through
 * the current UI document and UI view. A missing manager is logged and comes back as null, so
 * callers must test what they get.
 */
#include "KestUiDocUtils.h"

#include "KestDebug.h"

#include <olta/IUiDocumentViewManager.h>

namespace kest {

olta::IUiDocument* KestUiDocUtils::GetCurrentUIDoc()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUIDocViewManager为空");
        return nullptr;
    }
    return manager->GetCurrentUiDocument();
}

olta::IUiView* KestUiDocUtils::GetCurrentUIView()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUIDocViewManager为空");
        return nullptr;
    }
    return manager->GetCurrentUiView();
}

olta::IDocument* KestUiDocUtils::GetCurrentDocument()
{
    olta::IUiDocument* uiDocument = GetCurrentUIDoc();
    // No warning here: a missing manager was already logged by GetCurrentUIDoc, and having no
    // current UI document just gives null.
    return uiDocument ? uiDocument->GetDocument() : nullptr;
}

olta::IModelView* KestUiDocUtils::GetCurrentModelView()
{
    olta::IUiView* uiView = GetCurrentUIView();
    return uiView ? uiView->GetModelView() : nullptr;
}

olta::IUiView* KestUiDocUtils::CreateUiView(const olta::IUiDocument* uiDocument, const olta::ElementId& modelViewId,
                                            const std::wstring& tag, olta::IUiViewParent* parent, bool canvasFlag)
{
    if (!uiDocument) {
        KEST_WARN(L"pUIDoc为空");
        return nullptr;
    }
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUIDocViewManager为空");
        return nullptr;
    }
    // The manager takes the document by its id, hence the null check on uiDocument first.
    olta::IUiView* view = manager->CreateUiView(uiDocument->GetId(), modelViewId, tag, parent);
    if (!view) {
        KEST_WARN(L"pView为空");
        return nullptr;
    }
    olta::ICanvas* canvas = view->GetCanvas();
    if (!canvas) {
        KEST_WARN(L"pCanvas为空");
        return nullptr;
    }
    olta::ICanvasOption* option = canvas->GetCanvasOption();
    if (!option) {
        KEST_WARN(L"pCanvasOption为空");
        return nullptr;
    }
    // The flag is written only when it differs: with true wanted and true already set, the canvas
    // option is left untouched.
    if (option->GetFlag() != canvasFlag)
        option->SetFlag(canvasFlag, true);
    return view;
}

void KestUiDocUtils::UpdateView(olta::IUiDocument* uiDocument, bool /*force*/)
{
    // Null ends in a warning, so the result of GetCurrentUIDoc can be passed in unchecked.
    if (!uiDocument) {
        KEST_WARN(L"pUIDoc为空");
        return;
    }
    uiDocument->UpdateView(false);
}

} // namespace kest
