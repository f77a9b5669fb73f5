#include <kest/ViewTabBar.h>

#include <kest/Displays.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <olta/IUiDocumentViewManager.h>

#include <QMainWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <map>

namespace kest {

namespace {

const char* const kTabBarStyle = R"(
QTabBar { background: #1a1d22; }
QTabBar::tab { color: #9aa1ad; background: #22252b; border: 1px solid #2c3038; border-bottom: none;
               padding: 5px 12px; margin-right: 1px; min-width: 80px; }
QTabBar::tab:selected { color: #ffffff; background: #30353e; border-top: 2px solid #3d8bfd; }
QTabBar::tab:hover:!selected { background: #343a44; }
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
    struct Tab {
        IAssetDisplay* display = nullptr;   // never followed once its closed notice came
        IProjectDisplay* projectDisplay = nullptr;
        QPointer<QWidget> widget;
        std::pair<int, int> ids = kNoIds;
        QMetaObject::Connection widgetGone;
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
    }

    void onAssetDisplayEvent(AssetDisplayEventArgs::EType type, IAssetDisplay* display)
    {
        if (!display)
            return;
        const int index = indexOf(display);
        switch (type) {
        case AssetDisplayEventArgs::Created:
            if (index < 0)
                addTab(display);
            else
                refreshTexts(index);
            break;
        case AssetDisplayEventArgs::Activated:
            if (index >= 0)
                show(index);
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
            break;
        }
    }

    void onProjectDisplayEvent(ProjectDisplayEventArgs::EType type, IProjectDisplay* projectDisplay)
    {
        if (type != ProjectDisplayEventArgs::Closed || !projectDisplay)
            return;
        for (int index = static_cast<int>(tabs.size()) - 1; index >= 0; --index) {
            if (tabs[static_cast<std::size_t>(index)].projectDisplay == projectDisplay)
                removeTab(index, true);
        }
    }

    // The add-in's view notices carry the window id with the view's ids: tabs whose widget is no platform
    // view learn their ids from them.
    void onUiViewEvent(const UiViewEventArgs& view)
    {
        if (view.windowId() == 0)
            return;
        if (view.type() == 4) {
            idsByWindow.erase(view.windowId());
            return;
        }
        const std::pair<int, int> ids{view.uiDocumentId(), view.uiViewId()};
        idsByWindow[view.windowId()] = ids;
        for (Tab& tab : tabs) {
            if (tab.ids == kNoIds && windowIdOf(tab) == view.windowId())
                tab.ids = ids;
        }
    }

    static std::uint64_t windowIdOf(const Tab& tab)
    {
        return tab.widget ? static_cast<std::uint64_t>(tab.widget->internalWinId()) : 0;
    }

    int indexOf(const IAssetDisplay* display) const
    {
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if (tabs[index].display == display)
                return static_cast<int>(index);
        }
        return -1;
    }

    void addTab(IAssetDisplay* display)
    {
        Tab tab;
        tab.display = display;
        tab.projectDisplay = display->onGetProjectDisplay();
        tab.widget = display->onGetWidget();
        tab.ids = idsOfView(tab.widget);
        if (tab.ids == kNoIds) {
            const auto known = idsByWindow.find(windowIdOf(tab));
            if (known != idsByWindow.end())
                tab.ids = known->second;
        }
        if (tab.widget) {
            // A view destroyed under its display (without the closed notice) takes its tab along.
            tab.widgetGone = QObject::connect(tab.widget, &QObject::destroyed, bar,
                                              [this, display] { removeTab(indexOf(display), false); });
        }
        tabs.push_back(tab);
        const int index = bar->addTab(QString());
        if (QWidget* button = bar->tabButton(index, closeSide()))
            button->setObjectName(QStringLiteral("kest.ViewTabBar.close"));
        refreshTexts(index);
    }

    void removeTab(int index, bool showNothing)
    {
        if (index < 0 || index >= static_cast<int>(tabs.size()))
            return;
        Tab& tab = tabs[static_cast<std::size_t>(index)];
        QObject::disconnect(tab.widgetGone);
        const bool wasShown = tab.display == shown;
        tabs.erase(tabs.begin() + index);
        bar->removeTab(index);
        if (wasShown) {
            shown = nullptr;
            // Not while the widget is being destroyed: the canvas holding it may be going too.
            if (showNothing && shower)
                shower(nullptr);
        }
    }

    void refreshTexts(int index)
    {
        const Tab& tab = tabs[static_cast<std::size_t>(index)];
        bar->setTabText(index, QString::fromStdWString(tab.display->onGetCaption()));
        bar->setTabToolTip(index, QString::fromStdWString(tab.display->onGetFullCaption()));
    }

    void show(int index)
    {
        Tab& tab = tabs[static_cast<std::size_t>(index)];
        bar->setCurrentIndex(index);
        shown = tab.display;
        if (shower)
            shower(tab.display->onGetWidget());
    }

    QTabBar::ButtonPosition closeSide() const
    {
        return static_cast<QTabBar::ButtonPosition>(
            bar->style()->styleHint(QStyle::SH_TabBar_CloseButtonPosition, nullptr, bar));
    }

    ViewTabBar* bar;
    std::vector<Tab> tabs;  // one per tab of the bar, in the same order
    ContentShower shower;
    IAssetDisplay* shown = nullptr;
    std::map<std::uint64_t, std::pair<int, int>> idsByWindow;
};

ViewTabBar::ViewTabBar(QWidget* parent) : QTabBar(parent), m_impl(std::make_unique<Impl>(this))
{
    setObjectName(QStringLiteral("kest.ViewTabBar"));
    setTabsClosable(true);
    setMovable(false);
    setExpanding(false);
    setDrawBase(false);
    setDocumentMode(true);
    setElideMode(Qt::ElideRight);
    setUsesScrollButtons(true);
    // The current tab follows the displays' notices only: no keyboard or wheel moves it.
    setFocusPolicy(Qt::NoFocus);
    setStyleSheet(QString::fromLatin1(kTabBarStyle));
    connect(this, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (IAssetDisplay* display = assetDisplayAt(index))
            display->onClose();  // may close and destroy the display, and remove its tab, before it returns
    });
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
    return m_impl->shown;
}

void ViewTabBar::mousePressEvent(QMouseEvent* event)
{
    const int index = event->button() == Qt::LeftButton ? tabAt(event->pos()) : -1;
    IAssetDisplay* display = assetDisplayAt(index);
    if (!display) {
        QTabBar::mousePressEvent(event);
        return;
    }
    // Qt would make the tab current at once; here only the display's activated notice does.
    event->accept();
    display->onActivate();
}

void ViewTabBar::wheelEvent(QWheelEvent* event)
{
    event->ignore();
}

} // namespace kest
