// The hatch-pattern button: the document's patterns, the board it opens below or above itself, the pick it
// shows and the cancel that brings back what it showed.
#include "QtHatchPatternButtonControl.h"

#include "Component/KestFilledRegionBoard.h"

#include "PopupDriver.h"
#include "SampleDocument.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/PushButton.h>
#include <kest/QtItem.h>
#include <kest/RootItem.h>
#include <kest/TreeBoard.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/TreeBoards.h>
#include <olta/BuiltInCategory.h>
#include <olta/sandbox/Control.h>

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kest {
namespace {

using olta::sandbox::FillPatternData;

const char* const sourceFile = "KEST\\VarnelExtension\\QtControl\\QtHatchPatternButtonControl";

PushButton* buttonOf(QWidget* control)
{
    auto* link = dynamic_cast<QtItem*>(control ? control->findChild<QPushButton*>() : nullptr);
    Item* item = link ? link->item() : nullptr;
    return isItemOf(item, PushButton::Type) ? static_cast<PushButton*>(item) : nullptr;
}

// The grid of the popup being shown, and the board behind it (the handler of the grid's tree).
TreeBoard* shownGrid(QWidget& popup)
{
    auto* link = dynamic_cast<QtItem*>(popup.findChild<QTreeView*>());
    Item* item = link ? link->item() : nullptr;
    return isItemOf(item, TreeBoard::Type) ? static_cast<TreeBoard*>(item) : nullptr;
}

KestFilledPatternBoard* boardOf(TreeBoard* grid)
{
    Item* root = grid ? grid->root() : nullptr;
    auto* handler = isItemOf(root, RootItem::Type) ? static_cast<RootItem*>(root)->eventHandler() : nullptr;
    return dynamic_cast<KestFilledPatternBoard*>(handler);
}

// The cell that shows the pattern of that name.
TreeNode* cellOf(TreeBoard* grid, const std::wstring& name, int& column)
{
    for (int row = 0; grid && row < grid->treeCount(); ++row) {
        for (column = 0; column < grid->tree(row)->columnCount(); ++column) {
            const Info* info = grid->tree(row)->nodeInfo(column);
            if (info && info->caption() == name)
                return grid->tree(row);
        }
    }
    return nullptr;
}

class QtHatchPatternButtonControlTest : public test::SandboxTest {
protected:
    void TearDown() override
    {
        control.reset();
        test::SandboxTest::TearDown();
    }

    // The current document with hatch patterns of these names.
    void openDocumentWith(std::initializer_list<const wchar_t*> names)
    {
        sample = std::make_unique<test::SampleDocument>(L"项目");
        for (const wchar_t* name : names)
            patterns.push_back(olta::sandbox::addHatchPattern(sample->document, name, FillPatternData::Kind::Lines));
        ASSERT_NE(olta::sandbox::openUiDocument(sample->document, sample->plan), nullptr);
    }

    void make()
    {
        control = std::make_unique<QtHatchPatternButtonControl>();
        button = buttonOf(control.get());
        ASSERT_NE(button, nullptr);
    }

    std::wstring caption() const { return button->m_info ? button->m_info->caption() : L"(none)"; }
    std::wstring imageOf(const std::wstring& name, std::pair<int, int> size = {24, 16}) const
    {
        for (const FillPatternData* pattern : patterns) {
            if (pattern->GetName() == name)
                return KestFilledPatternBoard::generatePixmapByteArray(pattern, size);
        }
        return L"(no such pattern)";
    }

    // Shown with `below` pixels between its bottom and its screen's bottom.
    void placeWithRoomBelow(int below)
    {
        control->show();
        const QRect screen = control->screen()->geometry();
        const int bottom = control->mapToGlobal(control->rect().bottomLeft()).y();
        control->move(control->pos() + QPoint(20, screen.bottom() - below - bottom));
        ASSERT_EQ(screen.bottom() - control->mapToGlobal(control->rect().bottomLeft()).y(), below);
    }

    // Clicks the button; the step runs inside the board's popup.
    void clickWith(const std::function<void(QWidget& popup, TreeBoard* grid)>& step)
    {
        test::PopupDriver driver([&step](QWidget& popup) { step(popup, shownGrid(popup)); });
        ASSERT_TRUE(sandbox::clickItem(button));
        EXPECT_FALSE(driver.timedOut());
        EXPECT_EQ(driver.shown(), 1);
    }

    std::unique_ptr<test::SampleDocument> sample;
    std::vector<FillPatternData*> patterns;
    std::unique_ptr<QtHatchPatternButtonControl> control;
    PushButton* button = nullptr;
};

TEST_F(QtHatchPatternButtonControlTest, ItStartsWithTheDocumentsPatternsShowingTheFirst)
{
    openDocumentWith({L"石膏板", L"ANSI31", L"GRASS"});
    make();
    EXPECT_EQ(control->objectName(), QStringLiteral("QtHatchPatternButtonControl"));
    EXPECT_NE(control->findChild<QWidget*>(QStringLiteral("QtToolBar")), nullptr);
    ASSERT_EQ(control->hatchPatternDatas().size(), 3u);
    EXPECT_EQ(control->hatchPatternDatas()[1], patterns[1]);
    EXPECT_EQ(control->currentPattern(), L"石膏板");
    EXPECT_EQ(caption(), L"石膏板");
    EXPECT_EQ(button->image(), imageOf(L"石膏板"));
    EXPECT_EQ(control->maxDataColumn(), 3);
}

TEST_F(QtHatchPatternButtonControlTest, ABadHatchPatternElementLeavesThePatternsOut)
{
    struct Case {
        const char* what;
        std::function<std::unique_ptr<olta::IElement>(olta::sandbox::Document*)> third;
        const wchar_t* warning;
    };
    const Case cases[] = {
        {"not a generic element",
         [](olta::sandbox::Document* document) {
             return std::make_unique<olta::sandbox::Element>(document, olta::sandbox::Document::newElementId());
         },
         L"pHatchPatternEle为空"},
        {"an object that is no fill pattern",
         [](olta::sandbox::Document* document) {
             return std::make_unique<olta::sandbox::GenericElement>(document, olta::sandbox::Document::newElementId(),
                                                                    std::make_unique<olta::IObject>());
         },
         L"pHatchPatternObject为空"},
        {"no object",
         [](olta::sandbox::Document* document) {
             return std::make_unique<olta::sandbox::GenericElement>(document, olta::sandbox::Document::newElementId(),
                                                                    nullptr);
         },
         L"pHatchPatternObject为空"},
        {"a fill pattern without data",
         [](olta::sandbox::Document* document) {
             return std::make_unique<olta::sandbox::GenericElement>(
                 document, olta::sandbox::Document::newElementId(),
                 std::make_unique<olta::sandbox::FillPattern>(nullptr));
         },
         L"pHatchPattern1为空"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        olta::sandbox::reset();
        patterns.clear();
        openDocumentWith({L"A", L"B"});
        sample->document->adoptElement(c.third(sample->document), olta::BuiltInCategoryUniIdentities::BICU_HATCH_PATTERN);
        olta::sandbox::addHatchPattern(sample->document, L"D");
        const std::size_t mark = test::warningMark();
        make();
        EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{c.warning});
        EXPECT_EQ(olta::sandbox::warnings().back().file, sourceFile);
        EXPECT_EQ(olta::sandbox::warnings().back().function, "kest::QtHatchPatternButtonControl::initData");
        EXPECT_TRUE(control->hatchPatternDatas().empty());
        EXPECT_EQ(button->m_info, nullptr);
        control.reset();
    }
}

TEST_F(QtHatchPatternButtonControlTest, WithoutPatternsTheButtonIsEmptyAndItsBoardHasNoGrid)
{
    make();  // no document at all
    EXPECT_TRUE(control->hatchPatternDatas().empty());
    EXPECT_EQ(button->m_info, nullptr);
    control.reset();
    openDocumentWith({});
    make();
    placeWithRoomBelow(300);
    bool gridless = false;
    clickWith([&](QWidget& popup, TreeBoard* grid) {
        gridless = grid == nullptr;
        popup.close();
    });
    EXPECT_TRUE(gridless);
    EXPECT_EQ(caption(), L"");
    EXPECT_TRUE(button->image().empty());
}

TEST_F(QtHatchPatternButtonControlTest, NamesThatNoPatternHasAreRefusedOrShownBare)
{
    openDocumentWith({L"A", L"B"});
    make();
    EXPECT_FALSE(control->setCurrentPattern(L"X"));
    EXPECT_EQ(caption(), L"A");
    EXPECT_TRUE(control->setCurrentPattern(L"B"));
    EXPECT_EQ(caption(), L"B");
    EXPECT_EQ(button->image(), imageOf(L"B"));
    control->reset(L"X");
    EXPECT_EQ(caption(), L"X");
    EXPECT_TRUE(button->image().empty());
    control->setHatchPixmapSize(40, 20);
    control->reset(L"A");
    EXPECT_EQ(button->image(), imageOf(L"A", {40, 20}));
}

TEST_F(QtHatchPatternButtonControlTest, TheBoardIsSizedForTheRoomBelowOrElseAbove)
{
    openDocumentWith({L"A", L"B"});
    make();
    struct Case {
        int below;
        EReferencePosition position;
        int gridHeight;  // -1: the control's top less the preview's 72
    };
    const Case cases[] = {
        {300, EReferencePosition::Below, 228},
        {252, EReferencePosition::Below, 180},
        {251, EReferencePosition::Above, -1},
        {40, EReferencePosition::Above, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.below);
        placeWithRoomBelow(c.below);
        const int top = control->mapToGlobal(QPoint(0, 0)).y() - control->screen()->geometry().top();
        int gridHeight = 0;
        EReferencePosition position = EReferencePosition::Below;
        clickWith([&](QWidget& popup, TreeBoard* grid) {
            if (grid && grid->appearanceSetting() && grid->appearanceSetting()->treeViewAppearanceSetting())
                gridHeight = grid->appearanceSetting()->treeViewAppearanceSetting()->m_height;
            if (KestFilledPatternBoard* board = boardOf(grid))
                position = board->getReferencePosition();
            popup.close();
        });
        EXPECT_EQ(gridHeight, c.gridHeight >= 0 ? c.gridHeight : top - 72);
        EXPECT_EQ(position, c.position);
    }
}

TEST_F(QtHatchPatternButtonControlTest, APickBecomesTheButtonsPattern)
{
    openDocumentWith({L"A", L"B", L"C"});
    make();
    placeWithRoomBelow(300);
    clickWith([](QWidget&, TreeBoard* grid) {
        int column = 0;
        TreeNode* node = cellOf(grid, L"B", column);
        sandbox::hoverTreeCell(cellOf(grid, L"C", column), column);
        sandbox::clickTreeCell(node, 0);
    });
    EXPECT_EQ(caption(), L"B");
    EXPECT_EQ(button->image(), imageOf(L"B"));
    EXPECT_EQ(control->currentPattern(), L"B");
}

TEST_F(QtHatchPatternButtonControlTest, ACancelledBoardLeavesThePatternTheButtonShowed)
{
    openDocumentWith({L"A", L"B", L"C"});
    make();
    placeWithRoomBelow(300);
    const auto hoverThenLeave = [](QWidget& popup, TreeBoard* grid) {
        int column = 0;
        sandbox::hoverTreeCell(cellOf(grid, L"C", column), column);
        popup.close();
    };
    clickWith(hoverThenLeave);
    EXPECT_EQ(caption(), L"A");
    EXPECT_EQ(control->currentPattern(), L"A");
    // The button then shows A by name with A's picture, not the hovered one's.
    EXPECT_TRUE(control->setCurrentPattern(L"A"));
    EXPECT_EQ(button->image(), imageOf(L"A"));
    // Also after a name that no pattern has, a cancel shows the pattern last picked.
    control->reset(L"X");
    clickWith(hoverThenLeave);
    EXPECT_EQ(caption(), L"A");
    EXPECT_EQ(button->image(), imageOf(L"A"));
}

TEST_F(QtHatchPatternButtonControlTest, ANewListShowsOnTheNextBoardAndTheButtonKeepsWhatItShows)
{
    openDocumentWith({L"A", L"B"});
    make();
    auto extra = std::make_unique<FillPatternData>(L"Z", FillPatternData::Kind::Dots);
    std::vector<const olta::IFillPatternData*> list{extra.get()};
    control->setCustomHatchPatternDatas(list);
    EXPECT_EQ(caption(), L"A");
    placeWithRoomBelow(300);
    std::wstring offered;
    clickWith([&](QWidget& popup, TreeBoard* grid) {
        const Info* info = grid ? grid->tree(0)->nodeInfo(0) : nullptr;
        offered = info ? info->caption() : L"";
        popup.close();
    });
    EXPECT_EQ(offered, L"Z");
    // What it showed is no longer offered: it shows the name bare.
    EXPECT_EQ(caption(), L"A");
    EXPECT_TRUE(button->image().empty());
}

TEST_F(QtHatchPatternButtonControlTest, TheColumnLimitIsCheckedAndReachesTheBoard)
{
    openDocumentWith({L"P0", L"P1", L"P2", L"P3", L"P4", L"P5", L"P6", L"P7", L"P8", L"P9", L"P10", L"P11", L"P12",
                      L"P13", L"P14", L"P15", L"P16", L"P17", L"P18", L"P19", L"P20", L"P21", L"P22", L"P23", L"P24"});
    make();
    for (int refused : {0, -1}) {
        SCOPED_TRACE(refused);
        const std::size_t mark = test::warningMark();
        control->setMaxDataColumn(refused);
        EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>{L"val is illegal"});
        EXPECT_EQ(control->maxDataColumn(), 3);
    }
    placeWithRoomBelow(300);  // 12 rows: 25 patterns need 3 columns
    struct Case {
        int limit;
        int columns;
        int rows;
    };
    for (const Case& c : {Case{3, 3, 12}, Case{1, 1, 25}, Case{5, 3, 12}}) {
        SCOPED_TRACE(c.limit);
        control->setMaxDataColumn(c.limit);
        EXPECT_EQ(control->maxDataColumn(), c.limit);
        int columns = 0, rows = 0;
        clickWith([&](QWidget& popup, TreeBoard* grid) {
            columns = grid ? grid->columnCount() : 0;
            rows = grid ? grid->treeCount() : 0;
            popup.close();
        });
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_F(QtHatchPatternButtonControlTest, TheButtonsStyleIsWrittenAndReadThroughTheToolbar)
{
    make();
    control->setBorderRadiu(7);
    control->setSizeConstraint(ELayoutSizeConstraint::Fixed);
    control->setTextAlign(0x81);
    EXPECT_EQ(control->borderRadiu(), 7);
    EXPECT_EQ(control->sizeConstraint(), ELayoutSizeConstraint::Fixed);
    EXPECT_EQ(control->textAlign(), 0x81);
    EXPECT_EQ(sandbox::appearanceChanges().records().size(), 3u);
    control.reset();

    sandbox::setAppearancePartAbsent(sandbox::AppearancePart::Button, true);
    make();
    const std::size_t mark = test::warningMark();
    EXPECT_EQ(control->borderRadiu(), 0);
    EXPECT_EQ(control->sizeConstraint(), ELayoutSizeConstraint::Default);
    EXPECT_EQ(control->textAlign(), 132);
    EXPECT_EQ(test::warningsSince(mark), std::vector<std::wstring>(3, L"btnSetting is nullptr"));
    EXPECT_EQ(test::warningFunctionsSince(mark),
              (std::vector<std::string>{"kest::QtHatchPatternButtonControl::borderRadiu",
                                        "kest::QtHatchPatternButtonControl::sizeConstraint",
                                        "kest::QtHatchPatternButtonControl::textAlign"}));
}

TEST_F(QtHatchPatternButtonControlTest, TheControlMayGoWhileItsBoardIsOpen)
{
    openDocumentWith({L"A", L"B"});
    make();
    placeWithRoomBelow(300);
    QPointer<QWidget> watched = control.get();
    clickWith([this](QWidget&, TreeBoard*) { control.reset(); });
    EXPECT_FALSE(watched);
}

} // namespace
} // namespace kest
