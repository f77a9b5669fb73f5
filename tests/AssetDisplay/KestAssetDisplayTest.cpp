// The asset display's two-phase protocol, its holder and its check-in and check-out.
#include "DisplayTestSupport.h"

#include <kest/sandbox/Tools.h>
#include <olta/UniqueString.h>

#include <algorithm>
#include <functional>

using kest::IAssetDisplay;
using kest::KestAssetDisplay;
using kest::test::TestAssetDisplay;
using kest::test::assetNotice;
using kest::test::displayNotices;
using kest::test::noticeMark;
using kest::test::warningMark;
using kest::test::warningsSince;

namespace {

// Compared whole with the logged text, so a change of wording in the display has to be made here
// too. Each one is logged when a hook answers false and the matching end call has not come by the
// time the request returns.
const std::wstring kForgetActivating = L"Forget to call endActivating!";
const std::wstring kForgetDeactivating = L"Forget to call endDeactivating!";

// The protocol alone, on a display that no project display holds: its requests must not need one.
class KestAssetDisplayProtocolTest : public kest::test::SandboxTest {};

// The point from which a case starts. Closing is reached from an inactive display; being active
// and being closed are independent, as the case that closes an active display shows.
enum class Start { Inactive, Activating, Active, Deactivating, Closing };

// The cases fill these by position, so the order of the fields matters. {true, false, true, false}
// is a display that is being deactivated: it still counts as active until endDeactivating.
struct Flags {
    bool active;
    bool activating;
    bool deactivating;
    bool closing;
};

// One row of the table, also filled by position: what to do from which start, then what must be
// seen afterwards.
struct ProtocolCase {
    const char* name;
    Start start;
    std::function<void(TestAssetDisplay&)> act;
    // Zero means that the request was turned down before it reached its hook, or that the act is
    // an end call, which asks no hook.
    int hookCalls;                 // of the hook that the request calls
    // The types seen here are 1 from endCreating, 2 from endActivating, 3 from endDeactivating and
    // 4 from endClosing. An empty list demands silence.
    std::vector<int> notices;      // asset-display notice types sent by the act
    Flags after;
    std::wstring warning;          // empty: none
};

// Brings a fresh display into a state the way the protocol does, not by setting flags.
void bringTo(TestAssetDisplay& display, Start start)
{
    // The pending states come from a hook that answers false with no end call after it. The
    // answers set here stay on the display, so an act that needs another answer has to set its
    // own.
    switch (start) {
    case Start::Inactive:
        break;
    case Start::Activating:
        display.activateAnswer = false;
        display.onActivate();
        break;
    case Start::Active:
        // On an inactive display endActivating alone is enough to make it active, without
        // onActivate and its hook. It still sends notice 2, so callers that count notices take
        // their mark after this function.
        display.endActivating();
        break;
    case Start::Deactivating:
        display.endActivating();
        // This onDeactivate also logs the warning about the missing endDeactivating, which callers
        // have to keep apart from what they test.
        display.deactivateAnswer = false;
        display.onDeactivate();
        break;
    case Start::Closing:
        display.closeAnswer = false;
        display.onClose();
        break;
    }
    // Only the hook counters start again from zero, so that a case counts the calls of its own
    // act. Notices and warnings already recorded remain.
    display.doActivateCalls = display.doDeactivateCalls = display.doCloseCalls = 0;
}

// Reduces the notices recorded since the mark to their type numbers. In "asset 4 2-2" the
// character at index 6 is the 4. This holds for one-digit types and asset notices only: in a
// project notice index 6 is the letter t, and stoi would throw.
std::vector<int> assetNoticeTypes(std::size_t from)
{
    std::vector<int> types;
    for (const std::wstring& notice : displayNotices(0, from))
        types.push_back(std::stoi(notice.substr(6, 1)));
    return types;
}

// Every row gets a fresh display, so no row depends on an earlier one. Together they fix the rule
// that a request is silently ignored when its step is pending or already done, and that a hook's
// false leaves the step open for a later end call.
TEST_F(KestAssetDisplayProtocolTest, EachRequestInEachStateFollowsTheFlagTable)
{
    // The answer is set right before the request and replaces the one bringTo left. In "activate
    // while activating" the hook would now say true, yet the display stays activating, because the
    // second request never asks it.
    auto activate = [](bool answer) {
        return [answer](TestAssetDisplay& d) {
            d.activateAnswer = answer;
            d.onActivate();
        };
    };
    auto deactivate = [](bool answer) {
        return [answer](TestAssetDisplay& d) {
            d.deactivateAnswer = answer;
            d.onDeactivate();
        };
    };
    auto close = [](bool answer) {
        return [answer](TestAssetDisplay& d) {
            d.closeAnswer = answer;
            d.onClose();
        };
    };
    const Flags none{false, false, false, false};
    const Flags active{true, false, false, false};
    // Closing differs from the other two steps: a pending close logs no warning, and endClosing
    // sends its notice even when no close is pending, whereas endActivating on an active display
    // and endDeactivating on an inactive one stay silent.
    const ProtocolCase cases[] = {
        {"activate, hook true", Start::Inactive, activate(true), 1, {2}, active, {}},
        {"activate, hook false, unfinished", Start::Inactive, activate(false), 1, {}, {false, true, false, false},
         kForgetActivating},
        {"activate, hook false, finished by its platform event", Start::Inactive,
         [](TestAssetDisplay& d) {
             // The hook still answers false, but endActivating has run before onActivate returns.
             // The step is no longer open at that point, so there is one notice and no warning.
             d.activateAnswer = false;
             d.whileActivating = [](TestAssetDisplay& self) { self.endActivating(); };
             d.onActivate();
         },
         1, {2}, active, {}},
        {"activate while active", Start::Active, activate(true), 0, {}, active, {}},
        {"activate while activating", Start::Activating, activate(true), 0, {}, {false, true, false, false}, {}},
        {"late endActivating finishes", Start::Activating, [](TestAssetDisplay& d) { d.endActivating(); }, 0, {2},
         active, {}},
        {"endActivating while active", Start::Active, [](TestAssetDisplay& d) { d.endActivating(); }, 0, {}, active,
         {}},
        {"deactivate, hook true", Start::Active, deactivate(true), 1, {3}, none, {}},
        {"deactivate, hook false, unfinished", Start::Active, deactivate(false), 1, {}, {true, false, true, false},
         kForgetDeactivating},
        {"deactivate while inactive", Start::Inactive, deactivate(true), 0, {}, none, {}},
        {"deactivate while deactivating", Start::Deactivating, deactivate(true), 0, {}, {true, false, true, false},
         {}},
        {"late endDeactivating finishes", Start::Deactivating, [](TestAssetDisplay& d) { d.endDeactivating(); }, 0,
         {3}, none, {}},
        {"endDeactivating while inactive", Start::Inactive, [](TestAssetDisplay& d) { d.endDeactivating(); }, 0, {},
         none, {}},
        {"close, hook true", Start::Inactive, close(true), 1, {4}, none, {}},
        {"close, hook false, pending without warning", Start::Inactive, close(false), 1, {},
         {false, false, false, true}, {}},
        {"close while closing", Start::Closing, close(true), 0, {}, {false, false, false, true}, {}},
        {"close declined by onDoesContinueToClose", Start::Inactive,
         [](TestAssetDisplay& d) {
             // The refusal comes before the hook: doClose is not called, the closing flag stays
             // down and no notice goes out.
             d.continueToClose = false;
             d.onClose();
         },
         0, {}, none, {}},
        {"close of an active display keeps it active", Start::Active, close(true), 1, {4}, active, {}},
        {"late endClosing finishes", Start::Closing, [](TestAssetDisplay& d) { d.endClosing(); }, 0, {4}, none, {}},
        {"endClosing always announces", Start::Inactive, [](TestAssetDisplay& d) { d.endClosing(); }, 0, {4}, none,
         {}},
        {"endCreating announces only", Start::Inactive, [](TestAssetDisplay& d) { d.endCreating(); }, 0, {1}, none,
         {}},
    };
    for (const ProtocolCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestAssetDisplay display("d");
        bringTo(display, c.start);
        // Both marks must follow bringTo, which sends and logs on its own account: starting from
        // Deactivating already leaves notices and a warning behind.
        const std::size_t notices = noticeMark();
        const std::size_t warnings = warningMark();

        c.act(display);

        // The sum over all three hooks also catches a request that calls a hook other than its
        // own.
        EXPECT_EQ(display.doActivateCalls + display.doDeactivateCalls + display.doCloseCalls, c.hookCalls);
        EXPECT_EQ(assetNoticeTypes(notices), c.notices);
        EXPECT_EQ(display.isActive(), c.after.active);
        EXPECT_EQ(display.isActivating(), c.after.activating);
        EXPECT_EQ(display.isDeactivating(), c.after.deactivating);
        EXPECT_EQ(display.isClosing(), c.after.closing);
        // The answer given through the interface has to agree with the display's own flag, also
        // while a step is pending.
        EXPECT_EQ(display.onIsActive(), c.after.active);
        // The whole list is compared, so a second or an unrelated warning fails the case as well.
        const std::vector<std::wstring> expectedWarnings =
            c.warning.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.warning};
        EXPECT_EQ(warningsSince(warnings), expectedWarnings);
        // Leave nothing pending, so that the display goes without its destructor's complaint.
        display.cancelClosing();
        // The condition is needed: endActivating on an inactive display would not be idle but
        // would activate it.
        if (display.isActivating())
            display.endActivating();
        if (display.isDeactivating())
            display.endDeactivating();
    }
}

