#include "app/ContentTree.h"
#include "ui/BookmarksMenu.h"
#include "ui/HtmlPanel.h"
#include "ui/StatusBar.h"
#include "ui/TabStrip.h"
#include "ui/TreeModel.h"

#include "WindowRig.h"

#include "FakeHome.h"
#include "InstallFixtures.h"

#include <QAction>
#include <QDir>
#include <QTest>
#include <QTreeView>

#include <memory>
#include <optional>
#include <vector>

namespace {

const QString Steam = QStringLiteral("home/.local/share/Steam");
const QString Prefix = Steam + QStringLiteral("/steamapps/compatdata/47890/pfx");
const QString UserFolder =
    Prefix + QStringLiteral("/drive_c/users/steamuser/Documents/Electronic Arts/The Sims 3");

// Sets an environment variable (or removes it) for the object's life.
class TEnvironmentValue {
public:
    TEnvironmentValue(const char* name, const std::optional<QString>& value) : FName(name) {
        if (qEnvironmentVariableIsSet(name))
            FOld = qEnvironmentVariable(name);
        if (value)
            qputenv(name, value->toUtf8());
        else
            qunsetenv(name);
    }
    ~TEnvironmentValue() {
        if (FOld)
            qputenv(FName, FOld->toUtf8());
        else
            qunsetenv(FName);
    }

private:
    const char* FName;
    std::optional<QString> FOld;
};

QString WithoutFinalSeparator(QString path) {
    if (path.endsWith(u'/'))
        path.chop(1);
    return path;
}

const TTreeNode* TopNode(const TTreeNode* node) {
    while (node && node->Parent && node->Parent->Parent)
        node = node->Parent;
    return node;
}

} // namespace

// The window over a home folder with Steam's Proton prefix of the game under ".local", as a
// player on Linux has it: Steam's link "~/.steam/steam", the game's user folder (Mods,
// Library, Downloads, Saves) in the prefix and its install folder in the library.
class TestGameFolders : public TWindowTestCase {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void theGameFoldersAreRootsUnderTheirNames();
    void aFileInAHiddenFolderOfThePrefixOpensAtStart();
    void theComputerPageAndTheBookmarkMenuReachTheModsFolder();
    void aPathNotThereKeepsTheSelectionAndTheLogSaysWhy();

private:
    QString Home(const QString& relative) const { return FHome->Path(relative); }
    TContentTree& Tree() { return FRig->Window().Tree(); }
    // The root's child whose path is the game's folder.
    const TTreeNode* PlaceOf(const QString& folder) {
        for (const auto& node : Tree().Root()->Children)
            if (node->Text == WithoutFinalSeparator(folder))
                return node.get();
        return nullptr;
    }
    const TTreeNode* UserPlace() { return PlaceOf(FRig->Window().App().FindGameFolders().Documents); }
    QString HighlightedPath() const {
        const auto* tree = FRig->Control<QTreeView>("treeFiles");
        const TTreeNode* node = TTreeModel::NodeOf(tree->currentIndex());
        return node ? TContentTree::PathOf(*node) : QString();
    }
    QString LogText() const { return FRig->Control<THtmlPanel>("panelStat")->toPlainText(); }

    std::unique_ptr<FakeHome> FHome;
    std::vector<std::unique_ptr<TEnvironmentValue>> FEnvironment;
};

void TestGameFolders::init() {
    QVERIFY(MakeRigAndFiles());
    FHome = std::make_unique<FakeHome>();
    FHome->MakePrefix(Prefix);
    FHome->WriteFile(Steam + QStringLiteral("/steamapps/appmanifest_47890.acf"),
                     "\"AppState\"\n{\n\t\"appid\"\t\t\"47890\"\n\t\"installdir\"\t\t\"The Sims 3\"\n}\n");
    FHome->MakeDir(Steam + QStringLiteral("/steamapps/common/The Sims 3/Game/Bin"));
    FHome->Link(Home(Steam), QStringLiteral("home/.steam/steam"));
    for (const char* folder : {"/Mods/Packages", "/Library", "/Downloads", "/Saves"})
        FHome->MakeDir(UserFolder + QLatin1String(folder));
    FHome->WriteFile(UserFolder + QStringLiteral("/Mods/Packages/chair.package"), ChairPackage(1));
    FHome->WriteFile(QStringLiteral("home/.cache/thumbnail.package"), ChairPackage(2));
    FEnvironment.push_back(std::make_unique<TEnvironmentValue>("HOME", Home(QStringLiteral("home"))));
    FEnvironment.push_back(std::make_unique<TEnvironmentValue>("USER", QStringLiteral("alice")));
    FEnvironment.push_back(std::make_unique<TEnvironmentValue>("WINEPREFIX", std::nullopt));
    FEnvironment.push_back(std::make_unique<TEnvironmentValue>("XDG_CONFIG_HOME", std::nullopt));
}

