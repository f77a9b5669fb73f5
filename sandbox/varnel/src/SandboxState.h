#pragma once
// The framework sandbox's record sink: its pieces write their records and read their switches here, and the
// control API (<kest/sandbox/Control.h>) reads them. It depends on nothing above it.
#include <kest/sandbox/Records.h>
#include <olta/sandbox/RecordLimit.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace kest {
class INotificationCenterEventArgs;
enum class EWorkStage : std::uint8_t;
} // namespace kest

namespace kest::sandbox::detail {

struct State {
    // How many records each list of the sink keeps (setRecordLimit); the lists of the tools' sink too.
    std::size_t recordLimit = olta::sandbox::defaultRecordLimit;
    olta::sandbox::NumberedRecords<SentRecord> sentRecords;  // in the order the sends began
    std::vector<EWorkStage> workStageHistory;
    FrameworkCalls calls;
    bool titleBarAbsent = false;
    bool projectDropdownAbsent = false;
};

// Never destroyed, so that static objects of an add-in may send while they are destroyed.
State& state();

// Keeps a record in one of the sink's lists, within the sink's limit.
template <class T, class Record>
void keep(std::vector<T>& records, Record&& record)
{
    olta::sandbox::keepRecord(records, state().recordLimit, std::forward<Record>(record));
}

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
    bool m_answerable = false;
    std::uint64_t m_number = 0;
};

} // namespace kest::sandbox::detail
