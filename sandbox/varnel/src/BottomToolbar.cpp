/*
 * Builds a status bar with an announcement label and, at its end, a toolbar of items that holds a
 * progress display and a plain text. The constructor subscribes to a notification channel, and
 * onEvent() turns an announcement from it into label text that is cleared after six seconds. The
 * progress display refers to the text without owning it, and removal hooks reset that pointer. The
 * Qt widgets are held through guarded pointers, because a Qt parent may delete them first.
 */
#include <kest/BottomToolbar.h>

#include "ControlsState.h"

#include <kest/Announcement.h>
#include <kest/AppearanceSetting.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/WorkBench.h>
#include <olta/UniqueString.h>

#include <QLabel>
#include <QPointer>
#include <QVariant>
#include <QStatusBar>
#include <QTimer>

namespace kest {

namespace {

// What the platform's own progress shows while no add-in shows one.
class ProgressText : public Item {
public:
    explicit ProgressText(Item* parent) : Item(parent) { assignItemInfo(Info(L"就绪")); }
};

constexpr int kAnnouncementMilliseconds = 6000;

// The bar's items: the platform's own progress text stands beside the progress display, so that hiding the
// display leaves the text to be shown on its own. A progress display forgets a text that goes.
class BottomItems : public Toolbar {
public:
    BottomItems() : Toolbar(olta::UniqueString::Find("BottomToolbar")) {}

protected:
    // The text is a sibling of the progress display, not its child, so the display's own
    // onChildRemoving() does not hear of its removal. The bar, as the parent of both, has to reset
    // the pointer before it dangles.
    void onChildRemoving(Item& child) override
    {
        for (const olta::OwnerPtr<Item>& item : rawContents()) {
            if (isItemOf(item.get(), ProgressBar::Type)) {
                auto* progress = static_cast<ProgressBar*>(item.get());
                if (progress->m_memberItem == &child)
                    progress->m_memberItem = nullptr;
            }
        }
    }
};

} // namespace

ProgressBar::ProgressBar(Item* parent) : Item(parent, Type) {}

ProgressBar::~ProgressBar() = default;

bool ProgressBar::onIsA(std::uint8_t type) const
{
    return type == Type || Item::onIsA(type);
}

void ProgressBar::onChildRemoving(Item& child)
{
    if (&child == m_memberItem)
        m_memberItem = nullptr;
}

struct BottomToolbar::Widgets {
    QPointer<QStatusBar> bar;
    QPointer<QLabel> announcement;
    int announcementsShown = 0;
};

// Null without a work bench or while the sandbox state marks the bar as absent, so callers have to
// test the result.
BottomToolbar* BottomToolbar::get()
{
    if (sandbox::detail::controlsState().bottomToolbarAbsent)
        return nullptr;
    WorkBench* bench = WorkBench::get();
    return bench ? bench->bottomToolbar() : nullptr;
}

BottomToolbar::BottomToolbar(WorkBench*) : m_widgets(std::make_unique<Widgets>())
{
    m_toolbar = olta::MakeOwner<BottomItems>();
    m_toolbar->setQtObjectName("kest.BottomToolbar.items");
    auto setting = olta::MakeOwner<AppearanceSetting>();
    setting->m_verticalMargin = 0;
    m_toolbar->setAppearanceSetting(std::move(setting));
    Item* text = m_toolbar->appendChild(olta::MakeOwner<ProgressText>(m_toolbar.get()));
    text->setQtObjectName("kest.ProgressBar.member");
    ProgressBar* progress = appendChildItem<ProgressBar>(m_toolbar.get());
    progress->setQtObjectName("kest.ProgressBar");
    progress->m_memberItem = text;

    // Created without a parent. If a window adopts the bar and deletes it, the guarded pointer
    // turns null and the delete in the destructor does nothing.
    auto* bar = new QStatusBar;
    m_widgets->bar = bar;
    bar->setObjectName(QStringLiteral("kest.BottomToolbar"));
    bar->setSizeGripEnabled(false);
    auto* announcement = new QLabel(bar);
    m_widgets->announcement = announcement;
    announcement->setObjectName(QStringLiteral("kest.BottomToolbar.announcement"));
    bar->addWidget(announcement, 1);
    bar->addPermanentWidget(new QtToolbar(m_toolbar.get(), Direction::Horizontal, bar));

    NotificationCenter::get()->subscribe(NotificationChannel0, this);
}

// Unsubscribes first, so no announcement arrives while the widgets go. The bar has to go before
// m_toolbar, which its QtToolbar was built on. Deleting it also deletes the label, which cancels
// pending timers that hold a bare pointer to the Widgets.
BottomToolbar::~BottomToolbar()
{
    NotificationCenter::get()->unsubscribe(NotificationChannel0, this);
    delete m_widgets->bar.data();
}

// Searches the items afresh instead of keeping a pointer, so it gives null once the display has
// been removed.
ProgressBar* BottomToolbar::getProgressBar() const
{
    for (const olta::OwnerPtr<Item>& item : m_toolbar->rawContents()) {
        if (isItemOf(item.get(), ProgressBar::Type))
            return static_cast<ProgressBar*>(item.get());
    }
    return nullptr;
}

void BottomToolbar::onEvent(INotificationCenterEventArgs* args)
{
    auto* notice = args ? static_cast<AnnouncementEventArgs*>(args->QueryObject(AnnouncementEventArgs::ClassType()))
                        : nullptr;
    const Announcement* announcement = notice ? notice->announcement() : nullptr;
    if (!announcement)
        return;
    const Info& info = announcement->info();
    // Recorded before the label is looked at, so the record is made even when the widgets are
    // gone.
    sandbox::detail::controlsState().shownAnnouncements.push(
        {announcement->degree(), info.caption(), info.tooltip(), info.iconPath()});
    QLabel* label = m_widgets->announcement;
    if (!label)
        return;
    label->setText(QString::fromStdWString(info.caption()));
    label->setToolTip(QString::fromStdWString(info.tooltip()));
    label->setProperty("kestIcon", QString::fromStdWString(info.iconPath()));
    // A notice shows for a moment, unless a later one took its place.
    const int shown = ++m_widgets->announcementsShown;
    Widgets* widgets = m_widgets.get();
    // If notice 2 comes four seconds after notice 1, the timer of notice 1 fires two seconds
    // later, finds the count at 2 instead of 1 and leaves the text alone. The label is the timer's
    // context object, so the call is dropped if the label is deleted first.
    QTimer::singleShot(kAnnouncementMilliseconds, label, [widgets, label, shown] {
        if (widgets->announcementsShown == shown)
            label->clear();
    });
}

QWidget* BottomToolbar::qtWidget() const
{
    return m_widgets->bar;
}

} // namespace kest
