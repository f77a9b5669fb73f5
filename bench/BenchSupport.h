#pragma once
#include <QByteArray>
#include <QtGlobal>
#include <benchmark/benchmark.h>

namespace kest::bench {

// Chooses the offscreen platform unless one is set and reads the benchmark's own flags; false on a bad flag.
// The caller builds its QApplication afterwards.
inline bool initializeBenchmarks(int& argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    return !benchmark::ReportUnrecognizedArguments(argc, argv);
}

} // namespace kest::bench
