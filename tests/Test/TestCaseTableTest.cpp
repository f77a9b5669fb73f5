// The table test: the table of every cell kind it shows in its modal pallet, the rebuild of a row's cells on a
// click in column 1, the row header's balloon, and the three line-style models it shares across runs.
#include "Test/TestCase/Table/TestCase_TableCommand.h"

#include "LineStyleButtonModelFactory.h"
#include "QtHatchPatternButtonControl.h"
#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/AppearanceSetting.h>
#include <kest/Balloon.h>
#include <kest/CheckButton.h>
#include <kest/ColorControl.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/DropDownBoard.h>
#include <kest/List.h>
#include <kest/Pallet.h>
#include <kest/QtTable.h>
#include <kest/Table.h>
#include <kest/TableHeaderNode.h>
#include <kest/TableRow.h>
#include <kest/Text.h>
#include <kest/WidgetAgent.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/Tables.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/LineStyles.h>

#include <QLabel>
#include <QPointer>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using kest::Table;
using kest::TableRow;
using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;

std::wstring captionOf(const kest::Item* item)
{
    return item && item->m_info ? item->m_info->caption() : L"-";
}

void collectRows(const std::vector<olta::OwnerPtr<TableRow>>& rows, std::vector<TableRow*>& into)
{
    for (const olta::OwnerPtr<TableRow>& row : rows) {
        into.push_back(row.get());
        collectRows(row->tableRows(), into);
    }
}

std::vector<TableRow*> allRows(const Table& table)
{
    std::vector<TableRow*> rows;
    collectRows(table.tableRows(), rows);
    return rows;
}

// The first row of that caption, depth first.
TableRow* rowNamed(const Table& table, const std::wstring& caption)
{
    for (TableRow* row : allRows(table)) {
        if (captionOf(row) == caption)
            return row;
    }
    return nullptr;
}

template <class T>
T* cellOf(const TableRow* row, std::size_t index, std::uint8_t type = T::Type)
{
    if (!row || index >= row->rawContents().size())
        return nullptr;
    kest::Item* cell = row->rawContents()[index].get();
    return kest::isItemOf(cell, type) ? static_cast<T*>(cell) : nullptr;
}

std::vector<kest::CommonLineStyleButton*> lineStyleButtons(const Table& table)
{
    std::vector<kest::CommonLineStyleButton*> buttons;
    for (TableRow* row : allRows(table)) {
        for (const olta::OwnerPtr<kest::Item>& cell : row->rawContents()) {
            if (kest::isItemOf(cell.get(), kest::CommonLineStyleButton::Type))
                buttons.push_back(static_cast<kest::CommonLineStyleButton*>(cell.get()));
        }
    }
    return buttons;
}

// A document with two graphics styles and a line type, open in a UI document, its styles given to the factory.
struct StyledDocument {
    olta::sandbox::Document* document = nullptr;
    olta::sandbox::UiDocument* uiDocument = nullptr;

    explicit StyledDocument(const std::wstring& name)
    {
        using olta::sandbox::GraphicsStyleData;
        document = olta::sandbox::createDocument(name);
        olta::sandbox::ModelView* plan = document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面");
        olta::sandbox::LineType* straight = olta::sandbox::addLineType(document, L"StraightLine");
        olta::sandbox::GraphicsStyle* wall =
            olta::sandbox::addGraphicsStyle(document, L"墙", GraphicsStyleData({255, 0, 0}, false, L"StraightLine", 3.0));
        olta::sandbox::GraphicsStyle* door =
            olta::sandbox::addGraphicsStyle(document, L"门", GraphicsStyleData({0, 0, 255}, false, L"StraightLine", 1.0));
        uiDocument = olta::sandbox::openUiDocument(document, plan);
        kest::LineStyleButtonModelFactory::getInstance(document)->setGraphicsStyleIds(
            {wall->GetElementId(), door->GetElementId()}, {straight});
    }
};

// Runs the command; `look` is called with its table while its pallet shows, then the first footer button is
// pressed.
class TestCaseTableTest : public kest::test::SandboxTest {
protected:
    void TearDown() override
    {
        kest::sandbox::setPalletDriver({});
        kest::Balloon::get()->hide();
        SandboxTest::TearDown();
    }

