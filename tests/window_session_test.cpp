#include "app/Application.h"
#include "app/ContentTree.h"
#include "app/DeleteCommands.h"
#include "app/HeadlessShell.h"
#include "app/TreeConnection.h"
#include "app/WindowSession.h"
#include "base/Format.h"
#include "settings/WorkFolder.h"

#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window without a screen whose selection is that of a real content tree.
class TreeShell : public THeadlessShell {
public:
    TTreeSelection TreeSelection() const override { return Tree ? Tree->Selection() : TTreeSelection{}; }
    bool Confirm(const QString& question) override {
        Questions << question;
        return Answer;
    }

    TContentTree* Tree = nullptr;
    bool Answer = false;
    QStringList Questions;
};

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The application with its content tree over a temporary folder, as the window holds them.
class WindowSessionTest : public ::testing::Test {
protected:
    WindowSessionTest() {
        EXPECT_TRUE(Files.isValid());
        App = std::make_unique<TApplication>(Shell);
        Tree = std::make_unique<TContentTree>(App->SettingsStore, App->OperationLog.Busy);
        Tree->RootName = [] { return QStringLiteral("Computer"); };
        Tree->Volumes = [this] { return std::vector<TVolume>{{Files.path(), TVolumeType::Fixed}}; };
        Tree->ViewCycle = [this] { App->ViewCycle(); };
        Shell.Tree = Tree.get();
        Tree->BuildTreeRoots();
    }
    // The page the view cycle sent the report view to has loaded.
    void PageLoaded() { App->ReportPageLoaded(); }

    TempWorkFolder Work;
    QTemporaryDir Files;
    TreeShell Shell;
    std::unique_ptr<TApplication> App;
    std::unique_ptr<TContentTree> Tree;
};

TEST_F(WindowSessionTest, AFirstStartShowsTheRoot) {
    EXPECT_EQ(StoredLastPath(*App), QStringLiteral("abcdef"));
    StartFirstView(*App, *Tree);
    EXPECT_EQ(Tree->Selected(), Tree->Root());
    EXPECT_TRUE(App->OperationLog.Busy);
    EXPECT_FALSE(Shell.ReportUrl.isEmpty());
    EXPECT_EQ(Shell.TabCaption, QStringLiteral("Computer"));
}