void TestGameFolders::cleanup() {
    DropRigAndFiles();
    FEnvironment.clear();
    FHome.reset();
}

void TestGameFolders::theGameFoldersAreRootsUnderTheirNames() {
    QVERIFY(FRig->Start());
    const TGameFolders game = FRig->Window().App().FindGameFolders();
    QVERIFY2(game.Documents.endsWith(QStringLiteral("/Electronic Arts/The Sims 3/")),
             qPrintable(game.Documents));
    QVERIFY2(game.Install.endsWith(QStringLiteral("/common/The Sims 3/")), qPrintable(game.Install));

    auto* view = FRig->Control<QTreeView>("treeFiles");
    const auto* model = static_cast<const TTreeModel*>(view->model());
    const auto& roots = Tree().Root()->Children;
    QVERIFY(roots.size() >= 3);
    const std::vector<std::pair<QString, QString>> places = {
        {WithoutFinalSeparator(game.Documents), QStringLiteral("The Sims 3 (user folder)")},
        {WithoutFinalSeparator(game.Install), QStringLiteral("The Sims 3 (install folder)")},
    };
    for (size_t i = 0; i < places.size(); ++i) {
        const QModelIndex index = model->IndexOf(roots[i].get());
        QCOMPARE(roots[i]->Text, places[i].first);
        QCOMPARE(index.data(Qt::DisplayRole).toString(), places[i].second);
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), places[i].first);
        QVERIFY(view->visualRect(index).isValid());
    }
    QCOMPARE(roots[2]->Text, QStringLiteral("/"));

    // Clicked, the user folder shows what it holds.
    const QModelIndex user = model->IndexOf(roots[0].get());
    QVERIFY(FRig->AndWait(
        [&] { QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(user).center()); }));
    QCOMPARE(Tree().SelectedPath(), places[0].first);
    QTest::keyClick(view, Qt::Key_Right);
    QVERIFY(view->isExpanded(user));
    QStringList listed;
    for (const auto& child : roots[0]->Children)
        listed << child->Text;
    QCOMPARE(listed, QStringList({QStringLiteral("Downloads"), QStringLiteral("Library"),
                                  QStringLiteral("Mods"), QStringLiteral("Saves")}));
    QCOMPARE(FRig->Control<TTabStrip>("tabsView")->Caption(0), QStringLiteral("The Sims 3"));
}

void TestGameFolders::aFileInAHiddenFolderOfThePrefixOpensAtStart() {
    const QString file = Home(Prefix + QStringLiteral("/drive_c/users/steamuser/Downloads/hair.package"));
    FHome->WriteFile(Prefix + QStringLiteral("/drive_c/users/steamuser/Downloads/hair.package"),
                     ChairPackage(3));
    QVERIFY(FRig->Start([&](TfrmMain& window) { window.OpenAtStart(file); }));
    QCOMPARE(Tree().SelectedPath(), file);
    QCOMPARE(HighlightedPath(), file);
    QVERIFY(FRig->Window().App().OperationLog.Lines().value(1).contains(file.toHtmlEscaped()));

    // Only the hidden folder on the way is listed in the home folder.
    const TTreeNode* home = TopNode(Tree().Selected());
    QCOMPARE(home->Text, Home(QStringLiteral("home")));
    QStringList hidden;
    for (const auto& child : home->Children)
        if (child->Text.startsWith(u'.'))
            hidden << child->Text;
    QCOMPARE(hidden, QStringList{QStringLiteral(".local")});

    // A package of the user folder, given through ".local", is selected under the user folder's root.
    const QString chair = Home(UserFolder + QStringLiteral("/Mods/Packages/chair.package"));
    QVERIFY(FRig->AndWait([&] { Tree().NavigateToPath(chair); }));
    QCOMPARE(TopNode(Tree().Selected()), UserPlace());
    QCOMPARE(Tree().SelectedPath(), UserPlace()->Text + QStringLiteral("/Mods/Packages/chair.package"));
    QCOMPARE(HighlightedPath(), Tree().SelectedPath());
}

