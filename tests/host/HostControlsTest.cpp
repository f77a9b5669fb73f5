// The controls the host shows, used as a person uses them: the edit mode's tools, the sample edit mode, the
// theme of the preference dialog, the title bar's project drop-down and a modified project's question.
#include "EditMode.h"
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"
#include "HostTestSupport.h"
#include "TestHelpers.h"

#include <kest/BaseUtil.h>
#include <kest/GraphicsCanvas.h>
#include <kest/MainToolbar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Displays.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tools.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

using kest::test::findChild;
using kest::test::waitFor;
using kest::test::wide;

// Each tool is found by its Qt object name, a fixed prefix followed by the id of the command it
// runs. The part after the last dot of kCommitTool is therefore the same id that the tests pass to
// SendCommand.
const char* const kCommitTool = "kest.MainToolbar.tool.jaqCmdAgentCommitEditMode";
const char* const kCancelTool = "kest.MainToolbar.tool.jaqCmdAgentCancelEditMode";
const char* const kSampleTool = "kest.MainToolbar.tool.HostSampleEditModeCmd";

// The host as it starts, without its tour.
class HostControlsTest : public host::test::HostTest {
protected:
    // Needs a current document, because the sample tool stays disabled without one. It returns
    // once the prompt shows and the commit tool is enabled, so a caller may click that tool at
    // once; the cancel tool is not waited for.
    void startSampleEdit()
    {
        chooseWorkspaceTab(1);
        ASSERT_TRUE(enabledSoon(kSampleTool, true));
        QTest::mouseClick(tool(kSampleTool), Qt::LeftButton);
        ASSERT_TRUE(kest::GraphicsCanvas::get()->areOkCancelButtonsShown());
        ASSERT_TRUE(enabledSoon(kCommitTool, true));
    }

    static void openAnotherProject()
    {
        ASSERT_TRUE(olta::ICommandManager::Get()->SendCommandWithParameters(
            L"zvNewProjectCmd", {{L"NewWhat", olta::CommandParameterValue(L"Project")}}));
    }

    // Null when no UI document is current, so a test that has just opened a project can assert on
    // it before using the document.
    static olta::IDocument* currentDocument()
    {
        olta::IUiDocument* uiDocument = olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
        return uiDocument ? uiDocument->GetDocument() : nullptr;
    }

    // No prompt and no breadcrumb, and the toolbar shows the tab's workspace again.
    static void expectNoEditMode()
    {
        EXPECT_FALSE(kest::GraphicsCanvas::get()->areOkCancelButtonsShown());
        EXPECT_EQ(kest::MainToolbar::get()->breadscrumb(), L"");
        // Compared with the current tab and not with a fixed name, so the check holds whichever
        // tab the test has chosen.
        EXPECT_EQ(kest::MainToolbar::get()->selectedWorkspace(),
                  kest::MainTitleBar::get()->currentWorkspaceTab()->m_name);
    }

};

