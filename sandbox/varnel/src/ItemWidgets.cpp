#include "ItemWidgets.h"

#include "InputDispatch.h"

#include <kest/AppearanceSetting.h>
#include <kest/Block.h>
#include <kest/BottomToolbar.h>
#include <kest/CommonLineStyleButton.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/IItemEventHandler.h>
#include <kest/ItemEvent.h>
#include <kest/List.h>
#include <kest/LineEditComboBox.h>
#include <kest/NameValuePairs.h>
#include <kest/PushButton.h>
#include <kest/RootItem.h>
#include <kest/Text.h>
#include <kest/ToolButton.h>
#include <kest/TreeBoard.h>
#include <kest/Utility.h>
#include <olta/DebugMessageMgr.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QIcon>
#include <QKeyEvent>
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

// Tells the tree's handler what the user did, inside the item's event that the caller made current. Nothing
// escapes into Qt's dispatch: a failing handler leaves a warning. The handler may destroy the tree, so nothing
// is read after.
template <class Call>
void tellHandlerDuring(Item* sender, Call call)
{
    Item* top = sender->root();
    IItemEventHandler* handler =
        isItemOf(top, RootItem::Type) ? static_cast<RootItem*>(top)->eventHandler() : nullptr;
    if (!handler)
        return;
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

// The same with the item's event current.
template <class Call>
void tellHandler(Item* sender, Call call)
{
    ItemEvent event(sender);
    ItemEvent::Dispatch current(&event);
    tellHandlerDuring(sender, call);
}

QIcon iconOf(const Item& item, const std::wstring& image)
{
    const QPixmap pixmap = Utility::convertWStringToPixmap(image);
    if (!pixmap.isNull())
        return QIcon(pixmap);
    // Reached when the image gives no pixmap. An item without an info gets an empty icon, so
    // callers need no null check.
    return item.m_info ? QIcon(toQString(item.m_info->iconPath())) : QIcon();
}

QString captionOf(const Item& item)
{
    return item.m_info ? toQString(item.m_info->caption()) : QString();
}

// An entry of a board, or any button: its image when it has one, else its info's icon.
QIcon iconOf(const Item& item)
{
    // The kind test guards the static_cast. Items that are no buttons pass on an empty image.
    const auto* button = isItemOf(&item, ButtonEx::Type) ? static_cast<const ButtonEx*>(&item) : nullptr;
    return iconOf(item, button ? button->image() : std::wstring());
}

// A property the style sheet selects on changed: the widget is polished again.
void setStyleProperty(QWidget& widget, const char* name, const QVariant& value)
{
    if (widget.property(name) == value)
        return;
    // Qt matches property selectors when a widget is polished, so setting the property alone would
    // leave the old look. The comparison above spares that work on redraws that change nothing.
    widget.setProperty(name, value);
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
}

void applyButtonSize(QWidget& widget, const ButtonAppearanceSetting* setting)
{
    if (!setting)
        return;
    // Zero or less means that the setting gives no size for that direction. Fixed then takes the
    // size hint and the other two modes set no minimum: a Fixed setting of 120 by 0 gives a width
    // of 120 and the hinted height.
    const int width = setting->m_width > 0 ? setting->m_width : 0;
    const int height = setting->m_height > 0 ? setting->m_height : 0;
    switch (setting->m_sizeConstraint) {
    case ELayoutSizeConstraint::Fixed:
        // The size hint depends on caption, icon and icon size, so callers must set those before
        // they come here.
        widget.setFixedSize(width > 0 ? width : widget.sizeHint().width(),
                            height > 0 ? height : widget.sizeHint().height());
        break;
    case ELayoutSizeConstraint::Minimum:
    case ELayoutSizeConstraint::Default:
        widget.setMinimumSize(width, height);
        break;
    }
}

// A widget of a Qt class that shows an item of a kind: it draws from the item while it is linked, under the
// object name of its kind unless the item names it.
template <class QtBase, class Shown>
class WidgetOf : public QtBase, public ItemWidget {
public:
    // Only links widget and item. Each concrete class calls redraw at the end of its own
    // constructor, because draw is virtual and needs child widgets that do not exist yet at this
    // point. The kind name is kept as a pointer and must outlive the widget, which string literals
    // do.
    WidgetOf(Shown* shown, QWidget* parent, const char* kindName)
        : QtBase(parent), ItemWidget(shown), m_kindName(kindName) {}
    QWidget* castQWidget() override { return this; }
    void redraw() final
    {
        // Once the item is unlinked nothing is touched, so a widget waiting for its deletion keeps
        // its last look instead of reading an item that is gone.
        if (Shown* shown = this->shown()) {
            showCommon(*this, m_kindName);
            draw(*shown);
        }
    }

protected:
    // The cast is unchecked. It holds because makeItemWidget tests the kind before it picks the
    // class, so a new widget class needs a matching test there.
    Shown* shown() const { return static_cast<Shown*>(item()); }
    virtual void draw(Shown& shown) = 0;

private:
    const char* m_kindName;
};

const TextAppearanceSetting* textStyleOf(const Item& item)
{
    // Null at either step means that no text style is set, and the callers then leave the size as
    // it is.
    const AppearanceSetting* setting = item.appearanceSetting();
    return setting ? setting->textAppearanceSetting() : nullptr;
}

// ---- texts --------------------------------------------------------------------------------------------------

class TextField : public WidgetOf<QWidget, Text> {
public:
    TextField(Text* text, QWidget* parent) : WidgetOf(text, parent, "kest.Text")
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
        // textEdited fires for the user's typing but not for setText, so a redraw from the item
        // cannot come back here as an edit.
        QObject::connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& value) { edited(value); });
        redraw();
    }

