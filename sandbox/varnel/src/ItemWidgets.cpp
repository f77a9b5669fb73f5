#include "ItemWidgets.h"

#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/BottomToolbar.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/RootItem.h>
#include <kest/Text.h>
#include <kest/ToolButton.h>
#include <kest/Utility.h>
#include <olta/DebugMessageMgr.h>

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <memory>

namespace kest::detail {

QString toQString(const std::wstring& text)
{
    return QString::fromStdWString(text);
}

namespace {

// Tells the tree's handler what the user did, with the item's event current. Nothing escapes into Qt's
// dispatch: a failing handler leaves a warning. The handler may destroy the tree, so nothing is read after.
template <class Call>
void tellHandler(Item* sender, Call call)
{
    Item* top = sender->root();
    IItemEventHandler* handler =
        isItemOf(top, RootItem::Type) ? static_cast<RootItem*>(top)->eventHandler() : nullptr;
    if (!handler)
        return;
    ItemEvent event(sender);
    ItemEvent::Dispatch current(&event);
    try {
        call(*handler);
    } catch (const std::exception& error) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::QtToolbar::tellHandler",
                                             L"An item event handler failed: " +
                                                 QString::fromLocal8Bit(error.what()).toStdWString(),
                                             L"Varnel", L"2026-12-27");
    } catch (...) {
        olta::DebugMessageMgr::ShowDebugWarn(__FILE__, __LINE__, "kest::QtToolbar::tellHandler",
                                             L"An item event handler failed", L"Varnel", L"2026-12-27");
    }
}

QIcon iconOf(const Item& item, const std::wstring& image)
{
    const QPixmap pixmap = Utility::convertWStringToPixmap(image);
    if (!pixmap.isNull())
        return QIcon(pixmap);
    return item.m_info ? QIcon(toQString(item.m_info->iconPath())) : QIcon();
}

QString captionOf(const Item& item)
{
    return item.m_info ? toQString(item.m_info->caption()) : QString();
}

// A property the style sheet selects on changed: the widget is polished again.
void setStyleProperty(QWidget& widget, const char* name, const QVariant& value)
{
    if (widget.property(name) == value)
        return;
    widget.setProperty(name, value);
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
}

void applyButtonSize(QWidget& widget, const ButtonAppearanceSetting* setting)
{
    if (!setting)
        return;
    const int width = setting->m_width > 0 ? setting->m_width : 0;
    const int height = setting->m_height > 0 ? setting->m_height : 0;
    switch (setting->m_sizeConstraint) {
    case ELayoutSizeConstraint::Fixed:
        widget.setFixedSize(width > 0 ? width : widget.sizeHint().width(),
                            height > 0 ? height : widget.sizeHint().height());
        break;
    case ELayoutSizeConstraint::Minimum:
    case ELayoutSizeConstraint::Default:
        widget.setMinimumSize(width, height);
        break;
    }
}

// ---- texts --------------------------------------------------------------------------------------------------

class TextField : public QWidget, public ItemWidget {
public:
    TextField(Text* text, QWidget* parent) : QWidget(parent), ItemWidget(text)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        m_edit = new QLineEdit(this);
        m_edit->setObjectName(QStringLiteral("kest.Text.edit"));
        layout->addWidget(m_edit);
        m_error = new QLabel(this);
        m_error->setObjectName(QStringLiteral("kest.Text.error"));
        m_error->setProperty("kestRole", QStringLiteral("error"));
        m_error->setWordWrap(true);
        m_error->hide();
        layout->addWidget(m_error);
        QObject::connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& value) { edited(value); });
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        auto* text = static_cast<Text*>(item());
        if (!text)
            return;
        showCommon(*this, "kest.Text");
        const QString value = toQString(text->text());
        if (m_edit->text() != value) {
            const QSignalBlocker blocker(m_edit);
            m_edit->setText(value);
        }
        const QString error = toQString(text->error());
        setStyleProperty(*m_edit, "kestError", !error.isEmpty());
        m_error->setText(error);
        m_error->setVisible(!error.isEmpty());
        const AppearanceSetting* setting = text->appearanceSetting();
        if (setting && setting->textAppearanceSetting())
            m_edit->setMinimumHeight(setting->textAppearanceSetting()->m_height);
    }

