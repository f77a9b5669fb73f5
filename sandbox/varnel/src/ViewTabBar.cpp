#include <kest/ViewTabBar.h>

#include "Theme.h"
#include "ToolsState.h"

#include <kest/Displays.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <olta/IUiDocumentViewManager.h>

#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace kest {

namespace {

const char* const kTabBarStyle = R"(
QTabBar { background: @tabBar; }
QTabBar::tab { color: @mutedText; background: @tab; border: 1px solid @border; border-bottom: none;
               padding: 5px 12px; margin-right: 1px; min-width: 80px; }
QTabBar::tab:selected { color: @strongText; background: @tabSelected; border-top: 2px solid @accent; }
QTabBar::tab:hover:!selected { background: @hover; }
QToolButton[objectName="kest.ViewTabBar.close"] {
    color: @mutedText; background: transparent; border: none; border-radius: 3px; padding: 0px;
    font-size: 14px;
}
QToolButton[objectName="kest.ViewTabBar.close"]:hover { color: @strongText; background: @hover; }
QToolButton[objectName="kest.ViewTabBar.close"]:pressed { background: @pressedFill; }
)";

// Live tab bars in construction order.
std::vector<ViewTabBar*>& liveTabBars()
{
    static auto* const s_bars = new std::vector<ViewTabBar*>();
    return *s_bars;
}

template <class T>
T* as(INotificationCenterEventArgs* args)
{
    return static_cast<T*>(args->QueryObject(T::ClassType()));
}

constexpr std::pair<int, int> kNoIds{-1, -1};

// A platform view's window is the view itself: its ids come from the view.
std::pair<int, int> idsOfView(QWidget* widget)
{
    auto* view = dynamic_cast<olta::IUiView*>(widget);
    if (!view)
        return kNoIds;
    olta::IUiDocument* document = view->GetUiDocument();
    return {document ? document->GetId() : -1, view->GetId()};
}

} // namespace

struct ViewTabBar::Impl : INotificationCenterEventHandler {
    // A tab of an asset display, or a view tab: one the add-in's view notices made without a display.
    struct Tab {
        std::uint64_t serial = 0;           // tells tabs apart across removals
        IAssetDisplay* display = nullptr;   // never followed once its closed notice came; null for a view tab
        IProjectDisplay* projectDisplay = nullptr;
        QPointer<QWidget> widget;
        std::pair<int, int> ids = kNoIds;
        QMetaObject::Connection widgetGone;
        // A view tab's window and texts, as its notices gave them.
        std::uint64_t windowId = 0;
        std::wstring caption;
        std::wstring tooltip;
        // A view tab whose closed notice came: still listed until the event loop's next pass, so that whoever
        // handles the same platform event after the notice still finds the closed view's neighbours.
        bool closed = false;
        // When its last activated notice came, and whether no deactivated notice followed it: the bar shows
        // the latest such tab again when the shown one goes without another being activated.
        std::uint64_t activatedAt = 0;
        bool active = false;
    };

    explicit Impl(ViewTabBar* bar) : bar(bar) {}

    void onEvent(INotificationCenterEventArgs* args) override
    {
        if (!args)
            return;
        if (auto* asset = as<AssetDisplayEventArgs>(args))
            onAssetDisplayEvent(asset->type(), asset->assetDisplay());
        else if (auto* project = as<ProjectDisplayEventArgs>(args))
            onProjectDisplayEvent(project->type(), project->projectDisplay());
        else if (auto* view = as<UiViewEventArgs>(args))
            onUiViewEvent(*view);
        else if (auto* seeker = as<UiViewSeekerEventArgs>(args))
            onSeek(*seeker);
    }

