#pragma once
#include "Test/TestCase/TestCaseCommand.h"

namespace kest_test {

// "TestCase_NotifyMiddleDegreeAnnouncementCommand": hands the framework a middle-degree notice: a title with
// its icon and a text.
class VARNELEXTENSION_EXPORT TestCase_NotifyMiddleDegreeAnnouncementCommand : public TestCaseCommand {
public:
    TestCase_NotifyMiddleDegreeAnnouncementCommand();
    ~TestCase_NotifyMiddleDegreeAnnouncementCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
