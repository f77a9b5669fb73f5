#include "TestCase_ComboBoxDropDownCommand.h"

#include "KestDebug.h"
#include "TestCasePickReport.h"

#include <kest/BottomToolbar.h>
#include <kest/Info.h>
#include <kest/Toolbar.h>
#include <kest/ToolDefinition.h>

#include <sstream>

namespace kest_test {

namespace {

const wchar_t* const kDropdownId = L"TestCase_ComboBoxCommand2";

kest::DropdownMenuToolDefinition* comboBoxDropdown()
{
    kest::ToolDefinition* tool = kest::ToolDefinitionManager::get()->toolDefinitionBy(kDropdownId);
    if (!tool || tool->controlType() != kest::DropdownMenuControl::Type)
        return nullptr;
    return static_cast<kest::DropdownMenuToolDefinition*>(
        tool->QueryObject(kest::DropdownMenuToolDefinition::ClassType()));
}

kest::Toolbar* bottomItems()
{
    kest::BottomToolbar* bottom = kest::BottomToolbar::get();
    return bottom ? bottom->rawToolbar() : nullptr;
}

} // namespace

TestCase_ComboBoxDropDownCommand::TestCase_ComboBoxDropDownCommand()
    : TestCaseCommand(L"TestCase_ComboBoxDropDownMenu", false)
{
    kest::NotificationCenter::get()->subscribe(kest::NotificationChannel0, this);
}

TestCase_ComboBoxDropDownCommand::~TestCase_ComboBoxDropDownCommand()
{
    // The bottom toolbar must not keep a handler that is gone; one set after this command's stays.
    kest::Toolbar* items = bottomItems();
    if (items && items->eventHandler() == static_cast<kest::IItemEventHandler*>(this))
        items->setEventHandler(nullptr);
    kest::NotificationCenter::get()->unsubscribe(kest::NotificationChannel0, this);
}

olta::OwnerPtr<olta::IAction> TestCase_ComboBoxDropDownCommand::ExecuteCommand(const olta::CommandParameters&)
{
    if (kest::Toolbar* items = bottomItems())
        items->setEventHandler(this);
    else
        KEST_WARN(L"BottomToolbar is nullptr");
    kest::DropdownMenuToolDefinition* dropdown = comboBoxDropdown();
    if (!dropdown)
        return {};
    std::wostringstream stream;
    for (int hour = 1; hour <= 23; ++hour) {
        stream << hour << L":00";
        dropdown->addMenuItem(kest::Info(stream.str()), kest::MenuItemType(0));
        stream.str(std::wstring());
    }
    return {};
}

void TestCase_ComboBoxDropDownCommand::onCurrentIndexChanged(kest::DropDownBoard*, int index, kest::Item* entry)
{
    KEST_WARN(detail::pickReport(index, entry));
}

void TestCase_ComboBoxDropDownCommand::onEvent(kest::INotificationCenterEventArgs*) {}

TestCase_RemoveComboBoxDropDownCommand::TestCase_RemoveComboBoxDropDownCommand()
    : TestCaseCommand(L"TestCase_ComboBoxDropDownMenu2", false)
{
}

TestCase_RemoveComboBoxDropDownCommand::~TestCase_RemoveComboBoxDropDownCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_RemoveComboBoxDropDownCommand::ExecuteCommand(const olta::CommandParameters&)
{
    if (kest::DropdownMenuToolDefinition* dropdown = comboBoxDropdown())
        dropdown->removeMenuItem(0);
    return {};
}

} // namespace kest_test
