// The combo-box drop-down tests: the hours they put into the drop-down "TestCase_ComboBoxCommand2", the entry
// they take away, and the picks they report from the bottom toolbar.
#include "Test/TestCase/DropDownMenu/TestCase_ComboBoxDropDownCommand.h"

#include "SandboxTest.h"
#include "TestHelpers.h"

#include <kest/BottomToolbar.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/Toolbar.h>
#include <kest/ToolDefinition.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/Items.h>
#include <olta/sandbox/Control.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kest::test::warningFunctionsSince;
using kest::test::warningMark;
using kest::test::warningsSince;
using kest_test::TestCase_ComboBoxDropDownCommand;
using kest_test::TestCase_RemoveComboBoxDropDownCommand;

kest::DropdownMenuToolDefinition* dropdown()
{
    return static_cast<kest::DropdownMenuToolDefinition*>(
        kest::ToolDefinitionManager::get()->toolDefinitionBy(L"TestCase_ComboBoxCommand2")->QueryObject(
            kest::DropdownMenuToolDefinition::ClassType()));
}

std::vector<std::wstring> entries()
{
    std::vector<std::wstring> captions;
    for (const kest::Info& entry : dropdown()->menuItems())
        captions.push_back(entry.caption());
    return captions;
}

std::vector<std::wstring> hours(int from, int to)
{
    std::vector<std::wstring> captions;
    for (int hour = from; hour <= to; ++hour)
        captions.push_back(std::to_wstring(hour) + L":00");
    return captions;
}

// The drop-down is a static tool: its entries outlive the commands, so every test starts it empty.
class ComboBoxDropDownTest : public kest::test::SandboxTest {
protected:
    void SetUp() override
    {
        SandboxTest::SetUp();
        empty();
    }
    void TearDown() override
    {
        empty();
        bench.reset();
        SandboxTest::TearDown();
    }
    static void empty()
    {
        while (dropdown()->removeMenuItem(0)) {
        }
    }
    // A desktop whose bottom bar shows the drop-down, as the tests' toolbar file places it.
    kest::Toolbar* bottomItems()
    {
        bench = std::make_unique<kest::WorkBench>();
        EXPECT_TRUE(bench->bottomToolbar()->addDropdownMenuTool(L"TestCase_ComboBoxCommand2"));
        return bench->bottomToolbar()->rawToolbar();
    }
    kest::ComboBoxButton* shownDropdown(kest::Toolbar* items)
    {
        for (const olta::OwnerPtr<kest::Item>& item : items->rawContents()) {
            if (item->qtObjectName() == L"kest.BottomToolbar.tool.TestCase_ComboBoxCommand2")
                return static_cast<kest::ComboBoxButton*>(item.get());
        }
        return nullptr;
    }
    std::unique_ptr<kest::WorkBench> bench;
};

TEST_F(ComboBoxDropDownTest, EachFillAddsTheHoursOneToTwentyThreeBehindWhatIsThere)
{
    TestCase_ComboBoxDropDownCommand fill;
    EXPECT_EQ(fill.GetCommandId(), L"TestCase_ComboBoxDropDownMenu");
    EXPECT_FALSE(fill.ExecuteCommand({}));
    EXPECT_EQ(entries(), hours(1, 23)) << "from 1:00, not 0:00, and not padded";
    EXPECT_FALSE(fill.ExecuteCommand({}));
    std::vector<std::wstring> twice = hours(1, 23);
    const std::vector<std::wstring> again = hours(1, 23);
    twice.insert(twice.end(), again.begin(), again.end());
    EXPECT_EQ(entries(), twice);
}

TEST_F(ComboBoxDropDownTest, TheRemovalTakesTheFirstEntryAwayOncePerRun)
{
    TestCase_RemoveComboBoxDropDownCommand remove;
    EXPECT_EQ(remove.GetCommandId(), L"TestCase_ComboBoxDropDownMenu2");
    EXPECT_FALSE(remove.ExecuteCommand({})) << "an empty drop-down stays empty";
    EXPECT_TRUE(entries().empty());
    TestCase_ComboBoxDropDownCommand().ExecuteCommand({});
    remove.ExecuteCommand({});
    EXPECT_EQ(entries(), hours(2, 23));
    remove.ExecuteCommand({});
    EXPECT_EQ(entries(), hours(3, 23));
}

