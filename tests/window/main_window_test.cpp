#include "app/ContentTree.h"
#include "base/Format.h"
#include "settings/WorkFolder.h"
#include "ui/Dialogs.h"
#include "ui/HtmlPanel.h"
#include "ui/MainWindow.h"
#include "ui/OptionsPanel.h"
#include "ui/ReportView.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/TitleStrip.h"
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
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <QWebEnginePage>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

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
    void theLatestSelectionWhileAPageLoadsIsShownOnceItHasLoaded();
    void keysKeepTheHighlightOnTheReportedFile();
    void aCommandsLogStaysAboveTheViewThatFollows();
    void theWindowKeepsItsPlaceAndTheTreeItsWidth();
    void tabsAnswerTheirKeys();
    void clickingTheInstallLinkInstallsThePackage();
    void checkingAFolderShowsItsFindingsAndTheirLinksSelectFiles();
    void tabsKeepTheirPaths();
    void aSeventeenthTabIsRefused();
    void theActiveTabStaysWhileAPageLoads();
    void refreshAfterDeletingTheSelectionSelectsItsNeighbour();
    void refreshKeepsTheSelectedFileWhenFilesComeBeforeIt();
    void deleteKeysAskFirst();
    void navigationIgnoresCaseAndAPathNotThereKeepsTheSelection();
    void closingStoresTheLastPathAndEmptiesTemp();
    void aLongNameScrollsTheTreeSidewaysAndShowsWholeInItsTooltip();

private:
    void Start();
    void WaitForLoads(int count);
    void NavigateAndWait(const QString& path);
    QString RunScript(const QString& script);
    QString SelectedText() const;
    // The text of the one row drawn selected; empty when none or several are.
    QString HighlightedText() const;
    void ClickRow(const TTreeNode* node);
    // The report, the tree's selection, the highlighted row and the tab's path all agree.
    void ExpectShownAndHighlighted(const QString& path);
    // The window's controls, found by their names.
    template <typename T>
    T* Control(const char* name) const {
        return FWindow->findChild<T*>(QLatin1String(name));
    }
    QTreeView* TreeView() const { return Control<QTreeView>("treeFiles"); }
    TTabStrip* Tabs() const { return Control<TTabStrip>("tabsView"); }
    TReportView* Report() const { return Control<TReportView>("viewHTML"); }
    THtmlPanel* LogPanel() const { return Control<THtmlPanel>("panelStat"); }
    TStatusBar* StatusBar() const { return Control<TStatusBar>("barStatus"); }
    QSplitter* Splitter() const { return Control<QSplitter>("sepFiles"); }
    QToolButton* TreeButton() const { return Control<QToolButton>("btnTree"); }
    QToolButton* InsertButton() const { return Control<QToolButton>("tabsViewInsert"); }
    QAction* PopupAction(const char* name) const {
        return Control<TTreePopupMenu>("mnuPopup")->findChild<QAction*>(QLatin1String(name));
    }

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
    connect(FWindow.get(), &TfrmMain::reportShown, this, [this] { ++FLoads; });
    for (const char* name :
         {"navMain", "tabsView", "panelMain", "panelMainCaption", "sepFiles", "treeFiles", "panelOptions",
          "viewHTML", "panelStat", "barStatus", "mnuPopup", "mnuBookmarks", "btnTree", "tabsViewInsert"})
        QVERIFY2(Control<QWidget>(name), name);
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
    Report()->page()->runJavaScript(script, [&](const QVariant& value) {
        result = value.toString();
        done = true;
    });
    [&] { QTRY_VERIFY_WITH_TIMEOUT(done, LoadTimeout); }();
    return result;
}

QString TestMainWindow::SelectedText() const {
    const TTreeNode* node = TTreeModel::NodeOf(TreeView()->currentIndex());
    return node ? node->Text : QString();
}

QString TestMainWindow::HighlightedText() const {
    const QModelIndexList rows = TreeView()->selectionModel()->selectedIndexes();
    const TTreeNode* node = rows.size() == 1 ? TTreeModel::NodeOf(rows.front()) : nullptr;
    return node ? node->Text : QString();
}

