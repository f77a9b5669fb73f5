// What the displays cost per platform event as more documents are open. The editor is started as the host starts
// it (the main window, its Initialize, the bridge joined, the view house and the tools placed; the window is not
// shown), and every action of a round is an event of the event loop, as a user's click is: the loop runs in
// between. A round opens N documents with three views each, activates each view by its tab (the framework's
// click on a display's tab asks the display to activate) and closes each view by its tab's close button (which
// asks the display to close). Every UI-document and UI-view event that the platform raises on the way is
// counted; the figure is the round's time divided by those events.
//
// The framework's tab bar is taken away first: it lays all its tabs out again whenever one comes or goes, which
// is the framework's cost and at thousands of tabs would be all that is measured. What is measured is the
// library with the bridge and the platform sandbox (and the framework's notification centre and canvas).
//
//   DisplayBench [--documents=10,100,1000,5000] [--repetitions=5] [--round-ms=100]
#include "BenchSupport.h"
#include "HostConfiguration.h"
#include <Component/KestMainWindow.h>

#include <AssetDisplay/KestDisplayManager.h>
#include <AssetDisplay/KestProjectDisplay.h>
#include <kest/ViewTabBar.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Counts what the platform raises; joined after the library and the bridge, it changes nothing.
class EventCounter : public olta::IUiDocumentEventHandler, public olta::IUiViewEventHandler {
public:
    EventCounter()
    {
        olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
        manager->GetUiDocumentEvent()->Add(this);
        manager->GetUiViewEvent()->Add(this);
    }
    ~EventCounter() override
    {
        olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
        manager->GetUiDocumentEvent()->Delete(this);
        manager->GetUiViewEvent()->Delete(this);
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;

    void On(olta::IUiDocumentEventArgs*) override { ++events; }
    void On(olta::IUiViewEventArgs*) override { ++events; }

    long long events = 0;
};

struct Project {
    olta::sandbox::Document* document;
    std::vector<olta::IModelView*> modelViews;
    olta::IUiDocument* uiDocument = nullptr;
};

std::vector<Project> makeProjects(int count)
{
    std::vector<Project> projects;
    projects.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        olta::sandbox::Document* document = olta::sandbox::createDocument(L"项目" + std::to_wstring(i));
        projects.push_back({document,
                            {document->addModelView(L"标高 1", olta::BuiltInViewType::Plan, L"楼层平面"),
                             document->addModelView(L"东立面", olta::BuiltInViewType::Elevation, L"立面"),
                             document->addModelView(L"三维", olta::BuiltInViewType::View3D, L"三维视图")}});
    }
    return projects;
}

// The displays of the project's views, as their tabs show them.
std::vector<kest::IAssetDisplay*> tabsOf(const Project& project)
{
    std::vector<kest::IAssetDisplay*> tabs;
    kest::KestProjectDisplay* display =
        project.uiDocument ? kest::KestMainWindow::displayManager()->projectDisplayById(project.uiDocument->GetId())
                           : nullptr;
    if (display) {
        for (kest::IAssetDisplay* tab : display->onGetAllAssetDisplays())
            tabs.push_back(tab);
    }
    return tabs;
}

// Runs the actions one by one, each as an event of the event loop; answers the seconds it took.
double runAsEvents(const std::vector<std::function<void()>>& actions)
{
    QEventLoop loop;
    std::size_t next = 0;
    QTimer step;
    step.setInterval(0);
    QObject::connect(&step, &QTimer::timeout, &loop, [&] {
        if (next == actions.size()) {
            step.stop();
            loop.quit();
            return;
        }
        actions[next++]();
    });
    const kest::bench::Clock::time_point start = kest::bench::Clock::now();
    step.start();
    loop.exec();
    return kest::bench::secondsSince(start);
}

// One round with N documents: seconds per platform event.
double roundCost(int documents, EventCounter& counter)
{
    std::vector<Project> projects = makeProjects(documents);
    std::vector<std::function<void()>> actions;
    for (Project& project : projects) {
        actions.emplace_back([&project] {
            project.uiDocument = olta::sandbox::openUiDocument(project.document, project.modelViews[0]);
            olta::sandbox::openUiView(project.uiDocument, project.modelViews[1]);
            olta::sandbox::openUiView(project.uiDocument, project.modelViews[2]);
        });
    }
    // A tab is clicked or closed when its turn comes; the displays are looked up then, as the bar has them.
    for (Project& project : projects) {
        for (std::size_t view = 0; view < 3; ++view) {
            actions.emplace_back([&project, view] {
                const std::vector<kest::IAssetDisplay*> tabs = tabsOf(project);
                if (view < tabs.size())
                    tabs[view]->onActivate();
            });
        }
    }
    for (Project& project : projects) {
        for (int view = 0; view < 3; ++view) {
            actions.emplace_back([&project] {
                const std::vector<kest::IAssetDisplay*> tabs = tabsOf(project);
                if (!tabs.empty())
                    tabs.front()->onClose();
            });
        }
    }
    const long long before = counter.events;
    const double seconds = runAsEvents(actions);
    const long long events = counter.events - before;
    // Whatever a close left open goes, and the documents with it, outside the measure.
    const bool allClosed = olta::IUiDocumentViewManager::Get()->GetAllUiDocuments().empty();
    olta::sandbox::closeEverything();
    if (!allClosed || events == 0)
        return -1;
    return seconds / static_cast<double>(events);
}

// The median cost per event of rounds that together last about the given time (one at least).
double medianRoundCost(int documents, EventCounter& counter, double seconds)
{
    std::vector<double> costs;
    const kest::bench::Clock::time_point start = kest::bench::Clock::now();
    do {
        const double cost = roundCost(documents, counter);
        if (cost < 0)
            return -1;
        costs.push_back(cost);
    } while (kest::bench::secondsSince(start) < seconds);
    return kest::bench::spreadOf(costs).median;
}

} // namespace

int main(int argc, char** argv)
{
    kest::bench::chooseOffscreenPlatform();
    const std::vector<int> counts = kest::bench::intListArgument(argc, argv, "documents", {10, 100, 1000, 5000});
    const int repetitions = kest::bench::intArgument(argc, argv, "repetitions", 5);
    const double roundSeconds = kest::bench::intArgument(argc, argv, "round-ms", 100) / 1e3;
    if (counts.empty()) {
        std::fprintf(stderr, "no document counts\n");
        return 1;
    }
    QApplication app(argc, argv);
    std::unique_ptr<kest::KestMainWindow> window = host::startEditor();
    delete kest::ViewTabBar::get();
    EventCounter counter;

    // Cost per event by document count, one entry per repetition; each repetition takes every count in turn.
    std::map<int, std::vector<double>> costs;
    std::vector<double> ratios;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (int count : counts) {
            const double cost = medianRoundCost(count, counter, roundSeconds);
            if (cost < 0) {
                std::fprintf(stderr, "a round with %d documents did not close everything\n", count);
                return 1;
            }
            costs[count].push_back(cost);
        }
        ratios.push_back(costs[counts.back()].back() / costs[counts.front()].back());
    }

    std::printf("per platform event, the library with the bridge and the platform sandbox (the framework's tab "
                "bar left out), in us:\n");
    for (int count : counts)
        std::printf("  N = %d: %s\n", count, kest::bench::medianText(costs[count], 1e6).c_str());
    const std::string what = "N = " + std::to_string(counts.back()) + " / N = " + std::to_string(counts.front());
    kest::bench::reportRatio(what.c_str(), ratios, 1.5);
    host::stopEditor(std::move(window));
    return 0;
}
