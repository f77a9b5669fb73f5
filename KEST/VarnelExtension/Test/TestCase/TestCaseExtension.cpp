// The developer tests' static objects, built at load in this order: their tools, the switch, the extension.
#include "TestCaseExtension.h"

#include "ButtonDefinition/KestButtonDefinition.h"
#include "ButtonDefinition/KestDropdownMenuDefinition.h"
#include "KestDebug.h"
#include "KestExtensionUtils.h"

#include <kest/EventArgs.h>
#include <olta/DebugMode.h>

namespace kest_test {

namespace {

using kest::KestButtonDefinition;
using kest::KestDropdownMenuDefinition;

const wchar_t* const kIcon = L":/Test/image";

// The texts are translated once, as the tools are built.
KestButtonDefinition button(const wchar_t* id, const wchar_t* caption, const wchar_t* tooltip)
{
    return KestButtonDefinition(id, false, false, KEST_TR(caption).c_str(), KEST_TR(tooltip).c_str(), kIcon);
}

KestDropdownMenuDefinition dropdown(const wchar_t* id, const wchar_t* caption, const wchar_t* tooltip,
                                    const wchar_t* icon)
{
    return KestDropdownMenuDefinition(id, KEST_TR(caption).c_str(), KEST_TR(tooltip).c_str(), icon);
}

// A button launches the test command of its own id, once the host has registered it.
const KestButtonDefinition s_tool1 = button(L"TestCase_NotifyLowDegreeAnnouncementCommand", L"弱提示", L"弱提示");
const KestButtonDefinition s_tool2 = button(L"TestCase_NotifyMiddleDegreeAnnouncementCommand", L"中提示", L"中提示");
const KestButtonDefinition s_tool3 = button(L"TestCase_NotifyHighDegreeAnnouncementCommand", L"强提示", L"强提示");
const KestButtonDefinition s_tool4 = button(L"TestCase_MessageBoardShowCommand", L"MessageBoard", L"MessageBoard");
const KestButtonDefinition s_tool5 = button(L"TestCase_ColorPickerCommand", L"ColorPicker", L"ColorPicker");
const KestDropdownMenuDefinition s_tool6 = dropdown(L"TestCase_DropDownMenu", L"下拉菜单", L"下拉菜单", kIcon);
const KestDropdownMenuDefinition s_tool7 = dropdown(L"TestCase_InlineDropDownMenu", L"内联菜单", L"下拉菜单", kIcon);
const KestDropdownMenuDefinition s_tool8 = dropdown(L"TestCase_OutlineDropDownMenu", L"外联菜单", L"下拉菜单", kIcon);
const KestButtonDefinition s_tool9 = button(L"TestCase_CheckButtonCommand_1", L"CheckButton_1", L"CheckButton_1");
const KestButtonDefinition s_tool10 = button(L"TestCase_CheckButtonCommand_2", L"CheckButton_2", L"CheckButton_2");
const KestButtonDefinition s_tool11 = button(L"TestCase_CheckButtonCommand_3", L"CheckButton_3", L"CheckButton_3");
const KestButtonDefinition s_tool12 = button(L"TestCase_CheckButtonCommand_4", L"CheckButton_4", L"CheckButton_4");
const KestButtonDefinition s_tool13 = button(L"TestCase_CheckButtonCommand_5", L"CheckButton_5", L"CheckButton_5");
const KestButtonDefinition s_tool14 = button(L"TestCase_CheckButtonCommand_6", L"CheckButton_6", L"CheckButton_6");
const KestButtonDefinition s_tool15 = button(L"TestCase_CheckButtonCommand_7", L"CheckButton_7", L"CheckButton_7");
const KestButtonDefinition s_tool16 = button(L"TestCase_CheckButtonCommand_8", L"CheckButton_8", L"CheckButton_8");
const KestButtonDefinition s_tool17 = button(L"TestCase_CheckButtonCommand_9", L"CheckButton_9", L"CheckButton_9");
const KestButtonDefinition s_tool18 = button(L"TestCase_CheckButtonCommand_10", L"CheckButton_10", L"CheckButton_10");
const KestButtonDefinition s_tool19 = button(L"TestCase_CheckButtonCommand_11", L"CheckButton_11", L"CheckButton_11");
const KestButtonDefinition s_tool20 = button(L"TestCase_CheckButtonCommand_12", L"CheckButton_12", L"CheckButton_12");
const KestButtonDefinition s_tool21 = button(L"TestCase_FillPatternShowCommand", L"FillPattern", L"FillPattern");
const KestButtonDefinition s_tool22 = button(L"TestCase_ComboBoxDropDownMenu", L"ComboBox", L"ComboBox");
const KestButtonDefinition s_tool23 = button(L"TestCase_ComboBoxDropDownMenu2", L"ComboBox2", L"ComboBox2");
// Its entries come and go with the combo-box tests.
const KestDropdownMenuDefinition s_tool24 = dropdown(L"TestCase_ComboBoxCommand2", L"", L"", L"");
const KestButtonDefinition s_tool25 = button(L"TestCase_TableCommand", L"测试表格", L"测试表格");
const KestButtonDefinition s_tool26 = button(L"TestCase_CustomizeFontCommand", L"自定义字体", L"自定义字体");
const KestButtonDefinition s_tool27 = button(L"TestCase_LineEditComboBoxMenu", L"LineEditComboBox", L"LineEditComboBox");
const KestDropdownMenuDefinition s_tool28 = dropdown(L"TestCase_LineEditComboBox", L"", L"", L"");
const KestButtonDefinition s_tool29 = button(L"TestCase_FormPalletCommand", L"表单提交", L"表单提交");

} // namespace

} // namespace kest_test

namespace olta {
DebugMode DEBUG_MODE_Family_KestTestCase(L"Family_KestTestCase", L"新UI框架测试用例",
                                         static_cast<DebugModeGroup::EnDebugModeGroupType>(25),
                                         kest::detail::warningAuthor, kest::detail::warningDate,
                                         L"新UI框架的Test Case");
} // namespace olta

namespace kest_test {

namespace {
TestCaseExtension s_extension;
} // namespace

TestCaseExtension::TestCaseExtension()
{
    kest::NotificationCenter::get()->subscribe(kest::NotificationChannel1, this);
}

TestCaseExtension::~TestCaseExtension()
{
    kest::NotificationCenter::get()->unsubscribe(kest::NotificationChannel1, this);
}

void TestCaseExtension::onEvent(kest::INotificationCenterEventArgs* args)
{
    // The switch is read at each request, so that turning it on takes effect at the next one.
    if (!olta::DEBUG_MODE_Family_KestTestCase.IsEnabled() || !args)
        return;
    auto* request = static_cast<kest::MinorConfigurationsEventArgs*>(
        args->QueryObject(kest::MinorConfigurationsEventArgs::ClassType()));
    if (!request)
        return;
    switch (request->m_kind) {
    case 0:
        request->addFilePath(kest::applicationDirectory() + L"VarnelExtension/Test/Configuration/MainTitleBar.xml");
        break;
    case 1:
        request->addFilePath(kest::applicationDirectory() + L"VarnelExtension/Test/Configuration/MainToolBar.xml");
        break;
    default:
        break;
    }
}

} // namespace kest_test