    bool run(const std::function<void(kest::Pallet&, Table&, kest::QtTable&)>& look)
    {
        bool looked = false;
        kest::sandbox::setPalletDriver([&](kest::Pallet& pallet) {
            auto* view = dynamic_cast<kest::QtTable*>(pallet.m_qtContent);
            Table* table = view ? view->table() : nullptr;
            if (table) {
                looked = true;
                look(pallet, *table, *view);
            }
            kest::sandbox::pressPalletFooterButton(pallet, 0);
        });
        const olta::OwnerPtr<olta::IAction> action = command.ExecuteCommand(olta::CommandParameters());
        kest::sandbox::setPalletDriver({});
        EXPECT_FALSE(action);
        return looked;
    }

    kest_test::TestCase_TableCommand command;
};

TEST_F(TestCaseTableTest, ShowsTheTableOfEveryCellKindUnderItsTwoLevelHeaderInAModalPallet)
{
    // Its styles fill the line-style models, so that their buttons have an entry 0 to show.
    StyledDocument project(L"表格项目");
    ASSERT_TRUE(run([&](kest::Pallet& pallet, Table& table, kest::QtTable& view) {
        const kest::sandbox::PalletView shown = kest::sandbox::palletView(pallet);
        EXPECT_TRUE(shown.modal);
        EXPECT_TRUE(shown.stayOnTop);
        EXPECT_EQ(shown.caption, L"Test Table...");
        EXPECT_EQ(shown.footerButtons, (std::vector<std::wstring>{L"确定", L"取消"}));
        EXPECT_EQ(std::vector<int>({pallet.m_width, pallet.m_height}), std::vector<int>({410, 480}));
        EXPECT_EQ(shown.content, &view);
        EXPECT_EQ(table.m_headerRowCount, 2);
        EXPECT_EQ(table.eventHandler(), &command);

        // The header, node by node in the order of creation: caption, parent, place.
        std::vector<std::wstring> header;
        for (const olta::OwnerPtr<kest::TableHeaderNode>& node : table.headerNodes()) {
            const auto place = [&header](const kest::TableHeaderNode& at, const std::wstring& parent) {
                header.push_back(captionOf(&at) + L"/" + parent + L" " + std::to_wstring(at.row()) + L"," +
                                 std::to_wstring(at.column()) + L" " + std::to_wstring(at.rowSpan()) + L"x" +
                                 std::to_wstring(at.columnSpan()));
            };
            place(*node, L"table");
            for (const olta::OwnerPtr<kest::TableHeaderNode>& child : node->headerNodes())
                place(*child, captionOf(node.get()));
        }
        EXPECT_EQ(header, (std::vector<std::wstring>{
                              L"类别/table 0,0 2x1", L"投影线/table 0,1 1x3", L"颜色/投影线 1,1 1x1", L"线型/投影线 1,2 1x1",
                              L"线宽/投影线 1,3 1x1", L"截面线/table 0,4 1x3", L"颜色/截面线 1,4 1x1",
                              L"线型/截面线 1,5 1x1", L"线宽/截面线 1,6 1x1"}));

        // The row tree.
        const std::vector<TableRow*> rows = allRows(table);
        EXPECT_EQ(rows.size(), 310u);
        std::vector<std::wstring> top;
        for (const olta::OwnerPtr<TableRow>& row : table.tableRows())
            top.push_back(captionOf(row.get()));
        EXPECT_EQ(top, (std::vector<std::wstring>{L"主题结构", L"附属构件"}));
        const auto childrenOf = [](const TableRow* row) {
            std::vector<std::wstring> captions;
            for (const olta::OwnerPtr<TableRow>& child : row->tableRows())
                captions.push_back(captionOf(child.get()));
            return captions;
        };
        EXPECT_EQ(childrenOf(rowNamed(table, L"主题结构")),
                  (std::vector<std::wstring>{L"建筑墙", L"建筑楼板", L"建筑楼梯", L"幕墙"}));
        EXPECT_EQ(childrenOf(rowNamed(table, L"幕墙")), (std::vector<std::wstring>{L"幕墙嵌板", L"建筑龙骨"}));
        EXPECT_EQ(childrenOf(rowNamed(table, L"附属构件")), (std::vector<std::wstring>{L"门", L"窗"}));
        const std::vector<std::wstring> stairs = childrenOf(rowNamed(table, L"建筑楼梯"));
        ASSERT_EQ(stairs.size(), 300u);
        const std::wstring repeated[] = {L"建筑双跑楼梯", L"建筑自由楼梯", L"建筑剪刀楼梯建筑剪刀楼梯建筑剪刀楼梯"};
        for (std::size_t i = 0; i < stairs.size(); ++i)
            ASSERT_EQ(stairs[i], repeated[i % 3]) << i;

        // Row-header buttons: "L" the lamp pair, "C" the circle button; every Info has its icon only.
        for (TableRow* row : rows) {
            std::wstring buttons;
            for (const kest::RowHeaderButton& button : row->rowHeaderButtons()) {
                ASSERT_TRUE(button.m_first);
                EXPECT_TRUE(button.m_first->caption().empty() && button.m_first->tooltip().empty());
                if (button.m_first->iconPath() == L":/images/Bulb" && button.m_second &&
                    button.m_second->iconPath() == L":/images/BulbOff" && button.m_second->caption().empty())
                    buttons += L"L";
                else if (button.m_first->iconPath() == L":/images/Circle" && !button.m_second)
                    buttons += L"C";
                else
                    buttons += L"?";
            }
            const std::wstring caption = captionOf(row);
            const bool both = caption == L"主题结构" || caption == L"附属构件" || caption == L"建筑双跑楼梯" ||
                              caption == repeated[2];
            EXPECT_EQ(buttons, both ? L"LC" : caption == L"建筑楼梯" ? L"L" : L"") << QString::fromStdWString(caption).toStdString();
            EXPECT_TRUE(row->m_info && row->m_info->tooltip().empty() && row->m_info->iconPath().empty());
        }

        // Cells.
        std::set<kest::CommonLineStyleButtonModel*> models;
        const std::vector<kest::CommonLineStyleButton*> buttons = lineStyleButtons(table);
        EXPECT_EQ(buttons.size(), 300u);
        for (kest::CommonLineStyleButton* button : buttons) {
            models.insert(button->model());
            EXPECT_EQ(button->currentIndex(), 0);
        }
        EXPECT_EQ(models.size(), 3u);
        EXPECT_EQ(models.count(nullptr), 0u);
        TableRow* twoFlights = rowNamed(table, L"建筑双跑楼梯");
        TableRow* free = rowNamed(table, L"建筑自由楼梯");
        ASSERT_EQ(twoFlights->rawContents().size(), 3u);
        ASSERT_EQ(free->rawContents().size(), 4u);
        for (TableRow* row : {twoFlights, free}) {
            ASSERT_NE(cellOf<kest::Text>(row, 0), nullptr);
            EXPECT_EQ(cellOf<kest::Text>(row, 0)->text(), L"hello world!");
            ASSERT_NE(cellOf<kest::ColorControl>(row, 1), nullptr);
            EXPECT_EQ(cellOf<kest::ColorControl>(row, 1)->color(), kest::Color(255, 0, 0, 255));
        }
        kest::CommonLineStyleButton* style = cellOf<kest::CommonLineStyleButton>(twoFlights, 2);
        kest::CommonLineStyleButton* pattern = cellOf<kest::CommonLineStyleButton>(free, 2);
        kest::CommonLineStyleButton* width = cellOf<kest::CommonLineStyleButton>(free, 3);
        ASSERT_TRUE(style && pattern && width);
        EXPECT_EQ(models, (std::set<kest::CommonLineStyleButtonModel*>{style->model(), pattern->model(), width->model()}));
        EXPECT_FALSE(style->isBadgeVisible() || pattern->isBadgeVisible());
        EXPECT_EQ(style->customizeAppearanceSetting(), nullptr);
        EXPECT_TRUE(width->isBadgeVisible());
        const kest::ButtonAppearanceSetting* own = width->customizeAppearanceSetting();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->backgroundColor(), kest::Color(255, 255, 255, 255));
        EXPECT_EQ(own->hoveredBorderColor(), kest::Color(255, 255, 255, 255));
        EXPECT_EQ(own->badgeAppearanceSetting()->positionOfBadge(), static_cast<kest::EPlacement>(16));
        for (const wchar_t* empty : {L"主题结构", L"建筑墙", L"建筑楼板", L"建筑楼梯", L"幕墙", L"建筑剪刀楼梯建筑剪刀楼梯建筑剪刀楼梯",
                                     L"附属构件", L"窗"})
            EXPECT_TRUE(rowNamed(table, empty)->rawContents().empty()) << QString::fromStdWString(empty).toStdString();
        TableRow* door = rowNamed(table, L"门");
        ASSERT_EQ(door->rawContents().size(), 1u);
        auto* agent = cellOf<kest::WidgetAgent>(door, 0);
        ASSERT_NE(agent, nullptr);
        EXPECT_TRUE(agent->isOwnershipTransferred());
        auto* hatch = qobject_cast<kest::QtHatchPatternButtonControl*>(agent->qtWidget());
        ASSERT_NE(hatch, nullptr);
        EXPECT_EQ(hatch->textAlign(), 129);
        EXPECT_EQ(hatch->borderRadiu(), 0);
        EXPECT_EQ(hatch->sizeConstraint(), static_cast<kest::ELayoutSizeConstraint>(0));
        // The view shows it: the hatch button stands in the door's first cell.
        EXPECT_EQ(hatch->parentWidget(), view.cellWidget(door, 0));
    }));
}

