// The table section of the view-template manager: the copy rules of its cells, the holders built for the
// drop-down and button cells, the table filled from the rows, and each kind of cell's edit coming back into
// the rows and to the watchers, shown through the manager's real widgets.
#include "ViewTemplateTestSupport.h"

#include <kest/PushButton.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QAbstractItemModel>
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kest {
namespace {

using namespace test;

const char* const sourceFile = "KEST\\VarnelExtension\\Component\\KestRightTableSection";
constexpr int checkCellRole = Qt::UserRole + 17;

// ---- cells --------------------------------------------------------------------------------------------------

TEST(KestTableCellDataTest, CopiesCloneThePayloadOrHaveNoneLikeTheirSource)
{
    struct Case {
        const char* name;
        bool targetHasPayload;
        bool sourceHasPayload;
    };
    const Case cases[] = {
        {"empty over full", true, false},
        {"full over empty", false, true},
        {"full over full", true, true},
        {"empty over empty", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Cell source = buttonCell(L"源", 10, 20, c.sourceHasPayload);
        Cell assigned = buttonCell(L"目标", 1, 2, c.targetHasPayload);
        assigned = source;
        const Cell constructed(source);
        for (const Cell* copy : {static_cast<const Cell*>(&assigned), &constructed}) {
            EXPECT_EQ(copy->text, L"源");
            EXPECT_EQ(copy->kind, KestRightTableSection::eButtonCell);
            if (c.sourceHasPayload) {
                ASSERT_NE(scopeOf(*copy), nullptr);
                EXPECT_NE(copy->customData.get(), source.customData.get()) << "a copy of its own";
                EXPECT_EQ(scopeOf(*copy)->top, 10);
            } else {
                EXPECT_EQ(copy->customData.get(), nullptr) << "no older payload is left in place";
            }
        }
    }
    Cell self = buttonCell(L"自身", 3, 4);
    const KestTableCellCustomData* before = self.customData.get();
    Cell& alias = self;
    self = alias;
    EXPECT_EQ(self.customData.get(), before) << "assigning a cell to itself keeps its payload";
    ASSERT_NE(scopeOf(self), nullptr);
    EXPECT_EQ(scopeOf(self)->bottom, 4);
}

TEST(KestTableCellDataTest, CopiedRowsNeverShareAPayload)
{
    const Rows rows = everyKindRows(L"甲");
    const Rows copied = rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        ASSERT_NE(rows[r][3].customData.get(), nullptr);
        EXPECT_NE(copied[r][3].customData.get(), rows[r][3].customData.get());
        EXPECT_EQ(scopeOf(copied[r][3])->top, scopeOf(rows[r][3])->top);
    }
}

// ---- the section without its widget -------------------------------------------------------------------------

class KestRightTableSectionTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        right.addWatcher(&first);
        right.addWatcher(nullptr);
        right.addWatcher(&second);
    }

    // The first counter value that no holder key has taken yet.
    static int nextHolderNumber()
    {
        int n = 0;
        while (olta::UniqueString::Find("ViewTemplateManagerLeftTreeWidgetList" + std::to_string(n), false) ||
               olta::UniqueString::Find("ViewTemplateManagerLeftTreeWidgetButton" + std::to_string(n), false))
            ++n;
        return n;
    }
    static bool keyExists(const char* prefix, int n)
    {
        return olta::UniqueString::Find(prefix + std::to_string(n), false) != nullptr;
    }

    HostRight right;
    Watcher first;
    Watcher second;
};

TEST_F(KestRightTableSectionTest, ANonEmptyTableIsToldToEveryWatcherOnceAndAnEmptyOneToNone)
{
    right.setTabelData(everyKindRows(L"甲"));
    EXPECT_EQ(first.log, std::vector<std::wstring>{L"data"});
    EXPECT_EQ(second.log, std::vector<std::wstring>{L"data"});
    ASSERT_EQ(right.tabelDatas().size(), 2u);
    EXPECT_EQ(right.tabelDatas()[1][0].text, L"甲·截面");
    right.setTabelData({});
    EXPECT_TRUE(right.tabelDatas().empty());
    EXPECT_EQ(first.log.size(), 1u) << "an empty table tells nobody";
    right.setTabelData(right.tabelDatas());
    EXPECT_EQ(first.log.size(), 1u);
}

