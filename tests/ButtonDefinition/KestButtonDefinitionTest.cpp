// Toolbar buttons bound to platform commands: the click (missing command, journal, pre-click hook, executing
// mark, launch), the command override and the refresh pass's mirror.
#include "ButtonDefinition/KestButtonDefinition.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/DebugModes.h>
#include <kest/ItemEvent.h>
#include <kest/MainToolbar.h>
#include <kest/ToolDefinition.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tools.h>
#include <olta/StringUtil.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QMainWindow>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <ostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using kest::KestButtonDefinition;
using olta::CommandParameters;
using olta::CommandParameterValue;
namespace ksb = kest::sandbox;
namespace osb = olta::sandbox;

// Drives the button definition through two sandboxes, one for the toolbar framework and one for
// the command platform. A test usually registers a command, builds a HookedButton on the same id,
// clicks the tool or runs a refresh pass, and then reads what the sandboxes recorded: boards,
// journal records, launches, marks and warnings. The fixture's toolbar, group and entry give a
// click its location. Tool and command meet only through the id string, so both must be spelled
// alike. The records are shared through free functions, so a test that counts them over several
// cases has to reset both sandboxes in between.
const olta::CommandParameters kHookParameters{{L"Hook", CommandParameterValue(L"toolbar")}};

// Reaches the protected hook: records each call and fills the parameters it is asked to.
class HookedButton : public KestButtonDefinition {
public:
    // Fixes the checkable flag at false and passes withoutCommand on as the base's third argument,
    // so a test varies only the id and whether a command stands behind the button.
    explicit HookedButton(const wchar_t* id, bool withoutCommand = false)
        : KestButtonDefinition(id, false, withoutCommand, L"按钮", L"提示", L":/icon/button") {}

    // The parameters are held by value, so they still show what the hook was given after it has
    // added its own.
    struct Call {
        const olta::UniqueString* location;
        CommandParameters parametersOnEntry;
    };
    std::vector<Call> calls;
    // Stays empty unless a test fills it, in which case the hook leaves the parameters as they
    // came.
    CommandParameters toAdd;

protected:
    // The call is stored before the insert; in the other order parametersOnEntry would already
    // contain toAdd and the check that it is empty on entry would fail.
    void onPreClicked(const olta::UniqueString* location, CommandParameters& parameters) override
    {
        calls.push_back({location, parameters});
        parameters.insert(toAdd.begin(), toAdd.end());
    }
};

// Looks the tool up by id and asks it for its button side. The cast relies on the class type given
// to QueryObject being the one cast to. Null means that no tool has the id, which is also the
// result once the owning definition is gone, so the pointer must not be kept beyond it.
kest::ButtonToolDefinition* frameworkTool(const std::wstring& id)
{
    kest::ToolDefinition* tool = kest::ToolDefinitionManager::get()->toolDefinitionBy(id);
    return tool ? static_cast<kest::ButtonToolDefinition*>(tool->QueryObject(kest::ButtonToolDefinition::ClassType()))
                : nullptr;
}

// The returned pointer lets a test change visible, enabled or hasCommandData after registration.
// The lambda takes throws by value because it runs long after this function has returned.
osb::FunctionCommand* registerCommand(const std::wstring& id, bool throws = false)
{
    return osb::registerCommand(id, [throws](const CommandParameters&) -> olta::OwnerPtr<olta::IAction> {
        if (throws)
            throw std::runtime_error("the command failed");
        // An empty owner means that the command ran but started no action.
        return {};
    });
}

// Expects exactly two marks in order: set without a location, then cleared at clearedAt. A toolbar
// click on Test.Launch gives {Test.Launch, executing, null} and then {Test.Launch, not executing,
// toolbarKey}. Locations are compared as pointers, not by their text.
bool sameMarks(const std::vector<ksb::ExecutingMark>& marks, const std::wstring& id,
               const olta::UniqueString* clearedAt)
{
    return marks.size() == 2 && marks[0].commandId == id && marks[0].executing && marks[0].location == nullptr &&
           marks[1].commandId == id && !marks[1].executing && marks[1].location == clearedAt;
}