TEST_F(TestCaseTableTest, AClickInColumnOneRebuildsTheRowsCellsAndOtherColumnsChangeNothing)
{
    ASSERT_TRUE(run([&](kest::Pallet&, Table& table, kest::QtTable&) {
        struct Case {
            const wchar_t* row;
            int column;
            bool rebuilds;
        };
        const Case cases[] = {
            {L"建筑双跑楼梯", 0, false}, {L"建筑双跑楼梯", 2, false}, {L"建筑双跑楼梯", -1, false},
            {L"建筑双跑楼梯", 1, true},  {L"建筑自由楼梯", 1, true},  {L"建筑墙", 1, true},
            // Again on the rebuilt row: column 1 now holds the list, the cell that raised the click.
            {L"建筑双跑楼梯", 1, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromStdWString(c.row).toStdString() + " " + std::to_string(c.column));
            TableRow* row = rowNamed(table, c.row);
            std::vector<kest::Item*> before;
            for (const olta::OwnerPtr<kest::Item>& cell : row->rawContents())
                before.push_back(cell.get());
            ASSERT_TRUE(kest::sandbox::clickTableCell(row, c.column));
            std::vector<kest::Item*> after;
            for (const olta::OwnerPtr<kest::Item>& cell : row->rawContents())
                after.push_back(cell.get());
            if (!c.rebuilds) {
                EXPECT_EQ(after, before);
                continue;
            }
            ASSERT_EQ(after.size(), 4u);
            for (kest::Item* cell : after)
                EXPECT_EQ(std::count(before.begin(), before.end(), cell), 0);
            for (std::size_t agentIndex : {0u, 3u}) {
                auto* agent = cellOf<kest::WidgetAgent>(row, agentIndex);
                ASSERT_NE(agent, nullptr);
                EXPECT_TRUE(agent->m_isOwnershipTransferred);
                auto* label = qobject_cast<QLabel*>(agent->m_qtWidget.data());
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text(), QStringLiteral("World Peace!"));
                EXPECT_EQ(label->parentWidget(), kest::sandbox::tableCellWidget(row, static_cast<int>(agentIndex)));
            }
            auto* list = cellOf<kest::List>(row, 1);
            ASSERT_NE(list, nullptr);
            ASSERT_EQ(list->itemCount(), 8);
            for (int entry = 0; entry < 8; ++entry) {
                EXPECT_EQ(list->item(entry)->caption(), L"ListItem_" + std::to_wstring(entry + 1));
                EXPECT_EQ(list->item(entry)->tooltip(), L"ListItem_1");
            }
            auto* check = cellOf<kest::CheckButton>(row, 2);
            ASSERT_NE(check, nullptr);
            ASSERT_TRUE(check->m_info);
            EXPECT_TRUE(check->m_info->isEmpty());
            const kest::ButtonAppearanceSetting* style = check->customizeAppearanceSetting();
            ASSERT_NE(style, nullptr);
            EXPECT_EQ(std::vector<int>({style->m_iconWidth, style->m_iconHeight, style->m_spacing, style->m_borderRadius,
                                        style->m_borderWidth, style->m_width, style->m_height}),
                      std::vector<int>({16, 16, 4, 0, 0, 16, 16}));
            EXPECT_EQ(style->padding(), kest::Region(0, 0, 0, 0));
            using kest::Color;
            const std::vector<Color> colours = {
                style->backgroundColor(),     style->hoverColor(),          style->pressedColor(),
                style->selectedColor(),       style->disabledColor(),       style->borderColor(),
                style->hoveredBorderColor(),  style->pressedBorderColor(),  style->selectedBorderColor(),
                style->disabledBorderColor(), style->textColor(),           style->hoveredTextColor(),
                style->pressedTextColor(),    style->selectedTextColor(),   style->disabledTextColor()};
            const std::vector<Color> expected = {
                Color::fromCode(10), Color::fromCode(22), Color::fromCode(22), Color::fromCode(22),
                Color::fromCode(11, true), Color::fromCode(13), Color::fromCode(21), Color::fromCode(21),
                Color::fromCode(21), Color::fromCode(13, true), Color::fromCode(0), Color::fromCode(0),
                Color::fromCode(0), Color::fromCode(0), Color::fromCode(0, true)};
            EXPECT_EQ(colours, expected);
        }
    }));
}

