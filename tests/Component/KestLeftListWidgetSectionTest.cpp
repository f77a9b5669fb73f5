// The toolbar and list sections of the view-template manager: the clicks of the top section reaching its
// watchers, the groups and templates of the left one, which rows the table shows (cached or the host's), and
// the template list on screen following the model without reporting back.
#include "ViewTemplateTestSupport.h"

#include <kest/AppearanceSetting.h>
#include <kest/PushButton.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <olta/UniqueString.h>
#include <olta/sandbox/Control.h>

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace kest {
namespace {

using namespace test;

// ---- the top section ----------------------------------------------------------------------------------------

class KestTopToolBarSectionTest : public SandboxTest {};

TEST_F(KestTopToolBarSectionTest, AClickReachesEveryWatcherOnceInTheOrderAdded)
{
    HostTop top;
    top.addButton(Info(L"新建"));
    top.addButton(Info(L"删除"));
    std::vector<std::wstring> order;
    struct Named final : KestViewTemplateSectionWatcher {
        std::vector<std::wstring>* order = nullptr;
        std::wstring name;
        void onToolBarButtonClicked(ButtonEx* button) override { order->push_back(name + button->m_info->caption()); }
    } a, b;
    a.order = b.order = &order;
    a.name = L"a:";
    b.name = L"b:";
    top.addWatcher(&b);
    top.addWatcher(nullptr);
    top.addWatcher(&a);
    {
        // The section's toolbar as the manager shows it (its key, its style, its buttons), clicked as a person
        // clicks it.
        KestViewTemplateManager manager;
        HostLeft left;
        HostRight right;
        manager.setTopToolBar(&top);
        manager.setLeftTreeWidget(&left);
        manager.setRightTabelSection(&right);
        order.clear();
        sandbox::setPalletDriver([&](Pallet& pallet) {
            QWidget* content = sandbox::palletView(pallet).content;
            auto* bar = dynamic_cast<QtItem*>(findChild<QWidget>(content, "ViewTemplateManagerTopToolBarSection"));
            ASSERT_NE(bar, nullptr);
            Item* toolbar = bar->item();
            ASSERT_NE(toolbar, nullptr);
            EXPECT_EQ(toolbar->key(), olta::UniqueString::Find("ViewTemplateManagerTopToolBarSection", false));
            ASSERT_NE(toolbar->appearanceSetting(), nullptr);
            EXPECT_EQ(toolbar->appearanceSetting()->style(), eStylePallet);
            EXPECT_EQ(toolbar->appearanceSetting()->m_horizontalSpacing, 4);
            ASSERT_EQ(toolbar->rawContents().size(), 2u);
            Item* second = toolbar->rawContents()[1].get();
            EXPECT_TRUE(isItemOf(second, PushButton::Type));
            ASSERT_TRUE(sandbox::clickItem(second));
        });
        manager.popup(L"视图样板");
        sandbox::setPalletDriver({});
        // The manager made the left section a watcher too, after those added before.
        EXPECT_EQ(order, (std::vector<std::wstring>{L"b:删除", L"a:删除"}));
        EXPECT_EQ(left.buttons, std::vector<std::wstring>{L"删除"});
    }
}

// ---- the left section without its widget --------------------------------------------------------------------

class KestLeftListWidgetSectionTest : public SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        left.rowsOf = [](const std::wstring& name) { return everyKindRows(name); };
        left.setRightTableSectonData(&right);
        left.addWatcher(&watcher);
        left.setViewTemplateGroupDatas(sampleGroups());
    }

    HostLeft left;
    HostRight right;
    Watcher watcher;
};

