// The framework's tools, item events, message boards, canvas buttons, main toolbar, title-bar workspaces and
// hot keys, as the library and the host lean on them.
#include <kest/DebugModes.h>
#include <kest/EventArgs.h>
#include <kest/GraphicsCanvas.h>
#include <kest/HotkeyManager.h>
#include <kest/ItemEvent.h>
#include <kest/MainToolbar.h>
#include <kest/MessageBoard.h>
#include <kest/NotificationCenter.h>
#include <kest/ToolDefinition.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tools.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kest {
namespace {

using sandbox::Singleton;
using test::findChild;
using test::wide;

// A button tool that keeps what the framework asked of it, and the item event current at each click.
class RecordingTool : public ButtonToolDefinition {
public:
    // Caption and tooltip are derived from the id, so a button made for Tool.Bar can be checked
    // against "Tool.Bar caption" and "Tool.Bar tooltip" without passing texts in each test.
    explicit RecordingTool(const std::wstring& id, bool checkable = false)
        : ButtonToolDefinition(id, checkable, Info(id + L" caption", id + L" tooltip", L""), Info(), false) {}

    // The sender is read during the call, because an item event is current only while its dispatch
    // runs. A click without an event adds a null, which keeps senders in step with the clicks,
    // index for index. The hook runs last, so a hook that throws leaves its click already
    // recorded.
    void onClicked() override
    {
        log.push_back(L"clicked");
        ItemEvent* event = ItemEvent::current();
        senders.push_back(event ? event->sender() : nullptr);
        // The hooks are optional: calling an empty std::function would throw
        // std::bad_function_call.
        if (onClick)
            onClick();
    }
    void onChecked(bool checked) override { log.push_back(checked ? L"checked" : L"unchecked"); }
    void onRefreshStatus() override
    {
        log.push_back(L"refresh");
        if (onRefresh)
            onRefresh();
    }

    std::vector<std::wstring> log;
    // One entry per click, null where no sender was known. The items belong to the test or to the
    // toolbar, so an entry may be dereferenced only while its item lives.
    std::vector<Item*> senders;
    std::function<void()> onClick;
    std::function<void()> onRefresh;
};

// The dropdown counterpart of RecordingTool. The menu's notifications all go into one log, so a
// test can compare their order as well as their number.
class RecordingMenu : public DropdownMenuToolDefinition {
public:
    explicit RecordingMenu(const std::wstring& id) : DropdownMenuToolDefinition(id, Info(L"菜单", L"菜单", L"")) {}
    void onMenuAboutToShow() override { log.push_back(L"aboutToShow"); }
    void onCheckStatusChanged(bool checked) override { log.push_back(checked ? L"check" : L"uncheck"); }
    void onCurrentIndexChanged(int index) override
    {
        // The override adds to the base handler and does not replace it. The dropdown test reads
        // currentIndexChanges() beside this log, and both have to show the same single change.
        DropdownMenuToolDefinition::onCurrentIndexChanged(index);
        log.push_back(L"index" + std::to_wstring(index));
    }
    std::vector<std::wstring> log;
};

// The fixture leaves the bench empty at the start, because some tests look at the framework
// without one; a test that needs the window creates it first. Tools are mostly locals of the test
// body, so they die before TearDown destroys the bench, and toolbar buttons regularly outlive
// their tools.
class ToolsTest : public test::SandboxTest {
protected:
    // The bench is destroyed ahead of the base fixture's teardown. Left to the destructor of the
    // member, it would go only after that teardown had finished.
    void TearDown() override
    {
        bench.reset();
        test::SandboxTest::TearDown();
    }
    // Requires a bench: the pointer is dereferenced unchecked, so a test calls this only after
    // creating one.
    QMainWindow* window() const { return bench->qtWidget(); }