// Both tools go through the same round: disabled with nothing open, still disabled with only a
// project, enabled during the edit, disabled again after it. They differ in the document's
// modified flag, which is set after commit and clear after cancel.
TEST_F(HostControlsTest, TheEditModeToolsAreUnavailableUntilAnEditModeRunsAndThenEndIt)
{
    struct Case {
        const char* tool;
        bool modifies;
    };
    for (const Case& c : {Case{kCommitTool, true}, Case{kCancelTool, false}}) {
        SCOPED_TRACE(c.tool);
        // The second round would otherwise start with the first round's project, which the commit
        // has already modified, and the check that cancel leaves the project unmodified would mean
        // nothing.
        olta::sandbox::closeEverything();
        ASSERT_TRUE(enabledSoon(kCommitTool, false));
        ASSERT_TRUE(enabledSoon(kCancelTool, false));
        // The tool is disabled here, so the click must run nothing and bring up no message board.
        QTest::mouseClick(tool(c.tool), Qt::LeftButton);
        EXPECT_TRUE(kest::sandbox::messageBoards().empty()) << "no box says the command is missing";

        openProject();
        ASSERT_NE(currentDocument(), nullptr);
        EXPECT_TRUE(enabledSoon(kCommitTool, false)) << "a project alone runs no edit mode";
        startSampleEdit();
        EXPECT_EQ(kest::MainToolbar::get()->breadscrumb(), L"示例编辑 > 修改图元");
        // startSampleEdit has waited for the commit tool only, and a click on a cancel tool that
        // is still disabled would be lost.
        ASSERT_TRUE(enabledSoon(kCancelTool, true));

        QTest::mouseClick(tool(c.tool), Qt::LeftButton);
        expectNoEditMode();
        EXPECT_EQ(currentDocument()->IsModified(), c.modifies);
        EXPECT_TRUE(enabledSoon(c.tool, false));
        EXPECT_TRUE(kest::sandbox::messageBoards().empty());
    }
}

TEST_F(HostControlsTest, TheAgentCommandsEndTheRunningEditModeWhateverTheToolsRun)
{
    openProject();
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    EXPECT_FALSE(commands->SendCommand(L"jaqCmdAgentCommitEditMode")) << "unavailable without an edit mode";
    startSampleEdit();
    EXPECT_TRUE(commands->SendCommand(L"jaqCmdAgentCommitEditMode"));
    expectNoEditMode();
    EXPECT_TRUE(currentDocument()->IsModified());
    // The commit has already ended the edit mode, so cancel has nothing to end and is refused,
    // just as commit was before the edit began.
    EXPECT_FALSE(commands->SendCommand(L"jaqCmdAgentCancelEditMode"));
}

TEST_F(HostControlsTest, ClosingTheDocumentEndsItsEditModeAndTheNextOneOpensWithoutIt)
{
    openProject();
    startSampleEdit();
    olta::IUiDocument* edited = olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiDocument(edited->GetId()));
    // With its only document closed the bench returns to the welcome stage, which the later
    // openProject relies on for its button.
    EXPECT_EQ(kest::KestMainWindow::workBench()->workStage(), kest::EWorkStage::Welcome);
    expectNoEditMode();
    EXPECT_TRUE(enabledSoon(kCommitTool, false));

    openProject();
    EXPECT_FALSE(kest::GraphicsCanvas::get()->areOkCancelButtonsShown());
    EXPECT_EQ(kest::MainToolbar::get()->breadscrumb(), L"");
    EXPECT_TRUE(enabledSoon(kCommitTool, false)) << "the new project runs no edit mode";
}

TEST_F(HostControlsTest, AnEditModeOfAnotherDocumentOutlivesTheClose)
{
    openProject();
    olta::IUiDocument* first = olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    // The id is read while the first project is current. Opening the second makes that one
    // current, so the sample edit belongs to the second, and closing by this id hits the project
    // that is not being edited.
    const int firstId = first->GetId();
    openAnotherProject();
    startSampleEdit();
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiDocument(firstId));
    EXPECT_TRUE(kest::GraphicsCanvas::get()->areOkCancelButtonsShown()) << "the edited document is still open";
    EXPECT_EQ(kest::MainToolbar::get()->breadscrumb(), L"示例编辑 > 修改图元");
}

TEST_F(HostControlsTest, TheSampleEditModeIsAvailableOnlyWithACurrentDocument)
{
    // The tab is chosen before any project exists, so that the tool can be seen disabled. The
    // command sent directly must be refused as well, since a caller need not go through the tool.
    chooseWorkspaceTab(1);
    ASSERT_TRUE(enabledSoon(kSampleTool, false));
    EXPECT_FALSE(olta::ICommandManager::Get()->SendCommand(L"HostSampleEditModeCmd"));
    EXPECT_FALSE(kest::GraphicsCanvas::get()->areOkCancelButtonsShown());
    openProject();
    EXPECT_TRUE(enabledSoon(kSampleTool, true));
    olta::sandbox::closeEverything();
    EXPECT_TRUE(enabledSoon(kSampleTool, false));
}

