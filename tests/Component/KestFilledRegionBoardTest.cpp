// The fill-pattern board: thumbnails drawn from the platform's cut, the grid's layout, the preview that follows
// the hover and the pick that closes the popup.
#include "BoardTestSupport.h"
#include "Qt/QtKestFilledPatternBoard.h"

#include "PopupDriver.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/Color.h>
#include <kest/IItemEventHandler.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/TreeBoards.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kest {
namespace {

using olta::Vector3d;
using olta::sandbox::FillPatternData;

const char* const renderer = "kest::KestFilledPatternBoard::generatePixmapByteArray";

QColor inkColour()
{
    const Color ink = Color::fromCode(0, false);
    return QColor(ink.red(), ink.green(), ink.blue());
}

bool inked(const QImage& image, int x, int y)
{
    const QColor pixel = image.pixelColor(x, y);
    return pixel.alpha() == 255 && pixel.rgb() == inkColour().rgb();
}

QImage render(const FillPatternData& pattern, int width = 24, int height = 16)
{
    return sandbox::imageOf(KestFilledPatternBoard::generatePixmapByteArray(&pattern, {width, height}));
}

// ---- the renderer ---------------------------------------------------------------------------------------------

struct ScaleCase {
    const wchar_t* name;
    double scale;
};

class ThumbnailScaleTest : public test::SandboxTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ThumbnailScaleTest, EachNameIsCutAtItsScale)
{
    FillPatternData pattern(GetParam().name, FillPatternData::Kind::Lines);
    pattern.scriptCut({}, {}, {});
    ASSERT_FALSE(KestFilledPatternBoard::generatePixmapByteArray(&pattern, {24, 16}).empty());
    EXPECT_EQ(pattern.lastScale(), GetParam().scale);
}

INSTANTIATE_TEST_SUITE_P(NamesAndFamilies, ThumbnailScaleTest,
                         ::testing::Values(ScaleCase{L"JIS_WOOD", 25.0}, ScaleCase{L"JIS_STN_1E", 25.0},
                                           ScaleCase{L"GRATE", 5.0}, ScaleCase{L"AR-RROOF", 12.0},
                                           ScaleCase{L"AR-BRELM", 2.0}, ScaleCase{L"CLAY", 4.5},
                                           ScaleCase{L"GRASS", 0.1}, ScaleCase{L"grass", 1.0},
                                           ScaleCase{L"GRASS2", 1.0}, ScaleCase{L"AR-B816", 0.04},
                                           ScaleCase{L"AR-", 0.04}, ScaleCase{L"ar-b816", 1.0},
                                           ScaleCase{L"XAR-B816", 1.0}, ScaleCase{L"ANSI31", 1.0},
                                           ScaleCase{L"ACAD_ISO02W100", 1.0}, ScaleCase{L"石膏板", 1.0}));

using ThumbnailTest = test::SandboxTest;

TEST_F(ThumbnailTest, TheRegionLiesTwoPixelsInsideTheImage)
{
    FillPatternData pattern(L"P", FillPatternData::Kind::Lines);
    render(pattern, 30, 20);
    ASSERT_EQ(pattern.lastRegion().size(), 1u);
    EXPECT_EQ(pattern.lastRegion()[0], (std::vector<olta::Vector2d>{{2, 2}, {28, 2}, {28, 18}, {2, 18}, {2, 2}}));
}

TEST_F(ThumbnailTest, AnEmptyCutIsATransparentImageWithItsFrameOnePixelIn)
{
    FillPatternData pattern(L"P", FillPatternData::Kind::Lines);
    pattern.scriptCut({}, {}, {});
    const QImage image = render(pattern);
    ASSERT_EQ(image.size(), QSize(24, 16));
    // The frame runs from 1 to w - 1 and 1 to h - 1: its right and bottom lines are the image's last column and row.
    for (int x = 1; x <= 23; ++x) {
        EXPECT_TRUE(inked(image, x, 1)) << x;
        EXPECT_TRUE(inked(image, x, 15)) << x;
    }
    for (int y = 1; y <= 15; ++y) {
        EXPECT_TRUE(inked(image, 1, y)) << y;
        EXPECT_TRUE(inked(image, 23, y)) << y;
    }
    for (const QPoint& outside : {QPoint(0, 0), QPoint(0, 8), QPoint(12, 0), QPoint(12, 8), QPoint(2, 2)})
        EXPECT_EQ(image.pixelColor(outside).alpha(), 0) << outside.x() << "," << outside.y();
}

