#pragma once
// An item that stands for a Qt widget of the add-in's own (a label, a pattern button): the view that shows
// the item shows that widget in its place. With ownership transferred the agent deletes the widget when it
// goes or takes another one (once control is back in the event loop: the widget may be the one whose event
// is being handled); without, the widget stays its maker's and is given back (without a parent) when no view
// shows it any more.
#include <kest/Item.h>

#include <QPointer>
#include <QWidget>

namespace kest {

class WidgetAgent : public Item {
public:
    static constexpr std::uint8_t Type = 53;

    explicit WidgetAgent(Item* parent);
    ~WidgetAgent() override;
    bool onIsA(std::uint8_t type) const override;

    // Takes the widget (null for none); the view follows.
    void setQtWidget(QWidget* widget);
    QWidget* qtWidget() const { return m_qtWidget; }
    void setTransferOwnership(bool transfer) { m_isOwnershipTransferred = transfer; }
    bool isOwnershipTransferred() const { return m_isOwnershipTransferred; }

    // Written directly, or through the two setters; a view takes what they hold when it next shows the agent.
    QPointer<QWidget> m_qtWidget;
    bool m_isOwnershipTransferred = false;
};

} // namespace kest
