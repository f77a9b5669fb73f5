#pragma once
#include "TourSteps.h"

namespace host {

// The form-pallet, fill-pattern-board and message-board tests, registered by their ids.
void registerPalletTestCommands();

namespace tour {
// The tour's steps through the form-pallet and fill-pattern-board tests (pictures 23 and 24).
std::vector<Step> palletTestSteps(const QString& directory);
} // namespace tour

} // namespace host