TEST_F(TestCaseTableTest, TheRowHeaderUnderThePointerShowsItsTextInTheBalloonAndLeavingHidesIt)
{
    const std::size_t mark = warningMark();
    ASSERT_TRUE(run([&](kest::Pallet&, Table& table, kest::QtTable& view) {
        const auto& calls = kest::sandbox::balloonCalls().records();
        kest::Balloon* balloon = kest::Balloon::get();
        TableRow* structure = rowNamed(table, L"主题结构");
        // Leaving hides the balloon, also when it was not shown.
        ASSERT_TRUE(kest::sandbox::hoverTableCell(structure, -1, false));
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_FALSE(calls.back().shown);
        struct Case {
            const wchar_t* row;
            const wchar_t* tooltip;  // set by hand first; null: none
            const wchar_t* shown;
        };
        const Case cases[] = {{L"主题结构", nullptr, L"主题结构"},
                              {L"建筑双跑楼梯", nullptr, L"建筑双跑楼梯"},
                              {L"门", L"门的说明", L"门的说明"}};
        for (const Case& c : cases) {
            SCOPED_TRACE(QString::fromStdWString(c.row).toStdString());
            TableRow* row = rowNamed(table, c.row);
            if (c.tooltip)
                row->m_info->setTooltip(c.tooltip);
            ASSERT_TRUE(kest::sandbox::hoverTableCell(row, -1, true));
            QWidget* header = view.cellWidget(row, -1);
            EXPECT_TRUE(balloon->isVisible());
            EXPECT_EQ(balloon->caption(), c.shown);
            EXPECT_EQ(balloon->m_isPlacedAtReference, 1);
            EXPECT_EQ(balloon->m_referenceRect, QRect(header->mapToGlobal(QPoint(0, 0)), header->size()));
            // Hidden, then shown at the new place.
            ASSERT_GE(calls.size(), 2u);
            EXPECT_FALSE(calls[calls.size() - 2].shown);
            EXPECT_TRUE(calls.back().shown);
            ASSERT_TRUE(kest::sandbox::hoverTableCell(row, -1, false));
            EXPECT_FALSE(balloon->isVisible());
        }
        // Entering a cell shows nothing.
        const std::size_t before = calls.size();
        ASSERT_TRUE(kest::sandbox::hoverTableCell(rowNamed(table, L"建筑双跑楼梯"), 0, true));
        EXPECT_EQ(calls.size(), before);
        // A row without an Info is reported.
        TableRow* window = rowNamed(table, L"窗");
        window->m_info.reset();
        ASSERT_TRUE(kest::sandbox::hoverTableCell(window, -1, true));
        EXPECT_EQ(calls.size(), before);
    }));
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"Invalid kest::Info pointer!"});
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{"kest_test::TestCase_TableCommand::onHovered"});
}

