/*
 * Checks how the command manager owns, finds and runs commands, and what the sandbox records of
 * it. Commands are registered either as objects or through registerCommand with a handler, then
 * sent by id. The tests compare the answer with what the handler saw, with the list of calls, with
 * the list of commands that ran and with the current action.
 */
#include "OltaSandboxTest.h"

#include <olta/ICommand.h>
#include <olta/sandbox/Control.h>

#include <stdexcept>
#include <vector>

namespace {

using namespace olta::sandbox;
using olta::CommandParameters;
using olta::CommandParameterValue;
using olta::OwnerPtr;

class CommandManagerTest : public olta::test::OltaSandboxTest {
protected:
    void SetUp() override
    {
        OltaSandboxTest::SetUp();
        manager = olta::ICommandManager::Get();
        ASSERT_NE(manager, nullptr);
    }
    olta::ICommandManager* manager = nullptr;
};

// Counts its destruction, so that the manager's ownership shows.
class CountedCommand : public olta::CommandBase {
public:
    // The true handed to the base is what IsRepeatable reports later.
    CountedCommand(const std::wstring& id, int& destroyed) : CommandBase(id, true), m_destroyed(destroyed) {}
    ~CountedCommand() override { ++m_destroyed; }

private:
    // Refers to a local of the test, which must outlive the command; the test unregisters the
    // command before that local goes.
    int& m_destroyed;
};

TEST_F(CommandManagerTest, OwnsWhatItRegistersAndRefusesATakenId)
{
    int destroyed = 0;
    EXPECT_TRUE(manager->RegisterCommand(olta::MakeOwner<CountedCommand>(L"cmdA", destroyed)));
    // The manager takes ownership even when it refuses, so the second object is destroyed at once
    // and the count is 1 while the first lives on. Unregistering the first brings it to 2.
    EXPECT_FALSE(manager->RegisterCommand(olta::MakeOwner<CountedCommand>(L"cmdA", destroyed)));
    EXPECT_EQ(destroyed, 1);  // the refused one
    EXPECT_FALSE(manager->RegisterCommand(OwnerPtr<olta::ICommand>()));
    EXPECT_EQ(registerCommand(L"cmdA"), nullptr);

    olta::ICommand* found = manager->FindCommand(L"cmdA");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetCommandId(), L"cmdA");
    EXPECT_TRUE(static_cast<CountedCommand*>(found)->IsRepeatable());
    // The base command runs and leaves no action behind.
    EXPECT_FALSE(found->ExecuteCommand({}));

    EXPECT_TRUE(manager->UnregisterCommand(L"cmdA"));
    EXPECT_EQ(destroyed, 2);
    EXPECT_FALSE(manager->UnregisterCommand(L"cmdA"));
    EXPECT_EQ(manager->FindCommand(L"cmdA"), nullptr);

    // Only the two lookups are recorded, the first with a hit and the second after the removal.
    // Registering, unregistering and calling ExecuteCommand directly leave no entry.
    const std::vector<CommandCall>& calls = commandCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, CommandCall::Kind::Find);
    EXPECT_TRUE(calls[0].found);
    EXPECT_FALSE(calls[1].found);
}