void TestMainWindow::ClickRow(const TTreeNode* node) {
    const TTreeModel* model = static_cast<TTreeModel*>(TreeView()->model());
    const QModelIndex index = model->IndexOf(node);
    TreeView()->scrollTo(index);
    // A long name's row reaches past the tree's right edge.
    const QRect shown = TreeView()->visualRect(index).intersected(TreeView()->viewport()->rect());
    QTest::mouseClick(TreeView()->viewport(), Qt::LeftButton, {}, shown.center());
}

void TestMainWindow::ExpectShownAndHighlighted(const QString& path) {
    const QString name = QFileInfo(path).fileName();
    QCOMPARE(FWindow->Tree().SelectedPath(), path);
    QCOMPARE(SelectedText(), name);
    QCOMPARE(HighlightedText(), name);
    QCOMPARE(FWindow->App().PageParams[size_t(Tabs()->Active())], path);
    QVERIFY(FWindow->App().OperationLog.Lines().value(1).contains(path.toHtmlEscaped()));
}

void TestMainWindow::startUpShowsTheRootReport() {
    Start();
    TContentTree& tree = FWindow->Tree();
    QCOMPARE(tree.Selected(), tree.Root());
    const QString rootName = FWindow->App().Locale.LocaleText(QStringLiteral("treeFiles.RootName"));
    QVERIFY(rootName != QStringLiteral("treeFiles.RootName"));
    QCOMPARE(SelectedText(), rootName);
    // The volumes follow the game's folders this machine may have.
    const auto& roots = tree.Root()->Children;
    const auto volume =
        std::find_if(roots.begin(), roots.end(), [](const auto& node) { return node->Caption.isEmpty(); });
    QVERIFY(volume != roots.end());
    QCOMPARE((*volume)->Text, QStringLiteral("/"));
    QCOMPARE(Tabs()->Caption(0), rootName);
    QCOMPARE(FWindow->windowTitle(), QStringLiteral("Tarnwick, v.1.11.0.127"));

    const QString report = WorkPath(QStringLiteral("report/report.htm"));
    QVERIFY(QFile::exists(report));
    QCOMPARE(Report()->url().adjusted(QUrl::RemoveQuery), QUrl::fromLocalFile(report));
    QVERIFY(RunScript(QStringLiteral("document.body.innerText")).size() > 0);
    // The log's start line is finished, with its picture.
    QVERIFY(LogPanel()->toHtml().contains(rootName));
    QCOMPARE(FWindow->App().OperationLog.Lines().value(1).left(17), QStringLiteral("<img src=\"idx:05\""));
    QVERIFY(Control<TOptionsPanel>("panelOptions")->isEnabled());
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
    QCOMPARE(Tabs()->Caption(0), QFileInfo(FFiles->path()).fileName());
    // The page on the screen is the package's, with its pictures written beside it.
    QCOMPARE(RunScript(QStringLiteral("String(!!document.querySelector('.package-bar'))")),
             QStringLiteral("true"));
    QVERIFY(!QDir(WorkPath(QStringLiteral("report"))).entryList({QStringLiteral("*.png")}).isEmpty());
    QVERIFY(RunScript(QStringLiteral("document.body.innerText"))
                .contains(QStringLiteral("Objects"), Qt::CaseInsensitive));
}

void TestMainWindow::theLatestSelectionWhileAPageLoadsIsShownOnceItHasLoaded() {
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("a.package")), ChairPackage(1)));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("b.package")), ChairPackage(2)));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("c.package")), ChairPackage(3)));
    Start();
    NavigateAndWait(FFiles->path());
    TTreeNode* folder = FWindow->Tree().Selected();
    QVERIFY(folder);
    QCOMPARE(folder->Children.size(), size_t(3));

    // Two clicks while the first one's page loads: the last row clicked is reported next.
    ClickRow(folder->Children[0].get());
    QVERIFY(FWindow->App().OperationLog.Busy);
    ClickRow(folder->Children[1].get());
    ClickRow(folder->Children[2].get());
    QCOMPARE(HighlightedText(), QStringLiteral("c.package"));
    WaitForLoads(4);
    QTest::qWait(200);
    QCOMPARE(FLoads, 4);
    ExpectShownAndHighlighted(FFiles->filePath(QStringLiteral("c.package")));
}

