// The framework's requests to the bridge on channel 1: activate or close a view, close a UI document, close
// the desktop; their journal records, the close handlers asked on the way, and what a refusal leaves.
#include "IntegrationTestSupport.h"

#include <kest/sandbox/Displays.h>

#include <QCoreApplication>
#include <functional>
#include <map>
#include <optional>

using kest::EWorkStage;
using kest::test::BenchBridgeTest;
using kest::test::BridgeTest;
using kest::test::SampleDocument;
using kest::test::ScriptedCloseHandler;
using kest::test::WindowBridgeTest;
using kest::test::isOpen;
using kest::test::journalNames;
using kest::test::launchesOf;
using kest::test::platform;
using kest::test::stagesSince;
using kest::test::viewAt;
using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using olta::sandbox::Request;
using Names = std::vector<std::string>;
using Strings = std::vector<std::wstring>;
using Texts = std::map<std::wstring, std::wstring>;

namespace {

// Collects the parameters by name, so a comparison ignores their order but still fails on a
// missing or extra name. If a name came twice, the later value would replace the earlier one
// unnoticed.
Texts textsOf(const olta::CommandParameters& parameters)
{
    Texts texts;
    for (const auto& parameter : parameters)
        texts[parameter.first] = parameter.second.AsString();
    return texts;
}

// Refers to the sandbox's running list rather than a snapshot. A test that has already caused
// activations notes the size first and compares only the tail, through since().
const std::vector<int>& activations()
{
    return olta::sandbox::platformCalls().activateUiViewRequests;
}

// Requests to close a single view. Closing a document's only tab adds nothing here, because that
// goes out as a document close.
const std::vector<int>& viewCloses()
{
    return olta::sandbox::platformCalls().closeUiViewRequests;
}

// Requests are listed even when the platform refuses them, so an id here does not prove that the
// document closed. The tests check isOpen() as well.
const std::vector<int>& documentCloses()
{
    return olta::sandbox::platformCalls().closeUiDocumentRequests;
}

// One sequence shared by journal records and platform calls. The separate lists cannot show
// whether the record came before the call; this one can.
const Strings& inOrder()
{
    return olta::sandbox::platformCalls().inOrder;
}

// Copies what was appended after a mark taken earlier: with five entries and a mark of 3 it
// returns the last two. The mark is capped at the present size, so a list that has become shorter
// gives an empty result instead of an iterator past its end.
template <class T>
std::vector<T> since(const std::vector<T>& all, std::size_t from)
{
    return std::vector<T>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
}

// The same name serves as the journal record's command and as the command whose launches are
// counted, so the two are checked separately: a record can exist without a launch.
const wchar_t* const kApplicationClose = L"dovCloseApplication";

// ---- activate and close a view --------------------------------------------------------------------------

TEST_F(BridgeTest, PickingATabRecordsTheActivationAndActivatesTheView)
{
    SampleDocument sample(L"项目一");
    // The record names the model view, not its basic information.
    sample.plan->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"平面 基本"));
    // The views sit in the order plan, elevation, 3D view, so viewAt() finds them at 0, 1 and 2.
    // The other tests rely on the same order.
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);

    for (bool recordFails : {false, true}) {
        SCOPED_TRACE(recordFails ? "the record cannot be made" : "recorded");
        // Makes the 3D view current before the request. In the second pass the plan is still
        // current from the first, and without this step a refused activation would look like a
        // successful one.
        ASSERT_TRUE(platform()->ActivateUiView(viewAt(uiDocument, 2), false));
        olta::sandbox::setJournalDataCreationFails(recordFails);
        // The marks are taken after the set-up activation above, which would otherwise turn up
        // among the results of the request.
        const std::size_t records = olta::sandbox::journalRecords().size();
        const std::size_t requested = activations().size();
        const std::size_t warnings = warningMark();
        const std::size_t ordered = inOrder().size();

        // Type 6 asks for the activation of a view, type 7 for its close.
        requestView(6, plan);

        const auto written = since(olta::sandbox::journalRecords(), records);
        // The record is a precondition of the activation: when it cannot be made, the bridge warns
        // and never asks the platform, so the 3D view stays current.
        if (recordFails) {
            EXPECT_TRUE(written.empty());
            EXPECT_TRUE(since(activations(), requested).empty());
            EXPECT_EQ(platform()->GetCurrentUiView(), viewAt(uiDocument, 2));
            EXPECT_EQ(warningsSince(warnings),
                      Strings{L"CREATE_JOURNAL_DATA(IJournalCommandData, JOURNAL_COMMAND_DATA)返回空指针"});
            EXPECT_EQ(warningFunctionsSince(warnings), Names{"kest::KestIntegration::onEvent"});
        } else {
            // An assertion that ends the test, since the lines below read the first element.
            ASSERT_EQ(written.size(), 1u);
            EXPECT_EQ(written[0].commandName, L"dov.view.activated");
            EXPECT_FALSE(written[0].started);
            EXPECT_EQ(textsOf(written[0].parameters),
                      (Texts{{L"ViewName", L"标高 1"}, {L"ViewType", L"楼层平面"}, {L"DocName", L"项目一"}}));
            EXPECT_EQ(since(activations(), requested), std::vector<int>{plan->GetId()});
            // Recorded first, then activated, without forcing.
            EXPECT_EQ(since(inOrder(), ordered),
                      (Strings{L"journal dov.view.activated", L"ActivateUiView " + std::to_wstring(plan->GetId()) +
                                                                  L" false"}));
            EXPECT_EQ(platform()->GetCurrentUiView(), plan);
            EXPECT_EQ(warningsSince(warnings), Strings{});
        }
        olta::sandbox::setJournalDataCreationFails(false);
    }
}

