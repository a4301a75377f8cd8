// Thumbnails of 300 CAS parts from a cache package of 20,000 entries: the cache read
// again for every row, against its index read once per report.
#include "app/ReportFolders.h"
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "report/ReportImage.h"
#include "report/Thumbnails.h"
#include "settings/FileKinds.h"

#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace ResourceType;

constexpr int CacheEntries = 20000;
constexpr int Rows = 300;

quint64 PartInstance(int row) {
    return 0x5000000000000000ull + quint64(row) * 7919;
}

// Pictures of 10,000 parts in two sizes; the first 300 parts are those of the rows.
QByteArray CachePackage() {
    std::vector<FixtureEntry> entries;
    const QByteArray small = BuildPng(4, 4, 1);
    const QByteArray large = BuildPng(8, 8, 2);
    for (int i = 0; i < CacheEntries / 2; ++i) {
        entries.push_back({0x626F60CC, 0, PartInstance(i), small});
        entries.push_back({0x626F60CE, 0, PartInstance(i), large});
    }
    return BuildPackage(entries);
}

// As the row was built before: the cache opened and its whole index walked for each row.
QStringList RowFromWholeCache(const QString& cache, const QString& folder, quint32 hi, quint32 lo) {
    QStringList found;
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TFileStream>(cache, TFileStream::OpenRead));
    for (int j = 0; j < package.Count(); ++j) {
        const TDBPF2Item& item = package.Item(j);
        if (item.InstanceLo != lo || item.InstanceHi != hi || !package.IsPreferredImage(j))
            continue;
        WriteReportImage(package, j, folder);
        found << item.TGIName();
    }
    return found;
}

class CacheRig {
public:
    CacheRig() {
        WriteFile(Cache, CachePackage());
        Rig.App->SettingsStore.WriteString(QStringLiteral("Common"), QStringLiteral("CASP.Cache"), Cache);
        Rig.App->DBPF2Decoder.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage({})));
        Rig.State().CurrentKind = KindPackage;
        Rig.StartLog();
    }

    QString Folder() { return Rig.Context().ReportFolder; }

    QTemporaryDir Dir;
    QString Cache = Dir.filePath(QStringLiteral("CASThumbnails.package"));
    ReportRig Rig;
};

void BM_CacheReadForEveryRow(benchmark::State& state) {
    CacheRig rig;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyReportFolder(rig.Folder());
        state.ResumeTiming();
        found = 0;
        for (int row = 0; row < Rows; ++row) {
            const quint64 instance = PartInstance(row);
            found +=
                int(RowFromWholeCache(rig.Cache, rig.Folder(), quint32(instance >> 32), quint32(instance))
                        .size());
        }
    }
    if (found != Rows)
        state.SkipWithError("a row lost its thumbnail");
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_CacheIndexedOncePerReport(benchmark::State& state) {
    CacheRig rig;
    int found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyReportFolder(rig.Folder());
        state.ResumeTiming();
        rig.Rig.Context().BeginPage({});
        found = 0;
        for (int row = 0; row < Rows; ++row) {
            const quint64 instance = PartInstance(row);
            QString text = QStringLiteral("$R.Thumbnail $R.ExtraThums");
            found += ReplaceIcon(rig.Rig.Context(), text, quint32(instance >> 32), quint32(instance),
                                 QStringLiteral("CASP"), 1 << 4);
            // Same result as the whole-cache walk: the larger picture only.
            if (!text.startsWith(QStringLiteral("626F60CE-")))
                state.SkipWithError("a row has another thumbnail");
        }
    }
    if (found != Rows)
        state.SkipWithError("a row lost its thumbnail");
    state.SetItemsProcessed(state.iterations() * Rows);
}

BENCHMARK(BM_CacheReadForEveryRow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CacheIndexedOncePerReport)->Unit(benchmark::kMillisecond);

} // namespace
