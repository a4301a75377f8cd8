#include "app/ContentTree.h"
#include "base/Format.h"
#include "settings/WorkFolder.h"
#include "ui/Dialogs.h"
#include "ui/HtmlPanel.h"
#include "ui/MainWindow.h"
#include "ui/OptionsPanel.h"
#include "ui/ReportView.h"
#include "ui/TabStrip.h"
#include "ui/TreeModel.h"
#include "ui/TreePopupMenu.h"

#include "WindowTestSetup.h"

#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "TempWorkFolder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWebEnginePage>

#include <memory>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The main window driven as a user would, headless, over a temporary working folder.
class TestMainWindow : public QObject {
    Q_OBJECT

public:
    static void initMain() { PrepareWindowTest(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void startUpShowsTheRootReport();
    void selectingAPackageShowsItsReport();
    void aSecondSelectionWhileThePageLoadsIsRefused();
    void clickingTheInstallLinkInstallsThePackage();
    void tabsKeepTheirPaths();
    void aSeventeenthTabIsRefused();
    void refreshAfterDeletingTheSelectionSelectsItsNeighbour();
    void deleteKeysAskFirst();
    void navigationIgnoresCaseAndStopsAtTheDeepestMatch();
    void closingStoresTheLastPathAndEmptiesTemp();

private:
    void Start();
    void WaitForLoads(int count);
    void NavigateAndWait(const QString& path);
    QString RunScript(const QString& script);
    QString SelectedText() const;

    std::unique_ptr<TempWorkFolder> FWork;
    std::unique_ptr<QTemporaryDir> FFiles;
    std::unique_ptr<TfrmMain> FWindow;
    int FLoads = 0;
};

void TestMainWindow::init() {
    FWork = std::make_unique<TempWorkFolder>();
    FFiles = std::make_unique<QTemporaryDir>();
    QVERIFY(FFiles->isValid());
    FLoads = 0;
    TDialogHooks::Confirm = nullptr;
}

void TestMainWindow::cleanup() {
    FWindow.reset();
    TDialogHooks::Confirm = nullptr;
    FFiles.reset();
    FWork.reset();
}

void TestMainWindow::Start() {
    FWindow = std::make_unique<TfrmMain>();
    FWindow->ReportShown = [this] { ++FLoads; };
    FWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(FWindow.get()));
    FWindow->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(FWindow.get()));
    WaitForLoads(1);
}

void TestMainWindow::WaitForLoads(int count) {
    QTRY_COMPARE_WITH_TIMEOUT(FLoads, count, LoadTimeout);
    QVERIFY(!FWindow->App().OperationLog.Busy);
}

void TestMainWindow::NavigateAndWait(const QString& path) {
    const int before = FLoads;
    FWindow->Tree().NavigateToPath(path);
    WaitForLoads(before + 1);
}

QString TestMainWindow::RunScript(const QString& script) {
    QString result;
    bool done = false;
    FWindow->viewHTML->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value.toString();
        done = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(done, LoadTimeout); }();
    return result;
}

QString TestMainWindow::SelectedText() const {
    const TTreeNode* node = TTreeModel::NodeOf(FWindow->treeFiles->currentIndex());
    return node ? node->Text : QString();
}

void TestMainWindow::startUpShowsTheRootReport() {
    Start();
    TContentTree& tree = FWindow->Tree();
    QCOMPARE(tree.Selected(), tree.Root());
    const QString rootName = FWindow->App().Locale.LocaleText(QStringLiteral("treeFiles.RootName"));
    QVERIFY(rootName != QStringLiteral("treeFiles.RootName"));
    QCOMPARE(SelectedText(), rootName);
    QVERIFY(!tree.Root()->Children.empty());
    QCOMPARE(tree.Root()->Children.front()->Text, QStringLiteral("/"));
    QCOMPARE(FWindow->tabsView->Caption(0), rootName);
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Tarnwick, v.1.11.0.127"));

    const QString report = WorkPath(QStringLiteral("report/report.htm"));
    QVERIFY(QFile::exists(report));
    QCOMPARE(FWindow->viewHTML->url(), QUrl::fromLocalFile(report));
    QVERIFY(RunScript(QStringLiteral("document.body.innerText")).size() > 0);
    // The log's start line is finished, with its picture.
    QVERIFY(FWindow->panelStat->toHtml().contains(rootName));
    QCOMPARE(FWindow->App().OperationLog.Lines().value(1).left(17), QStringLiteral("<img src=\"idx:05\""));
    QVERIFY(FWindow->panelOptions->isEnabled());
}

