#include "TestCase_NotifyMiddleDegreeAnnouncementCommand.h"

#include <kest/Announcement.h>
#include <kest/Info.h>
#include <kest/NotificationCenter.h>

#include <utility>

namespace kest_test {

TestCase_NotifyMiddleDegreeAnnouncementCommand::TestCase_NotifyMiddleDegreeAnnouncementCommand()
    : TestCaseCommand(L"TestCase_NotifyMiddleDegreeAnnouncementCommand", false)
{
}

TestCase_NotifyMiddleDegreeAnnouncementCommand::~TestCase_NotifyMiddleDegreeAnnouncementCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_NotifyMiddleDegreeAnnouncementCommand::ExecuteCommand(
    const olta::CommandParameters&)
{
    auto announcement = olta::OwnerPtr<kest::MidDegreeAnnouncement>(new kest::MidDegreeAnnouncement());
    announcement->setLevel(kest::AnnouncementLevel(1));
    announcement->setText(L"这是一条中提示！");
    announcement->setTitleInfo(kest::Info(L"中提示", L"中提示", L":/Test/image"));
    kest::AnnouncementEventArgs args{olta::OwnerPtr<kest::Announcement>(std::move(announcement))};
    kest::NotificationCenter::get()->send(kest::NotificationChannel0, &args);
    return {};
}

} // namespace kest_test
