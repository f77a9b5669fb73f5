#include "HostTools.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "Commands/PreferenceSetting/Family_PreferenceSettingCommand.h"
#include "KestMainWindow.h"

#include <kest/MainToolbar.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <olta/ICommand.h>
#include <olta/sandbox/Control.h>

#include <QTimer>

#include <cstdio>

namespace host {

namespace {

const wchar_t* const s_sampleEditMode = L"HostSampleEditModeCmd";
const wchar_t* const s_sampleApply = L"HostSampleEditModeApplyCmd";
const wchar_t* const s_sampleCancel = L"HostSampleEditModeCancelCmd";

// The host's own tool for its sample edit mode, built the way the library builds its tools.
const kest::KestButtonDefinition s_sampleEditModeTool(s_sampleEditMode, false, false, L"示例编辑", L"进入示例编辑模式",
                                                      L"");

// The platform refreshes its tools once the command that changed the running action has returned.
void refreshSoon()
{
    QTimer::singleShot(0, [] { kest::Utility::refreshStatus(); });
}

olta::OwnerPtr<olta::IAction> selectAction()
{
    return olta::MakeOwner<olta::sandbox::TestAction>(L"HostSelectCmd", L"选择图元");
}

// Ends the sample edit the way the platform ends an edit mode: the prompt goes, the tools are given back and
// the select action runs again.
olta::OwnerPtr<olta::IAction> finishSampleEdit()
{
    if (kest::KestMainWindow* window = kest::KestMainWindow::get())
        window->HideApplyOrCancelGui();
    kest::KestMainWindow::leaveEditMode();
    refreshSoon();
    return selectAction();
}

} // namespace

void registerToolCommands()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands ||
        !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new kest::Family_PreferenceSettingCommand())))
        std::fprintf(stderr, "kest-sandbox: the preference-setting command could not be registered\n");

    olta::sandbox::registerCommand(s_sampleEditMode, [](const olta::CommandParameters&) {
        if (kest::KestMainWindow* window = kest::KestMainWindow::get())
            window->ShowApplyOrCancelGui(L"示例编辑：修改完成后按“确定”，放弃按“取消”", s_sampleApply, s_sampleCancel);
        kest::KestMainWindow::enterEditMode(L"示例编辑 > 修改图元", L"示例编辑", s_sampleApply, s_sampleCancel);
        refreshSoon();
        return olta::OwnerPtr<olta::IAction>(
            olta::MakeOwner<olta::sandbox::TestAction>(s_sampleEditMode, L"示例编辑：选择要修改的图元"));
    });
    olta::sandbox::registerCommand(s_sampleApply, [](const olta::CommandParameters&) { return finishSampleEdit(); });
    olta::sandbox::registerCommand(s_sampleCancel, [](const olta::CommandParameters&) { return finishSampleEdit(); });
}

void placeTools()
{
    if (kest::MainTitleBar* titleBar = kest::MainTitleBar::get()) {
        titleBar->addWorkspaceTab(L"创建");
        titleBar->addWorkspaceTab(L"修改");
    }
    kest::MainToolbar* toolbar = kest::MainToolbar::get();
    if (!toolbar)
        return;
    if (kest::MainTitleBar* titleBar = kest::MainTitleBar::get(); titleBar && titleBar->currentWorkspaceTab())
        toolbar->setWorkspaceSelected(titleBar->currentWorkspaceTab()->m_name);
    for (const wchar_t* id : {L"Family_KestPreferenceSettingCommand", s_sampleEditMode, L"jaqCmdAgentCommitEditMode",
                              L"jaqCmdAgentCancelEditMode"}) {
        if (!toolbar->addToolButton(id))
            std::fprintf(stderr, "kest-sandbox: no tool %ls to place\n", id);
    }
}

} // namespace host
