#pragma once
// Test and host control of the platform's progress reporting: the reporters made and what they were asked,
// the observers the manager holds, and the manager's notice. Part of <olta/sandbox/Control.h>.
#include <olta/IProgressReporter.h>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace olta::sandbox {

// One reporter that CreateProgressReporter made since the last reset, in creation order.
struct ProgressReporterRecord {
    std::wstring name;
    bool topLevel = false;
    std::vector<std::pair<double, double>> ranges;  // SetRange's arguments, in order
    int finishCalls = 0;
    int closeCalls = 0;
    bool deleted = false;
};
const std::vector<ProgressReporterRecord>& progressReporters();
// The reporter of record `index` while it lives, else null.
IProgressReporter* progressReporter(std::size_t index);
// What the reporter's GetValue answers from now on (0 until set); ignored for a reporter that is gone.
void setProgressValue(IProgressReporter* reporter, double value);
// CreateProgressReporter answers an empty owner (and records nothing) while set.
void setProgressReporterCreationFails(bool fails);

// The observers the manager holds now, in the order they were added; destroyed ones are left out.
// Their joins and leaves are also listed in subscriptionChanges() as "+ProgressObserver" / "-ProgressObserver".
std::vector<IProgressObserver*> progressObservers();
// The manager's notice that this reporter's progress changed (null as the platform may send it): every
// observer held when it starts is told, in order, unless deleted or destroyed before its turn.
void notifyProgressObservers(IProgressReporter* reporter);

} // namespace olta::sandbox
