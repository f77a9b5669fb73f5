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

bool record(OwnerPtr<IJournalCommandData> data, bool started)
{
    if (!data)
        return false;
    state().journalRecords.push_back({data->GetCommandName(), data->GetParameters(), started});
    sandbox::detail::account(L"journal " + data->GetCommandName());
    return true;
}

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
        if (object && event && object->isWidgetType() && isRecordedType(event->type()))
            offer(object, event);
        return false;
    }

private:
    static void offer(QObject* object, QEvent* event)
    {
        const sandbox::UIObject uiObject{Any(object)};
        const sandbox::UIEvent uiEvent{Any(event)};
        // A receiver may unregister itself (or another) while it is asked.
        const std::vector<IJournalRecordEventReceiver*> receivers = state().journalReceivers;
        for (IJournalRecordEventReceiver* receiver : receivers) {
            if (!sandbox::detail::contains(state().journalReceivers, receiver))
                continue;
            if (receiver->ShouldIgnoreRecordQEvent(&uiObject, &uiEvent) ||
                receiver->ShouldIgnoreRecordQWidget(&uiObject))
                return;
        }
        state().uiEventRecords.push_back(
            {object->objectName().toStdString(), object->metaObject()->className(), static_cast<int>(event->type())});
    }
};

QPointer<UiRecorder>& uiRecorder()
{
    static auto* s_recorder = new QPointer<UiRecorder>;
    return *s_recorder;
}

} // namespace

OwnerPtr<IJournalCommandData> IJournalCommandData::Create()
{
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
    if (!receiver || sandbox::detail::contains(receivers, receiver))
        return false;
    receivers.push_back(receiver);
    state().subscriptionChanges.push_back({"+JournalReceiver", receiver});
    return true;
}

bool JournalUtils::UnregisterJournalRecordEventReceiver(IJournalRecordEventReceiver* receiver)
{
    auto& receivers = state().journalReceivers;
    if (!receiver || !sandbox::detail::contains(receivers, receiver))
        return false;
    sandbox::detail::eraseAll(receivers, receiver);
    state().subscriptionChanges.push_back({"-JournalReceiver", receiver});
    return true;
}

namespace sandbox {

void setUiRecording(bool on)
{
    QPointer<UiRecorder>& recorder = uiRecorder();
    QCoreApplication* application = QCoreApplication::instance();
    if (on && !recorder && application) {
        recorder = new UiRecorder;
        application->installEventFilter(recorder);
    } else if (!on && recorder) {
        if (application)
            application->removeEventFilter(recorder);
        delete recorder.data();
    }
}

} // namespace sandbox
} // namespace olta
