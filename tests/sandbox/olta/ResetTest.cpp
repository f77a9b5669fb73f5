/*
 * Fills the sandbox with records, registrations, open documents and failure switches, calls
 * reset() once, and then checks through the public olta calls that the state is back at its start.
 * The order of the filling matters: what needs a working service or an open view runs before the
 * switches that take those away. After the checks the test opens a document again, to show that
 * the sandbox is usable and not merely empty.
 */
#include "OltaSandboxTest.h"

#include <olta/DebugMessageMgr.h>
#include <olta/IApplication.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/Journal.h>
#include <olta/TranslatorManager.h>
#include <olta/sandbox/Control.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

using namespace olta::sandbox;

class OltaResetTest : public olta::test::OltaSandboxTest {};

// Has nothing ignored. The test needs it only as a registered pointer that reset() must drop from
// the receivers.
class QuietReceiver : public olta::IJournalRecordEventReceiver {
public:
    bool ShouldIgnoreRecordQEvent(const olta::IUIObject*, const olta::IUIEvent*) override { return false; }
    bool ShouldIgnoreRecordQWidget(const olta::IUIObject*) override { return false; }
    bool ShouldIgnoreVerifyQWidget(const olta::IUIObject*) override { return false; }
    bool ShouldIgnoreRecordPopup() override { return false; }
};

// Stands in the list of close handlers so that reset() has one to remove; its answers play no part
// in the checks.
class Concerned : public olta::IUiDocumentCloseHandler {
public:
    bool IsConcerned(const olta::IUiDocument*) const override { return true; }
    bool AllowsClose(const olta::IUiDocument*) override { return true; }
    bool ContinueAsking() const override { return false; }
};

TEST_F(OltaResetTest, ForgetsEveryRecordSwitchAndTable)
{
    QWidget widget;
    widget.setObjectName(QStringLiteral("test.widget"));
    QuietReceiver receiver;
    Concerned handler;

    // Fill everything a test can leave behind.
    olta::DebugMessageMgr::ShowDebugWarn("f.cpp", 1, "f", L"w", L"", L"");
    olta::DumpAssertToLog("false", "f.cpp", 2, "f");
    loadTranslationTable(L"Kest", {{L"Open", L"打开"}});
    olta::TranslatorManager::Translate(L"Kest", L"Open");
    registerCommand(L"cmdKept");
    olta::ICommandManager::Get()->SendCommand(L"cmdKept");
    setCurrentAction(olta::MakeOwner<TestAction>(L"cmdKept", L"prompt"));
    olta::JournalUtils::RecordCommand(olta::IJournalCommandData::Create());
    olta::JournalUtils::RegisterJournalRecordEventReceiver(&receiver);
    setUiRecording(true);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &key);
    // Without this check the empty list after reset() would prove nothing, since the key event
    // might not have been recorded at all.
    ASSERT_EQ(uiEventRecords().size(), 1u);
    setCommandLineArguments({L"--x"});
    olta::IApplication::Get()->GetCommandLineArguments();
    addCloseHandler(&handler);
    Document* document = createDocument(L"d");
    openUiDocument(document, document->addModelView(L"v", olta::BuiltInViewType::Plan, L"p"));
    // The QPointer turns null when the widget is destroyed, which lets the test see the widget's
    // end without touching a dangling pointer. The view has id 1 as the first one opened.
    QPointer<QWidget> view = widgetOf(olta::IUiDocumentViewManager::Get()->GetUiViewById(1));
    setAssertEnabled(true);
    // From here on only switches are set. They come last because the document manager, the view
    // manager and the opening of UI documents used above would no longer answer.
    setInReplay(true);
    setJournalDataCreationFails(true);
    setCanvasAbsent(true);
    setCanvasOptionAbsent(true);
    setRefused(Request::OpenUiDocument, true);
    for (Service service : {Service::Application, Service::DocumentManager, Service::UiDocumentViewManager,
                            Service::UiManager, Service::UiEditModeManager, Service::Selection,
                            Service::CommandManager})
        setServiceAbsent(service, true);
    setEventSourceAbsent(EventSourceKind::UiView, true);

    reset();

    EXPECT_TRUE(warnings().empty());
    EXPECT_TRUE(assertions().empty());
    EXPECT_TRUE(translations().empty());
    // A text without a translation comes back unchanged, so getting the source text shows that the
    // loaded table is gone.
    EXPECT_EQ(olta::TranslatorManager::Translate(L"Kest", L"Open"), L"Open");
    EXPECT_TRUE(commandCalls().size() == 0 && commandsExecuted().empty());
    EXPECT_TRUE(journalRecords().empty());
    EXPECT_TRUE(journalReceivers().empty());
    EXPECT_TRUE(uiEventRecords().empty());
    // This has to be read before the test asks for the arguments again further down, as that call
    // is counted too.
    EXPECT_EQ(platformCalls().commandLineArgumentReads, 0);
    EXPECT_EQ(olta::IActionManager::CurrentAction(), nullptr);
    EXPECT_TRUE(view.isNull());
    EXPECT_FALSE(olta::IsAssertEnabled());
    EXPECT_FALSE(olta::JournalUtils::IsInReplay());
    // Creation succeeds again, so the switch that made it fail is off.
    EXPECT_TRUE(olta::IJournalCommandData::Create());

    ASSERT_NE(olta::ICommandManager::Get(), nullptr);
    EXPECT_EQ(olta::ICommandManager::Get()->FindCommand(L"cmdKept"), nullptr);
    ASSERT_NE(olta::IApplication::Get(), nullptr);
    EXPECT_TRUE(olta::IApplication::Get()->GetCommandLineArguments().empty());
    ASSERT_NE(olta::IUiManager::Get(), nullptr);
    EXPECT_NE(olta::IUiManager::Get()->GetUiEditModeManager(), nullptr);
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(manager->GetUiViewEvent(), nullptr);
    EXPECT_TRUE(manager->GetUiDocumentCloseHandlers().empty());
    EXPECT_TRUE(manager->GetAllUiDocuments().empty());

    // Recording is off again, and views get a canvas.
    QCoreApplication::sendEvent(&widget, &key);
    EXPECT_TRUE(uiEventRecords().empty());
    Document* again = createDocument(L"again");
    ASSERT_NE(openUiDocument(again, again->addModelView(L"v", olta::BuiltInViewType::Plan, L"p")), nullptr);
    // The new view is found under id 1 once more, so the numbering has started over. Its canvas
    // and canvas option show that both absence switches are off.
    ASSERT_NE(manager->GetUiViewById(1)->GetCanvas(), nullptr);
    EXPECT_NE(manager->GetUiViewById(1)->GetCanvas()->GetCanvasOption(), nullptr);
}

} // namespace