protected:
    void draw(Text& text) override
    {
        const QString value = toQString(text.text());
        // setText moves the cursor to the end. A redraw that arrives while the user types in the
        // middle of the text finds both texts equal and leaves the cursor alone.
        if (m_edit->text() != value) {
            const QSignalBlocker blocker(m_edit);
            m_edit->setText(value);
        }
        const QString error = toQString(text.error());
        // The property turns on the error look of the field and the label below shows the message.
        // Both follow from the error text being non-empty, so clearing that text on the item
        // resets both.
        setStyleProperty(*m_edit, "kestError", !error.isEmpty());
        m_error->setText(error);
        m_error->setVisible(!error.isEmpty());
        if (const TextAppearanceSetting* style = textStyleOf(text))
            m_edit->setMinimumHeight(style->m_height);
    }

private:
    void edited(const QString& value)
    {
        Text* text = shown();
        if (!text)
            return;
        // The item takes the new text before the handler runs, so a handler that reads the item
        // sees what the user typed.
        text->setText(value.toStdWString(), false);
        tellHandler(text, [text](IItemEventHandler& handler) { handler.onTextChanged(text); });
    }

    QLineEdit* m_edit;
    QLabel* m_error;
};

// The name of a row.
class NameLabel : public WidgetOf<QLabel, Text> {
public:
    // Shows a Text read-only and under an object name of its own, so style rules for editable
    // texts do not catch the names of rows.
    NameLabel(Text* text, QWidget* parent) : WidgetOf(text, parent, "kest.NameValuePair.name")
    {
        setProperty("kestRole", QStringLiteral("name"));
        redraw();
    }

protected:
    void draw(Text& text) override
    {
        setText(toQString(text.text()));
        // Each row has a grid of its own, so names share no column. This minimum width is what
        // lines up the values of rows whose settings agree.
        if (const TextAppearanceSetting* style = textStyleOf(text))
            setMinimumWidth(style->m_nameWidth);
    }
};

// Any item without a widget of its own kind shows its caption.
class ItemLabel : public WidgetOf<QLabel, Item> {
public:
    ItemLabel(Item* shown, QWidget* parent) : WidgetOf(shown, parent, "kest.Item") { redraw(); }

protected:
    void draw(Item& shown) override { setText(captionOf(shown)); }
};

// ---- buttons ------------------------------------------------------------------------------------------------

// What a button widget shows of its item.
void showButton(QAbstractButton& widget, const ButtonEx& button)
{
    widget.setText(captionOf(button));
    widget.setIcon(iconOf(button));
}

// A button's input control hears the click first; the tree's handler then does, unless the control took it
// or the button went meanwhile.
void tellClicked(Item* clicked)
{
    if (!clicked)
        return;
    ItemEvent event(clicked);
    ItemEvent::Dispatch current(&event);
    if (isItemOf(clicked, ButtonEx::Type) && !InputDispatch::clicked(*static_cast<ButtonEx*>(clicked)))
        return;
    if (!event.m_isHandled)
        tellHandlerDuring(clicked, [clicked](IItemEventHandler& handler) { handler.onClicked(clicked); });
}

