// Installs of a folder of packages at three sizes, so that the growth per package shows.
#include "install/FolderInstall.h"
#include "install/InstallContext.h"
#include "status/OperationLog.h"

#include "InstallFixtures.h"
#include "InstallRig.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

void BM_FolderInstall(benchmark::State& state) {
    const int count = int(state.range(0));
    InstallRig rig;
    rig.Rig.App->Options.SetUseInstRules(false);
    for (int i = 0; i < count; ++i)
        rig.Put(QStringLiteral("folder/chair%1.package").arg(i), ChairPackage(quint32(i) + 1));
    const QString folder = rig.Source.filePath(QStringLiteral("folder"));
    int installed = 0;
    for (auto _ : state) {
        {
            TInstallContext context = rig.Context();
            context.Log.StartCommandCounters();
            InstallFolder(context, folder);
            installed = int(context.Installed.size());
        }
        state.PauseTiming();
        QDir(rig.ModsFolder()).removeRecursively();
        state.ResumeTiming();
    }
    if (installed != count)
        state.SkipWithError("not every package was installed");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per package"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FolderInstall)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
