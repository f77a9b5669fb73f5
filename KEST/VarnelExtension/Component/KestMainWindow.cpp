/*
 * Hosts the application's main window and turns notification-center and platform events into
 * work-stage changes, commands and configuration answers. KestMainWindow is a thin front: the work
 * sits in KestMainWindowImpl, which it owns through m_impl, and the static access points find it
 * through s_registeredWindow. Construction ends in the Startup stage, and Initialize then sets the
 * font and moves to Welcome. Later stages follow events: a user-interface document event of type 0
 * leads to Working, application event 3 to Closing. Edit-mode prompts take another route, in which
 * ApplyOrCancel keeps a stack, hears the canvas's answer on channel 1 and runs the top entry's
 * command.
 */
#include "KestMainWindow.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "KestCommandCall.h"
#include "KestDebug.h"
#include "KestDisplayManager.h"
#include "KestExtensionUtils.h"
#include "KestJournalRecordEventReceiver.h"
#include "KestUiDocUtils.h"

#include <kest/AppearanceSetting.h>
#include <kest/DynamicPanel.h>
#include <kest/EventArgs.h>
#include <kest/GraphicsCanvas.h>
#include <kest/IWelcomePanelEventHandler.h>
#include <kest/MainToolbar.h>
#include <kest/NotificationCenter.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <olta/Any.h>
#include <olta/BehaviorConfig.h>
#include <olta/ICommand.h>
#include <olta/IApplication.h>
#include <olta/IDocument.h>
#include <olta/ISelection.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/IUiManager.h>
#include <olta/Journal.h>
#include <olta/StringUtil.h>
#include <olta/UniqueString.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QWidget>
#include <list>

namespace kest {

namespace {

// Not an owner. The first window's constructor sets it and only that window's destructor clears
// it, so a second window built meanwhile neither replaces nor clears it.
KestMainWindow* s_registeredWindow = nullptr;
// Turns true when a window registers and stays true after that window is gone, so it tells whether
// one was ever registered, not whether one exists now.
bool s_enabled = false;

// Both ids serve twice, as the payloads given to the welcome panel's buttons and as the values a
// click is compared with.
const wchar_t* const s_newProjectCommand = L"zvNewProjectCmd";
const wchar_t* const s_openProjectCommand = L"zvOpenProjectCmd";

// Building a std::wstring from a null pointer is undefined behaviour, so a null path becomes an
// empty string here.
std::wstring textOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

// A platform event source; null, with a warning naming what is missing, when the service or its source is absent.
// The warning names the caller, the function that joins or leaves the source.
template <class Service, class Source>
Source* eventSource(const char* caller, Service* service, Source* (Service::*sourceOf)(),
                    const wchar_t* serviceMissing, const wchar_t* sourceMissing)
{
    if (!service) {
        KEST_WARN_AS(caller, serviceMissing);
        return nullptr;
    }
    // The getter comes in as a pointer to member function, so this one body serves four services
    // and the template deduces both types from the arguments.
    Source* source = (service->*sourceOf)();
    if (!source)
        KEST_WARN_AS(caller, sourceMissing);
    // May be null. The callers test it before Add or Delete, so an absent source costs only that
    // one subscription.
    return source;
}

olta::IApplicationEvent* applicationEventSource(const char* caller)
{
    return eventSource(caller, olta::IApplication::Get(), &olta::IApplication::GetApplicationEvent,
                       L"pApplication为空", L"pApplicationEvent为空");
}

olta::IDocumentEvent* documentEventSource(const char* caller)
{
    return eventSource(caller, olta::IDocumentManager::Get(), &olta::IDocumentManager::GetDocumentEvent,
                       L"pDocumentManager为空", L"pDocumentEvent为空");
}

olta::IUiDocumentEvent* uiDocumentEventSource(const char* caller)
{
    return eventSource(caller, olta::IUiDocumentViewManager::Get(),
                       &olta::IUiDocumentViewManager::GetUiDocumentEvent, L"pUIDocViewManager为空",
                       L"pUiDocumentEvent为空");
}

olta::ISelectionChangeEvent* selectionChangeEventSource(const char* caller)
{
    return eventSource(caller, olta::ISelection::Get(), &olta::ISelection::GetSelectionChangeEvent,
                       L"pSelection为空", L"pSelectionChangeEvent为空");
}

struct ApplyOrCancelEntry {
    std::wstring prompt;
    std::wstring applyCommandId;
    std::wstring cancelCommandId;

