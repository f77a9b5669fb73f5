/*
 * Builds the canvas widget: an OK/Cancel prompt bar above a content area that shows one borrowed
 * view widget, with arrangement areas floating over it. Button clicks go out as OkCancelEventArgs
 * on channel 1. View notices come in on channel 0 and feed a history, from which
 * getPreviousActiveUiView() answers. Widgets are held through QPointer, so one that Qt has already
 * destroyed reads as null.
 */
#include <kest/GraphicsCanvas.h>

#include "Theme.h"
#include "SandboxState.h"
#include "ToolsState.h"

#include <kest/ArrangementArea.h>
#include <kest/EventArgs.h>
#include <kest/NotificationCenter.h>
#include <kest/WorkBench.h>
#include <kest/sandbox/Displays.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace kest {

namespace {

const char* const kCanvasStyle = R"(
QWidget[objectName="kest.GraphicsCanvas"] { background: @workArea; }
QWidget[objectName="kest.GraphicsCanvas.okCancelBar"] {
    background: @panel; border-bottom: 1px solid @border;
}
QLabel[objectName="kest.GraphicsCanvas.prompt"] { color: @text; background: transparent; font-size: 14px; }
QPushButton {
    background: @field; color: @text; border: 1px solid @strongBorder; border-radius: 4px;
    padding: 4px 18px; min-width: 64px;
}
QPushButton:hover { border-color: @accent; }
QPushButton[objectName="kest.GraphicsCanvas.ok"] { background: @accentFill; color: @onAccent; border-color: @accent; }
)";

void answer(bool ok)
{
    // The record is a local, valid only until send() returns, so no receiver may keep its address.
    OkCancelEventArgs args(ok);
    if (NotificationCenter* center = NotificationCenter::get())
        center->send(NotificationChannel1, &args);
}

} // namespace

// These pointers follow the widgets without owning them: the bar, prompt, content area and
// arrangement areas go with their Qt parents, while the content belongs to whoever passed it to
// showContent().
struct GraphicsCanvas::Widgets {
    QPointer<QWidget> canvas;
    QPointer<QWidget> okCancelBar;
    QPointer<QLabel> prompt;
    QPointer<QWidget> contentArea;
    QPointer<QWidget> content;
    std::vector<QPointer<ArrangementArea>> areas;  // in the order they were added
};

namespace {

// The views the add-ins announced activated, learnt from their notices on channel 0. Every activation and close
// of a view is heard, so each is found in the list by an index rather than a walk.
struct ActiveViewHistory : INotificationCenterEventHandler {
    using Ids = std::pair<int, int>;

    explicit ActiveViewHistory(const GraphicsCanvas* owner) : canvas(owner) {}

    void onEvent(INotificationCenterEventArgs* args) override
    {
        // Records of other classes on this channel answer null and are ignored.
        auto* view = args ? static_cast<UiViewEventArgs*>(args->QueryObject(UiViewEventArgs::ClassType())) : nullptr;
        if (!view)
            return;
        const Ids ids{view->uiDocumentId(), view->uiViewId()};
        if (view->type() == 2) {
            // Forgetting first keeps each view listed once, and emplace() would not replace an
            // existing key. Activating A, B, A leaves the list as B, A.
            forget(ids);
            places.emplace(ids, activated.insert(activated.end(), ids));
            current = ids;
        } else if (view->type() == 4) {
            // Closing a view that is not the current one leaves the current one as it is.
            forget(ids);
            if (current == ids)
                current.reset();
        }
    }

    void forget(const Ids& ids)
    {
        const auto place = places.find(ids);
        if (place == places.end())
            return;
        // The list entry goes first, because its iterator is stored in the map entry erased next.
        activated.erase(place->second);
        places.erase(place);
    }

    void clear()
    {
        activated.clear();
        places.clear();
        current.reset();
    }