TEST_F(KestRightTableSectionTest, EveryHolderGetsAKeyOfItsOwnAcrossCallsSectionsAndKinds)
{
    const int n = nextHolderNumber();
    right.setTabelData({{listCell({L"甲"}, 0)}});
    EXPECT_TRUE(keyExists("ViewTemplateManagerLeftTreeWidgetList", n));
    right.setTabelData({{listCell({L"乙"}, 0)}});
    EXPECT_TRUE(keyExists("ViewTemplateManagerLeftTreeWidgetList", n + 1));
    HostRight other;
    other.setTabelData({{buttonCell(L"编辑..."), textCell(L"文字"), checkCell(true)}});
    EXPECT_TRUE(keyExists("ViewTemplateManagerLeftTreeWidgetButton", n + 2));
    Cell unknown;
    unknown.kind = 7;
    other.setTabelData({{unknown, listCell({}, -1)}});
    EXPECT_TRUE(keyExists("ViewTemplateManagerLeftTreeWidgetList", n + 3)) << "a cell of kind 7 takes no holder";
    EXPECT_FALSE(keyExists("ViewTemplateManagerLeftTreeWidgetList", n + 4));
    EXPECT_FALSE(keyExists("ViewTemplateManagerLeftTreeWidgetButton", n + 4));
}

TEST_F(KestRightTableSectionTest, ACheckOfAnotherKindOfCellChangesNothing)
{
    right.setTabelData(everyKindRows(L"甲"));
    first.log.clear();
    const struct {
        int row;
        int column;
    } cases[] = {{0, 0}, {0, 1}, {0, 3}, {5, 2}, {0, 9}, {-1, 2}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
        const std::size_t mark = warningMark();
        right.onCheckStatusChanged(c.row, c.column, false);
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"not possible situation"});
        EXPECT_EQ(warningFunctionsSince(mark),
                  std::vector<std::string>{"kest::KestRightTableSection::onCheckStatusChanged"});
    }
    EXPECT_TRUE(first.log.empty());
    EXPECT_TRUE(right.tabelDatas()[0][2].checkStatus);
    right.onCheckStatusChanged(0, 2, false);
    EXPECT_FALSE(right.tabelDatas()[0][2].checkStatus);
    EXPECT_EQ(first.log, std::vector<std::wstring>{L"data"});
}

TEST_F(KestRightTableSectionTest, AListWhoseUserDataNamesNoCellIsWarnedOfAndIgnored)
{
    right.setTabelData(everyKindRows(L"甲"));
    first.log.clear();
    Toolbar stray(olta::UniqueString::Find("KestRightTableSectionTest.stray"));
    List* list = appendChildItem<List>(&stray);
    const struct {
        const char* name;
        olta::Any data;
        const wchar_t* warning;
    } cases[] = {
        {"no user data", olta::Any(), L"the item's user data names no cell of the table"},
        {"a text", olta::Any(std::wstring(L"0,1")), L"the item's user data names no cell of the table"},
        {"a check-box cell", olta::Any(std::pair<int, int>(0, 2)), L"not possible situation"},
        {"beyond the rows", olta::Any(std::pair<int, int>(4, 1)), L"not possible situation"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->setUserData(c.data);
        const std::size_t mark = warningMark();
        right.onCurrentIndexChanged(list, 2);
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{c.warning});
        EXPECT_EQ(warningFunctionsSince(mark),
                  std::vector<std::string>{"kest::KestRightTableSection::onCurrentIndexChanged"});
    }
    EXPECT_TRUE(first.log.empty());
    EXPECT_EQ(right.tabelDatas()[0][1].selectedIndex, 1);
    EXPECT_TRUE(olta::sandbox::warnings().back().file == sourceFile);
}

// ---- the table on screen ------------------------------------------------------------------------------------

class KestRightTableSectionShownTest : public ViewTemplateFixture {};

