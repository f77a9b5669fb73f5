/*
 * Pins down how the UI document manager opens, activates and closes documents and views, above all
 * the order of its events and what a handler can see during each. A Recorder subscribed to both
 * event sources turns events into Step values, and a table of scenarios compares the steps of one
 * request with an expected list. The separate tests then cover what a table can't show well:
 * requests made from inside a handler, the account of requests, the widgets behind the views, and
 * handling of a parent that is destroyed. Ids are written out as numbers, so the order in which
 * documents and views are opened is part of each expectation.
 */
#include "OltaSandboxTest.h"

#include <olta/IUiDocumentViewManager.h>
#include <olta/Journal.h>
#include <olta/sandbox/Control.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace olta::sandbox;
using olta::IUiDocument;
using olta::IUiView;

// One event as a handler sees it: where it came from, whom it names, and what the manager says meanwhile.
struct Step {
    char source;  // 'D' UI document, 'V' UI view
    int type;
    // The id of the document or the view, depending on the source. The two are numbered
    // separately, so document 1 and view 1 can both appear in one list.
    int id;
    bool listed;  // by the manager (a document) or by its document (a view)
    int currentDocument;  // 0 for none
    int currentView;
};

// Lets the tests compare whole vectors of steps, so a wrong order, a missing event and wrong state
// during an event all show up in one check.
bool operator==(const Step& a, const Step& b)
{
    return a.source == b.source && a.type == b.type && a.id == b.id && a.listed == b.listed &&
           a.currentDocument == b.currentDocument && a.currentView == b.currentView;
}

// GoogleTest finds this function by its argument type and uses it in failure messages. A step then
// reads like {V0 #2 unlisted current 1/1} instead of a dump of bytes.
void PrintTo(const Step& step, std::ostream* out)
{
    *out << "{" << step.source << step.type << " #" << step.id << (step.listed ? " listed" : " unlisted")
         << " current " << step.currentDocument << "/" << step.currentView << "}";
}

// Compares addresses only and never follows the item, so the answer depends on identity, not on
// equal ids.
template <class T>
bool contains(const std::vector<T*>& list, const T* item)
{
    for (const T* entry : list) {
        if (entry == item)
            return true;
    }
    return false;
}

class Recorder : public olta::IUiDocumentEventHandler, public olta::IUiViewEventHandler {
public:
    void On(olta::IUiDocumentEventArgs* args) override
    {
        IUiDocument* document = args->GetUiDocument();
        // The count says what the list says at every event, also while a closed document is still listed.
        EXPECT_EQ(manager()->GetUiDocumentCount(), manager()->GetAllUiDocuments().size());
        // The two zeros are placeholders. record() replaces them with the current ids, so both
        // overloads share the code that asks for them.
        record({'D', args->GetType(), document->GetId(), contains(manager()->GetAllUiDocuments(), document), 0, 0});
    }
    void On(olta::IUiViewEventArgs* args) override
    {
        IUiView* view = args->GetUiView();
        // Goes through the view to its document even for a view that is no longer listed, so a
        // closed view must still know its document while its event is delivered.
        record({'V', args->GetType(), view->GetId(), contains(view->GetUiDocument()->GetAllUiViews(), view), 0, 0});
    }

    std::vector<Step> steps;
    std::function<void(const Step&)> then;  // a reaction of the test, after the step is recorded

private:
    static olta::IUiDocumentViewManager* manager() { return olta::IUiDocumentViewManager::Get(); }
    // Takes the step by value because it completes it, and stores it before running the reaction.
    // If the reaction makes a request, the steps of that request therefore land behind this one,
    // and the list keeps the order in which events were raised. The reaction gets the local copy,
    // as a reference into the vector could dangle once nested events make it grow.
    void record(Step step)
    {
        // The current document can be missing, for instance while the first one is being opened; 0
        // stands for that, since the ids seen here start at 1.
        step.currentDocument = manager()->GetCurrentUiDocument() ? manager()->GetCurrentUiDocument()->GetId() : 0;
        step.currentView = manager()->GetCurrentUiView() ? manager()->GetCurrentUiView()->GetId() : 0;
        steps.push_back(step);
        if (then)
            then(step);
    }
};

