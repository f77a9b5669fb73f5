// The apply/cancel prompt behind ShowApplyOrCancelGui and HideApplyOrCancelGui, and edit mode.
#include "KestMainWindow.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/EventArgs.h>
#include <kest/GraphicsCanvas.h>
#include <kest/MainToolbar.h>
#include <kest/NotificationCenter.h>
#include <kest/ToolDefinition.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tools.h>
#include <olta/IDocument.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/StringUtil.h>
#include <olta/sandbox/Control.h>

#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <memory>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

namespace {

using kest::KestMainWindow;
namespace ksb = kest::sandbox;
namespace osb = olta::sandbox;

// Holds plain pointers to string literals and owns nothing, so entries can be copied freely into
// the case tables.
struct Entry {
    const wchar_t* prompt;
    const wchar_t* apply;
    const wchar_t* cancel;
};
const Entry A{L"选择墙", L"Test.ApplyA", L"Test.CancelA"};
const Entry B{L"选择门", L"Test.ApplyB", L"Test.CancelB"};
// Shares prompt and apply command with A and differs in the cancel command alone. The canvas would
// show the same text for both, so this entry tells whether the stack compares whole entries or
// just prompts.
const Entry AOtherCancel{L"选择墙", L"Test.ApplyA", L"Test.CancelB"};

class ApplyOrCancelTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        window = std::make_unique<KestMainWindow>(L"Configurations", L"", L"Product");
        window->Initialize();
        // The resets follow Initialize so that whatever building the window recorded is dropped
        // and a test can compare the full list of canvas calls, commands and warnings. The
        // edit-mode tools put on the framework during loading survive them, which the tool tests
        // rely on.
        osb::reset();
        ksb::reset();
    }
    void TearDown() override
    {
        // The edit-mode tools are static: the next test starts from their own ids.
        KestMainWindow::leaveEditMode();
        // The window goes before the base fixture tears down, the reverse of SetUp, so it is
        // destroyed while the sandbox it was built on is still there.
        window.reset();
        SandboxTest::TearDown();
    }

    void show(const Entry& entry) { window->ShowApplyOrCancelGui(entry.prompt, entry.apply, entry.cancel); }
    void hide() { window->HideApplyOrCancelGui(); }
    // Stands in for the canvas buttons by sending their event on channel 1: true is OK, false is
    // Cancel. The arguments live on this stack frame, so the receiver has to be done with them
    // when send returns; the tests read the results right after.
    static void answer(bool ok)
    {
        kest::OkCancelEventArgs args(ok);
        kest::NotificationCenter::get()->send(kest::NotificationChannel1, &args);
    }
    static kest::GraphicsCanvas* canvas() { return kest::WorkBench::get()->graphicsCanvas(); }
    // Copies out the ids of the commands that ran, in the order they ran. A command that was
    // looked up but not registered does not appear here.
    static std::vector<std::wstring> executedIds()
    {
        std::vector<std::wstring> ids;
        for (const osb::CommandCall& call : osb::commandsExecuted())
            ids.push_back(call.commandId);
        return ids;
    }
    // Registers the four ids of A and B with no handler of their own. AOtherCancel needs no extra
    // registration because it reuses these ids. Without it an answer would end in the
    // unknown-command warning instead of running anything.
    static void registerAll()
    {
        for (const Entry& entry : {A, B}) {
            osb::registerCommand(entry.apply);
            osb::registerCommand(entry.cancel);
        }
    }
    // A document with a plan and an elevation, the elevation current.
    static olta::IUiDocument* openDocument()
    {
        osb::Document* document = osb::createDocument(L"示例项目");
        osb::ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        osb::ModelView* east = document->addModelView(L"东", olta::BuiltInViewType::Elevation, L"立面");
        osb::UiDocument* uiDocument = osb::openUiDocument(document, plan);
        // Opened after the plan because the view opened last becomes the current one.
        osb::openUiView(uiDocument, east);
        return uiDocument;
    }

    std::unique_ptr<KestMainWindow> window;
};

// One move on the prompt stack. The entry counts only when push is true; in pop its three pointers
// are null, so code must test push before reading them.
struct Op {
    bool push;
    Entry entry;
};
Op push(const Entry& entry) { return {true, entry}; }
const Op pop{false, {}};

