#include "QtKestUploadSelector.h"

#include "KestDebug.h"
#include "KestUploadSelector.h"

#include <kest/Icon.h>
#include <kest/StyleSheetToQ.h>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kest {

namespace {

KEST_WARNING_SOURCE_FILE("Component/Qt/QtKestUploadSelector");

// Holds the flag up for a scope.
class BooleanRestorer {
public:
    explicit BooleanRestorer(bool& flag, const char* caller) : m_flag(flag)
    {
        if (m_flag)
            KEST_WARN_AS(caller, L"");
        m_flag = true;
    }
    ~BooleanRestorer() { m_flag = false; }
    BooleanRestorer(const BooleanRestorer&) = delete;
    BooleanRestorer& operator=(const BooleanRestorer&) = delete;

private:
    bool& m_flag;
};

Qt::CheckState qtState(KestModelViewGroup::ECheckState state)
{
    switch (state) {
    case KestModelViewGroup::eChecked:
        return Qt::Checked;
    case KestModelViewGroup::ePartiallyChecked:
        return Qt::PartiallyChecked;
    case KestModelViewGroup::eUnchecked:
        break;
    }
    return Qt::Unchecked;
}

} // namespace

QtKestUploadSelector::QtKestUploadSelector(KestUploadSelector* owner, const std::wstring& title,
                                           const std::wstring& warningText)
    : QWidget(nullptr), m_owner(owner)
{
    setObjectName(QStringLiteral("QtKestUploadSelector"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 16, 32, 16);
    layout->setSpacing(16);

    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("QtKestUploadSelector.title"));
    m_title->setStyleSheet(StyleSheetToQLabel(nullptr).toString());
    m_title->setText(QString::fromStdWString(title));
    layout->addWidget(m_title);

    const QString boxStyle = StyleSheetToQCheckBox(nullptr).toString();
    m_modelBox = new QCheckBox(QString::fromStdWString(KEST_TR(L"模型（必选）")), this);
    m_modelBox->setObjectName(QStringLiteral("QtKestUploadSelector.modelBox"));
    m_modelBox->setStyleSheet(boxStyle);
    m_modelBox->setChecked(true);
    m_modelBox->setEnabled(false);
    layout->addWidget(m_modelBox);

    m_viewsBox = new QCheckBox(QString::fromStdWString(KEST_TR(L"视图")), this);
    m_viewsBox->setObjectName(QStringLiteral("QtKestUploadSelector.viewsBox"));
    m_viewsBox->setStyleSheet(boxStyle);
    m_viewsBox->setChecked(true);
    connect(m_viewsBox, SIGNAL(stateChanged(int)), this, SLOT(onStateChanged(int)));
    layout->addWidget(m_viewsBox);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("QtKestUploadSelector.tree"));
    m_tree->setColumnCount(1);
    m_tree->header()->hide();
    if (QScrollBar* bar = m_tree->verticalScrollBar())
        bar->setStyleSheet(StyleSheetToQScrollBar(nullptr).toString());
    m_tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tree->setStyleSheet(StyleSheetToQTreeView(nullptr).toString());
    connect(m_tree, SIGNAL(itemChanged(QTreeWidgetItem*, int)), this, SLOT(onItemChanged(QTreeWidgetItem*, int)));
    layout->addWidget(m_tree);

    if (!warningText.empty()) {
        m_warningRow = new QWidget(this);
        m_warningRow->setObjectName(QStringLiteral("QtKestUploadSelector.warningRow"));
        auto* row = new QHBoxLayout(m_warningRow);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(4);
        auto* icon = new QLabel(m_warningRow);
        icon->setObjectName(QStringLiteral("QtKestUploadSelector.warningIcon"));
        icon->setPixmap(Icon(L":/images/Announcement/LowWarning")
                            .get(16, 0, true)
                            .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        icon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        row->addWidget(icon);
        auto* text = new QLabel(m_warningRow);
        text->setObjectName(QStringLiteral("QtKestUploadSelector.warningText"));
        text->setStyleSheet(StyleSheetToQLabel(nullptr).toString());
        text->setText(QString::fromStdWString(warningText));
        row->addWidget(text, 1);
        QSizePolicy policy = m_warningRow->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        m_warningRow->setSizePolicy(policy);
        layout->addWidget(m_warningRow);
    }
}

