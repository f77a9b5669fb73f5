#include "KestLeftListWidgetSection.h"

#include "KestDebug.h"
#include "Qt/QtViewTemplateManager.h"

#include <kest/AppearanceSetting.h>
#include <kest/List.h>
#include <kest/Toolbar.h>
#include <olta/UniqueString.h>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("KEST\\VarnelExtension\\Component\\KestLeftListWidgetSection");

} // namespace

KestLeftListWidgetSection::KestLeftListWidgetSection()
    : m_toolbar(olta::MakeOwner<Toolbar>(olta::UniqueString::Find("ViewTemplateManagerLeftTreeWidgetSection", true)))
{
    m_toolbar->setQtObjectName("ViewTemplateManagerLeftTreeWidgetSection");
    m_toolbar->setAppearanceSetting(olta::MakeOwner<AppearanceSetting>(eStylePallet));
    m_toolbar->setEventHandler(this);
    m_groupList = appendChildItem<List>(m_toolbar.get());
    if (m_groupList)
        m_groupList->setQtObjectName("ViewTemplateManagerLeftTreeWidgetSection.groups");
}

KestLeftListWidgetSection::~KestLeftListWidgetSection()
{
    // The whole tree, not the list alone: the widget that shows the toolbar outlives the section.
    m_toolbar->disconnectFromQtItem();
    if (m_widget)
        m_widget->unlinkOwner();
}

void KestLeftListWidgetSection::setViewTemplateGroupDatas(const GroupDatas& groups)
{
    m_groupDatas = groups;
    if (!m_groupList)
        return;
    m_groupList->ClearItem();
    for (const auto& group : m_groupDatas)
        m_groupList->AddItem(olta::MakeOwner<Info>(group.first));
}

int KestLeftListWidgetSection::currentGroup() const
{
    return m_groupList ? m_groupList->selectedIndex() : -1;
}

void KestLeftListWidgetSection::setCurrentGroup(int index)
{
    if (m_groupList)
        m_groupList->SetSelectedIndex(index, true);
}

void KestLeftListWidgetSection::setCurrentItem(int index, bool refresh)
{
    if (index == m_currentItem && !refresh)
        return;
    m_currentItem = index;
    if (refresh && m_widget)
        m_widget->refreshList();
    // The table follows the template, as it does the user's choice: otherwise the next edit would cache one
    // template's rows under another's name.
    switchTableDatas();
}

std::wstring KestLeftListWidgetSection::currentGroupName() const
{
    const int group = currentGroup();
    if (group < 0 || static_cast<std::size_t>(group) >= m_groupDatas.size())
        return {};
    return m_groupDatas[static_cast<std::size_t>(group)].first;
}

std::wstring KestLeftListWidgetSection::currentItemName() const
{
    const std::vector<std::wstring>* names = currentNames();
    if (!names || names->empty())
        return {};
    if (m_currentItem < 0 || static_cast<std::size_t>(m_currentItem) >= names->size()) {
        KEST_WARN(L"invalid index");
        return {};
    }
    return (*names)[static_cast<std::size_t>(m_currentItem)];
}

void KestLeftListWidgetSection::setRightTableSectonData(KestRightTableSection* right)
{
    if (!right)
        return;
    m_rightSection = right;
    right->addWatcher(this);
}

void KestLeftListWidgetSection::addWatcher(KestViewTemplateSectionWatcher* watcher)
{
    m_watchers.push_back(watcher);
}

void KestLeftListWidgetSection::onGetCurrentItemData(Rows&) {}

void KestLeftListWidgetSection::markListWidgetSizeChanged()
{
    const std::vector<std::wstring>* names = currentNames();
    const int count = names ? static_cast<int>(names->size()) : 0;
    detail::tellWhileThere(m_life, m_watchers, [count](KestViewTemplateSectionWatcher& watcher) {
        watcher.onListWidgetSizeChanged(count);
    });
}

void KestLeftListWidgetSection::switchTableDatas()
{
    if (!m_rightSection)
        return;
    Rows rows;
    const std::wstring name = currentItemName();
    if (!name.empty()) {
        auto cached = m_totalData.find(name);
        if (cached != m_totalData.end()) {
            rows = cached->second;
        } else {
            const detail::DisplayWatch watch(m_life);
            try {
                onGetCurrentItemData(rows);
            } catch (...) {
                // The template's rows are unknown: the table shows none rather than another template's.
                KEST_WARN(L"The rows of the template \"" + name + L"\" could not be had" + detail::whatWasThrown());
                rows.clear();
            }
            if (watch.gone())
                return;
        }
    }
    m_rightSection->setTabelData(rows);
}

void KestLeftListWidgetSection::onToolBarButtonClicked(ButtonEx*) {}

void KestLeftListWidgetSection::onCurrentIndexChanged(List* list, int)
{
    if (!list || list != m_groupList) {
        KEST_WARN(L"not possible situation");
        return;
    }
    try {
        const detail::DisplayWatch watch(m_life);
        m_currentItem = 0;
        if (m_widget)
            m_widget->refreshList();
        switchTableDatas();
        if (watch.gone())
            return;
        markListWidgetSizeChanged();
    } catch (...) {
        KEST_WARN(L"A watcher of the group list failed" + detail::whatWasThrown());
    }
}

void KestLeftListWidgetSection::onCurrentItemChanged(int, int item)
{
    m_currentItem = item;
    switchTableDatas();
}

void KestLeftListWidgetSection::onDataChanged()
{
    if (!m_rightSection)
        return;
    const std::wstring name = currentItemName();
    if (!name.empty())
        m_totalData[name] = m_rightSection->tabelDatas();
}

const std::vector<std::wstring>* KestLeftListWidgetSection::currentNames() const
{
    const int group = currentGroup();
    if (group < 0 || static_cast<std::size_t>(group) >= m_groupDatas.size())
        return nullptr;
    return &m_groupDatas[static_cast<std::size_t>(group)].second;
}

} // namespace kest