// The table compares only texts; here the function recorded with each warning is checked too.
TEST_F(KestAssetDisplayProtocolTest, WarningsNameTheirFunctions)
{
    TestAssetDisplay display("d");
    display.activateAnswer = false;
    display.onActivate();
    EXPECT_TRUE(olta::sandbox::hasWarning(kForgetActivating, "kest::KestAssetDisplay::onActivate"));
    // Finishing the activation is more than tidying up: onDeactivate on an inactive display
    // returns before its hook, and the second warning would never be logged.
    display.endActivating();
    display.deactivateAnswer = false;
    display.onDeactivate();
    EXPECT_TRUE(olta::sandbox::hasWarning(kForgetDeactivating, "kest::KestAssetDisplay::onDeactivate"));
    display.endDeactivating();
}

// An open step at destruction is worth a warning, while an active display may go as it is.
TEST_F(KestAssetDisplayProtocolTest, DestructorComplainsOfPendingStepsButNotOfBeingActive)
{
    struct Case {
        const char* name;
        Start start;
        bool warns;
    };
    for (const Case& c : {Case{"inactive", Start::Inactive, false}, Case{"active", Start::Active, false},
                          Case{"activating", Start::Activating, true}, Case{"deactivating", Start::Deactivating, true},
                          Case{"closing", Start::Closing, true}}) {
        SCOPED_TRACE(c.name);
        // Taken before bringTo, so the list may also hold a warning from reaching the state.
        // Starting from Activating gives the one about endActivating first and the destructor's
        // second, which is why the destructor's text is counted and the list is not compared
        // whole.
        const std::size_t warnings = warningMark();
        {
            // The inner scope makes the destructor run before the warnings are read.
            TestAssetDisplay display("d");
            bringTo(display, c.start);
        }
        const std::vector<std::wstring> after = warningsSince(warnings);
        // Exactly one is required for a complaint, so a destructor that logged the text twice
        // would fail the pending cases.
        const bool warned = std::count(after.begin(), after.end(), L"Failed to desctruct KestAssetDisplay!") == 1;
        EXPECT_EQ(warned, c.warns);
    }
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Failed to desctruct KestAssetDisplay!",
                                          "kest::KestAssetDisplay::~KestAssetDisplay"));
}

