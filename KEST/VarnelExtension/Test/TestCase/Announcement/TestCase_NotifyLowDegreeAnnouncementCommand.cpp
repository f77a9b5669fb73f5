#include "TestCase_NotifyLowDegreeAnnouncementCommand.h"

#include <kest/Announcement.h>
#include <kest/Info.h>
#include <kest/NotificationCenter.h>

#include <utility>

namespace kest_test {

namespace {

const wchar_t* const kLockedWorkUnit =
    L"该工作单元已被其他应用程序锁定，是否以只读方式打开？"
    L"（可在协同服务的工作单元管理中强制释放其编辑权）";

} // namespace

TestCase_NotifyLowDegreeAnnouncementCommand::TestCase_NotifyLowDegreeAnnouncementCommand()
    : TestCaseCommand(L"TestCase_NotifyLowDegreeAnnouncementCommand", false)
{
}

TestCase_NotifyLowDegreeAnnouncementCommand::~TestCase_NotifyLowDegreeAnnouncementCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_NotifyLowDegreeAnnouncementCommand::ExecuteCommand(
    const olta::CommandParameters&)
{
    kest::PostAnnouncement(kLockedWorkUnit, kest::AnnouncementLevel(6), kest::AnnouncementType(0));
    return {};
}

} // namespace kest_test
