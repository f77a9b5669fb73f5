// The control side: records, switches, and the reset between tests.
#include "SandboxState.h"

#include <olta/DebugMode.h>

namespace olta::sandbox {

namespace detail {

// Made on first use and never destroyed, so code that runs during static construction or at exit
// can use it.
State& state()
{
    static auto* s_state = new State;
    return *s_state;
}

namespace {
// Membership is the switch, and it does not count: switching a value on twice and off once leaves
// it off.
template <class T>
void setMember(std::set<T>& set, T value, bool member)
{
    if (member)
        set.insert(value);
    else
        set.erase(value);
}
} // namespace

} // namespace detail

// At 0 the recorder of user-interface events drops its records and makes no new ones.
void setRecordLimit(std::size_t limit) { detail::state().recordLimit = limit; }

// A reference to the live list: later warnings change it and reset empties it, so copy what must
// be kept.
const std::vector<WarningRecord>& warnings() { return detail::state().warnings; }

// The message must match exactly; an empty function name accepts a warning from any function.
bool hasWarning(const std::wstring& message, const std::string& function)
{
    for (const WarningRecord& warning : detail::state().warnings) {
        if (warning.message == message && (function.empty() || warning.function == function))
            return true;
    }
    return false;
}

std::size_t warningCount(const std::wstring& message)
{
    std::size_t count = 0;
    for (const WarningRecord& warning : detail::state().warnings)
        count += warning.message == message ? 1 : 0;
    return count;
}

void setEchoWarnings(bool echo) { detail::state().echoWarnings = echo; }

const std::vector<AssertRecord>& assertions() { return detail::state().assertions; }
void setAssertEnabled(bool enabled) { detail::state().assertEnabled = enabled; }

const std::vector<TranslationRecord>& translations() { return detail::state().translations; }
// Replaces the whole table of the domain and does not merge: loading a table with A and then one
// with B leaves only B.
void loadTranslationTable(const std::wstring& domain, const std::map<std::wstring, std::wstring>& table)
{
    detail::state().translationTables[domain] = table;
}

const std::vector<CommandCall>& commandCalls() { return detail::state().commandCalls; }
const std::vector<CommandCall>& commandsExecuted() { return detail::state().commandsExecuted; }

const std::vector<JournalRecord>& journalRecords() { return detail::state().journalRecords; }
const std::vector<IJournalRecordEventReceiver*>& journalReceivers() { return detail::state().journalReceivers; }
void setInReplay(bool inReplay) { detail::state().inReplay = inReplay; }
const std::vector<UiEventRecord>& uiEventRecords() { return detail::state().uiEventRecords; }

const PlatformCalls& platformCalls() { return detail::state().platformCalls; }

void setCommandLineArguments(const std::vector<std::wstring>& arguments)
{
    detail::state().commandLineArguments = arguments;
}
void setBehaviorConfigValue(const std::wstring& recordName, const std::wstring& value)
{
    detail::state().behaviorConfig[recordName] = value;
}

void setServiceAbsent(Service service, bool absent) { detail::setMember(detail::state().absentServices, service, absent); }
void setEventSourceAbsent(EventSourceKind source, bool absent)
{
    detail::setMember(detail::state().absentSources, source, absent);
}
void setRefused(Request request, bool refused) { detail::setMember(detail::state().refusedRequests, request, refused); }
void setJournalDataCreationFails(bool fails) { detail::state().journalDataCreationFails = fails; }
void setCanvasAbsent(bool absent) { detail::state().canvasAbsent = absent; }
void setCanvasOptionAbsent(bool absent) { detail::state().canvasOptionAbsent = absent; }

// UI documents go first, while the documents they show still exist.
void closeEverything()
{
    detail::closeAllUiDocuments();
    detail::destroyAllDocuments();
}

void reset()
{
    detail::State& s = detail::state();
    // Switches first, so that nothing refuses or hides while what is open is closed.
    s.absentServices.clear();
    s.absentSources.clear();
    s.refusedRequests.clear();
    s.canvasAbsent = false;
    s.canvasOptionAbsent = false;
    s.journalDataCreationFails = false;
    s.inReplay = false;
    s.assertEnabled = false;
    s.echoWarnings = false;
    s.recordLimit = defaultRecordLimit;
    setUiRecording(false);

    closeEverything();
    setCurrentAction(nullptr);
    s.applicationWindow = nullptr;
    detail::unregisterAllCommands();
    s.journalReceivers.clear();
    detail::resetProgress();
    detail::resetJournalPopup();
    for (DebugMode* mode : DebugMode::All())
        mode->SetEnabled(false);

    // Records last: closing above may have written some.
    s.warnings.clear();
    s.assertions.clear();
    s.translations.clear();
    s.translationTables.clear();
    s.commandCalls.clear();
    s.commandsExecuted.clear();
    s.journalRecords.clear();
    s.subscriptionChanges.clear();
    s.uiEventRecords.clear();
    s.platformCalls = PlatformCalls();
    s.commandLineArguments.clear();
    s.behaviorConfig.clear();
    s.closeHandlers.clear();

    detail::resetTransactions();
    detail::restartUiIds();
    detail::restartElementIds();
}

} // namespace olta::sandbox
