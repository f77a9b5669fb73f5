#include "HostTools.h"

#include "EditMode.h"
#include "LineStyles.h"
#include "HatchPatterns.h"
#include "ProjectInfo.h"
#include "ViewTemplates.h"
#include "ViewTools.h"
#include "PalletTestCases.h"
#include "TestCaseCommands.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "Commands/PreferenceSetting/Family_PreferenceSettingCommand.h"

#include <kest/MainToolbar.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>
#include <olta/ICommand.h>

#include <cstdio>

namespace host {

namespace {

// The host's own tool for its sample edit mode, built the way the library builds its tools.
const kest::KestButtonDefinition s_sampleEditModeTool(L"HostSampleEditModeCmd", false, false, L"示例编辑",
                                                      L"进入示例编辑模式", L"");

} // namespace

void registerToolCommands()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands ||
        !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new kest::Family_PreferenceSettingCommand())))
        std::fprintf(stderr, "kest-sandbox: the preference-setting command could not be registered\n");
    registerEditModeCommands();
    registerProjectInfoCommand();
    registerViewTemplateCommand();
    registerLineStylesCommand();
    registerViewToolCommands();
    registerTestCaseCommands();
    registerPalletTestCommands();
    registerHatchPatternCommand();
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
    struct Placement {
        const wchar_t* toolId;
        const wchar_t* workspace;  // empty: every workspace
    };
    const Placement placements[] = {
        {L"Family_KestPreferenceSettingCommand", L""},
        {L"jaqCmdAgentCommitEditMode", L""},
        {L"jaqCmdAgentCancelEditMode", L""},
        {L"HostSampleEditModeCmd", L"修改"},
        {L"HostProjectInfoCmd", L"创建"},
        {L"HostViewTemplateCmd", L"修改"},
        {L"HostLineStylesCmd", L"创建"},
        {L"HostPreviewCmd", L"创建"},
        {L"HostUploadCmd", L"创建"},
        {L"HostHatchPatternCmd", L"创建"},
    };
    for (const Placement& placement : placements) {
        if (!toolbar->addToolButton(placement.toolId, placement.workspace))
            std::fprintf(stderr, "kest-sandbox: no tool %ls to place\n", placement.toolId);
    }
    kest::Utility::refreshStatus();
}

} // namespace host
