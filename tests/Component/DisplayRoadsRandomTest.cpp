// A seeded random walk over the display roads in the host's configuration: the main window (with its display
// manager) built and initialized, then the bridge joined to channel 1 and the platform's UI-document and
// UI-view sources. Each step is drawn from a table of roads (documents opened with one to four views, more
// views, activations, real tab clicks and close buttons, platform closes, close-desktop, close handlers that
// veto or have the document closed while they are asked, missing services, renames, theme changes); after each
// step the invariants below are checked. A failure names the seed, the step and every step so far; under the
// sanitizers, a fatal report is followed by the same account.
//
// Replay one seed:    KEST_RANDOM_SEED=7 build/test/bin/Component_tests --gtest_filter='*DisplayRoads*'
// Run more seeds:     KEST_RANDOM_RUNS=200 (the fixed seeds first), KEST_RANDOM_STEPS=1000 for longer walks.
#include "IntegrationTestSupport.h"
#include "KestAssetDisplay.h"
#include "KestProjectDisplay.h"
#include "KestViewHouse.h"

#include <kest/BaseUtil.h>
#include <kest/GraphicsCanvas.h>
#include <kest/sandbox/Displays.h>
#include <kest/sandbox/Tools.h>
#include <olta/Color.h>

#include <QCoreApplication>
#include <QEvent>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#if defined(__SANITIZE_ADDRESS__)
#define KEST_WALK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEST_WALK_SANITIZED 1
#endif
#endif
#ifdef KEST_WALK_SANITIZED
#include <dlfcn.h>
#include <link.h>
#include <sanitizer/common_interface_defs.h>
#include <cstring>
#endif

namespace kest {
namespace {

using test::narrow;
using test::platform;

// ---- what to run ----------------------------------------------------------------------------------------

// Between them these reach every kind of failure the walk has found so far; every seed must pass.
constexpr std::uint32_t kSeeds[] = {1, 2, 3, 4, 5, 9, 24, 26, 27};
constexpr std::size_t kSteps = 300;

std::optional<std::uint64_t> numberFromEnvironment(const char* name)
{
    const char* text = std::getenv(name);
    if (!text || !*text)
        return std::nullopt;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    if (*end)
        return std::nullopt;
    return value;
}

std::vector<std::uint32_t> seedsToRun()
{
    if (const auto one = numberFromEnvironment("KEST_RANDOM_SEED"))
        return {static_cast<std::uint32_t>(*one)};
    std::vector<std::uint32_t> seeds(std::begin(kSeeds), std::end(kSeeds));
    if (const auto runs = numberFromEnvironment("KEST_RANDOM_RUNS")) {
        seeds.resize(std::min<std::size_t>(seeds.size(), *runs));
        for (std::uint32_t next = seeds.empty() ? 1 : seeds.back() + 1; seeds.size() < *runs; ++next)
            seeds.push_back(next);
    }
    return seeds;
}

std::size_t stepsToRun()
{
    const auto steps = numberFromEnvironment("KEST_RANDOM_STEPS");
    return steps ? static_cast<std::size_t>(*steps) : kSteps;
}

// ---- small readers ---------------------------------------------------------------------------------------

std::string idOf(const olta::IUiView* view)
{
    return std::to_string(view->GetUiDocument()->GetId()) + "-" + std::to_string(view->GetId());
}

KestAssetDisplay* asKest(IAssetDisplay* display)
{
    return display ? static_cast<KestAssetDisplay*>(display->QueryObject(KestAssetDisplay::ClassType())) : nullptr;
}

std::vector<KestProjectDisplay*> projectDisplays()
{
    std::vector<KestProjectDisplay*> displays;
    if (auto* manager = static_cast<IDisplayManager*>(KestMainWindow::displayManager())) {
        // Every project display of the library is a KestProjectDisplay.
        for (IProjectDisplay* display : manager->onGetAllProjectDisplays())
            displays.push_back(static_cast<KestProjectDisplay*>(display));
    }
    return displays;
}

std::vector<olta::IUiView*> listedViews()
{
    std::vector<olta::IUiView*> views;
    for (olta::IUiDocument* uiDocument : platform()->GetAllUiDocuments()) {
        for (olta::IUiView* view : uiDocument->GetAllUiViews())
            views.push_back(view);
    }
    return views;
}

int currentViewId()
{
    const olta::IUiView* view = platform()->GetCurrentUiView();
    return view ? view->GetId() : -1;
}

int currentDocumentId()
{
    const olta::IUiView* view = platform()->GetCurrentUiView();
    return view ? view->GetUiDocument()->GetId() : -1;
}

// Whether the platform lists the UI document, found by address only: a destroyed one is never followed.
bool isListed(const olta::IUiDocument* uiDocument)
{
    olta::IUiDocumentViewManager* manager = platform();
    if (!manager)
        return true;
    const std::vector<olta::IUiDocument*> documents = manager->GetAllUiDocuments();
    return std::find(documents.begin(), documents.end(), uiDocument) != documents.end();
}

// The UI documents in the order the platform last reported them activated, the most recent last.
class ActivationOrder : public olta::IUiDocumentEventHandler {
public:
    void On(olta::IUiDocumentEventArgs* args) override
    {
        if (!args || !args->GetUiDocument())
            return;
        const int id = args->GetUiDocument()->GetId();
        if (args->GetType() == 1 || args->GetType() == 5)
            order.erase(std::remove(order.begin(), order.end(), id), order.end());
        if (args->GetType() == 1)
            order.push_back(id);
    }

