/*
 * Event arguments that take over the announcement handed to them. Their type name is an interned
 * string, looked up once and kept for later calls.
 */
#include <kest/Announcement.h>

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

} // namespace kest
