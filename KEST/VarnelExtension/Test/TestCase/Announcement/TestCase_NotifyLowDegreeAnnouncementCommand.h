#pragma once
#include "Test/TestCase/TestCaseCommand.h"

namespace kest_test {

// "TestCase_NotifyLowDegreeAnnouncementCommand": hands the framework a low-degree text, posted through the framework.
class VARNELEXTENSION_EXPORT TestCase_NotifyLowDegreeAnnouncementCommand : public TestCaseCommand {
public:
    TestCase_NotifyLowDegreeAnnouncementCommand();
    ~TestCase_NotifyLowDegreeAnnouncementCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
