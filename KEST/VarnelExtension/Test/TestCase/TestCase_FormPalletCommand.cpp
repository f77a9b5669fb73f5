#include "TestCase_FormPalletCommand.h"

#include "Component/KestFormPallet.h"

#include <QDebug>
#include <QString>

#include <list>
#include <map>

namespace kest_test {

TestCase_FormPalletCommand::TestCase_FormPalletCommand() : TestCaseCommand(L"TestCase_FormPalletCommand", false) {}

TestCase_FormPalletCommand::~TestCase_FormPalletCommand() = default;

olta::OwnerPtr<olta::IAction> TestCase_FormPalletCommand::ExecuteCommand(const olta::CommandParameters&)
{
    kest::KestFormPallet form;
    form.setCaption(L"保存工作单元");
    form.setHeight(400);
    form.setSubmitActionName(L"确定");
    form.addLineEditFormItem(L"工作单元名称", L"未命名工作单元",
                             L"工作单元是承载用户独立设计工作的基本单位，每位用户可以负\n责一个或多个工作单元进行协同工作");
    form.addLineEditFormItem(L"所属项目", L"新建项目", L"协同项目为多方协作完成设计工作提供了独立、完整的项目环境");
    form.addComboBoxFormItem(L"所属子项", std::list<std::wstring>{L"1#", L"2#", L"地库"}, 0,
                             L"项目拆解后的拆解项称为子项，每一子项对应一套独立的轴网标高");
    form.addLineEditFormItem(L"所属团队", L"建筑团队",
                             L"团队是项目中进行协同的基本组织单位，团队成员可以进行团队内\n协作，或跨团队协作");
    if (form.exec() != kest::FormAction::Submit)
        return {};
    // Unquoted and without added blanks: each line reads exactly "label value".
    for (const auto& [label, value] : form.submitDatas())
        qDebug().noquote().nospace() << QString::fromStdWString(label) << " " << QString::fromStdWString(value);
    return {};
}

} // namespace kest_test
