// The journal: command records, its receivers, and the recording of user-interface events.
#include "SandboxState.h"

#include <olta/Journal.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>

namespace olta {

namespace {

using sandbox::detail::state;

// Holds its own copies of the name and the parameters, so the caller may change or drop the
// originals after setting them.
class JournalCommandData final : public IJournalCommandData {
public:
    void SetCommandName(const std::wstring& name) override { m_name = name; }
    const std::wstring& GetCommandName() const override { return m_name; }
    void SetParameters(const CommandParameters& parameters) override { m_parameters = parameters; }
    const CommandParameters& GetParameters() const override { return m_parameters; }

private:
    std::wstring m_name;
    CommandParameters m_parameters;
};

// Shared by both record calls; the started flag tells their entries apart. It takes ownership, so
// the data is destroyed after its contents are copied, and null data returns false and leaves no
// trace.
bool record(OwnerPtr<IJournalCommandData> data, bool started)
{
    if (!data)
        return false;
    sandbox::detail::keep(state().journalRecords,
                          sandbox::JournalRecord{data->GetCommandName(), data->GetParameters(), started});
    // The text is the same for started and plain records: a command named X gives "journal X" in
    // both cases.
    sandbox::detail::account(L"journal " + data->GetCommandName());
    return true;
}

// Mouse buttons, keys and focus changes count; frequent events such as moves, paints and timers
// drop out here before any receiver is asked.
bool isRecordedType(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        return true;
    default:
        return false;
    }
}

// Watches every event the application delivers; it never stops one.
class UiRecorder final : public QObject {
public:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        // The cheap tests come first, since the filter sees every event of the application.
        // Objects that are not widgets are passed over.
        if (object && event && object->isWidgetType() && isRecordedType(event->type()))
            offer(object, event);
        // False lets the event travel on to its target.
        return false;
    }

private:
    // Asks the receivers whether to leave the event out, and records it if none objects. An event
    // that visits several widgets comes here once for each.
    static void offer(QObject* object, QEvent* event)
    {
        // Both wrappers live on the stack for this one call, so a receiver must not keep their
        // addresses.
        const sandbox::UIObject uiObject{Any(object)};
        const sandbox::UIEvent uiEvent{Any(event)};
        // A receiver may unregister itself (or another) while it is asked. The journal asks at every widget an
        // event visits, so the one receiver that is usual is asked without a copy of the list.
        const std::vector<IJournalRecordEventReceiver*>& registered = state().journalReceivers;
        // The list is not read again after the receiver is asked, so it may unregister itself
        // without harm to this branch.
        if (registered.size() == 1) {
            if (leavesOut(registered.front(), uiObject, uiEvent))
                return;
        } else {
            const std::vector<IJournalRecordEventReceiver*> receivers = registered;
            for (IJournalRecordEventReceiver* receiver : receivers) {
                // Checked against the live list: if the first receiver unregisters the second, the
                // copy still holds the second, which may be gone already. One registered meanwhile
                // is first asked at the next event.
                if (sandbox::detail::contains(state().journalReceivers, receiver) &&
                    leavesOut(receiver, uiObject, uiEvent))
                    return;
            }
        }
        // Nothing kept: the record is not even made.
        if (state().recordLimit == 0) {
            // Drops what was kept before the limit was lowered to 0.
            state().uiEventRecords.clear();
            return;
        }
        const QMetaObject* metaObject = object->metaObject();
        // Names and type are copied as values, so the record does not depend on the widget or the
        // event afterwards.
        sandbox::detail::keep(state().uiEventRecords,
                              sandbox::UiEventRecord{utf8(object->objectName()),
                                                     metaObject ? metaObject->className() : "",
                                                     static_cast<int>(event->type())});
    }

    static bool leavesOut(IJournalRecordEventReceiver* receiver, const sandbox::UIObject& uiObject,
                          const sandbox::UIEvent& uiEvent)
    {
        // The event is asked about first; the question about the widget follows only if the
        // receiver did not ignore the event.
        return receiver->ShouldIgnoreRecordQEvent(&uiObject, &uiEvent) || receiver->ShouldIgnoreRecordQWidget(&uiObject);
    }

    // As toStdString; object names are mostly plain ASCII, which needs no conversion buffer.
    static std::string utf8(const QString& text)
    {
        // One byte for each UTF-16 unit, which is the right size only while all units are ASCII.
        std::string ascii(static_cast<std::size_t>(text.size()), '\0');
        for (int i = 0; i < text.size(); ++i) {
            const char16_t unit = text.at(i).unicode();
            // The first unit outside ASCII abandons the buffer and converts the whole text. "ok"
            // stays on the short path with 2 bytes; "é" is 0xE9 and takes the full conversion,
            // which also gives 2 bytes.
            if (unit >= 0x80)
                return text.toStdString();
            ascii[static_cast<std::size_t>(i)] = static_cast<char>(unit);
        }
        return ascii;
    }
};

// A QPointer turns null when its object is deleted, so setUiRecording can tell from it whether a
// recorder exists.
QPointer<UiRecorder>& uiRecorder()
{
    static auto* s_recorder = new QPointer<UiRecorder>;
    return *s_recorder;
}

} // namespace

OwnerPtr<IJournalCommandData> IJournalCommandData::Create()
{
    // The switch lets a test see how callers cope with an empty owner.
    if (state().journalDataCreationFails)
        return {};
    return OwnerPtr<IJournalCommandData>(MakeOwner<JournalCommandData>());
}

bool JournalUtils::RecordCommand(OwnerPtr<IJournalCommandData> data) { return record(std::move(data), false); }

bool JournalUtils::StartRecordCommand(OwnerPtr<IJournalCommandData> data) { return record(std::move(data), true); }

bool JournalUtils::IsInReplay() { return state().inReplay; }

bool JournalUtils::RegisterJournalRecordEventReceiver(IJournalRecordEventReceiver* receiver)
{
    auto& receivers = state().journalReceivers;
    // A receiver is listed once, so it is asked once for each visit. A refused call records no
    // subscription change.
    if (!receiver || sandbox::detail::contains(receivers, receiver))
        return false;
    // The pointer is borrowed: the receiver must be unregistered before it is destroyed.
    receivers.push_back(receiver);
    sandbox::detail::keep(state().subscriptionChanges, sandbox::SubscriptionChange{"+JournalReceiver", receiver});
    return true;
}

bool JournalUtils::UnregisterJournalRecordEventReceiver(IJournalRecordEventReceiver* receiver)
{
    auto& receivers = state().journalReceivers;
    // Null or a receiver that is not listed returns false, again without a recorded change.
    if (!receiver || !sandbox::detail::contains(receivers, receiver))
        return false;
    sandbox::detail::eraseAll(receivers, receiver);
    sandbox::detail::keep(state().subscriptionChanges, sandbox::SubscriptionChange{"-JournalReceiver", receiver});
    return true;
}

namespace sandbox {

// Repeating a call with the same value changes nothing. Switching on before the application object
// exists has no effect and is not remembered, so it must be called again afterwards.
void setUiRecording(bool on)
{
    QPointer<UiRecorder>& recorder = uiRecorder();
    QCoreApplication* application = QCoreApplication::instance();
    if (on && !recorder && application) {
        // The recorder has no parent, so the application does not delete it; the branch below
        // does.
        recorder = new UiRecorder;
        application->installEventFilter(recorder);
    } else if (!on && recorder) {
        if (application)
            application->removeEventFilter(recorder);
        // Deleting it also clears the QPointer, so a later call can install a new recorder. This
        // happens even when the application is already gone.
        delete recorder.data();
    }
}

} // namespace sandbox
} // namespace olta
