#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace kest::bench {

// The offscreen platform unless one is set; the caller builds its QApplication afterwards.
inline void chooseOffscreenPlatform()
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Chooses the platform and reads Google Benchmark's own flags; false on a bad flag.
inline bool initializeBenchmarks(int& argc, char** argv)
{
    chooseOffscreenPlatform();
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

// ---- paired measures --------------------------------------------------------------------------------------
// A ratio of two costs is taken side by side in one run: each repetition times both, one right after the other,
// so that a load that comes and goes on the machine weighs on both alike. What is printed is the median of the
// repetitions' ratios and their spread (the lowest and the highest).

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Seconds that one call of the function takes.
template <class Function>
double secondsOf(Function&& function)
{
    const Clock::time_point start = Clock::now();
    function();
    return secondsSince(start);
}

struct Spread {
    double median = 0;
    double lowest = 0;
    double highest = 0;
    std::size_t count = 0;
};

inline Spread spreadOf(std::vector<double> values)
{
    Spread spread;
    spread.count = values.size();
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    spread.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.lowest = values.front();
    spread.highest = values.back();
    return spread;
}

// Two costs measured side by side: each repetition takes both, in turn the one or the other first, so that
// neither always runs on caches that the other warmed. Each measure answers a cost (seconds, say); a negative
// one ends the repetitions early.
struct PairedMeasures {
    std::vector<double> first;
    std::vector<double> second;
    std::vector<double> ratios;  // first / second, repetition by repetition
    bool complete = true;
};

template <class First, class Second>
PairedMeasures measurePaired(int repetitions, First&& measureFirst, Second&& measureSecond)
{
    PairedMeasures measures;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        double first = 0;
        double second = 0;
        if (repetition % 2 == 0) {
            first = measureFirst();
            second = measureSecond();
        } else {
            second = measureSecond();
            first = measureFirst();
        }
        if (first < 0 || second <= 0) {
            measures.complete = false;
            break;
        }
        measures.first.push_back(first);
        measures.second.push_back(second);
        measures.ratios.push_back(first / second);
    }
    return measures;
}

// "12.345 (median; 12.000 to 13.000)" of values scaled by the factor.
inline std::string medianText(const std::vector<double>& values, double factor)
{
    const Spread spread = spreadOf(values);
    char text[128];
    std::snprintf(text, sizeof text, "%.3f (median; %.3f to %.3f)", spread.median * factor, spread.lowest * factor,
                  spread.highest * factor);
    return text;
}

// Prints the ratio's median and spread and whether the median stays at or below the target; answers that.
inline bool reportRatio(const char* what, const std::vector<double>& ratios, double target)
{
    const Spread spread = spreadOf(ratios);
    std::printf("ratio %s: median %.3f, spread %.3f to %.3f over %zu repetitions\n", what, spread.median,
                spread.lowest, spread.highest, spread.count);
    const bool met = spread.count > 0 && spread.median <= target;
    std::printf("target %s at most %.2f: %s\n", what, target, met ? "met" : "NOT MET");
    return met;
}

// The value of a "--name=value" argument, or the fallback.
inline std::string argumentValue(int argc, char** argv, const char* name, const std::string& fallback)
{
    const std::string prefix = std::string("--") + name + "=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix.c_str(), prefix.size()) == 0)
            return argv[i] + prefix.size();
    }
    return fallback;
}

inline int intArgument(int argc, char** argv, const char* name, int fallback)
{
    const std::string value = argumentValue(argc, argv, name, {});
    return value.empty() ? fallback : std::atoi(value.c_str());
}

// The comma-separated numbers of a "--name=1,2,3" argument, or the fallback.
inline std::vector<int> intListArgument(int argc, char** argv, const char* name, std::vector<int> fallback)
{
    const std::string value = argumentValue(argc, argv, name, {});
    if (value.empty())
        return fallback;
    std::vector<int> numbers;
    std::size_t begin = 0;
    while (begin <= value.size()) {
        const std::size_t end = std::min(value.find(',', begin), value.size());
        if (end > begin)
            numbers.push_back(std::atoi(value.substr(begin, end - begin).c_str()));
        begin = end + 1;
    }
    return numbers;
}

} // namespace kest::bench
