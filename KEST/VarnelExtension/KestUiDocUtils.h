#pragma once
#include "VarnelExtensionExport.h"

#include <string>

namespace olta {
class ElementId;
class IDocument;
class IModelView;
class IUiDocument;
class IUiView;
class IUiViewParent;
} // namespace olta

namespace kest {

// The platform's current UI document, UI view, document and model view, and the creation of UI views.
class VARNELEXTENSION_EXPORT KestUiDocUtils {
public:
    KestUiDocUtils() = delete;
    static olta::IUiDocument* GetCurrentUIDoc();
    static olta::IUiView* GetCurrentUIView();
    static olta::IDocument* GetCurrentDocument();
    static olta::IModelView* GetCurrentModelView();
    static olta::IUiView* CreateUiView(const olta::IUiDocument* uiDocument, const olta::ElementId& modelViewId,
                                       const std::wstring& tag, olta::IUiViewParent* parent, bool canvasFlag);
    static void UpdateView(olta::IUiDocument* uiDocument, bool force);
};

} // namespace kest