struct StackCase {
    // Becomes part of the generated test name, so it has to be unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    std::vector<Op> ops;
    // The exact record of button calls expected: "hide", or "show:" followed by the prompt.
    std::vector<std::wstring> canvasCalls;
    const wchar_t* shown;  // the prompt shown at the end, or null when the buttons are hidden
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the namespace of StackCase. Wide strings are narrowed for the stream, and a null shown is
// replaced by "nothing" before any conversion.
void PrintTo(const StackCase& c, std::ostream* os)
{
    *os << "{";
    for (const Op& op : c.ops) {
        if (op.push)
            *os << "push " << olta::StringUtil::ToString(op.entry.prompt) << "/"
                << olta::StringUtil::ToString(op.entry.apply) << "/" << olta::StringUtil::ToString(op.entry.cancel)
                << "; ";
        else
            *os << "pop; ";
    }
    *os << "shows " << (c.shown ? olta::StringUtil::ToString(c.shown) : std::string("nothing")) << "}";
}


class ApplyOrCancelStackTest : public ApplyOrCancelTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(ApplyOrCancelStackTest, TheCanvasShowsTheTopsPrompt)
{
    const StackCase& c = GetParam();
    for (const Op& op : c.ops) {
        if (op.push)
            show(op.entry);
        else
            hide();
    }
    // Compares the whole history, not just the end state. A change of the top first hides the
    // buttons and then shows the new top, so push A, push B, pop gives three hide/show pairs, the
    // last one showing A again.
    EXPECT_EQ(ksb::okCancelButtonCalls(), c.canvasCalls);
    EXPECT_EQ(canvas()->areOkCancelButtonsShown(), c.shown != nullptr);
    // c.shown is null when the buttons are hidden, and a null pointer cannot be compared as a
    // string.
    if (c.shown) {
        EXPECT_EQ(canvas()->prompt(), c.shown);
    }
    EXPECT_TRUE(osb::warnings().empty());
}

// Pushing an entry equal to the top changes nothing, so after A, A a single pop empties the stack.
// Only the top is compared: A, B, A makes three entries, and two pops still leave the first A
// showing. Popping the last entry records a lone "hide", and popping an empty stack records
// nothing and warns about nothing.
INSTANTIATE_TEST_SUITE_P(
    Stacks, ApplyOrCancelStackTest,
    ::testing::Values(
        StackCase{"sameEntryTwice", {push(A), push(A)}, {L"hide", L"show:选择墙"}, L"选择墙"},
        StackCase{"sameEntryTwiceThenPop", {push(A), push(A), pop}, {L"hide", L"show:选择墙", L"hide"}, nullptr},
        StackCase{"pushPushPop",
                  {push(A), push(B), pop},
                  {L"hide", L"show:选择墙", L"hide", L"show:选择门", L"hide", L"show:选择墙"},
                  L"选择墙"},
        StackCase{"lowerEntryPushedAgain",
                  {push(A), push(B), push(A), pop, pop},
                  {L"hide", L"show:选择墙", L"hide", L"show:选择门", L"hide", L"show:选择墙", L"hide", L"show:选择门",
                   L"hide", L"show:选择墙"},
                  L"选择墙"},
        StackCase{"entriesDifferInACommandOnly",
                  {push(A), push(AOtherCancel), pop},
                  {L"hide", L"show:选择墙", L"hide", L"show:选择墙", L"hide", L"show:选择墙"},
                  L"选择墙"},
        StackCase{"popOfAnEmptyStack", {pop}, {}, nullptr},
        StackCase{"popPastTheBottom", {push(A), pop, pop}, {L"hide", L"show:选择墙", L"hide"}, nullptr}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(ApplyOrCancelTest, OkAndCancelRunTheTopsCommandsAndLeaveTheStackAlone)
{
    registerAll();
    show(B);
    show(A);
    // Plain auto takes a copy, so a canvas call made by the answers below would show up as a
    // difference.
    const auto callsBefore = ksb::okCancelButtonCalls();

    answer(true);
    answer(false);
    EXPECT_EQ(executedIds(), (std::vector<std::wstring>{L"Test.ApplyA", L"Test.CancelA"}));
    for (const osb::CommandCall& call : osb::commandsExecuted()) {
        EXPECT_EQ(call.kind, osb::CommandCall::Kind::SendWithParameters);
        EXPECT_TRUE(call.parameters.empty());
    }
    EXPECT_EQ(ksb::okCancelButtonCalls(), callsBefore) << "an answer does not touch the canvas";
    EXPECT_EQ(canvas()->prompt(), L"选择墙");

    // Only HideApplyOrCancelGui takes the entry away; the real OK button then answers for the one below.
    hide();
    // A Qt widget is visible only when its ancestors are, so the window is shown and the work
    // stage set to Working before the button is looked up and clicked.
    window->Show();
    kest::WorkBench::get()->setWorkStage(kest::EWorkStage::Working);
    auto* ok = kest::test::findChild<QPushButton>(canvas()->qtWidget(), "kest.GraphicsCanvas.ok");
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isVisible());
    QTest::mouseClick(ok, Qt::LeftButton);
    // With A popped, B is the top, so this third command is B's apply. It shows that the real
    // button takes the same way as answer(true).
    EXPECT_EQ(executedIds().back(), L"Test.ApplyB");
}

TEST_F(ApplyOrCancelTest, AnAnswerWithNothingStackedAssertsAndRunsNothing)
{
    registerAll();
    // Announces the two assertions in advance, one per answer: the first meets a stack that was
    // never filled, the second one that was filled and emptied again.
    expectAssertions(2);
    answer(true);
    show(A);
    hide();
    answer(false);
    ASSERT_EQ(osb::assertions().size(), 2u);
    for (const osb::AssertRecord& assertion : osb::assertions()) {
        EXPECT_EQ(assertion.expression, "false");
        EXPECT_EQ(assertion.function, "kest::ApplyOrCancel::onEvent");
    }
    // commandCalls also records lookups, unlike commandsExecuted, so an empty list means that no
    // command was even searched for.
    EXPECT_TRUE(osb::commandCalls().empty());
}

TEST_F(ApplyOrCancelTest, ACommandThatHidesThePromptWhileItRunsIsSafe)
{
    // The handler pops the entry whose command is still being sent, so the stack is already empty
    // when control returns to the code that answered. The empty pointer it returns means no action
    // is left running.
    osb::registerCommand(A.apply, [this](const olta::CommandParameters&) {
        hide();
        return olta::OwnerPtr<olta::IAction>();
    });
    show(A);
    answer(true);
    EXPECT_EQ(executedIds(), std::vector<std::wstring>{L"Test.ApplyA"});
    EXPECT_FALSE(canvas()->areOkCancelButtonsShown());
}

// One way through processCommand. The flags set up which step finds something missing, and the
// last two fields say what is warned and what text reaches the view.
struct CommandCase {
    const char* name;
    bool registered;
    bool withDocument;
    std::optional<std::wstring> actionText;  // the action current after the command, if any
    bool viewClosed;                          // the document stays current without a current view
    std::wstring warning;                     // empty: none
    std::wstring appliedText;                 // what the current view was handed, empty: nothing
};
void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << std::boolalpha << "{registered " << c.registered << ", document " << c.withDocument << ", action "
        << (c.actionText ? '"' + olta::StringUtil::ToString(*c.actionText) + '"' : std::string("none"))
        << ", view closed " << c.viewClosed << ", warns \"" << olta::StringUtil::ToString(c.warning)
        << "\", applies \"" << olta::StringUtil::ToString(c.appliedText) << "\"}";
}


class ApplyOrCancelCommandTest : public ApplyOrCancelTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(ApplyOrCancelCommandTest, RunsTheCommandAndHandsTheActionsTextToTheView)
{
    const CommandCase& c = GetParam();
    if (c.registered) {
        // The action the command leaves running is the one whose text the view gets.
        std::optional<std::wstring> text = c.actionText;
        // The text is captured by value and a new action is made per call. Both branches are
        // converted to the same owner pointer type because the conditional operator needs one
        // common type; the empty one stands for a command that starts no action.
        osb::registerCommand(A.apply, [text](const olta::CommandParameters&) {
            return text ? olta::OwnerPtr<olta::IAction>(olta::MakeOwner<osb::TestAction>(L"Test.Running", *text))
                        : olta::OwnerPtr<olta::IAction>();
        });
    }
    // Stays null when there is no document or the view was closed, which skips the text check at
    // the end; a closed view must not be read.
    olta::IUiView* view = nullptr;
    if (c.withDocument) {
        openDocument();
        olta::IUiDocumentViewManager* views = olta::IUiDocumentViewManager::Get();
        view = views->GetCurrentUiView();
        ASSERT_NE(view, nullptr);
        if (c.viewClosed) {
            // Closes the elevation, which is current, while the plan stays open. The two
            // assertions below confirm the state this case needs: a current document with no
            // current view.
            ASSERT_TRUE(views->CloseUiView(view));
            view = nullptr;
            ASSERT_NE(views->GetCurrentUiDocument(), nullptr);
            ASSERT_EQ(views->GetCurrentUiView(), nullptr);
        }
    }
    show(A);
    answer(true);