// Holds an item chain in which entry lies in group and group in toolbar, so that a click on entry
// can be traced up to toolbarKey.
class KestButtonDefinitionTest : public kest::test::SandboxTest {
protected:
    // The members are built in the order of declaration, and each one uses the one before it, so
    // this order has to stay.
    const olta::UniqueString* toolbarKey = olta::UniqueString::Find("Test.Toolbar");
    kest::Item toolbar{toolbarKey};
    kest::Item group{&toolbar};
    kest::Item entry{&group};
};

TEST_F(KestButtonDefinitionTest, OwnsTheFrameworkButtonToolUnderItsIdWhileItLives)
{
    {
        // The two buttons carry opposite flags: this one is checkable and unchecked, the next is
        // not checkable and checked. Mixing up the two flags would therefore fail on both.
        KestButtonDefinition plain(L"Test.Build", true, false, L"标题", L"提示", L":/icon/a");
        KestButtonDefinition twoFaced(L"Test.Build2", false, false, L"标题", L"提示", L":/icon/a", L"已选", L"已选提示",
                                      L":/icon/b", true);
        kest::ButtonToolDefinition* tool = frameworkTool(L"Test.Build");
        ASSERT_NE(tool, nullptr);
        EXPECT_EQ(tool->info().caption(), L"标题");
        EXPECT_EQ(tool->info().tooltip(), L"提示");
        EXPECT_EQ(tool->info().iconPath(), L":/icon/a");
        // No second caption, tooltip or icon was passed, so the checked face stays empty.
        EXPECT_TRUE(tool->checkedInfo().isEmpty());
        EXPECT_TRUE(tool->buttonControl()->isCheckable()) << "the first flag is the framework tool's";
        EXPECT_FALSE(tool->buttonControl()->isChecked());

        kest::ButtonToolDefinition* second = frameworkTool(L"Test.Build2");
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(second->checkedInfo().caption(), L"已选");
        EXPECT_EQ(second->checkedInfo().tooltip(), L"已选提示");
        EXPECT_EQ(second->checkedInfo().iconPath(), L":/icon/b");
        EXPECT_FALSE(second->buttonControl()->isCheckable());
        EXPECT_TRUE(second->buttonControl()->isChecked()) << "the last flag is the framework tool's";
        EXPECT_TRUE(plain.overriddenCommandId().empty());
    }
    // The inner scope has destroyed both definitions, and their tools must have left the manager
    // with them.
    EXPECT_EQ(kest::ToolDefinitionManager::get()->toolDefinitionBy(L"Test.Build"), nullptr);
    EXPECT_EQ(kest::ToolDefinitionManager::get()->toolDefinitionBy(L"Test.Build2"), nullptr);
}