TEST_F(HostControlsTest, ChoosingALightThemeInThePreferenceDialogRepaintsTheViews)
{
    openProject();
    olta::IUiView* view = olta::IUiDocumentViewManager::Get()->GetCurrentUiView();
    ASSERT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), olta::Color::DarkBackGround);
    // The click has to return with the dialog still open, because the next lines work the dialog's
    // combo box from here.
    QTest::mouseClick(tool("kest.MainToolbar.tool.Family_KestPreferenceSettingCommand"), Qt::LeftButton);
    auto* theme = findChild<QComboBox>(kest::KestMainWindow::workBench()->preferenceSettingDialog(),
                                       "kest.PreferenceSettingDialog.theme");
    ASSERT_NE(theme, nullptr);
    // findText gives -1 for a missing entry, which would clear the selection and fail the checks
    // below. The colour is read straight after the change, without waiting, so the canvas has to
    // be repainted before setCurrentIndex returns.
    theme->setCurrentIndex(theme->findText(QString::fromStdWString(L"浅色")));
    EXPECT_EQ(kest::BaseUtil::currentTheme(), 0);
    EXPECT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), olta::Color::LightBackGround);
    theme->setCurrentIndex(theme->findText(QString::fromStdWString(L"深色")));
    EXPECT_EQ(olta::sandbox::canvasOf(view)->GetBackgroundColor(), olta::Color::DarkBackGround);
}

TEST_F(HostControlsTest, TheProjectDropDownNamesTheOpenProjectsWithTheCurrentOneSelected)
{
    auto* dropdown = findChild<QComboBox>(bench(), "kest.MainTitleBar.projectDropdown");
    ASSERT_NE(dropdown, nullptr);
    EXPECT_EQ(dropdown->count(), 0);
    openProject();
    olta::IUiDocument* first = olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    // New projects share one default name, so the first is renamed to tell the two entries apart:
    // index 0 then has to show the new name and index 1 the default.
    dynamic_cast<olta::sandbox::Document*>(first->GetDocument())->rename(L"一号楼");
    openAnotherProject();
    ASSERT_EQ(dropdown->count(), 2);
    EXPECT_EQ(wide(dropdown->itemText(0)), L"一号楼");
    EXPECT_EQ(wide(dropdown->itemText(1)), L"示例项目");
    EXPECT_EQ(dropdown->currentIndex(), 1);
    EXPECT_TRUE(dropdown->isVisible());

    // The user picks the first project.
    dropdown->activated(0);
    EXPECT_EQ(olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument(), first);
    // Emitting the signal does not itself move the combo box, so index 0 shows that the drop-down
    // followed the change of the current document.
    EXPECT_EQ(dropdown->currentIndex(), 0);

    // The remaining project moves up from index 1 to index 0 and becomes the selected one.
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiDocument(first->GetId()));
    ASSERT_EQ(dropdown->count(), 1);
    EXPECT_EQ(wide(dropdown->itemText(0)), L"示例项目");
    EXPECT_EQ(dropdown->currentIndex(), 0);
}