TEST_F(TestCaseTableTest, NullRowsAndWidgetsAreLeftAlone)
{
    QWidget widget;
    command.onClicked(nullptr, 1);
    command.onHovered(nullptr, true, &widget, -1);
    Table table;
    TableRow* row = table.addTableRow(olta::MakeOwner<kest::Info>(L"行"));
    command.onHovered(row, true, nullptr, -1);
    EXPECT_TRUE(kest::sandbox::balloonCalls().records().empty());
    command.onHovered(nullptr, false, nullptr, -1);
    EXPECT_EQ(kest::sandbox::balloonCalls().records().size(), 1u);
}

TEST_F(TestCaseTableTest, RowsAndHeaderNodesTheFrameworkRefusesAreSkippedWithWhatHangsBelowThem)
{
    kest::sandbox::refuseTableRows(L"建筑楼梯");
    kest::sandbox::refuseHeaderNodes(L"投影线");
    ASSERT_TRUE(run([&](kest::Pallet&, Table& table, kest::QtTable& view) {
        EXPECT_EQ(allRows(table).size(), 9u);
        EXPECT_TRUE(lineStyleButtons(table).empty());
        std::vector<std::wstring> header;
        for (const olta::OwnerPtr<kest::TableHeaderNode>& node : table.headerNodes()) {
            header.push_back(captionOf(node.get()));
            for (const olta::OwnerPtr<kest::TableHeaderNode>& child : node->headerNodes())
                header.push_back(captionOf(child.get()));
        }
        EXPECT_EQ(header, (std::vector<std::wstring>{L"类别", L"截面线", L"颜色", L"线型", L"线宽"}));
        EXPECT_EQ(view.model()->rowCount(), 2);
    }));
}