TEST_F(WindowSessionTest, ClosingStoresThePlaceOfTheActiveTabForTheNextStart) {
    const QString folder = Files.filePath(QStringLiteral("Mods"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QDir().mkpath(WorkPath(QStringLiteral("temp/0003/inner"))));
    App->PageParams[0] = QStringLiteral("elsewhere");
    App->PageParams[2] = folder;
    ASSERT_TRUE(App->Bookmarks.AddFolderBookmark(folder));

    CloseSession(*App, 2);
    EXPECT_EQ(StoredLastPath(*App), folder);
    EXPECT_TRUE(QDir(WorkPath(QStringLiteral("temp"))).isEmpty());
    TBookmarks saved;
    saved.LoadBookmarks(BookmarksFileName());
    EXPECT_EQ(saved.Slots[0].Folder, folder);

    StartFirstView(*App, *Tree);
    EXPECT_EQ(Tree->SelectedPath(), folder);
    EXPECT_EQ(App->Bookmarks.Slots[0].Name, QStringLiteral("Mods"));
}

TEST_F(WindowSessionTest, AStoredPathThatIsGoneShowsTheRoot) {
    App->SettingsStore.WriteString(QStringLiteral("Common"), QStringLiteral("LastPath"),
                                   Files.filePath(QStringLiteral("gone")));
    StartFirstView(*App, *Tree);
    EXPECT_EQ(Tree->Selected(), Tree->Root());
}

TEST_F(WindowSessionTest, AStartPathComesBeforeTheStoredPathWhileItExists) {
    const QString last = Files.filePath(QStringLiteral("Mods"));
    const QString file = Files.filePath(QStringLiteral("Downloads/hair.package"));
    ASSERT_TRUE(QDir().mkpath(last));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(WriteFile(file, "a"));
    App->SettingsStore.WriteString(QStringLiteral("Common"), QStringLiteral("LastPath"), last);

    StartFirstView(*App, *Tree, file);
    EXPECT_EQ(Tree->SelectedPath(), file);
    PageLoaded();
    StartFirstView(*App, *Tree, Files.filePath(QStringLiteral("gone.package")));
    EXPECT_EQ(Tree->SelectedPath(), last);
}

TEST_F(WindowSessionTest, DeletingAsksAndRefreshesEvenWhenDeclined) {
    const QString kept = Files.filePath(QStringLiteral("a.package"));
    const QString removed = Files.filePath(QStringLiteral("b.package"));
    ASSERT_TRUE(WriteFile(kept, "a"));
    ASSERT_TRUE(WriteFile(removed, "b"));
    Tree->NavigateToPath(removed);
    PageLoaded();

    DeleteSelection(*Tree, Shell, App->Locale, App->OperationLog, true, App->WorkFolderPath);
    ASSERT_EQ(Shell.Questions.size(), 1);
    EXPECT_TRUE(Shell.Questions[0].contains(removed));
    EXPECT_TRUE(QFile::exists(removed));
    EXPECT_EQ(Tree->SelectedPath(), removed);
    PageLoaded();

    Shell.Answer = true;
    DeleteSelection(*Tree, Shell, App->Locale, App->OperationLog, true, App->WorkFolderPath);
    EXPECT_FALSE(QFile::exists(removed));
    EXPECT_EQ(Tree->SelectedPath(), kept);
    EXPECT_TRUE(App->OperationLog.Busy);
}

TEST_F(WindowSessionTest, VolumesAndTheRootAreNeverDeleted) {
    for (TTreeNode* node : {Tree->Root(), Tree->Root()->Children.front().get()}) {
        Tree->Select(node);
        PageLoaded();
        Shell.Answer = true;
        DeleteSelection(*Tree, Shell, App->Locale, App->OperationLog, true, App->WorkFolderPath);
        EXPECT_TRUE(Shell.Questions.isEmpty());
        EXPECT_TRUE(QDir(Files.path()).exists());
    }
}

// Connected to the application, the tree lists the game's user folder that is there (not
// the install folder that is not) under its caption, and a path it cannot reach gets a log
// block of its own with one error, the selection and the report staying as they were.
TEST_F(WindowSessionTest, TheConnectedTreeListsTheGameAndLogsAPathItCannotReach) {
    const QString user = Files.filePath(QStringLiteral("Game/The Sims 3"));
    const QString package = user + QStringLiteral("/Mods/a.package");
    ASSERT_TRUE(QDir().mkpath(user + QStringLiteral("/Mods")) && WriteFile(package, "a"));
    App->FindGameFolders = [this, user] {
        return TGameFolders{user + u'/', Files.filePath(QStringLiteral("Missing/The Sims 3/"))};
    };
    ConnectContentTree(*App, *Tree);
    Tree->Volumes = [this] { return std::vector<TVolume>{{Files.path(), TVolumeType::Fixed}}; };
    Tree->BuildTreeRoots();
    const TTreeNode& root = *Tree->Root();
    EXPECT_EQ(root.Text, App->Locale.LocaleText(QStringLiteral("treeFiles.RootName")));
    ASSERT_EQ(root.Children.size(), 2u);
    const TTreeNode& place = *root.Children.front();
    EXPECT_EQ(place.Text, user);
    EXPECT_EQ(place.Caption, Format(App->Locale.LocaleText(QStringLiteral("treeFiles.UserFolder")),
                                    {QStringLiteral("The Sims 3")}));
    EXPECT_EQ(root.Children.back()->Text, Files.path());

    ASSERT_TRUE(Tree->NavigateToPath(package));
    EXPECT_EQ(Tree->Selected()->Parent->Parent, &place);
    PageLoaded();
    const QString shown = Shell.PathCaption;

    const QString missing = user + QStringLiteral("/Saves/home.sims3");
    EXPECT_FALSE(Tree->NavigateToPath(missing));
    EXPECT_EQ(Tree->SelectedPath(), package);
    EXPECT_EQ(Shell.PathCaption, shown);
    const TOperationLog& log = App->OperationLog;
    EXPECT_FALSE(log.Busy);
    EXPECT_TRUE(Shell.OptionsEnabled);
    EXPECT_EQ(log.ErrorsCount, 1);
    EXPECT_TRUE(Shell.StatusText.contains(log.Texts.rsErrors + QStringLiteral(": 1")))
        << Shell.StatusText.toStdString();
    const QString lines = log.Lines().join(u'\n');
    EXPECT_TRUE(log.Lines().value(1).contains(App->Locale.LocaleText(QStringLiteral("rsNavigating")) +
                                              QStringLiteral("</b></font> \"") + missing.toHtmlEscaped()))
        << lines.toStdString();
    const QString why =
        Format(App->Locale.LocaleText(QStringLiteral("rsPathUnreachable")), {QStringLiteral("Saves"), user});
    EXPECT_TRUE(lines.contains(missing.toHtmlEscaped() + QStringLiteral("</font> ") + why.toHtmlEscaped()))
        << lines.toStdString();
    EXPECT_FALSE(lines.contains(log.Texts.rsViewing));

    // Like a volume, the game's folder at the top is never deleted.
    Tree->Select(Tree->Root()->Children.front().get());
    PageLoaded();
    Shell.Answer = true;
    DeleteSelection(*Tree, Shell, App->Locale, App->OperationLog, true, App->WorkFolderPath);
    EXPECT_TRUE(Shell.Questions.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(package));
}

TEST(DeleteCommandsTest, DeletingAFolderRemovesLinksNotWhatTheyPointTo) {
    QTemporaryDir root;
    const QString outside = root.filePath(QStringLiteral("outside"));
    const QString folder = root.filePath(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(outside) && QDir().mkpath(folder + QStringLiteral("/sub")));
    ASSERT_TRUE(WriteFile(outside + QStringLiteral("/keep.package"), "k"));
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/sub/x.package"), "x"));
    ASSERT_TRUE(QFile::link(outside, folder + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(outside, root.filePath(QStringLiteral("top-link"))));

    EXPECT_TRUE(DeletePermanently(root.filePath(QStringLiteral("top-link"))));
    EXPECT_TRUE(DeletePermanently(folder));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFile::exists(outside + QStringLiteral("/keep.package")));
    EXPECT_FALSE(DeletePermanently(root.filePath(QStringLiteral("missing"))));
}

} // namespace
