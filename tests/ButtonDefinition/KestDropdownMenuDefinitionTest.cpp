// Drop-down menu tools: built and owned by the definition, with the framework's own behaviour.
#include "ButtonDefinition/KestDropdownMenuDefinition.h"

#include "SandboxTest.h"

#include <kest/ToolDefinition.h>
#include <kest/sandbox/Tools.h>

#include <memory>

namespace {

// Checks that a drop-down menu definition puts a working menu tool into the framework's manager
// and takes it out again when destroyed. The helper finds the tool by id and returns its menu
// side, or null if there is none; the test then works the menu's control directly.
kest::DropdownMenuToolDefinition* frameworkMenu(const std::wstring& id)
{
    kest::ToolDefinition* tool = kest::ToolDefinitionManager::get()->toolDefinitionBy(id);
    return tool ? static_cast<kest::DropdownMenuToolDefinition*>(
                      tool->QueryObject(kest::DropdownMenuToolDefinition::ClassType()))
                : nullptr;
}

class KestDropdownMenuDefinitionTest : public kest::test::SandboxTest {};

// The definition is held by a unique_ptr so that the test can end its life midway and look the id
// up again.
TEST_F(KestDropdownMenuDefinitionTest, OwnsAFrameworkMenuThatBehavesAsTheFrameworksOwn)
{
    auto definition = std::make_unique<kest::KestDropdownMenuDefinition>(L"Test.Menu", L"视图", L"切换视图",
                                                                         L":/icon/menu");
    kest::DropdownMenuToolDefinition* menu = frameworkMenu(L"Test.Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->info().caption(), L"视图");
    EXPECT_EQ(menu->info().tooltip(), L"切换视图");
    EXPECT_EQ(menu->info().iconPath(), L":/icon/menu");

    // A click opens the menu, a pick changes the index: both the framework's.
    kest::DropdownMenuControl* control = menu->dropdownMenuControl();
    // The definition supplies no entries, so they are set here before one is chosen.
    control->setEntries({L"平面", L"立面"});
    EXPECT_TRUE(kest::sandbox::clickTool(L"Test.Menu"));
    EXPECT_EQ(control->timesOpened(), 1);
    control->choose(1);
    EXPECT_EQ(control->currentIndex(), 1);
    // One pick counts as one change of index.
    EXPECT_EQ(menu->currentIndexChanges(), 1);
    control->toggleCheck();
    EXPECT_TRUE(control->isChecked());

    definition.reset();
    EXPECT_EQ(kest::ToolDefinitionManager::get()->toolDefinitionBy(L"Test.Menu"), nullptr);
}

} // namespace