// Two documents with their model views, ready to be opened, and a recorder that listens to the
// manager. The members are public because the scenario lambdas work on the fixture from outside.
class UiDocumentViewManagerTest : public olta::test::OltaSandboxTest {
public:
    Document* project = nullptr;
    ModelView* plan = nullptr;
    ModelView* elevation = nullptr;
    Document* other = nullptr;
    ModelView* otherPlan = nullptr;
    olta::IUiDocumentViewManager* manager = nullptr;
    Recorder recorder;
    IUiView* kept = nullptr;  // a view a case closes in its setup and then hands to a request

    // Opened first, the project becomes UI document 1 with its plan as view 1. Opening needs no id
    // from the caller, so the order of these helpers decides the numbers.
    UiDocument* openProject() { return openUiDocument(project, plan, L"main"); }
    // View ids run on across documents: after openProject() this gives document 2 and view 2, but
    // after openProjectWithTwoViews() it gives document 2 and view 3.
    UiDocument* openOther() { return openUiDocument(other, otherPlan); }
    // Gives null once the view has been closed, so a test that needs the old pointer has to fetch
    // it before the close.
    IUiView* view(int id) const { return manager->GetUiViewById(id); }
    // The project with its plan (view 1) and elevation (view 2, current).
    void openProjectWithTwoViews()
    {
        openUiView(openProject(), elevation, L"second");
    }

protected:
    void SetUp() override
    {
        OltaSandboxTest::SetUp();
        project = createDocument(L"项目一");
        plan = project->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        elevation = project->addModelView(L"南立面", olta::BuiltInViewType::Elevation, L"立面");
        other = createDocument(L"项目二");
        otherPlan = other->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        manager = olta::IUiDocumentViewManager::Get();
        ASSERT_NE(manager, nullptr);
        // The recorder subscribes once the documents exist. Nothing has been opened as a UI
        // document yet, so a test starts with an empty list of steps.
        manager->GetUiDocumentEvent()->Add(&recorder);
        manager->GetUiViewEvent()->Add(&recorder);
    }
    void TearDown() override
    {
        // A reaction may refer to locals of the test body, which are gone by now. It is dropped
        // before the base class tears down, so that an event raised there is still recorded but
        // runs no stale code.
        recorder.then = nullptr;
        OltaSandboxTest::TearDown();
        // The recorder is a member of the fixture and is destroyed after this, so neither source
        // may keep its address.
        manager->GetUiDocumentEvent()->Delete(&recorder);
        manager->GetUiViewEvent()->Delete(&recorder);
    }
};

