#include "MessageBoardShowCommand.h"

#include "KestDebug.h"

#include <kest/MessageBoard.h>

namespace kest_test {

namespace {

// The name of a result of ShowMessageBoard, or null for one without a name.
const wchar_t* nameOfResult(int result)
{
    switch (result) {
    case -2:
        return L"eIDCLOSE";
    case 1:
        return L"eIDOK";
    case 2:
        return L"eIDCANCEL";
    case 3:
        return L"eIDABORT";
    case 4:
        return L"eIDRETRY";
    case 5:
        return L"eIDIGNORE";
    case 6:
        return L"eIDYES";
    case 7:
        return L"eIDNO";
    default:
        return nullptr;
    }
}

} // namespace

MessageBoardShowCommand::MessageBoardShowCommand() : TestCaseCommand(L"TestCase_MessageBoardShowCommand", false) {}

MessageBoardShowCommand::~MessageBoardShowCommand() = default;

olta::OwnerPtr<olta::IAction> MessageBoardShowCommand::ExecuteCommand(const olta::CommandParameters&)
{
    const int result = kest::ShowMessageBoard(L"这是个MessageBoard", L"测试", true, 1);
    if (const wchar_t* name = nameOfResult(result))
        KEST_WARN(name);
    return {};
}

} // namespace kest_test