TEST_F(KestLeftListWidgetSectionTest, NamesAreEmptyOutsideTheGroupsAndAnItemBeyondItsGroupIsWarnedOf)
{
    const struct {
        int group;
        int item;
        const wchar_t* groupName;
        const wchar_t* itemName;
        bool warned;
    } cases[] = {
        {-1, 0, L"", L"", false},         {0, 1, L"平面", L"结构平面", false}, {0, 2, L"平面", L"", true},
        {0, -1, L"平面", L"", true},      {1, 0, L"空组", L"", false},        {2, 1, L"立面", L"东立面", false},
        {3, 0, L"", L"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + "," + std::to_string(c.item));
        left.setCurrentGroup(c.group);
        left.setCurrentItem(c.item, false);
        EXPECT_EQ(left.currentGroup(), c.group);
        EXPECT_EQ(left.currentGroupName(), c.groupName);
        const std::size_t mark = warningMark();
        EXPECT_EQ(left.currentItemName(), c.itemName);
        EXPECT_EQ(warningsSince(mark), c.warned ? std::vector<std::wstring>{L"invalid index"} : std::vector<std::wstring>{});
        if (c.warned) {
            EXPECT_EQ(warningFunctionsSince(mark),
                      std::vector<std::string>{"kest::KestLeftListWidgetSection::currentItemName"});
        }
    }
}

TEST_F(KestLeftListWidgetSectionTest, ANewGroupStartsAtItsFirstTemplateAndTellsHowManyItHolds)
{
    const struct {
        int group;
        const wchar_t* size;
        std::size_t rows;
    } cases[] = {{0, L"size 2", 2}, {1, L"size 0", 0}, {2, L"size 2", 2}, {7, L"size 0", 0}, {-1, L"size 0", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        left.setCurrentItem(1, false);
        watcher.log.clear();
        left.setCurrentGroup(c.group);
        EXPECT_EQ(left.currentItem(), 0);
        EXPECT_EQ(right.tabelDatas().size(), c.rows);
        EXPECT_EQ(watcher.log, std::vector<std::wstring>{c.size});
    }
}

TEST_F(KestLeftListWidgetSectionTest, ATemplateShownBeforeComesBackFromTheCacheAsItWasLeft)
{
    left.setCurrentGroup(0);
    EXPECT_EQ(left.asked, std::vector<std::wstring>{L"建筑平面"});
    right.onCheckStatusChanged(0, 2, false);
    left.setCurrentItem(1, false);
    EXPECT_EQ(left.asked, (std::vector<std::wstring>{L"建筑平面", L"结构平面"}));
    EXPECT_EQ(right.tabelDatas()[0][0].text, L"结构平面·可见性");
    EXPECT_TRUE(right.tabelDatas()[0][2].checkStatus);
    left.setCurrentItem(0, false);
    EXPECT_EQ(left.asked.size(), 2u) << "the host is not asked again";
    EXPECT_FALSE(right.tabelDatas()[0][2].checkStatus) << "the edit is kept";
    // Templates of one name share their cache entry, whatever their group.
    left.setCurrentGroup(2);
    EXPECT_EQ(left.asked.size(), 2u);
    EXPECT_FALSE(right.tabelDatas()[0][2].checkStatus);
    EXPECT_EQ(left.totalData().size(), 2u);
}

TEST_F(KestLeftListWidgetSectionTest, ACurrentItemBeyondItsGroupEmptiesTheTable)
{
    left.setCurrentGroup(0);
    ASSERT_FALSE(right.tabelDatas().empty());
    left.setCurrentItem(5, false);
    EXPECT_TRUE(right.tabelDatas().empty());
    EXPECT_EQ(left.totalData().count(L""), 0u) << "nothing is cached without a name";
}

TEST_F(KestLeftListWidgetSectionTest, SettingTheSameItemAgainDoesNothingUnlessRefreshed)
{
    left.setCurrentGroup(0);
    right.setTabelData({});
    left.setCurrentItem(0, false);
    EXPECT_TRUE(right.tabelDatas().empty());
    left.setCurrentItem(0, true);
    EXPECT_EQ(right.tabelDatas().size(), 2u);
}

TEST_F(KestLeftListWidgetSectionTest, ANullRightSectionKeepsTheOneBefore)
{
    left.setRightTableSectonData(nullptr);
    left.setCurrentGroup(0);
    EXPECT_EQ(right.tabelDatas().size(), 2u);
}

TEST_F(KestLeftListWidgetSectionTest, AFailingHostShowsNoRowsRatherThanAnotherTemplates)
{
    left.setCurrentGroup(0);
    left.rowsOf = [](const std::wstring&) -> Rows { throw std::runtime_error("读取失败"); };
    const std::size_t mark = warningMark();
    left.setCurrentItem(1, false);
    EXPECT_EQ(warningsSince(mark),
              std::vector<std::wstring>{L"The rows of the template \"结构平面\" could not be had: 读取失败"});
    EXPECT_TRUE(right.tabelDatas().empty());
    EXPECT_EQ(left.totalData().count(L"结构平面"), 0u);
}

TEST_F(KestLeftListWidgetSectionTest, AnotherListIsNoGroupChange)
{
    left.setCurrentGroup(0);
    watcher.log.clear();
    Toolbar stray(olta::UniqueString::Find("KestLeftListWidgetSectionTest.stray"));
    stray.setEventHandler(&left);
    List* list = appendChildItem<List>(&stray);
    const std::size_t mark = warningMark();
    list->SetSelectedIndex(0, true);
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"not possible situation"});
    EXPECT_TRUE(watcher.log.empty());
}