    // All three strings count: the same prompt text with another cancel command is a different
    // entry and is pushed on its own.
    friend bool operator==(const ApplyOrCancelEntry& a, const ApplyOrCancelEntry& b)
    {
        return a.prompt == b.prompt && a.applyCommandId == b.applyCommandId && a.cancelCommandId == b.cancelCommandId;
    }
};

// The stack of prompts that the platform asks the canvas to show while an edit mode runs; its top is last and
// is the one the canvas shows. The canvas's OK and Cancel run the top's commands.
class ApplyOrCancel : public INotificationCenterEventHandler {
public:
    ApplyOrCancel()
    {
        if (NotificationCenter* center = NotificationCenter::get())
            center->subscribe(NotificationChannel1, this);
    }
    ~ApplyOrCancel() override
    {
        if (NotificationCenter* center = NotificationCenter::get())
            center->unsubscribe(NotificationChannel1, this);
    }

    // Only a repeat of the current top is dropped. Pushing A, A leaves one entry, which a single
    // pop removes, while pushing A, B, A leaves three.
    void pushApplyOrCancel(const ApplyOrCancelEntry& entry)
    {
        if (!m_stack.empty() && m_stack.back() == entry)
            return;
        // The stack changes with or without a canvas, so the entries stay right and a later push
        // or pop can show the proper prompt once there is a canvas.
        GraphicsCanvas* canvas = GraphicsCanvas::get();
        if (canvas)
            canvas->hideOkCancelButtons();
        else
            KEST_WARN(L"pGraphicsCanvas为空");
        m_stack.push_back(entry);
        if (canvas)
            canvas->showOkCancelButtons(m_stack.back().prompt);
    }

    void popApplyOrCancel()
    {
        // Popping an empty stack does nothing, so a surplus hide request is tolerated.
        if (m_stack.empty())
            return;
        GraphicsCanvas* canvas = GraphicsCanvas::get();
        if (canvas)
            canvas->hideOkCancelButtons();
        else
            KEST_WARN(L"pGraphicsCanvas为空");
        // With A below B, the buttons of B are already hidden at this point; B is removed and the
        // prompt of A is shown again. After the last entry the canvas is left without buttons.
        m_stack.pop_back();
        if (canvas && !m_stack.empty())
            canvas->showOkCancelButtons(m_stack.back().prompt);
    }

    void onEvent(INotificationCenterEventArgs* args) override
    {
        // The kind asked for and the class in the cast must belong together, because static_cast
        // checks nothing at run time. Channel 1 also carries the events that KestMainWindowImpl
        // handles, so a null result is normal and is passed over.
        auto* answer = args ? static_cast<OkCancelEventArgs*>(args->QueryObject(OkCancelEventArgs::ClassType()))
                            : nullptr;
        if (!answer)
            return;
        // This class shows the buttons only for an entry it holds, so an answer with an empty
        // stack means that canvas and stack have come apart.
        if (m_stack.empty()) {
            KEST_ASSERT_FALSE();
            return;
        }
        // A copy: the command may hide the prompt, which pops the entry.
        const ApplyOrCancelEntry top = m_stack.back();
        // Answering does not pop the entry. It stays on top until popApplyOrCancel runs, so one
        // prompt can be answered more than once.
        processCommand(answer->isOk() ? top.applyCommandId : top.cancelCommandId);
    }

    static void processCommand(const std::wstring& commandId);

private:
    std::list<ApplyOrCancelEntry> m_stack;
};

// Runs one command and then brings the current view's prompt text up to date. Being static, it
// does not touch the stack, which the command itself may change.
void ApplyOrCancel::processCommand(const std::wstring& commandId)
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands) {
        KEST_WARN(L"pCommandManager为空");
        return;
    }
    // Looked up first, so that an unregistered id is reported by its text and nothing is sent.
    if (!commands->FindCommand(commandId)) {
        KEST_WARN(L"无法找到字符串对应的注册命令：" + commandId);
        return;
    }
    // A command that throws ends like one the platform refused: the view's prompt still follows what runs.
    detail::sendCommandWithParameters(KEST_FUNCTION_NAME(), commandId, olta::CommandParameters());

