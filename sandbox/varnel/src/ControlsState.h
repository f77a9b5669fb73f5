#pragma once
// What the item trees, pallets, modal windows, bottom bar and bulletins record, and their switches; read
// through <kest/sandbox/Items.h>, <kest/sandbox/Pallets.h>, <kest/sandbox/Modal.h> and
// <kest/sandbox/BottomBar.h>. Private to the framework sandbox; kept apart from the older records.
#include <kest/sandbox/BottomBar.h>
#include <kest/sandbox/Items.h>
#include <kest/sandbox/Modal.h>
#include <kest/sandbox/Pallets.h>
#include <kest/sandbox/TreeBoards.h>

#include <array>
#include <map>
#include <vector>

namespace kest::sandbox::detail {

inline constexpr std::size_t kRecordCapacity = 256;

struct ControlsState {
    ModalDriver modalDriver;
    int modalDepth = 0;
    BoundedRecords<PalletShowRecord> palletShows{kRecordCapacity};
    BoundedRecords<PalletCall> palletCalls{kRecordCapacity};
    BoundedRecords<AppearanceChange> appearanceChanges{kRecordCapacity};
    BoundedRecords<ShownAnnouncement> shownAnnouncements{kRecordCapacity};
    BoundedRecords<PostedAnnouncement> postedAnnouncements{kRecordCapacity};
    std::array<bool, 7> appearancePartAbsent{};
    std::map<std::uint8_t, int> pairValueKinds;
    bool bottomToolbarAbsent = false;
    std::vector<Bulletin*> bulletins;  // the live ones: bounded by what exists
    Placement lastPlacement;
    int placementCount = 0;
};

// Never destroyed, like the rest of the framework's state.
ControlsState& controlsState();

inline bool isAbsent(AppearancePart part)
{
    return controlsState().appearancePartAbsent[static_cast<std::size_t>(part)];
}

// Clears these records and switches (the live bulletins stay listed).
void resetControls();

} // namespace kest::sandbox::detail