    std::vector<int> order;
};

// A close handler of the walk: it may veto, or ask the user, who either keeps the document (a veto) or has the
// handler close it through the platform at once and allow the close. Whatever it is handed must be a document
// the platform lists: anything else was closed (and may be destroyed) under the one who asks.
class WalkCloseHandler : public olta::IUiDocumentCloseHandler {
public:
    WalkCloseHandler(std::vector<std::string>& problems, std::mt19937& user) : m_problems(problems), m_user(user) {}

    bool IsConcerned(const olta::IUiDocument* uiDocument) const override
    {
        check(uiDocument);
        return true;
    }
    bool AllowsClose(const olta::IUiDocument* uiDocument) override
    {
        if (!check(uiDocument))
            return allows;
        if (!asksUser || m_closing || !platform())
            return allows;
        if (m_user() % 2)
            return false;
        m_closing = true;
        platform()->CloseUiDocument(uiDocument->GetId());
        m_closing = false;
        return true;
    }
    bool ContinueAsking() const override { return true; }

    bool allows = true;
    bool asksUser = false;

private:
    bool check(const olta::IUiDocument* uiDocument) const
    {
        if (isListed(uiDocument))
            return true;
        const std::string problem = "a close handler was handed a UI document the platform does not list";
        if (std::find(m_problems.begin(), m_problems.end(), problem) == m_problems.end())
            m_problems.push_back(problem);
        return false;
    }

    std::vector<std::string>& m_problems;
    std::mt19937& m_user;
    bool m_closing = false;
};

// ---- the walk --------------------------------------------------------------------------------------------

// What a step promises about the current view, checked when it starts from a settled state with every service.
enum class Road { Other, Activate, Close };

struct Step {
    std::string text;
    Road road = Road::Other;
    int target = -1;          // the view an activation must leave current
    bool promises = true;     // false while a service the roads need was missing
};

// The picture before a step, for the promises of close and activation roads.
struct Before {
    int currentView = -1;
    int currentDocument = -1;
    std::vector<int> activationOrder;
    bool settled = true;
};

class DisplayRoadsRandomTest : public test::BridgeTest, public ::testing::WithParamInterface<std::uint32_t> {
protected:
    void makeHost() override
    {
        window = std::make_unique<KestMainWindow>(L"Configurations", L"", L"Product");
        olta::IUiManager::Get()->SetApplicationWindow(window.get());
        window->Initialize();
        KestMainWindow::workBench()->graphicsCanvas()->addArrangementArea(L"ViewHouse")->setContent(
            KestViewHouse::get());
    }
    void dismantleHost() override
    {
        olta::IUiManager::Get()->SetApplicationWindow(nullptr);
        window.reset();
    }

    void SetUp() override
    {
        BridgeTest::SetUp();
        platform()->GetUiDocumentEvent()->Add(&activations);
        olta::sandbox::addCloseHandler(&closingHandler);
        olta::sandbox::addCloseHandler(&vetoingHandler);
        rng.seed(GetParam());
    }

    void TearDown() override
    {
        s_running = nullptr;
        olta::sandbox::removeCloseHandler(&vetoingHandler);
        olta::sandbox::removeCloseHandler(&closingHandler);
        platform()->GetUiDocumentEvent()->Delete(&activations);
        BridgeTest::TearDown();
    }

    // ---- drawing ----
    // Own arithmetic on the engine's output, so that a seed replays the same walk with any standard library.
    std::size_t below(std::size_t count) { return count ? rng() % count : 0; }
    bool chance(unsigned percent) { return rng() % 100 < percent; }
    template <class T>
    T pick(const std::vector<T>& items)
    {
        return items[below(items.size())];
    }