TEST_F(KestAssetDisplayProtocolTest, EqualityIsThatOfIdsBetweenAssetDisplaysOnly)
{
    // Answers for its own kind only, as a display of another add-in would.
    class ForeignDisplay : public IAssetDisplay {
    public:
        // Only the kind and the id matter to this test; the remaining overrides are there because
        // the interface demands them.
        kest::IProjectDisplay* onGetProjectDisplay() const override { return nullptr; }
        void onClose() override {}
        void onActivate() override {}
        void onDeactivate() override {}
        bool onIsActive() const override { return false; }
        const std::string& onGetId() const override { return m_id; }
        const std::wstring& onGetCaption() const override { return m_caption; }
        const std::wstring& onGetFullCaption() const override { return m_caption; }
        bool onEqual(const IAssetDisplay*) const override { return false; }
        QWidget* onGetWidget() const override { return nullptr; }

    private:
        // The same id as the display it is compared with, so that an answer based on the id alone
        // would wrongly be true.
        std::string m_id = "same";
        std::wstring m_caption;
    };
    TestAssetDisplay one("same");
    TestAssetDisplay other("same", L"another caption");
    TestAssetDisplay different("different");
    ForeignDisplay foreign;

    // Equal ids are enough even though the captions differ.
    EXPECT_TRUE(one.onEqual(&other));
    EXPECT_TRUE(one.onEqual(&one));
    EXPECT_FALSE(one.onEqual(&different));
    // A matching id does not help a display of another kind, and a null pointer gets a plain
    // false.
    EXPECT_FALSE(one.onEqual(&foreign));
    EXPECT_FALSE(one.onEqual(nullptr));
}

TEST_F(KestAssetDisplayProtocolTest, TypeIdentityAnswersForItsOwnKindAndTheInterfaces)
{
    TestAssetDisplay display("d");
    const IAssetDisplay& asInterface = display;
    EXPECT_STREQ(KestAssetDisplay::ClassType(), "KestAssetDisplay");
    // On C strings EXPECT_EQ compares addresses and EXPECT_STREQ characters. The type name must be
    // the very string held by UniqueString, not just one that reads the same.
    EXPECT_EQ(KestAssetDisplay::ClassType(), olta::UniqueString::Find("KestAssetDisplay")->GetContent());
    EXPECT_EQ(asInterface.ObjectKind(), KestAssetDisplay::ClassType());
    // The static_cast yields the address of that very base within the object. Bases of one object
    // may lie at different addresses, so each query is compared with the pointer of the type it
    // asked for.
    EXPECT_EQ(asInterface.QueryObject(KestAssetDisplay::ClassType()), static_cast<KestAssetDisplay*>(&display));
    EXPECT_EQ(asInterface.QueryObject(IAssetDisplay::ClassType()), static_cast<IAssetDisplay*>(&display));
    EXPECT_EQ(asInterface.QueryObject(nullptr), nullptr);
    // Asking for nothing or for a kind the display is not gives null, which callers rely on to
    // tell the kinds apart.
    EXPECT_EQ(asInterface.QueryObject(olta::UniqueString::Find("KestModelDisplay")->GetContent()), nullptr);
}