void TestGameFolders::theComputerPageAndTheBookmarkMenuReachTheModsFolder() {
    QVERIFY(FRig->Start());
    QCOMPARE(Tree().Selected(), Tree().Root());
    const QString user = UserPlace()->Text;
    QVERIFY(FRig->AndWait(
        [&] { FRig->RunScript(QStringLiteral("document.querySelector('a.cmd-mods').click()")); }));
    QCOMPARE(Tree().SelectedPath(), user + QStringLiteral("/Mods"));
    QCOMPARE(TopNode(Tree().Selected()), UserPlace());

    auto* menu = FRig->Control<TBookmarksMenu>("mnuBookmarks");
    Q_EMIT menu->aboutToShow();
    QAction* mods = menu->findChild<QAction*>(QStringLiteral("mnGotoDocsMods"));
    QVERIFY(mods && mods->isEnabled());
    QVERIFY(FRig->AndWait([&] { mods->trigger(); }));
    QCOMPARE(Tree().SelectedPath(), user + QStringLiteral("/Mods/Packages"));
    QCOMPARE(HighlightedPath(), user + QStringLiteral("/Mods/Packages"));

    // Without the Packages folder the entry says so and leaves the selection.
    QVERIFY(FRig->AndWait([&] { Tree().NavigateToPath(user); }));
    QVERIFY(QDir(Home(UserFolder + QStringLiteral("/Mods/Packages"))).removeRecursively());
    const int loads = FRig->Loads();
    Q_EMIT menu->aboutToShow();
    mods->trigger();
    QTest::qWait(200);
    QCOMPARE(FRig->Loads(), loads);
    QCOMPARE(Tree().SelectedPath(), user);
    QVERIFY2(
        LogText().contains(QStringLiteral("\"Packages\" is not in \"") + user + QStringLiteral("/Mods\"")),
        qPrintable(LogText()));
}

void TestGameFolders::aPathNotThereKeepsTheSelectionAndTheLogSaysWhy() {
    QVERIFY(FRig->Start());
    const QString chair = UserPlace()->Text + QStringLiteral("/Mods/Packages/chair.package");
    QVERIFY(FRig->AndWait([&] { Tree().NavigateToPath(chair); }));
    const QString caption = FRig->Control<THtmlPanel>("panelMainCaption")->toPlainText();
    const int loads = FRig->Loads();

    const QString users = Home(Prefix + QStringLiteral("/drive_c/users"));
    const QString missing = users + QStringLiteral("/nobody/Documents/x.package");
    QVERIFY(!Tree().NavigateToPath(missing));
    QTest::qWait(200);
    QCOMPARE(FRig->Loads(), loads);
    QCOMPARE(Tree().SelectedPath(), chair);
    QCOMPARE(HighlightedPath(), chair);
    QCOMPARE(FRig->Control<THtmlPanel>("panelMainCaption")->toPlainText(), caption);
    QVERIFY2(LogText().contains(QStringLiteral("Going to \"") + missing + u'"'), qPrintable(LogText()));
    QVERIFY2(LogText().contains(missing + QStringLiteral(" cannot be reached: \"nobody\" is not in \"") +
                                users + u'"'),
             qPrintable(LogText()));
    QVERIFY2(!LogText().contains(QStringLiteral("Viewing")), qPrintable(LogText()));
    const TLogTexts& texts = FRig->Window().App().OperationLog.Texts;
    QVERIFY(
        FRig->Control<TStatusBar>("barStatus")->Counters().contains(texts.rsErrors + QStringLiteral(": 1")));
    QVERIFY(FRig->Control<QWidget>("panelOptions")->isEnabled());
}

QTEST_MAIN(TestGameFolders)
#include "game_folders_test.moc"