TEST_F(BridgeTest, ClosingATabRecordsTheCloseAndClosesTheView)
{
    // The failing request comes first, while the lists are still empty. The checks can then look
    // at whole lists instead of tails.
    SampleDocument sample(L"项目一");
    sample.elevation->setBasicInformation(std::make_unique<olta::sandbox::BasicInformation>(L"东立面 基本"));
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* elevation = viewAt(uiDocument, 1);
    // Taken before the close, because the view is gone afterwards and its id is then needed to
    // show that the platform no longer finds it.
    const int id = elevation->GetId();

    olta::sandbox::setJournalDataCreationFails(true);
    requestView(7, elevation);
    EXPECT_TRUE(olta::sandbox::journalRecords().empty());
    EXPECT_TRUE(viewCloses().empty());
    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 3u);
    // The text differs from that of a failed activation record, so the two requests are told apart
    // by their warnings although both name the same function.
    EXPECT_EQ(warningsSince(0), Strings{L"IJournalCommandData::Create()返回空指针"});
    EXPECT_EQ(warningFunctionsSince(0), Names{"kest::KestIntegration::onEvent"});

    olta::sandbox::setJournalDataCreationFails(false);
    requestView(7, elevation);
    ASSERT_EQ(olta::sandbox::journalRecords().size(), 1u);
    const olta::sandbox::JournalRecord& record = olta::sandbox::journalRecords()[0];
    EXPECT_EQ(record.commandName, L"dov.view.close");
    // The view's name here is that of its basic information.
    EXPECT_EQ(textsOf(record.parameters), (Texts{{L"ViewName", L"东立面 基本"}, {L"ViewType", L"立面"}}));
    // The failed request left no entry, so the single id belongs to the second one.
    EXPECT_EQ(viewCloses(), std::vector<int>{id});
    EXPECT_EQ(platform()->GetUiViewById(id), nullptr);
    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 2u);
    // Two views remain, so the document itself is not asked to close. That happens when the closed
    // tab is the last one.
    EXPECT_TRUE(documentCloses().empty());
}

TEST_F(BridgeTest, RequestsThatFindNoDocumentOrViewOrAreOfAnotherTypeDoNothing)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    const int documentId = uiDocument->GetId();
    const int viewId = viewAt(uiDocument, 0)->GetId();

    struct Case {
        const char* name;
        int type;
        int uiDocumentId;
        int uiViewId;
    };
    // The first four rows use types that do act, with one wrong id in each. The others use valid
    // ids with a type that does nothing on a view request. Type 4 is among them: it closes a
    // document when sent as a document request, but has no effect here.
    const Case cases[] = {
        {"activate, no such document", 6, 999, viewId}, {"activate, no such view", 6, documentId, 999},
        {"close, no such document", 7, 999, viewId},    {"close, no such view", 7, documentId, 999},
        {"notice type 1", 1, documentId, viewId},       {"notice type 2", 2, documentId, viewId},
        {"notice type 4", 4, documentId, viewId},       {"notice type 5", 5, documentId, viewId},
        {"unknown type 8", 8, documentId, viewId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy, not a reference: the lists it is compared with keep growing, and a reference
        // would be equal to them whatever the request did.
        const auto calls = olta::sandbox::platformCalls();
        // Ids are passed instead of a view, since a view that does not exist has no pointer to
        // pass.
        requestView(c.type, c.uiDocumentId, c.uiViewId);
        EXPECT_TRUE(olta::sandbox::journalRecords().empty());
        EXPECT_EQ(activations(), calls.activateUiViewRequests);
        EXPECT_EQ(viewCloses(), calls.closeUiViewRequests);
        EXPECT_EQ(documentCloses(), calls.closeUiDocumentRequests);
    }
    // Type 4 is left out because it is the one that closes the document; it has tests of its own
    // below.
    for (int type : {1, 2, 3, 5}) {
        SCOPED_TRACE(type);
        requestDocument(type, documentId);
        EXPECT_TRUE(documentCloses().empty());
    }
    // These requests are dropped silently, unlike a close-document request with an unknown id,
    // which warns.
    EXPECT_TRUE(olta::sandbox::warnings().empty());
    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 3u);
}

