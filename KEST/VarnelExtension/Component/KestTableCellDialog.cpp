#include "KestTableCellDialog.h"

#include "KestDebug.h"
#include "Qt/QtViewTemplateManager.h"

#include <kest/AppearanceSetting.h>
#include <kest/NameValuePairs.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <olta/Any.h>
#include <olta/StringUtil.h>
#include <olta/UniqueString.h>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestTableCellDialog");

} // namespace

KestTableCellDialog::KestTableCellDialog()
    : m_toolbar(olta::MakeOwner<Toolbar>(olta::UniqueString::Find("ViewScopeSettingToolBar", true)))
{
    m_toolbar->setQtObjectName("ViewScopeSettingToolBar");
    m_toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
    m_toolbar->setEventHandler(this);
    m_form = appendChildItem<NameValuePairs>(m_toolbar.get());
}

KestTableCellDialog::~KestTableCellDialog()
{
    m_toolbar->disconnectFromQtItem();
}

void KestTableCellDialog::addItem(const std::wstring& name, double value)
{
    m_items.emplace_back(name, value);
}

int KestTableCellDialog::popup(const std::wstring& caption)
{
    const detail::DisplayWatch watch(m_life);
    parseData();
    if (watch.gone())
        return 1;
    if (!m_form) {
        KEST_WARN(L"m_form is nullptr");
        return 1;
    }
    // Each popup shows each row once.
    m_form->clearContents();
    for (const auto& item : m_items) {
        Text* text = m_form->addItem<Text>(Info(item.first));
        if (!text)
            continue;
        text->setText(olta::StringUtil::ToWString(item.second, 3), false);
        text->setUserData(olta::Any(item.first));
    }
    m_widget = new QtTableCellDialog(this, nullptr);
    m_form->dumpContents();

    Pallet pallet(false);
    pallet.m_caption = caption;
    PalletFooter& footer = pallet.rFooter();
    footer.m_captions = {KEST_TR(L"确定"), KEST_TR(L"取消")};
    footer.m_clickedIndex = 1;
    const std::wstring close = KEST_TR(L"关闭");
    pallet.rHeader().addButton(Info(close, close, L":/images/Close"));
    pallet.setQtContent(m_widget, true);
    pallet.setEventHander(this);
    pallet.show(true);
    return pallet.rFooter().m_clickedIndex;
}

void KestTableCellDialog::parseData() {}

void KestTableCellDialog::onTextChanged(const std::wstring&, const std::wstring&) {}

void KestTableCellDialog::onTextChanged(Text* text)
{
    if (!text || !text->userData().holds<std::wstring>()) {
        KEST_WARN(L"the text's user data is not the name of a row");
        return;
    }
    // Copies: the hook may rebuild the form, and the text with it.
    const std::wstring name = olta::any_cast<std::wstring>(text->userData());
    const std::wstring edited = text->text();
    try {
        onTextChanged(name, edited);
    } catch (...) {
        KEST_WARN(L"The edit of the row \"" + name + L"\" failed" + detail::whatWasThrown());
    }
}

void KestTableCellDialog::onHeaderButtonClicked(Pallet* pallet)
{
    if (pallet)
        pallet->hide(true);
}

bool KestTableCellDialog::onFooterButtonClicked(Pallet*)
{
    return true;
}

} // namespace kest