    // What the step is about to do, for an account of a step that never returns.
    void doing(const std::string& text)
    {
        log.back() = std::to_string(stepNumber) + ". " + doingPrefix + text + " ...";
    }

    static std::string describe(std::size_t index, const sandbox::ViewTab& tab)
    {
        return std::to_string(index) + " (" + std::to_string(tab.uiDocumentId) + "-" + std::to_string(tab.uiViewId) +
               ")";
    }

    struct Document {
        olta::sandbox::Document* document = nullptr;
        std::vector<olta::sandbox::ModelView*> modelViews;
    };

    Document* documentOf(const olta::IUiDocument* uiDocument)
    {
        for (Document& document : documents) {
            if (uiDocument->GetDocument() == document.document)
                return &document;
        }
        return nullptr;
    }

    // ---- the roads ----
    // Each answers what it did, or nothing when it does not apply now (another is drawn then).
    using Action = std::optional<Step> (DisplayRoadsRandomTest::*)();

    std::optional<Step> openDocument()
    {
        if (platform()->GetAllUiDocuments().size() >= 4)
            return std::nullopt;
        const int number = static_cast<int>(documents.size()) + 1;
        Document made;
        made.document = olta::sandbox::createDocument(L"项目" + std::to_wstring(number));
        made.modelViews = {
            made.document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面"),
            made.document->addModelView(L"东立面", olta::BuiltInViewType::Elevation, L"立面"),
            made.document->addModelView(L"三维", olta::BuiltInViewType::View3D, L"三维视图"),
            made.document->addModelView(L"图纸 1", olta::BuiltInViewType::Drafting, L"图纸"),
        };
        const bool modified = chance(40);
        made.document->setModified(modified);
        documents.push_back(made);
        Step step{"open document " + std::to_string(number) + (modified ? " (modified)" : "")};
        doing(step.text);
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(made.document, pick(made.modelViews));
        if (!uiDocument)
            return step;
        // Each view opened is activated: the last one stays current.
        step.road = Road::Activate;
        step.target = currentViewId();
        const std::size_t more = below(4);
        for (std::size_t i = 0; i < more && isListed(uiDocument); ++i) {
            if (const olta::IUiView* view = olta::sandbox::openUiView(uiDocument, pick(made.modelViews)))
                step.target = view->GetId();
        }
        step.text += " as UI document " + std::to_string(uiDocument->GetId()) + " with " +
                     std::to_string(more + 1) + " views";
        return step;
    }

    // Any open UI document with the walk's document of it; nulls when none is open.
    std::pair<olta::IUiDocument*, Document*> pickOpenDocument()
    {
        const std::vector<olta::IUiDocument*> open = platform()->GetAllUiDocuments();
        if (open.empty())
            return {nullptr, nullptr};
        olta::IUiDocument* uiDocument = pick(open);
        return {uiDocument, documentOf(uiDocument)};
    }

    std::optional<Step> openView()
    {
        const auto [uiDocument, document] = pickOpenDocument();
        if (!document || uiDocument->GetAllUiViews().size() >= 6)
            return std::nullopt;
        doing("open another view of UI document " + std::to_string(uiDocument->GetId()));
        olta::IUiView* view = olta::sandbox::openUiView(uiDocument, pick(document->modelViews));
        if (!view)
            return Step{"open another view of UI document " + std::to_string(uiDocument->GetId()) + ": refused"};
        return Step{"open view " + idOf(view), Road::Activate, view->GetId()};
    }

    std::optional<Step> activateView()
    {
        const std::vector<olta::IUiView*> views = listedViews();
        if (views.empty())
            return std::nullopt;
        olta::IUiView* view = pick(views);
        const std::string id = idOf(view);
        const int viewId = view->GetId();
        doing("the platform activates view " + id);
        platform()->ActivateUiView(view, false);
        return Step{"the platform activates view " + id, Road::Activate, viewId};
    }

    std::optional<Step> clickTab()
    {
        const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
        if (tabs.empty())
            return std::nullopt;
        const std::size_t index = below(tabs.size());
        const sandbox::ViewTab tab = tabs[index];
        const std::string text = "click tab " + describe(index, tab);
        doing(text);
        sandbox::clickViewTab(static_cast<int>(index));
        return Step{text, Road::Activate, tab.uiViewId};
    }

    // Mostly the tab in front or the one the user came from, else any.
    std::size_t tabToClose(const std::vector<sandbox::ViewTab>& tabs)
    {
        int uiDocumentId = -1;
        int uiViewId = -1;
        const GraphicsCanvas* canvas = GraphicsCanvas::get();
        const bool previous = canvas && canvas->getPreviousActiveUiView(uiDocumentId, uiViewId);
        const unsigned draw = static_cast<unsigned>(below(4));
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            if ((draw == 0 && tabs[index].current) || (draw == 1 && previous && tabs[index].uiViewId == uiViewId))
                return index;
        }
        return below(tabs.size());
    }