TEST_F(KestAssetDisplayProtocolTest, ANoticeCarriesTheDisplay)
{
    TestAssetDisplay display("d");
    IAssetDisplay* received = nullptr;
    // QueryObject gives null for arguments of another kind, so received changes only for an asset
    // display's notice.
    kest::sandbox::Receiver receiver(0, [&received](kest::INotificationCenterEventArgs* args) {
        if (auto* asset = static_cast<kest::AssetDisplayEventArgs*>(
                args->QueryObject(kest::AssetDisplayEventArgs::ClassType())))
            received = asset->assetDisplay();
    });
    display.notify(kest::AssetDisplayEventArgs::CaptionChanged);
    EXPECT_EQ(received, static_cast<IAssetDisplay*>(&display));
    // Read without a mark, so this covers everything recorded in the test: constructing the
    // display sent nothing, and notify sent type 5 once.
    EXPECT_EQ(displayNotices(0), std::vector<std::wstring>{assetNotice(5, "d")});
}

// ---- with a holder: a project display of a document opened through the platform ----

class KestAssetDisplayHeldTest : public kest::test::DisplayRoadTest {
protected:
    void SetUp() override
    {
        // The base has to be set up first, as manager() comes from it. A failed ASSERT in SetUp
        // makes GoogleTest skip the test body, so the tests can use project without checking it.
        DisplayRoadTest::SetUp();
        sample = std::make_unique<kest::test::SampleDocument>(L"项目一");
        uiDocument = olta::sandbox::openUiDocument(sample->document, sample->plan);
        ASSERT_NE(uiDocument, nullptr);
        project = manager()->activeProjectDisplay();
        ASSERT_NE(project, nullptr);
    }

    // Checks a new test display in; the project display then owns it.
    TestAssetDisplay* checkIn(const std::string& id, std::function<void(TestAssetDisplay&)> script = {})
    {
        // The script runs before the check-in, since the check-in itself already announces and
        // activates the display. A refusal leaves the display with the local owner, so null is
        // returned instead of a pointer that would outlive it.
        auto* display = new TestAssetDisplay(id);
        if (script)
            script(*display);
        olta::OwnerPtr<KestAssetDisplay> owner(display);
        if (!KestAssetDisplay::checkIn(owner))
            return nullptr;
        return display;
    }

    // The fixture owns only the sample document. The two pointers below are borrowed and never
    // deleted here.
    std::unique_ptr<kest::test::SampleDocument> sample;
    olta::sandbox::UiDocument* uiDocument = nullptr;
    kest::KestProjectDisplay* project = nullptr;
};

TEST_F(KestAssetDisplayHeldTest, CheckInAnnouncesActivatesAndPutsOnTop)
{
    // Opening the document in SetUp has already sent notices and refreshed the tools, so
    // everything here is measured against values taken first.
    const std::size_t notices = noticeMark();
    const int refreshes = kest::sandbox::frameworkCalls().refreshStatus;
    const int hotkeyResets = kest::sandbox::hotkeyPromptResets();
    TestAssetDisplay* display = checkIn("custom");
    ASSERT_NE(display, nullptr);

    // The plan view's tab stays active: a model display is never deactivated by a neighbour.
    EXPECT_EQ(displayNotices(0, notices),
              (std::vector<std::wstring>{assetNotice(1, "custom"), assetNotice(2, "custom")}));
    EXPECT_EQ(display->holder(), project);
    EXPECT_EQ(display->onGetProjectDisplay(), project);
    EXPECT_EQ(display->holdenCalls, 1);
    EXPECT_EQ(project->activeAssetDisplay(), display);
    EXPECT_EQ(project->assetDisplayById("custom"), display);
    EXPECT_TRUE(kest::test::displayOf(uiDocument->GetAllUiViews().front())->isActive());
    // Its activation told the framework to refresh its tools and forget the typed hot keys.
    EXPECT_EQ(kest::sandbox::frameworkCalls().refreshStatus, refreshes + 1);
    EXPECT_EQ(kest::sandbox::hotkeyPromptResets(), hotkeyResets + 1);
}

