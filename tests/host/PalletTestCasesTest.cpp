// The host registers the form-pallet, fill-pattern-board and message-board tests by their ids, so that their
// tools launch them; the message-board test, launched by id, names the button that closed its board.
#include "HostTools.h"
#include "KestMainWindow.h"
#include "SampleProject.h"
#include "HostTestSupport.h"
#include "TestHelpers.h"

#include <kest/MessageBoard.h>
#include <kest/sandbox/Tools.h>
#include <olta/ICommand.h>
#include <olta/IUiManager.h>
#include <olta/sandbox/Control.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using PalletTestCasesTest = host::test::HostTest;

TEST_F(PalletTestCasesTest, TheThreeTestsAreRegisteredAndTheMessageBoardTestReportsByName)
{
    for (const wchar_t* id : {L"TestCase_FormPalletCommand", L"TestCase_FillPatternShowCommand",
                              L"TestCase_MessageBoardShowCommand"}) {
        SCOPED_TRACE(QString::fromWCharArray(id).toStdString());
        olta::ICommand* command = olta::ICommandManager::Get()->FindCommand(id);
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->GetCommandId(), id);
    }
    kest::sandbox::setMessageBoardDriver(
        [](kest::MessageBoard& board) { kest::sandbox::pressMessageBoardButton(board, 1); });
    const std::size_t mark = kest::test::warningMark();
    EXPECT_TRUE(olta::ICommandManager::Get()->SendCommand(L"TestCase_MessageBoardShowCommand"));
    EXPECT_EQ(kest::test::warningsSince(mark), std::vector<std::wstring>{L"eIDCANCEL"});
}

} // namespace
