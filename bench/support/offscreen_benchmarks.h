#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

namespace corvane::bench {

// The main() of a benchmark that draws or builds widgets: an offscreen Qt
// application of type App (QGuiApplication for pages and pictures,
// QApplication for windows) so the benchmark runs without a display, then the
// benchmarks the command line selects. An argument neither Qt nor the
// benchmark library knows ends the run, so that a mistyped filter does not
// silently run every benchmark.
template <typename App>
int runOffscreenBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace corvane::bench