TEST_F(KestRightTableSectionShownTest, EachKindOfCellIsShownAsItsRowSays)
{
    Cell unknown;
    unknown.kind = 7;
    unknown.text = L"不显示";
    left.rowsOf = [&unknown](const std::wstring& name) {
        Rows rows = everyKindRows(name);
        rows[1][1] = unknown;
        return rows;
    };
    bool seen = false;
    run([&](ShownManager& shown) {
        seen = true;
        QTableWidget* table = shown.table;
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->columnCount(), 4);
        EXPECT_EQ(table->rowCount(), 2);
        EXPECT_EQ(table->width(), 456);
        QAbstractItemModel* model = table->model();
        EXPECT_EQ(wide(model->headerData(3, Qt::Horizontal).toString()), L"设置");
        EXPECT_EQ(wide(model->headerData(3, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString()), L"设置");
        EXPECT_EQ(model->headerData(1, Qt::Vertical, Qt::AccessibleDescriptionRole).toInt(), 1);
        EXPECT_TRUE(table->verticalHeader()->isHidden());

        // text: centred, shown and not edited
        QTableWidgetItem* text = table->item(0, 0);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(wide(text->text()), L"建筑平面·可见性");
        EXPECT_EQ(text->textAlignment(), int(Qt::AlignCenter));
        EXPECT_FALSE(text->flags() & Qt::ItemIsEditable);
        // drop-down: the list's own combo box, its option selected
        auto* combo = qobject_cast<QComboBox*>(table->cellWidget(0, 1));
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 3);
        EXPECT_EQ(wide(combo->currentText()), L"按类别");
        List* list = shown.cellList(0, 1);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->root()->key()->GetString().rfind("ViewTemplateManagerLeftTreeWidgetList", 0), 0u);
        // check box: its state and the centring mark
        EXPECT_EQ(model->index(0, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        EXPECT_EQ(model->index(1, 2).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        EXPECT_EQ(model->index(0, 2).data(checkCellRole).toInt(), 132);
        ASSERT_NE(table->item(0, 2), nullptr);
        EXPECT_FALSE(table->item(0, 2)->flags() & Qt::ItemIsEditable);
        EXPECT_TRUE(table->item(0, 2)->flags() & Qt::ItemIsUserCheckable);
        // dialog button: the button's own widget with the cell's caption
        auto* button = qobject_cast<QPushButton*>(table->cellWidget(1, 3));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(wide(button->text()), L"编辑...");
        EXPECT_TRUE(isItemOf(shown.cellItem(1, 3), PushButton::Type));
        // kind 7: nothing at all
        EXPECT_EQ(table->item(1, 1), nullptr);
        EXPECT_EQ(table->cellWidget(1, 1), nullptr);
    });
    EXPECT_TRUE(seen);
}

TEST_F(KestRightTableSectionShownTest, WithoutHeadersOrRowsTheTableIsEmpty)
{
    right.initialize = nullptr;
    left.rowsOf = nullptr;
    run([](ShownManager& shown) {
        ASSERT_NE(shown.table, nullptr);
        EXPECT_EQ(shown.table->columnCount(), 0);
        EXPECT_EQ(shown.table->rowCount(), 0);
        EXPECT_EQ(shown.table->width(), 456);
    });
}

TEST_F(KestRightTableSectionShownTest, EditsOfEachKindComeBackIntoTheRowsAndReachTheWatchers)
{
    Watcher watcher;
    right.addWatcher(&watcher);
    run([&](ShownManager& shown) {
        ASSERT_NE(shown.table, nullptr);
        watcher.log.clear();
        // drop-down: through the framework, not through the table
        ASSERT_TRUE(sandbox::pickListEntry(shown.cellList(0, 1), 2));
        EXPECT_EQ(right.tabelDatas()[0][1].selectedIndex, 2);
        EXPECT_EQ(watcher.log, std::vector<std::wstring>{L"data"});
        // check box
        shown.table->item(0, 2)->setCheckState(Qt::Unchecked);
        EXPECT_FALSE(right.tabelDatas()[0][2].checkStatus);
        EXPECT_EQ(watcher.log.size(), 2u);
        // text: cannot be edited, and nothing is told
        shown.table->item(0, 0)->setText(QStringLiteral("改"));
        EXPECT_EQ(right.tabelDatas()[0][0].text, L"建筑平面·可见性");
        EXPECT_EQ(watcher.log.size(), 2u);
    });
    ASSERT_EQ(left.totalData().count(L"建筑平面"), 1u);
    const Rows& cached = left.totalData().at(L"建筑平面");
    EXPECT_EQ(cached[0][1].selectedIndex, 2) << "the edits are cached under the template's name";
    EXPECT_FALSE(cached[0][2].checkStatus);
}

TEST_F(KestRightTableSectionShownTest, FillingTheTableReportsNoCheckBoxCell)
{
    Watcher watcher;
    right.addWatcher(&watcher);
    run([&](ShownManager& shown) {
        ASSERT_NE(shown.table, nullptr);
        watcher.log.clear();
        right.setTabelData(everyKindRows(L"乙"));
        EXPECT_EQ(watcher.log, std::vector<std::wstring>{L"data"}) << "told once, for the rows";
        EXPECT_EQ(wide(shown.table->item(0, 0)->text()), L"乙·可见性");
    });
}

TEST_F(KestRightTableSectionShownTest, TheButtonHookDecidesTheCellsPayload)
{
    struct Case {
        const char* name;
        bool leavesPayload;
    };
    Watcher watcher;
    right.addWatcher(&watcher);
    for (const Case& c : {Case{"a new payload", true}, Case{"none", false}}) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, int>> clicked;
        right.dialogButton = [&](int row, int column, olta::OwnerPtr<KestTableCellCustomData>& data) {
            clicked.emplace_back(row, column);
            EXPECT_EQ(data.get(), nullptr) << "the hook gets an empty payload";
            if (c.leavesPayload)
                data = olta::MakeOwner<Scope>(3000, -500);
        };
        run([&](ShownManager& shown) {
            ASSERT_NE(shown.table, nullptr);
            watcher.log.clear();
            ASSERT_TRUE(sandbox::clickItem(shown.cellItem(1, 3)));
        });
        EXPECT_EQ(clicked, (std::vector<std::pair<int, int>>{{1, 3}}));
        EXPECT_EQ(watcher.log, std::vector<std::wstring>{L"data"});
        const Cell& cell = right.tabelDatas()[1][3];
        if (c.leavesPayload) {
            ASSERT_NE(scopeOf(cell), nullptr);
            EXPECT_EQ(scopeOf(cell)->top, 3000);
        } else {
            EXPECT_EQ(cell.customData.get(), nullptr) << "the earlier payload is gone";
        }
        // The cache keeps what the table holds, no older payload.
        const Cell& cached = left.totalData().at(L"建筑平面")[1][3];
        EXPECT_EQ(cached.customData.get() != nullptr, c.leavesPayload);
    }
}

