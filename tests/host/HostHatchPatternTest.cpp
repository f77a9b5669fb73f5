// The host's tool 填充图案: a panel with the library's hatch-pattern button for the current project's patterns.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"

#include "PopupDriver.h"
#include "HostTestSupport.h"
#include "TestHelpers.h"

#include <kest/PushButton.h>
#include <kest/QtItem.h>
#include <kest/TreeBoard.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/TreeBoards.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QMainWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeView>

#include <memory>

namespace {

using kest::test::findChild;
using kest::test::waitFor;

const char* const kHatchTool = "kest.MainToolbar.tool.HostHatchPatternCmd";

class HostHatchPatternTest : public host::test::HostTest {
protected:
    static QToolButton* tool() { return HostTest::tool(kHatchTool); }
    QWidget* panel() const { return findChild<QWidget>(bench(), "HostHatchPatternPanel"); }
    QPushButton* hatchButton() const
    {
        QWidget* control = findChild<QWidget>(panel(), "QtHatchPatternButtonControl");
        return control ? control->findChild<QPushButton*>() : nullptr;
    }
};

TEST_F(HostHatchPatternTest, ThePanelOffersTheProjectsPatternsAndGoesWithTheProject)
{
    ASSERT_TRUE(waitFor([] { return tool() && !tool()->isEnabled(); }));
    QTest::mouseClick(findChild<QWidget>(bench(), "kest.WelcomePanel.newDocument"), Qt::LeftButton);
    ASSERT_TRUE(waitFor([] { return tool()->isEnabled(); }));
    QTest::mouseClick(tool(), Qt::LeftButton);
    ASSERT_NE(hatchButton(), nullptr);
    EXPECT_EQ(hatchButton()->text(), QString::fromStdWString(L"石膏板"));

    int offered = 0;
    kest::test::PopupDriver driver([&offered](QWidget& popup) {
        auto* view = popup.findChild<QTreeView*>();
        auto* link = dynamic_cast<kest::QtItem*>(view);
        auto* grid = link ? static_cast<kest::TreeBoard*>(link->item()) : nullptr;
        for (int row = 0; grid && row < grid->treeCount(); ++row) {
            for (int column = 0; column < grid->tree(row)->columnCount(); ++column) {
                const kest::Info* info = grid->tree(row)->nodeInfo(column);
                offered += info ? 1 : 0;
                if (info && info->caption() == L"GRASS")
                    kest::sandbox::clickTreeCell(grid->tree(row), column);
            }
        }
        popup.close();
    });
    QTest::mouseClick(hatchButton(), Qt::LeftButton);
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(offered, 14);
    EXPECT_EQ(hatchButton()->text(), QStringLiteral("GRASS"));

    QPointer<QWidget> shown = panel();
    olta::sandbox::closeEverything();
    // Off the screen at once, even where no event loop comes back for a while (the tour's steps).
    EXPECT_TRUE(!shown || !shown->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(shown);
}

} // namespace
