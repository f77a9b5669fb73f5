// Tree boards and their real view, the placement of popups, and the image form that items take.
#include <kest/AppearanceSetting.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemPositionCalculator.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/TreeBoard.h>
#include <kest/Utility.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/TreeBoards.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"

#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kest {
namespace {

std::wstring picture(QColor colour, int width = 24, int height = 16)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(2, 3, 5, 4, colour);
    painter.end();
    return Utility::convertPixmapToWString(pixmap);
}

struct Heard : IItemEventHandler {
    using IItemEventHandler::onClicked;
    std::vector<std::string> calls;
    std::function<void()> onHeard;
    void note(const char* what, TreeNode* node, int column)
    {
        const Info* info = node ? node->nodeInfo(column) : nullptr;
        calls.push_back(std::string(what) + " " + (info ? QString::fromStdWString(info->caption()).toStdString() : "-"));
        if (onHeard)
            onHeard();
    }
    void onTreeItemClicked(TreeNode* node, int column) override { note("clicked", node, column); }
    void onTreeItemIconButtonClicked(TreeNode* node, int column) override { note("icon", node, column); }
    void onTreeItemHovered(TreeNode* node, int column) override { note("hovered", node, column); }
};

class TreeBoardTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        toolbar = std::make_unique<Toolbar>(olta::UniqueString::Find("TreeBoardTest", true));
        toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
        toolbar->setEventHandler(&heard);
        board = appendChildItem<TreeBoard>(toolbar.get());
    }
    void TearDown() override
    {
        widget.reset();
        toolbar.reset();
        test::SandboxTest::TearDown();
    }

    // n rows, each with a cell in column 0 named "r<row>" with a picture, and one in column 1 without.
    void fill(int rows)
    {
        for (int row = 0; row < rows; ++row) {
            TreeNode* node = board->addTree();
            node->setInfo(0, Info(L"r" + std::to_wstring(row)), picture(Qt::red));
            node->setInfo(1, Info(L"t" + std::to_wstring(row)), L"");
        }
    }

    Heard heard;
    std::unique_ptr<Toolbar> toolbar;
    TreeBoard* board = nullptr;
    std::unique_ptr<QtToolbar> widget;
};

TEST_F(TreeBoardTest, RowsKeepTheirCellsAndEmptyCellsAnswerNull)
{
    TreeNode* node = board->addTree();
    node->setInfo(2, Info(L"c2", L"tip"), picture(Qt::blue));
    EXPECT_EQ(node->columnCount(), 3);
    EXPECT_EQ(node->nodeInfo(0), nullptr);
    EXPECT_EQ(node->nodeInfo(-1), nullptr);
    EXPECT_EQ(node->nodeInfo(3), nullptr);
    ASSERT_NE(node->nodeInfo(2), nullptr);
    EXPECT_EQ(node->nodeInfo(2)->tooltip(), L"tip");
    EXPECT_TRUE(node->image(0).empty());
    EXPECT_EQ(sandbox::imageOf(node->image(2)).pixelColor(3, 4), QColor(Qt::blue));
    node->setInfo(-1, Info(L"x"), L"");
    EXPECT_EQ(node->columnCount(), 3);
    EXPECT_EQ(board->treeCount(), 1);
    EXPECT_EQ(board->tree(0), node);
    EXPECT_EQ(board->tree(1), nullptr);
    EXPECT_EQ(board->rowOf(node), 0);
    EXPECT_EQ(node->board(), board);
    EXPECT_EQ(board->columnCount(), 3);
}

TEST_F(TreeBoardTest, TheViewShowsEveryCellOnceShownAndFollowsLaterChanges)
{
    fill(3);
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    QTreeView* view = sandbox::treeViewOf(board);
    ASSERT_NE(view, nullptr);
    auto* model = qobject_cast<QStandardItemModel*>(view->model());
    ASSERT_NE(model, nullptr);
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    widget->show();
    ASSERT_EQ(model->rowCount(), 3);
    ASSERT_EQ(model->columnCount(), 2);
    EXPECT_EQ(model->item(1, 0)->text(), QStringLiteral("r1"));
    EXPECT_FALSE(model->item(1, 0)->icon().isNull());
    EXPECT_TRUE(model->item(1, 1)->icon().isNull());
    // Changes while shown reach the view at once.
    board->tree(2)->setInfo(0, Info(L"renamed"), L"");
    EXPECT_EQ(model->item(2, 0)->text(), QStringLiteral("renamed"));
    board->addTree()->setInfo(3, Info(L"wide"), L"");
    EXPECT_EQ(model->rowCount(), 4);
    EXPECT_EQ(model->columnCount(), 4);
    EXPECT_EQ(model->item(3, 3)->text(), QStringLiteral("wide"));
}

