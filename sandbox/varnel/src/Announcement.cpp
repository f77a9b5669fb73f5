#include <kest/Announcement.h>

#include "ControlsState.h"

#include <kest/BottomToolbar.h>
#include <kest/WorkBench.h>

#include <olta/UniqueString.h>

#include <utility>

namespace kest {

const char* AnnouncementEventArgs::ClassType()
{
    static const char* const s_type = olta::UniqueString::Find("kest::AnnouncementEventArgs")->GetContent();
    return s_type;
}

AnnouncementEventArgs::AnnouncementEventArgs(olta::OwnerPtr<Announcement> announcement)
    : m_announcement(std::move(announcement))
{
}

AnnouncementEventArgs::~AnnouncementEventArgs() = default;

bool Announcement::addButton(const ButtonDefinition& button)
{
    if (button.caption().empty())
        return false;
    m_buttons.push_back(button);
    return true;
}

void PostAnnouncement(const std::wstring& text, AnnouncementLevel level, AnnouncementType type)
{
    LowDegreeAnnouncement announcement;
    announcement.setInfo(Info(text));
    announcement.setLevel(level);
    announcement.setType(type);
    sandbox::detail::controlsState().postedAnnouncements.push({text, level, type});
    WorkBench* bench = WorkBench::get();
    if (BottomToolbar* bottom = bench ? bench->bottomToolbar() : nullptr)
        bottom->showAnnouncement(announcement);
}

} // namespace kest
