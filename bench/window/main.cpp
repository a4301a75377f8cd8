// The window benchmarks. They run offscreen unless QT_QPA_PLATFORM chooses a platform
// ("QT_QPA_PLATFORM=xcb xvfb-run -a tarnwick_window_bench" for a virtual screen).
#include "ui/LumoScheme.h"

#include <QApplication>

#include <benchmark/benchmark.h>

// Closes the window the benchmarks share, while the application object still exists.
void CloseWindowBenchmarks();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    RegisterLumoScheme();
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CloseWindowBenchmarks();
    benchmark::Shutdown();
    return 0;
}
