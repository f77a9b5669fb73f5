#pragma once
#include "Test/TestCase/TestCaseCommand.h"

#include <kest/IItemEventHandler.h>
#include <kest/NotificationCenter.h>

namespace kest_test {

// "TestCase_ComboBoxDropDownMenu": fills the drop-down tool "TestCase_ComboBoxCommand2" with the hours 1:00 to
// 23:00 and reports the entries the user picks in the bottom toolbar, whose item events it hears from its
// first run on. It is on channel 0 while it lives.
class VARNELEXTENSION_EXPORT TestCase_ComboBoxDropDownCommand : public TestCaseCommand,
                                                                public kest::IItemEventHandler,
                                                                public kest::INotificationCenterEventHandler {
public:
    TestCase_ComboBoxDropDownCommand();
    ~TestCase_ComboBoxDropDownCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;

    using kest::IItemEventHandler::onCurrentIndexChanged;
    void onCurrentIndexChanged(kest::DropDownBoard* board, int index, kest::Item* entry) override;
    void onEvent(kest::INotificationCenterEventArgs* args) override;
};

// "TestCase_ComboBoxDropDownMenu2": takes the first entry of "TestCase_ComboBoxCommand2" away.
class VARNELEXTENSION_EXPORT TestCase_RemoveComboBoxDropDownCommand : public TestCaseCommand {
public:
    TestCase_RemoveComboBoxDropDownCommand();
    ~TestCase_RemoveComboBoxDropDownCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