TEST_F(KestAssetDisplayHeldTest, ActivationDeactivatesTheTopNeighbourOnlyWhenItAgrees)
{
    // Both rounds run on one project display and their displays stay listed, hence separate ids
    // for each round: a repeated id would be refused at check-in.
    for (bool agrees : {true, false}) {
        SCOPED_TRACE(agrees ? "agrees" : "refuses");
        TestAssetDisplay* top = checkIn(agrees ? "top-a" : "top-r", [agrees](TestAssetDisplay& d) {
            d.canDeactivateProgrammatically = agrees;
        });
        TestAssetDisplay* other = checkIn(agrees ? "other-a" : "other-r");
        ASSERT_NE(top, nullptr);
        ASSERT_NE(other, nullptr);
        // The check-in has activated it, and onActivate on an active display does nothing, so it
        // has to be deactivated before it can be activated again below.
        other->onDeactivate();
        // From here on top must be active as well as on top: an inactive display ignores
        // onDeactivate, and the notice expected in the agreeing round would not come.
        project->setAtTheTop(top);
        ASSERT_EQ(project->activeAssetDisplay(), top);
        const std::size_t notices = noticeMark();
        // The activated notice comes before the holder's post-activation: the tools are not refreshed yet and
        // the display is not on top yet.
        const int refreshes = kest::sandbox::frameworkCalls().refreshStatus;
        const int hotkeyResets = kest::sandbox::hotkeyPromptResets();
        bool seenBeforePostActivation = false;
        // Looks at the state at the moment of the notice, which cannot be done after onActivate
        // has returned. It relies on the notice being already recorded when this receiver hears
        // it. The last display in the list is the one on top.
        kest::sandbox::Receiver receiver(0, [&](kest::INotificationCenterEventArgs*) {
            if (displayNotices(0).back() == assetNotice(2, other->onGetId()))
                seenBeforePostActivation = kest::sandbox::frameworkCalls().refreshStatus == refreshes &&
                                           kest::sandbox::hotkeyPromptResets() == hotkeyResets &&
                                           kest::test::assetDisplaysOf(project).back() == top;
        });

        other->onActivate();

        // Agreeing gives asset 3 for top followed by asset 2 for other; refusing gives asset 2 for
        // other alone.
        std::vector<std::wstring> expected;
        if (agrees)
            expected.push_back(assetNotice(3, top->onGetId()));
        expected.push_back(assetNotice(2, other->onGetId()));
        EXPECT_EQ(displayNotices(0, notices), expected);
        // A neighbour that refuses stays active underneath, so one project display can hold two
        // active displays at once.
        EXPECT_EQ(top->isActive(), !agrees);
        EXPECT_EQ(project->activeAssetDisplay(), other);
        EXPECT_TRUE(seenBeforePostActivation);
        EXPECT_EQ(kest::sandbox::frameworkCalls().refreshStatus, refreshes + 1);
        EXPECT_EQ(kest::sandbox::hotkeyPromptResets(), hotkeyResets + 1);
    }
}

TEST_F(KestAssetDisplayHeldTest, CheckInRefusalsLeaveTheCallerOwning)
{
    olta::OwnerPtr<KestAssetDisplay> empty;
    EXPECT_EQ(KestAssetDisplay::checkIn(empty), nullptr);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Failed to checkIn!", "kest::KestAssetDisplay::checkIn"));

    // Already held by someone.
    auto* held = new TestAssetDisplay("held");
    olta::OwnerPtr<KestAssetDisplay> heldOwner(held);
    // Only marks the display as held; ownership stays with heldOwner, which is exactly the
    // contradiction that checkIn has to turn down.
    held->setHolder(project);
    std::size_t warnings = warningMark();
    EXPECT_EQ(KestAssetDisplay::checkIn(heldOwner), nullptr);
    EXPECT_EQ(warningsSince(warnings), std::vector<std::wstring>{L"Failed to checkIn!"});
    EXPECT_EQ(heldOwner.get(), held);
    // A display that goes while it is held logs the destructor's complaint, so it is detached
    // again.
    held->setHolder(nullptr);

    // An id the project display already holds: refused without a word.
    ASSERT_NE(checkIn("taken"), nullptr);
    // Set by the display when it is destroyed. It shows that the refused check-in did not consume
    // the caller's object.
    bool destroyed = false;
    auto* duplicate = new TestAssetDisplay("taken");
    duplicate->destroyed = &destroyed;
    olta::OwnerPtr<KestAssetDisplay> duplicateOwner(duplicate);
    warnings = warningMark();
    const std::size_t notices = noticeMark();
    EXPECT_EQ(KestAssetDisplay::checkIn(duplicateOwner), nullptr);
    EXPECT_TRUE(warningsSince(warnings).empty());
    // The id is looked up before anything is announced: no created notice goes out for a display
    // that is then refused.
    EXPECT_TRUE(displayNotices(0, notices).empty());
    EXPECT_EQ(duplicateOwner.get(), duplicate);
    EXPECT_FALSE(destroyed);
}

