#pragma once
// A modal dialog in which the user confirms the model views that go along with an upload: groups of model views,
// each with a check box, a fixed box for the model itself, a box for all views at once and a warning row while
// no view is chosen. The host adds the groups, shows the dialog and, after a submit, asks each group for its
// checked views. The check states live in the dialog's tree, bound to the groups and items while it exists.
#include "VarnelExtensionExport.h"

#include "KestDisplayWatch.h"

#include <kest/Pallet.h>
#include <olta/OwnerPtr.h>

#include <cstdint>
#include <list>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace olta {
class IModelView;
}

namespace kest {

class KestModelViewGroup;
class QtKestModelViewGroup;
class QtKestModelViewItem;
class QtKestUploadSelector;

class VARNELEXTENSION_EXPORT KestModelViewItem {
public:
    KestModelViewItem(olta::IModelView* modelView, bool checkedInitially, KestModelViewGroup* group);
    ~KestModelViewItem();
    KestModelViewItem(const KestModelViewItem&) = delete;
    KestModelViewItem& operator=(const KestModelViewItem&) = delete;

    olta::IModelView* modelView() const { return m_modelView; }
    KestModelViewGroup* group() const { return m_group; }
    bool isCheckedInitially() const { return m_checkedInitially; }
    // The model view's name.
    const std::wstring& caption() const;
    // Through the bound tree row.
    bool isChecked() const;
    void setChecked(bool checked);
    // Ordered by the height of the origins; at the same height the greater name is the lesser item.
    bool operator<(const KestModelViewItem& other) const;

private:
    friend class QtKestModelViewItem;
    void connectWith(QtKestModelViewItem* treeItem);
    void disconnectFrom(const QtKestModelViewItem* treeItem);

    olta::IModelView* m_modelView;
    bool m_checkedInitially;
    KestModelViewGroup* m_group;
    QtKestModelViewItem* m_treeItem = nullptr;
    // The name as last asked for, so that a reference to it can be handed out.
    mutable std::wstring m_caption;
};

class VARNELEXTENSION_EXPORT KestModelViewGroup {
public:
    enum ECheckState : std::int32_t { eUnchecked = 0, ePartiallyChecked = 1, eChecked = 2 };

    explicit KestModelViewGroup(const std::wstring& caption);
    ~KestModelViewGroup();
    KestModelViewGroup(const KestModelViewGroup&) = delete;
    KestModelViewGroup& operator=(const KestModelViewGroup&) = delete;

    void addItem(olta::IModelView* modelView, bool checkedInitially);
    const std::wstring& caption() const { return m_caption; }
    const std::list<olta::OwnerPtr<KestModelViewItem>>& items() const { return m_items; }
    std::vector<KestModelViewItem*> rawItems();
    // From the items' initial flags.
    ECheckState initialCheckState() const;
    // The views of the checked items, in the order they were added.
    std::list<olta::IModelView*> checkedModelViews() const;
    void setChecked(bool checked);

private:
    friend class QtKestModelViewGroup;
    void connectWith(QtKestModelViewGroup* treeItem);
    void disconnectFrom(const QtKestModelViewGroup* treeItem);

    std::wstring m_caption;
    QtKestModelViewGroup* m_treeItem = nullptr;
    std::list<olta::OwnerPtr<KestModelViewItem>> m_items;
};

class VARNELEXTENSION_EXPORT KestUploadSelector : public IPalletEventHandler {
public:
    enum EResultCode : std::int32_t { eSubmitted = 0, eCancelled = 1 };

    // The caption of the pallet, the title at the top of the dialog and the text of the row shown while no view
    // is checked (no row when it is empty).
    KestUploadSelector(const std::wstring& caption, const std::wstring& title, const std::wstring& warningText);
    ~KestUploadSelector() override;
    KestUploadSelector(const KestUploadSelector&) = delete;
    KestUploadSelector& operator=(const KestUploadSelector&) = delete;

    KestModelViewGroup* addGroup(const std::wstring& caption,
                                 const std::list<std::pair<olta::IModelView*, bool>>& views);
    const std::list<olta::OwnerPtr<KestModelViewGroup>>& groups() const { return m_groups; }
    std::vector<KestModelViewGroup*> rawGroups();

    // Shows the dialog modally; its tree, rebuilt from the groups, stays until the next show.
    EResultCode show();

    // The dialog's content, which the selector keeps between shows.
    QWidget* widget() const;

protected:
    void onHeaderButtonClicked(Pallet* pallet) override;
    bool onFooterButtonClicked(Pallet* pallet) override;
    void onKeyEvent(Pallet* pallet, int key) override;

private:
    std::list<olta::OwnerPtr<KestModelViewGroup>> m_groups;
    QtKestUploadSelector* m_widget;
    std::wstring m_caption;
    EResultCode m_result = eCancelled;
    // The host may destroy the selector while it shows.
    detail::WatchedLife m_life;
};

} // namespace kest
