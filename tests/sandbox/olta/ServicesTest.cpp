#include "OltaSandboxTest.h"
#include "StubApplicationWindow.h"

#include <olta/IApplication.h>
#include <olta/IApplicationWindow.h>
#include <olta/IDocument.h>
#include <olta/IProgressReporter.h>
#include <olta/ISelection.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <functional>
#include <vector>

namespace {

using namespace olta::sandbox;

class OltaServicesTest : public olta::test::OltaSandboxTest {};

TEST_F(OltaServicesTest, AnAbsentServiceAnswersNull)
{
    struct Case {
        const char* name;
        Service service;
        // Asks for the service anew at each call. A pointer fetched once would stay non-null and
        // hide the switch.
        std::function<bool()> present;
    };
    const Case cases[] = {
        {"application", Service::Application, [] { return olta::IApplication::Get() != nullptr; }},
        {"document manager", Service::DocumentManager, [] { return olta::IDocumentManager::Get() != nullptr; }},
        {"UI-document manager", Service::UiDocumentViewManager,
         [] { return olta::IUiDocumentViewManager::Get() != nullptr; }},
        {"UI manager", Service::UiManager, [] { return olta::IUiManager::Get() != nullptr; }},
        {"edit-mode manager", Service::UiEditModeManager,
         [] { return olta::IUiManager::Get()->GetUiEditModeManager() != nullptr; }},
        {"selection", Service::Selection, [] { return olta::ISelection::Get() != nullptr; }},
        {"command manager", Service::CommandManager, [] { return olta::ICommandManager::Get() != nullptr; }},
        {"progress-reporter manager", Service::ProgressReporterManager,
         [] { return olta::IProgressReporterManager::Get() != nullptr; }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_TRUE(testCase.present());
        setServiceAbsent(testCase.service, true);
        EXPECT_FALSE(testCase.present());
        // Restoring the service also matters for later rows: the edit-mode manager is reached
        // through the UI manager, which would otherwise still be null there.
        setServiceAbsent(testCase.service, false);
        EXPECT_TRUE(testCase.present());
    }
}

// Listens to every kind of source, so one object serves the whole table; counts what it hears.
class Listener : public olta::IApplicationEventHandler,
                 public olta::IDocumentEventHandler,
                 public olta::IUiDocumentEventHandler,
                 public olta::IUiViewEventHandler,
                 public olta::ISelectionChangeEventHandler {
public:
    void On(olta::IApplicationEventArgs*) override { ++heard; }
    void On(olta::IDocumentEventArgs*) override { ++heard; }
    void On(olta::IUiDocumentEventArgs*) override { ++heard; }
    void On(olta::IUiViewEventArgs*) override { ++heard; }
    void On(olta::ISelectionChangeEventArgs*) override { ++heard; }
    // One counter serves all five overloads, so a test that listens to several sources at once
    // can't tell from it which one was heard.
    int heard = 0;
};

TEST_F(OltaServicesTest, AnAbsentEventSourceHidesItsHandlersAndRaisesNothing)
{
    struct Case {
        const char* name;
        EventSourceKind kind;
        // Fetches the source at each call, because the same row is used while the source is
        // offered and while it is not. The null check comes first so that an absent source gives
        // false instead of a crash.
        std::function<bool(Listener&)> subscribe;  // false when the source is not offered
        std::function<void()> raise;
    };
    // Fetched once and captured by value in the rows below. This works because the table switches
    // event sources off, not the manager itself.
    auto* uiManager = olta::IUiDocumentViewManager::Get();
    const Case cases[] = {
        {"application", EventSourceKind::Application,
         [](Listener& l) {
             auto* source = olta::IApplication::Get()->GetApplicationEvent();
             return source && source->Add(&l);
         },
         [] { raiseApplicationEvent(1); }},
        {"document", EventSourceKind::Document,
         [](Listener& l) {
             auto* source = olta::IDocumentManager::Get()->GetDocumentEvent();
             return source && source->Add(&l);
         },
         [] { raiseDocumentEvent(0, nullptr); }},
        {"UI document", EventSourceKind::UiDocument,
         [uiManager](Listener& l) {
             auto* source = uiManager->GetUiDocumentEvent();
             return source && source->Add(&l);
         },
         [] { raiseUiDocumentEvent(4, nullptr); }},
        {"UI view", EventSourceKind::UiView,
         [uiManager](Listener& l) {
             auto* source = uiManager->GetUiViewEvent();
             return source && source->Add(&l);
         },
         [] { raiseUiViewEvent(2, nullptr); }},
        {"selection", EventSourceKind::SelectionChange,
         [](Listener& l) {
             auto* source = olta::ISelection::Get()->GetSelectionChangeEvent();
             return source && source->Add(&l);
         },
         [] { raiseSelectionChange(); }},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Listener listener;
        // The listener's address, not its base's: several bases sit at different addresses.
        const void* whole = &listener;
        ASSERT_TRUE(testCase.subscribe(listener));
        // Exactly one handler is expected, which also shows that the rows before this one cleaned
        // up and that the source starts without handlers of its own.
        EXPECT_EQ(handlerCount(testCase.kind), 1u);
        EXPECT_TRUE(hasHandler(testCase.kind, whole));
        testCase.raise();
        EXPECT_EQ(listener.heard, 1);

        setEventSourceAbsent(testCase.kind, true);
        Listener late;
        EXPECT_FALSE(testCase.subscribe(late));
        // The count falls to 0 although the first listener has not been removed; an absent source
        // hides its handlers. The later count of 2 shows that the first one was still there,
        // joined by the second.
        EXPECT_EQ(handlerCount(testCase.kind), 0u);
        EXPECT_FALSE(hasHandler(testCase.kind, whole));
        testCase.raise();
        // Still 1, because raising an event on an absent source reaches nobody, not even a
        // listener that subscribed earlier.
        EXPECT_EQ(listener.heard, 1);

        // The subscription outlives the absence.
        setEventSourceAbsent(testCase.kind, false);
        testCase.raise();
        EXPECT_EQ(listener.heard, 2);
        EXPECT_TRUE(testCase.subscribe(late));
        EXPECT_EQ(handlerCount(testCase.kind), 2u);

        // Both listeners are about to go out of scope, so they are taken out of all five sources,
        // whichever one this row used; removing a handler that is not there does nothing. The
        // source has to be offered again by now, since each removal goes through its getter.
        olta::IApplication::Get()->GetApplicationEvent()->Delete(&listener);
        olta::IApplication::Get()->GetApplicationEvent()->Delete(&late);
        olta::IDocumentManager::Get()->GetDocumentEvent()->Delete(&listener);
        olta::IDocumentManager::Get()->GetDocumentEvent()->Delete(&late);
        uiManager->GetUiDocumentEvent()->Delete(&listener);
        uiManager->GetUiDocumentEvent()->Delete(&late);
        uiManager->GetUiViewEvent()->Delete(&listener);
        uiManager->GetUiViewEvent()->Delete(&late);
        olta::ISelection::Get()->GetSelectionChangeEvent()->Delete(&listener);
        olta::ISelection::Get()->GetSelectionChangeEvent()->Delete(&late);
        EXPECT_EQ(handlerCount(testCase.kind), 0u);
    }
}

TEST_F(OltaServicesTest, CallsWithoutAnotherEffectAreRecorded)
{
    setCommandLineArguments({L"--project", L"D:/项目/a.rvt"});
    EXPECT_EQ(olta::IApplication::Get()->GetCommandLineArguments(),
              (std::vector<std::wstring>{L"--project", L"D:/项目/a.rvt"}));
    // A second read whose result is not needed: together with the one in the check above it brings
    // the count to 2.
    olta::IApplication::Get()->GetCommandLineArguments();
    olta::IDocumentManager::Get()->OnApplicationEvent2();
    olta::IUiManager::Get()->OnApplicationEvent3(7);
    olta::IUiManager::Get()->OnApplicationEvent3(0);
    Document* document = createDocument(L"项目");
    // Opened only to have a real UI document to pass, so that the records below can be told apart
    // from the null one.
    UiDocument* uiDocument =
        openUiDocument(document, document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面"));
    olta::IUiEditModeManager* editModes = olta::IUiManager::Get()->GetUiEditModeManager();
    editModes->OnUiDocumentEvent4(uiDocument);
    editModes->OnUiDocumentEvent6(nullptr);
    editModes->OnUiDocumentEvent6(uiDocument);

    const PlatformCalls& calls = platformCalls();
    EXPECT_EQ(calls.commandLineArgumentReads, 2);
    EXPECT_EQ(calls.documentManagerApplicationEvent2, 1);
    // The arguments are kept in call order and zero is recorded like any other value.
    EXPECT_EQ(calls.uiManagerApplicationEvent3, (std::vector<int>{7, 0}));
    EXPECT_EQ(calls.editModeUiDocumentEvent4, (std::vector<olta::IUiDocument*>{uiDocument}));
    // A null document is recorded as well, in its place before the real one.
    EXPECT_EQ(calls.editModeUiDocumentEvent6, (std::vector<olta::IUiDocument*>{nullptr, uiDocument}));
}


TEST_F(OltaServicesTest, TheUiManagerKeepsTheApplicationWindowUntilReset)
{
    kest::test::StubApplicationWindow window;
    olta::IUiManager* uiManager = olta::IUiManager::Get();
    EXPECT_EQ(uiManager->GetApplicationWindow(), nullptr);
    uiManager->SetApplicationWindow(&window);
    EXPECT_EQ(uiManager->GetApplicationWindow(), &window);
    // The manager's pointer is used again after this call: reset() clears what the manager holds
    // but leaves the manager itself in place. It also drops the window's address before the local
    // window is destroyed.
    reset();
    EXPECT_EQ(uiManager->GetApplicationWindow(), nullptr);
}

// Copies the name while the event is being delivered. The stored text therefore shows whether the
// view already had its new name when handlers were told, which a stored pointer could not show
// afterwards.
class ModelViewListener : public olta::IModelViewEventHandler {
public:
    void On(olta::IModelViewEventArgs* args) override { events.emplace_back(args->GetType(), args->GetModelView()->GetName()); }
    std::vector<std::pair<int, std::wstring>> events;
};

// Does for documents what ModelViewListener does for model views: the name is read during the
// event, not after it.
class DocumentListener : public olta::IDocumentEventHandler {
public:
    void On(olta::IDocumentEventArgs* args) override { events.emplace_back(args->GetType(), args->GetDocument()->GetName()); }
    std::vector<std::pair<int, std::wstring>> events;
};

TEST_F(OltaServicesTest, DocumentsAndModelViewsAnnounceTheirNewNames)
{
    Document* document = createDocument(L"项目一");
    ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    ModelView* section = document->addModelView(L"剖面 1", olta::BuiltInViewType::Section, L"剖面");
    EXPECT_NE(plan->GetElementId(), section->GetElementId());
    EXPECT_TRUE(plan->GetElementId().IsValid());
    EXPECT_EQ(document->GetModelViewById(section->GetElementId()), section);
    // The invalid id must find nothing, even though the document has views at this point.
    EXPECT_EQ(document->GetModelViewById(olta::ElementId::InvalidID), nullptr);
    EXPECT_EQ(document->GetModelViews(), (std::vector<olta::IModelView*>{plan, section}));
    EXPECT_EQ(plan->GetDocument(), document);
    ASSERT_NE(plan->GetBasicInformation(), nullptr);
    EXPECT_EQ(plan->GetBasicInformation()->GetName(), L"标高 1");

    ModelViewListener viewListener;
    DocumentListener documentListener;
    plan->GetModelViewEvent()->Add(&viewListener);
    olta::IDocumentManager::Get()->GetDocumentEvent()->Add(&documentListener);
    plan->rename(L"标高 2");
    document->rename(L"项目二");
    // With its source gone the view can still be renamed. The third name is therefore missing from
    // the listener's events below but present in the view's basic information.
    plan->setEventAbsent(true);
    EXPECT_EQ(plan->GetModelViewEvent(), nullptr);
    plan->rename(L"标高 3");
    // Removed before a further document is created, so that the list of events holds the rename
    // alone.
    olta::IDocumentManager::Get()->GetDocumentEvent()->Delete(&documentListener);

    // One event from two renames, since the second came while the view had no source.
    EXPECT_EQ(viewListener.events, (std::vector<std::pair<int, std::wstring>>{{2, L"标高 2"}}));
    EXPECT_EQ(documentListener.events, (std::vector<std::pair<int, std::wstring>>{{3, L"项目二"}}));
    EXPECT_EQ(plan->GetBasicInformation()->GetName(), L"标高 3");

    // Destroying a document closes its UI documents first.
    Document* second = createDocument(L"项目三");
    EXPECT_EQ(olta::IDocumentManager::Get()->GetAllDocuments(), (std::vector<olta::IDocument*>{document, second}));
    ASSERT_NE(openUiDocument(document, plan), nullptr);
    destroyDocument(document);
    // Only the document that was passed is destroyed; the second one stays in the list.
    EXPECT_EQ(olta::IDocumentManager::Get()->GetAllDocuments(), (std::vector<olta::IDocument*>{second}));
    EXPECT_TRUE(olta::IUiDocumentViewManager::Get()->GetAllUiDocuments().empty());
}

TEST_F(OltaServicesTest, JoinsAndLeavesAreAccountedForInOrder)
{
    Listener listener;
    ModelViewListener viewListener;
    ModelView* plan = createDocument(L"项目一")->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    manager->GetUiViewEvent()->Add(&listener);
    plan->GetModelViewEvent()->Add(&viewListener);  // model views' sources are not listed
    olta::JournalUtils::RegisterJournalRecordEventReceiver(nullptr);  // refused: nothing joined
    olta::ISelection::Get()->GetSelectionChangeEvent()->Add(&listener);
    // The first removal takes the listener out and is written down; the repeated one finds nothing
    // and must leave no entry.
    manager->GetUiViewEvent()->Delete(&listener);
    manager->GetUiViewEvent()->Delete(&listener);  // not there any more: nothing left

    std::vector<std::string> order;
    for (const SubscriptionChange& change : subscriptionChanges())
        order.push_back(change.what);
    // Five joins and leaves on listed sources, an unlisted source and the receivers, plus one
    // repeat, come down to three entries in call order.
    EXPECT_EQ(order, (std::vector<std::string>{"+UiView", "+SelectionChange", "-UiView"}));
    // Listener has several handler bases at different addresses. The cast picks the base that the
    // UI view source was given, and that is the address the account holds.
    EXPECT_EQ(subscriptionChanges()[0].subscriber, static_cast<const olta::IUiViewEventHandler*>(&listener));

    // The two subscriptions still open are ended by hand, as both listeners are locals of this
    // test.
    olta::ISelection::Get()->GetSelectionChangeEvent()->Delete(&listener);
    plan->GetModelViewEvent()->Delete(&viewListener);
    reset();
    EXPECT_TRUE(subscriptionChanges().empty());
}

} // namespace