    std::unique_ptr<WorkBench> bench;
};

TEST_F(ToolsTest, ToolsRegisterByIdWhileTheyLiveAndTheFirstOfAnIdIsFound)
{
    ToolDefinitionManager* manager = ToolDefinitionManager::get();
    // Counts are compared with this number rather than with zero, so tools already registered
    // elsewhere do not disturb the test.
    const std::size_t before = manager->toolDefinitions().size();
    EXPECT_EQ(manager->toolDefinitionBy(L"Tool.A"), nullptr);
    {
        RecordingTool first(L"Tool.A");
        // An id that is already taken does not keep a tool out: first, second and menu together
        // give before + 3. Only the lookup by id prefers the one registered earlier.
        auto second = std::make_unique<RecordingTool>(L"Tool.A");
        RecordingMenu menu(L"Tool.Menu");
        EXPECT_EQ(manager->toolDefinitions().size(), before + 3);
        EXPECT_EQ(manager->toolDefinitionBy(L"Tool.A"), &first);
        EXPECT_EQ(manager->toolDefinitionBy(L"tool.a"), nullptr) << "ids are exact";
        EXPECT_EQ(manager->toolDefinitionBy(L"Tool.Menu"), &menu);

        // The type of a tool found by id is asked for, not guessed.
        ToolDefinition* found = manager->toolDefinitionBy(L"Tool.A");
        // QueryObject answers a pointer for the tool's own type and for its base, and null for an
        // unrelated type. The expected value is cast to ButtonToolDefinition* so that the address
        // compared is that of the button part of the tool.
        EXPECT_EQ(found->QueryObject(ButtonToolDefinition::ClassType()), static_cast<ButtonToolDefinition*>(&first));
        EXPECT_EQ(found->QueryObject(DropdownMenuToolDefinition::ClassType()), nullptr);
        EXPECT_EQ(found->QueryObject(ToolDefinition::ClassType()), found);
        EXPECT_EQ(menu.QueryObject(ButtonToolDefinition::ClassType()), nullptr);
        // The kind is that of the framework class although the object is a RecordingTool, since
        // the test class declares no kind of its own.
        EXPECT_STREQ(found->ObjectKind(), "kest::ButtonToolDefinition");
        EXPECT_EQ(sandbox::buttonControlOf(L"Tool.Menu"), menu.buttonControl());
    }
    // The end of the block destroyed menu, second and first, in that order, and with them their
    // registrations. The id then finds nothing, and a click on it answers false instead of
    // failing.
    EXPECT_EQ(manager->toolDefinitions().size(), before);
    EXPECT_EQ(manager->toolDefinitionBy(L"Tool.A"), nullptr);
    EXPECT_FALSE(sandbox::clickTool(L"Tool.A"));
}

TEST_F(ToolsTest, AControlTakesClicksOnlyWhileVisibleAndEnabled)
{
    struct Case {
        const char* name;
        bool visible;
        bool enabled;
        bool checkable;
        // What one click should log. An empty log also stands for a refused click, so the expected
        // answer of clickTool and the expected check state are both derived from it.
        std::vector<std::wstring> log;
    };
    // A checkable control reports its new state before the click itself. The disabled case is
    // checkable as well, to show that a refused click does not flip the check mark either.
    const Case cases[] = {
        {"plain", true, true, false, {L"clicked"}},
        {"checkable", true, true, true, {L"checked", L"clicked"}},
        {"hidden", false, true, false, {}},
        {"disabled", true, false, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same id can serve every round because the tool of the round before has been
        // destroyed and is no longer registered.
        RecordingTool tool(L"Tool.Click", c.checkable);
        tool.buttonControl()->setVisible(c.visible);
        tool.buttonControl()->setEnabled(c.enabled);
        EXPECT_EQ(sandbox::clickTool(L"Tool.Click"), !c.log.empty());
        EXPECT_EQ(tool.log, c.log);
        EXPECT_EQ(tool.buttonControl()->isChecked(), c.checkable && !c.log.empty());
    }
    // Each click flips the state: off to on logs checked and clicked, on to off logs unchecked and
    // clicked. Two clicks therefore end where they began, with four entries.
    RecordingTool toggled(L"Tool.Toggle", true);
    sandbox::clickTool(L"Tool.Toggle");
    sandbox::clickTool(L"Tool.Toggle");
    EXPECT_EQ(toggled.log, (std::vector<std::wstring>{L"checked", L"clicked", L"unchecked", L"clicked"}));
}

TEST_F(ToolsTest, ClicksCarryTheItemEventTheFrameworkDispatches)
{
    RecordingTool tool(L"Tool.Event");
    // A chain of three items, each given its parent: root() climbs from entry over group to
    // toolbar, and an item without a parent is its own root. Only the toolbar has a key, so a
    // handler learns where a click came from through sender()->root()->key().
    Item toolbar(olta::UniqueString::Find("Toolbar.Test"));
    Item group(&toolbar);
    Item entry(&group);
    EXPECT_EQ(entry.root(), &toolbar);
    EXPECT_EQ(toolbar.root(), &toolbar);
    EXPECT_EQ(entry.root()->key(), olta::UniqueString::Find("Toolbar.Test"));
    EXPECT_EQ(entry.key(), nullptr);

    EXPECT_EQ(ItemEvent::current(), nullptr);
    // A click without an item and a click with a null item both leave a null in senders. The
    // recorder stores null for a missing event and for an event without a sender alike, so this
    // list does not tell the two apart.
    sandbox::clickTool(L"Tool.Event");
    sandbox::clickTool(L"Tool.Event", &entry);
    sandbox::clickTool(L"Tool.Event", nullptr);
    {
        // Nested dispatches: the innermost is current, the outer one again after it.
        sandbox::CurrentItemEvent outer(&group);
        sandbox::clickTool(L"Tool.Event", &entry);
        EXPECT_EQ(ItemEvent::current(), &outer.event());
    }
    EXPECT_EQ(ItemEvent::current(), nullptr);
    EXPECT_EQ(tool.senders, (std::vector<Item*>{nullptr, &entry, nullptr, &entry}));
}

TEST_F(ToolsTest, TheRefreshPassAsksEveryLiveToolOnceAndIsCounted)
{
    RecordingTool first(L"Tool.1");
    // Held by pointer so that it can be destroyed in the middle of a pass. It is registered after
    // first, whose hook therefore runs before its turn comes; a pass over a plain copy of the list
    // would go on to call a destroyed object.
    auto second = std::make_unique<RecordingTool>(L"Tool.2");
    RecordingTool third(L"Tool.3");
    // A tool that another tool's refresh destroys is not asked any more.
    first.onRefresh = [&] { second.reset(); };
    Utility::refreshStatus();
    EXPECT_EQ(first.log, std::vector<std::wstring>{L"refresh"});
    EXPECT_EQ(third.log, std::vector<std::wstring>{L"refresh"});
    // In the second pass the hook resets a pointer that is already empty, which does nothing.
    // Third has now been asked twice, once per pass, and the framework has counted two passes.
    Utility::refreshStatus();
    EXPECT_EQ(third.log.size(), 2u);
    EXPECT_EQ(sandbox::frameworkCalls().refreshStatus, 2);
}

TEST_F(ToolsTest, ExecutingMarksAreRecordedInOrder)
{
    const olta::UniqueString* toolbar = olta::UniqueString::Find("Toolbar.Marks");
    Utility::setExecutingCommand(L"A", true, nullptr);
    Utility::setExecutingCommand(L"B", true, toolbar);
    EXPECT_EQ(sandbox::executingCommands(), (std::vector<std::wstring>{L"A", L"B"}));
    // The mark is cleared with another location than it was set with (toolbar against null) and
    // still ends command A, so the list of executing commands goes by the name alone. Clearing is
    // a mark too: A on, B on, A off makes three marks and leaves only B executing.
    Utility::setExecutingCommand(L"A", false, toolbar);
    EXPECT_EQ(sandbox::executingCommands(), std::vector<std::wstring>{L"B"});
    ASSERT_EQ(sandbox::executingMarks().size(), 3u);
    EXPECT_EQ(sandbox::executingMarks()[1].location, toolbar);
    EXPECT_FALSE(sandbox::executingMarks()[2].executing);
}

TEST_F(ToolsTest, ADropdownMenuOpensOnItsClickAndReportsPicksAndChecks)
{
    RecordingMenu menu(L"Tool.Menu");
    DropdownMenuControl* control = menu.dropdownMenuControl();
    control->setEntries({L"一", L"二"});
    EXPECT_TRUE(sandbox::clickTool(L"Tool.Menu"));
    // With two entries the valid indices are 0 and 1. The first choice changes the index to 1, the
    // second repeats it and the third lies outside the list, so only the first is reported. That
    // is why the log holds a single index1 between the opening and the check.
    control->choose(1);
    control->choose(1);
    control->choose(5);
    control->toggleCheck();
    EXPECT_EQ(menu.log, (std::vector<std::wstring>{L"aboutToShow", L"index1", L"check"}));
    EXPECT_EQ(control->timesOpened(), 1);
    EXPECT_EQ(control->currentIndex(), 1);
    EXPECT_EQ(menu.currentIndexChanges(), 1);
}

TEST_F(ToolsTest, TheJournalFlagIsSetUntilClearedAndResetSetsItAgain)
{
    RecordingTool tool(L"Tool.Journal");
    RecordingMenu menu(L"Tool.JournalMenu");
    EXPECT_TRUE(tool.isJournalEnabled());
    tool.setJournalEnabled(false);
    // The menu's flag is set and read through its IButtonControlHandler base.
    static_cast<IButtonControlHandler&>(menu).setJournalEnabled(false);
    EXPECT_FALSE(tool.isJournalEnabled());
    // Resetting also reaches tools that are alive at that moment and turns their flag back on, the
    // state the new button tool was found in above.
    sandbox::reset();
    EXPECT_TRUE(tool.isJournalEnabled());
    EXPECT_TRUE(static_cast<IButtonControlHandler&>(menu).isJournalEnabled());
}

TEST_F(ToolsTest, TheRecordingSwitchIsAFrameworkDebugModeOffByDefault)
{
    // The lookup has to answer the address of the global object itself, so that a mode switched by
    // name is the one that code reading the global sees.
    EXPECT_EQ(olta::DebugMode::Find(L"Family_RecordQtCanvasKeyReleaseEvent"),
              &olta::DEBUG_MODE_Family_RecordQtCanvasKeyReleaseEvent);
    EXPECT_FALSE(olta::DEBUG_MODE_Family_RecordQtCanvasKeyReleaseEvent.IsEnabled());
}

// ---- message boards -------------------------------------------------------------------------------------

TEST_F(ToolsTest, ADrivenBoardShowsItsTextsAndAnswersThePressedButton)
{
    struct Case {
        const char* name;
        // Acts on the open board and answers whether that went as expected. For noSuchButton the
        // result is inverted, because there the refusal is the expected outcome.
        std::function<bool(MessageBoard&)> act;
        int answer;
    };
    // A button answers its index. The header's close button, a driver that leaves the board open
    // and a press that is refused all end in -1. With two buttons, index 2 is the first one out of
    // range.
    const Case cases[] = {
        {"first", [](MessageBoard& b) { return sandbox::pressMessageBoardButton(b, 0); }, 0},
        {"second", [](MessageBoard& b) { return sandbox::pressMessageBoardButton(b, 1); }, 1},
        {"close", [](MessageBoard& b) { return sandbox::closeMessageBoard(b); }, -1},
        {"leftOpen", [](MessageBoard&) { return true; }, -1},
        {"noSuchButton", [](MessageBoard& b) { return !sandbox::pressMessageBoardButton(b, 2); }, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round counts on exactly one recorded board, so the records of the last one must go.
        // The driver of that round goes too; its captures refer to variables that no longer exist.
        sandbox::reset();
        bool acted = false;
        QString shownTitle;
        QString shownText;
        QSize shownSize;
        bool modal = false;
        // The driver runs inside popup, while the window exists, so whatever the checks below need
        // is copied out here. A failing ASSERT leaves only the lambda, not the test; acted then
        // stays false and is caught after popup returns.
        sandbox::setMessageBoardDriver([&](MessageBoard& board) {
            QDialog* dialog = board.qtWidget();
            ASSERT_NE(dialog, nullptr);
            modal = dialog->isVisible() && dialog->isModal();
            shownTitle = findChild<QLabel>(dialog, "kest.MessageBoard.title")->text();
            shownText = findChild<QLabel>(dialog, "kest.MessageBoard.text")->text();
            shownSize = dialog->size();
            acted = c.act(board);
        });
        MessageBoard board(L"标题", L"正文", {L"是", L"否"}, 2);
        // The first two arguments are the width and the height: the dialog measured by the driver
        // and the record both have to show 320 by 160.
        EXPECT_EQ(board.popup(320, 160, 0), c.answer);
        EXPECT_TRUE(acted);
        EXPECT_TRUE(modal);
        EXPECT_EQ(wide(shownTitle), L"标题");
        EXPECT_EQ(wide(shownText), L"正文");
        EXPECT_EQ(shownSize, QSize(320, 160));
        EXPECT_EQ(board.qtWidget(), nullptr) << "the window goes when popup returns";
        ASSERT_EQ(sandbox::messageBoards().size(), 1u);
        const sandbox::MessageBoardRecord& record = sandbox::messageBoards()[0];
        EXPECT_EQ(record.title, L"标题");
        EXPECT_EQ(record.text, L"正文");
        EXPECT_EQ(record.buttons, (std::vector<std::wstring>{L"是", L"否"}));
        EXPECT_EQ(record.kind, 2);
        EXPECT_EQ(record.width, 320);
        EXPECT_EQ(record.height, 160);
        // This says that a driver was called, not that it gave an answer: it holds for the board
        // left open as well, which ends in -1 without a warning.
        EXPECT_TRUE(record.driven);
        EXPECT_EQ(record.answer, c.answer);
        EXPECT_TRUE(olta::sandbox::warnings().empty());
    }
}

TEST_F(ToolsTest, AnUndrivenBoardClosesAtOnceWithAWarningWhereNobodyCanAnswer)
{
    MessageBoard board(L"标题", L"正文", {L"确定"}, 0);
    // No driver is set and no user is there, so waiting would hang the test run. The board instead
    // returns -1 at once, is recorded as not driven and leaves one warning under the name of
    // popup.
    EXPECT_EQ(board.popup(300, 150, 0), -1);
    ASSERT_EQ(sandbox::messageBoards().size(), 1u);
    EXPECT_FALSE(sandbox::messageBoards()[0].driven);
    ASSERT_EQ(olta::sandbox::warnings().size(), 1u);
    EXPECT_EQ(olta::sandbox::warnings()[0].function, "kest::MessageBoard::popup");
    // ShowMessageBoard takes the text first and the title second, the reverse of the MessageBoard
    // constructor. The board's -1 comes back as eIDCLOSE. The call stands last because it opens a
    // further board, after the counts above have been checked.
    EXPECT_EQ(ShowMessageBoard(L"正文", L"标题", true, 1), eIDCLOSE);
}

TEST_F(ToolsTest, ShowMessageBoardAnswersTheCodeOfThePressedButton)
{
    struct Case {
        int buttonSet;
        bool withClose;
        int press;  // -1: the header's close button
        std::vector<std::wstring> buttons;
        int result;
    };
    // The result follows the meaning of the button, not its position: index 0 gives eIDOK in set 1
    // but eIDABORT in set 2, and the cancel button gives eIDCANCEL at index 1 in set 1 and at
    // index 2 in set 3. Set 9, beyond the others, gets the single button of set 0.
    const Case cases[] = {
        {0, false, 0, {L"确定"}, eIDOK},
        {1, true, 0, {L"确定", L"取消"}, eIDOK},
        {1, true, 1, {L"确定", L"取消"}, eIDCANCEL},
        {1, true, -1, {L"确定", L"取消"}, eIDCLOSE},
        {2, false, 0, {L"中止", L"重试", L"忽略"}, eIDABORT},
        {2, false, 1, {L"中止", L"重试", L"忽略"}, eIDRETRY},
        {2, false, 2, {L"中止", L"重试", L"忽略"}, eIDIGNORE},
        {3, false, 0, {L"是", L"否", L"取消"}, eIDYES},
        {3, false, 2, {L"是", L"否", L"取消"}, eIDCANCEL},
        {4, false, 1, {L"是", L"否"}, eIDNO},
        {5, false, 0, {L"重试", L"取消"}, eIDRETRY},
        {9, false, 0, {L"确定"}, eIDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "set " << c.buttonSet << ", press " << c.press);
        sandbox::reset();
        bool pressed = false;
        sandbox::setMessageBoardDriver([&](MessageBoard& board) {
            EXPECT_EQ(board.isCloseButtonVisible(), c.withClose);
            // A negative press uses the header's close button, which works only where withClose is
            // set; the one row that does so has it set. The driver's answer is kept so that a
            // refused press cannot pass unnoticed.
            pressed =
                c.press < 0 ? sandbox::closeMessageBoard(board) : sandbox::pressMessageBoardButton(board, c.press);
        });
        EXPECT_EQ(ShowMessageBoard(L"这是个MessageBoard", L"测试", c.withClose, c.buttonSet), c.result);
        EXPECT_TRUE(pressed);
        ASSERT_EQ(sandbox::messageBoards().size(), 1u);
        EXPECT_EQ(sandbox::messageBoards()[0].title, L"测试");
        EXPECT_EQ(sandbox::messageBoards()[0].text, L"这是个MessageBoard");
        EXPECT_EQ(sandbox::messageBoards()[0].buttons, c.buttons);
    }
    // Without the header's close button the board cannot be closed that way.
    sandbox::setMessageBoardDriver([](MessageBoard& board) { EXPECT_FALSE(sandbox::closeMessageBoard(board)); });
    // The attempt to close is refused and no button is pressed, so the board is simply left open
    // by its driver. The caller still gets eIDCLOSE, whether or not the header shows a close
    // button.
    EXPECT_EQ(ShowMessageBoard(L"正文", L"标题", false, 0), eIDCLOSE);
}

// ---- the work bench's canvas, toolbar and title bar -----------------------------------------------------

TEST_F(ToolsTest, TheBenchPlacesTheToolbarUnderTheTitleBarAndTheCanvasInTheWorkArea)
{
    // The canvas, the toolbar and the title bar exist only with a bench: their getters answer null
    // before it is created and the bench's own parts afterwards.
    EXPECT_EQ(GraphicsCanvas::get(), nullptr);
    EXPECT_EQ(MainToolbar::get(), nullptr);
    EXPECT_EQ(MainTitleBar::get(), nullptr);
    bench = std::make_unique<WorkBench>();
    ASSERT_NE(GraphicsCanvas::get(), nullptr);
    EXPECT_EQ(GraphicsCanvas::get(), bench->graphicsCanvas());
    EXPECT_EQ(MainToolbar::get(), bench->mainToolbar());
    EXPECT_EQ(MainTitleBar::get(), bench->windowTitleBar());

    QWidget* workArea = bench->workArea();
    ASSERT_NE(workArea, nullptr);
    EXPECT_EQ(workArea->objectName(), QStringLiteral("kest.WorkArea"));
    auto* layout = qobject_cast<QVBoxLayout*>(workArea->layout());
    ASSERT_NE(layout, nullptr);
    // The canvas is the last and the stretching child; whatever goes above it is inserted before it.
    const int canvasIndex = layout->indexOf(bench->graphicsCanvas()->qtWidget());
    ASSERT_GE(canvasIndex, 0);
    EXPECT_EQ(canvasIndex, layout->count() - 1);
    EXPECT_EQ(layout->stretch(canvasIndex), 1);

    bench->show();
    bench->setWorkStage(EWorkStage::Working);
    // A tab bar inserted at index 0 comes above the canvas.
    auto* tabs = new QTabBar;
    tabs->addTab(QStringLiteral("视图"));
    layout->insertWidget(0, tabs);
    // Inserting a widget only requests a new layout. Until the pending events are processed, the
    // geometries read below could still be the old ones.
    QCoreApplication::processEvents();
    QWidget* canvas = bench->graphicsCanvas()->qtWidget();
    // Both rectangles are relative to the work area, the common parent, so they can be compared
    // directly; the toolbar checks further down do the same within the main window.
    // QRect::bottom() is the last row inside: a bar at 0 with a height of 30 has bottom 29, and
    // the canvas may start at 30.
    EXPECT_LE(tabs->geometry().bottom(), canvas->geometry().top());
    EXPECT_GT(canvas->height(), 300);

    QToolBar* toolbar = bench->mainToolbar()->qtWidget();
    EXPECT_EQ(toolbar->objectName(), QStringLiteral("kest.MainToolbar"));
    EXPECT_EQ(window()->toolBarArea(toolbar), Qt::TopToolBarArea);
    EXPECT_TRUE(toolbar->isVisible());
    EXPECT_LE(window()->menuWidget()->geometry().bottom(), toolbar->geometry().top());
    EXPECT_LE(toolbar->geometry().bottom(), window()->centralWidget()->geometry().top());

    const Singleton singletons[] = {Singleton::GraphicsCanvas, Singleton::MainToolbar, Singleton::MainTitleBar,
                                    Singleton::HotkeyManager};
    // Marking a singleton absent makes its getter answer null without destroying anything, so code
    // that asks for it can be run along its null path while the bench lives on. reset() takes the
    // marks away.
    for (Singleton singleton : singletons)
        sandbox::setAbsent(singleton, true);
    EXPECT_EQ(GraphicsCanvas::get(), nullptr);
    EXPECT_EQ(MainToolbar::get(), nullptr);
    EXPECT_EQ(MainTitleBar::get(), nullptr);
    EXPECT_EQ(HotkeyManager::get(), nullptr);
    EXPECT_NE(bench->graphicsCanvas(), nullptr) << "the objects stay";
    sandbox::reset();
    EXPECT_NE(GraphicsCanvas::get(), nullptr);
    EXPECT_NE(HotkeyManager::get(), nullptr);
}

TEST_F(ToolsTest, TheCanvasButtonsShowThePromptAndSendTheAnswerOnChannelOne)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    bench->setWorkStage(EWorkStage::Working);
    GraphicsCanvas* canvas = bench->graphicsCanvas();
    QWidget* bar = findChild<QWidget>(canvas->qtWidget(), "kest.GraphicsCanvas.okCancelBar");
    auto* ok = findChild<QPushButton>(canvas->qtWidget(), "kest.GraphicsCanvas.ok");
    auto* cancel = findChild<QPushButton>(canvas->qtWidget(), "kest.GraphicsCanvas.cancel");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_FALSE(canvas->areOkCancelButtonsShown());

    canvas->showOkCancelButtons(L"选择要修改的图元");
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(canvas->areOkCancelButtonsShown());
    EXPECT_EQ(canvas->prompt(), L"选择要修改的图元");
    EXPECT_EQ(wide(findChild<QLabel>(bar, "kest.GraphicsCanvas.prompt")->text()), L"选择要修改的图元");

    std::vector<bool> answers;
    // Set up before the clicks, since it has to be listening when they are sent. Arguments of
    // another type give null from QueryObject and are skipped. It is declared after answers and so
    // destroyed before it, which keeps the callback from writing to a vector that is gone.
    sandbox::Receiver receiver(1, [&](INotificationCenterEventArgs* args) {
        if (auto* answer = static_cast<OkCancelEventArgs*>(args->QueryObject(OkCancelEventArgs::ClassType())))
            answers.push_back(answer->isOk());
    });
    QTest::mouseClick(ok, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_TRUE(sandbox::sentRecords(0).empty());

    canvas->hideOkCancelButtons();
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(sandbox::okCancelButtonCalls(), (std::vector<std::wstring>{L"show:选择要修改的图元", L"hide"}));
}

TEST_F(ToolsTest, TheCanvasShowsOneViewWidgetAtATimeAndNeverKeepsIt)
{
    bench = std::make_unique<WorkBench>();
    GraphicsCanvas* canvas = bench->graphicsCanvas();
    // The test owns both widgets. A QPointer turns null when its widget is deleted, which is how
    // the end of the test can tell a widget given back from one destroyed with the canvas.
    QPointer<QWidget> first = new QWidget;
    QPointer<QWidget> second = new QWidget;
    canvas->showContent(first);
    EXPECT_EQ(canvas->content(), first);
    EXPECT_TRUE(canvas->qtWidget()->isAncestorOf(first));
    canvas->showContent(second);
    EXPECT_EQ(canvas->content(), second);
    EXPECT_EQ(first->parentWidget(), nullptr) << "the widget shown before goes back to its owner";
    // A QWidget without a parent is a window of its own, so a widget given back while visible
    // would stand on the screen beside the bench.
    EXPECT_TRUE(first->isHidden());
    canvas->showContent(nullptr);
    EXPECT_EQ(canvas->content(), nullptr);
    EXPECT_EQ(second->parentWidget(), nullptr);

    // The canvas must be holding a widget when the bench goes. Qt deletes children with their
    // parent, so the canvas has to release the widget before its own window is destroyed;
    // otherwise first would be null here.
    canvas->showContent(first);
    bench.reset();
    ASSERT_FALSE(first.isNull()) << "the canvas gives the widget back when it goes";
    EXPECT_EQ(first->parentWidget(), nullptr);
    delete first.data();
    delete second.data();
}

TEST_F(ToolsTest, ToolbarButtonsMirrorTheirControlAndClickAsItemEventsOfTheToolbar)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    MainToolbar* toolbar = bench->mainToolbar();
    RecordingTool tool(L"Tool.Bar");
    RecordingMenu menu(L"Tool.NotAButton");
    EXPECT_TRUE(toolbar->addToolButton(L"Tool.Bar"));
    // Only the id of a live button tool gets a button. An unknown id and the id of a dropdown menu
    // are both refused with false, and neither appears in toolButtonIds().
    EXPECT_FALSE(toolbar->addToolButton(L"Tool.Unknown"));
    EXPECT_FALSE(toolbar->addToolButton(L"Tool.NotAButton"));
    EXPECT_EQ(toolbar->toolButtonIds(), std::vector<std::wstring>{L"Tool.Bar"});

    // The object name is the prefix "kest.MainToolbar.tool." followed by the tool's id, which is
    // why "Tool" appears in it twice.
    auto* button = findChild<QToolButton>(window(), "kest.MainToolbar.tool.Tool.Bar");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(wide(button->text()), L"Tool.Bar caption");
    EXPECT_EQ(wide(button->toolTip()), L"Tool.Bar tooltip");
    EXPECT_TRUE(button->isVisible());

    // A real mouse event this time, not clickTool: the toolbar itself has to supply an item whose
    // root is its own root item, so that a handler can recognise the toolbar by the key.
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(tool.senders.size(), 1u);
    ASSERT_NE(tool.senders[0], nullptr);
    EXPECT_EQ(tool.senders[0]->root(), toolbar->rootItem());
    EXPECT_EQ(tool.senders[0]->root()->key(), olta::UniqueString::Find("MainToolbar"));
    EXPECT_EQ(ItemEvent::current(), nullptr);

    struct State {
        bool visible;
        bool enabled;
        bool selected;
    };
    // The states are applied to one button in turn, and each must show at once, with no refresh
    // pass in between. The last row leaves the button visible, enabled and unselected, which the
    // click below relies on.
    for (const State& s : {State{true, false, true}, State{false, true, false}, State{true, true, true},
                           State{true, true, false}}) {
        SCOPED_TRACE(testing::Message() << s.visible << s.enabled << s.selected);
        tool.buttonControl()->setVisible(s.visible);
        tool.buttonControl()->setEnabled(s.enabled);
        tool.buttonControl()->setSelected(s.selected);
        EXPECT_EQ(button->isVisible(), s.visible);
        EXPECT_EQ(button->isEnabled(), s.enabled);
        EXPECT_EQ(button->property("kestSelected").toBool(), s.selected);
    }
    // A user's click does not change the selected look; the refresh pass does.
    tool.buttonControl()->setSelected(true);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->property("kestSelected").toBool());
    // One click from above and this one: the tool did receive the second click, although the look
    // of the button stayed the same.
    EXPECT_EQ(tool.senders.size(), 2u);
}

TEST_F(ToolsTest, AToolbarClickThatThrowsIsKeptAsAWarning)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    RecordingTool tool(L"Tool.Throws");
    // Qt does not support exceptions that leave an event handler, so the toolbar has to stop this
    // one itself. It becomes a warning made of the tool's id and the text of what().
    tool.onClick = [] { throw std::runtime_error("boom"); };
    bench->mainToolbar()->addToolButton(L"Tool.Throws");
    auto* button = findChild<QToolButton>(window(), "kest.MainToolbar.tool.Tool.Throws");
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_EQ(olta::sandbox::warnings().size(), 1u);
    EXPECT_EQ(olta::sandbox::warnings()[0].message, L"The click of Tool.Throws failed: boom");
    EXPECT_EQ(ItemEvent::current(), nullptr) << "the dispatch ended with the exception";
}

