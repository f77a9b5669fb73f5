// What a tree model costs per node as one node gets more children: k siblings are added under the root and
// each is then looked up by its path, for k = 100, 1000 and 10000. Adding a child checks the paths of its
// siblings and a lookup looks among them, so neither may walk them all: the cost per node at k = 10000 should
// be at most three times that at k = 100. Each figure is the median of repeated runs; the model's end is left
// out of the time.
//
// Before timing, one model of each size is checked against the answers the model must give: every child
// accepted and found by its path, a second child of a taken path refused.
#include "BenchSupport.h"
#include <DataModel/TreeDataModel/KestTreeModelData.h>

#include <olta/sandbox/Control.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int sizes[] = {100, 1000, 10000};
constexpr double targetRatio = 3.0;

struct Names {
    std::vector<std::wstring> names;
    std::vector<std::wstring> paths;
};

Names namesFor(int count)
{
    Names made;
    for (int i = 0; i < count; ++i) {
        made.names.push_back(L"节点" + std::to_wstring(i));
        made.paths.push_back(L"R\\" + made.names.back());
    }
    return made;
}

void buildSiblings(kest::KestTreeModelData& model, const Names& names)
{
    kest::KestRootNodeData* root = model.make(L"R", L"");
    for (const std::wstring& name : names.names)
        benchmark::DoNotOptimize(root->addSubNode(name, L""));
}

// False, with a message, when the model does not answer as it must.
bool answersHold(int count)
{
    const Names names = namesFor(count);
    kest::KestTreeModelData model;
    kest::KestRootNodeData* root = model.make(L"R", L"");
    for (const std::wstring& name : names.names) {
        if (!root->addSubNode(name, L"")) {
            std::printf("k = %d: a new child was refused\n", count);
            return false;
        }
    }
    for (std::size_t i = 0; i < names.paths.size(); ++i) {
        const kest::KestTreeNodeData* found = model.findByPath(names.paths[i]);
        if (!found || found->name() != names.names[i]) {
            std::printf("k = %d: a child was not found by its path\n", count);
            return false;
        }
    }
    for (const std::size_t i : {std::size_t(0), names.names.size() / 2, names.names.size() - 1}) {
        if (root->addSubNode(names.names[i], L"again")) {
            std::printf("k = %d: a second child of a taken path was accepted\n", count);
            return false;
        }
    }
    if (root->children().size() != names.names.size() || model.findByPath(L"R\\absent")) {
        std::printf("k = %d: the children are not what was added\n", count);
        return false;
    }
    olta::sandbox::reset();  // the refusals' warnings
    return true;
}

void BuildAndFindByPath(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const Names names = namesFor(count);
    for (auto _ : state) {
        auto model = std::make_unique<kest::KestTreeModelData>();
        buildSiblings(*model, names);
        for (const std::wstring& path : names.paths)
            benchmark::DoNotOptimize(model->findByPath(path));
        state.PauseTiming();
        model.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BuildAndFindByPath)
    ->Arg(sizes[0])
    ->Arg(sizes[1])
    ->Arg(sizes[2])
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// Prints as the console does and keeps the median time per node of each size.
class PerNodeReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& reports) override
    {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.run_type != Run::RT_Aggregate || run.error_occurred)
                continue;
            // The size is the benchmark's argument, as its name gives it ("BuildAndFindByPath/100").
            const int count = std::atoi(run.run_name.args.c_str());
            if (count <= 0)
                continue;
            if (run.aggregate_name == "median") {
                // The adjusted time is in the run's unit, microseconds.
                perNode[count] = run.GetAdjustedRealTime() * 1e3 / count;
            } else if (run.aggregate_name == "cv" && run.aggregate_unit == benchmark::kPercentage) {
                spread[count] = run.real_accumulated_time * 100;
            }
        }
    }

    std::map<int, double> perNode;  // nanoseconds
    std::map<int, double> spread;   // coefficient of variation of the repetitions, in percent
};

} // namespace

int main(int argc, char** argv)
{
    if (!kest::bench::initializeBenchmarks(argc, argv))
        return 1;
    for (int count : sizes) {
        if (!answersHold(count))
            return 1;
    }

    PerNodeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [count, nanoseconds] : reporter.perNode)
        std::printf("k = %5d: %.1f ns per node (add and look up; median, spread %.1f %%)\n", count, nanoseconds,
                    reporter.spread[count]);
    const auto small = reporter.perNode.find(sizes[0]);
    const auto large = reporter.perNode.find(sizes[2]);
    if (small == reporter.perNode.end() || large == reporter.perNode.end() || small->second <= 0) {
        std::printf("k = %d or k = %d not measured: no ratio\n", sizes[0], sizes[2]);
    } else {
        const double ratio = large->second / small->second;
        std::printf("ratio per node k = %d / k = %d: %.2f (target at most %.0f): %s\n", sizes[2], sizes[0], ratio,
                    targetRatio, ratio <= targetRatio ? "holds" : "does NOT hold");
    }
    benchmark::Shutdown();
    return 0;
}
