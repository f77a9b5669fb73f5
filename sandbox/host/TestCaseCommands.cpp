#include "TestCaseCommands.h"

#include "Test/TestCase/Announcement/TestCase_NotifyHighDegreeAnnouncementCommand.h"
#include "Test/TestCase/Announcement/TestCase_NotifyLowDegreeAnnouncementCommand.h"
#include "Test/TestCase/Announcement/TestCase_NotifyMiddleDegreeAnnouncementCommand.h"
#include "Test/TestCase/DropDownMenu/TestCase_ComboBoxDropDownCommand.h"
#include "Test/TestCase/DropDownMenu/TestCase_LineEditComboBoxCommand.h"
#include "Test/TestCase/DropDownMenu/TestCase_MenuItemCommand.h"
#include "Test/TestCase/TestCase_ColorPickerCommand.h"
#include "Test/TestCase/TestCase_CustomizeFontCommand.h"

#include <olta/ICommand.h>

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>

namespace host {

void registerTestCaseCommands()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands)
        return;
    olta::ICommand* const made[] = {
        new kest_test::TestCase_ColorPickerCommand(),
        new kest_test::TestCase_CustomizeFontCommand(),
        new kest_test::TestCase_CheckButtonCommand_1(),
        new kest_test::TestCase_CheckButtonCommand_2(),
        new kest_test::TestCase_CheckButtonCommand_3(),
        new kest_test::TestCase_CheckButtonCommand_4(),
        new kest_test::TestCase_CheckButtonCommand_5(),
        new kest_test::TestCase_CheckButtonCommand_6(),
        new kest_test::TestCase_CheckButtonCommand_7(),
        new kest_test::TestCase_CheckButtonCommand_8(),
        new kest_test::TestCase_CheckButtonCommand_9(),
        new kest_test::TestCase_CheckButtonCommand_10(),
        new kest_test::TestCase_CheckButtonCommand_11(),
        new kest_test::TestCase_CheckButtonCommand_12(),
        new kest_test::TestCase_ComboBoxDropDownCommand(),
        new kest_test::TestCase_RemoveComboBoxDropDownCommand(),
        new kest_test::TestCase_LineEditComboBoxCommand(),
        new kest_test::TestCase_NotifyHighDegreeAnnouncementCommand(),
        new kest_test::TestCase_NotifyMiddleDegreeAnnouncementCommand(),
        new kest_test::TestCase_NotifyLowDegreeAnnouncementCommand(),
    };
    for (olta::ICommand* command : made) {
        const std::wstring id = command->GetCommandId();
        if (!commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(command)))
            std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", id.c_str());
    }
}

bool testCasesWanted(bool option)
{
    return option || qgetenv("KEST_TEST_CASES") == QByteArrayLiteral("1");
}

} // namespace host