TEST_F(ToolsTest, AToolbarButtonWhoseToolIsGoneDoesNothing)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    auto tool = std::make_unique<RecordingTool>(L"Tool.Gone");
    bench->mainToolbar()->addToolButton(L"Tool.Gone");
    auto* button = findChild<QToolButton>(window(), "kest.MainToolbar.tool.Tool.Gone");
    ASSERT_NE(button, nullptr);
    // The button stays in the toolbar after its tool has been destroyed. A click on it must end
    // quietly, without reaching for the dead tool and without a warning.
    tool.reset();
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(olta::sandbox::warnings().empty());
}

TEST_F(ToolsTest, TheToolbarShowsTheBreadcrumbOnlyWhileItHasOne)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    MainToolbar* toolbar = bench->mainToolbar();
    auto* breadcrumb = findChild<QLabel>(window(), "kest.MainToolbar.breadcrumb");
    auto* workspace = findChild<QLabel>(window(), "kest.MainToolbar.workspace");
    ASSERT_NE(breadcrumb, nullptr);
    ASSERT_NE(workspace, nullptr);
    EXPECT_FALSE(breadcrumb->isVisible());

    toolbar->setBreadscrumb(L"编辑 > 墙");
    // No title bar tab has been added here, yet the workspace is accepted and shown: the toolbar
    // does not need a tab of the same name.
    toolbar->setWorkspaceSelected(L"修改");
    EXPECT_TRUE(breadcrumb->isVisible());
    EXPECT_EQ(wide(breadcrumb->text()), L"编辑 > 墙");
    EXPECT_EQ(toolbar->breadscrumb(), L"编辑 > 墙");
    EXPECT_EQ(toolbar->selectedWorkspace(), L"修改");
    EXPECT_EQ(wide(workspace->text()), L"修改");
    toolbar->setBreadscrumb(L"");
    EXPECT_FALSE(breadcrumb->isVisible());
}

