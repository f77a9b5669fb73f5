#include "KestPropertyPalletteTest.h"

#include "KestDebug.h"

#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/Color.h>
#include <kest/ItemEvent.h>
#include <kest/ItemInfo.h>
#include <kest/Layout.h>
#include <kest/List.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/Text.h>
#include <olta/Any.h>
#include <olta/IElement.h>
#include <olta/StringUtil.h>
#include <olta/UniIdentity.h>

#include <string>

namespace kest_test {

namespace {

// Built while the library loads, in this order: the entries' texts, then the registration.
const std::wstring s_noneText = KEST_TR(L"无");
const std::wstring* const s_pNoneText = &s_noneText;
const std::wstring s_moreText = KEST_TR(L"更多...");
const std::wstring* const s_pMoreText = &s_moreText;
const olta::UniIdentity s_identity;
const kest::KestParameterDisplayCustomCreator s_creator(
    s_identity, olta::OwnerPtr<kest::IKestParameterDisplayCustom>(new KestPropertyPalletteTest()));

// The button's own style: a padding of 5, white, with the palette's blue when hovered, pressed or selected.
olta::OwnerPtr<kest::ButtonAppearanceSetting> makeButtonAppearance()
{
    olta::OwnerPtr<kest::ButtonAppearanceSetting> style(new kest::ButtonAppearanceSetting());
    style->setPadding(kest::Region(5, 5, 5, 5));
    style->setBackgroundColor(kest::Color(255, 255, 255, 255));
    style->setBorderColor(kest::Color(217, 221, 228, 255));
    style->setTextColor(kest::Color(0, 0, 0, 255));
    style->setHoverColor(kest::Color(231, 242, 255, 255));
    style->setHoveredBorderColor(kest::Color(82, 145, 221, 255));
    style->setHoveredTextColor(kest::Color(0, 0, 0, 255));
    style->setPressedColor(kest::Color(191, 218, 249, 255));
    style->setPressedBorderColor(kest::Color(82, 145, 221, 255));
    style->setPressedTextColor(kest::Color(0, 0, 0, 255));
    style->setSelectedColor(kest::Color(191, 218, 249, 255));
    style->setSelectedBorderColor(kest::Color(82, 145, 221, 255));
    style->setSelectedTextColor(kest::Color(0, 0, 0, 255));
    style->setDisabledColor(kest::Color(250, 250, 250, 76));
    style->setDisabledBorderColor(kest::Color(250, 250, 250, 76));
    style->setDisabledTextColor(kest::Color(0, 0, 0, 76));
    style->m_iconWidth = 16;
    style->m_iconHeight = 16;
    style->m_imageExtent = 12;
    style->m_spacing = 0;
    style->m_borderRadius = 2;
    style->m_disabledAlpha = 76;
    return style;
}

// The object name and user data the three items of a row share.
void nameItem(kest::Item& item, const kest::NameValuePairBlock& block, const std::wstring& displayName,
              const kest::ItemInfo& info)
{
    const kest::Item* parent = item.parent();
    const std::wstring path = parent ? olta::StringUtil::ToWString(parent->path().str()) : std::wstring();
    const std::wstring blockCaption = block.m_info ? block.m_info->caption() : std::wstring();
    item.setQtObjectName(path + L"/" + blockCaption + L"$" + displayName);
    item.setUserData(olta::Any(info));
}

} // namespace

void UpdateDropDownList(kest::List* list, const std::vector<std::wstring>& items, int selectedIndex)
{
    if (!list) {
        KEST_WARN(L"无效参数pItem");
        return;
    }
    list->ClearItem();
    for (const std::wstring& item : items)
        list->AddItem(olta::OwnerPtr<kest::Info>(new kest::Info(item)));
    list->SetSelectedIndex(selectedIndex, true);
}

KestPropertyPalletteTest::KestPropertyPalletteTest() = default;

KestPropertyPalletteTest::~KestPropertyPalletteTest()
{
    m_buttonAppearance.reset();
    m_buttonControl.reset();
    m_listControl.reset();
    m_valueStorage.reset();
}

kest::Item* KestPropertyPalletteTest::OnDisplay(kest::NameValuePairBlock* block, olta::IElement* element,
                                                int parameterId)
{
    if (!block) {
        KEST_WARN(L"pNameValuePairBlock为空");
        return nullptr;
    }
    if (!element) {
        KEST_WARN(L"pElement为空");
        return nullptr;
    }
    m_pElement = element;
    m_pNameValuePairBlock = block;
    m_parameterId = parameterId;
    if (!element->GetDocument()) {
        KEST_WARN(L"pDoc为空");
        return nullptr;
    }
    olta::IElementParameters* parameters = element->GetElementParameters();
    if (!parameters) {
        KEST_WARN(L"pParameter为空");
        return nullptr;
    }
    const olta::OwnerPtr<olta::IParameter> opParam = parameters->GetParameterById(parameterId);
    if (!opParam) {
        KEST_WARN(L"opParam为空");
        return nullptr;
    }
    const olta::IParameterValueStorage* storage = opParam->GetParameterValueStorage();
    if (!storage) {
        KEST_WARN(L"pStorage为空");
        return nullptr;
    }
    m_valueStorage = storage->Clone();
    const std::vector<std::wstring> entries = {*s_pNoneText, *s_pMoreText};
    const std::wstring displayName = opParam->GetDisplayName();

    m_pBlock = block->addItem<kest::Block>(kest::Info(displayName));
    if (!m_pBlock) {
        KEST_WARN(L"pBlock为空");
        return nullptr;
    }
    if (kest::AppearanceSetting* setting = block->appearanceSetting()) {
        if (kest::ButtonAppearanceSetting* buttons = setting->buttonAppearanceSetting())
            buttons->setWidth(1);
    }
    const olta::ElementId elementId = element->GetElementId();

    // The list is checked before anything is done to it.
    m_pList = kest::appendChildItem<kest::List>(m_pBlock);
    if (!m_pList) {
        KEST_WARN(L"pList为空");
        return nullptr;
    }
    nameItem(*m_pList, *block, displayName, kest::ItemInfo(elementId, 1, parameterId));

    kest::PushButton* button = kest::appendChildItem<kest::PushButton>(m_pBlock);
    if (button) {
        button->assignInfo(kest::Info(L"Button"));
        m_buttonAppearance = makeButtonAppearance();
        button->assignCustomizeAppearanceSetting(std::move(m_buttonAppearance));
        nameItem(*button, *block, displayName, kest::ItemInfo(elementId, 0, parameterId));
    }
    if (kest::Text* text = kest::appendChildItem<kest::Text>(m_pBlock)) {
        text->setText(L"Text", false);
        nameItem(*text, *block, displayName, kest::ItemInfo(elementId, 0, parameterId));
    }

    UpdateDropDownList(m_pList, entries, 0);

    m_listControl = olta::OwnerPtr<kest::ListControl>(new kest::ListControl(
        static_cast<kest::IListControlHandler*>(this), false, std::vector<kest::Info>(), kest::Info(displayName)));
    m_listControl->subscribe(m_pList);
    m_buttonControl = olta::OwnerPtr<kest::ButtonControl>(
        new kest::ButtonControl(static_cast<kest::IButtonControlHandler*>(this), kest::Info(displayName),
                                kest::Info(L"KestPropertyPalletteTest"), false));
    if (button)
        m_buttonControl->subscribe(button);
    return m_pBlock;
}

olta::OwnerPtr<olta::IParameterValueStorage> KestPropertyPalletteTest::GetValueStorage()
{
    if (m_valueStorage)
        return m_valueStorage->Clone();
    return olta::OwnerPtr<olta::IParameterValueStorage>(olta::IParameterValueString::Create(L""));
}

int KestPropertyPalletteTest::onGetListType() const
{
    return 0;
}

kest::List* KestPropertyPalletteTest::boundList()
{
    // The palette may have destroyed the list since; the binding went with it.
    kest::InputControlAdpatation* bound = m_listControl ? m_listControl->adaptation() : nullptr;
    if (!bound || static_cast<kest::List*>(static_cast<kest::ListControlAdpatation*>(bound)) != m_pList)
        m_pList = nullptr;
    return m_pList;
}

void KestPropertyPalletteTest::onCurrentIndexChanged(int index)
{
    try {
        kest::List* list = boundList();
        if (!list) {
            KEST_WARN(L"m_pList为空");
            return;
        }
        if (!m_pElement) {
            KEST_WARN(L"m_pElement为空");
            return;
        }
        if (!m_pElement->GetDocument()) {
            KEST_WARN(L"pDoc为空");
            return;
        }
        if (index < 0 || index >= list->itemCount()) {
            KEST_WARN(L"索引有误");
            return;
        }
        const kest::Info* entry = list->item(index);
        const std::wstring message = std::wstring(L"测试onCunrrentIndexChanged 事件： ") + L"name " +
                                     (entry ? entry->caption() : std::wstring()) + L"index: " +
                                     std::to_wstring(index);
        olta::DebugMessageMgr::ShowDebugWarn(KEST_WARNING_FILE(), __LINE__, KEST_FUNCTION_NAME(), message, L"", L"");
    } catch (...) {
        // Called from the framework's dispatch: nothing goes back into it.
        KEST_WARN(L"The pick could not be reported" + kest::detail::whatWasThrown());
    }
}

void KestPropertyPalletteTest::onClicked()
{
    try {
        olta::DebugMessageMgr::ShowDebugWarn(KEST_WARNING_FILE(), __LINE__, KEST_FUNCTION_NAME(), L"测试ButtonClick事件",
                                             L"", L"");
    } catch (...) {
        KEST_WARN(L"The click could not be reported" + kest::detail::whatWasThrown());
    }
    if (kest::ItemEvent* event = kest::ItemEvent::current())
        event->m_isHandled = true;
}

void KestPropertyPalletteTest::onChecked(bool) {}

bool KestPropertyPalletteTest::onSupportToSelect() const
{
    return false;
}

} // namespace kest_test
