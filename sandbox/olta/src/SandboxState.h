#pragma once
// What the sandbox keeps between calls: the records, the switches and the tables that reset() clears.
// Private to the platform sandbox.
#include <olta/IApplication.h>
#include <olta/IDocument.h>
#include <olta/ISelection.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>
#include <olta/sandbox/RecordLimit.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace olta::sandbox::detail {

struct State {
    // How many records each list below keeps (setRecordLimit).
    std::size_t recordLimit = defaultRecordLimit;
    std::vector<WarningRecord> warnings;
    bool echoWarnings = false;
    std::vector<AssertRecord> assertions;
    bool assertEnabled = false;
    std::vector<TranslationRecord> translations;
    std::map<std::wstring, std::map<std::wstring, std::wstring>> translationTables;

    std::vector<CommandCall> commandCalls;
    std::vector<CommandCall> commandsExecuted;
    OwnerPtr<IAction> currentAction;

    std::vector<SubscriptionChange> subscriptionChanges;
    std::vector<JournalRecord> journalRecords;
    std::vector<IJournalRecordEventReceiver*> journalReceivers;
    std::vector<UiEventRecord> uiEventRecords;
    bool inReplay = false;
    bool journalDataCreationFails = false;

    PlatformCalls platformCalls;
    std::vector<std::wstring> commandLineArguments;
    std::map<std::wstring, std::wstring> behaviorConfig;
    std::vector<IUiDocumentCloseHandler*> closeHandlers;
    IApplicationWindow* applicationWindow = nullptr;

    std::set<Service> absentServices;
    std::set<EventSourceKind> absentSources;
    std::set<Request> refusedRequests;
    bool canvasAbsent = false;
    bool canvasOptionAbsent = false;
};

// Never destroyed: the library's static objects reach it while they are built and destroyed.
State& state();

inline bool serviceAbsent(Service service) { return state().absentServices.count(service) != 0; }
inline bool sourceAbsent(EventSourceKind source) { return state().absentSources.count(source) != 0; }
inline bool refused(Request request) { return state().refusedRequests.count(request) != 0; }
// Keeps a record in one of the sink's lists, within the sink's limit.
template <class T, class Record>
void keep(std::vector<T>& records, Record&& record)
{
    keepRecord(records, state().recordLimit, std::forward<Record>(record));
}
// One entry of the ordered account of requests and journal records (PlatformCalls::inOrder).
inline void account(std::wstring entry) { keep(state().platformCalls.inOrder, std::move(entry)); }

// The sources themselves, present or not; raising on them is the caller's choice.
IApplicationEvent& applicationEventSource();
IDocumentEvent& documentEventSource();
ISelectionChangeEvent& selectionChangeEventSource();
IUiDocumentEvent& uiDocumentEventSource();
IUiViewEvent& uiViewEventSource();

// The documents made with createDocument, in creation order.
std::vector<IDocument*> allDocuments();

// What reset() clears of the state that lives with its owners.
void closeAllUiDocuments();
void closeUiDocumentsOf(const IDocument* document);
void destroyAllDocuments();
void restartUiIds();
void restartElementIds();
void resetTransactions();
// Ends the document's groups and transactions: it goes.
void forgetTransactionsOf(const IDocument* document);
// Closes every UI view that shows the model view (it is about to go), raising the events.
void closeUiViewsShowing(const IModelView* modelView);
void unregisterAllCommands();
void resetProgress();
void resetJournalPopup();

template <class T, class U>
bool contains(const std::vector<T>& list, const U& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

template <class T, class U>
void eraseAll(std::vector<T>& list, const U& value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace olta::sandbox::detail
