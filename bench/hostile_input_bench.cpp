// The large hostile inputs: a deeply nested bundle manifest, thousands of packaged files
// at one payload, folders of unreadable packages, an archive that unpacks to 5 GiB and a
// 5 GiB package file. Each runs at two sizes, so that the growth shows.
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/PackageFile.h"
#include "install/ArchiveAccess.h"
#include "install/BundleInstall.h"
#include "sims3pack/S3PackDecoder.h"
#include "sims3pack/S3PackErrors.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace ResourceType;

void PerItem(benchmark::State& state, qint64 items) {
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["per item"] = benchmark::Counter(
        double(items), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

QByteArray SmallObjectPackage() {
    return BuildPackage(
        {{OBJD, 0, 1, BuildObjectDefinition({})}, {ObjectThumbLarge, 0, 1, BuildPng(8, 8, 1)}});
}

void BM_NestedManifest(benchmark::State& state) {
    const int depth = int(state.range(0));
    QByteArray manifest = "<r>";
    for (int i = 0; i < depth; ++i)
        manifest += "<a>";
    for (int i = 0; i < depth; ++i)
        manifest += "</a>";
    manifest += "</r>";
    const QByteArray bytes = BuildBundleBytes(manifest, {});
    for (auto _ : state) {
        TS3PackDecoder bundle;
        try {
            bundle.Open(std::make_unique<TMemoryStream>(bytes));
            state.SkipWithError("the manifest was taken");
        } catch (const ES3PackDecoderError&) {
        }
    }
    PerItem(state, depth);
}

void BM_SharedPayloadBundleReport(benchmark::State& state) {
    const int count = int(state.range(0));
    ReportRig rig;
    QTemporaryDir folder;
    const QString bundle = folder.filePath(QStringLiteral("shared.sims3pack"));
    WriteFile(bundle, BuildSharedDataBundle(QStringLiteral("chair.package"), SmallObjectPackage(), count));
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.View(bundle).size());
    if (rig.Log().ObjectsCount != count)
        state.SkipWithError("not every packaged file was reported");
    PerItem(state, count);
}

void BM_SharedPayloadBundleInstall(benchmark::State& state) {
    const int count = int(state.range(0));
    InstallRig rig;
    const QString bundle =
        rig.Put(QStringLiteral("shared.sims3pack"),
                BuildSharedDataBundle(QStringLiteral("chair.package"), SmallObjectPackage(), count));
    for (auto _ : state) {
        rig.StartCommand();
        TInstallContext context = rig.Context();
        InstallSims3Pack(context, bundle);
    }
    if (rig.Rig.Log().ErrorsCount != 0 || InstallRig::FilesBelow(rig.ModsFolder()).size() != 1)
        state.SkipWithError("the packaged files were not installed");
    PerItem(state, count);
}

void BM_UnreadablePackagesFolder(benchmark::State& state) {
    const int count = int(state.range(0));
    ReportRig rig;
    QTemporaryDir folder;
    for (int i = 0; i < count; ++i)
        WriteFile(folder.filePath(QStringLiteral("broken%1.package").arg(i)), QByteArray("not a package"));
    for (auto _ : state) {
        rig.State().ShowFolderContents = true;
        benchmark::DoNotOptimize(rig.View(folder.path()).size());
    }
    if (rig.Log().ErrorsCount != count)
        state.SkipWithError("not every package failed");
    PerItem(state, count);
}

// A zip of 1,024 files of 5 MiB of zeros each: a few MiB that unpack to 5 GiB.
void BM_ArchiveBombReport(benchmark::State& state) {
    ReportRig rig;
    QTemporaryDir folder;
    const QString archive = folder.filePath(QStringLiteral("bomb.zip"));
    std::vector<ArchiveEntryFixture> entries;
    const QByteArray zeros(5 << 20, '\0');
    for (int i = 0; i < 1024; ++i)
        entries.push_back({QStringLiteral("zeros%1.package").arg(i), zeros, ArchiveEntryFixture::File, {}});
    if (!WriteArchive(archive, ArchiveKind::Zip, entries).isEmpty())
        state.SkipWithError("the archive was not written");
    entries.clear();
    for (auto _ : state)
        benchmark::DoNotOptimize(rig.View(archive).size());
    if (rig.Log().ErrorsCount != 1)
        state.SkipWithError("the archive was not refused");
    state.counters["archive bytes"] = double(QFileInfo(archive).size());
}

// A package of one entry at the front of a 5 GiB file with a hole.
QString SparsePackage(const QTemporaryDir& folder) {
    const QString name = folder.filePath(QStringLiteral("large.package"));
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(BuildPackage({{0x034AEECB, 0, 1, QByteArray("data")}}, {0, 2, false}));
    file.resize(qint64(5) << 30);
    return name;
}

void BM_SparsePackageEntries(benchmark::State& state) {
    QTemporaryDir folder;
    const QString name = SparsePackage(folder);
    for (auto _ : state) {
        TDBPF2Decoder package;
        package.OpenPackage(OpenPackageFile(name, true));
        benchmark::DoNotOptimize(package.Count());
    }
}

void BM_SparsePackageHash(benchmark::State& state) {
    QTemporaryDir folder;
    const QString name = SparsePackage(folder);
    for (auto _ : state) {
        TDBPF2Decoder package;
        package.OpenPackage(OpenPackageFile(name, true));
        benchmark::DoNotOptimize(package.ContentHash());
    }
    state.SetBytesProcessed(state.iterations() * (qint64(5) << 30));
}

BENCHMARK(BM_NestedManifest)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SharedPayloadBundleReport)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SharedPayloadBundleInstall)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_UnreadablePackagesFolder)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ArchiveBombReport)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SparsePackageEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SparsePackageHash)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
