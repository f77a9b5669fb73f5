#include "TestCase_NotifyHighDegreeAnnouncementCommand.h"

#include <kest/Announcement.h>
#include <kest/Info.h>
#include <kest/NotificationCenter.h>

#include <utility>

namespace kest_test {

TestCase_NotifyHighDegreeAnnouncementCommand::TestCase_NotifyHighDegreeAnnouncementCommand()
    : TestCaseCommand(L"TestCase_NotifyHighDegreeAnnouncementCommand", false)
{
}

TestCase_NotifyHighDegreeAnnouncementCommand::~TestCase_NotifyHighDegreeAnnouncementCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_NotifyHighDegreeAnnouncementCommand::ExecuteCommand(
    const olta::CommandParameters&)
{
    auto announcement = olta::OwnerPtr<kest::HighDegreeAnnouncement>(new kest::HighDegreeAnnouncement());
    announcement->setLevel(kest::AnnouncementLevel(1));
    announcement->setTitleInfo(kest::Info(L"强提示", L"强提示"));
    announcement->setInfo(
        kest::Info(L"这是一条强提示！", L"这是一条强提示！", L":images/Announcement/LowWarning"));
    announcement->m_staysUntilAnswered = true;
    for (const wchar_t* caption : {L"取消", L"确定"}) {
        kest::ButtonDefinition button;
        button.setCaption(caption);
        button.setTooltip(L"");
        announcement->addButton(button);
    }
    kest::AnnouncementEventArgs args{olta::OwnerPtr<kest::Announcement>(std::move(announcement))};
    kest::NotificationCenter::get()->send(kest::NotificationChannel0, &args);
    return {};
}

} // namespace kest_test