private:
    void edited(const QString& value)
    {
        auto* text = static_cast<Text*>(item());
        if (!text)
            return;
        text->setText(value.toStdWString(), false);
        tellHandler(text, [text](IItemEventHandler& handler) { handler.onTextChanged(text); });
    }

    QLineEdit* m_edit;
    QLabel* m_error;
};

// The name of a row, or any text that only labels.
class NameLabel : public QLabel, public ItemWidget {
public:
    NameLabel(Text* text, QWidget* parent) : QLabel(parent), ItemWidget(text)
    {
        setProperty("kestRole", QStringLiteral("name"));
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        auto* text = static_cast<Text*>(item());
        if (!text)
            return;
        showCommon(*this, "kest.NameValuePair.name");
        setText(toQString(text->text()));
        const AppearanceSetting* setting = text->appearanceSetting();
        if (setting && setting->textAppearanceSetting())
            setMinimumWidth(setting->textAppearanceSetting()->m_nameWidth);
    }
};

// Any item without a widget of its own kind shows its caption.
class ItemLabel : public QLabel, public ItemWidget {
public:
    ItemLabel(Item* shown, QWidget* parent) : QLabel(parent), ItemWidget(shown) { redraw(); }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        if (Item* shown = item()) {
            showCommon(*this, "kest.Item");
            setText(captionOf(*shown));
        }
    }
};

// ---- buttons ------------------------------------------------------------------------------------------------

class Button : public QPushButton, public ItemWidget {
public:
    Button(ButtonEx* button, QWidget* parent) : QPushButton(parent), ItemWidget(button)
    {
        setAutoDefault(false);
        QObject::connect(this, &QPushButton::clicked, this, [this] { clickedByUser(); });
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        auto* button = static_cast<ButtonEx*>(item());
        if (!button)
            return;
        showCommon(*this, "kest.PushButton");
        setText(captionOf(*button));
        setIcon(iconOf(*button, button->image()));
        const AppearanceSetting* setting = button->appearanceSetting();
        const ButtonAppearanceSetting* style = setting ? setting->buttonAppearanceSetting() : nullptr;
        if (style) {
            const int extent = std::max(style->m_imageExtent, 1);
            setIconSize(button->image().empty() ? QSize(style->m_iconWidth, style->m_iconHeight)
                                                : QSize(extent, extent));
        }
        applyButtonSize(*this, style);
    }

private:
    void clickedByUser()
    {
        if (Item* button = item())
            tellHandler(button, [button](IItemEventHandler& handler) { handler.onClicked(button); });
    }
};

// The user picked an entry of a board: the board's current entry changes, then the handler hears of it.
void pickEntry(ToolButton& button, int index)
{
    DropDownBoard* board = button.dropDownBoard();
    if (!board)
        return;
    board->setCurrentIndex(index);
    Item* entry = board->menuItem(index);
    tellHandler(&button, [board, index, entry](IItemEventHandler& handler) {
        handler.onCurrentIndexChanged(board, index, entry);
    });
}

class ComboBox : public QComboBox, public ItemWidget {
public:
    ComboBox(ComboBoxButton* combo, QWidget* parent) : QComboBox(parent), ItemWidget(combo)
    {
        QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            if (auto* button = static_cast<ToolButton*>(item()))
                pickEntry(*button, index);
        });
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        auto* combo = static_cast<ComboBoxButton*>(item());
        if (!combo)
            return;
        showCommon(*this, "kest.ComboBoxButton");
        const QSignalBlocker blocker(this);
        clear();
        const DropDownBoard* board = combo->dropDownBoard();
        if (!board)
            return;
        for (const olta::OwnerPtr<Item>& entry : board->rawContents()) {
            const auto* button = isItemOf(entry.get(), ButtonEx::Type) ? static_cast<ButtonEx*>(entry.get()) : nullptr;
            addItem(iconOf(*entry, button ? button->image() : std::wstring()), captionOf(*entry));
        }
        setCurrentIndex(board->currentIndex());
    }
};

