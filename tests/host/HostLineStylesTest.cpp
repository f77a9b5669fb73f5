// The host's tool 线型, used as a person uses it: a pallet with the four drop-downs of the project's line styles,
// line types and widths, each dropped down and picked with the mouse, for one project and then the next.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"
#include "HostTestSupport.h"
#include "TestHelpers.h"

#include <kest/WorkBench.h>
#include <kest/sandbox/Pallets.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

using kest::test::findChild;
using kest::test::waitFor;

const char* const kTool = "kest.MainToolbar.tool.HostLineStylesCmd";

class HostLineStylesTest : public host::test::HostTest {
protected:
    static QToolButton* tool() { return HostTest::tool(kTool); }

    // On the workspace 创建, where the tool is.
    static void openProject()
    {
        HostTest::openProject();
        chooseWorkspaceTab(0);
    }

    struct Seen {
        std::vector<QString> shown;        // what the four buttons show, in order
        std::vector<QString> styleRows;    // the rows of the style drop-down
        int rowsWithPictures = 0;
        QString afterPick;                 // what the style button shows after the second row was picked
    };

    // Opens the tool; in its pallet the user reads the buttons, drops the styles down and picks the second row,
    // then closes the pallet.
    Seen useTheTool()
    {
        Seen seen;
        kest::sandbox::setPalletDriver([&seen](kest::Pallet& pallet) {
            QDialog* dialog = pallet.qtWidget();
            for (const char* name : {"HostLineStyles.style", "HostLineStyles.pattern", "HostLineStyles.width",
                                     "HostLineStyles.cadWidth"}) {
                auto* button = findChild<QToolButton>(dialog, name);
                seen.shown.push_back(button ? button->text() : QStringLiteral("<none>"));
            }
            auto* styles = findChild<QToolButton>(dialog, "HostLineStyles.style");
            QMenu* menu = styles ? styles->findChild<QMenu*>(QStringLiteral("kest.CommonLineStyleButton.board")) : nullptr;
            if (!menu)
                return;
            QTest::mouseClick(styles, Qt::LeftButton);
            if (!waitFor([menu] { return menu->isVisible(); }))
                return;
            for (QAction* action : menu->actions())
                seen.styleRows.push_back(action->text());
            for (int i = 0;; ++i) {
                QWidget* row = menu->findChild<QWidget*>(QStringLiteral("kest.CommonLineStyleButton.entry%1").arg(i));
                if (!row)
                    break;
                seen.rowsWithPictures += showsALine(row) ? 1 : 0;
            }
            if (QWidget* second = menu->findChild<QWidget*>(QStringLiteral("kest.CommonLineStyleButton.entry1"))) {
                QTest::mouseClick(second, Qt::LeftButton);
                seen.afterPick = styles->text();
            }
            kest::sandbox::pressPalletFooterButton(pallet, 0);
        });
        EXPECT_TRUE(waitFor([] { return tool() && tool()->isEnabled(); }));
        QTest::mouseClick(tool(), Qt::LeftButton);
        kest::sandbox::setPalletDriver({});
        return seen;
    }

    // Something other than the row's background across the middle of where its picture lies.
    static bool showsALine(QWidget* row)
    {
        const QImage image = row->grab().toImage();
        const QRgb background = image.pixel(image.width() - 2, 1);
        for (int x = 0; x < 48 && x < image.width(); ++x) {
            if (image.pixel(x, image.height() / 2) != background)
                return true;
        }
        return false;
    }
};

TEST_F(HostLineStylesTest, TheToolDropsDownTheProjectsLineStylesTypesAndWidths)
{
    ASSERT_NE(tool(), nullptr);
    EXPECT_FALSE(tool()->isEnabled()) << "no project is open";
    openProject();
    const Seen seen = useTheTool();
    EXPECT_EQ(seen.shown, (std::vector<QString>{QStringLiteral("墙"), QStringLiteral("StraightLine"),
                                                 QStringLiteral("1 px"), QStringLiteral("0.18 mm")}));
    EXPECT_EQ(seen.styleRows, (std::vector<QString>{QStringLiteral("墙"), QStringLiteral("门"), QStringLiteral("窗"),
                                                     QStringLiteral("隐藏线"), QStringLiteral("轴线")}));
    EXPECT_EQ(seen.rowsWithPictures, 5);
    EXPECT_EQ(seen.afterPick, QStringLiteral("门"));
    ASSERT_FALSE(kest::sandbox::palletShows().records().empty());
    EXPECT_EQ(kest::sandbox::palletShows().records().back().end, kest::sandbox::PalletEnd::Closed);
}

TEST_F(HostLineStylesTest, AfterTheProjectClosedTheNextProjectsLineStylesAreShown)
{
    openProject();
    ASSERT_EQ(useTheTool().styleRows.size(), 5u);
    // The project closes; the next one is made where the editor frees the closed one.
    olta::IUiDocument* first = olta::IUiDocumentViewManager::Get()->GetCurrentUiDocument();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(olta::IUiDocumentViewManager::Get()->CloseUiDocument(first->GetId()));
    openProject();
    const Seen seen = useTheTool();
    EXPECT_EQ(seen.styleRows.size(), 5u);
    EXPECT_EQ(seen.rowsWithPictures, 5);
    EXPECT_EQ(seen.shown.front(), QStringLiteral("墙"));
}

} // namespace
