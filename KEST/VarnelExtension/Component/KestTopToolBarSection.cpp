#include "KestTopToolBarSection.h"

#include "KestDebug.h"
#include "Qt/QtViewTemplateManager.h"

#include <kest/AppearanceSetting.h>
#include <kest/ButtonEx.h>
#include <kest/PushButton.h>
#include <kest/Toolbar.h>
#include <olta/UniqueString.h>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestTopToolBarSection");

} // namespace

KestTopToolBarSection::KestTopToolBarSection()
    : m_toolbar(olta::MakeOwner<Toolbar>(olta::UniqueString::Find("ViewTemplateManagerTopToolBarSection", true)))
{
    m_toolbar->setQtObjectName("ViewTemplateManagerTopToolBarSection");
    auto setting = olta::MakeOwner<AppearanceSetting>(eStylePallet);
    // The buttons sit close together.
    setting->m_horizontalSpacing = 4;
    m_toolbar->setAppearanceSetting(std::move(setting));
    m_toolbar->setEventHandler(this);
}

KestTopToolBarSection::~KestTopToolBarSection()
{
    m_toolbar->disconnectFromQtItem();
    if (m_widget)
        m_widget->unlinkOwner();
}

void KestTopToolBarSection::addButton(const Info& info)
{
    if (PushButton* button = appendChildItem<PushButton>(m_toolbar.get()))
        button->assignInfo(info);
}

void KestTopToolBarSection::addWatcher(KestViewTemplateSectionWatcher* watcher)
{
    m_watchers.push_back(watcher);
}

void KestTopToolBarSection::onListWidgetSizeChanged(int) {}

void KestTopToolBarSection::onClicked(Item* item)
{
    if (!isItemOf(item, ButtonEx::Type))
        return;
    auto* button = static_cast<ButtonEx*>(item);
    try {
        detail::tellWhileThere(m_life, m_watchers, [button](KestViewTemplateSectionWatcher& watcher) {
            watcher.onToolBarButtonClicked(button);
        });
    } catch (...) {
        KEST_WARN(L"A watcher of the toolbar failed" + detail::whatWasThrown());
    }
}

} // namespace kest
