// The report of one package of many objects named in 23 string tables, one per language,
// looked at in a language whose table lacks half of the names and descriptions; at three
// sizes, so that the growth per object shows.
#include "app/ReportFolders.h"
#include "base/MemoryStream.h"
#include "report/PackageReport.h"
#include "resources/StringTableFinder.h"
#include "settings/FileKinds.h"

#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ResourceType;

constexpr int LanguageCount = 23;
constexpr int UserLanguage = 12;

quint64 NameKey(int object) {
    return 0x5A17000000000000ull + quint64(object) * 2;
}

quint64 DescKey(int object) {
    return NameKey(object) + 1;
}

// Every language names every object, except the user's, which names every second one.
QByteArray TranslatedPackage(int objects) {
    std::vector<FixtureEntry> entries;
    for (int i = 0; i < objects; ++i) {
        ObjdFixture objd;
        objd.Common.NameKey = NameKey(i);
        objd.Common.DescKey = DescKey(i);
        objd.Common.Price = 100;
        entries.push_back({OBJD, 0, 0x100000000ull + quint64(i), BuildObjectDefinition(objd)});
    }
    for (int language = 0; language < LanguageCount; ++language) {
        std::vector<std::pair<quint64, QString>> texts;
        for (int i = language == UserLanguage ? 1 : 0; i < objects; i += language == UserLanguage ? 2 : 1) {
            texts.emplace_back(NameKey(i), QStringLiteral("Object %1 in %2").arg(i).arg(language));
            texts.emplace_back(DescKey(i),
                               QStringLiteral("What object %1 is for, in %2").arg(i).arg(language));
        }
        entries.push_back(
            {STBL, 0, (quint64(language) << 56) | 0x00F76C3435CFCAE1ull, BuildStringTable(texts), true});
    }
    return BuildPackage(entries);
}

void BM_TranslatedPackageReport(benchmark::State& state) {
    const int objects = int(state.range(0));
    ReportRig rig;
    rig.StartLog();
    rig.State().CurrentKind = KindPackage;
    rig.Context().Strings.SetLocale(UserLanguage);
    const QByteArray bytes = TranslatedPackage(objects);
    QString view;
    for (auto _ : state) {
        state.PauseTiming();
        auto stream = std::make_unique<TMemoryStream>(bytes);
        // As in the view cycle, names are looked up afresh for every page.
        rig.Context().Strings.Reset();
        EmptyReportFolder(rig.Context().ReportFolder);
        rig.Context().BeginPage({});
        view = rig.Context().Template(QStringLiteral("Template"));
        rig.Log().StartViewCounters();
        state.ResumeTiming();
        ViewAsPackage(rig.Context(), view, std::move(stream));
        benchmark::DoNotOptimize(view.size());
    }
    const QString own = QStringLiteral("Object %1 in %2").arg(objects - 1).arg(UserLanguage);
    const QString fallback = QStringLiteral("What object %1 is for, in 0").arg(objects - 2);
    if (rig.Log().ObjectsCount != objects || !view.contains(own) || !view.contains(fallback))
        state.SkipWithError("not every object was named");
    state.SetItemsProcessed(state.iterations() * objects);
    state.counters["per object"] = benchmark::Counter(
        double(objects), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TranslatedPackageReport)->Arg(1250)->Arg(2500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
