// The framework pieces the drop-down, line-edit and announcement tests stand on: a drop-down tool's entries
// and its combo box in the bottom bar, the editable combo box, restyling a setting, announcements with their
// buttons, and the main toolbar's workspaces switching without growing the desktop.
#include <kest/Announcement.h>
#include <kest/AppearanceSetting.h>
#include <kest/BottomToolbar.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/LineEditComboBox.h>
#include <kest/MainToolbar.h>
#include <kest/QtToolbar.h>
#include <kest/ToolDefinition.h>
#include <kest/Toolbar.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/ComboBoxes.h>
#include <kest/sandbox/Items.h>
#include <olta/UniqueString.h>

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <QCoreApplication>
#include <QMainWindow>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Menu : kest::DropdownMenuToolDefinition {
    using DropdownMenuToolDefinition::DropdownMenuToolDefinition;
    void onMenuAboutToShow() override {}
};

// Hears what the user does to a tree.
struct Listener : kest::IItemEventHandler {
    using kest::IItemEventHandler::onCurrentIndexChanged;
    using kest::IItemEventHandler::onTextChanged;
    void onCurrentIndexChanged(kest::DropDownBoard*, int index, kest::Item* entry) override
    {
        picks.push_back(index);
        pickedCaptions.push_back(entry && entry->m_info ? entry->m_info->caption() : L"?");
        if (tool)
            toolPicksWhenHeard = tool->currentIndexChanges();
    }
    void onTextChanged(kest::Item*, const std::wstring& text) override { texts.push_back(text); }
    std::vector<int> picks;
    std::vector<std::wstring> pickedCaptions;
    std::vector<std::wstring> texts;
    const kest::DropdownMenuToolDefinition* tool = nullptr;
    int toolPicksWhenHeard = -1;
};

using DropdownEntriesTest = kest::test::SandboxTest;

TEST_F(DropdownEntriesTest, EntriesComeAndGoByIndexAndTheMenuFollows)
{
    Menu menu(L"DropdownEntriesTest.menu", kest::Info(L"菜单"));
    EXPECT_TRUE(menu.addMenuItem(kest::Info(L"甲"), kest::eMenuItemNormal));
    EXPECT_TRUE(menu.addMenuItem(kest::Info(L"乙"), kest::eMenuItemNormal));
    EXPECT_TRUE(menu.addMenuItem(kest::Info(L"丙"), kest::eMenuItemNormal));
    for (int outside : {-1, 3}) {
        SCOPED_TRACE(outside);
        EXPECT_FALSE(menu.removeMenuItem(outside));
        EXPECT_EQ(menu.menuItems().size(), 3u);
    }
    EXPECT_TRUE(menu.removeMenuItem(1));
    EXPECT_EQ(menu.dropdownMenuControl()->entries(), (std::vector<std::wstring>{L"甲", L"丙"}));
    EXPECT_TRUE(menu.removeMenuItem(0));
    EXPECT_TRUE(menu.removeMenuItem(0));
    EXPECT_FALSE(menu.removeMenuItem(0)) << "nothing left to take";
}

// The bottom bar shows a drop-down tool once, follows its entries, and a pick goes to the bar's handler, then
// to the tool.
TEST_F(DropdownEntriesTest, TheBottomBarShowsADropdownToolAndReportsPicks)
{
    Menu menu(L"DropdownEntriesTest.bottom", kest::Info());
    auto bench = std::make_unique<kest::WorkBench>();
    kest::BottomToolbar* bottom = bench->bottomToolbar();
    EXPECT_FALSE(bottom->addDropdownMenuTool(L"DropdownEntriesTest.none"));
    const std::size_t before = bottom->rawToolbar()->rawContents().size();
    EXPECT_TRUE(bottom->addDropdownMenuTool(L"DropdownEntriesTest.bottom"));
    EXPECT_TRUE(bottom->addDropdownMenuTool(L"DropdownEntriesTest.bottom"));
    ASSERT_EQ(bottom->rawToolbar()->rawContents().size(), before + 1) << "shown once";
    auto* shown = static_cast<kest::ComboBoxButton*>(bottom->rawToolbar()->rawContents().back().get());
    menu.addMenuItem(kest::Info(L"一"), kest::eMenuItemNormal);
    menu.addMenuItem(kest::Info(L"二"), kest::eMenuItemNormal);
    ASSERT_EQ(shown->dropDownBoard()->menuItemCount(), 2);

    Listener listener;
    listener.tool = &menu;
    bottom->rawToolbar()->setEventHandler(&listener);
    ASSERT_TRUE(kest::sandbox::pickEntry(shown, 1));
    EXPECT_EQ(listener.picks, std::vector<int>{1});
    EXPECT_EQ(listener.pickedCaptions, std::vector<std::wstring>{L"二"});
    EXPECT_EQ(menu.currentIndexChanges(), 1);
    EXPECT_EQ(listener.toolPicksWhenHeard, 1) << "the tool has the pick by the time the handler hears it";
    bottom->rawToolbar()->setEventHandler(nullptr);
}

