#include <kest/sandbox/Control.h>
#include <kest/sandbox/Tools.h>

#include "ControlsState.h"
#include "PickersState.h"
#include "SandboxState.h"

#include <kest/AppearanceSetting.h>
#include <kest/sandbox/Displays.h>

#include <utility>

namespace kest::sandbox {

void setRecordLimit(std::size_t limit)
{
    detail::state().recordLimit = limit;
}

// Refers to the live list, which later records change and reset() empties; the overload with a
// channel returns copies.
const std::vector<SentRecord>& sentRecords()
{
    return detail::state().sentRecords.records;
}

std::vector<SentRecord> sentRecords(int channel, const std::string& kind)
{
    std::vector<SentRecord> matching;
    for (const SentRecord& record : detail::state().sentRecords.records) {
        // An empty kind matches every record of the channel.
        if (record.channel == channel && (kind.empty() || record.kind == kind))
            matching.push_back(record);
    }
    return matching;
}

const std::vector<EWorkStage>& workStageHistory()
{
    return detail::state().workStageHistory;
}

const FrameworkCalls& frameworkCalls()
{
    return detail::state().calls;
}

void setTitleBarAbsent(bool absent)
{
    detail::state().titleBarAbsent = absent;
}

void setProjectDropdownAbsent(bool absent)
{
    detail::state().projectDropdownAbsent = absent;
}

Receiver::Receiver(int channel, Answer answer) : m_channel(channel), m_answer(std::move(answer))
{
    NotificationCenter::get()->subscribe(m_channel, this);
}

Receiver::~Receiver()
{
    NotificationCenter::get()->unsubscribe(m_channel, this);
}

// Null arguments or a null kind are noted as an empty string, so there is one entry per event. The
// note is made before the answer runs, which keeps the order if the answer causes further events.
void Receiver::onEvent(INotificationCenterEventArgs* args)
{
    const char* kind = args ? args->ObjectKind() : nullptr;
    m_kinds.emplace_back(kind ? kind : "");
    if (m_answer)
        m_answer(args);
}

void reset()
{
    detail::State& state = detail::state();
    state.recordLimit = olta::sandbox::defaultRecordLimit;
    state.sentRecords.clear();
    state.workStageHistory.clear();
    state.calls = FrameworkCalls{};
    state.titleBarAbsent = false;
    state.projectDropdownAbsent = false;
    AppearanceSetting::s_fontSize = 12;
    AppearanceSetting::s_isInReplay = false;
    AppearanceSetting::setFontFamilyId(-1);
    resetTools();
    resetDisplays();
    detail::resetControls();
    detail::resetPickers();
}

} // namespace kest::sandbox
