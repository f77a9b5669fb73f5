#include "TestCase_ColorPickerCommand.h"

#include "KestDebug.h"

#include <kest/ColorPicker.h>

namespace kest_test {

TestCase_ColorPickerCommand::TestCase_ColorPickerCommand() : TestCaseCommand(L"TestCase_ColorPickerCommand", false) {}

TestCase_ColorPickerCommand::~TestCase_ColorPickerCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_ColorPickerCommand::ExecuteCommand(const olta::CommandParameters&)
{
    kest::ColorPicker* colorPicker = kest::ColorPicker::getInstance();
    if (!colorPicker) {
        KEST_WARN(L"colorPicker is nullptr");
        return {};
    }
    colorPicker->show(true);
    return {};
}

} // namespace kest_test
