// From a selection in the tree to its report painted in the real window, against the
// command line's report of the same file: the window should add little to the report itself.
#include "app/ContentTree.h"
#include "ui/MainWindow.h"
#include "ui/ReportView.h"

#include "BundleBuilder.h"
#include "CatalogBuilders.h"
#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ResourceBuilders.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace ResourceType;

constexpr int Timeout = 60000;
constexpr int FolderPackages = 300;

// An object as players download it: the object, its name and description, its thumbnails.
std::vector<FixtureEntry> ObjectEntries(quint64 instance) {
    ObjdFixture objd;
    objd.Common.NameKey = instance * 2 + 1;
    objd.Common.DescKey = instance * 2 + 2;
    objd.Common.Price = 120;
    return {{OBJD, 0, instance, BuildObjectDefinition(objd)},
            {STBL, 0, instance,
             BuildStringTable({{instance * 2 + 1, QStringLiteral("Reading chair %1").arg(instance)},
                               {instance * 2 + 2, QStringLiteral("A chair to read in.")}})},
            {ObjectThumbSmall, 0, instance, BuildPng(32, 32, int(instance))},
            {ObjectThumbMedium, 0, instance, BuildPng(64, 64, int(instance))},
            {ObjectThumbLarge, 0, instance, BuildPng(128, 128, int(instance))}};
}

QByteArray ObjectPackage(quint64 instance) {
    return BuildPackage(ObjectEntries(instance));
}

// A set of clothes and a chair, with their pictures.
QByteArray ContentPackage() {
    std::vector<FixtureEntry> entries = ObjectEntries(0x51);
    for (quint64 i = 1; i <= 4; ++i) {
        CaspFixture casp;
        casp.PartName = QStringLiteral("afTopSummer%1").arg(i);
        casp.PartType = 5;
        casp.AgeGenderFlags = 0x3078;
        entries.push_back({CASP, 0, 0x7000 + i, BuildCasPart(casp)});
        entries.push_back({CasThumb, 0, 0x7000 + i, BuildPng(104, 148, int(i) * 40)});
    }
    return BuildPackage(entries);
}

// A lot: its description, its picture and the objects on it.
QByteArray LotFixture() {
    LdesFixture ldes;
    ldes.Name = QStringLiteral("Riverside Cottage");
    ldes.Description = QStringLiteral("A small house by the water.");
    ldes.Address = QStringLiteral("12 Mill Lane");
    ldes.Width = 30;
    ldes.Height = 20;
    std::vector<FixtureEntry> entries = {{LDES, 0, 0x900, BuildLotDescription(ldes)},
                                         {LotThumb, 0, 0x900, BuildPng(256, 256, 200)}};
    for (quint64 i = 1; i <= 20; ++i)
        for (FixtureEntry& entry : ObjectEntries(0x1000 + i))
            entries.push_back(std::move(entry));
    return BuildPackage(entries);
}

QByteArray BundleFixture() {
    std::vector<BundleFileFixture> files;
    for (quint64 i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("0x%1").arg(0x5a3f0c2b11d0e000ull + i, 16, 16, QLatin1Char('0'));
        files.push_back(
            {name + QStringLiteral(".package"), ObjectPackage(0x2000 + i), QStringLiteral("Object")});
        files.push_back(
            {name + QStringLiteral(".png"), BuildPng(64, 64, int(i) * 50), QStringLiteral("Thumbnail")});
    }
    return BuildBundle(QStringLiteral("Reading corner"), QStringLiteral("Four chairs to read in"), files);
}

// The window over its own working folder, with the files of every case beside it.
class TWindowRig {
public:
    TWindowRig() {
        Write(QStringLiteral("chairs.package"), ContentPackage());
        Write(QStringLiteral("cottage.package"), LotFixture());
        Write(QStringLiteral("corner.sims3pack"), BundleFixture());
        QDir().mkpath(Path(QStringLiteral("Downloads")));
        for (int i = 0; i < FolderPackages; ++i)
            Write(QStringLiteral("Downloads/object%1.package").arg(i), ObjectPackage(quint64(i) + 1));
        QDir().mkpath(Path(QStringLiteral("Empty")));
        QDir().mkpath(Path(QStringLiteral("Nothing here")));

        FWindow = std::make_unique<TfrmMain>();
        FView = FWindow->findChild<TReportView*>(QStringLiteral("viewHTML"));
        QObject::connect(FWindow.get(), &TfrmMain::reportShown, FWindow.get(), [this] {
            FLoadedAt = FClock.nsecsElapsed();
            Notify(FShown);
        });
        QObject::connect(FView->page(), &QWebEnginePage::loadStarted, FWindow.get(),
                         [this] { FStartedAt = FClock.nsecsElapsed(); });
        QObject::connect(FView->page(), &QWebEnginePage::titleChanged, FWindow.get(),
                         [this](const QString& title) {
                             if (title == FPaintMark)
                                 Notify(FPainted);
                         });
        FWindow->show();
        Wait(FShown, 1);

        // The command line gets a working folder of its own, filled by a first run.
        FCliEnvironment = QProcessEnvironment::systemEnvironment();
        FCliEnvironment.insert(QStringLiteral("XDG_DATA_HOME"), FCliHome.path());
        RunCli(Path(QStringLiteral("Empty")), false);
    }

    QString Path(const QString& name) const { return FFiles.filePath(name); }