TEST_F(ThumbnailTest, PiecesAreDrawnWithTheYAxisFlippedAndUnpairedEntriesLeftOut)
{
    FillPatternData pattern(L"P", FillPatternData::Kind::Lines);
    // A dot at (5, 3); segments at y = 5 and y = 9 and a fifth, unpaired entry at y = 12; two triangles and a
    // seventh, left-over entry.
    pattern.scriptCut({{14, 4, 0}, {20, 4, 0}, {20, 8, 0}, {4, 10, 0}, {10, 10, 0}, {10, 13, 0}, {3, 3, 0}},
                      {{4, 5, 0}, {10, 5, 0}, {4, 9, 0}, {10, 9, 0}, {4, 12, 0}}, {{5, 3, 0}});
    const QImage image = render(pattern);
    EXPECT_TRUE(inked(image, 5, 13));
    EXPECT_FALSE(inked(image, 5, 3));
    EXPECT_TRUE(inked(image, 7, 11));   // y = 5
    EXPECT_TRUE(inked(image, 7, 7));    // y = 9
    EXPECT_FALSE(inked(image, 5, 4));   // nothing at y = 12
    EXPECT_TRUE(inked(image, 19, 10));  // inside the first triangle
    EXPECT_TRUE(inked(image, 9, 5));    // inside the second
    EXPECT_FALSE(inked(image, 16, 6));
}

TEST_F(ThumbnailTest, WhatCannotBeDrawnGivesAnEmptyImageAndAWarning)
{
    FillPatternData failing(L"P", FillPatternData::Kind::Lines);
    failing.setCutFails(true);
    FillPatternData fine(L"P", FillPatternData::Kind::Lines);
    struct Case {
        const char* what;
        const olta::IFillPatternData* pattern;
        std::pair<int, int> size;
        const wchar_t* warning;
    };
    const Case cases[] = {
        {"a failed cut", &failing, {24, 16}, L"discrete failed"},
        {"no pattern", nullptr, {24, 16}, L"pattern is nullptr"},
        {"no width", &fine, {0, 16}, L"size is illegal"},
        {"a negative height", &fine, {24, -3}, L"size is illegal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t mark = test::warningMark();
        EXPECT_TRUE(KestFilledPatternBoard::generatePixmapByteArray(c.pattern, c.size).empty());
        EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{c.warning});
        EXPECT_EQ(test::warningFunctionsSince(mark), std::vector<std::string>{renderer});
    }
    EXPECT_EQ(olta::sandbox::warnings().back().file, "KEST\\VarnelExtension\\Component\\KestFilledRegionBoard");
}

TEST_F(ThumbnailTest, ARealPatternMakesARealPicture)
{
    const FillPatternData solid(L"SOLID", FillPatternData::Kind::Solid);
    const QImage image = render(solid);
    EXPECT_TRUE(inked(image, 12, 8));
    EXPECT_EQ(image.pixelColor(0, 0).alpha(), 0);
    const FillPatternData lines(L"ANSI31", FillPatternData::Kind::Lines, 0.0, 4.0);
    const QImage hatched = render(lines);
    // y = 4, 8, 12 of the cut are rows 12, 8 and 4 of the image.
    EXPECT_TRUE(inked(hatched, 10, 12));
    EXPECT_TRUE(inked(hatched, 10, 8));
    EXPECT_FALSE(inked(hatched, 10, 10));
}

// ---- the board ------------------------------------------------------------------------------------------------

class KestFilledPatternBoardTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        board = KestFilledPatternBoard::getInstance();
        test::resetBoard(*board);
    }
    void TearDown() override
    {
        test::resetBoard(*board);
        test::SandboxTest::TearDown();
    }
    IItemEventHandler& handler() { return *board; }
    TreeBoard* grid() const { return test::gridOf(board->getQtImpl()); }
    PushButton* preview() const { return test::previewOf(board->getQtImpl()); }

    KestFilledPatternBoard* board = nullptr;
};

struct LayoutCase {
    int patterns;
    int height;   // as setHeight takes it: the grid gets 72 fewer
    int maximumColumn;
    int rows;
    std::vector<std::size_t> runs;
};