    EXPECT_EQ(executedIds().size(), c.registered ? 1u : 0u);
    // Counts what was sent rather than what ran, by leaving out the lookups. An unknown command
    // may be looked up, but must not be sent.
    const auto sends = std::count_if(osb::commandCalls().begin(), osb::commandCalls().end(), [](const auto& call) {
        return call.kind != osb::CommandCall::Kind::Find;
    });
    EXPECT_EQ(sends, c.registered ? 1 : 0) << "an unknown command is not sent";
    const std::wstring mine[] = {L"无法找到字符串对应的注册命令：Test.ApplyA",
                                 L"ctionManager::CurrentAction()==nullptr：Test.ApplyA",
                                 L"pUiView==nullptr：Test.ApplyA"};
    // Checks presence and absence in one comparison: the message equal to c.warning must be there
    // and the other two must not. An empty c.warning equals none of them, so then all three must
    // be absent.
    for (const std::wstring& message : mine)
        EXPECT_EQ(osb::hasWarning(message, "kest::ApplyOrCancel::processCommand"), message == c.warning);
    if (view) {
        EXPECT_EQ(osb::actionTextOf(view), c.appliedText);
    }
}

// noDocument and noView both lack a current view, but only noView warns, because there a document
// is still current. In noDocument the command runs and its action's text is quietly dropped.
INSTANTIATE_TEST_SUITE_P(
    Paths, ApplyOrCancelCommandTest,
    ::testing::Values(
        CommandCase{"unknownCommand", false, true, std::wstring(L"选择图元"), false,
                    L"无法找到字符串对应的注册命令：Test.ApplyA", L""},
        CommandCase{"noDocument", true, false, std::wstring(L"选择图元"), false, L"", L""},
        CommandCase{"noAction", true, true, std::nullopt, false, L"ctionManager::CurrentAction()==nullptr：Test.ApplyA",
                    L""},
        CommandCase{"noView", true, true, std::wstring(L"选择图元"), true, L"pUiView==nullptr：Test.ApplyA", L""},
        CommandCase{"applied", true, true, std::wstring(L"选择图元"), false, L"", L"选择图元"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// Without the framework's canvas the buttons are skipped with a warning; the stack and the answers still work.
TEST_F(ApplyOrCancelTest, AMissingCanvasIsSkippedWithAWarning)
{
    registerAll();
    ksb::setAbsent(ksb::Singleton::GraphicsCanvas, true);
    show(A);
    show(B);
    // One warning per show: the push itself goes through, and only the buttons are skipped.
    EXPECT_EQ(osb::warningCount(L"pGraphicsCanvas为空"), 2u);
    EXPECT_TRUE(ksb::okCancelButtonCalls().empty());
    answer(true);
    EXPECT_EQ(executedIds(), std::vector<std::wstring>{L"Test.ApplyB"});

    ksb::setAbsent(ksb::Singleton::GraphicsCanvas, false);
    // With the canvas back, popping B records just the hide and the show for A. The calls skipped
    // while it was missing are not made up for.
    hide();
    EXPECT_EQ(ksb::okCancelButtonCalls(), (std::vector<std::wstring>{L"hide", L"show:选择墙"}));
    EXPECT_TRUE(osb::hasWarning(L"pGraphicsCanvas为空", "kest::ApplyOrCancel::pushApplyOrCancel"));
}

TEST_F(ApplyOrCancelTest, AMissingCommandManagerRunsNothingWithAWarning)
{
    registerAll();
    show(A);
    osb::setServiceAbsent(osb::Service::CommandManager, true);
    answer(true);
    EXPECT_TRUE(osb::hasWarning(L"pCommandManager为空", "kest::ApplyOrCancel::processCommand"));
    osb::setServiceAbsent(osb::Service::CommandManager, false);
    EXPECT_TRUE(osb::commandsExecuted().empty());
}

// ---- edit mode ------------------------------------------------------------------------------------------

kest::ButtonToolDefinition* tool(const std::wstring& id)
{
    kest::ToolDefinition* found = kest::ToolDefinitionManager::get()->toolDefinitionBy(id);
    // QueryObject is asked for the class that the cast then names, so the two must be changed
    // together. An unknown id gives null, which the callers have to check.
    return found ? static_cast<kest::ButtonToolDefinition*>(found->QueryObject(kest::ButtonToolDefinition::ClassType()))
                 : nullptr;
}

// These ids name the tools and also the commands the tools run outside edit mode.
const wchar_t* const kCommit = L"jaqCmdAgentCommitEditMode";
const wchar_t* const kCancel = L"jaqCmdAgentCancelEditMode";

TEST_F(ApplyOrCancelTest, TheEditModeToolsAreOnTheFrameworkFromLoadCommitFirst)
{
    struct Expected {
        const wchar_t* id;
        const wchar_t* caption;
        const wchar_t* icon;
    };
    for (const Expected& e : {Expected{kCommit, L"完成", L":/image/CmdCommitEditMode/"},
                              Expected{kCancel, L"取消", L":/image/CmdCancelEditMode/"}}) {
        SCOPED_TRACE(QString::fromWCharArray(e.id).toStdString());
        kest::ButtonToolDefinition* button = tool(e.id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->info().caption(), e.caption);
        EXPECT_EQ(button->info().tooltip(), e.caption);
        EXPECT_EQ(button->info().iconPath(), e.icon);
        EXPECT_FALSE(button->buttonControl()->isCheckable());
    }
    const auto& tools = kest::ToolDefinitionManager::get()->toolDefinitions();
    const auto commit = std::find(tools.begin(), tools.end(), tool(kCommit));
    const auto cancel = std::find(tools.begin(), tools.end(), tool(kCancel));
    // Both iterators point into the same list, so this compares positions. The loop above has
    // already established that both tools exist; a missing cancel tool would otherwise compare as
    // the end and pass.
    EXPECT_LT(commit, cancel);
}

TEST_F(ApplyOrCancelTest, EditModeRedirectsTheToolsUntilItIsLeft)
{
    // The tools' own ids are registered too, because after leaving edit mode the last two clicks
    // run them.
    for (const wchar_t* id : {L"Test.Commit", L"Test.Abandon", L"Test.Commit2", L"Test.Abandon2", kCommit, kCancel})
        osb::registerCommand(id);
    kest::MainTitleBar* titleBar = kest::MainTitleBar::get();
    titleBar->addWorkspaceTab(L"创建");
    titleBar->addWorkspaceTab(L"修改");
    titleBar->setCurrentWorkspaceTab(L"修改");
    kest::MainToolbar* toolbar = kest::MainToolbar::get();

    KestMainWindow::enterEditMode(L"编辑 > 拉伸", L"拉伸", L"Test.Commit", L"Test.Abandon");
    EXPECT_EQ(toolbar->breadscrumb(), L"编辑 > 拉伸");
    EXPECT_EQ(toolbar->selectedWorkspace(), L"拉伸");
    ksb::clickTool(kCommit);
    ksb::clickTool(kCancel);
    // Entered again without leaving: the second edit replaces the first.
    KestMainWindow::enterEditMode(L"编辑 > 放样", L"放样", L"Test.Commit2", L"Test.Abandon2");
    EXPECT_EQ(toolbar->breadscrumb(), L"编辑 > 放样");
    ksb::clickTool(kCommit);
    ksb::clickTool(kCancel);

    KestMainWindow::leaveEditMode();
    EXPECT_EQ(toolbar->breadscrumb(), L"");
    // A single leave ends both edits and goes back to the title bar's current tab, not to the
    // workspace of the first edit.
    EXPECT_EQ(toolbar->selectedWorkspace(), L"修改");
    ksb::clickTool(kCommit);
    ksb::clickTool(kCancel);
    // Six clicks in three pairs: the first edit's commands, the second edit's, then the tools' own
    // ids.
    EXPECT_EQ(executedIds(), (std::vector<std::wstring>{L"Test.Commit", L"Test.Abandon", L"Test.Commit2",
                                                         L"Test.Abandon2", kCommit, kCancel}));
    EXPECT_TRUE(osb::warnings().empty());
}

TEST_F(ApplyOrCancelTest, LeavingWithoutACurrentWorkspaceWarnsAndResetsAllTheSame)
{
    kest::MainToolbar* toolbar = kest::MainToolbar::get();
    KestMainWindow::enterEditMode(L"编辑", L"拉伸", L"Test.Commit", L"Test.Abandon");
    KestMainWindow::leaveEditMode();
    // No workspace tab was added in this test, so there is no current one to return to. The
    // breadcrumb is still cleared, and the toolbar keeps the edit's workspace.
    EXPECT_TRUE(osb::hasWarning(L"Failed to get the current workspace!", "kest::KestMainWindow::leaveEditMode"));
    EXPECT_EQ(toolbar->breadscrumb(), L"");
    EXPECT_EQ(toolbar->selectedWorkspace(), L"拉伸") << "no workspace to go back to";
    // The tool runs its own id again, which nobody registered here.
    ksb::clickTool(kCommit);
    // An unregistered command reports through a message board. The size is asserted first because
    // the next line reads element 0.
    ASSERT_EQ(ksb::messageBoards().size(), 1u);
    EXPECT_EQ(ksb::messageBoards()[0].text, L"jaqCmdAgentCommitEditMode命令没有实现!");
}

// A missing toolbar or title bar: the step that needs it is skipped with a warning, the overrides still change.
TEST_F(ApplyOrCancelTest, AMissingToolbarOrTitleBarIsSkippedWithAWarning)
{
    struct Case {
        const char* name;
        ksb::Singleton absent;
        bool whileEntering;
        std::wstring warning;
        std::wstring breadcrumbAfter;
        std::wstring workspaceAfter;
        const wchar_t* commitRuns;
    };
    // A toolbar missing on entry leaves the breadcrumb empty and the workspace at 修改, yet the
    // commit tool already runs Test.Commit. Missing on leaving, it keeps 编辑 and 拉伸. Without the
    // title bar the breadcrumb is cleared but the workspace stays 拉伸. In both leaving cases the
    // tool is back to its own id.
    const Case cases[] = {
        {"toolbarWhileEntering", ksb::Singleton::MainToolbar, true, L"pMainToolbar为空", L"", L"修改", L"Test.Commit"},
        {"toolbarWhileLeaving", ksb::Singleton::MainToolbar, false, L"pMainToolbar为空", L"编辑", L"拉伸", kCommit},
        {"titleBarWhileLeaving", ksb::Singleton::MainTitleBar, false, L"pMainTitleBar为空", L"", L"拉伸", kCommit},
    };
    kest::MainTitleBar::get()->addWorkspaceTab(L"修改");
    kest::MainToolbar* toolbar = kest::MainToolbar::get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        osb::reset();
        ksb::reset();
        // Sets the starting state by hand, so that a case does not inherit what the one before
        // left on the toolbar.
        toolbar->setBreadscrumb(L"");
        toolbar->setWorkspaceSelected(L"修改");
        for (const wchar_t* id : {L"Test.Commit", kCommit})
            osb::registerCommand(id);

        ksb::setAbsent(c.absent, c.whileEntering);
        KestMainWindow::enterEditMode(L"编辑", L"拉伸", L"Test.Commit", L"Test.Abandon");
        if (c.whileEntering)
            ksb::clickTool(kCommit);
        // Flips the absence between the two phases: a service missing on entry returns here, and
        // one that was present on entry goes missing for the leave below.
        ksb::setAbsent(c.absent, !c.whileEntering);
        if (!c.whileEntering) {
            KestMainWindow::leaveEditMode();
            ksb::clickTool(kCommit);
        }
        ksb::setAbsent(c.absent, false);

        EXPECT_EQ(osb::warningCount(c.warning), 1u);
        EXPECT_EQ(toolbar->breadscrumb(), c.breadcrumbAfter);
        EXPECT_EQ(toolbar->selectedWorkspace(), c.workspaceAfter);
        EXPECT_EQ(executedIds(), std::vector<std::wstring>{c.commitRuns});
        // Ends the edit mode that the entering case leaves on. It comes after the checks because
        // leaving changes the breadcrumb, the workspace and what the tool runs.
        KestMainWindow::leaveEditMode();
    }
}

} // namespace