void TestMainWindow::selectingAPackageShowsItsReport() {
    const QString package = FFiles->filePath(QStringLiteral("misukisu_trueblood_beverage.package"));
    QVERIFY(QFile::copy(QStringLiteral(TARNWICK_TESTDATA_DIR "/packages/misukisu_trueblood_beverage.package"),
                        package));
    Start();
    NavigateAndWait(package);

    QCOMPARE(SelectedText(), QStringLiteral("misukisu_trueblood_beverage.package"));
    QCOMPARE(FWindow->Tree().SelectedPath(), package);
    const QByteArray page = ReadFile(WorkPath(QStringLiteral("report/report.htm")));
    QVERIFY(page.contains("misukisu_trueblood_beverage.package"));
    QCOMPARE(FWindow->tabsView->Caption(0), QFileInfo(FFiles->path()).fileName());
    // The page on the screen is the package's, with its pictures written beside it.
    QCOMPARE(RunScript(QStringLiteral("String(!!document.querySelector('.package-bar'))")),
             QStringLiteral("true"));
    QVERIFY(!QDir(WorkPath(QStringLiteral("report"))).entryList({QStringLiteral("*.png")}).isEmpty());
    QVERIFY(RunScript(QStringLiteral("document.body.innerText"))
                .contains(QStringLiteral("Objects"), Qt::CaseInsensitive));
}

void TestMainWindow::aSecondSelectionWhileThePageLoadsIsRefused() {
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("a.package")), ChairPackage(1)));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("b.package")), ChairPackage(2)));
    Start();
    NavigateAndWait(FFiles->path());
    TTreeNode* folder = FWindow->Tree().Selected();
    QVERIFY(folder);
    FWindow->Tree().Expand(*folder);
    QCOMPARE(folder->Children.size(), size_t(2));

    TTreeModel* model = static_cast<TTreeModel*>(FWindow->treeFiles->model());
    FWindow->treeFiles->setCurrentIndex(model->IndexOf(folder->Children[0].get()));
    QVERIFY(FWindow->App().OperationLog.Busy);
    FWindow->treeFiles->setCurrentIndex(model->IndexOf(folder->Children[1].get()));
    QCOMPARE(SelectedText(), QStringLiteral("a.package"));
    QCOMPARE(FWindow->Tree().Selected()->Text, QStringLiteral("a.package"));
    WaitForLoads(3);
    QTest::qWait(200);
    QCOMPARE(FLoads, 3);

    // Once the page has loaded, the next selection goes through.
    FWindow->treeFiles->setCurrentIndex(model->IndexOf(folder->Children[1].get()));
    WaitForLoads(4);
    QCOMPARE(FWindow->Tree().Selected()->Text, QStringLiteral("b.package"));
}

