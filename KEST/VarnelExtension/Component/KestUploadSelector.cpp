#include "KestUploadSelector.h"

#include "KestDebug.h"
#include "Qt/QtKestUploadSelector.h"

#include <kest/Info.h>
#include <olta/IDocument.h>
#include <olta/MathUtils.h>

#include <QString>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("Component/KestUploadSelector");

// The caption of an item without a model view.
const std::wstring s_emptyCaption;

} // namespace

// ---- items ----

KestModelViewItem::KestModelViewItem(olta::IModelView* modelView, bool checkedInitially, KestModelViewGroup* group)
    : m_modelView(modelView), m_checkedInitially(checkedInitially), m_group(group)
{
}

KestModelViewItem::~KestModelViewItem()
{
    if (m_treeItem)
        disconnectFrom(m_treeItem);
}

const std::wstring& KestModelViewItem::caption() const
{
    if (!m_modelView) {
        KEST_WARN(L"");
        return s_emptyCaption;
    }
    m_caption = m_modelView->GetName();
    return m_caption;
}

bool KestModelViewItem::isChecked() const
{
    if (!m_treeItem) {
        KEST_WARN(L"");
        return false;
    }
    return m_treeItem->checkState(0) == Qt::Checked;
}

void KestModelViewItem::setChecked(bool checked)
{
    if (!m_treeItem) {
        KEST_WARN(L"");
        return;
    }
    m_treeItem->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool KestModelViewItem::operator<(const KestModelViewItem& other) const
{
    // An item without a model view is the lesser, so that it goes last; two of them keep their order.
    if (!m_modelView || !other.m_modelView) {
        KEST_WARN(L"");
        return !m_modelView && other.m_modelView;
    }
    const double za = m_modelView->GetOrigin().GetZ();
    const double zb = other.m_modelView->GetOrigin().GetZ();
    if (olta::MathUtils::IsEqual(za, zb, olta::Constants::DOUBLE_EPS)) {
        // By UTF-16 code units, as the platform compares names.
        return QString::fromStdWString(other.m_modelView->GetName()) < QString::fromStdWString(m_modelView->GetName());
    }
    return olta::MathUtils::IsLessThan(za, zb, olta::Constants::DOUBLE_EPS);
}

void KestModelViewItem::connectWith(QtKestModelViewItem* treeItem)
{
    if (!treeItem || m_treeItem) {
        KEST_WARN(L"");
        return;
    }
    m_treeItem = treeItem;
    treeItem->m_item = this;
}

void KestModelViewItem::disconnectFrom(const QtKestModelViewItem* treeItem)
{
    if (!treeItem || treeItem != m_treeItem) {
        KEST_WARN(L"");
        return;
    }
    m_treeItem->m_item = nullptr;
    m_treeItem = nullptr;
}

// ---- groups ----

KestModelViewGroup::KestModelViewGroup(const std::wstring& caption) : m_caption(caption) {}

KestModelViewGroup::~KestModelViewGroup()
{
    if (m_treeItem)
        disconnectFrom(m_treeItem);
    m_items.clear();
}

void KestModelViewGroup::addItem(olta::IModelView* modelView, bool checkedInitially)
{
    m_items.push_back(olta::MakeOwner<KestModelViewItem>(modelView, checkedInitially, this));
}

std::vector<KestModelViewItem*> KestModelViewGroup::rawItems()
{
    std::vector<KestModelViewItem*> items;
    for (const olta::OwnerPtr<KestModelViewItem>& item : m_items)
        items.push_back(item.get());
    return items;
}

KestModelViewGroup::ECheckState KestModelViewGroup::initialCheckState() const
{
    std::size_t checked = 0;
    for (const olta::OwnerPtr<KestModelViewItem>& item : m_items)
        checked += item->isCheckedInitially() ? 1 : 0;
    if (checked == 0)
        return eUnchecked;
    return checked == m_items.size() ? eChecked : ePartiallyChecked;
}

std::list<olta::IModelView*> KestModelViewGroup::checkedModelViews() const
{
    std::list<olta::IModelView*> views;
    for (const olta::OwnerPtr<KestModelViewItem>& item : m_items) {
        if (item->isChecked())
            views.push_back(item->modelView());
    }
    return views;
}

void KestModelViewGroup::setChecked(bool checked)
{
    if (!m_treeItem) {
        KEST_WARN(L"");
        return;
    }
    m_treeItem->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    for (const olta::OwnerPtr<KestModelViewItem>& item : m_items)
        item->setChecked(checked);
}

void KestModelViewGroup::connectWith(QtKestModelViewGroup* treeItem)
{
    if (!treeItem || m_treeItem) {
        KEST_WARN(L"");
        return;
    }
    m_treeItem = treeItem;
    treeItem->m_group = this;
}

void KestModelViewGroup::disconnectFrom(const QtKestModelViewGroup* treeItem)
{
    if (!treeItem || treeItem != m_treeItem) {
        KEST_WARN(L"");
        return;
    }
    m_treeItem->m_group = nullptr;
    m_treeItem = nullptr;
}

// ---- the selector ----

KestUploadSelector::KestUploadSelector(const std::wstring& caption, const std::wstring& title,
                                       const std::wstring& warningText)
    : m_widget(new QtKestUploadSelector(this, title, warningText)), m_caption(caption)
{
}

KestUploadSelector::~KestUploadSelector()
{
    // Every row unbinds before the widget goes; the widget, deleted later, no longer reaches this object.
    m_groups.clear();
    if (m_widget) {
        m_widget->detachOwner();
        m_widget->deleteLater();
        m_widget = nullptr;
    }
}

KestModelViewGroup* KestUploadSelector::addGroup(const std::wstring& caption,
                                                 const std::list<std::pair<olta::IModelView*, bool>>& views)
{
    m_groups.push_back(olta::MakeOwner<KestModelViewGroup>(caption));
    KestModelViewGroup* group = m_groups.back().get();
    for (const auto& [view, checked] : views)
        group->addItem(view, checked);
    return group;
}

QWidget* KestUploadSelector::widget() const
{
    return m_widget;
}

std::vector<KestModelViewGroup*> KestUploadSelector::rawGroups()
{
    std::vector<KestModelViewGroup*> groups;
    for (const olta::OwnerPtr<KestModelViewGroup>& group : m_groups)
        groups.push_back(group.get());
    return groups;
}

KestUploadSelector::EResultCode KestUploadSelector::show()
{
    m_widget->rebuild();
    m_result = eCancelled;
    Pallet pallet(true);
    // The widget stays the selector's across pallets.
    pallet.setQtContent(m_widget, false);
    pallet.setEventHander(this);
    pallet.m_caption = m_caption;
    pallet.rHeader().addButton(Info(L"关闭", L"", L":images/Announcement/Close"));
    PalletFooter& footer = pallet.rFooter();
    footer.m_captions = {KEST_TR(L"提交"), KEST_TR(L"取消")};
    footer.m_clickedIndex = 0;
    pallet.m_width = 500;
    pallet.m_height = 400;
    const detail::DisplayWatch watch(m_life);
    pallet.show(true);
    if (watch.gone())
        return eCancelled;
    pallet.hide(true);
    return m_result;
}

bool KestUploadSelector::onFooterButtonClicked(Pallet* pallet)
{
    if (!pallet) {
        KEST_WARN(L"The pallet is missing!");
        return true;
    }
    switch (pallet->rFooter().m_clickedIndex) {
    case 0:
        m_result = eSubmitted;
        break;
    case 1:
        m_result = eCancelled;
        break;
    default:
        KEST_WARN(L"The current button is not valid!");
        break;
    }
    return true;
}

void KestUploadSelector::onHeaderButtonClicked(Pallet* pallet)
{
    if (!pallet) {
        KEST_WARN(L"The pallet is missing!");
        return;
    }
    if (pallet->rHeader().m_clickedIndex != 0) {
        KEST_WARN(L"The current button is not valid!");
        return;
    }
    m_result = eCancelled;
    pallet->hide(false);
}

void KestUploadSelector::onKeyEvent(Pallet* pallet, int key)
{
    if (!pallet) {
        KEST_WARN(L"The pallet is missing!");
        return;
    }
    if (key != ePalletKeyCancel) {
        KEST_WARN(L"The current key is not valid!");
        return;
    }
    m_result = eCancelled;
    pallet->hide(false);
}

} // namespace kest
