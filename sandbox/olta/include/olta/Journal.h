#pragma once
// The journal records what the user did, so that the work can be replayed and compared with the recording.
#include <olta/Any.h>
#include <olta/ICommand.h>
#include <olta/OwnerPtr.h>
#include <olta/WeakReferenceable.h>
#include <string>

namespace olta {

class IJournalCommandData {
public:
    // Empty when the journal cannot make a record now.
    static OwnerPtr<IJournalCommandData> Create();
    virtual ~IJournalCommandData() = default;
    virtual void SetCommandName(const std::wstring& name) = 0;
    virtual const std::wstring& GetCommandName() const = 0;
    virtual void SetParameters(const CommandParameters& parameters) = 0;
    virtual const CommandParameters& GetParameters() const = 0;
};

// A user-interface object and event as the journal hands them to its receiver: an Any holding a QObject*,
// an Any holding a QEvent*.
class IUIObject {
public:
    virtual ~IUIObject() = default;
    virtual Any GetObject() const = 0;
};

class IUIEvent {
public:
    virtual ~IUIEvent() = default;
    virtual Any GetEvent() const = 0;
};

// Asked before the journal records an event or a widget, and before it verifies a widget on replay.
class IJournalRecordEventReceiver : public WeakReferenceable {
public:
    virtual bool ShouldIgnoreRecordQEvent(const IUIObject* uiObject, const IUIEvent* uiEvent) = 0;
    virtual bool ShouldIgnoreRecordQWidget(const IUIObject* uiObject) = 0;
    virtual bool ShouldIgnoreVerifyQWidget(const IUIObject* uiObject) = 0;
    virtual bool ShouldIgnoreRecordPopup() = 0;
};

class JournalUtils {
public:
    // Both take the record; a command with command data is recorded when it starts.
    static bool RecordCommand(OwnerPtr<IJournalCommandData> data);
    static bool StartRecordCommand(OwnerPtr<IJournalCommandData> data);
    static bool IsInReplay();
    static bool RegisterJournalRecordEventReceiver(IJournalRecordEventReceiver* receiver);
    static bool UnregisterJournalRecordEventReceiver(IJournalRecordEventReceiver* receiver);
};

} // namespace olta
