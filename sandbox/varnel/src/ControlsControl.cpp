// The control API of the item trees, pallets, modal windows, bottom bar and bulletins.
#include "ControlsState.h"

#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/QtItem.h>
#include <kest/Text.h>
#include <kest/ToolButton.h>
#include <kest/Toolbar.h>
#include <kest/Utility.h>
#include <kest/WorkBench.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace kest::sandbox {

namespace detail {

// Never destroyed, so a bulletin that goes while the process exits can still take itself off the
// list.
ControlsState& controlsState()
{
    static auto* const s_state = new ControlsState();
    return *s_state;
}

void resetControls()
{
    ControlsState& state = controlsState();
    state.modalDriver = nullptr;
    state.palletShows.clear();
    state.palletCalls.clear();
    state.appearanceChanges.clear();
    state.shownAnnouncements.clear();
    state.postedAnnouncements.clear();
    state.appearancePartAbsent.fill(false);
    state.pairValueKinds.clear();
    state.bottomToolbarAbsent = false;
    state.lastPlacement = Placement();
    state.placementCount = 0;
}

} // namespace detail

// ---- items --------------------------------------------------------------------------------------------------

QWidget* qtWidgetOf(const Item* item)
{
    // Gives null for a null item, for one without a QtItem and for one whose QtItem is no widget,
    // so callers need a single test.
    QtItem* shown = item ? item->qtItem() : nullptr;
    return shown ? shown->castQWidget() : nullptr;
}