class ToolButtonWidget : public QToolButton, public ItemWidget {
public:
    ToolButtonWidget(ToolButton* button, QWidget* parent) : QToolButton(parent), ItemWidget(button)
    {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("kest.ToolButton.menu"));
        setMenu(m_menu);
        setPopupMode(QToolButton::MenuButtonPopup);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QObject::connect(this, &QToolButton::clicked, this, [this] {
            if (Item* clicked = item())
                tellHandler(clicked, [clicked](IItemEventHandler& handler) { handler.onClicked(clicked); });
        });
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        auto* button = static_cast<ToolButton*>(item());
        if (!button)
            return;
        showCommon(*this, "kest.ToolButton");
        setText(captionOf(*button));
        setIcon(iconOf(*button, button->image()));
        m_menu->clear();
        const DropDownBoard* board = button->dropDownBoard();
        if (!board)
            return;
        for (int index = 0; index < board->menuItemCount(); ++index) {
            const Item* entry = board->menuItem(index);
            const auto* entryButton = isItemOf(entry, ButtonEx::Type) ? static_cast<const ButtonEx*>(entry) : nullptr;
            QAction* action = m_menu->addAction(iconOf(*entry, entryButton ? entryButton->image() : std::wstring()),
                                                captionOf(*entry));
            action->setCheckable(true);
            action->setChecked(index == board->currentIndex());
            QObject::connect(action, &QAction::triggered, this, [this, index] {
                if (auto* shown = static_cast<ToolButton*>(item()))
                    pickEntry(*shown, index);
            });
        }
    }

private:
    QMenu* m_menu;
};

// ---- containers ---------------------------------------------------------------------------------------------

class Container : public QWidget, public ItemWidget {
public:
    Container(Item* container, QWidget* parent, Qt::Orientation orientation, const char* kindName, bool titled)
        : QWidget(parent), ItemWidget(container), m_kindName(kindName)
    {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        if (titled) {
            m_title = new QLabel(this);
            m_title->setObjectName(QStringLiteral("kest.NameValuePairBlock.caption"));
            m_title->setProperty("kestRole", QStringLiteral("title"));
            outer->addWidget(m_title);
        }
        m_layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->setContentsMargins(0, 0, 0, 0);
        outer->addLayout(m_layout);
        m_children = std::make_unique<ChildWidgets>(this, m_layout);
        m_children->sync(container);
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        Item* container = item();
        if (!container)
            return;
        showCommon(*this, m_kindName);
        if (m_title)
            m_title->setText(captionOf(*container));
        if (const AppearanceSetting* setting = container->appearanceSetting())
            m_layout->setSpacing(m_layout->direction() == QBoxLayout::LeftToRight ? setting->m_horizontalSpacing
                                                                                  : setting->m_verticalSpacing);
    }

protected:
    void onItemContentsChanged() override { m_children->sync(item()); }

private:
    const char* m_kindName;
    QLabel* m_title = nullptr;
    QBoxLayout* m_layout;
    std::unique_ptr<ChildWidgets> m_children;
};

// A row: its name as a label, its value's widget and its description.
class PairWidget : public QWidget, public ItemWidget {
public:
    PairWidget(NameValuePair* pair, QWidget* parent) : QWidget(parent), ItemWidget(pair)
    {
        m_layout = new QGridLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_description = new QLabel(this);
        m_description->setObjectName(QStringLiteral("kest.NameValuePair.description"));
        m_description->setProperty("kestRole", QStringLiteral("description"));
        m_description->setWordWrap(true);
        onItemContentsChanged();
        redraw();
    }
    QWidget* castQWidget() override { return this; }

    void redraw() override
    {
        auto* pair = static_cast<NameValuePair*>(item());
        if (!pair)
            return;
        showCommon(*this, "kest.NameValuePair");
        m_description->setText(toQString(pair->description()));
        m_description->setVisible(!pair->description().empty());
        if (const AppearanceSetting* setting = pair->appearanceSetting()) {
            m_layout->setHorizontalSpacing(setting->m_horizontalSpacing);
            m_layout->setVerticalSpacing(2);
        }
    }

protected:
    void onItemContentsChanged() override
    {
        auto* pair = static_cast<NameValuePair*>(item());
        if (!pair)
            return;
        keep(m_name, pair->name(), [this](Item* name) { return new NameLabel(static_cast<Text*>(name), this); });
        keep(m_value, pair->value(), [this](Item* value) { return makeItemWidget(value, this); });
        const bool below = pair->isValueBelowName();
        for (QWidget* widget : {m_name.data(), m_value.data(), static_cast<QWidget*>(m_description)}) {
            if (widget)
                m_layout->removeWidget(widget);
        }
        if (m_name)
            m_layout->addWidget(m_name, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        if (m_value)
            m_layout->addWidget(m_value, below ? 1 : 0, below ? 0 : 1, 1, below ? 2 : 1);
        m_layout->addWidget(m_description, below ? 2 : 1, below ? 0 : 1, 1, below ? 2 : 1);
        m_layout->setColumnStretch(1, 1);
    }

private:
    // The slot keeps its widget while it still shows that child; otherwise a new one is made.
    template <class Make>
    void keep(QPointer<QWidget>& slot, Item* child, Make make)
    {
        const bool shows = slot && child && child->qtItem() && child->qtItem()->castQWidget() == slot;
        if (shows)
            return;
        if (slot)
            retireWidget(slot);
        slot = child ? make(child) : nullptr;
    }

    QGridLayout* m_layout;
    QPointer<QWidget> m_name;
    QPointer<QWidget> m_value;
    QLabel* m_description;
};

} // namespace