class Button : public WidgetOf<QPushButton, ButtonEx> {
public:
    Button(ButtonEx* button, QWidget* parent) : WidgetOf(button, parent, "kest.PushButton")
    {
        // Inside a dialog Qt makes push buttons auto-default, and the Enter key could then click
        // one while the user is typing in a field.
        setAutoDefault(false);
        // The item is asked for at the time of the click instead of being captured, so an item
        // that has gone since is noticed.
        QObject::connect(this, &QPushButton::clicked, this, [this] { tellClicked(item()); });
        redraw();
    }

protected:
    void draw(ButtonEx& button) override
    {
        showButton(*this, button);
        // A style of the button's own stands in for the tree's.
        const ButtonAppearanceSetting* own = button.customizeAppearanceSetting();
        setStyleSheet(own ? buttonStyleSheetOf("QPushButton", *own) : QString());
        const AppearanceSetting* setting = button.appearanceSetting();
        const ButtonAppearanceSetting* style = own ? own : setting ? setting->buttonAppearanceSetting() : nullptr;
        if (style) {
            const int extent = std::max(style->m_imageExtent, 1);
            setIconSize(button.image().empty() ? QSize(style->m_iconWidth, style->m_iconHeight)
                                               : QSize(extent, extent));
        }
        applyButtonSize(*this, style);
    }
};

} // namespace

// The user picked an entry of a board: the board's current entry changes, then the handler hears of it.
void pickEntry(ToolButton& button, int index)
{
    // Shared by combo boxes and tool buttons. The board is looked up again at each pick, and a
    // button without one reports nothing.
    DropDownBoard* board = button.dropDownBoard();
    if (!board)
        return;
    // The board changes first, so a handler that asks it for the current entry gets the new one.
    // The button is the sender of the event, while the board and the entry travel as arguments.
    board->setCurrentIndex(index);
    Item* entry = board->menuItem(index);
    tellHandler(&button, [board, index, entry](IItemEventHandler& handler) {
        handler.onCurrentIndexChanged(board, index, entry);
    });
}

namespace {

class ComboBox : public WidgetOf<QComboBox, ComboBoxButton> {
public:
    ComboBox(ComboBoxButton* combo, QWidget* parent) : WidgetOf(combo, parent, "kest.ComboBoxButton")
    {
        // activated fires for the user's choice only, also when the current entry is chosen again.
        // Setting the index from code does not fire it, so a redraw is never taken for a pick.
        QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            if (ComboBoxButton* picked = shown())
                pickEntry(*picked, index);
        });
        redraw();
    }

protected:
    void draw(ComboBoxButton& combo) override
    {
        // Clearing and refilling moves the current index several times, and the blocker keeps
        // these steps from being signalled. It holds until draw returns, also on the early return.
        const QSignalBlocker blocker(this);
        clear();
        const DropDownBoard* board = combo.dropDownBoard();
        if (!board)
            return;
        // Entries go in one for one and in the board's order, because pickEntry uses the position
        // in the combo box as the index in the board.
        for (const olta::OwnerPtr<Item>& entry : board->rawContents())
            addItem(iconOf(*entry), captionOf(*entry));
        // Must follow the filling: Qt makes the first added entry current by itself, and this puts
        // the board's own choice in its place. An index of -1 leaves no entry chosen.
        setCurrentIndex(board->currentIndex());
    }
};

// A drop-down list: its entries, the selected one, and the list's text while none is selected.
class ListWidget : public WidgetOf<QComboBox, List> {
public:
    ListWidget(List* list, QWidget* parent) : WidgetOf(list, parent, "kest.List")
    {
        QObject::connect(this, QOverload<int>::of(&QComboBox::activated), this, [this](int index) { picked(index); });
        redraw();
    }

protected:
    void draw(List& list) override
    {
        const QSignalBlocker blocker(this);
        clear();
        for (int index = 0; index < list.itemCount(); ++index) {
            const Info* entry = list.item(index);
            addItem(QIcon(toQString(entry->iconPath())), toQString(entry->caption()));
            setItemData(index, toQString(entry->tooltip()), Qt::ToolTipRole);
        }
        setPlaceholderText(toQString(list.text()));
        setCurrentIndex(list.selectedItem() ? list.selectedIndex() : -1);
    }

private:
    void picked(int index)
    {
        List* list = shown();
        if (!list)
            return;
        list->SetSelectedIndex(index, false);
        // The bound control first; then the tree, unless the list went meanwhile.
        ItemEvent event(list);
        ItemEvent::Dispatch current(&event);
        if (!InputDispatch::picked(*list, index))
            return;
        tellHandlerDuring(list, [list, index](IItemEventHandler& handler) { handler.onCurrentIndexChanged(list, index); });
    }
};