    // The document, action and view are asked for only after the command has run, since it may
    // have closed or replaced any of them.
    olta::IUiDocumentViewManager* views = olta::IUiDocumentViewManager::Get();
    if (!views) {
        KEST_WARN(L"pUIDocViewManager为空");
        return;
    }
    // Having no document open is an ordinary outcome, so this return gives no warning, unlike the
    // others around it.
    if (!views->GetCurrentUiDocument())
        return;
    olta::IAction* action = olta::IActionManager::CurrentAction();
    if (!action) {
        KEST_WARN(L"ctionManager::CurrentAction()==nullptr：" + commandId);
        return;
    }
    olta::IUiView* view = views->GetCurrentUiView();
    if (!view) {
        KEST_WARN(L"pUiView==nullptr：" + commandId);
        return;
    }
    // The view's prompt follows the action that runs now.
    view->ApplyActionText(action->GetTextForView());
}

// The commit tool is built before the cancel tool.
KestButtonDefinition s_commitEditModeTool(L"jaqCmdAgentCommitEditMode", false, false, KEST_TR(L"完成").c_str(),
                                          KEST_TR(L"完成").c_str(), L":/image/CmdCommitEditMode/");
// Both tools are static objects of one file, which are constructed in the order of their
// definitions; swapping the two would swap the build order. enterEditMode and leaveEditMode later
// change only their command ids.
KestButtonDefinition s_cancelEditModeTool(L"jaqCmdAgentCancelEditMode", false, false, KEST_TR(L"取消").c_str(),
                                          KEST_TR(L"取消").c_str(), L":/image/CmdCancelEditMode/");

} // namespace

// Defined here only: the window's header names it for its owner pointer, nothing else does.
class KestMainWindowImpl : public INotificationCenterEventHandler,
                           public olta::IApplicationEventHandler,
                           public olta::IDocumentEventHandler,
                           public olta::IUiDocumentEventHandler,
                           public olta::ISelectionChangeEventHandler,
                           public IWelcomePanelEventHandler {
public:
    KestMainWindowImpl(const wchar_t* configurationsDirectory, const wchar_t* secondPath,
                       const wchar_t* productDirectory);
    ~KestMainWindowImpl() override;

    void onEvent(INotificationCenterEventArgs* args) override;
    virtual void changeViewBackground(const olta::Color& color);
    void On(olta::IApplicationEventArgs* args) override;
    void On(olta::IDocumentEventArgs* args) override;
    void On(olta::IUiDocumentEventArgs* args) override;
    void On(olta::ISelectionChangeEventArgs* args) override;

    // These accessors lend pointers without giving up ownership. The constructor creates the parts
    // and only the destructor resets them, so a lent pointer must not outlive this object.
    ApplyOrCancel* prompt() const { return m_prompt.get(); }
    WorkBench* workBench() const { return m_workBench.get(); }
    KestDisplayManager* displayManager() const { return m_displayManager.get(); }

private:
    void onWelcomePanelClicked(const WelcomePanelEventArgs& args);
    void offerProductFile(FileCollectingEventArgs& args, const wchar_t* fileName) const;
    void onWorkStageSwitched(const WorkStagePostSwitchedEventArgs& args);
    static bool isInReplay();

    // Kept without the application directory, which is put in front at each use with no separator
    // added: "/cfg" becomes applicationDirectory() followed by "/cfg".
    std::wstring m_configurationsDirectory;
    std::wstring m_secondPath;
    std::wstring m_productDirectory;
    olta::OwnerPtr<ApplyOrCancel> m_prompt;
    olta::OwnerPtr<WorkBench> m_workBench;
    olta::OwnerPtr<KestJournalRecordEventReceiver> m_journalFilter;
    olta::OwnerPtr<KestDisplayManager> m_displayManager;
    // The payloads hold a std::wstring, not the bare pointer, because onWelcomePanelClicked casts
    // to exactly that type and a stored pointer would make the cast throw.
    olta::Any m_newDocumentPayload{std::wstring(s_newProjectCommand)};
    olta::Any m_openLocalDocumentPayload{std::wstring(s_openProjectCommand)};
};

