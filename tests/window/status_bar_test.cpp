#include "app/ContentTree.h"
#include "ui/MainWindow.h"
#include "ui/StatusBar.h"

#include "WindowTestSetup.h"

#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "TempWorkFolder.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// Empty and still: a range of 0 to 0 would make a bar a busy indicator, animated without end.
bool IsAtRest(const QProgressBar* bar) {
    return bar && bar->minimum() == 0 && bar->maximum() > 0 && bar->value() == 0;
}

} // namespace

// The status bar of the main window while reports are built and once they are shown.
class TestStatusBar : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void theProgressBarsRestWhenAReportEnds();
    void aLongReportMovesTheProgressBarAFewTimesASecond();

private:
    void Start();
    void NavigateAndWait(const QString& path);
    QProgressBar* ProgressBar(int bar) const;

    std::unique_ptr<TempWorkFolder> FWork;
    std::unique_ptr<QTemporaryDir> FFiles;
    std::unique_ptr<TfrmMain> FWindow;
    int FLoads = 0;
};

void TestStatusBar::init() {
    FWork = std::make_unique<TempWorkFolder>();
    FFiles = std::make_unique<QTemporaryDir>();
    QVERIFY(FFiles->isValid());
    FLoads = 0;
}

void TestStatusBar::cleanup() {
    FWindow.reset();
    FFiles.reset();
    FWork.reset();
}

void TestStatusBar::Start() {
    FWindow = std::make_unique<TfrmMain>();
    connect(FWindow.get(), &TfrmMain::reportShown, this, [this] { ++FLoads; });
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    QTRY_COMPARE_WITH_TIMEOUT(FLoads, 1, LoadTimeout);
}

void TestStatusBar::NavigateAndWait(const QString& path) {
    const int before = FLoads;
    FWindow->Tree().NavigateToPath(path);
    QTRY_COMPARE_WITH_TIMEOUT(FLoads, before + 1, LoadTimeout);
    QCOMPARE(FWindow->Tree().SelectedPath(), path);
}

QProgressBar* TestStatusBar::ProgressBar(int bar) const {
    return FWindow->findChild<TStatusBar*>(QStringLiteral("barStatus"))
        ->findChild<QProgressBar*>(QStringLiteral("barStatusProgress%1").arg(bar));
}

void TestStatusBar::theProgressBarsRestWhenAReportEnds() {
    // One packed file holding one entry: both bars count from 0 to 0.
    const QString bundle = FFiles->filePath(QStringLiteral("one.sims3pack"));
    QVERIFY(WriteFile(bundle, BuildBundle(QStringLiteral("One"), QStringLiteral("One chair"),
                                          {{QStringLiteral("0x00000000000000a1.package"), ChairPackage(4),
                                            QStringLiteral("Object")}})));
    const QString package = FFiles->filePath(QStringLiteral("one.package"));
    QVERIFY(WriteFile(package, ChairPackage(5)));
    Start();
    for (const QString& path : {bundle, package, FFiles->path()}) {
        NavigateAndWait(path);
        for (int bar = 0; bar < 2; ++bar)
            QVERIFY2(IsAtRest(ProgressBar(bar)),
                     qPrintable(QStringLiteral("bar %1 after %2").arg(bar).arg(path)));
    }
}

void TestStatusBar::aLongReportMovesTheProgressBarAFewTimesASecond() {
    std::vector<FixtureEntry> entries;
    for (quint64 i = 1; i <= 400; ++i)
        entries.push_back({ResourceType::OBJD, 0, i, BuildObjectDefinition({})});
    const QString package = FFiles->filePath(QStringLiteral("many.package"));
    QVERIFY(WriteFile(package, BuildPackage(entries)));
    Start();
    int moves = 0;
    connect(ProgressBar(1), &QProgressBar::valueChanged, this, [&moves] { ++moves; });
    QElapsedTimer clock;
    clock.start();
    NavigateAndWait(package);
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(FWindow->App().OperationLog.ObjectsCount, 400);
    // One paint per 100 ms at most, besides the first and the last.
    QVERIFY2(moves <= 2 + elapsed / 100,
             qPrintable(QStringLiteral("%1 moves in %2 ms").arg(moves).arg(elapsed)));
    QVERIFY(IsAtRest(ProgressBar(1)));
}

QTEST_MAIN(TestStatusBar)
#include "status_bar_test.moc"