class LineEditComboBoxItemTest : public kest::test::SandboxTest {
protected:
    void TearDown() override
    {
        window.reset();
        toolbar.reset();
        SandboxTest::TearDown();
    }
    std::unique_ptr<kest::Toolbar> toolbar =
        std::make_unique<kest::Toolbar>(olta::UniqueString::Find("LineEditComboBoxItemTest"));
    std::unique_ptr<kest::QtToolbar> window;
};

// Entries added by code are not the user's typing; what the user confirms is told once; an error shows until
// the next entry.
TEST_F(LineEditComboBoxItemTest, TellsTheHandlerOnlyWhatTheUserConfirms)
{
    Listener listener;
    toolbar->setEventHandler(&listener);
    auto* combo = kest::appendChildItem<kest::LineEditComboBox>(toolbar.get());
    ASSERT_TRUE(kest::isItemOf(combo, kest::LineEditComboBox::Type));
    ASSERT_TRUE(kest::isItemOf(combo, kest::ComboBoxButton::Type));
    window = std::make_unique<kest::QtToolbar>(toolbar.get(), kest::Direction::Vertical);
    combo->addMenuItem(kest::Info(L"1"), false);
    combo->addMenuItem(kest::Info(L"2"), true);
    EXPECT_EQ(combo->dropDownBoard()->currentIndex(), 1);
    EXPECT_TRUE(listener.texts.empty());
    EXPECT_TRUE(listener.picks.empty());

    ASSERT_TRUE(kest::sandbox::enterText(combo, L"33"));
    EXPECT_EQ(listener.texts, std::vector<std::wstring>{L"33"}) << "one Return, one report";
    combo->setErrorInfo(L"不行");
    auto* error = kest::test::findChild<QWidget>(window.get(), "kest.LineEditComboBox.error");
    ASSERT_NE(error, nullptr);
    EXPECT_FALSE(error->isHidden());
    combo->addMenuItem(kest::Info(L"33"), true);
    EXPECT_EQ(combo->errorInfo(), L"");
    EXPECT_TRUE(error->isHidden());
    toolbar->setEventHandler(nullptr);
}

using AppearanceStyleTest = kest::test::SandboxTest;

TEST_F(AppearanceStyleTest, ASettingTakesAnotherPresetWithOrWithoutItsMembers)
{
    for (bool applyPreset : {false, true}) {
        SCOPED_TRACE(applyPreset);
        kest::AppearanceSetting setting(kest::eStylePallet);
        setting.m_horizontalMargin = 3;
        setting.setStyle(static_cast<kest::EStyle>(12), applyPreset);
        EXPECT_EQ(setting.style(), static_cast<kest::EStyle>(12));
        EXPECT_EQ(setting.m_horizontalMargin, applyPreset ? 6 : 3);
        EXPECT_EQ(bool(setting.m_backgroundColor), !applyPreset);
    }
}

using AnnouncementsTest = kest::test::SandboxTest;

TEST_F(AnnouncementsTest, AButtonWithoutACaptionIsRefused)
{
    kest::HighDegreeAnnouncement announcement;
    kest::ButtonDefinition unnamed;
    kest::ButtonDefinition named;
    named.setCaption(L"好");
    EXPECT_FALSE(announcement.addButton(unnamed));
    EXPECT_TRUE(announcement.addButton(named));
    ASSERT_EQ(announcement.buttons().size(), 1u);
    EXPECT_EQ(announcement.buttons()[0].caption(), L"好");
}

TEST_F(AnnouncementsTest, APostedTextShowsInTheBottomBar)
{
    auto bench = std::make_unique<kest::WorkBench>();
    kest::PostAnnouncement(L"工作单元已锁定", kest::AnnouncementLevel(6), kest::AnnouncementType(0));
    EXPECT_EQ(kest::sandbox::announcementText(), L"工作单元已锁定");
    const auto& shown = kest::sandbox::shownAnnouncements().records();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].degree, 0);
    EXPECT_EQ(shown[0].level, 6);
}

using WorkspaceSwitchTest = kest::test::SandboxTest;

// Going back to an earlier workspace whose row is wide must not leave the desktop wider for a moment.
TEST_F(WorkspaceSwitchTest, SwitchingWorkspacesKeepsTheDesktopsWidth)
{
    std::vector<std::unique_ptr<kest::ButtonToolDefinition>> tools;
    auto bench = std::make_unique<kest::WorkBench>();
    for (const wchar_t* workspace : {L"甲", L"乙"}) {
        for (int i = 0; i < 6; ++i) {
            const std::wstring id = std::wstring(L"WorkspaceSwitchTest.") + workspace + std::to_wstring(i);
            tools.push_back(std::make_unique<kest::ButtonToolDefinition>(
                id, false, kest::Info(L"一个相当长的按钮标题" + std::to_wstring(i)), kest::Info(), false));
            ASSERT_TRUE(bench->mainToolbar()->addToolButton(id, workspace));
        }
    }
    bench->qtWidget()->show();
    const int width = bench->qtWidget()->width();
    for (const wchar_t* workspace : {L"乙", L"甲", L"乙"}) {
        SCOPED_TRACE(QString::fromWCharArray(workspace).toStdString());
        bench->mainToolbar()->setWorkspaceSelected(workspace);
        QCoreApplication::processEvents();
        EXPECT_EQ(bench->qtWidget()->width(), width);
    }
    bench.reset();
}

} // namespace