void TestMainWindow::clickingTheInstallLinkInstallsThePackage() {
    FakeWinePrefix prefix;
    const TGameFolders game = prefix.GameFolders();
    const QByteArray chair = ChairPackage(7);
    const QString package = FFiles->filePath(QStringLiteral("chair.package"));
    QVERIFY(WriteFile(package, chair));
    Start();
    FWindow->App().FindGameFolders = [game] { return game; };
    NavigateAndWait(package);
    QCOMPARE(RunScript(QStringLiteral("document.querySelector('.package-bar').dataset.installed")),
             QStringLiteral("0"));

    const QStringList center =
        RunScript(QStringLiteral(
                      "(() => { const a = document.querySelector('a.cmd-install');"
                      " a.scrollIntoView({block: 'center'}); const r = a.getBoundingClientRect();"
                      " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2);"
                      " })()"))
            .split(u',');
    QCOMPARE(center.size(), 2);
    QWidget* surface = FWindow->viewHTML->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(center[0].toInt(), center[1].toInt()));
    WaitForLoads(3);

    const QString installed = game.Install + QStringLiteral("Mods/Packages/");
    const QStringList files = InstallRig::FilesBelow(installed);
    QCOMPARE(files.size(), 1);
    QVERIFY(files.front().endsWith(HashName(chair) + QStringLiteral(".package")));
    QCOMPARE(ReadFile(installed + files.front()), chair);
    QCOMPARE(RunScript(QStringLiteral("document.querySelector('.package-bar').dataset.installed")),
             QStringLiteral("1"));
    QCOMPARE(FWindow->Tree().SelectedPath(), package);

    // The tree's menu removes it again, and the tree takes new selections afterwards.
    QAction* uninstall = FWindow->mnuPopup->findChild<QAction*>(QStringLiteral("mnPackUnis"));
    QVERIFY(uninstall && uninstall->isVisible());
    uninstall->trigger();
    WaitForLoads(4);
    QVERIFY(InstallRig::FilesBelow(installed).isEmpty());
    QCOMPARE(RunScript(QStringLiteral("document.querySelector('.package-bar').dataset.installed")),
             QStringLiteral("0"));
    NavigateAndWait(FFiles->path());
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->path());
}

void TestMainWindow::tabsKeepTheirPaths() {
    const QString first = FFiles->filePath(QStringLiteral("First"));
    const QString second = FFiles->filePath(QStringLiteral("Second"));
    QVERIFY(QDir().mkpath(first));
    QVERIFY(QDir().mkpath(second));
    Start();
    NavigateAndWait(first);
    TTabStrip* tabs = FWindow->tabsView;

    // A new tab shows the selection, and the view names it.
    tabs->InsertButton()->click();
    WaitForLoads(3);
    QCOMPARE(tabs->Count(), 2);
    QCOMPARE(tabs->Active(), 1);
    QCOMPARE(tabs->Caption(1), QStringLiteral("First"));
    NavigateAndWait(second);
    QCOMPARE(tabs->Caption(1), QStringLiteral("Second"));

    tabs->SetActive(0);
    WaitForLoads(5);
    QCOMPARE(FWindow->Tree().SelectedPath(), first);
    tabs->SetActive(1);
    WaitForLoads(6);
    QCOMPARE(FWindow->Tree().SelectedPath(), second);

    // Closing the first tab leaves the second tab's place in its slot, and shows it.
    tabs->SetActive(0);
    WaitForLoads(7);
    FWindow->findChild<QToolButton*>(QStringLiteral("tabsViewClose"))->click();
    WaitForLoads(8);
    QCOMPARE(tabs->Count(), 1);
    QCOMPARE(FWindow->App().PageParams[0], second);
    QCOMPARE(FWindow->Tree().SelectedPath(), second);
    QCOMPARE(tabs->Caption(0), QStringLiteral("Second"));
}

void TestMainWindow::aSeventeenthTabIsRefused() {
    Start();
    TTabStrip* tabs = FWindow->tabsView;
    for (int i = 2; i <= TTabStrip::MaxTabs; ++i) {
        tabs->InsertButton()->click();
        WaitForLoads(i);
    }
    QCOMPARE(tabs->Count(), TTabStrip::MaxTabs);
    QVERIFY(!tabs->InsertButton()->isEnabled());
    tabs->InsertButton()->click();
    QTest::qWait(100);
    QCOMPARE(tabs->Count(), TTabStrip::MaxTabs);
}

void TestMainWindow::refreshAfterDeletingTheSelectionSelectsItsNeighbour() {
    const QString last = FFiles->filePath(QStringLiteral("b.package"));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("a.package")), ChairPackage(1)));
    QVERIFY(WriteFile(last, ChairPackage(2)));
    Start();
    NavigateAndWait(last);
    QVERIFY(QFile::remove(last));

    QTest::keyClick(FWindow->treeFiles, Qt::Key_F5);
    WaitForLoads(3);
    QCOMPARE(SelectedText(), QStringLiteral("a.package"));
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->filePath(QStringLiteral("a.package")));
}