// The holder is not passed to checkIn but found by it, so there may be none. Unlike a duplicate
// id, this refusal logs a warning; the display stays with its owner either way.
TEST_F(KestAssetDisplayHeldTest, CheckInNeedsAnActiveProjectDisplayOfTheMainWindow)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"no active project display", [] { olta::sandbox::closeEverything(); }},
        {"no main window", [this] { window.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        auto* display = new TestAssetDisplay("late");
        olta::OwnerPtr<KestAssetDisplay> owner(display);
        const std::size_t warnings = warningMark();
        EXPECT_EQ(KestAssetDisplay::checkIn(owner), nullptr);
        EXPECT_EQ(warningsSince(warnings), std::vector<std::wstring>{L"Failed to checkIn!"});
        EXPECT_EQ(owner.get(), display);
    }
}

TEST_F(KestAssetDisplayHeldTest, SetHolderAttachesOnceAndDetachesOnce)
{
    // Lives on the stack, so it must be attached with setHolder and not checked in, which would
    // hand over ownership.
    TestAssetDisplay display("free");
    const std::size_t warnings = warningMark();
    // Detaching a display that has no holder is refused: a warning, and no call of the hook for
    // losing one.
    display.setHolder(nullptr);
    EXPECT_EQ(warningsSince(warnings), std::vector<std::wstring>{L"Failed to setHolder!"});
    EXPECT_EQ(display.unholdenCalls, 0);

    display.setHolder(project);
    EXPECT_TRUE(display.isHolden());
    EXPECT_EQ(display.holdenCalls, 1);
    // Even the same holder is refused a second time, and the hook is not called again.
    display.setHolder(project);
    EXPECT_EQ(display.holdenCalls, 1);
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Failed to setHolder!", "kest::KestAssetDisplay::setHolder"));

    // A copy believes it is held too, and says so when it goes held.
    {
        // The copy takes over the pointer to the holder, so it needs its own detaching before it
        // goes. That does not touch the original, which is still detached on its own below.
        TestAssetDisplay copy(display);
        EXPECT_EQ(copy.holder(), project);
        copy.setHolder(nullptr);
    }
    {
        const std::size_t before = warningMark();
        { TestAssetDisplay copy(display); }
        EXPECT_EQ(warningsSince(before), std::vector<std::wstring>{L"Failed to desctruct KestAssetDisplay!"});
    }

    display.setHolder(nullptr);
    EXPECT_FALSE(display.isHolden());
    EXPECT_EQ(display.unholdenCalls, 1);
}

TEST_F(KestAssetDisplayHeldTest, AFinishedCloseIsAnnouncedByTheHolderToo)
{
    TestAssetDisplay* display = checkIn("closing");
    ASSERT_NE(display, nullptr);
    const std::size_t notices = noticeMark();
    // The display is active at this point, yet no deactivated notice precedes the closed one:
    // closing leaves the active state alone.
    display->onClose();
    EXPECT_EQ(displayNotices(0, notices),
              (std::vector<std::wstring>{assetNotice(4, "closing"), kest::test::projectNotice(7, L"项目一")}));
    // The holder takes a closed display out only when the platform says so; this one stays listed.
    EXPECT_EQ(project->assetDisplayById("closing"), display);
}

struct CheckOutCase {
    const char* name;
    std::function<void(TestAssetDisplay&)> script;
    // In order of arrival. Type 4 comes from the display and 7 from its project display.
    std::vector<int> closeNotices;  // what follows the deactivation
};

// Whatever the close hook answers, checking out deactivates, announces the close exactly once and
// destroys the display. The last case guards the "once": the display has already sent its closed
// notice by itself when checkOut goes on.
TEST_F(KestAssetDisplayHeldTest, CheckOutAlwaysAnnouncesTheCloseBeforeTheDisplayGoes)
{
    const CheckOutCase cases[] = {
        {"close finished at once", [](TestAssetDisplay&) {}, {4, 7}},
        {"close pending", [](TestAssetDisplay& d) { d.closeAnswer = false; }, {4, 7}},
        {"close declined", [](TestAssetDisplay& d) { d.continueToClose = false; }, {4, 7}},
        {"close finished by its own event", [](TestAssetDisplay& d) {
             d.closeAnswer = false;
             d.whileClosing = [](TestAssetDisplay& self) { self.endClosing(); };
         }, {4, 7}},
    };
    int index = 0;
    for (const CheckOutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // out0, out1 and so on, kept in a string of its own because the id is still needed after
        // the display is gone.
        const std::string id = "out" + std::to_string(index++);
        bool destroyed = false;
        // The reference captures are sound since the script runs inside checkIn, and destroyed
        // outlives the display, which is destroyed within the same round.
        TestAssetDisplay* display = checkIn(id, [&](TestAssetDisplay& d) {
            d.destroyed = &destroyed;
            c.script(d);
        });
        ASSERT_NE(display, nullptr);
        const std::size_t notices = noticeMark();
        const std::size_t warnings = warningMark();

        // The display is gone when this returns, so nothing below may use the pointer; only the
        // flag, the id and the records are read.
        display->checkOut();

        EXPECT_TRUE(destroyed);
        std::vector<std::wstring> expected{assetNotice(3, id)};
        // For "close pending" this builds asset 3 out1, asset 4 out1 and then project 7 项目一.
        for (int type : c.closeNotices)
            expected.push_back(type == 7 ? kest::test::projectNotice(7, L"项目一") : assetNotice(type, id));
        EXPECT_EQ(displayNotices(0, notices), expected);
        // The destructor complains of a display that is still held or has a close pending, so
        // silence shows that checkOut cleared both first.
        EXPECT_TRUE(warningsSince(warnings).empty());
        EXPECT_EQ(project->assetDisplayById(id), nullptr);
    }
}

