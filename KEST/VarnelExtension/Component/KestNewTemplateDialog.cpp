#include "KestNewTemplateDialog.h"

#include "KestDebug.h"
#include "Qt/QtViewTemplateManager.h"

#include <kest/AppearanceSetting.h>
#include <kest/List.h>
#include <kest/NameValuePairs.h>
#include <kest/Text.h>
#include <kest/Toolbar.h>
#include <olta/UniqueString.h>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestNewTemplateDialog");

} // namespace

KestNewTemplateDialog::KestNewTemplateDialog()
    : m_toolbar(olta::MakeOwner<Toolbar>(olta::UniqueString::Find("NewViewTemplateToolBar", true)))
{
    m_toolbar->setQtObjectName("NewViewTemplateToolBar");
    auto setting = olta::MakeOwner<AppearanceSetting>(eStylePallet);
    // The form lies on the pallet's own background, its names well apart from their fields.
    setting->m_fillBackground = false;
    setting->m_horizontalSpacing = 20;
    m_toolbar->setAppearanceSetting(std::move(setting));
    m_toolbar->setEventHandler(this);
    m_form = appendChildItem<NameValuePairs>(m_toolbar.get());
}

KestNewTemplateDialog::~KestNewTemplateDialog()
{
    m_toolbar->disconnectFromQtItem();
}

int KestNewTemplateDialog::popup(const std::wstring& caption)
{
    if (!m_form) {
        KEST_WARN(L"m_form is nullptr");
        return 1;
    }
    // Each popup shows the two rows once.
    m_form->clearContents();
    if (Text* name = m_form->addItem<Text>(Info(L"名称")))
        name->setText(m_name, false);
    if (List* types = m_form->addItem<List>(Info(L"类型"))) {
        types->setEnabled(m_typesEnabled);
        for (const std::wstring& type : m_types)
            types->AddItem(olta::MakeOwner<Info>(type));
        if (m_currentType == -1)
            types->SetText(m_currentText);
        else
            types->SetSelectedIndex(m_currentType, true);
    }
    m_widget = new QtNewTemplateDialog(this, nullptr);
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

bool KestNewTemplateDialog::onValiate(const std::wstring&)
{
    return true;
}

void KestNewTemplateDialog::onHeaderButtonClicked(Pallet* pallet)
{
    if (!pallet)
        return;
    pallet->rFooter().m_clickedIndex = 1;
    pallet->hide(true);
}

void KestNewTemplateDialog::onCurrentIndexChanged(List* list, int)
{
    if (list)
        m_currentType = list->selectedIndex();
}

void KestNewTemplateDialog::onTextChanged(Text* text)
{
    if (text)
        m_name = text->text();
}

bool KestNewTemplateDialog::onFooterButtonClicked(Pallet* pallet)
{
    if (!pallet)
        return true;
    if (pallet->rFooter().m_clickedIndex != 0)
        return true;
    bool valid = false;
    const detail::DisplayWatch watch(m_life);
    try {
        valid = onValiate(m_name);
    } catch (...) {
        KEST_WARN(L"The check of the name failed" + detail::whatWasThrown());
    }
    if (watch.gone())
        return true;
    // A refused name is no OK, however the dialog closes afterwards.
    if (!valid)
        pallet->rFooter().m_clickedIndex = 1;
    return valid;
}

} // namespace kest
