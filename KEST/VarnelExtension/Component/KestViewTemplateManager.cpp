#include "KestViewTemplateManager.h"

#include "KestDebug.h"
#include "KestLeftListWidgetSection.h"
#include "KestRightTableSection.h"
#include "KestTopToolBarSection.h"
#include "Qt/QtViewTemplateManager.h"

#include <kest/Info.h>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestViewTemplateManager");

} // namespace

std::wstring KestViewTemplateManager::s_lastSelectedGroupName;
std::wstring KestViewTemplateManager::s_lastSelectedItemName;

KestViewTemplateManager::KestViewTemplateManager() = default;

KestViewTemplateManager::KestViewTemplateManager(const KestViewTemplateManager& other)
    : IPalletEventHandler(other), m_topSection(other.m_topSection), m_leftSection(other.m_leftSection),
      m_rightSection(other.m_rightSection), m_widget(other.m_widget), m_wired(other.m_wired)
{
}

KestViewTemplateManager& KestViewTemplateManager::operator=(const KestViewTemplateManager& other)
{
    IPalletEventHandler::operator=(other);
    m_topSection = other.m_topSection;
    m_leftSection = other.m_leftSection;
    m_rightSection = other.m_rightSection;
    m_widget = other.m_widget;
    m_wired = other.m_wired;
    return *this;
}

KestViewTemplateManager::~KestViewTemplateManager() = default;

int KestViewTemplateManager::popup(const std::wstring& caption)
{
    if (!m_topSection || !m_leftSection || !m_rightSection) {
        KEST_WARN(L"the data for QtViewTemplateManager is not sufficient");
        return -1;
    }
    const detail::DisplayWatch watch(m_life);
    if (!m_wired) {
        m_wired = true;
        wireSections();
        if (watch.gone())
            return 1;
    }
    m_widget = new QtViewTemplateManager(this, nullptr);
    m_widget->setObjectName(QStringLiteral("KestViewTemplateManager"));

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
    const int result = pallet.rFooter().m_clickedIndex;
    if (watch.gone())
        return result;
    s_lastSelectedItemName = m_leftSection->currentItemName();
    s_lastSelectedGroupName = m_leftSection->currentGroupName();
    return result;
}

std::wstring KestViewTemplateManager::getLastSelectedGroupName()
{
    return s_lastSelectedGroupName;
}

std::wstring KestViewTemplateManager::getLastSelectedItemName()
{
    return s_lastSelectedItemName;
}

void KestViewTemplateManager::onHeaderButtonClicked(Pallet* pallet)
{
    if (pallet)
        pallet->hide(true);
}

bool KestViewTemplateManager::onFooterButtonClicked(Pallet*)
{
    return true;
}

void KestViewTemplateManager::wireSections()
{
    m_leftSection->setRightTableSectonData(m_rightSection);
    m_leftSection->onInitialize();
    m_rightSection->onInitialize();
    m_topSection->addWatcher(m_leftSection);
    m_leftSection->addWatcher(m_topSection);
    m_leftSection->markListWidgetSizeChanged();
}

} // namespace kest
