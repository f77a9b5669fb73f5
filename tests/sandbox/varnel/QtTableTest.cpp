// The framework's tables and their view: the row tree and the header grid, clicks and hovers told to the
// handler through real Qt events, cells rebuilt while their own event is being told, and a view whose table
// went.
#include <kest/CheckButton.h>
#include <kest/ColorControl.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/QtTable.h>
#include <kest/Table.h>
#include <kest/TableHeaderNode.h>
#include <kest/TableRow.h>
#include <kest/Text.h>
#include <kest/WidgetAgent.h>
#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tables.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kest {
namespace {

olta::OwnerPtr<Info> info(const std::wstring& caption)
{
    return olta::MakeOwner<Info>(caption);
}

std::wstring captionOf(const Item* item)
{
    return item && item->m_info ? item->m_info->caption() : L"-";
}

// Keeps what the table told it; `then` runs inside the call, as a handler's own work would.
class Recorder : public IItemEventHandler {
public:
    using IItemEventHandler::onClicked;

    void onClicked(TableRow* row, int column) override
    {
        log.push_back(L"clicked " + captionOf(row) + L" " + std::to_wstring(column));
        note(row, column);
    }
    void onHovered(TableRow* row, bool entered, void* widget, int column) override
    {
        log.push_back(L"hovered " + captionOf(row) + (entered ? L" in " : L" out ") + std::to_wstring(column));
        widgets.push_back(static_cast<QWidget*>(widget));
        note(row, column);
    }

    std::vector<std::wstring> log;
    std::vector<QWidget*> widgets;
    std::vector<Item*> senders;
    std::function<void(TableRow*, int)> then;

private:
    void note(TableRow* row, int column)
    {
        ItemEvent* event = ItemEvent::current();
        senders.push_back(event ? event->sender() : nullptr);
        if (then)
            then(row, column);
    }
};

// A cell that says when it goes, and may do something as it goes.
class Probe : public Item {
public:
    Probe(Item* parent, bool* gone, std::function<void()> then = {}) : Item(parent), m_gone(gone), m_then(then) {}
    ~Probe() override
    {
        *m_gone = true;
        if (m_then)
            m_then();
    }

private:
    bool* m_gone;
    std::function<void()> m_then;
};

// A table of two levels of header and two top rows: "墙" with four cells and a child row "内墙" with a lamp
// pair, and "门" with none; shown in its view.
class QtTableTest : public test::SandboxTest {
protected:
    void SetUp() override
    {
        test::SandboxTest::SetUp();
        build();
    }

    void build()
    {
        table = std::make_unique<Table>();
        table->m_headerRowCount = 2;
        table->setEventHandler(&handler);
        TableHeaderNode* kind = table->addHeaderNode(info(L"类别"));
        kind->setPosition(0, 0, 2, 1);
        TableHeaderNode* line = table->addHeaderNode(info(L"投影线"));
        line->setPosition(0, 1, 1, 3);
        for (int column = 1; column <= 3; ++column)
            line->addHeaderNode(info(L"子" + std::to_wstring(column)))->setPosition(1, column, 1, 1);
        wall = table->addTableRow(info(L"墙"));
        text = appendChildItem<Text>(wall);
        text->setText(L"hello", false);
        color = appendChildItem<ColorControl>(wall);
        color->setColor(255, 0, 0, 255, false);
        check = appendChildItem<CheckButton>(wall);
        agent = appendChildItem<WidgetAgent>(wall);
        agentLabel = new QLabel(QStringLiteral("agent"));
        agent->setTransferOwnership(true);
        agent->setQtWidget(agentLabel);
        inner = wall->addTableRow(info(L"内墙"));
        inner->addRowHeaderButton(olta::MakeOwner<Info>(L"", L"", L":/images/Bulb"),
                                  olta::MakeOwner<Info>(L"", L"", L":/images/BulbOff"));
        door = table->addTableRow(info(L"门"));
        view = std::make_unique<QtTable>(table.get(), true);
        view->resize(900, 400);
        view->show();
    }

    void TearDown() override
    {
        view.reset();
        table.reset();
        test::SandboxTest::TearDown();
    }