KestMainWindowImpl::KestMainWindowImpl(const wchar_t* configurationsDirectory, const wchar_t* secondPath,
                                       const wchar_t* productDirectory)
    : m_configurationsDirectory(textOf(configurationsDirectory)),
      m_secondPath(textOf(secondPath)),
      m_productDirectory(textOf(productDirectory))
{
    // The order is the platform's and the framework's expectation: every subscriber is in place before the
    // work bench initialises, and the prompt hears channel 1 first.
    m_prompt = olta::MakeOwner<ApplyOrCancel>();
    m_workBench = olta::MakeOwner<WorkBench>();
    m_journalFilter = olta::MakeOwner<KestJournalRecordEventReceiver>();
    m_displayManager = olta::MakeOwner<KestDisplayManager>();
    // This class has six handler bases, so the address of the subscribed base can differ from that
    // of the others. The destructor names the same base, so both calls pass the same pointer.
    if (NotificationCenter* center = NotificationCenter::get())
        center->subscribe(NotificationChannel1, static_cast<INotificationCenterEventHandler*>(this));
    else
        KEST_WARN(L"pNotificationCenter无效");
    if (olta::IApplicationEvent* source = applicationEventSource(KEST_FUNCTION_NAME()))
        source->Add(this);
    if (olta::IDocumentEvent* source = documentEventSource(KEST_FUNCTION_NAME()))
        source->Add(this);
    olta::JournalUtils::RegisterJournalRecordEventReceiver(m_journalFilter.get());
    if (olta::IUiDocumentEvent* source = uiDocumentEventSource(KEST_FUNCTION_NAME()))
        source->Add(this);
    if (olta::ISelectionChangeEvent* source = selectionChangeEventSource(KEST_FUNCTION_NAME()))
        source->Add(this);

    // KestMainWindow::m_impl is still empty while this runs, so code called from here gets null
    // from KestMainWindow::workBench().
    m_workBench->initialize();
    // Only the new-document caption is replaced. The other texts are the panel's own, handed back
    // unchanged, because each call takes them together with the payload that a click later
    // returns.
    if (WelcomePanel* panel = m_workBench->welcomePanel()) {
        panel->setButtonNewDocument(L"新建文档", panel->m_newDocumentDescription, m_newDocumentPayload);
        panel->setButtonOpenLocalDocument(panel->m_openLocalDocumentCaption, panel->m_openLocalDocumentDescription,
                                          m_openLocalDocumentPayload);
    }
}

// Leaves the event sources first and drops the parts afterwards, because the handlers for
// application and user-interface document events use m_workBench without testing it.
KestMainWindowImpl::~KestMainWindowImpl()
{
    if (NotificationCenter* center = NotificationCenter::get())
        center->unsubscribe(NotificationChannel1, static_cast<INotificationCenterEventHandler*>(this));
    if (olta::IApplicationEvent* source = applicationEventSource(KEST_FUNCTION_NAME()))
        source->Delete(this);
    if (olta::IDocumentEvent* source = documentEventSource(KEST_FUNCTION_NAME()))
        source->Delete(this);
    if (olta::IUiDocumentEvent* source = uiDocumentEventSource(KEST_FUNCTION_NAME()))
        source->Delete(this);
    // The journal was given a raw pointer to the filter, so it has to let go of it before the
    // filter is destroyed below.
    olta::JournalUtils::UnregisterJournalRecordEventReceiver(m_journalFilter.get());
    if (olta::ISelectionChangeEvent* source = selectionChangeEventSource(KEST_FUNCTION_NAME()))
        source->Delete(this);
    // The reverse of the order in which the constructor made them, so each part goes before those
    // that were there when it was created.
    m_displayManager.reset();
    m_journalFilter.reset();
    m_workBench.reset();
    m_prompt.reset();
}

