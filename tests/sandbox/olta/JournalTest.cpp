/*
 * Checks the journal's two kinds of record: commands handed over in code, and user events sent to
 * widgets. Commands go through JournalUtils and are read back with journalRecords(). Events are
 * recorded only while UI recording is on, and the registered receivers are asked first whether to
 * leave one out; what remains is read with uiEventRecords(). The journal keeps plain pointers to
 * receivers that the tests own, and a receiver may take itself or another off the list while it is
 * being asked.
 */
#include "OltaSandboxTest.h"

#include <olta/Journal.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <string>
#include <vector>

namespace {

using namespace olta::sandbox;
using olta::JournalUtils;

class JournalTest : public olta::test::OltaSandboxTest {};

// Passes an empty owner on when creation fails, so a test can hand the result straight to the
// journal and see it refused.
olta::OwnerPtr<olta::IJournalCommandData> commandData(const std::wstring& name, const olta::CommandParameters& parameters)
{
    olta::OwnerPtr<olta::IJournalCommandData> data = olta::IJournalCommandData::Create();
    if (data) {
        data->SetCommandName(name);
        data->SetParameters(parameters);
    }
    return data;
}

TEST_F(JournalTest, RecordsCommandsItIsGiven)
{
    const olta::CommandParameters parameters = {{L"path", olta::CommandParameterValue(L"C:/模板")}};
    EXPECT_TRUE(JournalUtils::RecordCommand(commandData(L"cmdOpen", parameters)));
    EXPECT_TRUE(JournalUtils::StartRecordCommand(commandData(L"cmdDraw", {})));
    // An empty owner is refused and leaves no record, as the count of two below confirms.
    EXPECT_FALSE(JournalUtils::RecordCommand({}));
    EXPECT_FALSE(JournalUtils::StartRecordCommand({}));

    // While this is on, Create() gives an empty owner, so commandData returns one too and cmdLost
    // never reaches the records.
    setJournalDataCreationFails(true);
    EXPECT_FALSE(olta::IJournalCommandData::Create());
    EXPECT_FALSE(JournalUtils::RecordCommand(commandData(L"cmdLost", {})));
    setJournalDataCreationFails(false);

    const std::vector<JournalRecord>& records = journalRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].commandName, L"cmdOpen");
    EXPECT_EQ(records[0].parameters, parameters);
    // started is what tells a StartRecordCommand record from a RecordCommand one.
    EXPECT_FALSE(records[0].started);
    EXPECT_EQ(records[1].commandName, L"cmdDraw");
    EXPECT_TRUE(records[1].started);

    EXPECT_FALSE(JournalUtils::IsInReplay());
    setInReplay(true);
    EXPECT_TRUE(JournalUtils::IsInReplay());
}

// Leaves out the widget of one name, and keeps what it was shown so that the wrapped values can be checked.
class Receiver : public olta::IJournalRecordEventReceiver {
public:
    // Without an argument the name to leave out is empty, which equals the object name of an
    // unnamed widget; widgets used with a default receiver therefore need a name.
    explicit Receiver(QString ignored = {}) : m_ignored(std::move(ignored)) {}
    bool ShouldIgnoreRecordQEvent(const olta::IUIObject* uiObject, const olta::IUIEvent* uiEvent) override
    {
        // The wrappers carry the Qt pointers as QObject* and QEvent*, so the casts name these base
        // types and not QWidget or the concrete event class.
        auto* object = olta::any_cast<QObject*>(uiObject->GetObject());
        auto* event = olta::any_cast<QEvent*>(uiEvent->GetEvent());
        // Name and type are copied because the event lives on the sender's stack and is gone when
        // the test looks at the list.
        offered.push_back({object->objectName().toStdString(), event->type()});
        // Nothing is left out here; that decision is made by the widget's name in
        // ShouldIgnoreRecordQWidget.
        return false;
    }
    bool ShouldIgnoreRecordQWidget(const olta::IUIObject* uiObject) override
    {
        return olta::any_cast<QObject*>(uiObject->GetObject())->objectName() == m_ignored;
    }
    bool ShouldIgnoreVerifyQWidget(const olta::IUIObject*) override { return false; }
    bool ShouldIgnoreRecordPopup() override { return false; }

    std::vector<std::pair<std::string, QEvent::Type>> offered;

private:
    QString m_ignored;
};

TEST_F(JournalTest, ReceiversAreKeptInOrderOnce)
{
    Receiver first, second;
    EXPECT_TRUE(JournalUtils::RegisterJournalRecordEventReceiver(&first));
    EXPECT_TRUE(JournalUtils::RegisterJournalRecordEventReceiver(&second));
    EXPECT_FALSE(JournalUtils::RegisterJournalRecordEventReceiver(&first));
    EXPECT_FALSE(JournalUtils::RegisterJournalRecordEventReceiver(nullptr));
    // The list keeps the order of registration, and the refused second registration of first
    // neither moves nor repeats it.
    EXPECT_EQ(journalReceivers(), (std::vector<olta::IJournalRecordEventReceiver*>{&first, &second}));

    EXPECT_TRUE(JournalUtils::UnregisterJournalRecordEventReceiver(&first));
    EXPECT_FALSE(JournalUtils::UnregisterJournalRecordEventReceiver(&first));
    EXPECT_FALSE(JournalUtils::UnregisterJournalRecordEventReceiver(nullptr));
    EXPECT_EQ(journalReceivers(), (std::vector<olta::IJournalRecordEventReceiver*>{&second}));
}