    static void flush() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Recorder handler;
    std::unique_ptr<Table> table;
    TableRow* wall = nullptr;
    TableRow* inner = nullptr;
    TableRow* door = nullptr;
    Text* text = nullptr;
    ColorControl* color = nullptr;
    CheckButton* check = nullptr;
    WidgetAgent* agent = nullptr;
    QPointer<QLabel> agentLabel;
    std::unique_ptr<QtTable> view;
};

TEST_F(QtTableTest, ModelHoldsTheRowTreeWithTheRowHeadersInColumnZero)
{
    QAbstractItemModelTester tester(view->model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    QStandardItemModel* model = view->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->columnCount(), 5);  // the row header and the four cells of "墙"
    EXPECT_EQ(test::wide(model->index(0, 0).data().toString()), L"墙");
    EXPECT_EQ(test::wide(model->index(1, 0).data().toString()), L"门");
    const QModelIndex wallIndex = model->index(0, 0);
    ASSERT_EQ(model->rowCount(wallIndex), 1);
    EXPECT_EQ(view->rowAt(model->index(0, 0, wallIndex)), inner);
    EXPECT_EQ(view->rowAt(model->index(1, 3)), door);
    EXPECT_EQ(view->indexOf(wall, 1), model->index(0, 2));
    EXPECT_EQ(view->indexOf(door, 7), QModelIndex());
    // Each cell's own widget stands in the tree column after its index.
    EXPECT_EQ(view->cellWidget(wall, 0)->findChild<QLineEdit*>()->text(), QStringLiteral("hello"));
    EXPECT_EQ(view->cellWidget(wall, 1)->property("kestColor").toString(), QStringLiteral("#ff0000"));
    EXPECT_EQ(view->cellWidget(wall, 2)->objectName(), QStringLiteral("kest.CheckButton"));
    EXPECT_EQ(agentLabel->parentWidget(), view->cellWidget(wall, 3));
    EXPECT_EQ(view->cellWidget(door, 0), nullptr);
    auto* caption = view->cellWidget(inner, -1)->findChild<QLabel*>(QStringLiteral("kest.QtTable.rowCaption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("内墙"));
    EXPECT_EQ(view->cellWidget(inner, -1)->findChildren<QToolButton*>().size(), 1);
}

TEST_F(QtTableTest, HeaderNodesStandOverTheirColumnsForAsManyHeaderRowsAsTheTableAsks)
{
    view->ensureCellShown(wall, 0);
    QHeaderView* sections = view->treeView()->header();
    const int origin = view->treeView()->viewport()->mapTo(view.get(), QPoint(0, 0)).x() - view->headerWidget()->x();
    struct Case {
        const char* caption;
        int column;
        int columns;
        int row;
    };
    const Case cases[] = {{"类别", 0, 1, 0}, {"投影线", 1, 3, 0}, {"子1", 1, 1, 1}, {"子3", 3, 1, 1}};
    QList<QLabel*> labels = view->headerWidget()->findChildren<QLabel*>(QStringLiteral("kest.QtTable.headerNode"));
    ASSERT_EQ(labels.size(), 5);
    const int rowHeight = view->headerWidget()->height() / 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        QLabel* label = nullptr;
        for (QLabel* candidate : labels)
            label = candidate->text() == QString::fromUtf8(c.caption) ? candidate : label;
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        int width = 0;
        for (int column = c.column; column < c.column + c.columns; ++column)
            width += sections->sectionSize(column);
        EXPECT_EQ(label->geometry(), QRect(origin + sections->sectionViewportPosition(c.column), c.row * rowHeight,
                                           width, QString::fromUtf8(c.caption) == QStringLiteral("类别") ? 2 * rowHeight
                                                                                                          : rowHeight));
    }
    // One header row: the nodes of the second are not shown, and the first row's spans stop at it.
    table->m_headerRowCount = 1;
    table->addHeaderNode(info(L"截面线"))->setPosition(0, 4, 1, 1);
    labels = view->headerWidget()->findChildren<QLabel*>(QStringLiteral("kest.QtTable.headerNode"));
    int shown = 0;
    for (QLabel* label : labels) {
        shown += label->isVisible() ? 1 : 0;
        if (label->isVisible()) {
            EXPECT_EQ(label->height(), view->headerWidget()->height()) << label->text().toStdString();
        }
    }
    EXPECT_EQ(shown, 3);
}

TEST_F(QtTableTest, ClicksThroughTheRealWidgetsAreToldWithTheCellsIndexAndTheCellAsSender)
{
    struct Case {
        const char* name;
        int row;  // 0 "墙", 1 "内墙", 2 "门"
        int column;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"row header", 0, -1, L"clicked 墙 -1"},
        {"text", 0, 0, L"clicked 墙 0"},
        {"colour", 0, 1, L"clicked 墙 1"},
        {"check button", 0, 2, L"clicked 墙 2"},
        {"agent's label", 0, 3, L"clicked 墙 3"},
        {"child row's header", 1, -1, L"clicked 内墙 -1"},
        {"empty cell", 2, 1, L"clicked 门 1"},
    };
    TableRow* const rows[] = {wall, inner, door};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handler.log.clear();
        handler.senders.clear();
        TableRow* row = rows[c.row];
        ASSERT_TRUE(sandbox::clickTableCell(row, c.column));
        ASSERT_EQ(handler.log, std::vector<std::wstring>{c.expected});
        Item* cell = c.column >= 0 && c.column < static_cast<int>(row->rawContents().size())
                         ? row->rawContents()[static_cast<std::size_t>(c.column)].get()
                         : row;
        EXPECT_EQ(handler.senders, std::vector<Item*>{cell});
    }
    // The check button still did its own work.
    EXPECT_TRUE(check->isChecked());
}

