// The host's view tools used as a person uses them: a preview of the plan in a pallet, ended by its close
// button, by the tool again or by its project closing, and the choice of the views to upload.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Pallet.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/Pallets.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

using kest::test::findChild;
using kest::test::waitFor;

const char* const kPreviewTool = "kest.MainToolbar.tool.HostPreviewCmd";
const char* const kUploadTool = "kest.MainToolbar.tool.HostUploadCmd";

class HostViewToolsTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        window = std::make_unique<kest::KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
        host::registerProjectCommands();
        host::registerToolCommands();
        window->Initialize();
        host::placeTools();
        window->Show();
    }
    void TearDown() override
    {
        kest::sandbox::setPalletDriver({});
        olta::sandbox::closeEverything();
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
        SandboxTest::TearDown();
    }

    QMainWindow* bench() const { return kest::KestMainWindow::workBench()->qtWidget(); }
    QToolButton* tool(const char* objectName) const { return findChild<QToolButton>(bench(), objectName); }
    bool enabledSoon(const char* objectName, bool enabled) const
    {
        return waitFor([&] { return tool(objectName) && tool(objectName)->isEnabled() == enabled; });
    }
    // A project opened from the welcome page, on the workspace 创建.
    void openProject()
    {
        QTest::mouseClick(findChild<QWidget>(bench(), "kest.WelcomePanel.newDocument"), Qt::LeftButton);
        auto* tabs = findChild<QTabBar>(bench(), "kest.MainTitleBar.workspaceTabs");
        ASSERT_NE(tabs, nullptr);
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
        uiDocument = olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
        ASSERT_NE(uiDocument, nullptr);
    }
    std::wstring dump() const { return olta::sandbox::dumpDocument(uiDocument->GetDocument()); }
    static QDialog* previewPallet()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            if (dialog && dialog->isVisible() && dialog->windowTitle() == QString::fromStdWString(L"预览"))
                return dialog;
        }
        return nullptr;
    }
    int openGroups() const { return olta::sandbox::openTransactionGroupCount(uiDocument->GetDocument()); }

    std::unique_ptr<kest::KestMainWindow> window;
    olta::IUiDocument* uiDocument = nullptr;
};

TEST_F(HostViewToolsTest, ThePreviewToolShowsThePlanAndTheCloseButtonEndsIt)
{
    EXPECT_TRUE(enabledSoon(kPreviewTool, false));
    openProject();
    ASSERT_TRUE(enabledSoon(kPreviewTool, true));
    const std::wstring before = dump();
    olta::IUiView* current = olta::IUiDocumentViewManager::Get()->GetCurrentUiView();

    QTest::mouseClick(tool(kPreviewTool), Qt::LeftButton);
    QDialog* pallet = previewPallet();
    ASSERT_NE(pallet, nullptr);
    EXPECT_EQ(openGroups(), 1);
    EXPECT_NE(findChild<QWidget>(pallet, "KestPreviewSpace"), nullptr);
    EXPECT_EQ(olta::IUiDocumentViewManager::Get()->GetCurrentUiView(), current);

    auto* close = findChild<QToolButton>(pallet, "kest.Pallet.header0");
    ASSERT_NE(close, nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return openGroups() == 0; }));
    EXPECT_EQ(previewPallet(), nullptr);
    EXPECT_EQ(dump(), before);

    // The tool opens it again, and again ends it.
    QTest::mouseClick(tool(kPreviewTool), Qt::LeftButton);
    EXPECT_NE(previewPallet(), nullptr);
    QTest::mouseClick(tool(kPreviewTool), Qt::LeftButton);
    EXPECT_EQ(previewPallet(), nullptr);
    EXPECT_EQ(openGroups(), 0);
    EXPECT_EQ(dump(), before);
}

TEST_F(HostViewToolsTest, ThePreviewEndsWithItsProject)
{
    openProject();
    olta::IDocument* document = uiDocument->GetDocument();
    const std::wstring before = dump();
    QTest::mouseClick(tool(kPreviewTool), Qt::LeftButton);
    ASSERT_NE(previewPallet(), nullptr);
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiDocument(uiDocument->GetId()));
    EXPECT_EQ(previewPallet(), nullptr);
    EXPECT_EQ(olta::sandbox::openTransactionGroupCount(document), 0);
    EXPECT_EQ(olta::sandbox::dumpDocument(document), before);
}

TEST_F(HostViewToolsTest, TheUploadToolAnnouncesTheChosenViews)
{
    openProject();
    ASSERT_TRUE(enabledSoon(kUploadTool, true));
    bool shown = false;
    kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
        shown = true;
        auto* tree = findChild<QTreeWidget>(pallet.qtWidget(), "QtKestUploadSelector.tree");
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        // The 3D view starts unchosen; the plan is taken out.
        EXPECT_EQ(tree->topLevelItem(2)->checkState(0), Qt::Unchecked);
        tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        kest::sandbox::pressPalletFooterButton(pallet, 0);
    });
    QTest::mouseClick(tool(kUploadTool), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(kest::sandbox::announcementText(), L"随模型上传：东");
}

} // namespace
