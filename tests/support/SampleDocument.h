#pragma once
#include <olta/IDocument.h>
#include <olta/sandbox/Control.h>
#include <string>

namespace kest::test {

// A document with a plan, an elevation and a 3D view.
struct SampleDocument {
    olta::sandbox::Document* document = nullptr;
    olta::sandbox::ModelView* plan = nullptr;
    olta::sandbox::ModelView* elevation = nullptr;
    olta::sandbox::ModelView* view3D = nullptr;

    explicit SampleDocument(const std::wstring& name)
    {
        document = olta::sandbox::createDocument(name);
        plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        elevation = document->addModelView(L"东立面", olta::BuiltInViewType::Elevation, L"立面");
        view3D = document->addModelView(L"三维", olta::BuiltInViewType::View3D, L"三维视图");
    }

    // Opens the plan, the elevation and the 3D view in that order, each activated as it opens.
    olta::sandbox::UiDocument* openAll() const
    {
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(document, plan);
        if (uiDocument) {
            olta::sandbox::openUiView(uiDocument, elevation);
            olta::sandbox::openUiView(uiDocument, view3D);
        }
        return uiDocument;
    }

    // Opens the plan alone, with unsaved changes: closing it asks the close handlers.
    olta::sandbox::UiDocument* openModifiedPlan() const
    {
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(document, plan);
        document->setModified(true);
        return uiDocument;
    }
};

} // namespace kest::test
