#pragma once
#include "VarnelExtensionExport.h"

#include "KestExtensionCommand.h"

namespace kest {

// "Family_KestPreferenceSettingCommand": opens the framework's interface-style dialog. The host makes it and
// registers it with the platform.
class VARNELEXTENSION_EXPORT Family_PreferenceSettingCommand : public KestExtensionCommand {
public:
    Family_PreferenceSettingCommand();
    ~Family_PreferenceSettingCommand() override;

    // The parameters are not read; the command starts no action.
    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters& parameters) override;
};

} // namespace kest
