#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"
#include "KestRightTableSection.h"
#include "KestViewTemplateSectionWatcher.h"

#include <kest/IItemEventHandler.h>
#include <olta/OwnerPtr.h>

#include <QPointer>

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kest {

class KestViewTemplateManager;
class List;
class QtLeftListWidgetSection;
class Toolbar;

// The left-hand section of the view-template manager: the groups of view templates (a drop-down list, whose
// selected entry is the current group) with the template names of each (the current one is the current item),
// and the choice of the rows the table shows: those last seen for a template (the cache, keyed by the
// template's name alone) or, the first time, the derived section's (onGetCurrentItemData). The host derives
// from it.
class VARNELEXTENSION_EXPORT KestLeftListWidgetSection : public IItemEventHandler,
                                                          public KestViewTemplateSectionWatcher {
public:
    using Rows = KestRightTableSection::Rows;
    using GroupDatas = std::vector<std::pair<std::wstring, std::vector<std::wstring>>>;
    using TotalData = std::unordered_map<std::wstring, Rows>;

    KestLeftListWidgetSection();
    ~KestLeftListWidgetSection() override;
    KestLeftListWidgetSection(const KestLeftListWidgetSection&) = delete;
    KestLeftListWidgetSection& operator=(const KestLeftListWidgetSection&) = delete;

    // The groups, in display order: the group list gets their names. The current group and item, the cache
    // and the table stay as they are.
    void setViewTemplateGroupDatas(const GroupDatas& groups);
    const GroupDatas& getViewTemplateGroupDatas() const { return m_groupDatas; }
    const TotalData& totalData() const { return m_totalData; }

    // The group list's selected index.
    int currentGroup() const;
    // Selects the group in the group list; the section then follows as it does the user's choice.
    void setCurrentGroup(int index);
    int currentItem() const { return m_currentItem; }
    // Nothing when the index is the current one and refresh is false. Otherwise the index becomes current,
    // the widget (with refresh) shows the list again, and the table switches to that template.
    void setCurrentItem(int index, bool refresh);
    // The current group's name; empty while the group is out of range.
    std::wstring currentGroupName() const;
    // The current template's name; empty while there is none (a current item beyond the group's names is
    // warned of).
    std::wstring currentItemName() const;

    // A null section changes nothing.
    void setRightTableSectonData(KestRightTableSection* right);
    void addWatcher(KestViewTemplateSectionWatcher* watcher);

    using IItemEventHandler::onCurrentIndexChanged;

protected:
    // The derived section's rows of the current template, asked for when the cache holds none; nothing here.
    virtual void onGetCurrentItemData(Rows& rows);
    // Called once, on the manager's first popup: the derived section sets its groups and the current group.
    virtual void onInitialize() = 0;

    // Tells the watchers how many templates the current group holds (none for a group out of range).
    void markListWidgetSizeChanged();
    // Shows the current template's rows in the right section: the cached ones, else the derived section's;
    // none while there is no current template.
    void switchTableDatas();

    // A button of the top section was clicked; nothing here.
    void onToolBarButtonClicked(ButtonEx* button) override;

private:
    friend class KestViewTemplateManager;
    friend class QtLeftListWidgetSection;

    // The user chose another group.
    void onCurrentIndexChanged(List* list, int index) override;
    // The user chose another template of the current group.
    virtual void onCurrentItemChanged(int group, int item);
    // The right section's rows changed: they are cached under the current template's name.
    void onDataChanged() override;

    // The names of the current group; none for a group out of range.
    const std::vector<std::wstring>* currentNames() const;
    Toolbar* toolbar() const { return m_toolbar.get(); }

    KestRightTableSection* m_rightSection = nullptr;
    GroupDatas m_groupDatas;
    TotalData m_totalData;
    olta::OwnerPtr<Toolbar> m_toolbar;
    List* m_groupList = nullptr;
    // Followed: the widget belongs to the dialog it is shown in.
    QPointer<QtLeftListWidgetSection> m_widget;
    int m_currentItem = 0;
    std::vector<KestViewTemplateSectionWatcher*> m_watchers;
    // A watcher or a hook may destroy the section while it is telling them.
    detail::WatchedLife m_life;
};

} // namespace kest