TEST_F(KestFilledPatternBoardTest, EveryPatternHasOneCellInColumnMajorOrder)
{
    const LayoutCase cases[] = {
        {10, 500, 3, 23, {10}},              // 428 high: 23 rows, one column
        {100, 500, 3, 34, {34, 34, 32}},     // the cap holds, the rows grow
        {47, 500, 3, 23, {23, 23, 1}},       // 18 · 47 / 428 would give two columns of 23: one pattern short
        {47, 500, 0, 23, {23, 23, 1}},       // no cap below 1
        {93, 500, -1, 23, {23, 23, 23, 23, 1}},
        {3, 80, 100, 1, {1, 1, 1}},          // 8 high: one row
        {10, 90, 8, 2, {2, 2, 2, 2, 2, 0, 0, 0}},  // the cap leaves the last columns empty
        {5, 60, 2, 3, {3, 2}},               // no height at all: still a row
        {100, 500, 1, 100, {100}},
        {1, 73, 3, 1, {1}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.patterns << " patterns, height " << c.height << ", cap "
                                          << c.maximumColumn);
        test::Patterns patterns = test::Patterns::named(c.patterns);
        board->setPatternDatas(patterns.list);
        board->setHeight(c.height);
        board->setMaximumColumn(c.maximumColumn);
        board->build();
        TreeBoard* shown = grid();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->treeCount(), c.rows);
        const auto columns = test::columnsOf(shown);
        std::vector<std::size_t> runs;
        std::vector<std::wstring> order;
        for (const auto& column : columns) {
            runs.push_back(column.size());
            order.insert(order.end(), column.begin(), column.end());
        }
        // Trailing empty columns have no cells at all.
        runs.resize(std::max(runs.size(), c.runs.size()));
        EXPECT_EQ(runs, c.runs);
        std::vector<std::wstring> expected;
        for (const olta::IFillPatternData* pattern : patterns.list)
            expected.push_back(pattern->GetName());
        EXPECT_EQ(order, expected);
        EXPECT_TRUE(shown->isHoveredEnabled());
        EXPECT_FALSE(shown->hasLinkLine());
        test::resetBoard(*board);
    }
}

TEST_F(KestFilledPatternBoardTest, ThePreviewShowsTheCurrentPatternLargeAndTheCellsTheirThumbnails)
{
    test::Patterns patterns = test::Patterns::named(3);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"P1");
    board->setThumbnailIconSize(30, 20);
    board->setThumbnailIconSize(0, 16);  // ignored
    board->build();
    ASSERT_NE(preview(), nullptr);
    EXPECT_EQ(preview()->m_info->caption(), L"P1");
    EXPECT_EQ(preview()->m_info->tooltip(), L"P1");
    EXPECT_EQ(sandbox::imageOf(preview()->image()).size(), QSize(48, 48));
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(sandbox::imageOf(grid()->tree(2)->image(0)).size(), QSize(30, 20));
    // The toolbar holds the preview first, the grid after it.
    EXPECT_EQ(preview()->parent(), grid()->parent());
    EXPECT_EQ(preview()->parent()->rawContents().front().get(), preview());
}

TEST_F(KestFilledPatternBoardTest, WithoutACurrentPatternOrPatternsTheBoardLeavesThatPartOut)
{
    test::Patterns patterns = test::Patterns::named(2);
    board->setPatternDatas(patterns.list);
    board->build();
    EXPECT_EQ(preview(), nullptr);
    EXPECT_EQ(test::columnsOf(grid()), (std::vector<std::vector<std::wstring>>{{L"P0", L"P1"}}));
    board->setPatternDatas({});
    board->setCurrentPattern(L"P0");
    board->build();
    EXPECT_EQ(grid(), nullptr);
    ASSERT_NE(preview(), nullptr);
}

TEST_F(KestFilledPatternBoardTest, ACurrentPatternNotInTheListLeavesThePreviewBareAndTheGridFull)
{
    test::Patterns patterns = test::Patterns::named(4);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"石膏板");
    const std::size_t mark = test::warningMark();
    board->build();
    EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"currFillPattern is invalid"});
    ASSERT_NE(preview(), nullptr);
    EXPECT_TRUE(preview()->image().empty());
    ASSERT_NE(preview()->m_info, nullptr);
    EXPECT_EQ(preview()->m_info->caption(), L"石膏板");
    EXPECT_EQ(test::columnsOf(grid()), (std::vector<std::vector<std::wstring>>{{L"P0", L"P1", L"P2", L"P3"}}));
}

TEST_F(KestFilledPatternBoardTest, NullPatternsArePassedOver)
{
    test::Patterns patterns = test::Patterns::named(2);
    patterns.list.insert(patterns.list.begin() + 1, nullptr);
    patterns.list.push_back(nullptr);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"P1");
    board->build();
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(test::columnsOf(grid()).front(), (std::vector<std::wstring>{L"P0", L"P1"}));
    EXPECT_FALSE(preview()->image().empty());
    EXPECT_EQ(board->getSelectedPatternData(), patterns.list[2]);
}

TEST_F(KestFilledPatternBoardTest, HoveringOverAnotherCellMakesItCurrentAndRedrawsThePreview)
{
    test::Patterns patterns = test::Patterns::named(3);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"P0");
    board->build();
    const std::wstring first = preview()->image();
    const int before = patterns.owned[0]->cutCount();
    ASSERT_TRUE(sandbox::hoverTreeCell(grid()->tree(0), 0));
    EXPECT_EQ(patterns.owned[0]->cutCount(), before);  // the same cell: nothing drawn again
    ASSERT_TRUE(sandbox::hoverTreeCell(grid()->tree(2), 0));
    EXPECT_EQ(board->getCurrentPattern(), L"P2");
    EXPECT_EQ(board->getSelectedPattern(), L"P0");
    EXPECT_EQ(preview()->m_info->caption(), L"P2");
    EXPECT_NE(preview()->image(), first);
    // A cell without info is no pattern.
    handler().onTreeItemHovered(grid()->tree(0), 7);
    handler().onTreeItemHovered(nullptr, 0);
    EXPECT_EQ(board->getCurrentPattern(), L"P2");
}

