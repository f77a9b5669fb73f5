// What the journal-record filter costs next to delivering the event it judges. The journal asks the filter
// about every mouse press while recording, so a filter dearer than the delivery itself would be felt.
//
// A chain of plain widgets, the innermost 30 levels below the top: no rule holds, so every walk up the
// parents runs to its end (the worst case for a widget that is recorded).
#include "BenchSupport.h"
#include <Component/KestMainWindow.h>

#include <olta/Any.h>
#include <olta/Journal.h>
#include <olta/sandbox/Control.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int chainDepth = 30;

struct Scene {
    olta::IJournalRecordEventReceiver* receiver = nullptr;
    QWidget root;
    QWidget* innermost = nullptr;
    std::unique_ptr<QMouseEvent> press;
    std::unique_ptr<olta::sandbox::UIObject> uiObject;
    std::unique_ptr<olta::sandbox::UIEvent> uiEvent;

    Scene()
    {
        root.setObjectName(QStringLiteral("benchRoot"));
        QWidget* current = &root;
        for (int level = 1; level <= chainDepth; ++level) {
            current = new QWidget(current);
            current->setObjectName(QStringLiteral("level%1").arg(level));
        }
        innermost = current;
        press = std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton,
                                              Qt::LeftButton, Qt::NoModifier);
        uiObject = std::make_unique<olta::sandbox::UIObject>(olta::Any(static_cast<QObject*>(innermost)));
        uiEvent = std::make_unique<olta::sandbox::UIEvent>(olta::Any(static_cast<QEvent*>(press.get())));
    }
};

Scene* g_scene = nullptr;

void ShouldIgnoreRecordQEvent(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_scene->receiver->ShouldIgnoreRecordQEvent(g_scene->uiObject.get(),
                                                                             g_scene->uiEvent.get()));
}
BENCHMARK(ShouldIgnoreRecordQEvent);

void ShouldIgnoreRecordQWidget(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_scene->receiver->ShouldIgnoreRecordQWidget(g_scene->uiObject.get()));
}
BENCHMARK(ShouldIgnoreRecordQWidget);

// A plain widget ignores the press, so Qt offers it to every parent up to the top.
void SendEvent(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(QCoreApplication::sendEvent(g_scene->innermost, g_scene->press.get()));
}
BENCHMARK(SendEvent);

// Prints as the console does and keeps each benchmark's real time per iteration.
class TimeKeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }

    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv)
{
    if (!kest::bench::initializeBenchmarks(argc, argv))
        return 1;
    QApplication app(argc, argv);

    {
        // The window builds the filter and registers it with the journal.
        kest::KestMainWindow window(L"Configurations", L"", L"Product");
        if (olta::sandbox::journalReceivers().empty()) {
            std::fprintf(stderr, "no journal-record receiver registered\n");
            return 1;
        }
        Scene scene;
        scene.receiver = olta::sandbox::journalReceivers().front();
        g_scene = &scene;

        TimeKeepingReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        g_scene = nullptr;

        const auto delivery = reporter.times.find("SendEvent");
        if (delivery == reporter.times.end() || delivery->second <= 0) {
            std::printf("no delivery time measured: no ratios\n");
        } else {
            for (const char* filter : {"ShouldIgnoreRecordQEvent", "ShouldIgnoreRecordQWidget"}) {
                const auto measured = reporter.times.find(filter);
                if (measured == reporter.times.end())
                    continue;
                std::printf("ratio %s / sendEvent: %.3f (target below 1)\n", filter,
                            measured->second / delivery->second);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
