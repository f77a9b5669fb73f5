/*
 * Keeps the editor's single running edit mode in one optional record that holds a document id and
 * the ids of the commands that commit and cancel. Commands test that record at each refresh to
 * decide whether they are available, so filling or clearing it switches them together. Starting
 * the sample edit fills the record; commit, cancel and the closing of the record's document all
 * pass through endEditMode, which clears it and gives back the prompt, the tools and the select
 * action. The agent commands change nothing themselves but send the command id found in the
 * record.
 */
#include "EditMode.h"

#include "KestMainWindow.h"

#include <kest/Utility.h>
#include <olta/ICommand.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QTimer>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace host {

namespace {

const wchar_t* const s_agentCommit = L"jaqCmdAgentCommitEditMode";
const wchar_t* const s_agentCancel = L"jaqCmdAgentCancelEditMode";
const wchar_t* const s_sampleEditMode = L"HostSampleEditModeCmd";
const wchar_t* const s_sampleApply = L"HostSampleEditModeApplyCmd";
const wchar_t* const s_sampleCancel = L"HostSampleEditModeCancelCmd";

// Holds the document's id, not a pointer: a commit looks the document up again, so one that has
// gone comes back as null instead of dangling.
struct EditMode {
    int uiDocumentId;
    std::wstring commitCommandId;
    std::wstring cancelCommandId;
};

// Empty means that no edit mode runs; editModeRuns and the early return in endEditMode rest on
// this.
std::optional<EditMode>& runningEditMode()
{
    static std::optional<EditMode> s_editMode;
    return s_editMode;
}

olta::IUiDocument* currentUiDocument()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    return manager ? manager->GetCurrentUiDocument() : nullptr;
}

// The platform refreshes its tools once the command that changed the running action has returned.
void refreshSoon()
{
    QTimer::singleShot(0, [] { kest::Utility::refreshStatus(); });
}

// With a document the select action runs between edits; without one, nothing does.
void runSelectAction()
{
    olta::OwnerPtr<olta::IAction> select;
    if (currentUiDocument())
        select = olta::MakeOwner<olta::sandbox::TestAction>(L"HostSelectCmd", L"选择图元");
    olta::sandbox::setCurrentAction(std::move(select));
}

// Ends the running edit mode the way the platform does: the prompt goes and the tools are given back.
void endEditMode()
{
    if (!runningEditMode())
        return;
    // Cleared before the calls below, so whatever asks editModeRuns while they run already gets
    // false, and a nested end returns at once.
    runningEditMode().reset();
    if (kest::KestMainWindow* window = kest::KestMainWindow::get())
        window->HideApplyOrCancelGui();
    kest::KestMainWindow::leaveEditMode();
    runSelectAction();
    refreshSoon();
}

// A command whose availability the editor decides at each refresh of the tools.
class HostCommand final : public olta::CommandBase {
public:
    HostCommand(const wchar_t* id, std::function<bool()> available, std::function<void()> body)
        : olta::CommandBase(id, false), m_available(std::move(available)), m_body(std::move(body))
    {
    }
    bool IsEnabled() const override { return m_available(); }
    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        m_body();
        // No action is handed back; a body that needs one sets it through setCurrentAction.
        return {};
    }

private:
    std::function<bool()> m_available;
    std::function<void()> m_body;
};

// A refused registration is only reported on stderr, and the host runs on without that command.
void registerCommand(const wchar_t* id, std::function<bool()> available, std::function<void()> body)
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands ||
        !commands->RegisterCommand(olta::MakeOwner<HostCommand>(id, std::move(available), std::move(body))))
        std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", id);
}

bool editModeRuns()
{
    return runningEditMode().has_value();
}

// The agent runs the running edit mode's own command for the answer.
void answerEditMode(bool commit)
{
    const std::optional<EditMode>& editMode = runningEditMode();
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    // During the sample edit, commit = true sends HostSampleEditModeApplyCmd, which runs
    // commitSampleEdit and so reaches endEditMode.
    if (editMode && commands)
        commands->SendCommand(commit ? editMode->commitCommandId : editMode->cancelCommandId);
}

void beginSampleEdit()
{
    olta::IUiDocument* uiDocument = currentUiDocument();
    if (!uiDocument)
        return;
    // Filled before the prompt and the tools are shown, because both are given command ids that
    // are enabled only while this record is set.
    runningEditMode() = EditMode{uiDocument->GetId(), s_sampleApply, s_sampleCancel};
    if (kest::KestMainWindow* window = kest::KestMainWindow::get())
        window->ShowApplyOrCancelGui(L"示例编辑：修改完成后按“确定”，放弃按“取消”", s_sampleApply, s_sampleCancel);
    kest::KestMainWindow::enterEditMode(L"示例编辑 > 修改图元", L"示例编辑", s_sampleApply, s_sampleCancel);
    olta::sandbox::setCurrentAction(
        olta::MakeOwner<olta::sandbox::TestAction>(s_sampleEditMode, L"示例编辑：选择要修改的图元"));
    refreshSoon();
}

void commitSampleEdit()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    olta::IUiDocument* uiDocument =
        manager && runningEditMode() ? manager->GetUiDocumentById(runningEditMode()->uiDocumentId) : nullptr;
    // If the document is not found or is of another type, nothing is marked as modified, but the
    // edit mode still ends below.
    if (auto* document = uiDocument ? dynamic_cast<olta::sandbox::Document*>(uiDocument->GetDocument()) : nullptr)
        document->setModified(true);
    endEditMode();
}

// The platform ends the edit mode of a document that closes; every close changes what the tools can do.
class ClosedDocuments final : public olta::IUiDocumentEventHandler {
public:
    ClosedDocuments() = default;
    // Once is enough; a second join changes nothing.
    void join()
    {
        if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get())
            if (olta::IUiDocumentEvent* events = manager->GetUiDocumentEvent())
                events->Add(this);
    }
    ~ClosedDocuments() override
    {
        if (olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get())
            if (olta::IUiDocumentEvent* events = manager->GetUiDocumentEvent())
                events->Delete(this);
    }
    // The event is given this object's address, and the destructor takes that address out again; a
    // copy would leave without ever having joined.
    ClosedDocuments(const ClosedDocuments&) = delete;
    ClosedDocuments& operator=(const ClosedDocuments&) = delete;

    void On(olta::IUiDocumentEventArgs* args) override
    {
        if (!args || args->GetType() != 5 || !args->GetUiDocument())
            return;
        // With the edit mode in document 3, closing document 4 skips this and only refreshes the
        // tools.
        if (runningEditMode() && runningEditMode()->uiDocumentId == args->GetUiDocument()->GetId())
            endEditMode();
        refreshSoon();
    }
};

} // namespace

void registerEditModeCommands()
{
    // Static because the event keeps being given calls for this handler long after this function
    // returns.
    static ClosedDocuments s_closedDocuments;
    s_closedDocuments.join();
    registerCommand(s_agentCommit, editModeRuns, [] { answerEditMode(true); });
    registerCommand(s_agentCancel, editModeRuns, [] { answerEditMode(false); });
    registerCommand(s_sampleEditMode, [] { return currentUiDocument() != nullptr; }, beginSampleEdit);
    registerCommand(s_sampleApply, editModeRuns, commitSampleEdit);
    // Cancel needs no step of its own: the document is marked only on commit, so ending is enough.
    registerCommand(s_sampleCancel, editModeRuns, endEditMode);
}

} // namespace host