// Sends three events that the journal records and one, Enter, that it does not. sendEvent delivers
// at once and does not take ownership, so the events can live on the stack and the records are
// complete on return.
void sendUserEvents(QWidget& widget)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QFocusEvent focus(QEvent::FocusIn);
    QEvent unrecorded(QEvent::Enter);
    QCoreApplication::sendEvent(&widget, &press);
    QCoreApplication::sendEvent(&widget, &key);
    QCoreApplication::sendEvent(&widget, &focus);
    QCoreApplication::sendEvent(&widget, &unrecorded);
}

TEST_F(JournalTest, UiRecordingRecordsUserEventsThatNoReceiverLeavesOut)
{
    QWidget kept;
    kept.setObjectName(QStringLiteral("test.kept"));
    QWidget ignored;
    ignored.setObjectName(QStringLiteral("test.ignored"));
    Receiver receiver(QStringLiteral("test.ignored"));
    JournalUtils::RegisterJournalRecordEventReceiver(&receiver);

    sendUserEvents(kept);
    EXPECT_TRUE(uiEventRecords().empty()) << "recording is off";

    setUiRecording(true);
    // Of the four rounds of events only the two sent while recording is on count. Each offers
    // three events to the receiver, 6 in all, and the three for the ignored widget are then left
    // out, which leaves 3 records.
    sendUserEvents(kept);
    sendUserEvents(ignored);
    setUiRecording(false);
    sendUserEvents(kept);

    const std::vector<int> recordedTypes = {QEvent::MouseButtonPress, QEvent::KeyPress, QEvent::FocusIn};
    ASSERT_EQ(uiEventRecords().size(), recordedTypes.size());
    for (std::size_t i = 0; i < recordedTypes.size(); ++i) {
        EXPECT_EQ(uiEventRecords()[i].objectName, "test.kept");
        EXPECT_EQ(uiEventRecords()[i].className, "QWidget");
        EXPECT_EQ(uiEventRecords()[i].eventType, recordedTypes[i]);
    }
    // The receiver saw both widgets' events, as the Qt object and event themselves.
    ASSERT_EQ(receiver.offered.size(), 6u);
    // The ignored widget's events are in this list too, so being asked about an event does not
    // mean that it was recorded.
    EXPECT_EQ(receiver.offered[0], (std::pair<std::string, QEvent::Type>{"test.kept", QEvent::MouseButtonPress}));
    EXPECT_EQ(receiver.offered[5], (std::pair<std::string, QEvent::Type>{"test.ignored", QEvent::FocusIn}));
}

TEST_F(JournalTest, RecordsObjectNamesAsUtf8)
{
    for (const char* name : {"test.plain", "视图", "视图 test.1", ""}) {
        SCOPED_TRACE(name);
        // Starts each name with no records, so the single record at index 0 belongs to this round.
        reset();
        QWidget widget;
        widget.setObjectName(QString::fromUtf8(name));
        setUiRecording(true);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
        // No receiver is registered here, and the event is recorded all the same.
        QCoreApplication::sendEvent(&widget, &key);
        setUiRecording(false);
        ASSERT_EQ(uiEventRecords().size(), 1u);
        // The record must hold the same bytes that fromUtf8 was given, also for mixed and empty
        // names.
        EXPECT_EQ(uiEventRecords()[0].objectName, name);
    }
}

// Leaves the journal (and takes another receiver along) when it is first asked.
class LeavingReceiver : public Receiver {
public:
    explicit LeavingReceiver(olta::IJournalRecordEventReceiver* alsoGone = nullptr) : m_alsoGone(alsoGone) {}
    bool ShouldIgnoreRecordQEvent(const olta::IUIObject* uiObject, const olta::IUIEvent* uiEvent) override
    {
        // Unregisters before it answers, so the list changes while the journal is still going
        // through it.
        JournalUtils::UnregisterJournalRecordEventReceiver(this);
        if (m_alsoGone)
            JournalUtils::UnregisterJournalRecordEventReceiver(m_alsoGone);
        // The base class still notes the event, so offered counts how often this receiver was
        // asked.
        return Receiver::ShouldIgnoreRecordQEvent(uiObject, uiEvent);
    }

private:
    // Not owned; the receiver behind it must still exist when the first event arrives.
    olta::IJournalRecordEventReceiver* m_alsoGone;
};

TEST_F(JournalTest, AReceiverThatLeavesWhileAskedIsAskedNoMore)
{
    QWidget widget;
    widget.setObjectName(QStringLiteral("test.widget"));
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    setUiRecording(true);

    // Alone, it is asked about the event it leaves during, and never again.
    LeavingReceiver alone;
    JournalUtils::RegisterJournalRecordEventReceiver(&alone);
    // The first event is noted while the receiver leaves, the second finds no receiver: two
    // events, one entry.
    QCoreApplication::sendEvent(&widget, &key);
    QCoreApplication::sendEvent(&widget, &key);
    EXPECT_EQ(alone.offered.size(), 1u);

    // One that takes the next receiver along: that one is not asked about the same event.
    Receiver next;
    LeavingReceiver first(&next);
    // This one must be registered ahead of next; the other way round, next would be asked about
    // the first event before anyone removed it.
    JournalUtils::RegisterJournalRecordEventReceiver(&first);
    JournalUtils::RegisterJournalRecordEventReceiver(&next);
    QCoreApplication::sendEvent(&widget, &key);
    QCoreApplication::sendEvent(&widget, &key);
    EXPECT_EQ(first.offered.size(), 1u);
    EXPECT_TRUE(next.offered.empty());
    setUiRecording(false);
    // Two events in each half make four. Leaving during the question must not cost the event its
    // record.
    EXPECT_EQ(uiEventRecords().size(), 4u) << "no receiver left any event out";
}

} // namespace