void TestMainWindow::deleteKeysAskFirst() {
    // Files inside the data home go to its trash, in the same file system.
    const QString folder = FWork->DataHome() + QStringLiteral("/Downloads");
    QVERIFY(QDir().mkpath(folder));
    const QString kept = folder + QStringLiteral("/a.package");
    const QString trashed = folder + QStringLiteral("/b.package");
    const QString removed = folder + QStringLiteral("/c.package");
    for (const QString& path : {kept, trashed, removed})
        QVERIFY(WriteFile(path, ChairPackage(3)));
    Start();
    QStringList questions;
    bool answer = false;
    TDialogHooks::Confirm = [&](const QString& question) {
        questions << question;
        return answer;
    };

    NavigateAndWait(kept);
    QTest::keyClick(FWindow->treeFiles, Qt::Key_Delete);
    WaitForLoads(3);
    QVERIFY(QFile::exists(kept));
    QCOMPARE(questions.size(), 1);

    answer = true;
    NavigateAndWait(trashed);
    QTest::keyClick(FWindow->treeFiles, Qt::Key_Delete);
    WaitForLoads(5);
    QVERIFY(!QFile::exists(trashed));
    QVERIFY(!QDir(FWork->DataHome() + QStringLiteral("/Trash/files"))
                 .entryList({QStringLiteral("b*")})
                 .isEmpty());

    NavigateAndWait(removed);
    QTest::keyClick(FWindow->treeFiles, Qt::Key_Delete, Qt::ShiftModifier);
    WaitForLoads(7);
    QVERIFY(!QFile::exists(removed));
    QVERIFY(
        QDir(FWork->DataHome() + QStringLiteral("/Trash/files")).entryList({QStringLiteral("c*")}).isEmpty());
    const TLocaleTexts& locale = FWindow->App().Locale;
    QCOMPARE(questions,
             QStringList({Format(locale.LocaleText(QStringLiteral("rsConfirmTrash")), {kept}),
                          Format(locale.LocaleText(QStringLiteral("rsConfirmTrash")), {trashed}),
                          Format(locale.LocaleText(QStringLiteral("rsConfirmDelete")), {removed})}));
    QVERIFY(questions[1] != Format(locale.LocaleText(QStringLiteral("rsConfirmDelete")), {trashed}));
    QCOMPARE(SelectedText(), QStringLiteral("a.package"));
}

void TestMainWindow::navigationIgnoresCaseAndStopsAtTheDeepestMatch() {
    QVERIFY(QDir().mkpath(FFiles->filePath(QStringLiteral("Games/Mods"))));
    Start();
    NavigateAndWait(FFiles->path() + QStringLiteral("/GAMES/mods/Missing/x.package"));
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->filePath(QStringLiteral("Games/Mods")));
    QCOMPARE(SelectedText(), QStringLiteral("Mods"));
    const QModelIndex parent = FWindow->treeFiles->currentIndex().parent();
    QVERIFY(FWindow->treeFiles->isExpanded(parent));
}

void TestMainWindow::closingStoresTheLastPathAndEmptiesTemp() {
    const QString folder = FFiles->filePath(QStringLiteral("Kept"));
    QVERIFY(QDir().mkpath(folder));
    Start();
    NavigateAndWait(folder);
    QVERIFY(QDir().mkpath(WorkPath(QStringLiteral("temp/0001"))));
    QVERIFY(FWindow->close());
    QVERIFY(QDir(WorkPath(QStringLiteral("temp"))).isEmpty());
    FWindow.reset();

    // The next start returns to it.
    FLoads = 0;
    Start();
    QCOMPARE(FWindow->Tree().SelectedPath(), folder);
}

QTEST_MAIN(TestMainWindow)
#include "main_window_test.moc"