// Tries one argument kind after another, and at most one branch runs. For configurations, product
// files and dynamic panels the argument object also carries the reply, so a branch that leaves it
// unchanged gives no answer.
void KestMainWindowImpl::onEvent(INotificationCenterEventArgs* args)
{
    if (!args)
        return;
    if (auto* welcome = static_cast<WelcomePanelEventArgs*>(args->QueryObject(WelcomePanelEventArgs::ClassType()))) {
        onWelcomePanelClicked(*welcome);
    } else if (auto* configurations = static_cast<ConfigurationsEventArgs*>(
                   args->QueryObject(ConfigurationsEventArgs::ClassType()))) {
        if (m_configurationsDirectory.empty())
            KEST_WARN(L"Use the defualt one if the configurations directory is empty!");
        else
            configurations->setConfigurationsDirectory(applicationDirectory() + m_configurationsDirectory);
    } else if (auto* titleBar = static_cast<ProductConfigurationsEventArgs*>(
                   args->QueryObject(ProductConfigurationsEventArgs::ClassType()))) {
        // The two product-file requests are each answered for a single kind, 0 here and 1 for the
        // layout. A request of another kind gets no path from this window.
        if (titleBar->m_kind == 0)
            offerProductFile(*titleBar, L"/MainTitleBar.xml");
    } else if (auto* layout = static_cast<ProductDesktopLayoutConfigurationsEventArgs*>(
                   args->QueryObject(ProductDesktopLayoutConfigurationsEventArgs::ClassType()))) {
        if (layout->m_kind == 1)
            offerProductFile(*layout, L"/Layout.xml");
    } else if (auto* panels = static_cast<GetDynamicPanelEventArgs*>(
                   args->QueryObject(GetDynamicPanelEventArgs::ClassType()))) {
        struct PanelEntry {
            const char* name;
            const wchar_t* caption;
            int itemType;
        };
        // The table keeps untranslated captions; KEST_TR runs in the loop, so translation happens
        // at each request and not once when the table is set up. The last number is cast to
        // EItemType unchecked, so a new row needs a value of that enum.
        static const PanelEntry s_panels[] = {
            {"1st_DynamicPanel", L"选择种类", 29},
            {"2nd_DynamicPanel", L"创建方式", 29},
            {"ActionDialog", L"动态面板 3", 15},
        };
        for (const PanelEntry& entry : s_panels) {
            panels->add(olta::MakeOwner<DynamicPanel>(olta::StringUtil::ToWString(entry.name),
                                                      olta::UniqueString::Find(entry.name, true), KEST_TR(entry.caption),
                                                      static_cast<EItemType>(entry.itemType)));
        }
    } else if (auto* stage = static_cast<WorkStagePostSwitchedEventArgs*>(
                   args->QueryObject(WorkStagePostSwitchedEventArgs::ClassType()))) {
        onWorkStageSwitched(*stage);
    }
}

void KestMainWindowImpl::onWelcomePanelClicked(const WelcomePanelEventArgs& args)
{
    const olta::Any* payload = args.payload();
    if (!payload || payload->empty())
        return;
    // The payload is ours, but the click comes through the framework: a value of another kind must not
    // throw into its dispatch.
    std::wstring commandId;
    try {
        commandId = olta::any_cast<std::wstring>(*payload);
    } catch (const olta::anyimpl::bad_any_cast&) {
        KEST_WARN(L"The payload of the welcome panel is not a command id!");
        return;
    }
    // Past this test only two ids remain, which is why the code after the new-project branch can
    // take the command to be the open-project one.
    if (commandId != s_newProjectCommand && commandId != s_openProjectCommand)
        return;
    if (!olta::ICommandManager::Get()) {
        KEST_WARN(L"pCommandManager为空");
        return;
    }
    if (commandId == s_newProjectCommand) {
        olta::CommandParameters parameters;
        parameters[L"NewWhat"] = olta::CommandParameterValue(L"Project");
        detail::sendCommandWithParameters(KEST_FUNCTION_NAME(), commandId, parameters);
        return;
    }
    // Also after a command that threw: whatever it left open decides the stage.
    detail::sendCommand(KEST_FUNCTION_NAME(), commandId);
    // If the command left no document open, for instance because the user gave up, the bench goes
    // back to Welcome. Otherwise the stage is left to the handler of user-interface document
    // events.
    if (!KestUiDocUtils::GetCurrentUIDoc() && m_workBench)
        m_workBench->setWorkStage(EWorkStage::Welcome);
}