namespace {

// sendEvent() delivers at once and does not take the event over, so the events can live on the
// stack and the widget has handled both on return.
void sendKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace

// Fails when the item has no widget, when no line edit lies below that widget, or when the edit is
// disabled. findChild() searches descendants only, so a widget that is itself a line edit is not
// found.
bool typeText(Text* text, const std::wstring& value)
{
    QWidget* widget = qtWidgetOf(text);
    auto* edit = widget ? widget->findChild<QLineEdit*>() : nullptr;
    if (!edit || !edit->isEnabled())
        return false;
    // As a person does: select what is there, then type over it (one key event carrying the whole text).
    sendKey(edit, Qt::Key_A, Qt::ControlModifier);
    // A key event with empty text would type nothing and leave the old text selected, so an empty
    // value needs the Delete key.
    if (value.empty())
        sendKey(edit, Qt::Key_Delete);
    else
        sendKey(edit, 0, Qt::NoModifier, QString::fromStdWString(value));
    return true;
}

bool pickEntry(ToolButton* button, int index)
{
    QWidget* widget = qtWidgetOf(button);
    if (!widget || !button->dropDownBoard() || index < 0 || index >= button->dropDownBoard()->menuItemCount())
        return false;
    auto* combo = qobject_cast<QComboBox*>(widget);
    // An editable combo box's widget holds its box.
    if (!combo)
        combo = widget->findChild<QComboBox*>(QStringLiteral("kest.LineEditComboBox.box"));
    if (combo) {
        // What the combo box's list does when the user clicks an entry.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
        return true;
    }
    auto* tool = qobject_cast<QToolButton*>(widget);
    QMenu* menu = tool ? tool->menu() : nullptr;
    if (!menu || index >= menu->actions().size())
        return false;
    menu->actions().at(index)->trigger();
    return true;
}

// False if the item has no widget, the widget is no button, or the button is disabled. True says
// that the click was made, not what came of it.
bool clickItem(Item* item)
{
    auto* button = qobject_cast<QAbstractButton*>(qtWidgetOf(item));
    if (!button || !button->isEnabled())
        return false;
    button->click();
    return true;
}

const BoundedRecords<AppearanceChange>& appearanceChanges()
{
    return detail::controlsState().appearanceChanges;
}

void setAppearancePartAbsent(AppearancePart part, bool absent)
{
    detail::controlsState().appearancePartAbsent[static_cast<std::size_t>(part)] = absent;
}

void setPairValueKind(std::uint8_t asked, int made)
{
    detail::controlsState().pairValueKinds[asked] = made;
}

QImage imageOf(const std::wstring& image)
{
    return Utility::convertWStringToPixmap(image).toImage();
}

// ---- pallets ------------------------------------------------------------------------------------------------

namespace {

// Finds a button only if a person could press it: dialog and button are visible and the button is
// enabled.
template <class Button>
Button* palletChild(const Pallet& pallet, const QString& objectName)
{
    QDialog* dialog = pallet.qtWidget();
    if (!dialog || !dialog->isVisible())
        return nullptr;
    auto* button = dialog->findChild<Button*>(objectName);
    return button && button->isVisible() && button->isEnabled() ? button : nullptr;
}

} // namespace

bool pressPalletFooterButton(Pallet& pallet, int index)
{
    // The index becomes part of the object name, so 1 looks for kest.Pallet.footer1; an index
    // without such a button gives false.
    auto* button = palletChild<QPushButton>(pallet, QStringLiteral("kest.Pallet.footer%1").arg(index));
    if (button)
        button->click();
    // Only compares the pointer with null, because the click may have closed the dialog and
    // deleted the button.
    return button != nullptr;
}

bool pressPalletHeaderButton(Pallet& pallet, int index)
{
    auto* button = palletChild<QToolButton>(pallet, QStringLiteral("kest.Pallet.header%1").arg(index));
    if (button)
        button->click();
    return button != nullptr;
}

bool pressPalletKey(Pallet& pallet, int qtKey)
{
    QDialog* dialog = pallet.qtWidget();
    if (!dialog || !dialog->isVisible())
        return false;
    // The key goes to the dialog itself, not to the child that has the focus.
    sendKey(dialog, qtKey);
    return true;
}

// close() sends the dialog a close event, which it may refuse, so true means that closing was
// asked for.
bool closePallet(Pallet& pallet)
{
    QDialog* dialog = pallet.qtWidget();
    if (!dialog || !dialog->isVisible())
        return false;
    dialog->close();
    return true;
}

PalletView palletView(const Pallet& pallet)
{
    PalletView view;
    QDialog* dialog = pallet.qtWidget();
    if (!dialog)
        return view;
    view.exists = true;
    view.visible = dialog->isVisible();
    view.modal = dialog->isModal();
    view.frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
    view.stayOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    view.windowTitle = dialog->windowTitle().toStdWString();
    if (auto* caption = dialog->findChild<QLabel*>(QStringLiteral("kest.Pallet.caption"))) {
        view.caption = caption->text().toStdWString();
        view.captionCentered = caption->alignment().testFlag(Qt::AlignHCenter);
    }
    if (auto* icon = dialog->findChild<QLabel*>(QStringLiteral("kest.Pallet.headerIcon"));
        icon && !icon->isHidden()) {
        view.headerIcon = icon->property("kestIcon").toString().toStdWString();
        view.headerIconTooltip = icon->toolTip().toStdWString();
    }
    if (auto* header = dialog->findChild<QWidget*>(QStringLiteral("kest.Pallet.header")))
        view.headerShown = header->isVisibleTo(dialog);
    for (int index = 0;; ++index) {
        auto* button = dialog->findChild<QToolButton*>(QStringLiteral("kest.Pallet.header%1").arg(index));
        if (!button)
            break;
        view.headerButtons.push_back(button->toolTip().toStdWString());
    }
    for (int index = 0;; ++index) {
        auto* button = dialog->findChild<QPushButton*>(QStringLiteral("kest.Pallet.footer%1").arg(index));
        if (!button)
            break;
        view.footerButtons.push_back(button->text().toStdWString());
    }
    if (auto* host = dialog->findChild<QWidget*>(QStringLiteral("kest.Pallet.content"))) {
        const QList<QWidget*> shown = host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        view.content = shown.isEmpty() ? nullptr : shown.first();
    }
    view.x = dialog->x();
    view.y = dialog->y();
    view.width = dialog->width();
    view.height = dialog->height();
    view.minimumWidth = dialog->minimumWidth();
    view.minimumHeight = dialog->minimumHeight();
    return view;
}

const BoundedRecords<PalletShowRecord>& palletShows()
{
    return detail::controlsState().palletShows;
}

const BoundedRecords<PalletCall>& palletCalls()
{
    return detail::controlsState().palletCalls;
}

// ---- bottom bar, bulletins, announcements ------------------------------------------------------------------

void setBottomToolbarAbsent(bool absent)
{
    detail::controlsState().bottomToolbarAbsent = absent;
}

bool removeProgressBar()
{
    BottomToolbar* bar = BottomToolbar::get();
    ProgressBar* progress = bar ? bar->getProgressBar() : nullptr;
    // progress is set only when bar is, so testing it first also covers bar.
    return progress && bar->rawToolbar()->removeChild(progress);
}

bool removeProgressMemberItem()
{
    BottomToolbar* bar = BottomToolbar::get();
    ProgressBar* progress = bar ? bar->getProgressBar() : nullptr;
    // The text belongs to the toolbar, beside the progress display, so it is removed there; the
    // toolbar's removal hook then resets m_memberItem.
    return progress && progress->m_memberItem && bar->rawToolbar()->removeChild(progress->m_memberItem);
}

// The list is copied, but its pointers stay valid only while the bulletins live.
std::vector<Bulletin*> bulletins()
{
    return detail::controlsState().bulletins;
}

const BoundedRecords<PostedAnnouncement>& postedAnnouncements()
{
    return detail::controlsState().postedAnnouncements;
}

const BoundedRecords<ShownAnnouncement>& shownAnnouncements()
{
    return detail::controlsState().shownAnnouncements;
}

// Empty both when there is no bar or label and when the label has been cleared, so a caller cannot
// tell the two apart.
std::wstring announcementText()
{
    BottomToolbar* bar = BottomToolbar::get();
    QWidget* widget = bar ? bar->qtWidget() : nullptr;
    auto* label = widget ? widget->findChild<QLabel*>(QStringLiteral("kest.BottomToolbar.announcement")) : nullptr;
    return label ? label->text().toStdWString() : std::wstring();
}

QWidget* announcementNotice()
{
    BottomToolbar* bar = BottomToolbar::get();
    return bar ? bar->noticeWidget() : nullptr;
}

bool pressAnnouncementButton(int index)
{
    QWidget* notice = announcementNotice();
    auto* button = notice ? notice->findChild<QPushButton*>(QStringLiteral("kest.BottomToolbar.notice.button%1").arg(index))
                          : nullptr;
    if (!button || !button->isVisible())
        return false;
    button->click();
    return true;
}

} // namespace kest::sandbox
