// The view-template manager: the check of its sections, the wiring of its first popup only, the pallet it shows
// and how each way out answers, the remembered group and template, and its content on screen.
#include "ViewTemplateTestSupport.h"

#include <kest/StyleSheetComposer.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Lists.h>
#include <olta/sandbox/Control.h>

#include <QKeyEvent>
#include <QHBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kest {
namespace {

using namespace test;

class KestViewTemplateManagerTest : public ViewTemplateFixture {
protected:
    void SetUp() override
    {
        ViewTemplateFixture::SetUp();
        // The remembered selections live for the process: each test starts from known values.
        KestViewTemplateManager::s_lastSelectedGroupName = L"之前的组";
        KestViewTemplateManager::s_lastSelectedItemName = L"之前的样板";
    }
};

TEST_F(KestViewTemplateManagerTest, AMissingSectionShowsNothingAndChangesNothing)
{
    struct Case {
        const char* name;
        bool top, left, right;
    };
    for (const Case& c : {Case{"no top", false, true, true}, Case{"no left", true, false, true},
                          Case{"no right", true, true, false}}) {
        SCOPED_TRACE(c.name);
        KestViewTemplateManager partial;
        partial.setTopToolBar(c.top ? &top : nullptr);
        partial.setLeftTreeWidget(c.left ? &left : nullptr);
        partial.setRightTabelSection(c.right ? &right : nullptr);
        const std::size_t mark = warningMark();
        bool shown = false;
        EXPECT_EQ(run([&](ShownManager&) { shown = true; }, &partial), -1);
        EXPECT_FALSE(shown);
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"the data for QtViewTemplateManager is not sufficient"});
        EXPECT_EQ(warningFunctionsSince(mark), std::vector<std::string>{"kest::KestViewTemplateManager::popup"});
    }
    EXPECT_EQ(left.initializeCalls, 0);
    EXPECT_EQ(right.initializeCalls, 0);
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedGroupName(), L"之前的组");
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedItemName(), L"之前的样板");
    EXPECT_TRUE(sandbox::palletShows().records().empty());
}

TEST_F(KestViewTemplateManagerTest, EachWayOutAnswersAsItShould)
{
    struct Case {
        const char* name;
        std::function<bool(Pallet&)> close;
        int result;
    };
    const Case cases[] = {
        {"确定", [](Pallet& p) { return sandbox::pressPalletFooterButton(p, 0); }, 0},
        {"取消", [](Pallet& p) { return sandbox::pressPalletFooterButton(p, 1); }, 1},
        {"close button", [](Pallet& p) { return sandbox::pressPalletHeaderButton(p, 0); }, 1},
        {"window manager", [](Pallet& p) { return sandbox::closePallet(p); }, 1},
        {"left open", [](Pallet&) { return true; }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run([&](ShownManager& shown) { EXPECT_TRUE(c.close(shown.pallet)); }), c.result);
        EXPECT_FALSE(sandbox::palletShows().records().back().end == sandbox::PalletEnd::Open);
    }
}

TEST_F(KestViewTemplateManagerTest, ThePalletShowsTheCaptionAsPassedTheTwoButtonsAndTheCloseButton)
{
    olta::sandbox::loadTranslationTable(L"VarnelExtension", {{L"确定", L"OK"}, {L"取消", L"Cancel"}, {L"关闭", L"Close"}});
    run([](ShownManager& shown) {
        const sandbox::PalletView view = sandbox::palletView(shown.pallet);
        EXPECT_TRUE(view.modal);
        EXPECT_FALSE(view.stayOnTop);
        EXPECT_EQ(view.caption, L"视图样板管理");
        EXPECT_EQ(view.footerButtons, (std::vector<std::wstring>{L"OK", L"Cancel"}));
        EXPECT_EQ(view.headerButtons, std::vector<std::wstring>{L"Close"});
        ASSERT_EQ(shown.pallet.rHeader().buttons().size(), 1u);
        EXPECT_EQ(shown.pallet.rHeader().buttons()[0], Info(L"Close", L"Close", L":/images/Close"));
        EXPECT_EQ(shown.pallet.rFooter().m_clickedIndex, 1);
        ASSERT_NE(view.content, nullptr);
        EXPECT_EQ(view.content->objectName(), QStringLiteral("KestViewTemplateManager"));
        EXPECT_NE(findChild<QWidget>(view.content, "KestViewTemplateManager.top"), nullptr);
        EXPECT_NE(findChild<QWidget>(view.content, "KestViewTemplateManager.left"), nullptr);
        EXPECT_NE(findChild<QWidget>(view.content, "KestViewTemplateManager.right"), nullptr);
        auto* row = findChild<QWidget>(view.content, "KestViewTemplateManager.row");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->layout()->spacing(), 8);
        EXPECT_EQ(view.content->layout()->contentsMargins(), QMargins(8, 8, 8, 0));
    });
}

