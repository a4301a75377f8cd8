// Reports of a folder of packages and of one large package, at three sizes each, so that
// the growth per package and per entry shows.
#include "app/ReportFolders.h"
#include "base/MemoryStream.h"
#include "report/PackageReport.h"
#include "settings/FileKinds.h"

#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace ResourceType;

// A small object package as players download them: the object, its name and description
// in one string table, and its thumbnail.
QByteArray ObjectPackage(quint64 instance) {
    ObjdFixture objd;
    objd.Common.NameKey = instance * 2 + 1;
    objd.Common.DescKey = instance * 2 + 2;
    objd.Common.Price = 120;
    return BuildPackage({{OBJD, 0, instance, BuildObjectDefinition(objd)},
                         {STBL, 0, instance,
                          BuildStringTable({{instance * 2 + 1, QStringLiteral("Chair")},
                                            {instance * 2 + 2, QStringLiteral("A chair.")}})},
                         {ObjectThumbLarge, 0, instance, BuildPng(32, 32, int(instance))}});
}

void BM_FolderReport(benchmark::State& state) {
    const int count = int(state.range(0));
    ReportRig rig;
    QTemporaryDir folder;
    for (int i = 0; i < count; ++i)
        WriteFile(folder.filePath(QStringLiteral("object%1.package").arg(i)), ObjectPackage(quint64(i) + 1));
    for (auto _ : state) {
        rig.State().ShowFolderContents = true;
        benchmark::DoNotOptimize(rig.View(folder.path()).size());
    }
    if (rig.Log().ObjectsCount != count)
        state.SkipWithError("not every package was reported");
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per package"] = benchmark::Counter(
        double(count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Of every ten entries: a CAS part and its thumbnail, an object and its thumbnail, and six
// other resources; one string table names every object.
QByteArray LargePackage(int entries) {
    std::vector<FixtureEntry> list;
    std::vector<std::pair<quint64, QString>> names;
    const QByteArray png = BuildPng(16, 16, 1);
    for (int i = 0; i + 10 <= entries; i += 10) {
        const quint64 instance = 0x100000000ull + quint64(i);
        CaspFixture casp;
        casp.PartType = 5;
        casp.AgeGenderFlags = 0x3078;
        ObjdFixture objd;
        objd.Common.NameKey = instance;
        names.emplace_back(instance, QStringLiteral("Object %1").arg(i));
        list.push_back({CASP, 0, instance, BuildCasPart(casp)});
        list.push_back({CasThumb, 0, instance, png});
        list.push_back({OBJD, 0, instance + 1, BuildObjectDefinition(objd)});
        list.push_back({ObjectThumbLarge, 0, instance + 1, png});
        for (int k = 0; k < 6; ++k)
            list.push_back({0x015A1849, 0, instance + 2 + quint64(k), QByteArray(64, char(k))});
    }
    list.push_back({STBL, 0, 1, BuildStringTable(names)});
    return BuildPackage(list);
}

void BM_PackageReport(benchmark::State& state) {
    const int entries = int(state.range(0));
    ReportRig rig;
    rig.StartLog();
    rig.State().CurrentKind = KindPackage;
    const QByteArray bytes = LargePackage(entries);
    for (auto _ : state) {
        state.PauseTiming();
        auto stream = std::make_unique<TMemoryStream>(bytes);
        // As in the view cycle, the page starts on an empty report folder.
        EmptyReportFolder(rig.Context().ReportFolder);
        rig.Context().BeginPage({});
        QString view = rig.Context().Template(QStringLiteral("Template"));
        rig.Log().StartViewCounters();
        state.ResumeTiming();
        ViewAsPackage(rig.Context(), view, std::move(stream));
        benchmark::DoNotOptimize(view.size());
    }
    if (rig.Log().CASCount != entries / 10 || rig.Log().ObjectsCount != entries / 10)
        state.SkipWithError("not every row was reported");
    state.SetItemsProcessed(state.iterations() * entries);
    state.counters["per entry"] = benchmark::Counter(
        double(entries), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_FolderReport)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PackageReport)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