TEST_F(BenchBridgeTest, ClosingTheCurrentTabActivatesTheTabBesideIt)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    // Clears the memory of earlier active views. With one left to return to, the bridge could pick
    // it instead of the neighbouring tab, and the test would not reach the choice it is about.
    kest::sandbox::forgetActiveUiViews();
    // The last tab, at index 2, is closed, so its one neighbour is at index 1.
    const int left = viewAt(uiDocument, 1)->GetId();

    requestView(7, viewAt(uiDocument, 2));

    // The whole list is compared: opening the three views made no activation request, and the
    // close makes exactly one.
    EXPECT_EQ(activations(), std::vector<int>{left});
    const olta::IUiView* current = platform()->GetCurrentUiView();
    // With -1 for no view, a missing current view fails the comparison instead of dereferencing a
    // null pointer.
    EXPECT_EQ(current ? current->GetId() : -1, left);
}

TEST_F(BenchBridgeTest, ClicksOnTheTabBarReachThePlatformThroughTheBridge)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);
    const int elevation = viewAt(uiDocument, 1)->GetId();
    const int view3D = viewAt(uiDocument, 2)->GetId();
    ASSERT_EQ(kest::sandbox::viewTabs().size(), 3u);

    // Unlike the tests that send requests by hand, this one starts at the tab bar, so the click
    // has to travel through the bridge to the platform and into the journal.
    ASSERT_TRUE(kest::sandbox::clickViewTab(0));
    EXPECT_EQ(platform()->GetCurrentUiView(), plan);
    EXPECT_EQ(journalNames(), Strings{L"dov.view.activated"});
    ASSERT_EQ(kest::sandbox::viewTabs().size(), 3u);
    EXPECT_TRUE(kest::sandbox::viewTabs()[0].current);

    // The current tab's close button: the view closes and the one active before it comes back.
    ASSERT_TRUE(kest::sandbox::clickViewTab(1));
    ASSERT_TRUE(kest::sandbox::clickViewTabCloseButton(1));
    EXPECT_EQ(platform()->GetUiViewById(elevation), nullptr);
    // Two clicks and one close make three records. The return to the plan after the close is not a
    // picked tab and leaves no fourth.
    EXPECT_EQ(journalNames(), (Strings{L"dov.view.activated", L"dov.view.activated", L"dov.view.close"}));
    EXPECT_EQ(platform()->GetCurrentUiView(), plan);
    // Runs the queued events before the tabs are read again, so that an update of the tab bar
    // still waiting there is counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(kest::sandbox::viewTabs().size(), 2u);
    // With the elevation gone from index 1, the 3D view moves there from index 2.
    EXPECT_EQ(kest::sandbox::viewTabs()[1].uiViewId, view3D);
}

// The user closes a tab beside the one they work in: the view they work in stays current.
TEST_F(BenchBridgeTest, ClosingATabInTheBackgroundLeavesTheCurrentViewCurrent)
{
    SampleDocument sample(L"项目一");
    olta::sandbox::UiDocument* uiDocument = sample.openAll();
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* plan = viewAt(uiDocument, 0);
    ASSERT_TRUE(platform()->ActivateUiView(plan, false));
    // Counted after the activation above, so that any later entry can only come from the close.
    const std::size_t activated = activations().size();

    ASSERT_TRUE(kest::sandbox::clickViewTabCloseButton(2));

    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 2u);
    EXPECT_EQ(platform()->GetCurrentUiView(), plan);
    // An unchanged current view is not enough: activating the plan once more would give the same
    // one, so the request list has to stay unchanged too.
    EXPECT_EQ(since(activations(), activated), std::vector<int>{});
}