TEST_F(HostControlsTest, AModifiedProjectAsksBeforeItsLastViewCloses)
{
    struct Case {
        int answer;  // the board's button: 0 是, 1 否
        // Whether the last tab and its document are gone after the answer.
        bool closes;
    };
    for (const Case& c : {Case{1, false}, Case{0, true}}) {
        SCOPED_TRACE(c.answer);
        olta::sandbox::closeEverything();
        openProject();
        startSampleEdit();
        // The commit is what marks the project as modified, the condition for the question.
        QTest::mouseClick(tool(kCommitTool), Qt::LeftButton);
        // The question belongs to the last view, so the others are closed first, from the left. If
        // a click is refused the ASSERT ends the test; without it the loop would never finish.
        while (kest::sandbox::viewTabs().size() > 1)
            ASSERT_TRUE(kest::sandbox::clickViewTabCloseButton(0));
        int asked = 0;
        kest::sandbox::setMessageBoardDriver([&](kest::MessageBoard& board) {
            ++asked;
            EXPECT_EQ(board.title(), L"关闭项目");
            EXPECT_EQ(board.text(), L"“示例项目”已修改，关闭后修改将丢失。仍要关闭吗？");
            kest::sandbox::pressMessageBoardButton(board, c.answer);
        });
        // True means that the button was pressed, not that the tab went: with answer 1 the click
        // succeeds and the project stays open.
        ASSERT_TRUE(kest::sandbox::clickViewTabCloseButton(0));
        EXPECT_EQ(asked, 1);
        // Answer 1 leaves the tab and the document in place, answer 0 removes both, so the two
        // lists have to agree.
        EXPECT_EQ(kest::sandbox::viewTabs().empty(), c.closes);
        EXPECT_EQ(olta::IUiDocumentViewManager::Get()->GetAllUiDocuments().empty(), c.closes);
    }
}

} // namespace

// The project information asks in a form of the add-in: a name typed and confirmed renames the project; an
// emptied name is marked on its row and keeps the form open until a name is given.
TEST_F(HostControlsTest, TheProjectInformationFormRenamesTheProjectAndRefusesAnEmptyName)
{
    const char* const infoTool = "kest.MainToolbar.tool.HostProjectInfoCmd";
    ASSERT_TRUE(enabledSoon(infoTool, false)) << "no project, no information";
    openProject();
    ASSERT_NE(currentDocument(), nullptr);
    chooseWorkspaceTab(0);
    ASSERT_TRUE(enabledSoon(infoTool, true));

    // Takes the form's caption after the refused confirmation, one entry a run. The comparison
    // below thus checks the title and also that the driver got that far.
    std::vector<std::wstring> errorsShown;
    int shows = 0;
    // Set before the click, because the form is shown and answered while the click is being
    // handled. A failed ASSERT inside leaves only the driver, not the test.
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        ++shows;
        QDialog* dialog = pallet.qtWidget();
        auto* name = findChild<QLineEdit>(dialog, "kest.Text.edit");
        auto* error = findChild<QWidget>(dialog, "kest.Text.error");
        ASSERT_TRUE(name && error);
        EXPECT_EQ(name->text(), QStringLiteral("示例项目"));
        name->selectAll();
        // Inserting an empty string replaces the selected text with nothing, which empties the
        // field.
        name->insert(QString());
        ASSERT_TRUE(kest::sandbox::pressPalletFooterButton(pallet, 0));
        EXPECT_TRUE(dialog->isVisible()) << "an empty name keeps the form open";
        EXPECT_TRUE(error->isVisible());
        errorsShown.push_back(kest::sandbox::palletView(pallet).caption);
        // The field is empty by now, so the inserted text is the whole name and needs no selection
        // first.
        name->insert(QStringLiteral("新项目"));
        ASSERT_TRUE(kest::sandbox::pressPalletFooterButton(pallet, 0));
    });
    QTest::mouseClick(tool(infoTool), Qt::LeftButton);

    EXPECT_EQ(shows, 1);
    EXPECT_EQ(errorsShown, std::vector<std::wstring>{L"项目信息"});
    ASSERT_NE(currentDocument(), nullptr);
    EXPECT_EQ(currentDocument()->GetName(), L"新项目");
    auto* projects = findChild<QComboBox>(bench(), "kest.MainTitleBar.projectDropdown");
    ASSERT_NE(projects, nullptr);
    EXPECT_EQ(projects->currentText(), QStringLiteral("新项目")) << "the title bar follows the rename";
}