void QtKestUploadSelector::rebuild()
{
    const BooleanRestorer updating(m_updating, KEST_FUNCTION_NAME());
    m_tree->clear();
    if (!m_owner)
        return;
    for (KestModelViewGroup* group : m_owner->rawGroups())
        new QtKestModelViewGroup(group, m_tree);
    updateViewsCheckBox();
}

void QtKestUploadSelector::updateViewsCheckBox()
{
    if (!m_owner)
        return;
    bool anyChecked = false;
    for (const olta::OwnerPtr<KestModelViewGroup>& group : m_owner->groups()) {
        for (const olta::OwnerPtr<KestModelViewItem>& item : group->items()) {
            anyChecked = item->isChecked();
            if (anyChecked)
                break;
        }
        if (anyChecked)
            break;
    }
    // Set by the widget, not the user: the views box's own handler stays out of it.
    const QSignalBlocker quiet(m_viewsBox);
    m_viewsBox->setChecked(anyChecked);
    if (m_warningRow)
        m_warningRow->setVisible(!anyChecked);
}

void QtKestUploadSelector::onItemChanged(QTreeWidgetItem* item, int /*column*/)
{
    if (m_updating || !item || !m_owner)
        return;
    const BooleanRestorer updating(m_updating, KEST_FUNCTION_NAME());
    QTreeWidgetItem* parent = item->parent();
    if (!parent) {
        Qt::CheckState state = item->checkState(0);
        if (state == Qt::PartiallyChecked) {
            KEST_WARN(L"The parent item check state cannot be PartiallyChecked!");
            state = Qt::Checked;
        }
        for (int index = 0; index < item->childCount(); ++index)
            item->child(index)->setCheckState(0, state);
    } else {
        int checked = 0;
        for (int index = 0; index < parent->childCount(); ++index) {
            const Qt::CheckState state = parent->child(index)->checkState(0);
            if (state == Qt::PartiallyChecked)
                KEST_WARN(L"A child item check state cannot be PartiallyChecked!");
            checked += state == Qt::Checked ? 1 : 0;
        }
        parent->setCheckState(0, checked == 0                       ? Qt::Unchecked
                                 : checked == parent->childCount() ? Qt::Checked
                                                                   : Qt::PartiallyChecked);
    }
    updateViewsCheckBox();
}

void QtKestUploadSelector::onStateChanged(int state)
{
    if (m_updating || !m_owner)
        return;
    const BooleanRestorer updating(m_updating, KEST_FUNCTION_NAME());
    if (state != Qt::Checked && state != Qt::Unchecked) {
        KEST_WARN(L"Don't know this state!");
        return;
    }
    const bool checked = state == Qt::Checked;
    for (KestModelViewGroup* group : m_owner->rawGroups())
        group->setChecked(checked);
    if (m_warningRow)
        m_warningRow->setVisible(!checked);
}

// ---- rows ----

QtKestModelViewGroup::QtKestModelViewGroup(KestModelViewGroup* group, QTreeWidget* tree) : QTreeWidgetItem(tree)
{
    if (!group)
        return;
    group->connectWith(this);
    for (const olta::OwnerPtr<KestModelViewItem>& item : group->items())
        new QtKestModelViewItem(item.get(), this);
    setText(0, QString::fromStdWString(group->caption()));
    setCheckState(0, qtState(group->initialCheckState()));
    if (treeWidget())
        setExpanded(true);
    sortChildren(0, Qt::DescendingOrder);
}

QtKestModelViewGroup::~QtKestModelViewGroup()
{
    if (m_group)
        m_group->disconnectFrom(this);
}

QtKestModelViewItem::QtKestModelViewItem(KestModelViewItem* item, QtKestModelViewGroup* parent)
    : QTreeWidgetItem(parent)
{
    if (!item)
        return;
    item->connectWith(this);
    setText(0, QString::fromStdWString(item->caption()));
    setCheckState(0, item->isCheckedInitially() ? Qt::Checked : Qt::Unchecked);
}

QtKestModelViewItem::~QtKestModelViewItem()
{
    if (m_item)
        m_item->disconnectFrom(this);
}

bool QtKestModelViewItem::operator<(const QTreeWidgetItem& other) const
{
    const auto* row = dynamic_cast<const QtKestModelViewItem*>(&other);
    if (row && m_item && row->m_item)
        return *m_item < *row->m_item;
    KEST_WARN(L"Failed to compare!");
    return text(0) < other.text(0);
}

} // namespace kest