void ItemWidget::showCommon(QWidget& widget, const char* kindName) const
{
    const Item* shown = item();
    if (!shown)
        return;
    widget.setObjectName(shown->qtObjectName().empty() ? QString::fromLatin1(kindName)
                                                       : toQString(shown->qtObjectName()));
    widget.setToolTip(shown->m_info ? toQString(shown->m_info->tooltip()) : QString());
    // A widget with a parent only: showing a parentless one would open a window.
    if (widget.parentWidget())
        widget.setVisible(shown->isVisible());
}

QWidget* makeItemWidget(Item* item, QWidget* parent)
{
    if (!item || isItemOf(item, DropDownBoard::Type))
        return nullptr;
    if (isItemOf(item, ComboBoxButton::Type))
        return new ComboBox(static_cast<ComboBoxButton*>(item), parent);
    if (isItemOf(item, ToolButton::Type))
        return new ToolButtonWidget(static_cast<ToolButton*>(item), parent);
    if (isItemOf(item, ButtonEx::Type))
        return new Button(static_cast<ButtonEx*>(item), parent);
    if (isItemOf(item, Text::Type))
        return new TextField(static_cast<Text*>(item), parent);
    if (isItemOf(item, NameValuePair::Type))
        return new PairWidget(static_cast<NameValuePair*>(item), parent);
    if (isItemOf(item, NameValuePairBlock::Type))
        return new Container(item, parent, Qt::Vertical, "kest.NameValuePairBlock", true);
    if (isItemOf(item, NameValuePairs::Type))
        return new Container(item, parent, Qt::Vertical, "kest.NameValuePairs", false);
    if (isItemOf(item, Block::Type))
        return new Container(item, parent, Qt::Horizontal, "kest.Block", false);
    if (isItemOf(item, ProgressBar::Type))
        return new Container(item, parent, Qt::Horizontal, "kest.ProgressBar", false);
    if (isItemOf(item, RootItem::Type))
        return new Container(item, parent, Qt::Vertical, "kest.RootItem", false);
    return new ItemLabel(item, parent);
}

void retireWidget(QWidget* widget)
{
    if (!widget)
        return;
    widget->hide();
    if (QWidget* parent = widget->parentWidget()) {
        if (QLayout* layout = parent->layout())
            layout->removeWidget(widget);
    }
    widget->deleteLater();
}

void ChildWidgets::sync(Item* container)
{
    std::vector<Entry> next;
    if (container) {
        for (const olta::OwnerPtr<Item>& owned : container->rawContents()) {
            Item* child = owned.get();
            QWidget* widget = nullptr;
            for (Entry& entry : m_entries) {
                if (entry.item == child && entry.widget && child->qtItem() &&
                    child->qtItem()->castQWidget() == entry.widget) {
                    widget = entry.widget;
                    entry.widget = nullptr;
                    break;
                }
            }
            if (!widget)
                widget = makeItemWidget(child, m_host);
            if (widget)
                next.push_back({child, widget});
        }
    }
    for (Entry& entry : m_entries)
        retireWidget(entry.widget);
    for (Entry& entry : next)
        m_layout->removeWidget(entry.widget);
    for (Entry& entry : next)
        m_layout->addWidget(entry.widget);
    m_entries = std::move(next);
}

} // namespace kest::detail
