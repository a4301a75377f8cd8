/*
 * Runs the real window on a folder of generated packages whose report takes long enough to be
 * interrupted. init() builds the folder and the settings before the window starts.
 * ReportFolderWith() queues a step and then navigates, so the step runs inside the report while
 * the navigation is still under way. The tests act on the window from that step, then judge the
 * outcome from the report page on disk, the loaded page and the state of the controls.
 */
#include "settings/ShippedData.h"
#include "settings/WorkFolder.h"
#include "ui/TabStrip.h"

#include "WindowRig.h"

#include "PackageBuilder.h"
#include "ReportFixtures.h"
#include "ResourceBuilders.h"
#include "TreeFile.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <functional>

using namespace ResourceType;

// The window while a long report runs: it keeps answering, refuses other work, and stops the
// report when asked.
class TestBusyWindow : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void cancelStopsALongFolderReportAndTheWindowAnswersAgain_data();
    void cancelStopsALongFolderReportAndTheWindowAnswersAgain();
    void closingDuringTheReportStopsItAndThenCloses();

private:
    // Selects the folder in the tree and runs step at the report's first pause.
    bool ReportFolderWith(const std::function<void()>& step);
    QString Page() const {
        return QString::fromUtf8(ReadFile(WorkPath(QStringLiteral("report/report.htm"))));
    }
    template <typename T>
    T* Control(const char* name) const {
        return FRig->Control<T>(name);
    }

    // Must be enough packages for the report to pause before it is done, because the cancel test
    // expects fewer file cards than this.
    static constexpr int Packages = 300;
};

void TestBusyWindow::init() {
    QVERIFY(MakeRigAndFiles());
    // The names are padded to three digits, p000 to p299, and the cancel test later selects p001
    // by name.
    for (int i = 0; i < Packages; ++i)
        QVERIFY(WriteTreeFile(FFiles->path(), QStringLiteral("many/p%1.package").arg(i, 3, 10, QChar(u'0')),
                              BuildPackage({{OBJD, 0, quint64(i + 1), BuildObjectDefinition({})}})));
    QByteArray config = ReadFile(ShippedDataFolder() + QStringLiteral("/data/config.ini"));
    // Without this header the replace below would change nothing and the setting would be missing
    // with no sign of it.
    QVERIFY(config.contains("[Common]\n"));
    QVERIFY(FRig->Work().Write(QStringLiteral("data/config.ini"),
                               config.replace("[Common]\n", "[Common]\nAutoShowFolders=1\n")));
    QVERIFY(FRig->Start());
}

void TestBusyWindow::cleanup() {
    DropRigAndFiles();
}

bool TestBusyWindow::ReportFolderWith(const std::function<void()>& step) {
    bool stepped = false;
    // Queued before the navigation, so it fires when events are first handled, which is inside the
    // report. The lambda refers to locals of this call.
    QTimer::singleShot(0, &FRig->Window(), [&] {
        stepped = true;
        step();
    });
    const bool loaded = FRig->AndWait(
        [&] { FRig->Window().Tree().NavigateToPath(FFiles->filePath(QStringLiteral("many"))); });
    // A report that loads without the step having run also counts as a failure, since nothing was
    // then tested during it.
    return loaded && stepped;
}

void TestBusyWindow::cancelStopsALongFolderReportAndTheWindowAnswersAgain_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("the Cancel button") << false;
    QTest::newRow("Escape") << true;
}

void TestBusyWindow::cancelStopsALongFolderReportAndTheWindowAnswersAgain() {
    QFETCH(bool, escape);
    TfrmMain& window = FRig->Window();
    auto* cancel = Control<QPushButton>("btnCancel");
    auto* tree = Control<QTreeView>("treeFiles");
    auto* tabs = Control<TTabStrip>("tabsView");
    QVERIFY(cancel && tree && tabs);
    QVERIFY(!cancel->isVisible());
    bool busyShown = false;
    QSize resized;
    QVERIFY(ReportFolderWith([&] {
        busyShown = cancel->isVisible() && cancel->isEnabled() && !tree->isEnabled() && !tabs->isEnabled();
        // A mismatch here leaves only the lambda, so the report would then run on without being
        // cancelled.
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // The window takes the user's input while the report runs.
        window.resize(window.size() + QSize(40, 30));
        resized = window.size();
        if (escape)
            QTest::keyClick(&window, Qt::Key_Escape);
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
    }));
    QVERIFY(busyShown);
    QCOMPARE(resized, window.size());
    const QString page = Page();
    QVERIFY2(page.contains(QStringLiteral("class=\"notice cancelled\"")), qPrintable(page.left(2000)));
    // Fewer cards than packages proves that the report was cut short and did not merely get a
    // notice added at its end.
    QVERIFY(page.count(QStringLiteral("<article class=\"file-card\"")) < Packages);
    QCOMPARE(FRig->RunScript(QStringLiteral("document.querySelectorAll('.notice.cancelled').length")),
             QStringLiteral("1"));

    // Back to normal: no Cancel, the tree takes a new selection and its report comes.
    QTRY_VERIFY(!cancel->isVisible());
    QVERIFY(tree->isEnabled() && tabs->isEnabled());
    const QString file = FFiles->filePath(QStringLiteral("many/p001.package"));
    QVERIFY(FRig->AndWait([&] { window.Tree().NavigateToPath(file); }));
    QCOMPARE(window.Tree().SelectedPath(), file);
    QVERIFY(!Page().contains(QStringLiteral("notice cancelled")));
}

void TestBusyWindow::closingDuringTheReportStopsItAndThenCloses() {
    TfrmMain& window = FRig->Window();
    bool stillOpen = false;
    QVERIFY(ReportFolderWith([&] {
        window.close();
        // The close waits for the report to stop.
        stillOpen = window.isVisible();
    }));
    // Read inside the step, right after close() returned, so it shows that the window had not gone
    // at once.
    QVERIFY(stillOpen);
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(Page().contains(QStringLiteral("class=\"notice cancelled\"")));
}

QTEST_MAIN(TestBusyWindow)
#include "busy_window_test.moc"