// An editable combo box and the error under it. Return confirms the typed text to the handler; the text stays
// while the handler refuses it.
class LineEditComboBoxWidget : public WidgetOf<QWidget, LineEditComboBox> {
public:
    LineEditComboBoxWidget(LineEditComboBox* combo, QWidget* parent)
        : WidgetOf(combo, parent, "kest.LineEditComboBox")
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(2);
        m_box = new QComboBox(this);
        m_box->setObjectName(QStringLiteral("kest.LineEditComboBox.box"));
        m_box->setEditable(true);
        m_box->setInsertPolicy(QComboBox::NoInsert);  // the handler decides what becomes an entry
        m_box->setMinimumWidth(160);
        layout->addWidget(m_box);
        m_error = new QLabel(this);
        m_error->setObjectName(QStringLiteral("kest.LineEditComboBox.error"));
        m_error->setProperty("kestRole", QStringLiteral("error"));
        m_error->hide();
        layout->addWidget(m_error);
        QObject::connect(m_box, QOverload<int>::of(&QComboBox::activated), this, [this](int index) {
            if (LineEditComboBox* picked = shown())
                pickEntry(*picked, index);
        });
        // Return is taken here, once: the box would hand it on to its line edit a second time.
        m_box->lineEdit()->installEventFilter(this);
        redraw();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool confirm = watched == m_box->lineEdit() && event->type() == QEvent::KeyPress &&
                             (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                              static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (!confirm)
            return QWidget::eventFilter(watched, event);
        confirmed();  // the handler may destroy this widget: nothing is read after
        return true;
    }

protected:
    void draw(LineEditComboBox& combo) override
    {
        const QSignalBlocker blocker(m_box);
        const QString typed = m_box->currentText();
        m_box->clear();
        const DropDownBoard* board = combo.dropDownBoard();
        if (board) {
            for (const olta::OwnerPtr<Item>& entry : board->rawContents())
                m_box->addItem(iconOf(*entry), captionOf(*entry));
            m_box->setCurrentIndex(board->currentIndex());
        }
        const QString error = toQString(combo.errorInfo());
        if (!error.isEmpty())
            m_box->setEditText(typed);
        setStyleProperty(*m_box->lineEdit(), "kestError", !error.isEmpty());
        m_error->setText(error);
        m_error->setVisible(!error.isEmpty());
    }

private:
    void confirmed()
    {
        LineEditComboBox* combo = shown();
        if (!combo)
            return;
        const std::wstring text = m_box->currentText().toStdWString();
        tellHandler(combo, [combo, text](IItemEventHandler& handler) { handler.onTextChanged(combo, text); });
    }

    QComboBox* m_box;
    QLabel* m_error;
};

class ToolButtonWidget : public WidgetOf<QToolButton, ToolButton> {
public:
    ToolButtonWidget(ToolButton* button, QWidget* parent) : WidgetOf(button, parent, "kest.ToolButton")
    {
        m_menu = new QMenu(this);
        m_menu->setObjectName(QStringLiteral("kest.ToolButton.menu"));
        setMenu(m_menu);
        // Splits the button in two. Its face emits clicked and reaches onClicked, while its arrow
        // opens the menu, whose entries reach onCurrentIndexChanged.
        setPopupMode(QToolButton::MenuButtonPopup);
        setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QObject::connect(this, &QToolButton::clicked, this, [this] { tellClicked(item()); });
        redraw();
    }

protected:
    void draw(ToolButton& button) override
    {
        showButton(*this, button);
        // The menu owns the actions made below, so clearing deletes them along with their
        // connections, and repeated redraws do not make one pick count twice.
        m_menu->clear();
        const DropDownBoard* board = button.dropDownBoard();
        if (!board)
            return;
        for (int index = 0; index < board->menuItemCount(); ++index) {
            const Item* entry = board->menuItem(index);
            QAction* action = m_menu->addAction(iconOf(*entry), captionOf(*entry));
            action->setCheckable(true);
            // The actions form no exclusive group. The check marks come from the board's current
            // index whenever the menu is rebuilt.
            action->setChecked(index == board->currentIndex());
            // The index is copied into each action's slot, while the button is looked up when the
            // action triggers.
            QObject::connect(action, &QAction::triggered, this, [this, index] {
                if (ToolButton* picked = shown())
                    pickEntry(*picked, index);
            });
        }
    }

private:
    QMenu* m_menu;
};