// One row of the table. The setup brings the manager into its starting state, and only the events
// of the request are compared with the steps. The answer says whether the request is expected to
// succeed; a false one also requires the number of documents to stay the same.
struct Scenario {
    const char* name;
    std::function<void(UiDocumentViewManagerTest&)> setup;
    std::function<bool(UiDocumentViewManagerTest&)> request;
    bool answer;
    std::vector<Step> steps;
    // The ids after the request has returned, with 0 for none. They are needed beside the steps
    // because a request can end with a change that no later event would show, as when the closed
    // view was the current one.
    int currentDocumentAfter;
    int currentViewAfter;
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

// The setup for scenarios that start without any open UI document.
void nothing(UiDocumentViewManagerTest&) {}

// Each step reads source, type, id, listed, current document, current view. In the first row
// document 1 is listed but not current at D0, view 1 is not even listed at V0, the document
// becomes current at D1 (1/0) and the view at V2 (1/1). When a second document takes over, V4 and
// D3 still see the old pair 1/1, D1 sees the new document beside the old view (2/1), and V2
// completes the pair (2/2). Code that reacts to D1 can therefore not rely on the two belonging
// together.
const Scenario kScenarios[] = {
    {"OpenFirstDocument", nothing, [](auto& t) { return t.openProject() != nullptr; }, true,
     {{'D', 0, 1, true, 0, 0}, {'V', 0, 1, false, 0, 0}, {'D', 1, 1, true, 1, 0}, {'V', 2, 1, true, 1, 1}}, 1, 1},
    {"OpenAnotherViewOfTheDocument", [](auto& t) { t.openProject(); },
     [](auto& t) { return openUiView(t.manager->GetUiDocumentById(1), t.elevation) != nullptr; }, true,
     {{'V', 0, 2, false, 1, 1}, {'V', 4, 1, true, 1, 1}, {'V', 2, 2, true, 1, 2}}, 1, 2},
    {"OpenSecondDocument", [](auto& t) { t.openProject(); }, [](auto& t) { return t.openOther() != nullptr; }, true,
     {{'D', 0, 2, true, 1, 1},
      {'V', 0, 2, false, 1, 1},
      {'V', 4, 1, true, 1, 1},
      {'D', 3, 1, true, 1, 1},
      {'D', 1, 2, true, 2, 1},
      {'V', 2, 2, true, 2, 2}},
     2, 2},
    {"ActivateViewOfAnotherDocument", [](auto& t) { t.openProject(), t.openOther(); },
     [](auto& t) { return t.manager->ActivateUiView(t.view(1), false); }, true,
     {{'V', 4, 2, true, 2, 2}, {'D', 3, 2, true, 2, 2}, {'D', 1, 1, true, 1, 2}, {'V', 2, 1, true, 1, 1}}, 1, 1},
    {"ActivateTheCurrentView", [](auto& t) { t.openProject(); },
     [](auto& t) { return t.manager->ActivateUiView(t.view(1), true); }, true, {}, 1, 1},
    {"ActivateDocumentAtItsLastActiveView", [](auto& t) { t.openProjectWithTwoViews(), t.openOther(); },
     [](auto& t) { return t.manager->ActivateUiDocument(1, -1); }, true,
     {{'V', 4, 3, true, 2, 3}, {'D', 3, 2, true, 2, 3}, {'D', 1, 1, true, 1, 3}, {'V', 2, 2, true, 1, 2}}, 1, 2},
    {"ActivateDocumentAtAGivenView", [](auto& t) { t.openProjectWithTwoViews(), t.openOther(); },
     [](auto& t) { return t.manager->ActivateUiDocument(1, 1); }, true,
     {{'V', 4, 3, true, 2, 3}, {'D', 3, 2, true, 2, 3}, {'D', 1, 1, true, 1, 3}, {'V', 2, 1, true, 1, 1}}, 1, 1},
    // The closed view was the last active one, so the document falls back to its first view.
    {"ActivateDocumentAfterItsCurrentViewClosed",
     [](auto& t) { t.openProjectWithTwoViews(), t.manager->CloseUiView(t.view(2)); },
     [](auto& t) { return t.manager->ActivateUiDocument(1, -1); }, true,
     {{'V', 2, 1, true, 1, 1}}, 1, 1},
    {"CreateViewWithoutActivating", [](auto& t) { t.openProject(); },
     [](auto& t) {
         IUiView* created = t.manager->CreateUiView(1, t.elevation->GetElementId(), L"side", nullptr);
         // The creation event saw the view unlisted, so the answer also checks that the view is in
         // the list once the call has returned.
         return created && contains(t.manager->GetUiDocumentById(1)->GetAllUiViews(), created);
     },
     true, {{'V', 0, 2, false, 1, 1}}, 1, 1},
    {"CloseTheCurrentView", [](auto& t) { t.openProjectWithTwoViews(); },
     [](auto& t) { return t.manager->CloseUiView(t.view(2)); }, true,
     {{'V', 6, 2, true, 1, 2}, {'V', 7, 2, false, 1, 2}}, 1, 0},
    // A handler of the closed event moves the activation on: the closing view is not deactivated, and the view
    // activated meanwhile stays current.
    {"ActivateAnotherViewWhileTheCurrentOneCloses",
     [](auto& t) {
         t.openProjectWithTwoViews();
         // Set last in the setup, when both views are open, so that it first runs during the
         // request. The test clears the recorded steps after the setup but leaves this reaction in
         // place.
         t.recorder.then = [&t](const Step& step) {
             // Acts only on the event that sees the view unlisted. The activation it starts raises
             // V2, which doesn't match, so the reaction does not call itself again.
             if (step.source == 'V' && step.type == 7)
                 t.manager->ActivateUiView(t.view(1), false);
         };
     },
     [](auto& t) { return t.manager->CloseUiView(t.view(2)); }, true,
     {{'V', 6, 2, true, 1, 2}, {'V', 7, 2, false, 1, 2}, {'V', 2, 1, true, 1, 1}}, 1, 1},
    {"CloseTheCurrentDocument", [](auto& t) { t.openProjectWithTwoViews(); },
     [](auto& t) { return t.manager->CloseUiDocument(1); }, true,
     {{'V', 6, 1, true, 1, 2},
      {'V', 7, 1, false, 1, 2},
      {'V', 6, 2, true, 1, 2},
      {'V', 7, 2, false, 1, 2},
      {'D', 3, 1, true, 1, 0},
      {'D', 5, 1, true, 0, 0}},
     0, 0},
    {"CloseADocumentThatIsNotCurrent", [](auto& t) { t.openProject(), t.openOther(); },
     [](auto& t) { return t.manager->CloseUiDocument(1); }, true,
     {{'V', 6, 1, true, 2, 2}, {'V', 7, 1, false, 2, 2}, {'D', 5, 1, true, 2, 2}}, 2, 2},

    // Requests that fail raise nothing and change nothing.
    {"CreateViewInAnUnknownDocument", [](auto& t) { t.openProject(); },
     [](auto& t) { return t.manager->CreateUiView(9, t.elevation->GetElementId(), L"", nullptr) != nullptr; }, false,
     {}, 1, 1},
    {"CreateViewOfAModelViewNotInTheDocument", [](auto& t) { t.openProject(), t.openOther(); },
     [](auto& t) {
         // Both calls have to give null: the first names a model view that exists in the other
         // document, the second an id that no model view here has. A single success would turn the
         // answer true and fail the row.
         return t.manager->CreateUiView(1, t.otherPlan->GetElementId(), L"", nullptr) ||
                t.manager->CreateUiView(1, olta::ElementId(99), L"", nullptr);
     },
     false, {}, 2, 2},
    {"ActivateNoView", [](auto& t) { t.openProject(); },
     [](auto& t) { return t.manager->ActivateUiView(nullptr, false); }, false, {}, 1, 1},
    {"ActivateAnUnknownDocument", [](auto& t) { t.openProject(); },
     [](auto& t) { return t.manager->ActivateUiDocument(7, -1); }, false, {}, 1, 1},
    {"ActivateAViewOfAnotherDocumentThroughADocument", [](auto& t) { t.openProject(), t.openOther(); },
     [](auto& t) { return t.manager->ActivateUiDocument(1, 2); }, false, {}, 2, 2},
    // The closed view's pointer is stale: the manager must answer without following it.
    {"CloseAViewAlreadyClosed",
     [](auto& t) { t.openProjectWithTwoViews(), t.kept = t.view(2), t.manager->CloseUiView(t.kept); },
     [](auto& t) { return t.manager->CloseUiView(t.kept) || t.manager->ActivateUiView(t.kept, false); }, false, {},
     1, 0},
    {"CloseAnUnknownDocument", [](auto& t) { t.openProject(); },
     [](auto& t) { return t.manager->CloseUiDocument(5); }, false, {}, 1, 1},
    {"OpenRefused", [](auto&) { setRefused(Request::OpenUiDocument, true); },
     [](auto& t) { return t.openProject() != nullptr; }, false, {}, 0, 0},
    {"OpenWithAModelViewOfAnotherDocument", nothing,
     [](auto& t) { return openUiDocument(t.project, t.otherPlan) != nullptr || openUiDocument(nullptr, t.plan); },
     false, {}, 0, 0},
    {"CreateRefused", [](auto& t) { t.openProject(), setRefused(Request::CreateUiView, true); },
     [](auto& t) { return t.manager->CreateUiView(1, t.elevation->GetElementId(), L"", nullptr) != nullptr; }, false,
     {}, 1, 1},
    {"ActivateViewRefused", [](auto& t) { t.openProject(), t.openOther(), setRefused(Request::ActivateUiView, true); },
     [](auto& t) { return t.manager->ActivateUiView(t.view(1), false); }, false, {}, 2, 2},
    {"ActivateDocumentRefused",
     [](auto& t) { t.openProject(), t.openOther(), setRefused(Request::ActivateUiDocument, true); },
     [](auto& t) { return t.manager->ActivateUiDocument(1, -1); }, false, {}, 2, 2},
    {"CloseViewRefused", [](auto& t) { t.openProject(), setRefused(Request::CloseUiView, true); },
     [](auto& t) { return t.manager->CloseUiView(t.view(1)); }, false, {}, 1, 1},
    {"CloseDocumentRefused", [](auto& t) { t.openProject(), setRefused(Request::CloseUiDocument, true); },
     [](auto& t) { return t.manager->CloseUiDocument(1); }, false, {}, 1, 1},
};

// Derives from the normal fixture, so a scenario can be handed the running test itself, and adds
// the parameter that GoogleTest supplies.
class UiDocumentEventOrderTest : public UiDocumentViewManagerTest,
                                 public ::testing::WithParamInterface<Scenario> {};

TEST_P(UiDocumentEventOrderTest, RaisesItsEventsInThePlatformsOrder)
{
    const Scenario& scenario = GetParam();
    scenario.setup(*this);
    // Drops the events that the setup raised. Without this the expected lists would have to repeat
    // the opening of every document.
    recorder.steps.clear();
    const int documentsBefore = static_cast<int>(manager->GetAllUiDocuments().size());

    EXPECT_EQ(scenario.request(*this), scenario.answer);
    EXPECT_EQ(recorder.steps, scenario.steps);
    // Read after the request has returned, when nested requests of a reaction have finished too.
    IUiDocument* currentDocument = manager->GetCurrentUiDocument();
    IUiView* currentView = manager->GetCurrentUiView();
    EXPECT_EQ(currentDocument ? currentDocument->GetId() : 0, scenario.currentDocumentAfter);
    EXPECT_EQ(currentView ? currentView->GetId() : 0, scenario.currentViewAfter);
    // Successful requests may open or close documents, so the count is compared only for the
    // others.
    if (!scenario.answer) {
        EXPECT_EQ(static_cast<int>(manager->GetAllUiDocuments().size()), documentsBefore);
    }
}

// The scenario's name becomes part of the test's name. GoogleTest wants such names to be unique
// and made of letters, digits and underscores, which a new row has to respect.
INSTANTIATE_TEST_SUITE_P(Requests, UiDocumentEventOrderTest, ::testing::ValuesIn(kScenarios),
                         [](const ::testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

TEST_F(UiDocumentViewManagerTest, ListsDocumentsAndViewsAndFindsThemById)
{
    UiDocument* first = openProject();
    UiDocument* second = openOther();
    // This is view 3, although it is only the second view of its document, because opening the
    // other document has used up id 2.
    IUiView* side = openUiView(first, elevation, L"side");
    ASSERT_TRUE(first && second && side);

    EXPECT_EQ(manager->GetAllUiDocuments(), (std::vector<IUiDocument*>{first, second}));
    EXPECT_EQ(manager->GetUiDocumentCount(), 2u);
    // A document lists only its own views, in the order they were opened: 1 and 3, with view 2
    // belonging to the other document.
    EXPECT_EQ(first->GetAllUiViews(), (std::vector<IUiView*>{view(1), view(3)}));
    EXPECT_EQ(manager->GetUiDocumentById(2), second);
    EXPECT_EQ(manager->GetUiDocumentById(3), nullptr);
    // Three views are open, so 4 is the first id not yet given out.
    EXPECT_EQ(manager->GetUiViewById(4), nullptr);
    EXPECT_EQ(view(3)->GetUiDocument(), first);
    EXPECT_EQ(view(3)->GetModelView(), elevation);
    EXPECT_EQ(first->GetDocument(), project);

    first->UpdateView(true);
    second->UpdateView(false);
    // The flags of both documents go into one list in call order, without a mark of which document
    // was updated.
    EXPECT_EQ(platformCalls().updateViewArguments, (std::vector<bool>{true, false}));
}

TEST_F(UiDocumentViewManagerTest, RequestsAreRecordedEvenWhenRefused)
{
    openProject();
    setRefused(Request::ActivateUiView, true);
    setRefused(Request::CloseUiDocument, true);
    // Needs the view to be open, so it comes before the two close requests. It is refused, yet its
    // id must still be in the account below.
    manager->ActivateUiView(view(1), false);
    manager->ActivateUiDocument(1, -1);
    // Closing a view is not among the refused requests, so this one goes through. The refused
    // close of the document after it then acts on a document that has no view left.
    manager->CloseUiView(view(1));
    manager->CloseUiDocument(1);

    // A single entry: the activation of the document in between appears in its own list and adds
    // no request for a view here.
    EXPECT_EQ(platformCalls().activateUiViewRequests, (std::vector<int>{1}));
    EXPECT_EQ(platformCalls().activateUiDocumentRequests, (std::vector<std::pair<int, int>>{{1, -1}}));
    EXPECT_EQ(platformCalls().closeUiViewRequests, (std::vector<int>{1}));
    EXPECT_EQ(platformCalls().closeUiDocumentRequests, (std::vector<int>{1}));
}

TEST_F(UiDocumentViewManagerTest, RequestsAndJournalRecordsAreAccountedInOneOrder)
{
    openProjectWithTwoViews();
    openOther();
    const auto record = [](const std::wstring& name) {
        olta::OwnerPtr<olta::IJournalCommandData> data = olta::IJournalCommandData::Create();
        data->SetCommandName(name);
        olta::JournalUtils::RecordCommand(std::move(data));
    };
    // Marks where the account stands after the opening calls, so that the comparison starts with
    // the first journal record below.
    const std::size_t before = platformCalls().inOrder.size();

    record(L"dov.view.activated");
    manager->ActivateUiView(view(1), false);
    manager->ActivateUiView(view(2), true);
    manager->ActivateUiDocument(2, -1);
    record(L"dov.view.close");
    manager->CloseUiView(view(1));
    manager->CloseUiDocument(2);
    // There is no document 7. The request fails but is still entered, as the last line of the
    // expected account shows.
    manager->CloseUiDocument(7);

    // One line per request made from outside. Closing document 2 also closes its view 3, yet no
    // CloseUiView line appears for that, and activating it with -1 is written with the -1 as
    // given, not with the view that was chosen.
    const std::vector<std::wstring> expected = {
        L"journal dov.view.activated", L"ActivateUiView 1 false", L"ActivateUiView 2 true",
        L"ActivateUiDocument 2 -1",    L"journal dov.view.close",  L"CloseUiView 1",
        L"CloseUiDocument 2",          L"CloseUiDocument 7",
    };
    EXPECT_EQ(std::vector<std::wstring>(platformCalls().inOrder.begin() + static_cast<long>(before),
                                        platformCalls().inOrder.end()),
              expected);
}

TEST_F(UiDocumentViewManagerTest, ASecondCloseWhileClosingIsRefused)
{
    openProjectWithTwoViews();
    // Only the events of the close are counted below, not those of opening the two views.
    recorder.steps.clear();
    std::vector<bool> innerAnswers;
    // Repeats from inside the handler the very request that is under way. It matches V6 once for
    // each of the two views and D5 once for the document, which makes the three refused answers
    // below. A refused request raises no event, so there is no endless nesting.
    recorder.then = [&](const Step& step) {
        if (step.source == 'V' && step.type == 6)
            innerAnswers.push_back(manager->CloseUiView(view(step.id)));
        if (step.source == 'D' && step.type == 5)
            innerAnswers.push_back(manager->CloseUiDocument(step.id));
    };

    EXPECT_TRUE(manager->CloseUiDocument(1));
    // Each view and the document are still listed while they close: the inner requests are refused as re-entrant.
    EXPECT_EQ(innerAnswers, (std::vector<bool>{false, false, false}));
    // The same number as in the undisturbed close: V6 and V7 for each view, then D3 and D5 for the
    // document. The inner requests have added nothing.
    EXPECT_EQ(recorder.steps.size(), 6u);
    EXPECT_TRUE(manager->GetAllUiDocuments().empty());
    // Asking to close a document whose close is under way is the asker's fault, and the platform says so.
    ASSERT_EQ(warnings().size(), 1u);
    EXPECT_EQ(warnings()[0].function, "olta::IUiDocumentViewManager::CloseUiDocument");
    EXPECT_EQ(warnings()[0].message, L"The UI document is closing already!");
}

TEST_F(UiDocumentViewManagerTest, ADocumentIsClosingFromItsCloseRequestUntilItsClosedEventWasRaised)
{
    openProjectWithTwoViews();
    openOther();
    std::vector<bool> closing;
    std::vector<bool> otherClosing;
    // Asks at every event, for the document being closed and for the one that stays open, so both
    // lists get one entry per step.
    recorder.then = [&](const Step&) {
        closing.push_back(manager->IsUiDocumentClosing(1));
        otherClosing.push_back(manager->IsUiDocumentClosing(2));
    };

    // A view's close, even its document's last one, is no close of the document.
    ASSERT_TRUE(manager->CloseUiView(view(2)));
    EXPECT_EQ(closing, (std::vector<bool>{false, false}));
    closing.clear();
    otherClosing.clear();
    recorder.steps.clear();

    ASSERT_TRUE(manager->CloseUiDocument(1));
    // No D3 comes in this case, because the document that closes is not the current one.
    ASSERT_EQ(recorder.steps.size(), 3u);  // V6, V7 of the plan, D5
    EXPECT_EQ(closing, std::vector<bool>(3, true));
    EXPECT_EQ(otherClosing, std::vector<bool>(3, false));
    // The remaining checks ask directly, after the close has returned, and need no reaction any
    // more.
    recorder.then = nullptr;
    EXPECT_FALSE(manager->IsUiDocumentClosing(1));
    EXPECT_FALSE(manager->IsUiDocumentClosing(2));
    EXPECT_FALSE(manager->IsUiDocumentClosing(99));
    // Asking whether a document is closing is harmless, also for the unknown id 99; only a second
    // close request gives a warning.
    EXPECT_TRUE(warnings().empty());
}

TEST_F(UiDocumentViewManagerTest, AHandlerThatClosesTheDocumentWhileOneOfItsViewsClosesIsSafe)
{
    openProjectWithTwoViews();
    // The widgets are fetched before the close, as the views can't be looked up afterwards.
    QPointer<QWidget> firstWidget = widgetOf(view(1));
    QPointer<QWidget> secondWidget = widgetOf(view(2));
    recorder.steps.clear();
    recorder.then = [&](const Step& step) {
        // The id matters: closing the document raises the same event for view 2, and without this
        // condition the reaction would then ask for a second close of the document.
        if (step.source == 'V' && step.type == 6 && step.id == 1) {
            EXPECT_TRUE(manager->CloseUiDocument(1));
        }
    };

    EXPECT_TRUE(manager->CloseUiView(view(1)));
    // The inner close skips the view that is closing already; the outer one then finishes it, and its widget and
    // document live until the outermost request returns.
    const std::vector<Step> expected = {
        {'V', 6, 1, true, 1, 2}, {'V', 6, 2, true, 1, 2}, {'V', 7, 2, false, 1, 2},
        {'D', 3, 1, true, 1, 0}, {'D', 5, 1, true, 0, 0}, {'V', 7, 1, false, 0, 0},
    };
    EXPECT_EQ(recorder.steps, expected);
    EXPECT_TRUE(manager->GetAllUiDocuments().empty());
    EXPECT_TRUE(firstWidget.isNull());
    EXPECT_TRUE(secondWidget.isNull());
}

TEST_F(UiDocumentViewManagerTest, AViewIsAHiddenNativeWidgetFoundByItsWindowId)
{
    UiDocument* document = openProject();
    // The switch takes effect when a view is made: view 2 stays without a canvas after the switch
    // is turned off again, and view 1, made earlier, keeps its own.
    setCanvasAbsent(true);
    ASSERT_NE(openUiView(document, elevation, L"bare"), nullptr);
    setCanvasAbsent(false);
    // Left on for the rest of the test. View 1 still has its canvas option, which was settled when
    // that view was opened.
    setCanvasOptionAbsent(true);
    ASSERT_NE(openUiView(document, elevation, L"plain"), nullptr);
    IUiView* first = view(1);
    IUiView* bare = view(2);
    IUiView* plain = view(3);

    QWidget* widget = widgetOf(first);
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->objectName(), QStringLiteral("olta.UiView.1"));
    EXPECT_TRUE(widget->isWindow());
    EXPECT_FALSE(widget->isVisible());
    // Qt looks a widget up by the handle of its native window, so this succeeds only if the view
    // reports the handle of its own widget. The view gives the id as a plain number, hence the
    // cast.
    EXPECT_EQ(QWidget::find(static_cast<WId>(first->GetWindowId())), widget);
    EXPECT_EQ(widgetOf(bare)->objectName(), QStringLiteral("olta.UiView.2"));

    // The name is the model view's when the view was made; the tag is the caller's.
    plan->rename(L"标高 2");
    EXPECT_EQ(first->GetName(), L"标高 1");
    EXPECT_EQ(first->GetTag(), L"main");

    ASSERT_NE(first->GetCanvas(), nullptr);
    EXPECT_EQ(first->GetCanvas(), canvasOf(first));
    EXPECT_EQ(bare->GetCanvas(), nullptr);
    EXPECT_EQ(canvasOf(bare), nullptr);
    EXPECT_NE(first->GetCanvas()->GetCanvasOption(), nullptr);
    // A canvas without an option is a case of its own: callers have to check the two separately.
    ASSERT_NE(plain->GetCanvas(), nullptr);
    EXPECT_EQ(plain->GetCanvas()->GetCanvasOption(), nullptr);

    first->ApplyActionText(L"请选择墙");
    EXPECT_EQ(actionTextOf(first), L"请选择墙");
    // The text belongs to one view. A view that was never given one answers with an empty string.
    EXPECT_EQ(actionTextOf(bare), L"");
}

// Presents an ordinary widget as the parent of a view. It does not own the widget, so the widget
// has to be alive whenever the window id is asked for.
class WidgetParent : public olta::IUiViewParent {
public:
    explicit WidgetParent(QWidget* widget) : m_widget(widget) {}
    // winId() makes Qt create a native window for the widget if it has none yet, so the id is
    // usable even though the host has never been shown.
    std::uint64_t GetWindowId() const override { return static_cast<std::uint64_t>(m_widget->winId()); }
    bool IsTemporary() const override { return false; }
    bool IsSubView() const override { return false; }

private:
    QWidget* m_widget;
};

TEST_F(UiDocumentViewManagerTest, AViewIsEmbeddedInItsParentAndForgottenWhenTheParentGoes)
{
    openProject();
    // Created on the heap because the test deletes it halfway through, while the view is still
    // open in it.
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("test.host"));
    WidgetParent parent(host);
    IUiView* embedded = manager->CreateUiView(1, elevation->GetElementId(), L"tab", &parent);
    ASSERT_NE(embedded, nullptr);
    // Creating a view does not activate it. It is made the current view here so that the test also
    // covers the loss of the current one.
    manager->ActivateUiView(embedded, false);

    QWidget* widget = widgetOf(embedded);
    EXPECT_EQ(widget->parentWidget(), host);
    EXPECT_EQ(QWidget::find(static_cast<WId>(embedded->GetWindowId())), widget);

    // Qt deletes child widgets with their parent, so the view's widget goes without any close
    // request. The manager has to notice this by itself and drop the view from its lookups, from
    // the document's list and from the current view.
    delete host;
    EXPECT_EQ(widgetOf(embedded), nullptr);
    EXPECT_EQ(manager->GetUiViewById(2), nullptr);
    EXPECT_EQ(manager->GetCurrentUiView(), nullptr);
    EXPECT_EQ(manager->GetUiDocumentById(1)->GetAllUiViews(), (std::vector<IUiView*>{view(1)}));
    // With the last active view gone, -1 falls back to the first remaining view of the document,
    // which is view 1.
    EXPECT_TRUE(manager->ActivateUiDocument(1, -1));
    EXPECT_EQ(manager->GetCurrentUiView(), view(1));
}

TEST_F(UiDocumentViewManagerTest, CloseEverythingClosesDocumentsWithTheirEventsAndDestroysTheDocuments)
{
    openProjectWithTwoViews();
    openOther();
    // The view of the second document, so the check covers more than the first document that gets
    // closed.
    QPointer<QWidget> widget = widgetOf(view(3));
    recorder.steps.clear();

    closeEverything();
    std::vector<int> closedDocuments;
    for (const Step& step : recorder.steps) {
        if (step.source == 'D' && step.type == 5)
            closedDocuments.push_back(step.id);
    }
    // Both documents report their close, in the order in which they were opened.
    EXPECT_EQ(closedDocuments, (std::vector<int>{1, 2}));
    EXPECT_TRUE(widget.isNull());
    EXPECT_TRUE(manager->GetAllUiDocuments().empty());
    EXPECT_EQ(manager->GetCurrentUiDocument(), nullptr);
    EXPECT_TRUE(olta::IDocumentManager::Get()->GetAllDocuments().empty());

    // Ids start again after a reset.
    reset();
    // The fixture's own documents have been destroyed by now, so the test needs a new document
    // with a model view of its own.
    Document* again = createDocument(L"again");
    UiDocument* reopened = openUiDocument(again, again->addModelView(L"v", olta::BuiltInViewType::View3D, L"三维"));
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetId(), 1);
    // Both numberings start over: before the reset the views had already reached 3 and the
    // documents 2.
    EXPECT_EQ(reopened->GetAllUiViews().front()->GetId(), 1);
}

// Agrees to everything; the test looks only at the handler's address in the list, and two objects
// of this type are enough to check the order.
class NamedCloseHandler : public olta::IUiDocumentCloseHandler {
public:
    bool IsConcerned(const IUiDocument*) const override { return true; }
    bool AllowsClose(const IUiDocument*) override { return true; }
    bool ContinueAsking() const override { return true; }
};

TEST_F(UiDocumentViewManagerTest, CloseHandlersAreListedAsAddedButNotAskedByThePlatform)
{
    NamedCloseHandler first, second;
    addCloseHandler(&first);
    // A null entry is taken as it is and keeps its place, so code that walks the list has to
    // expect one.
    addCloseHandler(nullptr);
    addCloseHandler(&second);
    // Removes the entry at the front, and the others move up without changing their order.
    removeCloseHandler(&first);
    EXPECT_EQ(manager->GetUiDocumentCloseHandlers(), (std::vector<olta::IUiDocumentCloseHandler*>{nullptr, &second}));
}

} // namespace