    std::optional<Step> closeTab()
    {
        const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
        if (tabs.empty())
            return std::nullopt;
        const std::size_t index = tabToClose(tabs);
        const sandbox::ViewTab tab = tabs[index];
        const std::string text = "close button of tab " + describe(index, tab);
        doing(text);
        sandbox::clickViewTabCloseButton(static_cast<int>(index));
        return Step{text, Road::Close};
    }

    std::optional<Step> platformClosesView()
    {
        const std::vector<olta::IUiView*> views = listedViews();
        if (views.empty())
            return std::nullopt;
        olta::IUiView* view = pick(views);
        const std::string id = idOf(view);
        doing("the platform closes view " + id);
        platform()->CloseUiView(view);
        return Step{"the platform closes view " + id, Road::Close};
    }

    // The platform closes a document: through the manager kept from before, which the library may be missing.
    // The user mostly closes the document in front.
    Step closeDocumentThrough(olta::IUiDocumentViewManager* manager, const std::vector<olta::IUiDocument*>& open)
    {
        const olta::IUiView* currentView = manager->GetCurrentUiView();
        const int current = currentView ? currentView->GetUiDocument()->GetId() : -1;
        const int id = current >= 0 && chance(50) ? current : pick(open)->GetId();
        doing("the platform closes UI document " + std::to_string(id));
        manager->CloseUiDocument(id);
        return Step{"the platform closes UI document " + std::to_string(id), Road::Close};
    }

    std::optional<Step> platformClosesDocument()
    {
        const std::vector<olta::IUiDocument*> open = platform()->GetAllUiDocuments();
        if (open.empty())
            return std::nullopt;
        return closeDocumentThrough(platform(), open);
    }

    std::optional<Step> closeDesktop()
    {
        CloseDesktopEventArgs request;
        doing("close the desktop");
        NotificationCenter::get()->send(NotificationChannel1, &request);
        return Step{std::string("close the desktop: ") + (request.wantToCloseDesktop() ? "closed" : "stays"),
                    Road::Close};
    }

    std::optional<Step> modifyDocument()
    {
        const auto [uiDocument, document] = pickOpenDocument();
        if (!document)
            return std::nullopt;
        document->document->setModified(!document->document->IsModified());
        return Step{"UI document " + std::to_string(uiDocument->GetId()) +
                    (document->document->IsModified() ? " is modified" : " is saved")};
    }

    std::optional<Step> vetoChanges()
    {
        vetoingHandler.allows = !vetoingHandler.allows;
        return Step{vetoingHandler.allows ? "the vetoing handler allows closes" : "the vetoing handler vetoes closes"};
    }

    std::optional<Step> closingHandlerChanges()
    {
        closingHandler.asksUser = !closingHandler.asksUser;
        return Step{closingHandler.asksUser ? "a close handler asks the user, who keeps or closes the document"
                                            : "the close handler only answers"};
    }