// ---- containers ---------------------------------------------------------------------------------------------

class Container : public WidgetOf<QWidget, Item> {
public:
    // One class serves every container kind. They differ only in direction, object name and
    // whether a caption line stands above the children.
    Container(Item* container, QWidget* parent, Qt::Orientation orientation, const char* kindName, bool titled)
        : WidgetOf(container, parent, kindName)
    {
        auto* outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        if (titled) {
            m_title = new QLabel(this);
            m_title->setObjectName(QStringLiteral("kest.NameValuePairBlock.caption"));
            m_title->setProperty("kestRole", QStringLiteral("title"));
            outer->addWidget(m_title);
        }
        // The children get a layout of their own inside the outer one, so the title stays above
        // them even when they run from left to right, and sync can reorder them without touching
        // it.
        m_layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
        m_layout->setContentsMargins(0, 0, 0, 0);
        outer->addLayout(m_layout);
        m_children = std::make_unique<ChildWidgets>(this, m_layout);
        // Children are built here, during construction, so a whole subtree exists once the
        // constructor returns. m_children must be set before any change of contents is reported,
        // because onItemContentsChanged uses it unchecked.
        m_children->sync(container);
        redraw();
    }

protected:
    void draw(Item& container) override
    {
        if (m_title)
            m_title->setText(captionOf(container));
        // The direction fixed at construction decides which of the two spacings counts. Without a
        // setting the layout keeps the spacing of the Qt style.
        if (const AppearanceSetting* setting = container.appearanceSetting())
            m_layout->setSpacing(m_layout->direction() == QBoxLayout::LeftToRight ? setting->m_horizontalSpacing
                                                                                  : setting->m_verticalSpacing);
    }
    // After the item is unlinked this passes null, and sync then retires all child widgets.
    void onItemContentsChanged() override { m_children->sync(item()); }

private:
    QLabel* m_title = nullptr;
    QBoxLayout* m_layout;
    std::unique_ptr<ChildWidgets> m_children;
};

// A row: its name as a label, its value's widget and its description.
class PairWidget : public WidgetOf<QWidget, NameValuePair> {
public:
    PairWidget(NameValuePair* pair, QWidget* parent) : WidgetOf(pair, parent, "kest.NameValuePair")
    {
        m_layout = new QGridLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setVerticalSpacing(2);
        m_description = new QLabel(this);
        m_description->setObjectName(QStringLiteral("kest.NameValuePair.description"));
        m_description->setProperty("kestRole", QStringLiteral("description"));
        m_description->setWordWrap(true);
        // Needs the grid and the description label, which it places, so both are made first.
        // Called from the constructor, it runs this class's own version.
        onItemContentsChanged();
        redraw();
    }

protected:
    void draw(NameValuePair& pair) override
    {
        m_description->setText(toQString(pair.description()));
        m_description->setVisible(!pair.description().empty());
        if (const AppearanceSetting* setting = pair.appearanceSetting())
            m_layout->setHorizontalSpacing(setting->m_horizontalSpacing);
    }

    void onItemContentsChanged() override
    {
        NameValuePair* pair = shown();
        if (!pair)
            return;
        // The name gets a NameLabel directly, since makeItemWidget would turn a Text into an
        // editable field. The value goes through makeItemWidget and may be of any kind, also one
        // that gets no widget.
        keep(m_name, pair->name(), [this](Item* name) { return new NameLabel(static_cast<Text*>(name), this); });
        keep(m_value, pair->value(), [this](Item* value) { return makeItemWidget(value, this); });
        const bool below = pair->isValueBelowName();
        // The cells depend on isValueBelowName, which may have changed since the last call, so
        // everything leaves its old cell before being placed again.
        for (QWidget* widget : {m_name.data(), m_value.data(), static_cast<QWidget*>(m_description)}) {
            if (widget)
                m_layout->removeWidget(widget);
        }
        if (m_name)
            m_layout->addWidget(m_name, 0, 0, Qt::AlignLeft | Qt::AlignTop);
        // Beside the name, the value sits in row 0, column 1, with the description under it in row
        // 1, column 1. Below the name, the value takes row 1 and the description row 2, each from
        // column 0 across both columns.
        if (m_value)
            m_layout->addWidget(m_value, below ? 1 : 0, below ? 0 : 1, 1, below ? 2 : 1);
        m_layout->addWidget(m_description, below ? 2 : 1, below ? 0 : 1, 1, below ? 2 : 1);
        // Spare width goes to the value's column, so the name's column stays as narrow as its
        // content and minimum width allow.
        m_layout->setColumnStretch(1, 1);
    }

private:
    // The slot keeps its widget while it still shows that child; otherwise a new one is made.
    template <class Make>
    void keep(QPointer<QWidget>& slot, Item* child, Make make)
    {
        // Asks the child which widget it is linked to now. A replaced child, or one that another
        // widget has taken over, fails the test even though the old widget still exists.
        const bool shows = slot && child && child->qtItem() && child->qtItem()->castQWidget() == slot;
        if (shows)
            return;
        if (slot)
            retireWidget(slot);
        slot = child ? make(child) : nullptr;
    }

