#pragma once
// The Qt widget that shows an item tree: one real widget per item (a line edit for a text, a combo box for a
// combo box, push and tool buttons, labels for the names of a form's rows), laid out in the direction given.
// It follows the tree: items appended or removed later, and every change of what an item shows; what the user
// does to a widget changes its item first and is then told to the tree's handler. The widget and the tree
// unlink when either of them goes (see QtItem).
#include <kest/Layout.h>
#include <kest/QtItem.h>

#include <QWidget>

#include <memory>

namespace kest {

class Toolbar;

class QtToolbar : public QWidget, public QtItem {
public:
    explicit QtToolbar(const Toolbar* toolbar, Direction direction, QWidget* parent = nullptr);
    ~QtToolbar() override;

    QWidget* castQWidget() override { return this; }
    Direction direction() const { return m_direction; }

protected:
    void onItemChanged() override;
    void onItemContentsChanged() override;
    void onItemUnlinked(bool destroyed) override;

private:
    Direction m_direction;
    struct Contents;
    std::unique_ptr<Contents> m_contents;
};

} // namespace kest
