#pragma once
// The content of the upload selector's pallet: a title, the fixed model box, a box for every view at once, the
// tree of groups and views with their check boxes, and a warning row while no view is checked. The widget keeps
// group rows, view rows, the views box and the warning row in line with one another.
#include <QTreeWidgetItem>
#include <QWidget>

#include <string>

class QCheckBox;
class QLabel;
class QTreeWidget;

namespace kest {

class KestModelViewGroup;
class KestModelViewItem;
class KestUploadSelector;

class QtKestUploadSelector : public QWidget {
    Q_OBJECT
public:
    // Without a parent: the pallet adopts it.
    QtKestUploadSelector(KestUploadSelector* owner, const std::wstring& title, const std::wstring& warningText);

    void rebuild();
    void updateViewsCheckBox();
    // The owner is going: from now on the widget only waits to be deleted.
    void detachOwner() { m_owner = nullptr; }

    QLabel* titleLabel() const { return m_title; }
    QCheckBox* modelBox() const { return m_modelBox; }
    QCheckBox* viewsBox() const { return m_viewsBox; }
    QTreeWidget* tree() const { return m_tree; }
    QWidget* warningRow() const { return m_warningRow; }

public slots:
    void onItemChanged(QTreeWidgetItem* item, int column);
    void onStateChanged(int state);

private:
    KestUploadSelector* m_owner;
    bool m_updating = false;
    QLabel* m_title;
    QCheckBox* m_modelBox;
    QCheckBox* m_viewsBox;
    QTreeWidget* m_tree;
    QWidget* m_warningRow = nullptr;
};

// A group's row; bound to the group while both exist.
class QtKestModelViewGroup : public QTreeWidgetItem {
public:
    QtKestModelViewGroup(KestModelViewGroup* group, QTreeWidget* tree);
    ~QtKestModelViewGroup() override;
    KestModelViewGroup* group() const { return m_group; }

private:
    friend class KestModelViewGroup;
    KestModelViewGroup* m_group = nullptr;
};

// A model view's row; bound to the item while both exist.
class QtKestModelViewItem : public QTreeWidgetItem {
public:
    QtKestModelViewItem(KestModelViewItem* item, QtKestModelViewGroup* parent);
    ~QtKestModelViewItem() override;
    KestModelViewItem* item() const { return m_item; }
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    friend class KestModelViewItem;
    KestModelViewItem* m_item = nullptr;
};

} // namespace kest