TEST_F(QtTableTest, APressAndAReleaseInDifferentCellsIsNoClick)
{
    QWidget* first = sandbox::tableCellWidget(wall, 1);
    QWidget* second = sandbox::tableCellWidget(wall, 3);
    view->ensureCellShown(wall, 1);
    const QPoint from = first->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, from, first->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(first, &press);
    // The button was held and let go over the other cell (the press's widget still gets the release).
    const QPoint over = second->mapToGlobal(second->rect().center());
    QMouseEvent release(QEvent::MouseButtonRelease, first->mapFromGlobal(over), over, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(first, &release);
    EXPECT_TRUE(handler.log.empty());
}

TEST_F(QtTableTest, ThePointerEnteringAndLeavingIsToldWithTheWidgetUnderIt)
{
    ASSERT_TRUE(sandbox::hoverTableCell(wall, -1, true));
    ASSERT_TRUE(sandbox::hoverTableCell(wall, -1, false));
    ASSERT_TRUE(sandbox::hoverTableCell(wall, 1, true));
    ASSERT_TRUE(sandbox::hoverTableCell(inner, -1, true));
    EXPECT_EQ(handler.log,
              (std::vector<std::wstring>{L"hovered 墙 in -1", L"hovered 墙 out -1", L"hovered 墙 in 1",
                                         L"hovered 内墙 in -1"}));
    EXPECT_EQ(handler.widgets, (std::vector<QWidget*>{view->cellWidget(wall, -1), view->cellWidget(wall, -1),
                                                      view->cellWidget(wall, 1), view->cellWidget(inner, -1)}));
    EXPECT_EQ(handler.senders, (std::vector<Item*>{wall, wall, color, inner}));
}

TEST_F(QtTableTest, ALampPairSwitchesOnEachClickAndAButtonWithoutSecondInfoStays)
{
    inner->addRowHeaderButton(olta::MakeOwner<Info>(L"", L"", L":/images/Circle"), {});
    ASSERT_TRUE(sandbox::clickRowHeaderButton(inner, 0));
    ASSERT_TRUE(sandbox::clickRowHeaderButton(inner, 1));
    EXPECT_TRUE(inner->rowHeaderButtons()[0].m_showsSecond);
    EXPECT_FALSE(inner->rowHeaderButtons()[1].m_showsSecond);
    EXPECT_EQ(inner->rowHeaderButtons()[0].shown()->iconPath(), L":/images/BulbOff");
    QList<QToolButton*> buttons = view->cellWidget(inner, -1)->findChildren<QToolButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[0]->property("kestShowsSecond").toBool());
    ASSERT_TRUE(sandbox::clickRowHeaderButton(inner, 0));
    EXPECT_FALSE(inner->rowHeaderButtons()[0].m_showsSecond);
    // Each click on the header is also a click on the row header.
    EXPECT_EQ(handler.log, std::vector<std::wstring>(3, L"clicked 内墙 -1"));
}

