// What the displays cost per platform event as more documents are open. N documents with three views each are
// opened through the platform, each view's tab is activated once (the framework's click), and everything is
// closed again. Every UI-document and UI-view event that the platform raises on the way is counted; the figure
// is the time of the whole round divided by those events.
//
// The displays' lists may be walked for an event, but nothing may grow with the square of what is open: at
// N = 1000 an event should cost at most three times what it costs at N = 10.
//
// The framework's tab bar is taken away first: it lays all its tabs out again whenever one comes or goes, which
// is the framework's cost, not the displays', and at thousands of tabs it would be all that is measured. The
// same round without the displays gives the sandbox platform's own share, so that the displays' own cost can be
// told apart from the platform's lookups, which walk every open document.
#include "BenchSupport.h"
#include <Component/KestMainWindow.h>

#include <AssetDisplay/KestDisplayManager.h>
#include <AssetDisplay/KestProjectDisplay.h>
#include <kest/ViewTabBar.h>
#include <kest/sandbox/Control.h>
#include <olta/IUiDocumentViewManager.h>
#include <olta/sandbox/Control.h>

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// Counts what the platform raises; joined after the library, it changes nothing.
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

// The tabs of every open view, in the order their documents were opened.
std::vector<kest::IAssetDisplay*> allTabs(const std::vector<olta::sandbox::UiDocument*>& uiDocuments)
{
    std::vector<kest::IAssetDisplay*> tabs;
    kest::KestDisplayManager* displays = kest::KestMainWindow::displayManager();
    for (olta::sandbox::UiDocument* uiDocument : uiDocuments) {
        kest::KestProjectDisplay* project = displays->projectDisplayById(uiDocument->GetId());
        for (kest::IAssetDisplay* tab : project->onGetAllAssetDisplays())
            tabs.push_back(tab);
    }
    return tabs;
}

// Opens the projects' documents with their three views each; answers the UI documents in opening order.
std::vector<olta::sandbox::UiDocument*> openAll(const std::vector<Project>& projects)
{
    std::vector<olta::sandbox::UiDocument*> uiDocuments;
    uiDocuments.reserve(projects.size());
    for (const Project& project : projects) {
        olta::sandbox::UiDocument* uiDocument = olta::sandbox::openUiDocument(project.document, project.modelViews[0]);
        olta::sandbox::openUiView(uiDocument, project.modelViews[1]);
        olta::sandbox::openUiView(uiDocument, project.modelViews[2]);
        uiDocuments.push_back(uiDocument);
    }
    return uiDocuments;
}

// One round per iteration; activate makes the views current once each.
template <class Activate>
void runRounds(benchmark::State& state, Activate activate)
{
    const int count = static_cast<int>(state.range(0));
    EventCounter counter;
    long long events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Records of the sandbox would otherwise pile up over the rounds.
        olta::sandbox::reset();
        kest::sandbox::reset();
        const std::vector<Project> projects = makeProjects(count);
        const long long before = counter.events;
        state.ResumeTiming();

        activate(openAll(projects));
        olta::sandbox::closeEverything();

        events += counter.events - before;
    }
    state.counters["events"] = benchmark::Counter(static_cast<double>(events), benchmark::Counter::kAvgIterations);
    // Seconds per platform event.
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(events), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The whole road: the main window's displays follow every event, and the views are activated by their tabs.
void WithDisplays(benchmark::State& state)
{
    kest::KestMainWindow window(L"Configurations", L"", L"Product");
    window.Initialize();
    delete kest::ViewTabBar::get();
    runRounds(state, [](const std::vector<olta::sandbox::UiDocument*>& uiDocuments) {
        for (kest::IAssetDisplay* tab : allTabs(uiDocuments))
            tab->onActivate();
    });
    if (kest::KestMainWindow::displayManager()->activeProjectDisplay())
        state.SkipWithError("displays left after the round");
}
BENCHMARK(WithDisplays)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// The sandbox platform's own share of the same round, with nobody following it: what is left when it is taken
// from the whole is what the displays cost.
void PlatformAlone(benchmark::State& state)
{
    runRounds(state, [](const std::vector<olta::sandbox::UiDocument*>& uiDocuments) {
        olta::IUiDocumentViewManager* manager = olta::IUiDocumentViewManager::Get();
        for (olta::sandbox::UiDocument* uiDocument : uiDocuments) {
            for (olta::IUiView* view : uiDocument->GetAllUiViews())
                manager->ActivateUiView(view, false);
        }
    });
}
BENCHMARK(PlatformAlone)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Prints as the console does and keeps each run's cost per event.
class PerEventReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            const auto found = run.counters.find("per_event");
            if (found != run.counters.end())
                perEvent[run.run_name.function_name][std::stoi(run.run_name.args)] = found->second.value;
        }
    }

    // Seconds per event, by benchmark and N.
    std::map<std::string, std::map<int, double>> perEvent;
};

void printRatio(const char* what, const std::map<int, double>& costs)
{
    const auto small = costs.find(10);
    const auto large = costs.find(1000);
    if (small != costs.end() && large != costs.end() && small->second > 0)
        std::printf("%s: ratio N = 1000 / N = 10: %.2f\n", what, large->second / small->second);
}

} // namespace

int main(int argc, char** argv)
{
    if (!kest::bench::initializeBenchmarks(argc, argv))
        return 1;
    QApplication app(argc, argv);

    PerEventReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const std::map<int, double>& whole = reporter.perEvent["WithDisplays"];
    const std::map<int, double>& platform = reporter.perEvent["PlatformAlone"];
    std::map<int, double> displays;
    for (const auto& [count, seconds] : whole) {
        std::printf("N = %d: %.2f us per platform event", count, seconds * 1e6);
        const auto alone = platform.find(count);
        if (alone != platform.end()) {
            displays[count] = seconds - alone->second;
            std::printf(" (the platform alone %.2f us, the displays %.2f us)", alone->second * 1e6,
                        displays[count] * 1e6);
        }
        std::printf("\n");
    }
    printRatio("whole round (target at most 3)", whole);
    printRatio("the displays' own cost", displays);
    benchmark::Shutdown();
    return 0;
}