std::vector<std::wstring> entriesOf(const kest::CommonLineStyleButton* button)
{
    std::vector<std::wstring> captions;
    const kest::DropDownBoard* board = button->dropDownBoard();
    for (int i = 0; i < board->menuItemCount(); ++i)
        captions.push_back(captionOf(board->menuItem(i)));
    return captions;
}

TEST_F(TestCaseTableTest, ASecondRunSharesTheFirstRunsModelsUntilTheDocumentChanges)
{
    StyledDocument project(L"样式项目");
    std::set<kest::CommonLineStyleButtonModel*> first;
    std::vector<std::wstring> firstStyles;
    const auto seen = [](std::set<kest::CommonLineStyleButtonModel*>& models, std::vector<std::wstring>& styles) {
        return [&models, &styles](kest::Pallet&, Table& table, kest::QtTable&) {
            for (kest::CommonLineStyleButton* button : lineStyleButtons(table))
                models.insert(button->model());
            styles = entriesOf(cellOf<kest::CommonLineStyleButton>(rowNamed(table, L"建筑双跑楼梯"), 2));
        };
    };
    ASSERT_TRUE(run(seen(first, firstStyles)));
    EXPECT_EQ(firstStyles, (std::vector<std::wstring>{L"墙", L"门"}));
    std::set<kest::CommonLineStyleButtonModel*> second;
    std::vector<std::wstring> secondStyles;
    ASSERT_TRUE(run(seen(second, secondStyles)));
    EXPECT_EQ(second, first);
    EXPECT_EQ(secondStyles, firstStyles);
    // The document closes: the factory lets go of its styles, and so do the models of the next run.
    olta::sandbox::closeEverything();
    std::set<kest::CommonLineStyleButtonModel*> third;
    std::vector<std::wstring> thirdStyles;
    ASSERT_TRUE(run(seen(third, thirdStyles)));
    EXPECT_EQ(third.size(), 3u);
    EXPECT_TRUE(thirdStyles.empty());
}

} // namespace