// A command that nobody registered: the board tells the user, and nothing else happens.
TEST_F(KestButtonDefinitionTest, AMissingCommandShowsTheBoardAndLaunchesNothing)
{
    // Null in registered means that no command exists at all, and null in override leaves the
    // button on its own id.
    struct Case {
        const char* name;
        const wchar_t* id;
        const wchar_t* registered;  // a command of another id that exists
        const wchar_t* override;
        bool fromToolbar;
        std::wstring text;
    };
    const Case cases[] = {
        {"ownId", L"Test.Missing", nullptr, nullptr, false, L"Test.Missing命令没有实现!"},
        {"fromToolbar", L"Test.Missing", nullptr, nullptr, true, L"Test.Missing命令没有实现!"},
        {"override", L"Test.Own", L"Test.Own", L"Test.Gone", true, L"Test.Gone命令没有实现!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both sandboxes start afresh for each row, since the checks below count exactly one
        // board. The button of the row before is already destroyed, which lets two rows use
        // Test.Missing.
        osb::reset();
        ksb::reset();
        // In the override row the button's own command does exist, so a board naming Test.Gone
        // proves that the override is looked up and the own id is not used as a fallback.
        if (c.registered)
            registerCommand(c.registered);
        HookedButton button(c.id);
        button.toAdd = kHookParameters;
        if (c.override)
            button.overrideCommandId(c.override);

        // The click counts as delivered even though the command is missing; the failure shows only
        // on the board.
        EXPECT_TRUE(c.fromToolbar ? ksb::clickTool(c.id, &entry) : ksb::clickTool(c.id));

        ASSERT_EQ(ksb::messageBoards().size(), 1u);
        const ksb::MessageBoardRecord& board = ksb::messageBoards()[0];
        EXPECT_EQ(board.title, L"命令启动失败");
        EXPECT_EQ(board.text, c.text);
        EXPECT_EQ(board.buttons, std::vector<std::wstring>{L"确定"});
        EXPECT_EQ(board.kind, 0);
        EXPECT_EQ(board.width, 300);
        EXPECT_EQ(board.height, 150);
        EXPECT_EQ(board.placement, 0);
        EXPECT_TRUE(button.calls.empty()) << "the hook is not called";
        // The lookup comes before the journal, the hook and the mark, so a failed lookup leaves no
        // trace in any of them.
        EXPECT_TRUE(osb::journalRecords().empty());
        EXPECT_TRUE(osb::commandsExecuted().empty());
        EXPECT_TRUE(ksb::executingMarks().empty());
    }
}

// The table also holds an entry for the id itself. The board must still show the raw id, joined to
// the translated rest: "Test.Missing" followed by " is not implemented!".
TEST_F(KestButtonDefinitionTest, TheBoardsTextsAreTranslatedButNotTheId)
{
    osb::loadTranslationTable(L"VarnelExtension", {{L"命令启动失败", L"Launch failed"},
                                                   {L"命令没有实现!", L" is not implemented!"},
                                                   {L"确定", L"OK"},
                                                   {L"Test.Missing", L"translated id"}});
    HookedButton button(L"Test.Missing");
    ksb::clickTool(L"Test.Missing");
    ASSERT_EQ(ksb::messageBoards().size(), 1u);
    EXPECT_EQ(ksb::messageBoards()[0].title, L"Launch failed");
    EXPECT_EQ(ksb::messageBoards()[0].text, L"Test.Missing is not implemented!");
    EXPECT_EQ(ksb::messageBoards()[0].buttons, std::vector<std::wstring>{L"OK"});
}

TEST_F(KestButtonDefinitionTest, AnAnsweredBoardStillLaunchesNothing)
{
    HookedButton button(L"Test.Missing");
    // Counts the driver's runs, because the expectation inside it would pass unnoticed if the
    // driver were never called.
    int driven = 0;
    // The driver answers the board while the click is still under way, so this covers what the
    // click does after the board has closed.
    ksb::setMessageBoardDriver([&](kest::MessageBoard& board) {
        ++driven;
        EXPECT_TRUE(ksb::pressMessageBoardButton(board, 0));
    });
    ksb::clickTool(L"Test.Missing", &entry);
    EXPECT_EQ(driven, 1);
    EXPECT_EQ(ksb::messageBoards().at(0).answer, 0);
    EXPECT_TRUE(button.calls.empty());
    EXPECT_TRUE(osb::commandsExecuted().empty());
}

// The first four flags set up the click; record and launched are what it must lead to.
struct JournalCase {
    const char* name;
    bool journalFlag;
    bool switchOn;
    bool hasCommandData;
    // Matters only when a record is asked for, that is with the journal flag on and the switch
    // off.
    bool creationFails;
    enum class Record { None, Record, Start } record;
    bool launched;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print the row when a case
// fails.
void PrintTo(const JournalCase& c, std::ostream* os)
{
    // Indexed by the value of Record, so the order here must follow the enum.
    static const char* const records[] = {"none", "record", "start"};
    *os << std::boolalpha << "{journal flag " << c.journalFlag << ", switch on " << c.switchOn
        << ", command data " << c.hasCommandData << ", creation fails " << c.creationFails << ", expects "
        << records[static_cast<int>(c.record)] << ", launched " << c.launched << "}";
}


class KestButtonDefinitionJournalTest : public KestButtonDefinitionTest,
                                        public ::testing::WithParamInterface<JournalCase> {};

// A record is due when the journal flag is on and the switch is off, and command data turns it
// into a start record. If a due record can't be created, the click ends with a warning; if none is
// due, the creation failure is never met and the launch goes on.
TEST_P(KestButtonDefinitionJournalTest, RecordsTheClickOnlyWhenTheFrameworkAsksAndTheSwitchIsOff)
{
    const JournalCase& c = GetParam();
    osb::FunctionCommand* command = registerCommand(L"Test.Journal");
    command->hasCommandData = c.hasCommandData;
    osb::setJournalDataCreationFails(c.creationFails);
    olta::DEBUG_MODE_Family_RecordQtCanvasKeyReleaseEvent.SetEnabled(c.switchOn);
    HookedButton button(L"Test.Journal");
    button.toAdd = kHookParameters;
    // The flag belongs to the framework's tool, which exists only once the button has been built.
    frameworkTool(L"Test.Journal")->setJournalEnabled(c.journalFlag);

    ksb::clickTool(L"Test.Journal", &entry);

    const auto& records = osb::journalRecords();
    if (c.record == JournalCase::Record::None) {
        EXPECT_TRUE(records.empty());
    } else {
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].commandName, L"Test.Journal");
        EXPECT_EQ(records[0].started, c.record == JournalCase::Record::Start);
        // The hook has parameters to add in every row, so an empty record shows that they are not
        // part of what is journalled.
        EXPECT_TRUE(records[0].parameters.empty()) << "the record does not carry the hook's parameters";
    }
    // Tied to launched rather than to creationFails: recordFailsUnasked and recordFailsSwitchOn
    // have creation failing too, yet they must launch without this warning.
    const bool warned = osb::hasWarning(L"CREATE_JOURNAL_DATA(IJournalCommandData, JOURNAL_COMMAND_DATA)返回空指针",
                                        "kest::KestButtonDefinitionImpl::onClicked");
    EXPECT_EQ(warned, !c.launched);
    EXPECT_EQ(button.calls.size(), c.launched ? 1u : 0u) << "a failed record ends the click before the hook";
    ASSERT_EQ(osb::commandsExecuted().size(), c.launched ? 1u : 0u);
    if (c.launched) {
        EXPECT_EQ(osb::commandsExecuted()[0].parameters, kHookParameters);
    }
    // The mark is set only after the journal step has succeeded, so a click that ends there has
    // nothing to clear.
    EXPECT_EQ(ksb::executingMarks().empty(), !c.launched);
}