    void onAssetDisplayEvent(AssetDisplayEventArgs::EType type, IAssetDisplay* display)
    {
        if (!display)
            return;
        const int index = indexOf(display);
        switch (type) {
        case AssetDisplayEventArgs::Created:
            if (index >= 0)
                refreshTexts(index);
            else if (const int viewTab = viewTabOf(windowIdOf(display->onGetWidget())); viewTab >= 0)
                takeOver(viewTab, display);
            else
                addTab(display);
            break;
        case AssetDisplayEventArgs::Activated:
            if (index >= 0) {
                noteActivation(index, true);
                show(index);
            }
            break;
        case AssetDisplayEventArgs::CaptionChanged:
            if (index >= 0)
                refreshTexts(index);
            break;
        case AssetDisplayEventArgs::Closed:
            // Gone before anything else can reach the display: it may be destroyed right after.
            removeTab(index, true);
            break;
        case AssetDisplayEventArgs::Deactivated:
            if (index >= 0)
                noteActivation(index, false);
            break;
        }
    }

    void onProjectDisplayEvent(ProjectDisplayEventArgs::EType type, IProjectDisplay* projectDisplay)
    {
        if (type != ProjectDisplayEventArgs::Closed || !projectDisplay)
            return;
        for (int index = static_cast<int>(tabs.size()) - 1; index >= 0; --index) {
            const Tab& tab = tabs[static_cast<std::size_t>(index)];
            if (tab.display && tab.projectDisplay == projectDisplay)
                removeTab(index, true);
        }
    }

    // The add-in's view notices carry the window id with the view's ids: tabs whose widget is no platform
    // view learn their ids from them. A window that no display shows gets a view tab of its own.
    void onUiViewEvent(const UiViewEventArgs& view)
    {
        const std::uint64_t window = view.windowId();
        if (window == 0)
            return;
        const std::pair<int, int> ids{view.uiDocumentId(), view.uiViewId()};
        if (view.type() == 4) {
            idsByWindow.erase(window);
        } else {
            idsByWindow[window] = ids;
            for (Tab& tab : tabs) {
                if (tab.display && tab.ids == kNoIds && windowIdOf(tab) == window)
                    tab.ids = ids;
            }
        }
        // A display's own notices drive its tab.
        if (displayTabOf(window) >= 0)
            return;
        const int index = viewTabOf(window);
        switch (view.type()) {
        case 1:
            if (index < 0) {
                addViewTab(view);
            } else {
                Tab& tab = tabs[static_cast<std::size_t>(index)];
                tab.ids = ids;
                tab.caption = view.caption();
                tab.tooltip = view.tooltip();
                refreshTexts(index);
            }
            break;
        case 2:
            if (index >= 0) {
                noteActivation(index, true);
                show(index);
            }
            break;
        case 3:
            if (index >= 0)
                noteActivation(index, false);
            break;
        case 4:
            markClosed(index);
            break;
        case 5:
            if (index >= 0) {
                Tab& tab = tabs[static_cast<std::size_t>(index)];
                tab.caption = view.caption();
                tab.tooltip = view.tooltip();
                refreshTexts(index);
            }
            break;
        default:
            break;
        }
    }

    void onSeek(UiViewSeekerEventArgs& seeker)
    {
        const std::uint64_t window = seeker.windowId();
        if (window == 0)
            return;
        for (const Tab& tab : tabs) {
            if (!tab.closed && windowIdOf(tab) == window) {
                seeker.setHolder(bar);
                return;
            }
        }
    }

    // Not native yet means no notice can have named the window.
    static std::uint64_t windowIdOf(const QWidget* widget)
    {
        return widget ? static_cast<std::uint64_t>(widget->internalWinId()) : 0;
    }

    static std::uint64_t windowIdOf(const Tab& tab) { return tab.display ? windowIdOf(tab.widget) : tab.windowId; }