// The platform may report no current view by the time a view closes: the view whose tab the user closed then
// stands for it.
class NoCurrentViewTest : public BenchBridgeTest {
protected:
    // The project's three views, with the current one closed and nothing activated after it.
    olta::sandbox::UiDocument* openWithoutCurrentView()
    {
        // Made after the fixture's reset, which destroys every document.
        sample = std::make_unique<SampleDocument>(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample->openAll();
        // A null result is passed on to the caller, because the ASSERT macros of GoogleTest need a
        // function that returns void.
        if (!uiDocument)
            return nullptr;
        // Closing the current view would normally bring another one forward. Refusing activations
        // during that close leaves the platform with no current view; the refusal is then lifted
        // so that the test's own request can succeed.
        olta::sandbox::setRefused(Request::ActivateUiView, true);
        platform()->CloseUiView(viewAt(uiDocument, 2));
        olta::sandbox::setRefused(Request::ActivateUiView, false);
        // Without this the bridge could go back to a view that was active earlier, and the
        // neighbour would not be what decides.
        kest::sandbox::forgetActiveUiViews();
        return uiDocument;
    }

    // Kept in the fixture because the UI document handed out by the method is opened on it and is
    // used after the method has returned.
    std::unique_ptr<SampleDocument> sample;
};

TEST_F(NoCurrentViewTest, ATabClosedWhileNoViewIsCurrentActivatesTheTabBesideIt)
{
    olta::sandbox::UiDocument* uiDocument = openWithoutCurrentView();
    ASSERT_NE(uiDocument, nullptr);
    // Checks the set-up itself: with a current view left over, the test would pass through another
    // case.
    ASSERT_EQ(platform()->GetCurrentUiView(), nullptr);
    const int plan = viewAt(uiDocument, 0)->GetId();
    const std::size_t activated = activations().size();

    requestView(7, viewAt(uiDocument, 1));

    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 1u);
    // The plan and the elevation were left. Closing the elevation at index 1 leaves the plan at
    // index 0 as the tab to activate.
    EXPECT_EQ(since(activations(), activated), std::vector<int>{plan});
}

TEST_F(NoCurrentViewTest, AViewThePlatformRefusedToCloseIsForgotten)
{
    olta::sandbox::UiDocument* uiDocument = openWithoutCurrentView();
    ASSERT_NE(uiDocument, nullptr);
    olta::IUiView* elevation = viewAt(uiDocument, 1);
    const std::size_t activated = activations().size();

    olta::sandbox::setRefused(Request::CloseUiView, true);
    requestView(7, elevation);
    EXPECT_EQ(uiDocument->GetAllUiViews().size(), 2u);
    // The record is written before the platform is asked, so it stays although the close is
    // refused.
    EXPECT_EQ(journalNames(), Strings{L"dov.view.close"});
    olta::sandbox::setRefused(Request::CloseUiView, false);

    // The platform closes the view itself later: no tab close stands behind it, so nothing is activated.
    ASSERT_TRUE(platform()->CloseUiView(elevation));
    // Had the bridge kept the elevation in mind from the refused request, this close would
    // activate the plan, as in the test above.
    EXPECT_EQ(since(activations(), activated), std::vector<int>{});
}

// ---- closing a document's only view ---------------------------------------------------------------------

struct OnlyViewCase {
    const char* name;
    // Decides whether the handlers are asked: an unmodified document closes without a question,
    // even with a handler that would veto.
    bool modified;
    bool vetoed;
    // The request still reaches the platform and is counted, but the document stays open.
    bool refused;
    // Opened before the document under test and left open, so that closing the latter does not
    // empty the desktop.
    bool otherDocumentOpen;
    // Whether the platform receives the request. It is false after a veto, and true in the refused
    // row, where closed is false.
    bool closeRequested;
    bool closed;
    // True when the last open document went. With another one open the work stage does not change,
    // although the close succeeds.
    bool welcome;
};

// Shared by the two tests below: closing the only tab and closing the whole document must lead to
// the same questions, requests and stages. In the row "modified, vetoed", for example, the handler
// is asked once, no close is requested and the stage stays as it is.
const OnlyViewCase kOnlyViewCases[] = {
    {"unmodified", false, false, false, false, true, true, true},
    {"modified, allowed", true, false, false, false, true, true, true},
    {"modified, vetoed", true, true, false, false, false, false, false},
    {"unmodified, vetoed: not asked", false, true, false, false, true, true, true},
    {"the platform refuses", false, false, true, false, true, false, false},
    {"another document stays open", false, false, false, true, true, true, false},
};