TEST_F(KestFilledPatternBoardTest, ClickingACellSelectsItsPatternAndClosesThePopup)
{
    test::Patterns patterns = test::Patterns::named(3);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"P0");
    board->build();
    QPointer<QWidget> popup = board->getQtImpl();
    test::PopupDriver driver([this](QWidget&) { sandbox::clickTreeCell(grid()->tree(1), 0); });
    board->exec();
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(driver.shown(), 1);
    ASSERT_TRUE(popup);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(board->getSelectedPattern(), L"P1");
    EXPECT_EQ(board->getCurrentPattern(), L"P0");
    EXPECT_EQ(board->getSelectedPatternData(), patterns.list[1]);
}

TEST_F(KestFilledPatternBoardTest, AClosedPopupLeavesTheSelectionAsItWas)
{
    test::Patterns patterns = test::Patterns::named(3);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"P0");
    board->build();
    test::PopupDriver driver([this](QWidget& popup) {
        sandbox::hoverTreeCell(grid()->tree(2), 0);
        popup.close();
    });
    board->exec();
    EXPECT_FALSE(driver.timedOut());
    EXPECT_EQ(board->getSelectedPattern(), L"P0");
    EXPECT_EQ(board->getCurrentPattern(), L"P2");
}

TEST_F(KestFilledPatternBoardTest, TheSelectionChangesOnlyWithTheCurrentName)
{
    test::Patterns patterns = test::Patterns::named(3);
    board->setPatternDatas(patterns.list);
    board->setCurrentPattern(L"P0");
    board->build();
    handler().onTreeItemIconButtonClicked(grid()->tree(1), 0);
    ASSERT_EQ(board->getSelectedPattern(), L"P1");
    board->setCurrentPattern(L"P0");  // the current name: nothing changes
    EXPECT_EQ(board->getSelectedPattern(), L"P1");
    board->setCurrentPattern(L"P2");
    EXPECT_EQ(board->getSelectedPattern(), L"P2");
}

TEST_F(KestFilledPatternBoardTest, TheSelectedDataIsNullWithoutASelectionAndWarnsForAnUnknownOne)
{
    test::Patterns patterns = test::Patterns::named(2);
    board->setPatternDatas(patterns.list);
    std::size_t mark = test::warningMark();
    EXPECT_EQ(board->getSelectedPatternData(), nullptr);
    EXPECT_TRUE(test::warningsSince(mark).empty());
    board->setCurrentPattern(L"absent");
    mark = test::warningMark();
    EXPECT_EQ(board->getSelectedPatternData(), nullptr);
    EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"currFillPattern is invalid"});
    EXPECT_EQ(test::warningFunctionsSince(mark),
              std::vector<std::string>{"kest::KestFilledPatternBoard::getSelectedPatternData"});
}

TEST_F(KestFilledPatternBoardTest, AReplacedPopupGoesOnceNothingRunsItAndAnEmbeddedOneStaysItsParents)
{
    test::Patterns patterns = test::Patterns::named(2);
    board->setPatternDatas(patterns.list);
    board->build();
    QPointer<QWidget> first = board->getQtImpl();
    board->build();
    QPointer<QWidget> second = board->getQtImpl();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    ASSERT_TRUE(second);

    // Embedded: the parent owns it, a rebuild leaves it, and the board forgets it once the parent deletes it.
    auto holder = std::make_unique<QWidget>();
    second->setParent(holder.get());
    board->build();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(second);
    QPointer<QWidget> third = board->getQtImpl();
    third->setParent(holder.get());
    holder.reset();
    EXPECT_FALSE(third);
    EXPECT_EQ(board->getQtImpl(), nullptr);
    board->exec();  // nothing to run

    // Replaced while it runs: it goes once its exec has returned.
    board->build();
    QPointer<QWidget> running = board->getQtImpl();
    QPointer<QWidget> replacement;
    bool keptWhileRunning = false;
    test::PopupDriver driver([&](QWidget&) {
        board->build();
        replacement = board->getQtImpl();
        // Whatever deferred deletions come due while it runs, it stays until its exec is done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        keptWhileRunning = running;
        if (running)
            running->close();
    });
    board->exec();
    EXPECT_FALSE(driver.timedOut());
    EXPECT_TRUE(keptWhileRunning);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(running);
    EXPECT_TRUE(replacement);
}

} // namespace
} // namespace kest