void TestMainWindow::keysKeepTheHighlightOnTheReportedFile() {
    const QString sub = FFiles->filePath(QStringLiteral("Sub"));
    QVERIFY(QDir().mkpath(sub));
    QVERIFY(WriteFile(sub + QStringLiteral("/a.package"), ChairPackage(1)));
    QVERIFY(WriteFile(sub + QStringLiteral("/b.package"), ChairPackage(2)));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("c.package")), ChairPackage(3)));
    Start();
    NavigateAndWait(FFiles->path());
    QTreeView* tree = TreeView();
    tree->setFocus();

    // Down to the folder, Right opens it, Down to its first file.
    QTest::keyClick(tree, Qt::Key_Down);
    WaitForLoads(3);
    ExpectShownAndHighlighted(sub);
    QTest::keyClick(tree, Qt::Key_Right);
    QVERIFY(tree->isExpanded(tree->currentIndex()));
    QTest::keyClick(tree, Qt::Key_Down);
    WaitForLoads(4);
    ExpectShownAndHighlighted(sub + QStringLiteral("/a.package"));

    // Left goes back to the folder, Right opens it again (listing it anew), Down and Down
    // again while that page loads.
    QTest::keyClick(tree, Qt::Key_Left);
    WaitForLoads(5);
    ExpectShownAndHighlighted(sub);
    QTest::keyClick(tree, Qt::Key_Left);
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QCOMPARE(HighlightedText(), QStringLiteral("b.package"));
    WaitForLoads(7);
    QTest::qWait(200);
    ExpectShownAndHighlighted(sub + QStringLiteral("/b.package"));

    QVERIFY(FWindow->close());
    QCOMPARE(
        FWindow->App().SettingsStore.ReadString(QStringLiteral("Common"), QStringLiteral("LastPath"), {}),
        sub + QStringLiteral("/b.package"));
}

void TestMainWindow::checkingAFolderShowsItsFindingsAndTheirLinksSelectFiles() {
    const QByteArray chair = ChairPackage(7);
    const QString first = FFiles->filePath(QStringLiteral("Packages/chair.package"));
    QVERIFY(QDir().mkpath(FFiles->filePath(QStringLiteral("Packages"))));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("Resource.cfg")), "PackedFile Packages/*.package\n"));
    QVERIFY(WriteFile(first, chair));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("Packages/copy.package")), chair));
    Start();
    NavigateAndWait(FFiles->path());
    QAction* check = PopupAction("mnFldrCheck");
    QVERIFY(check && check->isVisible());
    check->trigger();
    WaitForLoads(3);
    QCOMPARE(RunScript(QStringLiteral("document.querySelectorAll('.block-identical .finding').length")),
             QStringLiteral("2"));
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->path());

    RunScript(QStringLiteral("document.querySelector('.block-identical a.cmd').click(); 1"));
    WaitForLoads(4);
    QCOMPARE(FWindow->Tree().SelectedPath(), first);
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
    QWidget* surface = Report()->focusProxy();
    QVERIFY(surface);
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(center[0].toInt(), center[1].toInt()));
    WaitForLoads(3);

    const QString installed = game.Documents + QStringLiteral("Mods/Packages/");
    const QStringList files = InstallRig::FilesBelow(installed);
    QCOMPARE(files.size(), 1);
    QVERIFY(files.front().endsWith(HashName(chair) + QStringLiteral(".package")));
    QCOMPARE(ReadFile(installed + files.front()), chair);
    QCOMPARE(RunScript(QStringLiteral("document.querySelector('.package-bar').dataset.installed")),
             QStringLiteral("1"));
    QCOMPARE(FWindow->Tree().SelectedPath(), package);

    // The tree's menu removes it again, and the tree takes new selections afterwards.
    QAction* uninstall = PopupAction("mnPackUnis");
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
    TTabStrip* tabs = Tabs();

    // A new tab shows the selection, and the view names it.
    InsertButton()->click();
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
    TTabStrip* tabs = Tabs();
    for (int i = 2; i <= TTabStrip::MaxTabs; ++i) {
        InsertButton()->click();
        WaitForLoads(i);
    }
    QCOMPARE(tabs->Count(), TTabStrip::MaxTabs);
    QVERIFY(!InsertButton()->isEnabled());
    InsertButton()->click();
    QTest::qWait(100);
    QCOMPARE(tabs->Count(), TTabStrip::MaxTabs);
}

