/*
 * Offers a command that edits the current document's name in a modal form. The document is looked
 * up afresh for the availability test, at the start of the command and again after the form, since
 * it can change between these moments. The item labels double as the keys under which the form's
 * values are read back.
 */
#include "ProjectInfo.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "Component/KestFormPallet.h"

#include <olta/ICommand.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <cstdio>
#include <map>
#include <string>

namespace host {

namespace {

const wchar_t* const s_projectInfo = L"HostProjectInfoCmd";
const wchar_t* const s_nameLabel = L"项目名称";
const wchar_t* const s_unitLabel = L"单位";

const kest::KestButtonDefinition s_projectInfoTool(s_projectInfo, false, false, L"项目信息", L"项目的名称和单位",
                                                   L"");

olta::sandbox::Document* currentDocument()
{
    olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
    olta::IUiDocument* uiDocument = manager ? manager->GetCurrentUiDocument() : nullptr;
    // Null also when the document is not a sandbox one, which makes the command unavailable.
    return uiDocument ? dynamic_cast<olta::sandbox::Document*>(uiDocument->GetDocument()) : nullptr;
}

class ProjectInfoCommand final : public olta::CommandBase {
public:
    ProjectInfoCommand() : olta::CommandBase(s_projectInfo, false) {}
    bool IsEnabled() const override { return currentDocument() != nullptr; }

    olta::OwnerPtr<olta::IAction> ExecuteCommand(const olta::CommandParameters&) override
    {
        olta::sandbox::Document* document = currentDocument();
        if (!document)
            return {};
        // Lives until the command returns, so the check below can hold it by reference while exec
        // runs.
        kest::KestFormPallet form;
        form.setCaption(L"项目信息");
        form.setSubmitActionName(L"确定");
        form.addLineEditFormItem(s_nameLabel, document->GetName(), L"标题栏和视图标签上显示的名称");
        form.addComboBoxFormItem(s_unitLabel, {L"毫米", L"米"}, 0, L"");
        // Returning false refuses the submission: an empty name marks its row, while a single
        // space counts as a name and passes.
        form.setValidCheckAction([&form] {
            const std::map<std::wstring, std::wstring> values = form.submitDatas();
            const auto name = values.find(s_nameLabel);
            if (name != values.end() && !name->second.empty())
                return true;
            form.setItemError(s_nameLabel, L"名称不能为空");
            return false;
        });
        // Any other way of leaving the form ends here, with the document untouched.
        if (form.exec() != kest::FormAction::Submit)
            return {};
        // The form may have run long enough for the project to close.
        if (olta::sandbox::Document* still = currentDocument(); still == document)
            document->rename(form.submitDatas()[s_nameLabel]);
        return {};
    }
};

} // namespace

void registerProjectInfoCommand()
{
    olta::ICommandManager* commands = olta::ICommandManager::Get();
    if (!commands || !commands->RegisterCommand(olta::OwnerPtr<olta::ICommand>(new ProjectInfoCommand())))
        std::fprintf(stderr, "kest-sandbox: the command %ls could not be registered\n", s_projectInfo);
}

} // namespace host