    QGridLayout* m_layout;
    // Guarded pointers, since the widgets may be destroyed from outside. Null also stands for a
    // child that is missing or has no widget.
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
    // Only what the item disabled is enabled again here: other controls may disable a widget of their own.
    if (!shown->isEnabled() || widget.property("kestDisabledByItem").toBool()) {
        widget.setEnabled(shown->isEnabled());
        widget.setProperty("kestDisabledByItem", !shown->isEnabled());
    }
    // A widget with a parent only: showing a parentless one would open a window. One that is not hidden shows
    // with its parent; showing it while the parent is still hidden would only polish it early.
    if (QWidget* parent = widget.parentWidget()) {
        const bool visible = shown->isVisible();
        if (!visible || widget.isHidden() || parent->isVisible())
            widget.setVisible(visible);
    }
}

void tellHandlerOf(Item* sender, const std::function<void(IItemEventHandler&)>& call)
{
    if (sender && call)
        tellHandler(sender, call);
}

QWidget* makeItemWidget(Item* item, QWidget* parent)
{
    if (!item || isItemOf(item, DropDownBoard::Type))
        return nullptr;
    if (isItemOf(item, List::Type))
        return new ListWidget(static_cast<List*>(item), parent);
    if (isItemOf(item, CommonLineStyleButton::Type))
        return makeLineStyleButtonWidget(static_cast<CommonLineStyleButton*>(item), parent);
    if (isItemOf(item, LineEditComboBox::Type))
        return new LineEditComboBoxWidget(static_cast<LineEditComboBox*>(item), parent);
    if (isItemOf(item, TreeBoard::Type))
        return makeTreeBoardWidget(static_cast<TreeBoard*>(item), parent);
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
    // The deletion comes later, so without hiding it the widget would stay on screen beside its
    // replacement until then.
    widget->hide();
    if (QWidget* parent = widget->parentWidget()) {
        if (QLayout* layout = parent->layout())
            layout->removeWidget(widget);
    }
    widget->deleteLater();
}

// Matches old widgets to the present children, makes the missing ones and retires the rest. With
// widgets for A, B, C and children now C, A, D, the widgets of C and A are kept, D gets a new one,
// B's is retired, and the layout ends as C, A, D.
void ChildWidgets::sync(Item* container)
{
    std::vector<Entry> next;
    if (container) {
        for (const olta::OwnerPtr<Item>& owned : container->rawContents()) {
            Item* child = owned.get();
            QWidget* widget = nullptr;
            for (Entry& entry : m_entries) {
                // The remembered item is compared by address and never followed, since it may be
                // gone. A new item could sit at the same address, so the child must also be linked
                // to this very widget.
                if (entry.item == child && entry.widget && child->qtItem() &&
                    child->qtItem()->castQWidget() == entry.widget) {
                    widget = entry.widget;
                    // Emptying the entry marks its widget as taken. Whatever is still set after
                    // the loop belongs to no child and is retired below.
                    entry.widget = nullptr;
                    break;
                }
            }
            if (!widget)
                widget = makeItemWidget(child, m_host);
            // A child may have no widget, as with a drop-down board, so there can be fewer entries
            // than children.
            if (widget)
                next.push_back({child, widget});
        }
    }
    for (Entry& entry : m_entries)
        retireWidget(entry.widget);
    // A box layout adds at its end, so all kept widgets are taken out first and then added in the
    // children's order. Doing both in one loop would work on a half-ordered layout.
    for (Entry& entry : next)
        m_layout->removeWidget(entry.widget);
    for (Entry& entry : next)
        m_layout->addWidget(entry.widget);
    m_entries = std::move(next);
}

} // namespace kest::detail