// Without a holder there is nobody to give the display up. checkOut must stop at the warning and
// neither close nor destroy it, as this one is on the stack.
TEST_F(KestAssetDisplayHeldTest, CheckOutOfADetachedDisplayDoesNothing)
{
    TestAssetDisplay display("free");
    display.checkOut();
    EXPECT_TRUE(olta::sandbox::hasWarning(L"Failed to checkOut!", "kest::KestAssetDisplay::checkOut"));
    EXPECT_EQ(display.doCloseCalls, 0);
}

// ---- receivers that act from inside an asset display's notice ----

using kest::test::ReceiverAct;
using kest::test::ReceiverCase;
using kest::test::ReceiverRoad;
using kest::test::ReceiverRoadTest;

// Each road pairs one notice, given by type and id, with an action that makes it come. The flag is
// false just for the road that opens the main document itself; the others work on one that is
// already open.
std::vector<ReceiverRoad> assetNoticeRoads()
{
    auto asset = [](int type, const char* id) { return kest::test::NoticeToActOn{true, type, id, {}}; };
    return {
        {"created, first view of a document", asset(1, "2-2"), false,
         [](ReceiverRoadTest& t) { t.mainDocument = olta::sandbox::openUiDocument(t.main->document, t.main->plan); }},
        {"created, another view", asset(1, "2-5"), true,
         [](ReceiverRoadTest& t) { olta::sandbox::openUiView(t.mainDocument, t.main->plan); }},
        {"created, checked in", asset(1, "custom"), true, [](ReceiverRoadTest& t) { t.checkIn("custom"); }},
        {"activated", asset(2, "2-3"), true, [](ReceiverRoadTest& t) { t.mainTab(1)->onActivate(); }},
        {"activated, checked in", asset(2, "custom"), true, [](ReceiverRoadTest& t) { t.checkIn("custom"); }},
        {"deactivated, another view activated", asset(3, "2-4"), true,
         [](ReceiverRoadTest& t) { t.mainTab(1)->onActivate(); }},
        {"deactivated, a neighbour activated", asset(3, "custom"), true,
         [](ReceiverRoadTest& t) {
             // The check-in activates custom, and activating the other tab then deactivates it,
             // which sends the notice this road waits for.
             t.checkIn("custom");
             t.mainTab(1)->onActivate();
         }},
        {"deactivated with its document", asset(3, "2-4"), true,
         [](ReceiverRoadTest& t) { t.projectOf(t.backgroundDocument)->onActivate(); }},
        {"closed", asset(4, "2-4"), true, [](ReceiverRoadTest& t) { t.mainTab(2)->onClose(); }},
        {"caption changed", asset(5, "2-2"), true, [](ReceiverRoadTest& t) { t.main->document->rename(L"新名"); }},
    };
}

class KestAssetDisplayReceiverTest : public ReceiverRoadTest {};

// The cases refer to a road by the text of its name, so a road renamed above has to be renamed in
// its cases too.
TEST_P(KestAssetDisplayReceiverTest, TheDisplaysSurviveAReceiverThatActsOnTheNotice)
{
    run(assetNoticeRoads());
}

using Ids = std::vector<std::string>;
using Notices = std::vector<std::wstring>;

// Ids expected to remain listed when only the tab acted on goes. The tabs of 项目二 begin with 2, so
// closing that document leaves 1-1 alone.
const Ids kAllMain{"1-1", "2-2", "2-3", "2-4"};
// Whenever 项目二 closes, 项目一 is active again.
const Notices kMainClosed{L"project 5 项目二", L"project 2 项目一", L"asset 2 1-1"};