TEST_F(KestRightTableSectionShownTest, AHookThatReplacesTheTableKeepsItsPayloadOutOfTheNewRows)
{
    right.dialogButton = [this](int, int, olta::OwnerPtr<KestTableCellCustomData>& data) {
        data = olta::MakeOwner<Scope>(1, 1);
        right.setTabelData({{textCell(L"只有一格")}});
    };
    std::size_t mark = 0;
    run([&](ShownManager& shown) {
        mark = warningMark();
        ASSERT_TRUE(sandbox::clickItem(shown.cellItem(1, 3)));
        EXPECT_EQ(shown.table->rowCount(), 1) << "the table shows the new rows";
    });
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"the table changed while its dialog button was handled"});
    ASSERT_EQ(right.tabelDatas().size(), 1u);
    EXPECT_EQ(right.tabelDatas()[0][0].text, L"只有一格");
}

TEST_F(KestRightTableSectionShownTest, AHookThatThrowsIsWarnedOfAndChangesNothing)
{
    right.dialogButton = [](int, int, olta::OwnerPtr<KestTableCellCustomData>& data) {
        data = olta::MakeOwner<Scope>(1, 1);
        throw std::runtime_error("对话框失败");
    };
    Watcher watcher;
    right.addWatcher(&watcher);
    std::size_t mark = 0;
    run([&](ShownManager& shown) {
        watcher.log.clear();
        mark = warningMark();
        ASSERT_TRUE(sandbox::clickItem(shown.cellItem(0, 3)));
    });
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"A dialog button of the table failed: 对话框失败"});
    EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{"kest::KestRightTableSection::onClicked"});
    EXPECT_TRUE(watcher.log.empty());
    ASSERT_NE(scopeOf(right.tabelDatas()[0][3]), nullptr);
    EXPECT_EQ(scopeOf(right.tabelDatas()[0][3])->top, 1200) << "the payload stays as it was";
}

TEST_F(KestRightTableSectionShownTest, AWatcherMayDestroyTheSectionWhileItIsTold)
{
    auto doomed = std::make_unique<HostRight>();
    doomed->setTabelData(everyKindRows(L"丙"));
    struct Destroyer final : KestViewTemplateSectionWatcher {
        std::unique_ptr<HostRight>* section = nullptr;
        int told = 0;
        void onDataChanged() override
        {
            ++told;
            section->reset();
        }
    } destroyer;
    destroyer.section = &doomed;
    Watcher after;
    doomed->addWatcher(&destroyer);
    doomed->addWatcher(&after);
    doomed->onCheckStatusChanged(0, 2, false);
    EXPECT_EQ(destroyer.told, 1);
    EXPECT_EQ(doomed, nullptr);
    EXPECT_TRUE(after.log.empty()) << "a destroyed section tells nobody more";
}

TEST_F(KestRightTableSectionShownTest, CheckBoxesOfMarkedCellsAreDrawnCentred)
{
    run([](ShownManager& shown) {
        QTableWidget* table = shown.table;
        ASSERT_NE(table, nullptr);
        QStyle* style = table->style();
        QStyleOptionViewItem option;
        option.initFrom(table);
        option.rect = QRect(100, 25, 114, 25);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QModelIndex marked = table->model()->index(0, 2);
        const QModelIndex plain = table->model()->index(0, 0);
        option.index = plain;
        const QRect base = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
        option.index = marked;
        const QRect centredBox = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, table);
        EXPECT_EQ(centredBox.size(), base.size());
        EXPECT_EQ(centredBox.y(), base.y());
        EXPECT_EQ(centredBox.x(), 100 + 114 / 2 - base.width() / 2);
        const QRect focus = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, table);
        option.index = plain;
        const QRect baseFocus = style->subElementRect(QStyle::SE_ItemViewItemFocusRect, &option, table);
        EXPECT_EQ(focus, QRect(0, baseFocus.y(), baseFocus.x() + baseFocus.width(), baseFocus.height()));
        EXPECT_NE(base.x(), centredBox.x()) << "an unmarked cell keeps the application style's place";
    });
}

} // namespace
} // namespace kest
