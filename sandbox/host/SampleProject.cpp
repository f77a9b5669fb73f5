#include "SampleProject.h"

#include "LineStyles.h"
#include "HatchPatterns.h"

#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <kest/MessageBoard.h>

#include <QCoreApplication>

#include <iostream>
#include <vector>

namespace host {

namespace {

// The editor asks before a modified project closes; it cannot save here, so the choice is to close or not.
class AskBeforeClosingModified final : public olta::IUiDocumentCloseHandler {
public:
    bool IsConcerned(const olta::IUiDocument* uiDocument) const override
    {
        const olta::IDocument* document = uiDocument ? uiDocument->GetDocument() : nullptr;
        return document && document->IsModified();
    }
    bool AllowsClose(const olta::IUiDocument* uiDocument) override
    {
        const std::wstring name = uiDocument->GetDocument()->GetName();
        return kest::ShowMessageBoard(L"“" + name + L"”已修改，关闭后修改将丢失。仍要关闭吗？", L"关闭项目", true, 4) ==
               kest::eIDYES;
    }
    bool ContinueAsking() const override { return false; }
};
// The sample projects made so far that may still be open.
std::vector<olta::sandbox::Document*>& sampleDocuments()
{
    static auto* const s_documents = new std::vector<olta::sandbox::Document*>();
    return *s_documents;
}

bool isOpen(const olta::IDocument* document)
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager)
        return true;
    for (const olta::IUiDocument* uiDocument : manager->GetAllUiDocuments()) {
        if (uiDocument->GetDocument() == document)
            return true;
    }
    return false;
}

// The editor frees a project once it is closed; here, when the next one is made.
void freeClosedSampleProjects()
{
    std::vector<olta::sandbox::Document*>& documents = sampleDocuments();
    std::vector<olta::sandbox::Document*> open;
    for (olta::sandbox::Document* document : documents) {
        if (isOpen(document))
            open.push_back(document);
        else
            olta::sandbox::destroyDocument(document);
    }
    documents.swap(open);
}

// A document with a plan, an elevation and a 3D view, all three opened; the plan is left active.
void openSampleProject(const std::wstring& kind)
{
    freeClosedSampleProjects();
    olta::sandbox::Document* document = olta::sandbox::createDocument(kind == L"Project" ? L"示例项目" : L"示例族");
    sampleDocuments().push_back(document);
    olta::sandbox::ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    olta::sandbox::ModelView* elevation = document->addModelView(L"东", olta::BuiltInViewType::Elevation, L"立面");
    olta::sandbox::ModelView* view3D = document->addModelView(L"三维", olta::BuiltInViewType::View3D, L"三维视图");
    addSampleLineStyles(document);
    addSampleHatchPatterns(document);
    olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(document, plan);
    olta::IUiView* planView = uiDocument ? olta::IUiDocumentViewManager::Get()->GetCurrentUiView() : nullptr;
    if (!planView || !olta::sandbox::openUiView(uiDocument, elevation) || !olta::sandbox::openUiView(uiDocument, view3D)) {
        std::wcerr << L"kest-sandbox: the sample project could not be opened\n";
        return;
    }
    olta::IUiDocumentViewManager::Get()->ActivateUiView(planView, false);
}

} // namespace

void registerProjectCommands()
{
    static AskBeforeClosingModified s_askBeforeClosing;
    olta::sandbox::addCloseHandler(&s_askBeforeClosing);
    olta::sandbox::registerCommand(L"zvNewProjectCmd", [](const olta::CommandParameters& parameters) {
        const auto what = parameters.find(L"NewWhat");
        openSampleProject(what == parameters.end() ? std::wstring() : what->second.AsString());
        return olta::OwnerPtr<olta::IAction>();
    });
    olta::sandbox::registerCommand(L"zvOpenProjectCmd", [](const olta::CommandParameters&) {
        openSampleProject(L"Project");
        return olta::OwnerPtr<olta::IAction>();
    });
    // Both the add-in's bridge and its display manager run it when the desktop may close: a second run changes
    // nothing.
    olta::sandbox::registerCommand(L"dovCloseApplication", [](const olta::CommandParameters&) {
        QCoreApplication::quit();
        return olta::OwnerPtr<olta::IAction>();
    });
}

} // namespace host