// The last three rows all have creation failing and differ only in the flag and the switch; only
// recordFails, with the flag on and the switch off, stops the launch.
INSTANTIATE_TEST_SUITE_P(
    Branches, KestButtonDefinitionJournalTest,
    ::testing::Values(JournalCase{"recorded", true, false, false, false, JournalCase::Record::Record, true},
                      JournalCase{"recordedAtStart", true, false, true, false, JournalCase::Record::Start, true},
                      JournalCase{"flagClear", false, false, false, false, JournalCase::Record::None, true},
                      JournalCase{"switchOn", true, true, true, false, JournalCase::Record::None, true},
                      JournalCase{"recordFails", true, false, false, true, JournalCase::Record::None, false},
                      JournalCase{"recordFailsUnasked", false, false, false, true, JournalCase::Record::None, true},
                      JournalCase{"recordFailsSwitchOn", true, true, false, true, JournalCase::Record::None, true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Pairs the way a click arrives with whether the command throws.
struct LaunchCase {
    const char* name;
    enum class Event { None, FromEntry, WithoutSender } event;
    bool throws;
};
// The array follows the order of Event, whose value is the index.
void PrintTo(const LaunchCase& c, std::ostream* os)
{
    static const char* const events[] = {"no item event", "from the toolbar", "item event without sender"};
    *os << "{" << events[static_cast<int>(c.event)] << (c.throws ? ", the command throws" : "") << "}";
}


class KestButtonDefinitionLaunchTest : public KestButtonDefinitionTest,
                                       public ::testing::WithParamInterface<LaunchCase> {};

// The hook fills what the launch gets, and the executing mark is set around the launch however it ends.
TEST_P(KestButtonDefinitionLaunchTest, TheHookFillsTheLaunchAndTheMarkIsClearedAfterIt)
{
    const LaunchCase& c = GetParam();
    registerCommand(L"Test.Launch", c.throws);
    HookedButton button(L"Test.Launch");
    button.toAdd = kHookParameters;

    // Kept in a lambda so that the same click can be checked either for its result or for the
    // exception that leaves it.
    auto click = [&] {
        switch (c.event) {
        case LaunchCase::Event::None:
            return ksb::clickTool(L"Test.Launch");
        case LaunchCase::Event::FromEntry:
            return ksb::clickTool(L"Test.Launch", &entry);
        // Passing nullptr is not the same as leaving the argument out: here an item event exists
        // but names no sender.
        case LaunchCase::Event::WithoutSender:
            return ksb::clickTool(L"Test.Launch", nullptr);
        }
        return false;
    };
    // The command's exception must reach the caller of the click; the checks below then run for
    // both outcomes.
    if (c.throws)
        EXPECT_THROW(click(), std::runtime_error);
    else
        EXPECT_TRUE(click());

    // Only a click with a sender has a location to report, so the other two kinds launch without
    // calling the hook.
    const bool hooked = c.event == LaunchCase::Event::FromEntry;
    ASSERT_EQ(button.calls.size(), hooked ? 1u : 0u);
    if (hooked) {
        EXPECT_EQ(button.calls[0].location, toolbarKey) << "the key of the toolbar that holds the item";
        EXPECT_TRUE(button.calls[0].parametersOnEntry.empty());
    }
    // The launch is recorded even when the command throws, so the count is one in every row.
    ASSERT_EQ(osb::commandsExecuted().size(), 1u);
    EXPECT_EQ(osb::commandsExecuted()[0].commandId, L"Test.Launch");
    EXPECT_EQ(osb::commandsExecuted()[0].kind, osb::CommandCall::Kind::SendWithParameters);
    EXPECT_EQ(osb::commandsExecuted()[0].parameters, hooked ? kHookParameters : CommandParameters());
    // Clearing carries the toolbar's key when the click came from there and null otherwise, also
    // in the rows that throw.
    EXPECT_TRUE(sameMarks(ksb::executingMarks(), L"Test.Launch", hooked ? toolbarKey : nullptr));
    EXPECT_TRUE(ksb::executingCommands().empty());
}

INSTANTIATE_TEST_SUITE_P(Clicks, KestButtonDefinitionLaunchTest,
                         ::testing::Values(LaunchCase{"noItemEvent", LaunchCase::Event::None, false},
                                           LaunchCase{"fromToolbar", LaunchCase::Event::FromEntry, false},
                                           LaunchCase{"eventWithoutSender", LaunchCase::Event::WithoutSender, false},
                                           LaunchCase{"noItemEventThrows", LaunchCase::Event::None, true},
                                           LaunchCase{"fromToolbarThrows", LaunchCase::Event::FromEntry, true}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The command copies the list of executing commands from within its own run, the only moment at
// which its id should be on it. After the click the list must be empty again.
TEST_F(KestButtonDefinitionTest, TheCommandIsMarkedExecutingWhileItRuns)
{
    std::vector<std::wstring> runningInside;
    osb::registerCommand(L"Test.Running", [&](const CommandParameters&) {
        runningInside = ksb::executingCommands();
        return olta::OwnerPtr<olta::IAction>();
    });
    HookedButton button(L"Test.Running");
    ksb::clickTool(L"Test.Running");
    EXPECT_EQ(runningInside, std::vector<std::wstring>{L"Test.Running"});
    EXPECT_TRUE(ksb::executingCommands().empty());
}

// Uses one button whose command is registered and one whose command is not. Neither click may look
// a command up, which is why the second shows no board.
TEST_F(KestButtonDefinitionTest, AButtonWithoutCommandOnlyCallsTheHookButStillMirrors)
{
    osb::FunctionCommand* command = registerCommand(L"Test.NoCommand");
    command->visible = false;
    command->enabled = false;
    HookedButton button(L"Test.NoCommand", true);
    HookedButton unregistered(L"Test.NoCommandMissing", true);

    EXPECT_TRUE(ksb::clickTool(L"Test.NoCommand", &entry));
    EXPECT_TRUE(ksb::clickTool(L"Test.NoCommand"));
    EXPECT_TRUE(ksb::clickTool(L"Test.NoCommandMissing", &entry));
    ASSERT_EQ(button.calls.size(), 1u) << "only the click from a toolbar reaches the hook";
    EXPECT_EQ(button.calls[0].location, toolbarKey);
    EXPECT_EQ(unregistered.calls.size(), 1u);
    // Checks all command calls rather than just the executed ones, so a mere lookup would fail
    // here too.
    EXPECT_TRUE(osb::commandCalls().empty()) << "no lookup, no launch";
    EXPECT_TRUE(osb::journalRecords().empty());
    EXPECT_TRUE(ksb::executingMarks().empty());
    EXPECT_TRUE(ksb::messageBoards().empty());

    // Runs after the click checks so that nothing the refresh does can enter their counts. Both
    // flags of the command were set to false above, and the control must take them over although
    // clicks ignore the command.
    kest::Utility::refreshStatus();
    kest::ButtonControl* control = ksb::buttonControlOf(L"Test.NoCommand");
    EXPECT_FALSE(control->isVisible());
    EXPECT_FALSE(control->isEnabled());
}

// Own and overriding command differ in visibility, and the running action has the overriding id,
// so each refresh shows which of the two ids was used.
TEST_F(KestButtonDefinitionTest, AnOverrideStandsForTheButtonsOwnIdUntilItIsCleared)
{
    osb::FunctionCommand* own = registerCommand(L"Test.Own");
    osb::FunctionCommand* over = registerCommand(L"Test.Over");
    over->visible = false;
    HookedButton button(L"Test.Own");
    kest::ButtonControl* control = ksb::buttonControlOf(L"Test.Own");

    button.overrideCommandId(L"Test.Over");
    EXPECT_EQ(button.overriddenCommandId(), L"Test.Over");
    // Hands the stored value back to its own setter, which must not lose it on the way.
    button.overrideCommandId(button.overriddenCommandId());
    EXPECT_EQ(button.overriddenCommandId(), L"Test.Over") << "assigning the override to itself changes nothing";
    osb::setCurrentAction(olta::MakeOwner<osb::TestAction>(L"Test.Over", L""));
    kest::Utility::refreshStatus();
    EXPECT_FALSE(control->isVisible()) << "the refresh mirrors the overriding command";
    EXPECT_TRUE(control->isSelected()) << "the selection test uses the override";

    // The refresh has just hidden the control, so it is shown again before the click.
    control->setVisible(true);
    // The tool keeps its own id under an override, so the click still addresses Test.Own while
    // launch, journal and marks name Test.Over.
    ksb::clickTool(L"Test.Own");
    ASSERT_EQ(osb::commandsExecuted().size(), 1u);
    EXPECT_EQ(osb::commandsExecuted()[0].commandId, L"Test.Over");
    ASSERT_EQ(osb::journalRecords().size(), 1u);
    EXPECT_EQ(osb::journalRecords()[0].commandName, L"Test.Over");
    EXPECT_TRUE(sameMarks(ksb::executingMarks(), L"Test.Over", nullptr));

    button.overrideCommandId(L"");
    EXPECT_TRUE(button.overriddenCommandId().empty());
    // With the override gone the visible own command brings the control back. The running action
    // is still Test.Over, which no longer matches, so the selection goes.
    kest::Utility::refreshStatus();
    EXPECT_TRUE(control->isVisible());
    EXPECT_FALSE(control->isSelected());
    ksb::clickTool(L"Test.Own");
    ASSERT_EQ(osb::commandsExecuted().size(), 2u);
    EXPECT_EQ(osb::commandsExecuted()[1].commandId, own->GetCommandId());
}

// The values of visible and enabled serve twice, as the command's state and as what the control
// must show.
struct RefreshCase {
    const char* name;
    bool visible;
    bool enabled;
    std::optional<std::wstring> runningCommandId;  // none: no action runs
    bool selected;
};
// The id is narrowed for the stream, and "nothing" is wrapped in std::string so that both branches
// of the conditional have the same type.
void PrintTo(const RefreshCase& c, std::ostream* os)
{
    *os << std::boolalpha << "{visible " << c.visible << ", enabled " << c.enabled << ", running "
        << (c.runningCommandId ? '"' + olta::StringUtil::ToString(*c.runningCommandId) + '"' : std::string("nothing"))
        << ", selected " << c.selected << "}";
}


class KestButtonDefinitionRefreshTest : public KestButtonDefinitionTest,
                                        public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(KestButtonDefinitionRefreshTest, TheRefreshPassMirrorsTheCommand)
{
    const RefreshCase& c = GetParam();
    osb::FunctionCommand* command = registerCommand(L"Test.Refresh");
    command->visible = c.visible;
    command->enabled = c.enabled;
    if (c.runningCommandId)
        osb::setCurrentAction(olta::MakeOwner<osb::TestAction>(*c.runningCommandId, L""));
    HookedButton button(L"Test.Refresh");
    kest::ButtonControl* control = ksb::buttonControlOf(L"Test.Refresh");
    // The control starts as the opposite of each expected value, so a property the refresh fails
    // to write is caught. In the row "hidden" it starts visible and must end invisible.
    control->setVisible(!c.visible);
    control->setEnabled(!c.enabled);
    control->setSelected(!c.selected);

    kest::Utility::refreshStatus();
    EXPECT_EQ(control->isVisible(), c.visible);
    EXPECT_EQ(control->isEnabled(), c.enabled);
    EXPECT_EQ(control->isSelected(), c.selected);
}

// Selection needs an exact match of ids: test.refresh differs in case and Test.Refresh2 is merely
// longer, and neither selects the button. The last row shows that a disabled command can still be
// selected.
INSTANTIATE_TEST_SUITE_P(
    States, KestButtonDefinitionRefreshTest,
    ::testing::Values(RefreshCase{"noAction", true, true, std::nullopt, false},
                      RefreshCase{"running", true, true, std::wstring(L"Test.Refresh"), true},
                      RefreshCase{"otherRunning", true, true, std::wstring(L"Test.Other"), false},
                      RefreshCase{"otherCaseRunning", true, true, std::wstring(L"test.refresh"), false},
                      RefreshCase{"prefixRunning", true, true, std::wstring(L"Test.Refresh2"), false},
                      RefreshCase{"hidden", false, true, std::nullopt, false},
                      RefreshCase{"disabledRunning", true, false, std::wstring(L"Test.Refresh"), true}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(KestButtonDefinitionTest, TheRefreshLeavesTheControlOfAMissingCommandAsItIs)
{
    // The running action has the button's own id, so a refresh that compared ids without finding
    // the command first would select the control.
    osb::setCurrentAction(olta::MakeOwner<osb::TestAction>(L"Test.Unknown", L""));
    HookedButton button(L"Test.Unknown");
    kest::ButtonControl* control = ksb::buttonControlOf(L"Test.Unknown");
    control->setVisible(false);
    control->setSelected(false);
    kest::Utility::refreshStatus();
    EXPECT_FALSE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_FALSE(control->isSelected());
    // An unregistered command is no reason for a warning during a refresh, unlike a click, which
    // shows the board.
    EXPECT_TRUE(osb::warnings().empty());
}

// A host command whose state throws: the refresh pass is the framework's, so nothing may leave it; the control
// keeps its state and the refresh says why.
class StateThrowingCommand : public olta::CommandBase {
public:
    StateThrowingCommand(const std::wstring& id, bool throwsStd) : CommandBase(id, false), m_throwsStd(throwsStd) {}
    // Answers normally, so a refresh that reads visibility first has one good value in hand when
    // IsEnabled throws.
    bool IsVisible() const override { return true; }
    bool IsEnabled() const override
    {
        if (m_throwsStd)
            throw std::runtime_error("状态未知");
        // An int carries no text, so it has to be caught apart from std::exception and leaves the
        // warning without a reason.
        throw 42;
    }

private:
    bool m_throwsStd;
};

// Both cases expect the same sentence; only the std::exception adds its what() after a colon.
TEST_F(KestButtonDefinitionTest, ACommandWhoseStateThrowsLeavesTheControlAsItIsWithAWarning)
{
    const struct {
        const wchar_t* id;
        bool throwsStd;
        const wchar_t* message;
    } cases[] = {
        {L"Test.StateStd", true, L"The state of the command Test.StateStd is unknown: 状态未知"},
        {L"Test.StateOther", false, L"The state of the command Test.StateOther is unknown"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(olta::StringUtil::ToString(c.id));
        // The manager takes ownership of the command, and the test keeps no pointer to it.
        ASSERT_TRUE(olta::ICommandManager::Get()->RegisterCommand(
            olta::OwnerPtr<olta::ICommand>(new StateThrowingCommand(c.id, c.throwsStd))));
        HookedButton button(c.id);
        kest::ButtonControl* control = ksb::buttonControlOf(c.id);
        // Set against the true that IsVisible returns: if visibility were written before the
        // enabled state had been read, the control would appear.
        control->setVisible(false);
        control->setEnabled(false);

        EXPECT_NO_THROW(kest::Utility::refreshStatus());
        EXPECT_FALSE(control->isVisible()) << "a state read half-way is not shown";
        EXPECT_FALSE(control->isEnabled());
        EXPECT_TRUE(osb::hasWarning(c.message, "kest::KestButtonDefinitionImpl::onRefreshStatus"));
    }
}

// Without the platform's command manager the step is skipped with a warning, in the click and in the refresh.
TEST_F(KestButtonDefinitionTest, AMissingCommandManagerSkipsTheClickAndTheRefreshWithAWarning)
{
    registerCommand(L"Test.NoManager");
    HookedButton button(L"Test.NoManager");
    kest::ButtonControl* control = ksb::buttonControlOf(L"Test.NoManager");
    control->setSelected(true);
    // The manager is taken away only after the command has been registered and the button built,
    // so both later steps find a proper setup that lacks just this service.
    osb::setServiceAbsent(osb::Service::CommandManager, true);

    EXPECT_TRUE(ksb::clickTool(L"Test.NoManager", &entry));
    EXPECT_TRUE(osb::hasWarning(L"pCommandManager为空", "kest::KestButtonDefinitionImpl::onClicked"));
    EXPECT_TRUE(button.calls.empty());
    EXPECT_TRUE(ksb::messageBoards().empty()) << "the command is not known to be missing";
    EXPECT_TRUE(ksb::executingMarks().empty());

    kest::Utility::refreshStatus();
    EXPECT_TRUE(osb::hasWarning(L"pCommandManager为空", "kest::KestButtonDefinitionImpl::onRefreshStatus"));
    EXPECT_TRUE(control->isSelected()) << "the control stays as it was";
    // Brings the manager back before the last check, which confirms that neither step launched
    // anything.
    osb::setServiceAbsent(osb::Service::CommandManager, false);
    EXPECT_TRUE(osb::commandsExecuted().empty());
}

TEST_F(KestButtonDefinitionTest, AClickOnTheRealToolbarButtonLaunchesFromTheMainToolbar)
{
    // Declared before the button, so it is destroyed after it.
    kest::WorkBench bench;
    bench.show();
    registerCommand(L"Test.Real");
    HookedButton button(L"Test.Real");
    ASSERT_TRUE(bench.mainToolbar()->addToolButton(L"Test.Real"));
    // The widget is found by its object name, which ends in the tool's id; another id needs
    // another name here.
    auto* widget = kest::test::findChild<QToolButton>(bench.qtWidget(), "kest.MainToolbar.tool.Test.Real");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(kest::test::wide(widget->text()), L"按钮");

    // Sends a real Qt mouse click instead of the sandbox's clickTool, so the location must come
    // from the main toolbar itself and not from the fixture's items.
    QTest::mouseClick(widget, Qt::LeftButton);
    ASSERT_EQ(button.calls.size(), 1u);
    EXPECT_EQ(button.calls[0].location, olta::UniqueString::Find("MainToolbar"));
    ASSERT_EQ(osb::commandsExecuted().size(), 1u);
    EXPECT_TRUE(sameMarks(ksb::executingMarks(), L"Test.Real", olta::UniqueString::Find("MainToolbar")));
}

} // namespace