// The file name brings its own leading slash: with "/P" as product directory, "/Layout.xml" gives
// applicationDirectory() followed by "/P/Layout.xml". A file that does not exist is left out
// without a warning, so a product need not supply it.
void KestMainWindowImpl::offerProductFile(FileCollectingEventArgs& args, const wchar_t* fileName) const
{
    const std::wstring path = applicationDirectory() + m_productDirectory + fileName;
    if (olta::FileInfo(path).m_exists)
        args.addFilePath(path);
}

void KestMainWindowImpl::onWorkStageSwitched(const WorkStagePostSwitchedEventArgs& args)
{
    // Taken from the event, so this also works for a switch that arrives before m_impl of the
    // window is set.
    WorkBench* workBench = args.workBench();
    if (!workBench) {
        KEST_WARN(L"Failed to handleEvent!");
        return;
    }
    MainTitleBar* titleBar = workBench->windowTitleBar();
    if (!titleBar || !titleBar->hasProjectDropdown())
        return;
    // Title and dropdown take turns: Working shows the dropdown, Welcome the title. Other stages,
    // such as Startup and Closing, leave both as they were.
    if (args.workStage() == EWorkStage::Working) {
        titleBar->setWindowTitleVisible(false);
        titleBar->setProjectDropdownVisible(true);
    } else if (args.workStage() == EWorkStage::Welcome) {
        titleBar->setWindowTitleVisible(true);
        titleBar->setProjectDropdownVisible(false);
    }
}

// Changes the canvas of the current view only. The first link missing between manager and canvas
// is named in a warning and nothing is changed.
void KestMainWindowImpl::changeViewBackground(const olta::Color& color)
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    if (!manager) {
        KEST_WARN(L"pUIDocViewManager为空");
        return;
    }
    olta::IUiView* view = manager->GetCurrentUiView();
    if (!view) {
        KEST_WARN(L"pView为空");
        return;
    }
    olta::ICanvas* canvas = view->GetCanvas();
    if (!canvas) {
        KEST_WARN(L"pCanvas为空");
        return;
    }
    canvas->SetBackgroundColor(olta::Color(color));
}

void KestMainWindowImpl::On(olta::IApplicationEventArgs* args)
{
    if (!args)
        return;
    switch (args->GetType()) {
    case 2:
        if (olta::IDocumentManager* documents = olta::IDocumentManager::Get())
            documents->OnApplicationEvent2();
        else
            KEST_WARN(L"pDocumentManager为空");
        break;
    case 3:
        // Set before the UI manager is told, so whatever that call triggers already finds the
        // bench in Closing. The stage changes even when there is no UI manager.
        m_workBench->setWorkStage(EWorkStage::Closing);
        if (olta::IUiManager* ui = olta::IUiManager::Get())
            ui->OnApplicationEvent3(-1);
        else
            KEST_WARN(L"pUiManager为空");
        break;
    default:
        break;
    }
}

// Registered so that the platform counts the window among its document listeners; no document event
// concerns it.
void KestMainWindowImpl::On(olta::IDocumentEventArgs*) {}

void KestMainWindowImpl::On(olta::IUiDocumentEventArgs* args)
{
    if (!args)
        return;
    switch (args->GetType()) {
    case 0:
        // The replay flag is decided once per return from the welcome page.
        if (m_workBench->m_workStage != EWorkStage::Working) {
            // Assigned before the stage changes, so whatever reacts to the switch reads the new
            // value. A further document opened while already Working skips both lines.
            AppearanceSetting::s_isInReplay = isInReplay();
            m_workBench->setWorkStage(EWorkStage::Working);
        }
        break;
    case 1:
        Utility::refreshStatus();
        break;
    default:
        break;
    }
}

// The arguments are not read, so null needs no test here, unlike in the other handlers.
void KestMainWindowImpl::On(olta::ISelectionChangeEventArgs*)
{
    Utility::refreshStatus();
}

