#pragma once
// Test and host control of the framework sandbox. The library never includes this header.
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Records.h>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace kest::sandbox {

// Each list of records of the framework sandbox keeps at most this many of its newest records
// (olta::sandbox::defaultRecordLimit unless set, and again after reset); 0 keeps none. The host, which reads no
// records, keeps none, so that a long run does not grow.
void setRecordLimit(std::size_t limit);

// Every record sent through the centre, in the order the sends began (a send from inside a delivery comes
// after the record being delivered). What a record says of its subject (a display) is what the subject showed
// when the send began; what receivers answer into it is read when the send ends.
const std::vector<SentRecord>& sentRecords();
std::vector<SentRecord> sentRecords(int channel, const std::string& kind = {});

// Every stage set on any work bench, in order.
const std::vector<EWorkStage>& workStageHistory();

const FrameworkCalls& frameworkCalls();

// Work benches built from now on have (or lack) a title bar, and title bars a project drop-down.
void setTitleBarAbsent(bool absent);
void setProjectDropdownAbsent(bool absent);

// A receiver of one channel that keeps what it is sent and may answer it; leaves the channel when destroyed.
class Receiver : public INotificationCenterEventHandler {
public:
    using Answer = std::function<void(INotificationCenterEventArgs*)>;
    explicit Receiver(int channel, Answer answer = {});
    ~Receiver() override;
    void onEvent(INotificationCenterEventArgs* args) override;
    const std::vector<std::string>& kinds() const { return m_kinds; }

private:
    int m_channel;
    Answer m_answer;
    std::vector<std::string> m_kinds;
};

// Clears the records and the switches.
void reset();

} // namespace kest::sandbox