TEST_F(KestLeftListWidgetSectionTest, NewGroupDataKeepsTheCurrentGroupItemAndCache)
{
    left.setCurrentGroup(0);
    left.setCurrentItem(1, false);
    left.setViewTemplateGroupDatas({{L"新组", {L"甲", L"乙", L"丙"}}});
    EXPECT_EQ(left.currentGroup(), 0);
    EXPECT_EQ(left.currentItem(), 1);
    EXPECT_EQ(left.currentItemName(), L"乙");
    EXPECT_EQ(left.totalData().size(), 2u);
    EXPECT_EQ(right.tabelDatas()[0][0].text, L"结构平面·可见性") << "the table stays";
}

// ---- on screen ----------------------------------------------------------------------------------------------

class KestLeftListWidgetSectionShownTest : public ViewTemplateFixture {};

TEST_F(KestLeftListWidgetSectionShownTest, TheUsersChoicesOfGroupAndTemplateSwitchTheTable)
{
    Watcher watcher;
    left.addWatcher(&watcher);
    run([&](ShownManager& shown) {
        ASSERT_NE(shown.templates, nullptr);
        ASSERT_NE(shown.groups, nullptr);
        EXPECT_EQ(shown.templates->count(), 2);
        EXPECT_EQ(shown.templates->currentRow(), 0);
        EXPECT_EQ(shown.templates->size(), QSize(256, 461));
        EXPECT_EQ(shown.templates->selectionMode(), QAbstractItemView::SingleSelection);
        EXPECT_EQ(wide(shown.table->item(0, 0)->text()), L"建筑平面·可见性");

        shown.templates->setCurrentRow(1);
        EXPECT_EQ(left.currentItem(), 1);
        EXPECT_EQ(wide(shown.table->item(0, 0)->text()), L"结构平面·可见性");

        watcher.log.clear();
        ASSERT_TRUE(sandbox::pickListEntry(shown.groups, 2));
        EXPECT_EQ(left.currentGroup(), 2);
        EXPECT_EQ(left.currentItem(), 0);
        EXPECT_EQ(shown.templates->count(), 2);
        EXPECT_EQ(wide(shown.templates->item(1)->text()), L"东立面");
        EXPECT_EQ(shown.templates->currentRow(), 0);
        EXPECT_EQ(watcher.log, std::vector<std::wstring>{L"size 2"});

        ASSERT_TRUE(sandbox::pickListEntry(shown.groups, 1));
        EXPECT_EQ(shown.templates->count(), 0);
        EXPECT_EQ(shown.table->rowCount(), 0);
    });
}

TEST_F(KestLeftListWidgetSectionShownTest, AModelSideChangeReloadsTheListWithoutReportingBack)
{
    run([&](ShownManager& shown) {
        ASSERT_NE(shown.templates, nullptr);
        const std::size_t asked = left.asked.size();
        left.setCurrentItem(1, true);
        EXPECT_EQ(shown.templates->currentRow(), 1);
        EXPECT_EQ(left.asked.size(), asked + 1) << "switched once, by the model, not again by the list";
        EXPECT_EQ(wide(shown.table->item(0, 0)->text()), L"结构平面·可见性");
        left.setCurrentGroup(2);
        EXPECT_EQ(shown.templates->currentRow(), 0);
        EXPECT_EQ(wide(shown.templates->item(1)->text()), L"东立面");
    });
}

TEST_F(KestLeftListWidgetSectionShownTest, AFailingChoiceOfATemplateStaysInTheLibrary)
{
    left.rowsOf = [](const std::wstring& name) -> Rows {
        if (name == L"结构平面")
            throw 7;
        return everyKindRows(name);
    };
    run([&](ShownManager& shown) {
        const std::size_t mark = warningMark();
        shown.templates->setCurrentRow(1);
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"The rows of the template \"结构平面\" could not be had"});
        EXPECT_EQ(shown.table->rowCount(), 0);
    });
}

} // namespace
} // namespace kest