    // Checks a display out, with or without the platform's manager. Without it, or when a close handler keeps
    // the document, the view stays open with no display: the platform then closes it, so that every open view
    // keeps its tab.
    std::optional<Step> checkOut()
    {
        const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
        if (tabs.empty())
            return std::nullopt;
        const sandbox::ViewTab tab = pick(tabs);
        KestAssetDisplay* display = asKest(tab.display);
        if (!display)
            return std::nullopt;
        const bool withoutManager = chance(50);
        Step step{"check out display " + display->onGetId() + (withoutManager ? " without the manager" : ""),
                  Road::Close, -1, !withoutManager};
        doing(step.text);
        olta::IUiDocumentViewManager* manager = platform();
        olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, withoutManager);
        display->checkOut();
        olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, false);
        if (olta::IUiView* orphan = manager->GetUiViewById(tab.uiViewId)) {
            manager->CloseUiView(orphan);
            step.text += ", then the platform closes its view";
        }
        return step;
    }

    std::optional<Step> renameModelView()
    {
        if (documents.empty())
            return std::nullopt;
        // Also of closed documents: the model views stay with their documents.
        const Document& document = pick(documents);
        olta::sandbox::ModelView* modelView = pick(document.modelViews);
        const std::string text =
            "rename model view " + narrow(modelView->GetName()) + " of " + narrow(document.document->GetName());
        doing(text);
        modelView->rename(L"视图 " + std::to_wstring(++renames));
        return Step{text + " to " + narrow(modelView->GetName())};
    }

    std::optional<Step> renameDocument()
    {
        Document* document = pickOpenDocument().second;
        if (!document)
            return std::nullopt;
        const std::string text = "rename document " + narrow(document->document->GetName());
        doing(text);
        document->document->rename(L"项目 " + std::to_wstring(++renames));
        return Step{text + " to " + narrow(document->document->GetName())};
    }

    std::optional<Step> changeTheme()
    {
        const int theme = BaseUtil::currentTheme() == 1 ? 0 : 1;
        doing("the theme becomes " + std::to_string(theme));
        sandbox::changeTheme(theme);
        return Step{"the theme becomes " + std::to_string(theme)};
    }

    std::optional<Step> forgetActiveViews()
    {
        sandbox::forgetActiveUiViews();
        return Step{"the canvas forgets the views it saw activated"};
    }

    // The platform's manager missing during a road that the library must survive without it.
    std::optional<Step> withoutManager()
    {
        olta::IUiDocumentViewManager* manager = platform();
        const std::vector<olta::IUiDocument*> open = manager->GetAllUiDocuments();
        const std::vector<olta::IUiView*> views = listedViews();
        doingPrefix = "without the manager: ";
        olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, true);
        std::optional<Step> step;
        switch (below(3)) {
        case 0:
            if (!open.empty())
                step = closeDocumentThrough(manager, open);
            break;
        case 1:
            if (!views.empty()) {
                olta::IUiView* view = pick(views);
                step = Step{"the platform closes view " + idOf(view), Road::Close};
                doing(step->text);
                manager->CloseUiView(view);
            }
            break;
        default:
            step = closeDesktop();
            break;
        }
        olta::sandbox::setServiceAbsent(olta::sandbox::Service::UiDocumentViewManager, false);
        doingPrefix.clear();
        if (step) {
            step->text = "without the manager: " + step->text;
            step->promises = false;
        }
        return step;
    }

    // Another service missing during any ordinary road.
    std::optional<Step> withoutService()
    {
        using olta::sandbox::Service;
        using sandbox::Singleton;
        struct Missing {
            const char* name;
            void (*set)(bool absent);
            bool roadsNeedIt;  // the bridge finds a closed view's neighbour through it
        };
        const Missing missing[] = {
            {"the UI manager", [](bool absent) { olta::sandbox::setServiceAbsent(Service::UiManager, absent); },
             false},
            {"the command manager",
             [](bool absent) { olta::sandbox::setServiceAbsent(Service::CommandManager, absent); }, false},
            {"the graphics canvas", [](bool absent) { sandbox::setAbsent(Singleton::GraphicsCanvas, absent); },
             false},
            {"the hot-key manager", [](bool absent) { sandbox::setAbsent(Singleton::HotkeyManager, absent); }, false},
            {"the view tab bar", [](bool absent) { sandbox::setAbsent(Singleton::ViewTabBar, absent); }, true},
        };
        const Missing& chosen = missing[below(std::size(missing))];
        std::optional<Step> step;
        const std::size_t road = below(std::size(kOrdinaryRoads));
        doingPrefix = std::string("without ") + chosen.name + ": ";
        chosen.set(true);
        step = (this->*kOrdinaryRoads[road])();
        chosen.set(false);
        doingPrefix.clear();
        if (step) {
            step->text = std::string("without ") + chosen.name + ": " + step->text;
            step->promises = step->promises && !chosen.roadsNeedIt;
        }
        return step;
    }

    // The roads that run with another service missing.
    static constexpr Action kOrdinaryRoads[] = {
        &DisplayRoadsRandomTest::openDocument,       &DisplayRoadsRandomTest::openView,
        &DisplayRoadsRandomTest::activateView,       &DisplayRoadsRandomTest::clickTab,
        &DisplayRoadsRandomTest::closeTab,           &DisplayRoadsRandomTest::platformClosesView,
        &DisplayRoadsRandomTest::platformClosesDocument, &DisplayRoadsRandomTest::closeDesktop,
        &DisplayRoadsRandomTest::changeTheme,        &DisplayRoadsRandomTest::renameModelView,
    };

    struct StepKind {
        const char* name;
        unsigned weight;
        Action action;
    };

    static constexpr StepKind kStepKinds[] = {
        {"open a document", 5, &DisplayRoadsRandomTest::openDocument},
        {"open another view", 5, &DisplayRoadsRandomTest::openView},
        {"the platform activates a view", 5, &DisplayRoadsRandomTest::activateView},
        {"click a tab", 10, &DisplayRoadsRandomTest::clickTab},
        {"close button of a tab", 8, &DisplayRoadsRandomTest::closeTab},
        {"the platform closes a view", 3, &DisplayRoadsRandomTest::platformClosesView},
        {"the platform closes a document", 4, &DisplayRoadsRandomTest::platformClosesDocument},
        {"close the desktop", 3, &DisplayRoadsRandomTest::closeDesktop},
        {"a document is modified or saved", 3, &DisplayRoadsRandomTest::modifyDocument},
        {"the vetoing handler changes its mind", 3, &DisplayRoadsRandomTest::vetoChanges},
        {"a close handler starts or stops asking the user", 2, &DisplayRoadsRandomTest::closingHandlerChanges},
        {"check out a display", 3, &DisplayRoadsRandomTest::checkOut},
        {"rename a model view", 3, &DisplayRoadsRandomTest::renameModelView},
        {"rename a document", 1, &DisplayRoadsRandomTest::renameDocument},
        {"the theme changes", 2, &DisplayRoadsRandomTest::changeTheme},
        {"the canvas forgets its views", 2, &DisplayRoadsRandomTest::forgetActiveViews},
        {"a road without the platform's manager", 3, &DisplayRoadsRandomTest::withoutManager},
        {"a road without another service", 3, &DisplayRoadsRandomTest::withoutService},
    };

    Step drawStep()
    {
        unsigned total = 0;
        for (const StepKind& kind : kStepKinds)
            total += kind.weight;
        // A theme change always applies, so every draw ends.
        for (;;) {
            unsigned ticket = static_cast<unsigned>(below(total));
            for (const StepKind& kind : kStepKinds) {
                if (ticket >= kind.weight) {
                    ticket -= kind.weight;
                    continue;
                }
                if (std::optional<Step> step = (this->*kind.action)())
                    return *step;
                break;
            }
        }
    }

    // What the host's event loop does between two user actions: closed view tabs and released widgets go.
    static void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- the invariants ----

    static Before before()
    {
        Before state;
        state.currentView = currentViewId();
        state.currentDocument = currentDocumentId();
        for (KestProjectDisplay* project : projectDisplays()) {
            state.settled = state.settled && !project->isActivating() && !project->isDeactivating();
            for (IAssetDisplay* display : project->onGetAllAssetDisplays()) {
                const KestAssetDisplay* asset = asKest(display);
                state.settled = state.settled && !asset->isActivating() && !asset->isDeactivating();
            }
        }
        return state;
    }

    // What must hold after every step.
    std::vector<std::string> stateProblems()
    {
        std::vector<std::string> problems;
        olta::IUiDocumentViewManager* manager = platform();

        // No display of a closed document, and none left closing: the platform reports every close before its
        // request returns, and the displays finish theirs on those reports.
        std::map<const IAssetDisplay*, std::string> displays;
        for (KestProjectDisplay* project : projectDisplays()) {
            const int uiDocumentId = project->uiDocumentId();
            const std::string name = "project display " + std::to_string(uiDocumentId);
            if (!manager->GetUiDocumentById(uiDocumentId))
                problems.push_back(name + " is left after its document closed");
            if (project->isClosing())
                problems.push_back(name + " is left closing");
            for (IAssetDisplay* display : project->onGetAllAssetDisplays()) {
                const KestAssetDisplay* asset = asKest(display);
                const std::string& id = asset->onGetId();
                displays[display] = id;
                const std::size_t dash = id.find('-');
                const int documentId = std::atoi(id.substr(0, dash).c_str());
                const olta::IUiView* view =
                    dash == std::string::npos ? nullptr : manager->GetUiViewById(std::atoi(id.c_str() + dash + 1));
                if (documentId != uiDocumentId || !view || view->GetUiDocument()->GetId() != uiDocumentId)
                    problems.push_back("display " + id + " of " + name + " shows no open view of its document");
                if (asset->isClosing())
                    problems.push_back("display " + id + " is left closing");
            }
        }
        // Every open document has its project display, and every view of it a display: later views are adopted
        // when reported created, the first when reported activated, which opening does before it returns.
        for (olta::IUiDocument* uiDocument : manager->GetAllUiDocuments()) {
            KestProjectDisplay* project = KestMainWindow::displayManager()->projectDisplayById(uiDocument->GetId());
            if (!project) {
                problems.push_back("open UI document " + std::to_string(uiDocument->GetId()) +
                                   " has no project display");
                continue;
            }
            for (const olta::IUiView* view : uiDocument->GetAllUiViews()) {
                if (!project->assetDisplayById(idOf(view)))
                    problems.push_back("open view " + idOf(view) + " has no display");
            }
        }

        // One tab per announced display: the tab bar adds a display's tab on its created notice and drops it on
        // its closed notice, which comes before the display goes. Tab pointers are compared, never followed.
        const std::vector<sandbox::ViewTab> tabs = sandbox::viewTabs();
        std::map<const IAssetDisplay*, int> tabsOf;
        int currentTab = -1;
        for (std::size_t index = 0; index < tabs.size(); ++index) {
            const sandbox::ViewTab& tab = tabs[index];
            const std::string name = "tab " + std::to_string(index) + " (" + std::to_string(tab.uiDocumentId) +
                                     "-" + std::to_string(tab.uiViewId) + ")";
            if (tab.current)
                currentTab = static_cast<int>(index);
            const auto known = displays.find(tab.display);
            if (!tab.display) {
                problems.push_back(name + " shows no display");
            } else if (known == displays.end()) {
                problems.push_back(name + " shows a display no project display holds");
            } else {
                ++tabsOf[tab.display];
                const std::string ids = std::to_string(tab.uiDocumentId) + "-" + std::to_string(tab.uiViewId);
                if (ids != known->second)
                    problems.push_back(name + " shows display " + known->second);
            }
        }
        for (const auto& [display, id] : displays) {
            if (tabsOf[display] != 1)
                problems.push_back("display " + id + " has " + std::to_string(tabsOf[display]) + " tabs");
        }

        // The current view's display is the current tab: the view's activated event finishes its display's
        // activation, whose notice makes the tab current; no other notice moves the current tab, so no tab is
        // current while no view is.
        if (const olta::IUiView* view = manager->GetCurrentUiView()) {
            const std::string id = idOf(view);
            const int expected = [&] {
                for (std::size_t index = 0; index < tabs.size(); ++index) {
                    const auto known = displays.find(tabs[index].display);
                    if (known != displays.end() && known->second == id)
                        return static_cast<int>(index);
                }
                return -1;
            }();
            if (expected >= 0 && currentTab != expected)
                problems.push_back("the current view " + id + " has tab " + std::to_string(expected) +
                                   ", but the current tab is " + std::to_string(currentTab));
        } else if (currentTab >= 0) {
            problems.push_back("tab " + std::to_string(currentTab) + " is current while no view is");
        }

        // Every view's canvas has the theme's background: a display paints its view when made, and a theme
        // change repaints every display's view.
        const olta::Color background =
            BaseUtil::currentTheme() == 1 ? olta::Color::DarkBackGround : olta::Color::LightBackGround;
        for (olta::IUiView* view : listedViews()) {
            const olta::sandbox::Canvas* canvas = olta::sandbox::canvasOf(view);
            if (canvas && canvas->GetBackgroundColor() != background)
                problems.push_back("view " + idOf(view) + " keeps the background of another theme");
        }

        // The library asserts only where it was handed what cannot be.
        const auto& assertions = olta::sandbox::assertions();
        for (; assertionsSeen < assertions.size(); ++assertionsSeen)
            problems.push_back("assertion \"" + assertions[assertionsSeen].expression + "\" in " +
                               assertions[assertionsSeen].function);

        // Nobody asks the platform to close a document it is closing already (the platform records the fault).
        const auto& warnings = olta::sandbox::warnings();
        for (; warningsSeen < warnings.size(); ++warningsSeen) {
            if (warnings[warningsSeen].message == L"The UI document is closing already!")
                problems.push_back("a close of a closing document, from inside its close");
        }
        return problems;
    }

    // What the step's road promises about the current view, from a settled state with every service there: a
    // display left activating by a road without the manager waits for the platform's event (the requests it
    // would have made were skipped), so until then a click or a close may legitimately activate nothing.
    static std::vector<std::string> roadProblems(const Before& state, const Step& step)
    {
        std::vector<std::string> problems;
        if (!step.promises || !state.settled)
            return problems;
        olta::IUiDocumentViewManager* manager = platform();
        const int current = currentViewId();
        if (step.road == Road::Activate) {
            // An activation leaves its view current: a tab click asks the platform for that view (directly in the
            // same document, else through the document's activation with that view on top), and nothing the
            // displays or the bridge do on the platform's events moves it elsewhere.
            if (step.target >= 0 && manager->GetUiViewById(step.target) && current != step.target)
                problems.push_back("view " + std::to_string(step.target) + " was to be current, but view " +
                                   std::to_string(current) + " is");
            return problems;
        }
        if (step.road != Road::Close || state.currentView < 0)
            return problems;
        if (manager->GetUiViewById(state.currentView)) {
            // Closing what is not the current view activates nothing.
            if (current != state.currentView)
                problems.push_back("closing something else moved the current view from " +
                                   std::to_string(state.currentView) + " to " + std::to_string(current));
            return problems;
        }
        if (const olta::IUiDocument* stays = manager->GetUiDocumentById(state.currentDocument)) {
            // The current view closed and its document stays open: a neighbour becomes current.
            if (current < 0 && !stays->GetAllUiViews().empty())
                problems.push_back("the current view " + std::to_string(state.currentView) +
                                   " closed and no view is current, though its document stays open");
            return problems;
        }
        // The current document closed as a whole: the most recently activated one left follows it. (A document
        // left without views by a road without the manager cannot.)
        const olta::IUiDocument* expected = nullptr;
        for (int id : state.activationOrder) {
            if (const olta::IUiDocument* open = manager->GetUiDocumentById(id))
                expected = open;
        }
        const int now = currentDocumentId();
        if (expected && !expected->GetAllUiViews().empty() && now != expected->GetId())
            problems.push_back("UI document " + std::to_string(state.currentDocument) + " closed and " +
                               (now < 0 ? std::string("no document") : "UI document " + std::to_string(now)) +
                               " became current, not the most recently activated one left, " +
                               std::to_string(expected->GetId()));
        return problems;
    }

    std::string account(std::size_t step, const std::vector<std::string>& problems) const
    {
        std::ostringstream text;
        text << "seed " << GetParam() << ", step " << step << " (replay: KEST_RANDOM_SEED=" << GetParam() << ")\n";
        for (const std::string& problem : problems)
            text << "  - " << problem << "\n";
        text << "steps:\n";
        for (const std::string& line : log)
            text << "  " << line << "\n";
        return text.str();
    }