TEST_F(ToolsTest, TheToolbarShowsTheSelectedWorkspacesToolsAndFollowsTheTitleBarsTabs)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    MainToolbar* toolbar = bench->mainToolbar();
    MainTitleBar* titleBar = bench->windowTitleBar();
    RecordingTool everywhere(L"Tool.Everywhere");
    RecordingTool modifying(L"Tool.Modify");
    titleBar->addWorkspaceTab(L"创建");
    titleBar->addWorkspaceTab(L"修改");
    ASSERT_TRUE(toolbar->addToolButton(L"Tool.Everywhere"));
    // The second argument ties the button to one workspace. A button added without it, like the
    // one before, stays visible in every workspace the steps go through.
    ASSERT_TRUE(toolbar->addToolButton(L"Tool.Modify", L"修改"));
    auto* common = findChild<QToolButton>(window(), "kest.MainToolbar.tool.Tool.Everywhere");
    auto* modify = findChild<QToolButton>(window(), "kest.MainToolbar.tool.Tool.Modify");
    auto* label = findChild<QLabel>(window(), "kest.MainToolbar.workspace");
    auto* tabs = findChild<QTabBar>(window(), "kest.MainTitleBar.workspaceTabs");
    ASSERT_TRUE(common && modify && label && tabs);

    struct Step {
        const char* how;
        std::function<void()> act;
        const wchar_t* workspace;  // the toolbar's
        const wchar_t* tab;        // the title bar's
        bool modifyShown;
    };
    // The steps run in order on one bench, each starting from the state the last one left. A
    // change on either side reaches the other, except in the fourth step: with no tab of that name
    // the title bar stays on 创建 while the toolbar moves on. The fifth step shows that the two then
    // come together again.
    const Step steps[] = {
        {"the first tab is current", [] {}, L"创建", L"创建", false},
        {"the user picks 修改", [&] { QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center()); },
         L"修改", L"修改", true},
        {"the toolbar selects 创建", [&] { toolbar->setWorkspaceSelected(L"创建"); }, L"创建", L"创建", false},
        {"an edit mode's workspace has no tab", [&] { toolbar->setWorkspaceSelected(L"示例编辑"); }, L"示例编辑",
         L"创建", false},
        {"the title bar picks 修改", [&] { titleBar->setCurrentWorkspaceTab(L"修改"); }, L"修改", L"修改", true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.how);
        step.act();
        EXPECT_EQ(toolbar->selectedWorkspace(), step.workspace);
        EXPECT_EQ(wide(label->text()), step.workspace);
        // An ASSERT, because the next line dereferences the tab.
        ASSERT_NE(titleBar->currentWorkspaceTab(), nullptr);
        EXPECT_EQ(titleBar->currentWorkspaceTab()->m_name, step.tab);
        EXPECT_EQ(wide(tabs->tabText(tabs->currentIndex())), step.tab);
        EXPECT_TRUE(common->isVisible());
        // isVisible() is true only if all parents are visible too, so these checks depend on the
        // bench having been shown at the start.
        EXPECT_EQ(modify->isVisible(), step.modifyShown);
    }
    // A button hidden by the current workspace is still listed: the ids are those of the buttons
    // added, in order, not of those on view.
    EXPECT_EQ(toolbar->toolButtonIds(), (std::vector<std::wstring>{L"Tool.Everywhere", L"Tool.Modify"}));
}

