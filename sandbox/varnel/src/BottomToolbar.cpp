#include <kest/BottomToolbar.h>

#include "ControlsState.h"

#include <kest/Announcement.h>
#include <kest/AppearanceSetting.h>
#include <kest/ComboBoxButton.h>
#include <kest/DropDownBoard.h>
#include <kest/ToolDefinition.h>
#include <kest/QtToolbar.h>
#include <kest/Toolbar.h>
#include <kest/WorkBench.h>
#include <olta/UniqueString.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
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

DropdownMenuToolDefinition* dropdownToolBy(const std::wstring& id)
{
    ToolDefinition* tool = ToolDefinitionManager::get()->toolDefinitionBy(id);
    return tool ? static_cast<DropdownMenuToolDefinition*>(tool->QueryObject(DropdownMenuToolDefinition::ClassType()))
                : nullptr;
}

// A drop-down tool shown in the bar: a combo box of the tool's entries. A pick goes to the tool once the bar's
// handler has heard it.
class DropdownMenuToolItem : public ComboBoxButton {
public:
    DropdownMenuToolItem(Item* parent, std::wstring toolId) : ComboBoxButton(parent), m_toolId(std::move(toolId))
    {
        setQtObjectName(L"kest.BottomToolbar.tool." + m_toolId);
        refresh();
    }
    const std::wstring& toolId() const { return m_toolId; }

    void refresh()
    {
        DropDownBoard* board = dropDownBoard();
        DropdownMenuToolDefinition* tool = dropdownToolBy(m_toolId);
        if (!board)
            return;
        m_refreshing = true;
        board->clearContents();
        for (const Info& entry : tool ? tool->menuItems() : std::vector<Info>{}) {
            auto item = olta::MakeOwner<MenuItem>(board);
            item->assignInfo(entry);
            board->addMenuItem(olta::OwnerPtr<Item>(std::move(item)));
        }
        m_refreshing = false;
    }

protected:
    void onDropDownBoardChanged() override
    {
        ComboBoxButton::onDropDownBoardChanged();
        DropDownBoard* board = dropDownBoard();
        DropdownMenuToolDefinition* tool = m_refreshing ? nullptr : dropdownToolBy(m_toolId);
        if (tool && board && board->currentIndex() >= 0)
            tool->dropdownMenuControl()->choose(board->currentIndex());
    }

private:
    std::wstring m_toolId;
    bool m_refreshing = false;
};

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
    QPointer<QFrame> notice;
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

BottomToolbar::~BottomToolbar()
{
    NotificationCenter::get()->unsubscribe(NotificationChannel0, this);
    delete m_widgets->notice.data();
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

bool BottomToolbar::addDropdownMenuTool(const std::wstring& toolId)
{
    if (!dropdownToolBy(toolId))
        return false;
    for (const olta::OwnerPtr<Item>& item : m_toolbar->rawContents()) {
        if (auto* shown = dynamic_cast<DropdownMenuToolItem*>(item.get()); shown && shown->toolId() == toolId)
            return true;
    }
    m_toolbar->appendChild(olta::MakeOwner<DropdownMenuToolItem>(m_toolbar.get(), toolId));
    return true;
}

void BottomToolbar::refreshDropdownMenuTool(const std::wstring& toolId)
{
    for (const olta::OwnerPtr<Item>& item : m_toolbar->rawContents()) {
        if (auto* shown = dynamic_cast<DropdownMenuToolItem*>(item.get()); shown && shown->toolId() == toolId)
            shown->refresh();
    }
}

void BottomToolbar::onEvent(INotificationCenterEventArgs* args)
{
    auto* notice = args ? static_cast<AnnouncementEventArgs*>(args->QueryObject(AnnouncementEventArgs::ClassType()))
                        : nullptr;
    if (const Announcement* announcement = notice ? notice->announcement() : nullptr)
        showAnnouncement(*announcement);
}

void BottomToolbar::showAnnouncement(const Announcement& announcement)
{
    const Info& info = announcement.info();
    const auto* high = announcement.degree() == 2 ? static_cast<const HighDegreeAnnouncement*>(&announcement) : nullptr;
    std::vector<std::wstring> buttons;
    for (const ButtonDefinition& button : announcement.buttons())
        buttons.push_back(button.caption());
    sandbox::detail::controlsState().shownAnnouncements.push(
        {announcement.degree(), info.caption(), info.tooltip(), info.iconPath(), announcement.level(),
         announcement.type(), announcement.titleInfo().caption(), announcement.text(), buttons,
         high && high->m_staysUntilAnswered});
    const QString title = QString::fromStdWString(announcement.titleInfo().caption());
    const QString body = QString::fromStdWString(info.caption().empty() ? announcement.text() : info.caption());
    if (high) {
        showNotice(*high, title, body);
        return;
    }
    QLabel* label = m_widgets->announcement;
    if (!label)
        return;
    label->setText(title.isEmpty() ? body : title + QString::fromStdWString(L"：") + body);
    label->setToolTip(QString::fromStdWString(info.tooltip()));
    label->setProperty("kestIcon", QString::fromStdWString(info.iconPath()));
    // A notice shows for a moment, unless a later one took its place.
    const int shown = ++m_widgets->announcementsShown;
    Widgets* widgets = m_widgets.get();
    QTimer::singleShot(kAnnouncementMilliseconds, label, [widgets, label, shown] {
        if (widgets->announcementsShown == shown)
            label->clear();
    });
}

void BottomToolbar::showNotice(const HighDegreeAnnouncement& announcement, const QString& title, const QString& body)
{
    delete m_widgets->notice.data();
    QWidget* window = m_widgets->bar ? m_widgets->bar->window() : nullptr;
    if (!window || window == m_widgets->bar)
        return;
    auto* notice = new QFrame(window);
    m_widgets->notice = notice;
    notice->setObjectName(QStringLiteral("kest.BottomToolbar.notice"));
    notice->setFrameShape(QFrame::StyledPanel);
    notice->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(notice);
    auto* heading = new QLabel(title, notice);
    heading->setObjectName(QStringLiteral("kest.BottomToolbar.notice.title"));
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);
    auto* text = new QLabel(body, notice);
    text->setObjectName(QStringLiteral("kest.BottomToolbar.notice.text"));
    text->setToolTip(QString::fromStdWString(announcement.info().tooltip()));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    for (std::size_t i = 0; i < announcement.buttons().size(); ++i) {
        const ButtonDefinition& definition = announcement.buttons()[i];
        auto* button = new QPushButton(QString::fromStdWString(definition.caption()), notice);
        button->setObjectName(QStringLiteral("kest.BottomToolbar.notice.button%1").arg(i));
        button->setToolTip(QString::fromStdWString(definition.tooltip()));
        // Any answer closes the notice; what it means is the announcer's.
        QObject::connect(button, &QPushButton::clicked, notice, &QObject::deleteLater);
        row->addWidget(button);
    }
    layout->addLayout(row);
    notice->setFixedWidth(320);
    notice->adjustSize();
    const int bottom = window->height() - (m_widgets->bar ? m_widgets->bar->height() : 0) - 12;
    notice->move(window->width() - notice->width() - 12, bottom - notice->height());
    notice->show();
    notice->raise();
    if (!announcement.m_staysUntilAnswered)
        QTimer::singleShot(kAnnouncementMilliseconds, notice, &QObject::deleteLater);
}

QWidget* BottomToolbar::noticeWidget() const
{
    return m_widgets->notice;
}

QWidget* BottomToolbar::qtWidget() const
{
    return m_widgets->bar;
}

} // namespace kest
