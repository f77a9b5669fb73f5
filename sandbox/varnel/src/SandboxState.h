#pragma once
// The framework sandbox's record sink: its pieces write their records and read their switches here, and the
// control API (<kest/sandbox/Control.h>) reads them. It depends on nothing above it.
#include <kest/sandbox/Records.h>

#include <cstdint>
#include <vector>

namespace kest {
class INotificationCenterEventArgs;
enum class EWorkStage : std::uint8_t;
} // namespace kest

namespace kest::sandbox::detail {

struct State {
    std::vector<SentRecord> sentRecords;   // in the order the sends began
    std::uint64_t sentRecordsGeneration = 0;  // counts the clearings of sentRecords
    std::vector<EWorkStage> workStageHistory;
    FrameworkCalls calls;
    bool titleBarAbsent = false;
    bool projectDropdownAbsent = false;
};

// Never destroyed, so that static objects of an add-in may send while they are destroyed.
State& state();

// The record of one send, listed when the send begins and taken in two steps around the delivery. A receiver
// may destroy the record's subject (a display it is told about), so everything that reaches beyond the record
// is read before the delivery; what receivers answer into the record is read after it, from the record alone.
class SentRecordTaking {
public:
    SentRecordTaking(int channel, INotificationCenterEventArgs& args);
    SentRecordTaking(const SentRecordTaking&) = delete;
    SentRecordTaking& operator=(const SentRecordTaking&) = delete;

    // After the delivery: completes the record with what the receivers answered.
    void finish();

private:
    INotificationCenterEventArgs& m_args;
    bool m_answerable;
    std::size_t m_index = 0;
    std::uint64_t m_generation = 0;
};

} // namespace kest::sandbox::detail
