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
#include <QBuffer>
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
    // Drawn, every row is as high as the style says, whether the view was reached hidden or only once shown.
    style->m_rowHeight = 22;
    widget = std::make_unique<QtToolbar>(toolbar.get(), Direction::Vertical);
    widget->show();
    view = widget->findChild<QTreeView*>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->model(), nullptr);
    ASSERT_EQ(view->model()->rowCount(), 10);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(view->visualRect(view->model()->index(row, 0)).height(), 22) << "row " << row;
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

// A picture of that size whose pixels take `colours` distinct values (0 for a smooth spread of more than 256),
// some of them transparent or half so when `clear`.
QImage pictureOf(QSize size, int colours, bool clear)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int n = colours > 0 ? (x + y * size.width()) % colours : 0;
            const QColor colour = colours > 0 ? QColor((n * 37) % 256, (n * 91) % 256, 200 - n % 7, clear && n % 3 ? 255 / (n % 3 + 1) : 255)
                                              : QColor((x * 30) % 256, (y * 40) % 256, 100, clear && (x + y) % 2 ? 0 : 255);
            image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

TEST_F(TreeBoardTest, ImagesComeBackPixelForPixel)
{
    struct Case {
        const char* what;
        QSize size;
        int colours;
        bool clear;
    };
    const Case cases[] = {
        {"two colours: a palette of 1 bit, rows not a whole byte", {13, 5}, 2, true},
        {"four colours: 2 bits", {9, 3}, 4, true},
        {"sixteen colours: 4 bits", {11, 4}, 16, false},
        {"seventeen colours: 8 bits", {17, 5}, 17, true},
        {"256 colours, the most a palette holds", {32, 8}, 256, false},
        {"more than 256 colours: RGBA", {7, 5}, 0, true},
        {"RGBA over more than one stored block", {200, 100}, 0, true},
        {"one opaque colour", {3, 1}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QPixmap pixmap = QPixmap::fromImage(pictureOf(c.size, c.colours, c.clear));
        const QImage back = sandbox::imageOf(Utility::convertPixmapToWString(pixmap));
        ASSERT_EQ(back.size(), c.size);
        // What the pixmap holds comes back exactly, half-transparent pixels too.
        const QImage expected = pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage read = back.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < c.size.height(); ++y) {
            for (int x = 0; x < c.size.width(); ++x)
                ASSERT_EQ(read.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
        }
        EXPECT_EQ(back.hasAlphaChannel(), c.clear);
    }
    EXPECT_TRUE(Utility::convertPixmapToWString(QPixmap()).empty());
}

TEST_F(TreeBoardTest, ImagesThatOtherWritersMadeAreReadAndBrokenOnesAreNot)
{
    const QImage image = pictureOf({20, 10}, 0, true);
    QByteArray compressed;
    QBuffer buffer(&compressed);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG", 0));
    const auto wide = [](const QByteArray& bytes) { return QString::fromLatin1(bytes.toBase64()).toStdWString(); };
    const QImage read = sandbox::imageOf(wide(compressed)).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(read.size(), image.size()) << "Qt's own PNG, deflated";
    EXPECT_EQ(read.pixel(2, 4), image.pixel(2, 4)) << "an opaque pixel";

    const std::wstring ours = picture(Qt::red);
    const QByteArray bytes = QByteArray::fromBase64(QString::fromStdWString(ours).toLatin1());
    struct Case {
        const char* what;
        std::wstring text;
    };
    const auto flipped = [&bytes, &wide](int at) {
        QByteArray broken = bytes;
        broken[at] = static_cast<char>(broken[at] ^ 0x10);
        return wide(broken);
    };
    const Case cases[] = {
        {"a pixel changed: the stream's checksum fails", flipped(bytes.size() - 20)},
        {"a colour of the palette changed: only its chunk's checksum tells", flipped(8 + 25 + 8 + 1)},
        {"the header changed", flipped(17)},
        {"cut short", wide(bytes.left(bytes.size() - 12))},
        {"not base-64", L"not an image!"},
        {"a length that base-64 never has", ours.substr(0, ours.size() - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(Utility::convertWStringToPixmap(c.text).isNull());
    }
    EXPECT_FALSE(Utility::convertWStringToPixmap(ours).isNull()) << "the unbroken one";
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