    int indexOf(const IAssetDisplay* display) const
    {
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (tabs[index].display == display)
                return static_cast<int>(index);
        }
        return -1;
    }

    int indexOfSerial(std::uint64_t serial) const
    {
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (tabs[index].serial == serial)
                return static_cast<int>(index);
        }
        return -1;
    }

    int displayTabOf(std::uint64_t window) const
    {
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (tabs[index].display && windowIdOf(tabs[index]) == window)
                return static_cast<int>(index);
        }
        return -1;
    }

    int viewTabOf(std::uint64_t window) const
    {
        if (window == 0)
            return -1;
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (!tabs[index].display && !tabs[index].closed && tabs[index].windowId == window)
                return static_cast<int>(index);
        }
        return -1;
    }

    // The display and its tab were made for one view: the tab keeps its place and the display drives it.
    void takeOver(int index, IAssetDisplay* display)
    {
        Tab& tab = tabs[static_cast<std::size_t>(index)];
        tab.display = display;
        tab.windowId = 0;
        tab.caption.clear();
        tab.tooltip.clear();
        attach(tab);
        refreshTexts(index);
    }

    void attach(Tab& tab)
    {
        IAssetDisplay* display = tab.display;
        tab.projectDisplay = display->onGetProjectDisplay();
        tab.widget = display->onGetWidget();
        if (const std::pair<int, int> ids = idsOfView(tab.widget); ids != kNoIds) {
            tab.ids = ids;
        } else if (tab.ids == kNoIds) {
            const auto known = idsByWindow.find(windowIdOf(tab));
            if (known != idsByWindow.end())
                tab.ids = known->second;
        }
        if (tab.widget) {
            // A view destroyed under its display (without the closed notice) takes its tab along.
            tab.widgetGone = QObject::connect(tab.widget, &QObject::destroyed, bar,
                                              [this, display] { removeTab(indexOf(display), false); });
        }
    }

    void addTab(IAssetDisplay* display)
    {
        Tab tab;
        tab.serial = ++lastSerial;
        tab.display = display;
        attach(tab);
        appendTab(tab);
    }

    void addViewTab(const UiViewEventArgs& view)
    {
        Tab tab;
        tab.serial = ++lastSerial;
        tab.windowId = view.windowId();
        tab.ids = {view.uiDocumentId(), view.uiViewId()};
        tab.caption = view.caption();
        tab.tooltip = view.tooltip();
        appendTab(tab);
    }

    void appendTab(const Tab& tab)
    {
        tabs.push_back(tab);
        const int index = bar->addTab(QString());
        bar->setTabButton(index, closeSide(), makeCloseButton());
        refreshTexts(index);
    }

    // Drawn by the bar's style sheet in the theme's colours, as the style's own button is not.
    QToolButton* makeCloseButton()
    {
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("kest.ViewTabBar.close"));
        button->setText(QStringLiteral("\u00d7"));
        button->setToolTip(QString::fromStdWString(L"关闭"));
        button->setFixedSize(18, 18);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::ArrowCursor);
        QObject::connect(button, &QToolButton::clicked, bar, [this, button] { requestClose(button); });
        return button;
    }

    // The tab of the button is looked up at the click: tabs before it may have gone.
    void requestClose(const QWidget* button)
    {
        for (int index = 0; index < bar->count(); ++index) {
            if (bar->tabButton(index, closeSide()) != button)
                continue;
            if (IAssetDisplay* display = bar->assetDisplayAt(index))
                display->onClose();  // may close and destroy the display, and remove its tab, before it returns
            else
                requestOfViewTab(index, 7);
            return;
        }
    }

    void markClosed(int index)
    {
        if (index < 0)
            return;
        Tab& tab = tabs[static_cast<std::size_t>(index)];
        tab.closed = true;
        tab.active = false;
        if (tab.serial == shown)
            showStillActive(true);
        QTimer::singleShot(0, bar, [this] { removeClosedViewTabs(); });
    }

    void removeClosedViewTabs()
    {
        for (int index = static_cast<int>(tabs.size()) - 1; index >= 0; --index) {
            if (tabs[static_cast<std::size_t>(index)].closed)
                removeTab(index, true);
        }
    }

    void removeTab(int index, bool showNothing)
    {
        if (index < 0 || index >= static_cast<int>(tabs.size()))
            return;
        Tab& tab = tabs[static_cast<std::size_t>(index)];
        QObject::disconnect(tab.widgetGone);
        const bool wasShown = tab.serial == shown;
        tabs.erase(tabs.begin() + index);
        // QTabBar makes a neighbour current when the current tab goes; it is not drawn so (see paintEvent).
        bar->removeTab(index);
        // Not while the widget is being destroyed: the canvas holding it may be going too.
        if (wasShown)
            showStillActive(showNothing);
    }

    void noteActivation(int index, bool active)
    {
        Tab& tab = tabs[static_cast<std::size_t>(index)];
        tab.active = active;
        if (active)
            tab.activatedAt = ++lastActivation;
    }

    // The shown tab went: a tab activated before it and never deactivated since (a display that no platform
    // event deactivates, say) is shown again; otherwise nothing is.
    void showStillActive(bool reshow)
    {
        shown = 0;
        int latest = -1;
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            const Tab& tab = tabs[index];
            if (tab.active && !tab.closed && (latest < 0 || tab.activatedAt > tabs[latest].activatedAt))
                latest = static_cast<int>(index);
        }
        if (reshow && latest >= 0) {
            show(latest);
            return;
        }
        bar->update();
        if (reshow && shower)
            shower(nullptr);
    }

    void refreshTexts(int index)
    {
        const Tab& tab = tabs[static_cast<std::size_t>(index)];
        const std::wstring& caption = tab.display ? tab.display->onGetCaption() : tab.caption;
        const std::wstring& tooltip = tab.display ? tab.display->onGetFullCaption() : tab.tooltip;
        bar->setTabText(index, QString::fromStdWString(caption));
        bar->setTabToolTip(index, QString::fromStdWString(tooltip));
    }

    int shownIndex() const { return indexOfSerial(shown); }

    void show(int index)
    {
        const Tab& tab = tabs[static_cast<std::size_t>(index)];
        bar->setCurrentIndex(index);
        shown = tab.serial;
        bar->update();  // QTabBar may have held the tab current already, without drawing it so
        QWidget* widget = tab.display ? tab.display->onGetWidget() : QWidget::find(static_cast<WId>(tab.windowId));
        if (shower)
            shower(widget);
    }

    IAssetDisplay* shownDisplay() const
    {
        const int index = shownIndex();
        return index < 0 ? nullptr : tabs[static_cast<std::size_t>(index)].display;
    }

    QTabBar::ButtonPosition closeSide() const
    {
        return static_cast<QTabBar::ButtonPosition>(
            bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    }

    // What a click or a close button asks of a view tab goes to the add-in on channel 1.
    void requestOfViewTab(int index, int type) const
    {
        if (index < 0 || index >= static_cast<int>(tabs.size()))
            return;
        const Tab& tab = tabs[static_cast<std::size_t>(index)];
        if (tab.display || tab.closed)
            return;
        UiViewEventArgs request(type, tab.ids.first, tab.ids.second);
        // The add-in may close the view, and this tab with it, before the send returns.
        NotificationCenter::get()->send(NotificationChannel1, &request);
    }

    bool isViewTab(int index) const
    {
        return index >= 0 && index < static_cast<int>(tabs.size()) && !tabs[static_cast<std::size_t>(index)].display;
    }

    ViewTabBar* bar;
    std::vector<Tab> tabs;  // one per tab of the bar, in the same order
    ContentShower shower;
    std::uint64_t shown = 0;  // the serial of the tab whose widget is shown
    std::uint64_t lastSerial = 0;
    std::uint64_t lastActivation = 0;
    std::map<std::uint64_t, std::pair<int, int>> idsByWindow;
};