TEST_F(TreeBoardTest, HoverIsToldOnlyWhileEnabledAndAClickOnAPictureIsAnIconClick)
{
    fill(2);
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    widget->show();
    ASSERT_TRUE(sandbox::hoverTreeCell(board->tree(1), 0));
    EXPECT_TRUE(heard.calls.empty());
    board->setEnableHovered(true);
    ASSERT_TRUE(sandbox::hoverTreeCell(board->tree(1), 0));
    ASSERT_TRUE(sandbox::clickTreeCell(board->tree(0), 0));
    ASSERT_TRUE(sandbox::clickTreeCell(board->tree(0), 1));
    EXPECT_EQ(heard.calls, (std::vector<std::string>{"hovered r1", "icon r0", "clicked t0"}));
    EXPECT_FALSE(sandbox::clickTreeCell(board->tree(0), 5));
    EXPECT_FALSE(sandbox::hoverTreeCell(nullptr, 0));
}

TEST_F(TreeBoardTest, AHandlerMayDestroyTheTreeItIsTold)
{
    fill(1);
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    widget->show();
    heard.onHeard = [this] { toolbar.reset(); };
    ASSERT_TRUE(sandbox::clickTreeCell(board->tree(0), 0));
    EXPECT_EQ(toolbar, nullptr);
    EXPECT_EQ(heard.calls.size(), 1u);
}

TEST_F(TreeBoardTest, TheViewIsAsHighAsItsRowsUpToTheStylesHeight)
{
    TreeViewAppearanceSetting* style = toolbar->appearanceSetting()->treeViewAppearanceSetting();
    ASSERT_NE(style, nullptr);
    style->m_rowHeight = 18;
    style->m_showHeader = false;
    style->m_width = 300;
    style->m_height = 100;
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    fill(2);
    QTreeView* view = sandbox::treeViewOf(board);
    ASSERT_NE(view, nullptr);
    const int frame = 2 * view->frameWidth();
    EXPECT_EQ(view->sizeHint(), QSize(300, 2 * 18 + frame));
    fill(8);  // ten rows would be 180 high
    EXPECT_EQ(view->sizeHint(), QSize(300, 100));
}

TEST_F(TreeBoardTest, AToolbarWidgetKeepsTheNameItsOwnerGaveIt)
{
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    EXPECT_EQ(widget->objectName(), QStringLiteral("kest.QtToolbar"));
    widget->setObjectName(QStringLiteral("QtToolBar"));
    toolbar->changeAppearanceSetting([](AppearanceSetting*) {});
    EXPECT_EQ(widget->objectName(), QStringLiteral("QtToolBar"));
    toolbar->setQtObjectName("named");
    EXPECT_EQ(widget->objectName(), QStringLiteral("named"));
}

TEST_F(TreeBoardTest, ImagesComeBackPixelForPixel)
{
    // The larger one needs more than one stored block.
    for (const QSize size : {QSize(7, 5), QSize(200, 100)}) {
        SCOPED_TRACE(size.width());
        QImage image(size, QImage::Format_ARGB32);
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x)
                image.setPixelColor(x, y, QColor((x * 30) % 256, (y * 40) % 256, 100, (x + y) % 2 ? 255 : 0));
        }
        const QImage back = sandbox::imageOf(Utility::convertPixmapToWString(QPixmap::fromImage(image)));
        ASSERT_EQ(back.size(), image.size());
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                if (image.pixelColor(x, y).alpha() == 255) {
                    ASSERT_EQ(back.pixelColor(x, y), image.pixelColor(x, y)) << x << "," << y;
                } else {
                    ASSERT_EQ(back.pixelColor(x, y).alpha(), 0);
                }
            }
        }
    }
    EXPECT_TRUE(Utility::convertPixmapToWString(QPixmap()).empty());
}

TEST(ItemPositionCalculatorTest, APopupOpensBelowOrAboveWhereTheScreenHasRoomAndStaysOnIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(screen, QRect(0, 0, 800, 600));
    struct Case {
        const char* what;
        ItemPositionContext context;  // left, top, width, height, direction, popup width, popup height
        int x, y;
    };
    const Case cases[] = {
        {"below", {100, 100, 80, 30, 4, 200, 300}, 100, 130},
        {"above: too little room below", {100, 400, 80, 30, 4, 200, 300}, 100, 100},
        {"below: less room above", {100, 250, 80, 30, 4, 200, 400}, 100, 200},
        {"kept inside on the right", {700, 100, 80, 30, 4, 200, 100}, 600, 130},
        {"an unknown direction is below", {10, 10, 80, 30, 0, 50, 50}, 10, 40},
        {"to the right", {100, 100, 80, 30, 2, 50, 50}, 180, 100},
        {"above", {100, 100, 80, 30, 1, 50, 50}, 100, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int x = -1, y = -1;
        ItemPositionCalculator(c.context).calculate(x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(sandbox::lastPlacement().context.m_popupHeight, c.context.m_popupHeight);
    }
}

} // namespace
} // namespace kest
