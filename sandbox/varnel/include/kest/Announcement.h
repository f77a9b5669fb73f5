#pragma once
// Announcements: short notices that add-ins hand to the framework (AnnouncementEventArgs on channel 0); the
// work bench shows them in its bottom bar.
#include <kest/Info.h>
#include <kest/NotificationCenter.h>
#include <olta/OwnerPtr.h>

namespace kest {

class Announcement {
public:
    virtual ~Announcement() = default;

    void setInfo(const Info& info) { m_info = info; }
    const Info& info() const { return m_info; }
    // How urgent it is: 0 low, 1 middle, 2 high.
    virtual int degree() const = 0;

protected:
    Announcement() = default;
    Announcement(const Announcement&) = default;
    Announcement& operator=(const Announcement&) = default;

private:
    Info m_info;
};

// A notice that shows for a moment and asks nothing of the user.
class LowDegreeAnnouncement : public Announcement {
public:
    int degree() const override { return 0; }
};

class AnnouncementEventArgs : public INotificationCenterEventArgs {
    KEST_NOTIFICATION_RECORD(AnnouncementEventArgs)
public:
    explicit AnnouncementEventArgs(olta::OwnerPtr<Announcement> announcement);
    ~AnnouncementEventArgs() override;
    // Null when none was given.
    Announcement* announcement() const { return m_announcement.get(); }

private:
    olta::OwnerPtr<Announcement> m_announcement;
};

} // namespace kest
