#pragma once
#include "Test/TestCase/TestCaseCommand.h"

namespace kest_test {

// "TestCase_NotifyHighDegreeAnnouncementCommand": hands the framework a high-degree notice: a title, a text
// with its icon, and the buttons 取消 and 确定; it stays until answered.
class VARNELEXTENSION_EXPORT TestCase_NotifyHighDegreeAnnouncementCommand : public TestCaseCommand {
public:
    TestCase_NotifyHighDegreeAnnouncementCommand();
    ~TestCase_NotifyHighDegreeAnnouncementCommand() override;

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest_test