// Each row gives the road, the act, the ids left and the notices that follow the one acted on,
// which is not repeated. On "activated", CheckOut first sends asset 3 2-3 because the tab is
// active by then, while CloseTab goes straight to asset 4. On "created, another view", CheckOut
// sends no asset 3 for 2-5, which was not active yet. The custom display was not opened as a
// platform view, so its roads have no CloseViewThroughPlatform row.
const ReceiverCase kAssetReceiverCases[] = {
    // The only view's tab closes the whole document; so does checking its display out.
    {"created, first view of a document", ReceiverAct::CloseTab, {"1-1"}, {L"asset 4 2-2", L"project 5 项目二"}},
    {"created, first view of a document", ReceiverAct::CloseViewThroughPlatform, {"1-1"},
     {L"asset 4 2-2", L"project 5 项目二"}},
    {"created, first view of a document", ReceiverAct::CloseDocument, {"1-1"}, {L"asset 4 2-2", L"project 5 项目二"}},
    {"created, first view of a document", ReceiverAct::CheckOut, {"1-1"}, {L"asset 4 2-2", L"project 5 项目二"}},
    // The document does not list the view yet: it cannot close, and its activation still comes.
    {"created, another view", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3", "2-4", "2-5"},
     {L"asset 3 2-4", L"asset 2 2-5"}},
    {"created, another view", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3", "2-4", "2-5"},
     {L"asset 3 2-4", L"asset 2 2-5"}},
    {"created, another view", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"created, another view", ReceiverAct::CheckOut, kAllMain, {L"asset 4 2-5", L"asset 3 2-4"}},
    // A finished close of another add-in's display leaves it listed: it is still activated.
    {"created, checked in", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3", "2-4", "custom"},
     {L"asset 4 custom", L"project 7 项目二", L"asset 2 custom"}},
    {"created, checked in", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"created, checked in", ReceiverAct::CheckOut, kAllMain, {L"asset 4 custom", L"project 7 项目二"}},
    {"activated", ReceiverAct::CloseTab, {"1-1", "2-2", "2-4"}, {L"asset 4 2-3", L"project 7 项目二"}},
    {"activated", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-4"}, {L"asset 4 2-3", L"project 7 项目二"}},
    {"activated", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"activated", ReceiverAct::CheckOut, {"1-1", "2-2", "2-4"}, {L"asset 3 2-3", L"asset 4 2-3", L"project 7 项目二"}},
    {"activated, checked in", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3", "2-4", "custom"},
     {L"asset 4 custom", L"project 7 项目二"}},
    {"activated, checked in", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"activated, checked in", ReceiverAct::CheckOut, kAllMain,
     {L"asset 3 custom", L"asset 4 custom", L"project 7 项目二"}},
    // The other view's activation still comes.
    {"deactivated, another view activated", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 项目二", L"asset 2 2-3"}},
    {"deactivated, another view activated", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 项目二", L"asset 2 2-3"}},
    {"deactivated, another view activated", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"deactivated, another view activated", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 7 项目二", L"asset 2 2-3"}},
    {"deactivated, a neighbour activated", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3", "2-4", "custom"},
     {L"asset 4 custom", L"project 7 项目二", L"asset 2 2-3"}},
    {"deactivated, a neighbour activated", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"deactivated, a neighbour activated", ReceiverAct::CheckOut, kAllMain,
     {L"asset 4 custom", L"project 7 项目二", L"asset 2 2-3"}},
    // The other document's activation still comes.
    {"deactivated with its document", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 3 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"deactivated with its document", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 3 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"deactivated with its document", ReceiverAct::CloseDocument, {"1-1"}, kMainClosed},
    {"deactivated with its document", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"},
     {L"asset 4 2-4", L"project 3 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    // The view is closing already: a second close finds it no more; its holder still announces it.
    {"closed", ReceiverAct::CloseTab, {"1-1", "2-2", "2-3"}, {L"project 7 项目二"}},
    {"closed", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-2", "2-3"}, {L"project 7 项目二"}},
    {"closed", ReceiverAct::CloseDocument, {"1-1"},
     {L"asset 4 2-2", L"asset 4 2-3", L"project 5 项目二", L"project 2 项目一", L"asset 2 1-1"}},
    {"closed", ReceiverAct::CheckOut, {"1-1", "2-2", "2-3"}, {L"asset 4 2-4", L"project 7 项目二"}},
    // The walk over the captions goes on with the tabs that are left.
    {"caption changed", ReceiverAct::CloseTab, {"1-1", "2-3", "2-4"},
     {L"asset 4 2-2", L"project 7 新名", L"asset 5 2-3", L"asset 5 2-4"}},
    {"caption changed", ReceiverAct::CloseViewThroughPlatform, {"1-1", "2-3", "2-4"},
     {L"asset 4 2-2", L"project 7 新名", L"asset 5 2-3", L"asset 5 2-4"}},
    {"caption changed", ReceiverAct::CloseDocument, {"1-1"}, {L"project 5 新名", L"project 2 项目一", L"asset 2 1-1"}},
    {"caption changed", ReceiverAct::CheckOut, {"1-1", "2-3", "2-4"},
     {L"asset 4 2-2", L"project 7 新名", L"asset 5 2-3", L"asset 5 2-4"}},
};

// GoogleTest wants unique names made of ASCII letters, digits and underscores. The road texts
// contain spaces and commas, so a function has to make the names.
INSTANTIATE_TEST_SUITE_P(Notices, KestAssetDisplayReceiverTest, ::testing::ValuesIn(kAssetReceiverCases),
                         kest::test::receiverCaseName);

} // namespace