// Without a desktop there is no bottom toolbar to listen to: that is said, and the fill still runs.
TEST_F(ComboBoxDropDownTest, WithoutABottomToolbarTheFillWarnsAndStillFills)
{
    struct Case {
        const char* name;
        bool bench;
        bool absent;
    };
    const Case cases[] = {{"no desktop", false, false}, {"bottom bar absent", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        empty();
        bench = c.bench ? std::make_unique<kest::WorkBench>() : nullptr;
        kest::sandbox::setBottomToolbarAbsent(c.absent);
        const std::size_t mark = warningMark();
        TestCase_ComboBoxDropDownCommand().ExecuteCommand({});
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L"BottomToolbar is nullptr"});
        EXPECT_EQ(warningFunctionsSince(mark),
                  std::vector<std::string>{"kest_test::TestCase_ComboBoxDropDownCommand::ExecuteCommand"});
        EXPECT_EQ(entries().size(), 23u);
        kest::sandbox::setBottomToolbarAbsent(false);
    }
}

// The user picks an hour in the bottom toolbar's combo box: the command, the bar's handler from its run on,
// reports it, and the tool hears the pick after it.
TEST_F(ComboBoxDropDownTest, ReportsThePickInTheBottomToolbar)
{
    kest::Toolbar* items = bottomItems();
    TestCase_ComboBoxDropDownCommand fill;
    fill.ExecuteCommand({});
    EXPECT_EQ(items->eventHandler(), static_cast<kest::IItemEventHandler*>(&fill));
    kest::ComboBoxButton* shown = shownDropdown(items);
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->dropDownBoard()->menuItemCount(), 23) << "the bar shows the tool's entries";
    const int picksBefore = dropdown()->currentIndexChanges();
    const std::size_t mark = warningMark();
    ASSERT_TRUE(kest::sandbox::pickEntry(shown, 3));
    EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{L" index 3 item content is 4:00"});
    EXPECT_EQ(warningFunctionsSince(mark),
              std::vector<std::string>{"kest_test::TestCase_ComboBoxDropDownCommand::onCurrentIndexChanged"});
    EXPECT_EQ(dropdown()->currentIndexChanges(), picksBefore + 1);
    TestCase_RemoveComboBoxDropDownCommand().ExecuteCommand({});
    EXPECT_EQ(shown->dropDownBoard()->menuItemCount(), 22) << "and follows them";
}

// Entries that show nothing, or none at all, are reported with an empty caption.
TEST_F(ComboBoxDropDownTest, APickOfAnEntryThatShowsNothingHasAnEmptyCaption)
{
    kest::Toolbar* items = bottomItems();
    kest::DropDownBoard board(items);
    kest::Item withoutInfo(&board);
    kest::ComboBoxButton withEmptyCaption(items);
    withEmptyCaption.m_info = olta::MakeOwner<kest::Info>(L"");
    struct Case {
        const char* name;
        int index;
        kest::Item* entry;
        std::wstring report;
    };
    const Case cases[] = {
        {"no entry", 0, nullptr, L" index 0 item content is "},
        {"no info", 7, &withoutInfo, L" index 7 item content is "},
        {"empty caption", -1, &withEmptyCaption, L" index -1 item content is "},
    };
    TestCase_ComboBoxDropDownCommand fill;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t mark = warningMark();
        fill.onCurrentIndexChanged(&board, c.index, c.entry);
        EXPECT_EQ(warningsSince(mark), std::vector<std::wstring>{c.report});
    }
}

// The command is on channel 0 while it lives; gone, it is the bottom toolbar's handler no more, and a handler
// set after it stays.
TEST_F(ComboBoxDropDownTest, AGoneCommandGivesUpTheBottomToolbarOnlyWhileItHoldsIt)
{
    kest::Toolbar* items = bottomItems();
    struct Other : kest::IItemEventHandler {
    } other;
    for (bool replaced : {false, true}) {
        SCOPED_TRACE(replaced);
        auto fill = std::make_unique<TestCase_ComboBoxDropDownCommand>();
        EXPECT_TRUE(kest::NotificationCenter::get()->isSubscribed(
            kest::NotificationChannel0, static_cast<kest::INotificationCenterEventHandler*>(fill.get())));
        fill->ExecuteCommand({});
        if (replaced)
            items->setEventHandler(&other);
        const kest::INotificationCenterEventHandler* subscriber = fill.get();
        fill.reset();
        EXPECT_FALSE(kest::NotificationCenter::get()->isSubscribed(kest::NotificationChannel0, subscriber));
        EXPECT_EQ(items->eventHandler(), replaced ? &other : nullptr);
    }
}

} // namespace