bool KestMainWindowImpl::isInReplay()
{
    if (olta::JournalUtils::IsInReplay())
        return true;
    olta::IApplication* application = olta::IApplication::Get();
    if (!application)
        return false;
    for (const std::wstring& argument : application->GetCommandLineArguments()) {
        // A match at the start is enough, so "-InReplay" and "-InReplay:1" both count, while
        // "x-InReplay" does not.
        if (olta::StringUtil::StartWith(argument, L"-InReplay"))
            return true;
    }
    return false;
}

KestMainWindow::KestMainWindow(const wchar_t* configurationsDirectory, const wchar_t* secondPath,
                               const wchar_t* productDirectory)
{
    // A window built while another is registered stays an empty shell: m_impl remains null, the
    // show and activate calls do nothing, the window id is 0 and Initialize returns false.
    if (s_registeredWindow) {
        KEST_WARN(L"Only allow that one KestMainWindow instance exists, anytime!");
        return;
    }
    s_enabled = true;
    // Registered before the implementation is built, so get() already answers with this window for
    // code that runs during that construction.
    s_registeredWindow = this;
    // m_impl stays empty until the implementation is whole, so the static access points answer null meanwhile.
    m_impl = olta::MakeOwner<KestMainWindowImpl>(configurationsDirectory, secondPath, productDirectory);
    // Waits until m_impl is assigned, so code reacting to this first stage can reach the bench
    // through the static access points.
    m_impl->workBench()->setWorkStage(EWorkStage::Startup);
}

KestMainWindow::~KestMainWindow()
{
    // The registration is cleared before m_impl is destroyed, so code run by the teardown gets
    // null from the static access points. A window that was never registered only warns and leaves
    // the other's registration alone.
    if (s_registeredWindow != this)
        KEST_WARN(L"Only allow that one KestMainWindow instance exists, anytime!");
    else
        s_registeredWindow = nullptr;
    m_impl.reset();
}

void KestMainWindow::Show()
{
    // The id is 0 without an implementation, and QWidget::find returns null for an id that no
    // widget of this process has, so in both cases the call does nothing.
    if (QWidget* widget = QWidget::find(static_cast<WId>(GetApplicationWindowId())))
        widget->show();
}

void KestMainWindow::Hide()
{
    if (QWidget* widget = QWidget::find(static_cast<WId>(GetApplicationWindowId())))
        widget->hide();
}

void KestMainWindow::ShowMaximized()
{
    if (m_impl)
        m_impl->workBench()->showMaximized();
}

void KestMainWindow::ShowMinimized()
{
    if (m_impl)
        m_impl->workBench()->showMinimized();
}

std::uint64_t KestMainWindow::GetApplicationWindowId() const
{
    return m_impl ? m_impl->workBench()->windowId() : 0;
}

void KestMainWindow::ActivateWindow()
{
    if (m_impl)
        m_impl->workBench()->activateWindow();
}

void KestMainWindow::ShowApplyOrCancelGui(const std::wstring& prompt, const std::wstring& applyCommandId,
                                          const std::wstring& cancelCommandId)
{
    if (m_impl)
        m_impl->prompt()->pushApplyOrCancel({prompt, applyCommandId, cancelCommandId});
}

// Names no prompt and removes whichever is on top, so nested edit modes have to end in the reverse
// order of their start.
void KestMainWindow::HideApplyOrCancelGui()
{
    if (m_impl)
        m_impl->prompt()->popApplyOrCancel();
}

// The step after construction, which needs the Qt application object to exist because of the font
// calls. False means that this window was refused by the constructor.
bool KestMainWindow::Initialize()
{
    if (!m_impl)
        return false;
    // addApplicationFont returns -1 when the font cannot be loaded, so the stored family id can be
    // -1.
    AppearanceSetting::setFontFamilyId(QFontDatabase::addApplicationFont(QStringLiteral(":/Fonts/FZLTHJW.TTF")));
    // Works on a copy of the current application font, so family and weight stay and only the size
    // changes.
    QFont font = QGuiApplication::font();
    font.setPixelSize(AppearanceSetting::s_fontSize);
    QGuiApplication::setFont(font);
    // Marked before the switch to Welcome, so that whatever this switch triggers already finds the
    // flag set.
    if (inHourseMode())
        m_impl->workBench()->m_inHouse = true;
    m_impl->workBench()->setWorkStage(EWorkStage::Welcome);
    return true;
}

