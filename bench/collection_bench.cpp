// The collection index on a generated collection: a first scan against the content hash
// on every core, a rescan of the unchanged collection against listing its folder tree, and a
// search over the indexed items.
#include "collection/CollectionIndex.h"
#include "collection/CollectionScan.h"
#include "dbpf/ContentHash.h"
#include "install/ResourceConfig.h"

#include "GeneratedCollection.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <thread>
#include <vector>

namespace {

constexpr int English = 0;

// A working folder whose index of the collection is up to date.
struct TScannedCollection {
    QTemporaryDir Work;
    TResourceConfig Config;
    int Items = 0;

    TScannedCollection() : Config(TResourceConfig::Load(GeneratedCollection().Folder)) {
        ScanCollection(Work.path(), GeneratedCollection().Folder, Config, English);
        TCollectionIndex index(CollectionDatabaseFile(Work.path(), GeneratedCollection().Folder),
                               QDir::cleanPath(GeneratedCollection().Folder), English);
        Items = int(index.Find(QStringLiteral("")).size());
    }
};

TScannedCollection& ScannedCollection() {
    static TScannedCollection scanned;
    return scanned;
}

void BM_CollectionScanCold(benchmark::State& state) {
    const TGeneratedCollection& collection = GeneratedCollection();
    const TResourceConfig config = TResourceConfig::Load(collection.Folder);
    QTemporaryDir work;
    for (auto _ : state) {
        state.PauseTiming();
        QDir(work.filePath(QStringLiteral("collection"))).removeRecursively();
        state.ResumeTiming();
        const TCollectionScan scan = ScanCollection(work.path(), collection.Folder, config, English);
        if (scan.Read != collection.Packages)
            state.SkipWithError("not every package was read");
    }
    state.SetBytesProcessed(state.iterations() * collection.Bytes);
    state.SetItemsProcessed(state.iterations() * collection.Packages);
}

// The content hash over as many bytes as the collection holds, in memory, each core hashing
// its share: the most a scan could reach.
void BM_ContentHashAllCores(benchmark::State& state) {
    const int threads = QThread::idealThreadCount();
    const qint64 share = 64 << 20;
    const QByteArray bytes(share * threads, '\x5A');
    std::vector<quint64> hashes(size_t(threads), 0);
    for (auto _ : state) {
        std::vector<std::thread> workers;
        for (int i = 0; i < threads; ++i)
            workers.emplace_back(
                [&, i] { hashes[size_t(i)] = HashBytes(bytes.constData() + i * share, share); });
        for (std::thread& worker : workers)
            worker.join();
        benchmark::DoNotOptimize(hashes.data());
    }
    state.SetBytesProcessed(state.iterations() * share * threads);
}

void BM_CollectionRescan(benchmark::State& state) {
    TScannedCollection& scanned = ScannedCollection();
    for (auto _ : state) {
        const TCollectionScan scan =
            ScanCollection(scanned.Work.path(), GeneratedCollection().Folder, scanned.Config, English);
        if (scan.Read != 0 || !scan.Rebuilt.isEmpty())
            state.SkipWithError("the unchanged collection was read again");
    }
    state.SetItemsProcessed(state.iterations() * GeneratedCollection().Packages);
}

void BM_CollectionListing(benchmark::State& state) {
    const TGeneratedCollection& collection = GeneratedCollection();
    for (auto _ : state)
        benchmark::DoNotOptimize(ListCollection(collection.Folder).size());
    state.SetItemsProcessed(state.iterations() * collection.Packages);
}

void BM_CollectionSearch(benchmark::State& state) {
    TScannedCollection& scanned = ScannedCollection();
    const QString folder = QDir::cleanPath(GeneratedCollection().Folder);
    TCollectionIndex index(CollectionDatabaseFile(scanned.Work.path(), folder), folder, English);
    size_t found = 0;
    for (auto _ : state)
        found = index.Find(QStringLiteral("oak lamp")).size();
    if (found == 0)
        state.SkipWithError("the search found nothing");
    state.counters["found"] = double(found);
    state.SetItemsProcessed(state.iterations() * scanned.Items);
}

BENCHMARK(BM_CollectionScanCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ContentHashAllCores)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollectionRescan)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollectionListing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollectionSearch)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