ViewTabBar::ViewTabBar(QWidget* parent) : QTabBar(parent), m_impl(std::make_unique<Impl>(this))
{
    setObjectName(QStringLiteral("kest.ViewTabBar"));
    // Each tab gets a close button of the bar's own (Impl::makeCloseButton).
    setTabsClosable(false);
    setMovable(false);
    setExpanding(false);
    setDrawBase(false);
    setDocumentMode(true);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    // The current tab follows the displays' notices only: no keyboard or wheel moves it.
    setFocusPolicy(Qt::NoFocus);
    detail::setThemedStyleSheet(this, kTabBarStyle);
    NotificationCenter::get()->subscribe(NotificationChannel0, m_impl.get());
    liveTabBars().push_back(this);
}

ViewTabBar::~ViewTabBar()
{
    auto& live = liveTabBars();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    NotificationCenter::get()->unsubscribe(NotificationChannel0, m_impl.get());
    for (Impl::Tab& tab : m_impl->tabs)
        QObject::disconnect(tab.widgetGone);
}

ViewTabBar* ViewTabBar::get()
{
    if (sandbox::detail::isAbsent(sandbox::Singleton::ViewTabBar))
        return nullptr;
    WorkBench* workBench = WorkBench::get();
    QWidget* window = workBench ? workBench->qtWidget() : nullptr;
    if (!window)
        return nullptr;
    const auto& live = liveTabBars();
    for (auto bar = live.rbegin(); bar != live.rend(); ++bar) {
        if ((*bar)->window() == window)
            return *bar;
    }
    return nullptr;
}