// The handler rebuilds the row's cells from inside the click on one of them, as the table test does.
TEST_F(QtTableTest, CellsRebuiltInsideTheirOwnClickStayUntilTheClickWasToldAndTheirWidgetsGoLater)
{
    bool probeGone = false;
    wall->appendChild(olta::MakeOwner<Probe>(wall, &probeGone));
    QPointer<QWidget> oldColorWidget = view->cellWidget(wall, 1);
    std::wstring senderAfterRebuild;
    bool probeGoneInside = true;
    handler.then = [&](TableRow* row, int column) {
        if (column != 1)
            return;
        row->beginToRebuildCells();
        appendChildItem<CheckButton>(row);
        appendChildItem<Text>(row)->setText(L"new", false);
        row->endToRebuildCells();
        // The sender is the colour control that was just taken away: it still stands.
        Item* sender = ItemEvent::current()->sender();
        senderAfterRebuild = sender->type() == ColorControl::Type ? L"colour" : L"other";
        probeGoneInside = probeGone;
    };
    ASSERT_TRUE(sandbox::clickTableCell(wall, 1));
    EXPECT_EQ(senderAfterRebuild, L"colour");
    EXPECT_FALSE(probeGoneInside);
    EXPECT_TRUE(probeGone);
    ASSERT_EQ(wall->rawContents().size(), 2u);
    EXPECT_EQ(wall->rawContents()[0]->type(), CheckButton::Type);
    EXPECT_EQ(view->cellWidget(wall, 0)->objectName(), QStringLiteral("kest.CheckButton"));
    EXPECT_EQ(view->cellWidget(wall, 1)->findChild<QLineEdit*>()->text(), QStringLiteral("new"));
    EXPECT_EQ(view->cellWidget(wall, 2), nullptr);
    // The old widgets go once control is back in the event loop, the agent's own label with its agent.
    EXPECT_FALSE(oldColorWidget.isNull());
    flush();
    EXPECT_TRUE(oldColorWidget.isNull());
    EXPECT_TRUE(agentLabel.isNull());
    // The new cells answer clicks in their turn.
    ASSERT_TRUE(sandbox::clickTableCell(wall, 1));
    EXPECT_EQ(handler.log.back(), L"clicked 墙 1");
}

TEST_F(QtTableTest, CellsRebuiltOutsideAnyEventGoAtOnce)
{
    bool probeGone = false;
    wall->appendChild(olta::MakeOwner<Probe>(wall, &probeGone));
    QPointer<QWidget> oldWidget = view->cellWidget(wall, 0);
    wall->beginToRebuildCells();
    EXPECT_TRUE(wall->rawContents().empty());
    EXPECT_EQ(view->cellWidget(wall, 0), oldWidget.data());  // still shown until the end
    appendChildItem<Text>(wall)->setText(L"only", false);
    EXPECT_FALSE(probeGone);
    wall->endToRebuildCells();
    EXPECT_TRUE(probeGone);
    ASSERT_EQ(wall->rawContents().size(), 1u);
    EXPECT_EQ(view->cellWidget(wall, 0)->findChild<QLineEdit*>()->text(), QStringLiteral("only"));
    EXPECT_EQ(view->cellWidget(wall, 1), nullptr);
    flush();
    EXPECT_TRUE(oldWidget.isNull());
}

TEST_F(QtTableTest, AHandlerThatDestroysTheTableInsideAClickLeavesAnEmptyView)
{
    handler.then = [&](TableRow*, int) { table.reset(); };
    ASSERT_TRUE(sandbox::clickTableCell(wall, 2));
    EXPECT_EQ(view->table(), nullptr);
    EXPECT_EQ(view->model()->rowCount(), 0);
    flush();
    EXPECT_TRUE(agentLabel.isNull());
    EXPECT_TRUE(view->headerWidget()->findChildren<QLabel*>().isEmpty());
}

// Qt may send events to the view's widgets while the table's rows go (the pointer over a widget that hides):
// the view has let go of the rows before, and tells nothing.
TEST_F(QtTableTest, NothingIsToldWhileTheTableGoes)
{
    bool gone = false;
    QPointer<QWidget> wallHeader = view->cellWidget(wall, -1);
    door->appendChild(olta::MakeOwner<Probe>(door, &gone, [wallHeader] {
        if (!wallHeader)
            return;
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(wallHeader, &enter);
    }));
    table.reset();
    EXPECT_TRUE(gone);
    EXPECT_TRUE(handler.log.empty());
}

TEST_F(QtTableTest, AHandlerThatDestroysTheViewInsideAHoverIsSafe)
{
    handler.then = [&](TableRow*, int) { view.reset(); };
    ASSERT_TRUE(sandbox::hoverTableCell(wall, 0, true));
    EXPECT_EQ(handler.log.size(), 1u);
    EXPECT_EQ(table->qtItem(), nullptr);
    // The table goes on without a view.
    wall->beginToRebuildCells();
    wall->endToRebuildCells();
    EXPECT_TRUE(wall->rawContents().empty());
}