    // Selects the path and waits for its report to be painted; the time taken in seconds.
    double SelectAndPaint(const QString& path, bool showFolder) {
        if (showFolder)
            FWindow->App().Report.ShowFolderContents = true;
        FClock.start();
        const int shown = FShown;
        FWindow->Tree().NavigateToPath(path);
        Wait(FShown, shown + 1);
        // The page is on the screen once it has drawn its next frame after the load.
        FPaintMark = QStringLiteral("painted %1").arg(FShown);
        const int painted = FPainted;
        FView->page()->runJavaScript(
            QStringLiteral(
                "requestAnimationFrame(() => requestAnimationFrame(() => { document.title = '%1'; }))")
                .arg(FPaintMark));
        Wait(FPainted, painted + 1);
        const double seconds = double(FClock.nsecsElapsed()) / 1e9;
        if (FWindow->Tree().SelectedPath() != path)
            Failure = QStringLiteral("the window did not select ") + path;
        return seconds;
    }

    // Runs "tarnwick-cli report" on the path; the time taken in seconds.
    double RunCli(const QString& path, bool showFolder) {
        QStringList args = {QStringLiteral("report"), path};
        if (showFolder)
            args << QStringLiteral("--show-folder");
        QProcess cli;
        cli.setProcessEnvironment(FCliEnvironment);
        cli.setStandardOutputFile(QProcess::nullDevice());
        QElapsedTimer clock;
        clock.start();
        cli.start(QStringLiteral(TARNWICK_CLI), args);
        cli.waitForFinished(Timeout);
        const double seconds = double(clock.nsecsElapsed()) / 1e9;
        if (cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0)
            Failure = QStringLiteral("tarnwick-cli report failed on ") + path;
        return seconds;
    }

    // Of the last selection: when the page began to load (the report was written) and when
    // it had loaded, in seconds after the selection.
    double Built() const { return double(FStartedAt) / 1e9; }
    double Loaded() const { return double(FLoadedAt) / 1e9; }

    QString Failure;

private:
    void Write(const QString& name, const QByteArray& bytes) {
        if (!WriteFile(Path(name), bytes))
            Failure = QStringLiteral("cannot write ") + Path(name);
    }

    void Notify(int& counter) {
        ++counter;
        if (FLoop)
            FLoop->quit();
    }

    void Wait(const int& counter, int value) {
        QElapsedTimer clock;
        clock.start();
        while (counter < value && clock.elapsed() < Timeout) {
            QEventLoop loop;
            FLoop = &loop;
            QTimer::singleShot(Timeout, &loop, &QEventLoop::quit);
            loop.exec();
            FLoop = nullptr;
        }
        if (counter < value)
            Failure = QStringLiteral("the window did not answer in time");
    }

    TempWorkFolder FWork;
    QTemporaryDir FFiles;
    QTemporaryDir FCliHome;
    QProcessEnvironment FCliEnvironment;
    std::unique_ptr<TfrmMain> FWindow;
    TReportView* FView = nullptr;
    QEventLoop* FLoop = nullptr;
    QElapsedTimer FClock;
    qint64 FStartedAt = 0;
    qint64 FLoadedAt = 0;
    int FShown = 0;
    int FPainted = 0;
    QString FPaintMark;
};

// The window lives from the first benchmark that needs it until CloseWindowBenchmarks.
std::unique_ptr<TWindowRig> TheRig;

TWindowRig& Rig() {
    if (!TheRig)
        TheRig = std::make_unique<TWindowRig>();
    return *TheRig;
}

// Each iteration starts from an empty folder's report; the window's time is the time of
// the iteration, the command line's is a counter beside it, and "ratio" divides the two.
// "built_ms" and "loaded_ms" tell when the report was written and when the page had loaded.
void SelectionToPainted(benchmark::State& state, const QString& name, bool showFolder) {
    TWindowRig& rig = Rig();
    const QString path = rig.Path(name);
    // Once untimed, so that both sides have read the file before.
    rig.SelectAndPaint(rig.Path(QStringLiteral("Empty")), false);
    rig.SelectAndPaint(path, showFolder);
    rig.RunCli(path, showFolder);
    double window = 0;
    double built = 0;
    double loaded = 0;
    double cli = 0;
    for (auto _ : state) {
        rig.SelectAndPaint(rig.Path(QStringLiteral("Empty")), false);
        const double seconds = rig.SelectAndPaint(path, showFolder);
        state.SetIterationTime(seconds);
        window += seconds;
        built += rig.Built();
        loaded += rig.Loaded();
        cli += rig.RunCli(path, showFolder);
    }
    if (!rig.Failure.isEmpty()) {
        state.SkipWithError(qPrintable(rig.Failure));
        return;
    }
    const double iterations = double(state.iterations());
    state.counters["window_ms"] = window * 1000 / iterations;
    state.counters["built_ms"] = built * 1000 / iterations;
    state.counters["loaded_ms"] = loaded * 1000 / iterations;
    state.counters["cli_ms"] = cli * 1000 / iterations;
    state.counters["ratio"] = window / cli;
}

// The floor: what a page of almost nothing costs the window and the command line.
void BM_EmptyFolderPainted(benchmark::State& state) {
    SelectionToPainted(state, QStringLiteral("Nothing here"), false);
}

void BM_PackagePainted(benchmark::State& state) {
    SelectionToPainted(state, QStringLiteral("chairs.package"), false);
}

void BM_LotPainted(benchmark::State& state) {
    SelectionToPainted(state, QStringLiteral("cottage.package"), false);
}

void BM_BundlePainted(benchmark::State& state) {
    SelectionToPainted(state, QStringLiteral("corner.sims3pack"), false);
}

void BM_FolderShownPainted(benchmark::State& state) {
    SelectionToPainted(state, QStringLiteral("Downloads"), true);
}

BENCHMARK(BM_EmptyFolderPainted)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PackagePainted)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LotPainted)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundlePainted)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderShownPainted)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

void CloseWindowBenchmarks() {
    TheRig.reset();
}
