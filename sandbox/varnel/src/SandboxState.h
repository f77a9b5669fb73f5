#pragma once
// What the framework sandbox records and which switches are set; read through <kest/sandbox/Control.h>.
#include <kest/sandbox/Control.h>
#include <vector>

namespace kest {
class INotificationCenterEventArgs;
}

namespace kest::sandbox::detail {

struct State {
    std::vector<SentRecord> sentRecords;
    std::vector<EWorkStage> workStageHistory;
    FrameworkCalls calls;
    bool titleBarAbsent = false;
    bool projectDropdownAbsent = false;
};

// Never destroyed, so that static objects of an add-in may send while they are destroyed.
State& state();

// Copies what the record carries after its receivers have answered.
void recordSent(int channel, INotificationCenterEventArgs* args);

} // namespace kest::sandbox::detail
