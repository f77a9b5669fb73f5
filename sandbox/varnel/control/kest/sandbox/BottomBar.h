#pragma once
// Test and host control of the work bench's bottom bar, bulletins and announcements. The library never
// includes this header.
#include <kest/BottomToolbar.h>
#include <kest/Bulletin.h>
#include <kest/sandbox/BoundedRecords.h>

#include <string>
#include <vector>

class QWidget;

namespace kest::sandbox {

// BottomToolbar::get() answers null while absent; the bar itself stays.
void setBottomToolbarAbsent(bool absent);
// Shapes of the live bottom bar: without its progress display, or with a progress display without its member
// item (both destroyed for good). False without a bottom bar, or when there is nothing to remove.
bool removeProgressBar();
bool removeProgressMemberItem();

// The bulletins that exist, oldest first.
std::vector<Bulletin*> bulletins();

// Every announcement a bottom bar showed, latest last.
struct ShownAnnouncement {
    int degree = 0;
    std::wstring caption;
    std::wstring tooltip;
    std::wstring icon;
    int level = 0;
    int type = 0;
    std::wstring title;     // the title's caption
    std::wstring text;
    std::vector<std::wstring> buttons;  // their captions, in order
    bool staysUntilAnswered = false;
};
const BoundedRecords<ShownAnnouncement>& shownAnnouncements();
// The text of the live bottom bar's announcement label (empty without a bar).
std::wstring announcementText();

// Every PostAnnouncement, latest last.
struct PostedAnnouncement {
    std::wstring text;
    int level = 0;
    int type = 0;
};
const BoundedRecords<PostedAnnouncement>& postedAnnouncements();

// The live bottom bar's high-degree notice while it shows (null otherwise), and the user's press of its
// button of that index (false without such a button).
QWidget* announcementNotice();
bool pressAnnouncementButton(int index);

} // namespace kest::sandbox
