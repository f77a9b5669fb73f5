/*
 * Defines a toolbar button and the command it launches, tied together by one shared id, where
 * running the command opens the workbench's preference dialog or, without a workbench, just writes
 * a warning.
 */
#include "Family_PreferenceSettingCommand.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "KestDebug.h"

#include <kest/WorkBench.h>

namespace kest {

namespace {

const wchar_t* const s_commandId = L"Family_KestPreferenceSettingCommand";

// The translated strings are temporaries that live until the constructor returns, which is enough
// because it copies the texts.
const KestButtonDefinition s_preferenceSettingTool(s_commandId, false, false, KEST_TR(L"界面风格设置").c_str(),
                                                   KEST_TR(L"界面风格设置").c_str(), L":/Test/image");

} // namespace

Family_PreferenceSettingCommand::Family_PreferenceSettingCommand() : KestExtensionCommand(s_commandId, false) {}

Family_PreferenceSettingCommand::~Family_PreferenceSettingCommand() = default;

olta::OwnerPtr<olta::IAction> Family_PreferenceSettingCommand::ExecuteCommand(const olta::CommandParameters&)
{
    WorkBench* workBench = WorkBench::get();
    if (!workBench)
        KEST_WARN(L"workbench is nullptr");
    else
        workBench->showPreferenceSettingDialog();
    return {};
}

} // namespace kest