// The hand finds the tools where they were when an edit mode shows its path and its workspace.
TEST_F(ToolsTest, TheBreadcrumbAndTheWorkspaceMoveNoTool)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    MainToolbar* toolbar = bench->mainToolbar();
    RecordingTool first(L"Tool.First");
    RecordingTool second(L"Tool.Second");
    toolbar->addToolButton(L"Tool.First");
    toolbar->addToolButton(L"Tool.Second");
    toolbar->setWorkspaceSelected(L"创建");
    // Pending layout work is finished first. The positions are taken relative to the main window
    // and not to the buttons' parent, so a shift of the toolbar as a whole would be noticed as
    // well.
    const auto positions = [this] {
        QCoreApplication::processEvents();
        std::vector<QPoint> at;
        for (const char* name : {"kest.MainToolbar.tool.Tool.First", "kest.MainToolbar.tool.Tool.Second"})
            at.push_back(findChild<QToolButton>(window(), name)->mapTo(window(), QPoint(0, 0)));
        return at;
    };
    const std::vector<QPoint> before = positions();
    toolbar->setBreadscrumb(L"示例编辑 > 修改图元");
    toolbar->setWorkspaceSelected(L"一个很长的编辑模式工作空间");
    // Waits until the path is really on view. Without this the comparison could succeed merely
    // because nothing had been laid out yet.
    ASSERT_TRUE(kest::test::waitFor([&] { return findChild<QLabel>(window(), "kest.MainToolbar.breadcrumb")->isVisible(); }));
    EXPECT_EQ(positions(), before);
    toolbar->setBreadscrumb(L"");
    toolbar->setWorkspaceSelected(L"创建");
    EXPECT_EQ(positions(), before);
}