TEST_F(QtTableTest, AViewWhoseTableWasDisconnectedOrDestroyedShowsNothingAndTellsNothing)
{
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroyed" : "disconnected");
        if (!table)
            build();
        QPointer<QWidget> cell = view->cellWidget(wall, 0);
        if (destroy)
            table.reset();
        else
            table->disconnectFromQtItem();
        EXPECT_EQ(view->table(), nullptr);
        EXPECT_EQ(view->model()->rowCount(), 0);
        EXPECT_TRUE(view->headerWidget()->findChildren<QLabel*>().isEmpty());
        flush();
        EXPECT_TRUE(cell.isNull());
        if (!destroy) {
            // Nothing the table does now reaches the view.
            EXPECT_EQ(table->qtItem(), nullptr);
            table->addTableRow(info(L"后加"));
            EXPECT_EQ(view->model()->rowCount(), 0);
            view.reset();
            table.reset();
        }
    }
}

TEST_F(QtTableTest, RowsAndCellsAddedLaterAreShownInPlace)
{
    TableRow* window = table->addTableRow(info(L"窗"));
    TableRow* pane = door->addTableRow(info(L"门扇"));
    appendChildItem<ColorControl>(pane)->setColor(0, 0, 255, 255, false);
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->rowAt(view->model()->index(2, 0)), window);
    EXPECT_EQ(view->rowAt(view->model()->index(0, 0, view->model()->index(1, 0))), pane);
    EXPECT_EQ(view->cellWidget(pane, 0)->property("kestColor").toString(), QStringLiteral("#0000ff"));
    // More cells than the view has columns for: the view makes room.
    for (int i = 0; i < 5; ++i)
        appendChildItem<Text>(window);
    EXPECT_EQ(view->model()->columnCount(), 6);
    EXPECT_NE(view->cellWidget(window, 4), nullptr);
    EXPECT_NE(view->cellWidget(wall, 3), nullptr);
    ASSERT_TRUE(sandbox::clickTableCell(window, 4));
    EXPECT_EQ(handler.log.back(), L"clicked 窗 4");
}

TEST(TableItemsTest, RowsAndHeaderNodesKeepTheirTreesAndTheirPlaces)
{
    Table table;
    TableHeaderNode* first = table.addHeaderNode(info(L"a"));
    TableHeaderNode* second = table.addHeaderNode(info(L"b"));
    TableHeaderNode* child = second->addHeaderNode(info(L"c"));
    EXPECT_EQ(std::vector<int>({first->row(), first->column(), second->row(), second->column(), child->row(),
                                child->column()}),
              std::vector<int>({0, 0, 0, 1, 1, 0}));
    child->setPosition(1, 2, 0, -3);
    EXPECT_EQ(std::vector<int>({child->rowSpan(), child->columnSpan()}), std::vector<int>({1, 1}));
    EXPECT_EQ(child->table(), &table);
    TableRow* top = table.addTableRow(info(L"top"));
    TableRow* below = top->addTableRow({});
    EXPECT_EQ(below->parentRow(), top);
    EXPECT_EQ(top->parentRow(), nullptr);
    EXPECT_EQ(below->table(), &table);
    EXPECT_EQ(below->m_info.get(), nullptr);
    EXPECT_TRUE(top->rawContents().empty());  // child rows are not cells
    EXPECT_FALSE(top->switchRowHeaderButton(0));
    // An end without a begin, and a begin inside a begin, do nothing.
    appendChildItem<Text>(top);
    top->endToRebuildCells();
    EXPECT_EQ(top->rawContents().size(), 1u);
    top->beginToRebuildCells();
    appendChildItem<Text>(top);
    top->beginToRebuildCells();
    top->endToRebuildCells();
    EXPECT_EQ(top->rawContents().size(), 1u);
    EXPECT_FALSE(top->isRebuildingCells());
}

TEST(TableItemsTest, TheFrameworkMayRefuseRowsAndHeaderNodes)
{
    sandbox::reset();
    sandbox::refuseTableRows(L"no");
    sandbox::refuseHeaderNodes(L"none");
    Table table;
    EXPECT_EQ(table.addTableRow(info(L"no")), nullptr);
    TableRow* yes = table.addTableRow(info(L"yes"));
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->addTableRow(info(L"no")), nullptr);
    EXPECT_EQ(table.addHeaderNode(info(L"none")), nullptr);
    EXPECT_EQ(table.tableRows().size(), 1u);
    EXPECT_TRUE(table.headerNodes().empty());
    sandbox::reset();
    EXPECT_NE(table.addTableRow(info(L"no")), nullptr);
}

} // namespace
} // namespace kest
