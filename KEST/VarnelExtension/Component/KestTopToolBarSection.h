#pragma once
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"
#include "KestViewTemplateSectionWatcher.h"

#include <kest/IItemEventHandler.h>
#include <kest/Info.h>
#include <olta/OwnerPtr.h>

#include <QPointer>

#include <vector>

namespace kest {

class QtTopToolBarSection;
class Toolbar;

// The row of buttons above the view-template manager; every click goes to its watchers. The host derives
// from it or uses it as it is.
class VARNELEXTENSION_EXPORT KestTopToolBarSection : public IItemEventHandler, public KestViewTemplateSectionWatcher {
public:
    KestTopToolBarSection();
    ~KestTopToolBarSection() override;
    KestTopToolBarSection(const KestTopToolBarSection&) = delete;
    KestTopToolBarSection& operator=(const KestTopToolBarSection&) = delete;

    // Appends a button showing the info.
    void addButton(const Info& info);
    void addWatcher(KestViewTemplateSectionWatcher* watcher);

    using IItemEventHandler::onClicked;

protected:
    void onListWidgetSizeChanged(int count) override;

private:
    friend class QtTopToolBarSection;

    void onClicked(Item* item) override;
    Toolbar* toolbar() const { return m_toolbar.get(); }

    olta::OwnerPtr<Toolbar> m_toolbar;
    // Followed: the widget belongs to the dialog it is shown in.
    QPointer<QtTopToolBarSection> m_widget;
    std::vector<KestViewTemplateSectionWatcher*> m_watchers;
    // A watcher may destroy the section while it is telling them.
    detail::WatchedLife m_life;
};

} // namespace kest
