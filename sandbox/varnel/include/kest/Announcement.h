#pragma once
// Announcements: short notices that add-ins hand to the framework (AnnouncementEventArgs on channel 0, or
// PostAnnouncement for a text); the work bench shows them in its bottom bar. A high-degree one shows its
// title, text and buttons in a notice over the desktop's lower right corner, until the user answers it or,
// unless it stays until answered, a moment went by.
#include <kest/Info.h>
#include <kest/NotificationCenter.h>
#include <olta/OwnerPtr.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kest {

// How urgent and of what sort a notice is; any value is taken (the framework's own are 1 to 6, and 0).
enum AnnouncementLevel : std::int32_t {};
enum AnnouncementType : std::int32_t {};

// A button an announcement offers.
class ButtonDefinition {
public:
    void setCaption(const std::wstring& caption) { m_caption = caption; }
    void setTooltip(const std::wstring& tooltip) { m_tooltip = tooltip; }
    const std::wstring& caption() const { return m_caption; }
    const std::wstring& tooltip() const { return m_tooltip; }

private:
    std::wstring m_caption;
    std::wstring m_tooltip;
};

class Announcement {
public:
    virtual ~Announcement() = default;

    void setInfo(const Info& info) { m_info = info; }
    const Info& info() const { return m_info; }
    void setTitleInfo(const Info& info) { m_titleInfo = info; }
    const Info& titleInfo() const { return m_titleInfo; }
    void setText(const std::wstring& text) { m_text = text; }
    const std::wstring& text() const { return m_text; }
    void setLevel(AnnouncementLevel level) { m_level = level; }
    AnnouncementLevel level() const { return m_level; }
    void setType(AnnouncementType type) { m_type = type; }
    AnnouncementType type() const { return m_type; }
    // Appends a button; false for one without a caption, which is not added.
    bool addButton(const ButtonDefinition& button);
    const std::vector<ButtonDefinition>& buttons() const { return m_buttons; }
    // How urgent it is: 0 low, 1 middle, 2 high.
    virtual int degree() const = 0;

protected:
    Announcement() = default;
    Announcement(const Announcement&) = default;
    Announcement& operator=(const Announcement&) = default;

private:
    Info m_info;
    Info m_titleInfo;
    std::wstring m_text;
    AnnouncementLevel m_level{};
    AnnouncementType m_type{};
    std::vector<ButtonDefinition> m_buttons;
};

// A notice that shows for a moment and asks nothing of the user.
class LowDegreeAnnouncement : public Announcement {
public:
    int degree() const override { return 0; }
};

class MidDegreeAnnouncement : public Announcement {
public:
    int degree() const override { return 1; }
};

class HighDegreeAnnouncement : public Announcement {
public:
    int degree() const override { return 2; }

    // Written directly: the notice stays until the user presses one of its buttons.
    bool m_staysUntilAnswered = false;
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

// The framework's own way for a text: a low-degree announcement of that level and type, shown at once.
void PostAnnouncement(const std::wstring& text, AnnouncementLevel level, AnnouncementType type);

} // namespace kest