void TestMainWindow::theActiveTabStaysWhileAPageLoads() {
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("a.package")), ChairPackage(1)));
    Start();
    NavigateAndWait(FFiles->path());
    InsertButton()->click();
    WaitForLoads(3);
    TTabStrip* tabs = Tabs();
    QCOMPARE(tabs->Active(), 1);

    ClickRow(FWindow->Tree().Selected()->Children[0].get());
    QVERIFY(FWindow->App().OperationLog.Busy);
    tabs->SetActive(0);
    QCOMPARE(tabs->Active(), 1);
    WaitForLoads(4);
    ExpectShownAndHighlighted(FFiles->filePath(QStringLiteral("a.package")));

    tabs->SetActive(0);
    WaitForLoads(5);
    QCOMPARE(tabs->Active(), 0);
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->path());
}

void TestMainWindow::refreshAfterDeletingTheSelectionSelectsItsNeighbour() {
    const QString last = FFiles->filePath(QStringLiteral("b.package"));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("a.package")), ChairPackage(1)));
    QVERIFY(WriteFile(last, ChairPackage(2)));
    Start();
    NavigateAndWait(last);
    QVERIFY(QFile::remove(last));

    QTest::keyClick(TreeView(), Qt::Key_F5);
    WaitForLoads(3);
    QCOMPARE(SelectedText(), QStringLiteral("a.package"));
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->filePath(QStringLiteral("a.package")));
}