TEST_F(ToolsTest, TheTitleBarsCurrentWorkspaceFollowsItsTabs)
{
    bench = std::make_unique<WorkBench>();
    bench->show();
    MainTitleBar* titleBar = bench->windowTitleBar();
    EXPECT_EQ(titleBar->currentWorkspaceTab(), nullptr);

    // The returned pointers identify the tabs: the checks below compare currentWorkspaceTab() with
    // them by address, not by name.
    WorkspaceTab* create = titleBar->addWorkspaceTab(L"创建");
    WorkspaceTab* modify = titleBar->addWorkspaceTab(L"修改");
    EXPECT_EQ(titleBar->currentWorkspaceTab(), create) << "the first tab becomes current";
    EXPECT_EQ(create->m_name, L"创建");
    EXPECT_EQ(titleBar->workspaceTabNames(), (std::vector<std::wstring>{L"创建", L"修改"}));

    EXPECT_TRUE(titleBar->setCurrentWorkspaceTab(L"修改"));
    EXPECT_EQ(titleBar->currentWorkspaceTab(), modify);
    // An unknown name is refused and leaves the current tab as it was, unlike the toolbar's
    // setWorkspaceSelected, which accepts a name without a tab.
    EXPECT_FALSE(titleBar->setCurrentWorkspaceTab(L"注释"));
    EXPECT_EQ(titleBar->currentWorkspaceTab(), modify);

    // The user's choice of a tab.
    auto* tabs = findChild<QTabBar>(window(), "kest.MainTitleBar.workspaceTabs");
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->currentIndex(), 1);
    // tabRect() is in the tab bar's own coordinates, the ones mouseClick expects for its position.
    // The click takes the current tab from index 1 back to 0.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    EXPECT_EQ(titleBar->currentWorkspaceTab(), create);
}