void ViewTabBar::setContentShower(ContentShower shower)
{
    m_impl->shower = std::move(shower);
}

std::vector<std::pair<int, int>> ViewTabBar::idsOfUiDocAndUiView() const
{
    std::vector<std::pair<int, int>> ids;
    ids.reserve(m_impl->tabs.size());
    for (const Impl::Tab& tab : m_impl->tabs)
        ids.push_back(tab.ids);
    return ids;
}

IAssetDisplay* ViewTabBar::assetDisplayAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_impl->tabs.size()))
        return nullptr;
    return m_impl->tabs[static_cast<std::size_t>(index)].display;
}

int ViewTabBar::indexOf(const IAssetDisplay* display) const
{
    return display ? m_impl->indexOf(display) : -1;
}

IAssetDisplay* ViewTabBar::shownAssetDisplay() const
{
    return m_impl->shownDisplay();
}

int ViewTabBar::shownTab() const
{
    return m_impl->shownIndex();
}

void ViewTabBar::mousePressEvent(QMouseEvent* event)
{
    const int index = event->button() == Qt::LeftButton ? tabAt(event->pos()) : -1;
    IAssetDisplay* display = assetDisplayAt(index);
    if (!display && !m_impl->isViewTab(index)) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // Qt would make the tab current at once; here only the activated notice does.
    event->accept();
    if (display)
        display->onActivate();
    else
        m_impl->requestOfViewTab(index, 6);
}

// As QTabBar paints its tabs, except that only the shown tab is drawn current.
void ViewTabBar::paintEvent(QPaintEvent* /*event*/)
{
    QStylePainter painter(this);
    const int current = shownTab();
    const auto draw = [this, &painter, current](int index) {
        QStyleOptionTab option;
        initStyleOption(&option, index);
        if (index != current)
            option.state &= ~QStyle::State_Selected;
        if (current >= 0 && index == current + 1)
            option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
        else if (current >= 0 && index == current - 1)
            option.selectedPosition = QStyleOptionTab::NextIsSelected;
        else
            option.selectedPosition = QStyleOptionTab::NotAdjacent;
        if (!(option.state & QStyle::State_Enabled))
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        if (option.rect.intersects(rect()))
            painter.drawControl(QStyle::CE_TabBarTab, option);
    };
    for (int index = 0; index < count(); ++index) {
        if (index != current)
            draw(index);
    }
    // Last, so that it lies over its neighbours.
    if (current >= 0)
        draw(current);
}

void ViewTabBar::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace kest