TEST_F(CommandManagerTest, SendRunsTheCommandAtOnceAndRecordsWhatRan)
{
    std::vector<CommandParameters> seen;
    registerCommand(L"cmdRun", [&](const CommandParameters& parameters) {
        seen.push_back(parameters);
        return OwnerPtr<olta::IAction>();
    });
    // registerCommand returns the command it has registered, so the test can switch it off while
    // the manager owns it.
    registerCommand(L"cmdOff")->enabled = false;
    const CommandParameters parameters = {{L"file", CommandParameterValue(L"D:/项目/a.rvt")}};

    struct Case {
        const char* name;
        bool withParameters;
        const wchar_t* id;
        bool answer;
        bool found;
    };
    const Case cases[] = {
        {"plain", false, L"cmdRun", true, true},
        {"with parameters", true, L"cmdRun", true, true},
        {"disabled", false, L"cmdOff", false, true},
        {"unknown", true, L"cmdNone", false, false},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const std::size_t ranBefore = seen.size();
        const bool answer = testCase.withParameters ? manager->SendCommandWithParameters(testCase.id, parameters)
                                                    : manager->SendCommand(testCase.id);
        EXPECT_EQ(answer, testCase.answer);
        // The answer is true just when the handler ran. For the disabled command the id is found,
        // yet the answer is false and the number of runs stays the same; for the unknown one
        // nothing is found either.
        EXPECT_EQ(seen.size(), ranBefore + (testCase.answer ? 1 : 0));
        const CommandCall& call = commandCalls().back();
        EXPECT_EQ(call.kind, testCase.withParameters ? CommandCall::Kind::SendWithParameters : CommandCall::Kind::Send);
        EXPECT_EQ(call.commandId, testCase.id);
        EXPECT_EQ(call.found, testCase.found);
        EXPECT_EQ(call.parameters, testCase.withParameters ? parameters : CommandParameters());
    }

    // Four calls were sent but two ran, so the disabled and the unknown one are missing from this
    // list.
    ASSERT_EQ(commandsExecuted().size(), 2u);
    EXPECT_EQ(commandsExecuted()[0].kind, CommandCall::Kind::Send);
    EXPECT_EQ(commandsExecuted()[1].kind, CommandCall::Kind::SendWithParameters);
    EXPECT_EQ(commandsExecuted()[1].parameters, parameters);
    EXPECT_EQ(seen.back(), parameters);
}

TEST_F(CommandManagerTest, AnActionTheCommandReturnsBecomesCurrent)
{
    registerCommand(L"cmdDraw", [](const CommandParameters&) {
        return OwnerPtr<olta::IAction>(olta::MakeOwner<TestAction>(L"cmdDraw", L"请指定起点"));
    });
    // Registered without a handler, this command returns no action, so sending it must leave
    // cmdOld current. An action that is returned, as by cmdDraw, takes its place.
    registerCommand(L"cmdQuick");
    setCurrentAction(olta::MakeOwner<TestAction>(L"cmdOld", L"old"));

    EXPECT_TRUE(manager->SendCommand(L"cmdQuick"));
    ASSERT_NE(olta::IActionManager::CurrentAction(), nullptr);
    EXPECT_EQ(olta::IActionManager::CurrentAction()->GetCommandId(), L"cmdOld");

    EXPECT_TRUE(manager->SendCommand(L"cmdDraw"));
    ASSERT_NE(olta::IActionManager::CurrentAction(), nullptr);
    EXPECT_EQ(olta::IActionManager::CurrentAction()->GetTextForView(), L"请指定起点");

    setCurrentAction(nullptr);
    EXPECT_EQ(olta::IActionManager::CurrentAction(), nullptr);
}

TEST_F(CommandManagerTest, ACommandMayUnregisterItselfAndItsExceptionReachesTheCaller)
{
    // The command removes itself while its own handler is running, so the manager has to keep it
    // alive until the handler has returned.
    registerCommand(L"cmdOnce", [this](const CommandParameters&) {
        EXPECT_TRUE(manager->UnregisterCommand(L"cmdOnce"));
        return OwnerPtr<olta::IAction>();
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    registerCommand(L"cmdThrow", [](const CommandParameters&) -> OwnerPtr<olta::IAction> {
        throw std::runtime_error("broken");
    });

    EXPECT_TRUE(manager->SendCommand(L"cmdOnce"));
    EXPECT_EQ(manager->FindCommand(L"cmdOnce"), nullptr);
    EXPECT_THROW(manager->SendCommand(L"cmdThrow"), std::runtime_error);
    // A command that throws still counts as executed, so it is on record before or despite the
    // exception.
    EXPECT_EQ(commandsExecuted().back().commandId, L"cmdThrow");
}

} // namespace