TEST_F(ToolsTest, HotkeyPromptResetsAreCounted)
{
    // No bench has been created in this test: unlike the canvas, the toolbar and the title bar,
    // the hotkey manager is there without one.
    ASSERT_NE(HotkeyManager::get(), nullptr);
    EXPECT_EQ(HotkeyManager::get(), HotkeyManager::get());
    HotkeyManager::get()->ResetHotKeyPromptMessage();
    HotkeyManager::get()->ResetHotKeyPromptMessage();
    EXPECT_EQ(sandbox::hotkeyPromptResets(), 2);
    sandbox::reset();
    EXPECT_EQ(sandbox::hotkeyPromptResets(), 0);
}

TEST_F(ToolsTest, ResetClearsTheToolRecordsTheDriverAndTheSwitches)
{
    // Up to the reset, the test leaves one trace of each kind: an executing mark, a button call, a
    // board answered by a driver and an absent singleton. Each check afterwards looks for one of
    // them.
    Utility::setExecutingCommand(L"A", true, nullptr);
    bench = std::make_unique<WorkBench>();
    bench->graphicsCanvas()->showOkCancelButtons(L"p");
    int driven = 0;
    sandbox::setMessageBoardDriver([&](MessageBoard&) { ++driven; });
    MessageBoard(L"t", L"x", {L"确定"}, 0).popup(300, 150, 0);
    sandbox::setAbsent(Singleton::MainToolbar, true);

    sandbox::reset();
    EXPECT_TRUE(sandbox::executingMarks().empty());
    EXPECT_TRUE(sandbox::okCancelButtonCalls().empty());
    EXPECT_TRUE(sandbox::messageBoards().empty());
    // The bench is still alive, so a null here would mean that the absent mark had survived the
    // reset.
    EXPECT_NE(MainToolbar::get(), nullptr);
    // Without a driver this board takes the path of an undriven one and returns at once. The count
    // stays at the 1 from the board before the reset.
    MessageBoard(L"t", L"x", {L"确定"}, 0).popup(300, 150, 0);
    EXPECT_EQ(driven, 1) << "the driver is gone";
}

} // namespace
} // namespace kest