TEST_F(WindowBridgeTest, ClosingTheOnlyTabAsksTheHandlersAndClosesTheDocument)
{
    for (const OnlyViewCase& c : kOnlyViewCases) {
        SCOPED_TRACE(c.name);
        SampleDocument other(L"项目二");
        if (c.otherDocumentOpen) {
            ASSERT_NE(olta::sandbox::openUiDocument(other.document, other.plan), nullptr);
        }
        SampleDocument sample(L"项目一");
        // Opened with the plan alone, so the tab at index 0 is the document's only view.
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(sample.document, sample.plan);
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        sample.document->setModified(c.modified);
        // Constructing the handler is enough for it to be asked; its argument is the answer it
        // gives, hence the negated veto.
        ScriptedCloseHandler handler(!c.vetoed);
        olta::sandbox::setRefused(Request::CloseUiDocument, c.refused);
        const std::size_t records = olta::sandbox::journalRecords().size();
        const std::size_t closes = documentCloses().size();
        const std::size_t stages = kest::sandbox::workStageHistory().size();
        const auto calls = olta::sandbox::platformCalls();

        requestView(7, viewAt(uiDocument, 0));

        // Recorded before the handlers are asked, so also when they veto.
        EXPECT_EQ(since(journalNames(), records), Strings{L"dov.view.close"});
        EXPECT_EQ(handler.allowsAsked, c.modified ? 1 : 0);
        // Once only: the closed event of the view, raised meanwhile, closes nothing a second time.
        EXPECT_EQ(since(documentCloses(), closes), c.closeRequested ? std::vector<int>{id} : std::vector<int>{});
        // The view close is turned into a document close, so the platform gets no request for the
        // view itself, in any row.
        EXPECT_EQ(viewCloses(), calls.closeUiViewRequests);
        EXPECT_EQ(isOpen(id), !c.closed);
        EXPECT_EQ(stagesSince(stages), c.welcome ? std::vector<EWorkStage>{EWorkStage::Welcome}
                                                 : std::vector<EWorkStage>{});

        // The vetoed and refused rows leave their document open, so the refusal is lifted before
        // what remains is closed.
        olta::sandbox::setRefused(Request::CloseUiDocument, false);
        olta::sandbox::closeEverything();
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// ---- closing a UI document ------------------------------------------------------------------------------

TEST_F(WindowBridgeTest, TheCloseDocumentRequestAsksTheHandlersAndClosesOnceWithoutActivatingAnything)
{
    for (const OnlyViewCase& c : kOnlyViewCases) {
        SCOPED_TRACE(c.name);
        SampleDocument other(L"项目二");
        if (c.otherDocumentOpen) {
            ASSERT_NE(olta::sandbox::openUiDocument(other.document, other.plan), nullptr);
        }
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openAll();
        ASSERT_NE(uiDocument, nullptr);
        // The plan closes first: as the current view, with the 3D view active before it and the elevation beside
        // it, it has somewhere to go.
        ASSERT_TRUE(platform()->ActivateUiView(viewAt(uiDocument, 0), false));
        const int id = uiDocument->GetId();
        sample.document->setModified(c.modified);
        ScriptedCloseHandler handler(!c.vetoed);
        olta::sandbox::setRefused(Request::CloseUiDocument, c.refused);
        const std::size_t closes = documentCloses().size();
        const std::size_t stages = kest::sandbox::workStageHistory().size();
        // Taken after the plan was activated, so that a single activation caused by the closing
        // views would show.
        const std::size_t activated = activations().size();

        requestDocument(4, id);

        EXPECT_EQ(handler.allowsAsked, c.modified ? 1 : 0);
        EXPECT_EQ(since(documentCloses(), closes), c.closeRequested ? std::vector<int>{id} : std::vector<int>{});
        // The closed events of its views activate none of them.
        EXPECT_EQ(since(activations(), activated), std::vector<int>{});
        EXPECT_EQ(isOpen(id), !c.closed);
        EXPECT_EQ(stagesSince(stages), c.welcome ? std::vector<EWorkStage>{EWorkStage::Welcome}
                                                 : std::vector<EWorkStage>{});
        // Unlike the close of a tab, this request writes no journal record, whatever its outcome.
        EXPECT_TRUE(olta::sandbox::journalRecords().empty());

        olta::sandbox::setRefused(Request::CloseUiDocument, false);
        olta::sandbox::closeEverything();
    }
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(BridgeTest, TheCloseDocumentRequestForAnUnknownDocumentWarns)
{
    requestDocument(4, 999);
    EXPECT_TRUE(documentCloses().empty());
    // Here an id that belongs to no open document is reported, and no close is asked for.
    EXPECT_EQ(warningsSince(0), Strings{L"An invalid UiDocument!"});
}

// ---- the close handlers ---------------------------------------------------------------------------------

TEST_F(BridgeTest, TheCloseHandlersAreAskedInOrderUntilOneDecides)
{
    struct Handler {
        // Asked first. When it is false the handler's veto does not count, because it is never
        // asked whether it allows the close.
        bool concerned;
        bool allows;
        // Asked only of a handler that allowed the close. When it is false the handlers after it
        // are skipped, and the close goes ahead.
        bool continueAsking;
    };
    // How often each question was put to one handler. A veto reads 1, 1, 0: concerned, asked for
    // permission, but no longer asked whether to go on.
    struct Asked {
        int concerned;
        int allows;
        int continueAsking;
    };
    struct Case {
        const char* name;
        std::vector<std::optional<Handler>> handlers;  // nullopt: a null entry
        bool closes;
        std::vector<Asked> asked;                      // per handler that is not null
    };
    // In the row that stops before a veto, the first handler allows and ends the asking: it counts
    // 1, 1, 1, the second 0, 0, 0, and the document closes. With continueAsking true the second is
    // reached, counts 1, 1, 0 and keeps the document open.
    const Case cases[] = {
        {"none", {}, true, {}},
        {"only null entries", {std::nullopt, std::nullopt}, true, {}},
        {"one allows", {Handler{true, true, true}}, true, {{1, 1, 1}}},
        {"one vetoes", {Handler{true, false, true}}, false, {{1, 1, 0}}},
        {"a veto of one not concerned", {Handler{false, false, true}}, true, {{1, 0, 0}}},
        {"allows and stops the asking before a veto",
         {Handler{true, true, false}, Handler{true, false, true}}, true, {{1, 1, 1}, {0, 0, 0}}},
        {"allows and goes on to a veto", {Handler{true, true, true}, Handler{true, false, true}}, false,
         {{1, 1, 1}, {1, 1, 0}}},
        {"null entries between", {std::nullopt, Handler{true, true, true}, std::nullopt, Handler{true, true, true}},
         true, {{1, 1, 1}, {1, 1, 1}}},
        {"a veto after a null entry", {Handler{false, true, true}, std::nullopt, Handler{true, false, false}}, false,
         {{1, 0, 0}, {1, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        // The document has to be modified, or the handlers would not be asked in any row.
        olta::sandbox::UiDocument* uiDocument = sample.openModifiedPlan();
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        // Holds pointers, so that a growing vector does not move handlers that are already
        // registered.
        std::vector<std::unique_ptr<ScriptedCloseHandler>> handlers;
        for (const std::optional<Handler>& handler : c.handlers) {
            if (!handler) {
                // Null entries are added in the row's order between the real handlers, to show
                // that the asking passes over them and goes on.
                olta::sandbox::addCloseHandler(nullptr);
                continue;
            }
            // The constructor takes allows before concerned, the reverse of the order in Handler.
            // Since all three are bool, a swap would compile without complaint.
            handlers.push_back(
                std::make_unique<ScriptedCloseHandler>(handler->allows, handler->concerned, handler->continueAsking));
        }

        requestDocument(4, id);

        EXPECT_EQ(isOpen(id), !c.closes);
        // Null entries have no counters, so both lists cover the real handlers alone. Their sizes
        // must agree before they are indexed together.
        ASSERT_EQ(handlers.size(), c.asked.size());
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(handlers[i]->concernedAsked, c.asked[i].concerned);
            EXPECT_EQ(handlers[i]->allowsAsked, c.asked[i].allows);
            EXPECT_EQ(handlers[i]->continueAsked, c.asked[i].continueAsking);
        }
        olta::sandbox::closeEverything();
        handlers.clear();
        // Null entries belong to no ScriptedCloseHandler, so destroying the handlers does not
        // remove them, and they would stay for the next row.
        olta::sandbox::removeCloseHandler(nullptr);
    }
}

// ---- closing the desktop --------------------------------------------------------------------------------

TEST_F(BridgeTest, CloseDesktopClosesTheActiveDocumentThenRunsTheCommandAndAnswers)
{
    // What is arranged before the request. The last two raise an event by hand while the document
    // stays open, so the bridge drops it as active although the platform still lists it.
    enum class Before { Nothing, Veto, Refuse, NoRecord, NoCommandManager, Deactivated, ClosedEvent };
    struct Case {
        const char* name;
        bool modified;
        Before before;
        bool recorded;
        bool closeRequested;
        bool closed;
        bool launched;
        // Follows the close of the document, not the launch: without a command manager the command
        // does not run, yet the request is answered.
        bool answered;
        Strings warnings;
    };
    const Case cases[] = {
        {"active and unmodified", false, Before::Nothing, true, true, true, true, true, {}},
        {"modified, the handlers allow", true, Before::Nothing, true, true, true, true, true, {}},
        {"modified, a handler vetoes", true, Before::Veto, true, false, false, false, false, {}},
        {"the platform refuses the close", false, Before::Refuse, true, true, false, false, false, {}},
        {"the record cannot be made", false, Before::NoRecord, false, false, false, false, false,
         {L"IJournalCommandData::Create()返回空指针"}},
        {"no command manager", false, Before::NoCommandManager, true, true, true, false, true, {L"pCommandManager为空"}},
        {"the active document was deactivated", false, Before::Deactivated, true, false, false, false, false, {}},
        {"the active document's closed event came", false, Before::ClosedEvent, true, false, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openAll();
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        sample.document->setModified(c.modified);
        ScriptedCloseHandler handler(c.before != Before::Veto);
        olta::sandbox::setRefused(Request::CloseUiDocument, c.before == Before::Refuse);
        olta::sandbox::setJournalDataCreationFails(c.before == Before::NoRecord);
        olta::sandbox::setServiceAbsent(olta::sandbox::Service::CommandManager, c.before == Before::NoCommandManager);
        // Type 3 tells the bridge that the document was deactivated, type 5 further down that it
        // was closed.
        if (c.before == Before::Deactivated)
            olta::sandbox::raiseUiDocumentEvent(3, uiDocument);
        if (c.before == Before::ClosedEvent)
            olta::sandbox::raiseUiDocumentEvent(5, uiDocument);
        // Marks follow the raised events, so that whatever those caused is not taken for an effect
        // of the request.
        const std::size_t records = olta::sandbox::journalRecords().size();
        const std::size_t closes = documentCloses().size();
        const std::size_t activated = activations().size();
        const int launches = launchesOf(kApplicationClose);
        const std::size_t warnings = warningMark();

        const bool answered = requestCloseDesktop();

        EXPECT_EQ(since(journalNames(), records), c.recorded ? Strings{kApplicationClose} : Strings{});
        if (c.recorded) {
            // Reading the last record is valid only here, because in the row without a record the
            // list may be empty.
            EXPECT_TRUE(olta::sandbox::journalRecords().back().parameters.empty());
        }
        EXPECT_EQ(since(documentCloses(), closes), c.closeRequested ? std::vector<int>{id} : std::vector<int>{});
        // While the bridge closes the document itself, the closed events of its views activate nothing.
        EXPECT_EQ(since(activations(), activated), std::vector<int>{});
        EXPECT_EQ(isOpen(id), !c.closed);
        EXPECT_EQ(launchesOf(kApplicationClose), launches + (c.launched ? 1 : 0));
        EXPECT_EQ(answered, c.answered);
        EXPECT_EQ(warningsSince(warnings), c.warnings);
        // Every warning of the request's road names its handler.
        EXPECT_EQ(warningFunctionsSince(warnings), Names(c.warnings.size(), "kest::KestIntegration::onEvent"));

        // Vetoed, refused and unrecorded rows leave their document open. The reset destroys it, so
        // the next row does not start with it.
        olta::sandbox::reset();
    }
}

TEST_F(BridgeTest, CloseDesktopWithoutAnActiveDocumentOnlyRecords)
{
    EXPECT_FALSE(requestCloseDesktop());
    // The record does not depend on a document: it is written first, and the request then ends
    // without a launch or an answer.
    EXPECT_EQ(journalNames(), Strings{kApplicationClose});
    EXPECT_EQ(launchesOf(kApplicationClose), 0);
    EXPECT_TRUE(documentCloses().empty());
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

// The bridge keeps the active document's id: a document that went without the bridge hearing of its closed event
// is not found again, and the close-desktop request then only records.
TEST_F(BridgeTest, CloseDesktopLeavesAnActiveDocumentThatIsGoneAlone)
{
    enum class Gone { SourceMissing, ManagerMissing, NeverListed };
    struct Case {
        const char* name;
        Gone gone;
    };
    const Case cases[] = {
        {"closed while the UI-document event source was missing", Gone::SourceMissing},
        {"closed while the UI-document manager was missing", Gone::ManagerMissing},
        {"a UI document the platform never listed", Gone::NeverListed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openAll();
        ASSERT_NE(uiDocument, nullptr);
        // Fetched before any service is made absent. The close in the manager-missing case goes
        // through this pointer while the service cannot be looked up.
        olta::IUiDocumentViewManager* manager = platform();
        // Declared outside the switch so that it is still alive when the request is sent, after
        // the bridge was told of it.
        std::unique_ptr<olta::sandbox::UiDocument> bare;
        switch (c.gone) {
        case Gone::SourceMissing:
            // With the event source absent the close succeeds on the platform, but the bridge does
            // not hear of it and still holds the id.
            olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::UiDocument, true);
            ASSERT_TRUE(manager->CloseUiDocument(uiDocument->GetId()));
            olta::sandbox::setEventSourceAbsent(olta::sandbox::EventSourceKind::UiDocument, false);
            break;
        case Gone::ManagerMissing:
            olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, true);
            ASSERT_TRUE(manager->CloseUiDocument(uiDocument->GetId()));
            olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, false);
            break;
        case Gone::NeverListed:
            // Built directly instead of being opened, so the platform has no document with id 77.
            // Event 1 makes the bridge take it for the active one, while the sample document stays
            // open and must not be closed in its place.
            bare = std::make_unique<olta::sandbox::UiDocument>(77, nullptr);
            olta::sandbox::raiseUiDocumentEvent(1, bare.get());
            break;
        }
        const std::size_t records = olta::sandbox::journalRecords().size();
        // Counted after the closes made above, which go to the platform and are listed like those
        // of the bridge.
        const std::size_t closes = documentCloses().size();
        const int launches = launchesOf(kApplicationClose);
        const std::size_t warnings = warningMark();

        EXPECT_FALSE(requestCloseDesktop());

        EXPECT_EQ(since(journalNames(), records), Strings{kApplicationClose});
        EXPECT_EQ(since(documentCloses(), closes), std::vector<int>{});
        EXPECT_EQ(launchesOf(kApplicationClose), launches);
        EXPECT_EQ(warningsSince(warnings), Strings{});
        olta::sandbox::closeEverything();
    }
}

// A close handler that closes the document it is asked about: the bridge finds it gone after the asking, asks for
// no second close and leaves the request unanswered.
TEST_F(BridgeTest, CloseDesktopAfterACloseHandlerClosedTheDocumentAsksNothingMore)
{
    class ClosingHandler : public ScriptedCloseHandler {
    public:
        using ScriptedCloseHandler::ScriptedCloseHandler;
        bool AllowsClose(const olta::IUiDocument* uiDocument) override
        {
            // The base class answers first, while the document still exists, and counts the
            // question that the test checks below.
            const bool answer = ScriptedCloseHandler::AllowsClose(uiDocument);
            platform()->CloseUiDocument(uiDocument->GetId());  // the document is gone after this
            return answer;
        }
    };
    // The answer must make no difference: once the document is gone, even permission to close
    // leads to no further request.
    for (bool allows : {true, false}) {
        SCOPED_TRACE(allows ? "then allows the close" : "then vetoes it");
        SampleDocument sample(L"项目一");
        olta::sandbox::UiDocument* uiDocument = sample.openAll();
        ASSERT_NE(uiDocument, nullptr);
        const int id = uiDocument->GetId();
        // Without a modification the handler would not be asked, and nothing would close the
        // document during the request.
        sample.document->setModified(true);
        ClosingHandler handler(allows);
        const std::size_t closes = documentCloses().size();
        const int launches = launchesOf(kApplicationClose);
        const std::size_t warnings = warningMark();

        EXPECT_FALSE(requestCloseDesktop());

        EXPECT_EQ(handler.allowsAsked, 1);
        EXPECT_FALSE(isOpen(id));
        // The handler's direct call is listed as well, so one id is expected; a close requested by
        // the bridge would add the same id a second time.
        EXPECT_EQ(since(documentCloses(), closes), std::vector<int>{id}) << "the handler's close only";
        EXPECT_EQ(launchesOf(kApplicationClose), launches);
        EXPECT_EQ(warningsSince(warnings), Strings{});
        olta::sandbox::closeEverything();
    }
}

} // namespace