#ifdef KEST_WALK_SANITIZED
    // A fatal sanitizer report ends the process: the walk that led there follows it.
    static void printRunningWalk()
    {
        if (!s_running)
            return;
        std::fprintf(stderr, "\nDisplay roads walk: %s", s_running->account(s_running->log.size(), {}).c_str());
    }

    // Each sanitizer runtime of its own (g++ links UndefinedBehaviorSanitizer apart from AddressSanitizer) ends
    // the process through its own death callback.
    static void tellSanitizersOfTheWalk()
    {
        __sanitizer_set_death_callback(&printRunningWalk);
        dl_iterate_phdr(
            [](dl_phdr_info* info, std::size_t, void*) {
                if (!std::strstr(info->dlpi_name, "san"))
                    return 0;
                if (void* runtime = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD)) {
                    using SetCallback = void (*)(void (*)());
                    if (auto set = reinterpret_cast<SetCallback>(dlsym(runtime, "__sanitizer_set_death_callback")))
                        set(&printRunningWalk);
                    dlclose(runtime);
                }
                return 0;
            },
            nullptr);
    }
#endif

    void walk()
    {
        s_running = this;
#ifdef KEST_WALK_SANITIZED
        tellSanitizersOfTheWalk();
#endif
        const std::size_t steps = stepsToRun();
        for (std::size_t number = 1; number <= steps; ++number) {
            Before state = before();
            state.activationOrder = activations.order;
            log.push_back(std::string());
            stepNumber = number;
            const Step step = drawStep();
            log.back() = std::to_string(number) + ". " + step.text;
            settle();
            std::vector<std::string> problems = std::move(handlerProblems);
            handlerProblems.clear();
            for (std::string& problem : stateProblems())
                problems.push_back(std::move(problem));
            for (std::string& problem : roadProblems(state, step))
                problems.push_back(std::move(problem));
            if (!problems.empty()) {
                ADD_FAILURE() << account(number, problems);
                break;
            }
        }
        s_running = nullptr;
    }

    std::unique_ptr<KestMainWindow> window;
    std::mt19937 rng;
    std::vector<Document> documents;
    std::vector<std::string> log;
    std::vector<std::string> handlerProblems;
    ActivationOrder activations;
    // Asked in this order: the one that may close the document first.
    WalkCloseHandler closingHandler{handlerProblems, rng};
    WalkCloseHandler vetoingHandler{handlerProblems, rng};
    std::size_t assertionsSeen = 0;
    std::size_t warningsSeen = 0;
    std::size_t stepNumber = 0;
    std::string doingPrefix;
    int renames = 0;

    static inline DisplayRoadsRandomTest* s_running = nullptr;
};

TEST_P(DisplayRoadsRandomTest, EveryStepLeavesTabsDisplaysAndTheCurrentViewInAgreement)
{
    walk();
}

INSTANTIATE_TEST_SUITE_P(Seeds, DisplayRoadsRandomTest, ::testing::ValuesIn(seedsToRun()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& seed) {
                             return "seed" + std::to_string(seed.param);
                         });

} // namespace
} // namespace kest
