#pragma once
// Test and host control of the work bench's bottom bar, bulletins and announcements. The library never
// includes this header.
#include <kest/BottomToolbar.h>
#include <kest/Bulletin.h>
#include <kest/sandbox/BoundedRecords.h>

#include <string>
#include <vector>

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
};
const BoundedRecords<ShownAnnouncement>& shownAnnouncements();
// The text of the live bottom bar's announcement label (empty without a bar).
std::wstring announcementText();

} // namespace kest::sandbox