    const GraphicsCanvas* canvas;
    std::list<Ids> activated;  // no view twice, the latest last
    // List iterators stay valid while other entries come and go, which is what lets them be stored
    // here.
    std::map<Ids, std::list<Ids>::iterator> places;
    std::optional<Ids> current;
};

// So that the control header reaches the history of the work bench's canvas.
std::vector<ActiveViewHistory*>& liveHistories()
{
    // Allocated and never freed, so a canvas destroyed late in shutdown can still take its history
    // off the list.
    static auto* const s_histories = new std::vector<ActiveViewHistory*>();
    return *s_histories;
}

} // namespace

struct GraphicsCanvas::History : ActiveViewHistory {
    using ActiveViewHistory::ActiveViewHistory;
};

GraphicsCanvas* GraphicsCanvas::get()
{
    // The absence switch wins even when a work bench with a canvas exists.
    if (sandbox::detail::isAbsent(sandbox::Singleton::GraphicsCanvas))
        return nullptr;
    WorkBench* bench = WorkBench::get();
    return bench ? bench->graphicsCanvas() : nullptr;
}

GraphicsCanvas::GraphicsCanvas(WorkBench*)
    : m_widgets(std::make_unique<Widgets>()), m_history(std::make_unique<History>(this))
{
    // Made without a parent, so the destructor deletes it if nothing else has done so by then.
    auto* canvas = new QWidget;
    m_widgets->canvas = canvas;
    canvas->setObjectName(QStringLiteral("kest.GraphicsCanvas"));
    canvas->setAttribute(Qt::WA_StyledBackground);
    detail::setThemedStyleSheet(canvas, kCanvasStyle);
    auto* layout = new QVBoxLayout(canvas);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* bar = new QWidget(canvas);
    m_widgets->okCancelBar = bar;
    bar->setObjectName(QStringLiteral("kest.GraphicsCanvas.okCancelBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(14, 6, 14, 6);
    barLayout->setSpacing(10);
    m_widgets->prompt = new QLabel(bar);
    m_widgets->prompt->setObjectName(QStringLiteral("kest.GraphicsCanvas.prompt"));
    barLayout->addWidget(m_widgets->prompt, 1);
    auto* ok = new QPushButton(QString::fromStdWString(L"确定"), bar);
    ok->setObjectName(QStringLiteral("kest.GraphicsCanvas.ok"));
    auto* cancel = new QPushButton(QString::fromStdWString(L"取消"), bar);
    cancel->setObjectName(QStringLiteral("kest.GraphicsCanvas.cancel"));
    barLayout->addWidget(ok);
    barLayout->addWidget(cancel);
    // With the canvas as context object, the connection ends when the canvas widget does.
    QObject::connect(ok, &QPushButton::clicked, canvas, [] { answer(true); });
    QObject::connect(cancel, &QPushButton::clicked, canvas, [] { answer(false); });
    // A hidden widget takes no room in the layout, so the content area fills the canvas until a
    // prompt is shown.
    bar->hide();
    layout->addWidget(bar);

    auto* area = new QWidget(canvas);
    m_widgets->contentArea = area;
    area->setObjectName(QStringLiteral("kest.GraphicsCanvas.content"));
    auto* areaLayout = new QVBoxLayout(area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(area, 1);

    // The center is given a raw pointer, so the destructor must unsubscribe before m_history is
    // destroyed.
    NotificationCenter::get()->subscribe(NotificationChannel0, m_history.get());
    liveHistories().push_back(m_history.get());
}

GraphicsCanvas::~GraphicsCanvas()
{
    auto& histories = liveHistories();
    histories.erase(std::remove(histories.begin(), histories.end(), m_history.get()), histories.end());
    NotificationCenter::get()->unsubscribe(NotificationChannel0, m_history.get());
    // The view's widget is its owner's: it must outlive the canvas.
    showContent(nullptr);
    // data() is null if the widget has already been destroyed, and deleting null does nothing.
    delete m_widgets->canvas.data();
}

void GraphicsCanvas::showOkCancelButtons(const std::wstring& prompt)
{
    sandbox::detail::keep(sandbox::detail::toolsState().okCancelButtonCalls, L"show:" + prompt);
    // The flag and the prompt are kept apart from the widgets, so they are set even when the bar
    // is gone.
    m_okCancelShown = true;
    m_prompt = prompt;
    if (m_widgets->prompt)
        m_widgets->prompt->setText(QString::fromStdWString(prompt));
    if (m_widgets->okCancelBar)
        m_widgets->okCancelBar->show();
}

void GraphicsCanvas::hideOkCancelButtons()
{
    sandbox::detail::keep(sandbox::detail::toolsState().okCancelButtonCalls, std::wstring(L"hide"));
    m_okCancelShown = false;
    m_prompt.clear();
    if (m_widgets->okCancelBar)
        m_widgets->okCancelBar->hide();
}

// Swaps the shown widget without taking ownership: the earlier one is handed back hidden and
// parentless, not deleted. Null empties the area, and passing the widget already shown does
// nothing.
void GraphicsCanvas::showContent(QWidget* widget)
{
    QWidget* shown = m_widgets->content;
    if (shown == widget)
        return;
    if (shown) {
        if (m_widgets->contentArea)
            m_widgets->contentArea->layout()->removeWidget(shown);
        shown->hide();
        // Left as a child, the widget would be destroyed together with the content area.
        shown->setParent(nullptr);
    }
    m_widgets->content = widget;
    if (widget && m_widgets->contentArea) {
        widget->setParent(m_widgets->contentArea);
        m_widgets->contentArea->layout()->addWidget(widget);
        widget->show();
        // The widget came in on top of its new siblings: the areas go over it again.
        for (const QPointer<ArrangementArea>& arrangement : m_widgets->areas) {
            if (arrangement)
                arrangement->raise();
        }
    }
}

// Walks back from the latest activation and skips the current view. After A, B, C it gives B; if C
// is then closed, nothing is current and B is still the answer. With no other view it returns
// false and leaves both arguments untouched.
bool GraphicsCanvas::getPreviousActiveUiView(int& uiDocumentId, int& uiViewId) const
{
    const std::list<ActiveViewHistory::Ids>& activated = m_history->activated;
    for (auto ids = activated.rbegin(); ids != activated.rend(); ++ids) {
        // An empty optional equals no pair, so without a current view the latest entry is taken.
        if (*ids == m_history->current)
            continue;
        uiDocumentId = ids->first;
        uiViewId = ids->second;
        return true;
    }
    return false;
}

ArrangementArea* GraphicsCanvas::addArrangementArea(const std::wstring& name)
{
    // A known name gives back its existing area, so no two live areas share a name.
    if (ArrangementArea* known = arrangementArea(name))
        return known;
    if (!m_widgets->contentArea)
        return nullptr;
    // A child of the content area outside its layout: it floats over the view, and goes with the canvas.
    auto* area = new ArrangementArea(name, m_widgets->contentArea);
    m_widgets->areas.emplace_back(area);
    area->setOverlayCorner(Qt::TopRightCorner);
    return area;
}

ArrangementArea* GraphicsCanvas::arrangementArea(const std::wstring& name) const
{
    // Areas destroyed elsewhere stay in the list as null entries, hence the check before the name
    // is read.
    for (const QPointer<ArrangementArea>& area : m_widgets->areas) {
        if (area && area->name() == name)
            return area;
    }
    return nullptr;
}

QWidget* GraphicsCanvas::content() const
{
    return m_widgets->content;
}

QWidget* GraphicsCanvas::qtWidget() const
{
    return m_widgets->canvas;
}

} // namespace kest

namespace kest::sandbox {

void forgetActiveUiViews()
{
    // Asks the bench directly and not GraphicsCanvas::get(), so the history is cleared even while
    // the canvas is switched absent.
    WorkBench* bench = WorkBench::get();
    const GraphicsCanvas* canvas = bench ? bench->graphicsCanvas() : nullptr;
    if (!canvas)
        return;
    for (ActiveViewHistory* history : liveHistories()) {
        if (history->canvas == canvas)
            history->clear();
    }
}

} // namespace kest::sandbox