olta::IPlatformUiRefreshedEvent* KestMainWindow::GetPlatformUiRefreshedEvent() const
{
    KEST_ASSERT_FALSE();
    return nullptr;
}

const char* KestMainWindow::ObjectKind() const
{
    return ClassType();
}

void* KestMainWindow::QueryObject(const char* kind) const
{
    // Compares pointers, not text: the caller has to pass the pointer that ClassType() returns,
    // and an equal string stored elsewhere yields null.
    return kind && kind == ClassType() ? const_cast<KestMainWindow*>(this) : nullptr;
}

// A null argument and a view document without a document behind it end alike, in a warning and an
// empty name.
std::wstring KestMainWindow::GetDocumentName(const olta::IUiDocument* uiDocument)
{
    const olta::IDocument* document = uiDocument ? uiDocument->GetDocument() : nullptr;
    if (!document) {
        KEST_WARN(L"An invalid pDoc!");
        return {};
    }
    return document->GetName();
}

std::wstring KestMainWindow::GetViewTypeDisplayName(const olta::IModelView*)
{
    return {};
}

KestMainWindow* KestMainWindow::get()
{
    if (!s_registeredWindow)
        KEST_WARN(L"Why do you use the KestMainWindow instance before created?This is not reasonable!!!");
    return s_registeredWindow;
}

WorkBench* KestMainWindow::workBench()
{
    // Gives no warning, unlike get(): null is an expected answer before a window registers and
    // while its implementation is being built.
    return s_registeredWindow && s_registeredWindow->m_impl ? s_registeredWindow->m_impl->workBench() : nullptr;
}

KestDisplayManager* KestMainWindow::displayManager()
{
    return s_registeredWindow && s_registeredWindow->m_impl ? s_registeredWindow->m_impl->displayManager() : nullptr;
}

bool KestMainWindow::kestEnabled()
{
    return s_enabled;
}

bool KestMainWindow::inHourseMode()
{
    // Read from the configuration on each call and not cached here.
    return olta::IBehaviorConfig::GetConfigRecordValueAsString(olta::BehaviorConfigRecordNames::ProductType) ==
           olta::ProductTypeRecordValues::InHourseMode;
}

const char* KestMainWindow::ClassType()
{
    // Looked up once and kept, so each call returns the same pointer, which the comparison in
    // QueryObject depends on.
    static const char* const s_type = olta::UniqueString::Find("KestMainWindow")->GetContent();
    return s_type;
}

void KestMainWindow::enterEditMode(const std::wstring& breadcrumb, const std::wstring& workspace,
                                   const std::wstring& commitCommandId, const std::wstring& cancelCommandId)
{
    if (MainToolbar* toolbar = MainToolbar::get()) {
        toolbar->setBreadscrumb(breadcrumb);
        toolbar->setWorkspaceSelected(workspace);
    } else {
        KEST_WARN(L"pMainToolbar为空");
    }
    // Outside the toolbar branch on purpose of order: the two tools get their commands even when
    // there is no toolbar to update.
    s_commitEditModeTool.overrideCommandId(commitCommandId);
    s_cancelEditModeTool.overrideCommandId(cancelCommandId);
}

void KestMainWindow::leaveEditMode()
{
    if (MainToolbar* toolbar = MainToolbar::get()) {
        toolbar->setBreadscrumb(L"");
        MainTitleBar* titleBar = MainTitleBar::get();
        // enterEditMode saves no earlier selection, so the workspace to return to is read from the
        // title bar's current tab. If title bar or tab is missing, the toolbar keeps the selection
        // it has.
        WorkspaceTab* tab = titleBar ? titleBar->currentWorkspaceTab() : nullptr;
        if (!titleBar)
            KEST_WARN(L"pMainTitleBar为空");
        else if (!tab)
            KEST_WARN(L"Failed to get the current workspace!");
        else
            toolbar->setWorkspaceSelected(tab->m_name);
    } else {
        KEST_WARN(L"pMainToolbar为空");
    }
    // Reached on every path, so the command ids given to enterEditMode are replaced even when
    // toolbar or title bar is missing.
    s_commitEditModeTool.overrideCommandId(L"");
    s_cancelEditModeTool.overrideCommandId(L"");
}

} // namespace kest