void TestMainWindow::refreshKeepsTheSelectedFileWhenFilesComeBeforeIt() {
    const QString shown = FFiles->filePath(QStringLiteral("m.package"));
    QVERIFY(WriteFile(shown, ChairPackage(1)));
    QVERIFY(WriteFile(FFiles->filePath(QStringLiteral("z.package")), ChairPackage(2)));
    Start();
    NavigateAndWait(shown);
    for (const char* name : {"a.package", "b.package"})
        QVERIFY(WriteFile(FFiles->filePath(QLatin1String(name)), ChairPackage(3)));

    QTest::keyClick(TreeView(), Qt::Key_F5);
    WaitForLoads(3);
    ExpectShownAndHighlighted(shown);
    QCOMPARE(TreeView()->currentIndex().row(), 2);

    // Gone since: the file that followed it.
    QVERIFY(QFile::remove(shown));
    QTest::keyClick(TreeView(), Qt::Key_F5);
    WaitForLoads(4);
    ExpectShownAndHighlighted(FFiles->filePath(QStringLiteral("z.package")));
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
    QTest::keyClick(TreeView(), Qt::Key_Delete);
    WaitForLoads(3);
    QVERIFY(QFile::exists(kept));
    QCOMPARE(questions.size(), 1);

    answer = true;
    NavigateAndWait(trashed);
    QTest::keyClick(TreeView(), Qt::Key_Delete);
    WaitForLoads(5);
    QVERIFY(!QFile::exists(trashed));
    QVERIFY(!QDir(FWork->DataHome() + QStringLiteral("/Trash/files"))
                 .entryList({QStringLiteral("b*")})
                 .isEmpty());

    NavigateAndWait(removed);
    QTest::keyClick(TreeView(), Qt::Key_Delete, Qt::ShiftModifier);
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

    // What Shift+Del deleted for good comes back with Ctrl+Z, byte for byte.
    QTest::keyClick(TreeView(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(QFile::exists(removed));
    QCOMPARE(ReadFile(removed), ChairPackage(3));
}

void TestMainWindow::navigationIgnoresCaseAndAPathNotThereKeepsTheSelection() {
    QVERIFY(QDir().mkpath(FFiles->filePath(QStringLiteral("Games/Mods"))));
    Start();
    NavigateAndWait(FFiles->path() + QStringLiteral("/GAMES/mods"));
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->filePath(QStringLiteral("Games/Mods")));
    QCOMPARE(SelectedText(), QStringLiteral("Mods"));
    const QModelIndex parent = TreeView()->currentIndex().parent();
    QVERIFY(TreeView()->isExpanded(parent));

    QVERIFY(
        !FWindow->Tree().NavigateToPath(FFiles->path() + QStringLiteral("/GAMES/mods/Missing/x.package")));
    QTest::qWait(200);
    QCOMPARE(FLoads, 2);
    QCOMPARE(FWindow->Tree().SelectedPath(), FFiles->filePath(QStringLiteral("Games/Mods")));
    QCOMPARE(HighlightedText(), QStringLiteral("Mods"));
    QVERIFY(LogPanel()->toPlainText().contains(QStringLiteral("\"Missing\"")));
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

// After an install from the tree's menu the log still says what was written where, above
// the new view's lines, and the counters show the command's; an install without a game
// says why it failed and which option to set. The next selection clears both.
void TestMainWindow::aCommandsLogStaysAboveTheViewThatFollows() {
    FakeWinePrefix prefix;
    const TGameFolders game = prefix.GameFolders();
    const QByteArray chair = ChairPackage(7);
    const QString package = FFiles->filePath(QStringLiteral("chair.package"));
    QVERIFY(WriteFile(package, chair));
    Start();
    TApplication& app = FWindow->App();
    app.FindGameFolders = [game] { return game; };
    NavigateAndWait(package);
    const TLogTexts& texts = app.OperationLog.Texts;
    const auto logText = [this] { return LogPanel()->toPlainText(); };
    const auto counters = [](const QString& files, const QString& errors, const QString& count,
                             const QString& errorCount) -> QString {
        return files + QStringLiteral(": ") + count + QStringLiteral(", ") + errors + QStringLiteral(": ") +
               errorCount;
    };

    QAction* install = PopupAction("mnPackInst");
    QVERIFY(install && install->isVisible());
    install->trigger();
    WaitForLoads(3);
    const QString installed = game.Documents + QStringLiteral("Mods/Packages/");
    const QStringList files = InstallRig::FilesBelow(installed);
    QCOMPARE(files.size(), 1);
    const QString written = Format(texts.rsWrittenTo, {QString(installed + files.front())});
    QVERIFY2(logText().contains(written), qPrintable(logText()));
    const qsizetype command = logText().indexOf(texts.rsInstOp1 + QStringLiteral(" \"") + package);
    const qsizetype view = logText().indexOf(texts.rsViewing + QStringLiteral(" \"") + package);
    QVERIFY(command >= 0 && view > command);
    QCOMPARE(StatusBar()->Counters(), counters(texts.rsFiles, texts.rsErrors, u"1"_s, u"0"_s));
    QVERIFY(!StatusBar()->Counters().contains(QStringLiteral("???")));

    // Without the game nothing can be installed: the log says so and names the option.
    app.FindGameFolders = [] { return TGameFolders{}; };
    PopupAction("mnPackUnis")->trigger();
    WaitForLoads(4);
    const TLocaleTexts& locale = app.Locale;
    const QString reason = Format(locale.LocaleText(QStringLiteral("rsEInstallPlaceUnknown")),
                                  {locale.LocaleText(QStringLiteral("pagerOptions.Page1")),
                                   locale.LocaleText(QStringLiteral("rgTo.Caption"))});
    QVERIFY2(logText().contains(reason), qPrintable(logText()));
    QVERIFY(logText().contains(QStringLiteral("EInstallFolderUnknown")));
    QVERIFY(!logText().contains(written));
    QCOMPARE(StatusBar()->Counters(), counters(texts.rsFiles, texts.rsErrors, u"1"_s, u"1"_s));
    QCOMPARE(InstallRig::FilesBelow(installed).size(), 1);

    NavigateAndWait(FFiles->path());
    QVERIFY(!logText().contains(reason));
    QVERIFY(app.OperationLog.KeptLines().isEmpty());
    QCOMPARE(StatusBar()->Counters(), QString());
}

void TestMainWindow::theWindowKeepsItsPlaceAndTheTreeItsWidth() {
    Start();
    FWindow->resize(1000, 700);
    Splitter()->setSizes({300, 700});
    QTRY_COMPARE(Splitter()->sizes().value(0), 300);
    QVERIFY(FWindow->close());
    FWindow.reset();

    FLoads = 0;
    Start();
    QCOMPARE(FWindow->size(), QSize(1000, 700));
    QCOMPARE(Splitter()->sizes().value(0), 300);

    // A hidden tree opens at its usual width; a maximised window opens maximised.
    TreeButton()->click();
    QCOMPARE(Splitter()->sizes().value(0), 0);
    FWindow->showMaximized();
    QTRY_VERIFY(FWindow->isMaximized());
    QVERIFY(FWindow->close());
    FWindow.reset();

    FLoads = 0;
    Start();
    QTRY_VERIFY(FWindow->isMaximized());
    QCOMPARE(Splitter()->sizes().value(0), 236);
    QVERIFY(TreeButton()->isChecked());
    // Under it, the size it had before.
    FWindow->showNormal();
    QTRY_COMPARE(FWindow->size(), QSize(1000, 700));
}

void TestMainWindow::tabsAnswerTheirKeys() {
    Start();
    QTreeView* tree = TreeView();
    TTabStrip* tabs = Tabs();
    QTest::keyClick(tree, Qt::Key_T, Qt::ControlModifier);
    WaitForLoads(2);
    QCOMPARE(tabs->Count(), 2);
    QCOMPARE(tabs->Active(), 1);

    QTest::keyClick(tree, Qt::Key_Tab, Qt::ControlModifier);
    WaitForLoads(3);
    QCOMPARE(tabs->Active(), 0);
    QTest::keyClick(tree, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    WaitForLoads(4);
    QCOMPARE(tabs->Active(), 1);
    QTest::keyClick(tree, Qt::Key_Tab, Qt::ControlModifier);
    WaitForLoads(5);
    QCOMPARE(tabs->Active(), 0);

    QTest::keyClick(tree, Qt::Key_W, Qt::ControlModifier);
    WaitForLoads(6);
    QCOMPARE(tabs->Count(), 1);
    // The last tab stays.
    QTest::keyClick(tree, Qt::Key_W, Qt::ControlModifier);
    QTest::qWait(200);
    QCOMPARE(tabs->Count(), 1);
    QCOMPARE(FLoads, 6);
}

void TestMainWindow::aLongNameScrollsTheTreeSidewaysAndShowsWholeInItsTooltip() {
    const QString name =
        QStringLiteral("Sims 3 hair for the young adult sims, long and curly, in nine colours.package");
    const QString file = FFiles->filePath(name);
    QVERIFY(WriteFile(file, "not a package"));
    Start();
    NavigateAndWait(file);
    const QModelIndex index = TreeView()->currentIndex();
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), name);
    // The column fits the name, which is not cut short.
    const int nameWidth = TreeView()->fontMetrics().horizontalAdvance(name);
    QVERIFY(nameWidth > TreeView()->viewport()->width());
    QTRY_VERIFY(TreeView()->visualRect(index).width() > nameWidth);
    QVERIFY(TreeView()->horizontalScrollBar()->maximum() > 0);
}

QTEST_MAIN(TestMainWindow)
#include "main_window_test.moc"