TEST_F(KestViewTemplateManagerTest, OnlyTheFirstPopupWiresTheSectionsAndLaterOnesShowWhatTheUserLeft)
{
    run([&](ShownManager& shown) {
        ASSERT_NE(shown.templates, nullptr);
        shown.templates->setCurrentRow(1);
        shown.table->item(0, 2)->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(sandbox::pressPalletFooterButton(shown.pallet, 0));
    });
    EXPECT_EQ(left.initializeCalls, 1);
    EXPECT_EQ(right.initializeCalls, 1);
    EXPECT_EQ(top.sizes, std::vector<int>{2}) << "the top section heard the size once, when wired";
    std::size_t dataBefore = 0;
    Watcher rightWatcher;
    right.addWatcher(&rightWatcher);
    run([&](ShownManager& shown) {
        ASSERT_NE(shown.templates, nullptr);
        EXPECT_EQ(shown.templates->currentRow(), 1);
        EXPECT_EQ(wide(shown.table->item(0, 0)->text()), L"结构平面·可见性");
        EXPECT_EQ(shown.table->item(0, 2)->checkState(), Qt::Unchecked);
        dataBefore = rightWatcher.log.size();
        shown.table->item(1, 2)->setCheckState(Qt::Checked);
        ASSERT_TRUE(sandbox::pickListEntry(shown.groups, 2));
        ASSERT_TRUE(sandbox::clickItem(shown.topButton(0)));
    });
    // Each watcher was added once: one notice each.
    EXPECT_EQ(top.sizes, (std::vector<int>{2, 2}));
    EXPECT_EQ(left.buttons, std::vector<std::wstring>{L"新建"});
    EXPECT_EQ(left.initializeCalls, 1);
    EXPECT_EQ(right.initializeCalls, 1);
    EXPECT_EQ(rightWatcher.log.size(), dataBefore + 2) << "the check box, then the rows of the new group";
    EXPECT_TRUE(left.totalData().at(L"结构平面")[1][2].checkStatus);
}

TEST_F(KestViewTemplateManagerTest, TheSelectionAtTheCloseIsRememberedByEveryManager)
{
    run([](ShownManager& shown) {
        shown.templates->setCurrentRow(1);
        sandbox::pressPalletFooterButton(shown.pallet, 1);
    });
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedGroupName(), L"平面");
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedItemName(), L"结构平面");

    // A second manager of sections of its own: its selection replaces the first one's.
    HostTop otherTop;
    HostLeft otherLeft;
    HostRight otherRight;
    otherLeft.initialize = [&otherLeft] {
        otherLeft.setViewTemplateGroupDatas(sampleGroups());
        otherLeft.setCurrentGroup(1);
    };
    KestViewTemplateManager other;
    other.setTopToolBar(&otherTop);
    other.setLeftTreeWidget(&otherLeft);
    other.setRightTabelSection(&otherRight);
    run([](ShownManager&) {}, &other);
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedGroupName(), L"空组");
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedItemName(), L"") << "a group without templates";
    EXPECT_EQ(other.getLastSelectedGroupName(), manager.getLastSelectedGroupName());
}

TEST_F(KestViewTemplateManagerTest, AFirstPopupWithoutACurrentGroupShowsAnEmptyList)
{
    left.initialize = [this] { left.setViewTemplateGroupDatas(sampleGroups()); };
    run([](ShownManager& shown) {
        ASSERT_NE(shown.templates, nullptr);
        EXPECT_EQ(shown.templates->count(), 0);
        EXPECT_EQ(shown.table->rowCount(), 0);
    });
    EXPECT_EQ(top.sizes, std::vector<int>{0});
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedGroupName(), L"");
    EXPECT_EQ(KestViewTemplateManager::getLastSelectedItemName(), L"");
}

TEST_F(KestViewTemplateManagerTest, ACopySharesTheWiredSections)
{
    run([](ShownManager&) {});
    KestViewTemplateManager copy(manager);
    EXPECT_EQ(copy.getLeftTreeWidgetData(), &left);
    EXPECT_EQ(copy.getTopToolBarData(), &top);
    EXPECT_EQ(copy.getRightTabelSectionData(), &right);
    KestViewTemplateManager assigned;
    assigned = manager;
    bool shown = false;
    run([&](ShownManager& s) { shown = s.templates != nullptr; }, &assigned);
    EXPECT_TRUE(shown);
    EXPECT_EQ(left.initializeCalls, 1) << "the copy does not wire its sections again";
}

TEST_F(KestViewTemplateManagerTest, TheContentTakesTheWorkBenchsListAndTableStyles)
{
    run([](ShownManager& shown) { EXPECT_TRUE(shown.content->styleSheet().isEmpty()) << "no work bench"; });
    auto bench = std::make_unique<WorkBench>();
    run([&bench](ShownManager& shown) {
        StyleSheetComposer* composer = bench->styleSheetComposer();
        EXPECT_EQ(composer->kinds(), (std::vector<std::int32_t>{5, 15}));
        EXPECT_EQ(shown.content->styleSheet(), QString::fromStdString(composer->toString()));
        EXPECT_FALSE(shown.content->styleSheet().isEmpty());
    });
    bench.reset();
}

TEST_F(KestViewTemplateManagerTest, ASectionDestroyedAfterThePopupLeavesNothingBehind)
{
    auto doomedLeft = std::make_unique<HostLeft>();
    doomedLeft->initialize = [&doomedLeft] {
        doomedLeft->setViewTemplateGroupDatas(sampleGroups());
        doomedLeft->setCurrentGroup(0);
    };
    doomedLeft->rowsOf = [](const std::wstring& name) { return everyKindRows(name); };
    KestViewTemplateManager shortLived;
    shortLived.setTopToolBar(&top);
    shortLived.setLeftTreeWidget(doomedLeft.get());
    shortLived.setRightTabelSection(&right);
    run([](ShownManager&) {}, &shortLived);
    doomedLeft.reset();
    // The right section still tells its watchers; the top one was told once. Neither reaches the gone section
    // through a widget.
    EXPECT_EQ(right.tabelDatas().size(), 2u);
}

} // namespace
} // namespace kest
