#include "app/ContentTree.h"
#include "app/FolderListing.h"
#include "settings/SettingsStore.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString NodeName(const TTreeNode* node) {
    return node ? node->Text : QStringLiteral("null");
}

// The observer contract: Begin and End in pairs, never nested, rows inside the parent's
// children, the children counted as announced at the End, and every node it is told
// about part of the tree.
class RecordingObserver : public TContentTreeObserver {
public:
    explicit RecordingObserver(const TContentTree& tree) : FTree(tree) {}

    QStringList Events;

    void BeginResetTree() override {
        Begin(Reset, nullptr, 0);
        Events << QStringLiteral("Reset");
    }
    void EndResetTree() override { End(Reset); }
    void BeginRemoveChildren(const TTreeNode& parent, int first, int last) override {
        EXPECT_TRUE(first >= 0 && first <= last && last < int(parent.Children.size()));
        Begin(Remove, &parent, int(parent.Children.size()) - (last - first + 1));
        Events << QStringLiteral("Remove %1 %2-%3").arg(parent.Text).arg(first).arg(last);
    }
    void EndRemoveChildren() override { End(Remove); }
    void BeginInsertChildren(const TTreeNode& parent, int first, int last) override {
        EXPECT_TRUE(first >= 0 && first <= last && first <= int(parent.Children.size()));
        Begin(Insert, &parent, int(parent.Children.size()) + (last - first + 1));
        Events << QStringLiteral("Insert %1 %2-%3").arg(parent.Text).arg(first).arg(last);
    }
    void EndInsertChildren() override { End(Insert); }
    void NodeChanged(const TTreeNode& node) override {
        EXPECT_EQ(FPending, None);
        ExpectInTree(&node);
        Events << QStringLiteral("Changed ") + node.Text;
    }
    void SelectionChanged(const TTreeNode* node) override {
        EXPECT_EQ(FPending, None);
        EXPECT_EQ(node, FTree.Selected());
        if (node)
            ExpectInTree(node);
        Events << QStringLiteral("Selected ") + NodeName(node);
    }
    bool Settled() const { return FPending == None; }

private:
    enum Step { None, Reset, Remove, Insert };

    void Begin(Step step, const TTreeNode* parent, int countAfter) {
        EXPECT_EQ(FPending, None) << "a Begin inside another";
        if (parent)
            ExpectInTree(parent);
        FPending = step;
        FParent = parent;
        FCountAfter = countAfter;
    }
    void End(Step step) {
        EXPECT_EQ(FPending, step) << "an End without its Begin";
        if (FParent) {
            EXPECT_EQ(int(FParent->Children.size()), FCountAfter);
        }
        FPending = None;
        FParent = nullptr;
    }
    void ExpectInTree(const TTreeNode* node) const {
        for (; node->Parent; node = node->Parent)
            ASSERT_EQ(node->Parent->Children.at(size_t(node->Row())).get(), node);
        EXPECT_EQ(node, FTree.Root());
    }

    const TContentTree& FTree;
    Step FPending = None;
    const TTreeNode* FParent = nullptr;
    int FCountAfter = 0;
};

QStringList Texts(const TTreeNode& node) {
    QStringList texts;
    for (const auto& child : node.Children)
        texts << child->Text;
    return texts;
}

TTreeNode* Child(const TTreeNode& node, const QString& text) {
    for (const auto& child : node.Children)
        if (child->Text == text)
            return child.get();
    return nullptr;
}

QStringList Split(const char* names) {
    return QString::fromUtf8(names).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A content folder and the settings, the tree over them with "/" and the content folder
// as volumes, and the view cycles with the path each one saw selected.
class ContentTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dir.isValid());
        ASSERT_TRUE(QDir().mkpath(Content));
        const QString templates = QStringLiteral("Templates");
        for (const auto& [extension, kind] : {std::pair{".package", "Package"},
                                              {".sims3pack", "Sims3Pack"},
                                              {".zip", "Archive"},
                                              {".jpg", "Image"},
                                              {".png", "Image"}})
            Settings.WriteString(templates, QString::fromUtf8(extension), QString::fromUtf8(kind));
        Tree.SetObserver(&Observer);
        Tree.RootName = [] { return QStringLiteral("Computer"); };
        Tree.Volumes = [this] { return Volumes; };
        Tree.ViewCycle = [this] { Cycles << Tree.SelectedPath(); };
    }
    void TearDown() override { EXPECT_TRUE(Observer.Settled()); }

    QString In(const QString& relative) const { return Content + QLatin1Char('/') + relative; }
    void Make(const QStringList& relatives) const {
        for (const QString& relative : relatives) {
            if (relative.endsWith(QLatin1Char('/')))
                ASSERT_TRUE(QDir().mkpath(In(relative)));
            else
                ASSERT_TRUE(QDir().mkpath(QFileInfo(In(relative)).path()) && WriteFile(In(relative), "x"));
        }
    }
    void SetCommon(const char* key, const char* value) {
        Settings.WriteString(QStringLiteral("Common"), QString::fromUtf8(key), QString::fromUtf8(value));
    }
    // The content volume, expanded.
    TTreeNode& Listed() {
        Tree.BuildTreeRoots();
        TTreeNode* volume = Child(*Tree.Root(), Content);
        EXPECT_NE(volume, nullptr);
        Tree.Expand(*volume);
        return *volume;
    }
    TTreeNode* Navigate(const QString& relative) {
        Tree.NavigateToPath(In(relative));
        return Tree.Selected();
    }

    QTemporaryDir Dir;
    QString Content = Dir.filePath(QStringLiteral("Content"));
    TSettingsStore Settings{Dir.filePath(QStringLiteral("config.ini"))};
    bool Busy = false;
    TContentTree Tree{Settings, Busy};
    RecordingObserver Observer{Tree};
    std::vector<TVolume> Volumes{{QStringLiteral("/"), TVolumeType::Fixed},
                                 {Content, TVolumeType::Removable}};
    QStringList Cycles;
};

TEST_F(ContentTree, BuildsTheRootAndOneNodePerVolume) {
    EXPECT_FALSE(Tree.Selection().HasNodes);
    Volumes = {{QStringLiteral("/"), TVolumeType::Fixed},
               {QStringLiteral("/n"), TVolumeType::Network},
               {QStringLiteral("/o"), TVolumeType::Optical},
               {QStringLiteral("/x"), TVolumeType::Other},
               {QStringLiteral("/r"), TVolumeType::Removable}};
    Busy = true;
    Tree.BuildTreeRoots();
    EXPECT_FALSE(Busy);
    const TTreeNode& root = *Tree.Root();
    EXPECT_EQ(root.Text, QStringLiteral("Computer"));
    EXPECT_EQ(root.Image, TreeImageRoot);
    EXPECT_TRUE(root.Expanded);
    EXPECT_EQ(Texts(root), Split("/ /n /o /x /r"));
    const std::vector<int> images = {3, 4, 5, 6, 15};
    for (size_t i = 0; i < images.size(); ++i) {
        EXPECT_EQ(root.Children[i]->Image, images[i]) << i;
        EXPECT_TRUE(root.Children[i]->HasChildren) << i;
        EXPECT_TRUE(root.Children[i]->Children.empty()) << i;
    }
    EXPECT_EQ(Observer.Events, QStringList({QStringLiteral("Reset"), QStringLiteral("Changed Computer")}));

    // A rebuild drops the selection with the old nodes.
    Tree.Select(root.Children[0].get());
    Tree.BuildTreeRoots();
    EXPECT_EQ(Tree.Selected(), nullptr);
    const TTreeSelection selection = Tree.Selection();
    EXPECT_TRUE(selection.HasNodes);
    EXPECT_FALSE(selection.HasSelection);
}

TEST_F(ContentTree, SortsByTheKindOrderOfTheSettings) {
    // The cases run in order: a key left null stays as the cases before left it.
    struct Case {
        const char* Name;
        const char* SortByTypes;
        const char* SortOrder;
        const char* Files;
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"default", nullptr, nullptr, "b.package a.Sims3Pack c.zip d.png e.txt z/",
         "z a.Sims3Pack b.package c.zip d.png e.txt"},
        {"default, names against kinds", nullptr, nullptr, "a.txt b.png c.zip d.package e.Sims3Pack z/",
         "z e.Sims3Pack d.package c.zip b.png a.txt"},
        {"by name", "0", nullptr, "a.txt b.png c.zip d.package e.Sims3Pack z/",
         "z a.txt b.png c.zip d.package e.Sims3Pack"},
        {"by name, order ignored", "0", "B......AAAAAA.A", "a.txt b.png z/", "z a.txt b.png"},
        {"own order", "1", "B......AAAAAA.A", "a.txt b.png z/", "a.txt b.png z"},
        {"14 letters", "1", "B......AAAAAA.", "a.txt b.png c.zip d.package e.Sims3Pack z/",
         "z e.Sims3Pack d.package c.zip b.png a.txt"},
    };
    for (const Case& c : cases) {
        QDir(Content).removeRecursively();
        Make(Split(c.Files));
        if (c.SortByTypes)
            SetCommon("SortByTypes", c.SortByTypes);
        if (c.SortOrder)
            SetCommon("SortOrder", c.SortOrder);
        EXPECT_EQ(Texts(Listed()), Split(c.Expected)) << c.Name;
    }
}

TEST_F(ContentTree, PicturesByKindAndExtension) {
    Settings.WriteString(QStringLiteral("Templates"), QStringLiteral(".jpg"), QStringLiteral("Package"));
    Settings.WriteString(QStringLiteral("Templates"), QStringLiteral(".pkg"), QStringLiteral("package"));
    Settings.WriteString(QStringLiteral("Templates"), QStringLiteral(".bmp"), QStringLiteral("Archive"));
    Make(Split(
        "a.package b.PACKAGE c.Sims3Pack d.zip photo.JPG f.jpeg g.png h.BMP i.txt noext j.pkg k.tar.zip "
        "folder/"));
    const std::vector<std::pair<const char*, int>> expected = {
        {"a.package", 8}, {"b.PACKAGE", 8},  {"c.Sims3Pack", 7}, {"d.zip", 14}, {"photo.JPG", 9},
        {"f.jpeg", 9},    {"g.png", 10},     {"h.BMP", 11},      {"i.txt", 12}, {"noext", 12},
        {"j.pkg", 8},     {"k.tar.zip", 14}, {"folder", 0}};
    const TTreeNode& volume = Listed();
    for (const auto& [name, image] : expected) {
        const TTreeNode* node = Child(volume, QString::fromUtf8(name));
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->Image, image) << name;
        EXPECT_EQ(TContentTree::DrawnImage(*node), image) << name;
    }
}

TEST_F(ContentTree, ListsVisibleFilesAndFoldersWithExpandButtonsOnlyWhereSomethingShows) {
    Make(Split("a.package .hidden.package .hiddenfolder/x.package empty/ onlyhidden/.x.package "
               "onlyfolder/inner/ full/x.png onlybroken/"));
    ASSERT_TRUE(QFile::link(In(QStringLiteral("full")), In(QStringLiteral("linked folder"))));
    ASSERT_TRUE(QFile::link(In(QStringLiteral("a.package")), In(QStringLiteral("linked.package"))));
    ASSERT_TRUE(QFile::link(In(QStringLiteral("missing")), In(QStringLiteral("broken.package"))));
    ASSERT_TRUE(QFile::link(In(QStringLiteral("missing")), In(QStringLiteral("onlybroken/b.package"))));

    const TTreeNode& volume = Listed();
    ASSERT_EQ(Texts(volume), QStringList({QStringLiteral("empty"), QStringLiteral("full"),
                                          QStringLiteral("linked folder"), QStringLiteral("onlybroken"),
                                          QStringLiteral("onlyfolder"), QStringLiteral("onlyhidden"),
                                          QStringLiteral("a.package"), QStringLiteral("linked.package")}));
    const std::vector<std::pair<const char*, bool>> buttons = {
        {"empty", false}, {"onlyhidden", false},   {"onlybroken", false}, {"onlyfolder", true},
        {"full", true},   {"linked folder", true}, {"a.package", false},  {"linked.package", false}};
    for (const auto& [name, button] : buttons)
        EXPECT_EQ(Child(volume, QString::fromUtf8(name))->HasChildren, button) << name;
    EXPECT_EQ(Child(volume, QStringLiteral("linked.package"))->Image, TreeImagePackage);
    EXPECT_EQ(Child(volume, QStringLiteral("linked folder"))->Image, TreeImageFolder);
}

TEST_F(ContentTree, NamesThatDifferOnlyInCaseAreBothListed) {
    Make(Split("b.package a.package A.package"));
    const QStringList texts = Texts(Listed());
    ASSERT_EQ(texts.size(), 3);
    EXPECT_EQ(texts.last(), QStringLiteral("b.package"));
    EXPECT_TRUE(texts.contains(QStringLiteral("a.package")) && texts.contains(QStringLiteral("A.package")));
}

// A listed folder "locked" holding one file, then made unlistable by spoil; expanding it
// again must drop the child and the expand button.
class UnlistableFolder : public ContentTree {
protected:
    void ExpectLosesItsChildren(const std::function<void(const QString&)>& spoil) {
        Make(Split("locked/a.package"));
        TTreeNode& locked = *Child(Listed(), QStringLiteral("locked"));
        Tree.Expand(locked);
        ASSERT_EQ(Texts(locked), Split("a.package"));
        spoil(In(QStringLiteral("locked")));
        Observer.Events.clear();
        Tree.Expand(locked);
        EXPECT_TRUE(locked.Children.empty());
        EXPECT_FALSE(locked.HasChildren);
        EXPECT_EQ(Observer.Events,
                  QStringList({QStringLiteral("Remove locked 0-0"), QStringLiteral("Changed locked"),
                               QStringLiteral("Changed locked")}));
    }
};

TEST_F(UnlistableFolder, Deleted) {
    ExpectLosesItsChildren([](const QString& folder) { ASSERT_TRUE(QDir(folder).removeRecursively()); });
}

TEST_F(UnlistableFolder, WithoutPermissions) {
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString probe = In(QStringLiteral("probe"));
    ASSERT_TRUE(QDir().mkpath(probe) && WriteFile(probe + QStringLiteral("/x"), "x"));
    ASSERT_TRUE(QFile::setPermissions(probe, {}));
    const bool readable = !QDir(probe).entryList(QDir::Files).isEmpty();
    ASSERT_TRUE(QFile::setPermissions(probe, owner) && QDir(probe).removeRecursively());
    if (readable)
        GTEST_SKIP() << "a folder without permissions stays readable for this user";
    ExpectLosesItsChildren([](const QString& locked) { ASSERT_TRUE(QFile::setPermissions(locked, {})); });
    QFile::setPermissions(In(QStringLiteral("locked")), owner);
}

TEST_F(ContentTree, CollapseKeepsTheChildrenAndExpandListsAnew) {
    Make(Split("sub/a.package"));
    TTreeNode& sub = *Child(Listed(), QStringLiteral("sub"));
    Tree.Expand(sub);
    EXPECT_EQ(TContentTree::DrawnImage(sub), TreeImageFolderOpen);
    Tree.Collapse(sub);
    EXPECT_FALSE(sub.Expanded);
    EXPECT_EQ(TContentTree::DrawnImage(sub), TreeImageFolder);
    EXPECT_EQ(Texts(sub), Split("a.package"));
    Make(Split("sub/b.package"));
    Tree.Expand(sub);
    EXPECT_EQ(Texts(sub), Split("a.package b.package"));

    const TTreeNode& volume = *sub.Parent;
    EXPECT_TRUE(volume.Expanded);
    EXPECT_EQ(TContentTree::DrawnImage(volume), TreeImageRemovable);
    EXPECT_EQ(TContentTree::DrawnImage(*Tree.Root()), TreeImageRoot);
}

TEST_F(ContentTree, SelectionAndItsPath) {
    Make(Split("sub/a.package"));
    TTreeNode& sub = *Child(Listed(), QStringLiteral("sub"));
    Tree.Expand(sub);
    TTreeNode* file = Child(sub, QStringLiteral("a.package"));
    Observer.Events.clear();
    Tree.Select(file);
    Tree.Select(file);
    EXPECT_EQ(Observer.Events, QStringList({QStringLiteral("Selected a.package")}));
    EXPECT_EQ(Cycles, QStringList({In(QStringLiteral("sub/a.package"))}));
    TTreeSelection selection = Tree.Selection();
    EXPECT_TRUE(selection.HasNodes && selection.HasSelection);
    EXPECT_EQ(selection.Path, In(QStringLiteral("sub/a.package")));
    EXPECT_EQ(selection.NodeText, QStringLiteral("a.package"));

    Tree.Select(Tree.Root());
    selection = Tree.Selection();
    EXPECT_TRUE(selection.HasSelection);
    EXPECT_EQ(selection.Path, QString());
    EXPECT_EQ(selection.NodeText, QStringLiteral("Computer"));

    Tree.Select(nullptr);
    selection = Tree.Selection();
    EXPECT_FALSE(selection.HasSelection);
    EXPECT_EQ(selection.NodeText, QString());
    EXPECT_EQ(Cycles.size(), 3);
}

TEST_F(ContentTree, PathsJoinWithoutDoublingTheSeparator) {
    Volumes = {{QStringLiteral("/"), TVolumeType::Fixed}};
    Tree.BuildTreeRoots();
    TTreeNode& slash = *Tree.Root()->Children.at(0);
    Tree.Expand(slash);
    ASSERT_FALSE(slash.Children.empty());
    const TTreeNode& first = *slash.Children.front();
    EXPECT_EQ(TContentTree::PathOf(first), QStringLiteral("/") + first.Text);
    EXPECT_EQ(TContentTree::PathOf(slash), QStringLiteral("/"));
    EXPECT_EQ(TContentTree::PathOf(*Tree.Root()), QString());
}

// Listing a folder again replaces its nodes: a selected entry that is listed again stays
// selected (on its new node), one deeper down is dropped; no view starts either way.
TEST_F(ContentTree, NoDanglingSelectionWhenARelistRemovesIt) {
    Make(Split("sub/deeper/a.package b.package"));
    struct Case {
        const char* Selected;
        bool Stays;
    };
    for (const Case& c : {Case{"b.package", true}, Case{"sub/deeper/a.package", false}}) {
        Tree.BuildTreeRoots();
        const QString path = QString::fromUtf8(c.Selected);
        ASSERT_EQ(Navigate(path)->Text, QFileInfo(path).fileName());
        const QString selectedPath = Tree.SelectedPath();
        const qsizetype cycles = Cycles.size();
        Observer.Events.clear();
        TTreeNode& volume = *Child(*Tree.Root(), Content);
        Tree.Expand(volume);
        EXPECT_EQ(Observer.Events.value(0), QStringLiteral("Selected null")) << c.Selected;
        EXPECT_EQ(Cycles.size(), cycles) << c.Selected;
        if (c.Stays) {
            ASSERT_NE(Tree.Selected(), nullptr);
            EXPECT_EQ(Tree.Selected()->Parent, &volume);
            EXPECT_EQ(Tree.SelectedPath(), selectedPath);
            EXPECT_EQ(Observer.Events.filter(QStringLiteral("Selected ")).last(),
                      QStringLiteral("Selected b.package"));
        } else {
            EXPECT_EQ(Tree.Selected(), nullptr) << c.Selected;
            EXPECT_FALSE(Tree.Selection().HasSelection);
        }
    }
}

// A folder made while a bundle is selected (the extract question) shows at once; the
// bundle stays selected and no view starts. A folder the tree does not show is left alone.
TEST_F(ContentTree, RelistingAFolderShowsANewFolderAndKeepsTheSelection) {
    Make(Split("mods/b.sims3pack other/c.package"));
    Tree.BuildTreeRoots();
    const TTreeNode* bundle = Navigate(QStringLiteral("mods/b.sims3pack"));
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->Text, QStringLiteral("b.sims3pack"));
    const qsizetype cycles = Cycles.size();
    Make(Split("mods/Extracted/ other/d.package"));
    Tree.RelistFolder(In(QStringLiteral("mods")));
    Tree.RelistFolder(In(QStringLiteral("other")));
    const TTreeNode* mods = Tree.Selected()->Parent;
    EXPECT_EQ(Texts(*mods), QStringList({QStringLiteral("Extracted"), QStringLiteral("b.sims3pack")}));
    EXPECT_EQ(Tree.SelectedPath(), In(QStringLiteral("mods/b.sims3pack")));
    EXPECT_EQ(Cycles.size(), cycles);
    EXPECT_EQ(Child(*mods->Parent, QStringLiteral("other"))->Children.size(), size_t(0));
}

// A path is reached component by component, exactly first, then without regard to case;
// a component that is not there stops it: the selection stays, no view runs, and the tree
// tells the path, the deepest folder of it that is there, and the missing name.
TEST_F(ContentTree, NavigateToPathReachesThePathOrTellsWhatIsMissing) {
    Make(Split("Mods/Packages/a.package Mods/Packages/deep/ mods/Packages/ Games/Sims/b.package"));
    QStringList told;
    Tree.Unreachable = [&](const QString& path, const QString& folder, const QString& missing) {
        told << path << folder << missing;
    };
    struct Case {
        const char* Path;
        const char* Selected;
        // For a path that cannot be reached: the folder, relative to the content, and the name.
        const char* Folder = nullptr;
        const char* Missing = nullptr;
    };
    const std::vector<Case> cases = {
        {"Mods/Packages", "Mods/Packages"},
        {"MODS/PACKAGES/A.PACKAGE", "Mods/Packages/a.package"},
        {"games/sims/", "Games/Sims"},
        {"Games//Sims/b.package", "Games/Sims/b.package"},
        {"Mods/Packages/../../Games/./Sims", "Games/Sims"},
        {"mods/PACKAGES/A.PACKAGE", nullptr, "mods/Packages", "A.PACKAGE"},
        {"Mods/nothing/more", nullptr, "Mods", "nothing"},
        {"Mods/nothing/Packages", nullptr, "Mods", "nothing"},
        {"Games/Sims/b.package/inside", nullptr, "Games/Sims/b.package", "inside"},
    };
    for (const Case& c : cases) {
        Tree.BuildTreeRoots();
        Tree.Select(Tree.Root());
        Cycles.clear();
        told.clear();
        const QString path = In(QString::fromUtf8(c.Path));
        const bool reached = Tree.NavigateToPath(path);
        EXPECT_FALSE(Busy);
        if (c.Selected) {
            EXPECT_TRUE(reached) << c.Path;
            EXPECT_EQ(Tree.SelectedPath(), In(QString::fromUtf8(c.Selected))) << c.Path;
            EXPECT_EQ(Cycles, QStringList({Tree.SelectedPath()})) << c.Path;
            EXPECT_TRUE(told.isEmpty()) << c.Path;
        } else {
            EXPECT_FALSE(reached) << c.Path;
            EXPECT_EQ(Tree.Selected(), Tree.Root()) << c.Path;
            EXPECT_TRUE(Cycles.isEmpty()) << c.Path;
            EXPECT_EQ(told,
                      QStringList({path, In(QString::fromUtf8(c.Folder)), QString::fromUtf8(c.Missing)}))
                << c.Path;
        }
    }
    Tree.BuildTreeRoots();
    TTreeNode* file = Navigate(QStringLiteral("Mods/Packages/a.package"));
    EXPECT_FALSE(file->Expanded);
    EXPECT_TRUE(file->Parent->Expanded && file->Parent->Parent->Expanded);

    // A selection deep in a folder the failed navigation lists again stays on its entry.
    EXPECT_FALSE(Tree.NavigateToPath(In(QStringLiteral("Mods/Packages/missing.package"))));
    EXPECT_EQ(Tree.SelectedPath(), In(QStringLiteral("Mods/Packages/a.package")));
}

TEST_F(ContentTree, NavigateToPathChoosesTheVolume) {
    Make(Split("ab/x.package abc/y.package"));
    const QString nested = In(QStringLiteral("ab"));
    Volumes = {{QStringLiteral("/"), TVolumeType::Fixed},
               {Content, TVolumeType::Removable},
               {nested, TVolumeType::Removable}};
    QStringList told;
    Tree.Unreachable = [&](const QString& path, const QString& folder, const QString& missing) {
        told << path << folder << missing;
    };
    struct Case {
        QString Path;
        QString Volume;
        QString Selected;
    };
    const std::vector<Case> cases = {
        {In(QStringLiteral("ab/x.package")), nested, In(QStringLiteral("ab/x.package"))},
        {nested, nested, nested},
        {In(QStringLiteral("abc/y.package")), Content, In(QStringLiteral("abc/y.package"))},
        {Content.toUpper() + QStringLiteral("/AB"), QStringLiteral("/"), QString()},
    };
    for (const Case& c : cases) {
        Tree.BuildTreeRoots();
        EXPECT_TRUE(Tree.NavigateToPath(c.Path)) << c.Path.toStdString();
        const TTreeNode* node = Tree.Selected();
        ASSERT_NE(node, nullptr) << c.Path.toStdString();
        while (node->Parent && node->Parent->Parent)
            node = node->Parent;
        EXPECT_EQ(node->Text, c.Volume) << c.Path.toStdString();
        if (!c.Selected.isEmpty()) {
            EXPECT_EQ(Tree.SelectedPath(), c.Selected) << c.Path.toStdString();
        }
    }

    // A path no volume holds names the root as its folder.
    for (const QString& path : {QStringLiteral("relative/path"), QString()}) {
        Tree.BuildTreeRoots();
        told.clear();
        EXPECT_FALSE(Tree.NavigateToPath(path));
        EXPECT_EQ(Tree.Selected(), nullptr);
        EXPECT_EQ(told, QStringList({path, QStringLiteral("Computer"), path}));
    }

    // Without an exact match the volume is found without regard to case.
    Volumes = {{Content, TVolumeType::Removable}};
    Tree.BuildTreeRoots();
    Tree.NavigateToPath(Content.toUpper() + QStringLiteral("/AB/X.PACKAGE"));
    EXPECT_EQ(Tree.SelectedPath(), In(QStringLiteral("ab/x.package")));
}

// Hidden entries stay hidden until a navigation passes through one: that one is listed from
// then on, in every listing of its folder, and its hidden siblings are not.
TEST_F(ContentTree, AHiddenEntryOnTheWayIsListed) {
    Make(Split(".local/share/Steam/steamapps/compatdata/47890/pfx/drive_c/x.package .local/.deep/y.package "
               ".cache/z.package .hidden.package visible/ .Mixed/Case/w.package"));
    ASSERT_TRUE(QFile::link(In(QStringLiteral(".local/share/Steam")), In(QStringLiteral(".steam"))));
    ASSERT_TRUE(QFile::link(In(QStringLiteral("missing")), In(QStringLiteral(".broken"))));
    QStringList told;
    Tree.Unreachable = [&](const QString& path, const QString&, const QString& missing) {
        told << path << missing;
    };
    Tree.BuildTreeRoots();
    const QString deep =
        QStringLiteral(".local/share/Steam/steamapps/compatdata/47890/pfx/drive_c/x.package");
    ASSERT_NE(Navigate(deep), nullptr);
    EXPECT_EQ(Tree.SelectedPath(), In(deep));
    TTreeNode& volume = *Child(*Tree.Root(), Content);
    EXPECT_EQ(Texts(volume), Split(".local visible"));
    const TTreeNode& local = *Child(volume, QStringLiteral(".local"));
    EXPECT_EQ(local.Image, TreeImageFolder);
    EXPECT_EQ(Texts(local), Split("share"));

    // Listed again by F5, the hidden folder stays, and the selection in it.
    Tree.RefreshTree();
    EXPECT_EQ(Tree.SelectedPath(), In(deep));
    Tree.Collapse(volume);
    Tree.Expand(volume);
    EXPECT_EQ(Texts(volume), Split(".local visible"));

    struct Case {
        const char* Path;
        const char* Selected;
        const char* Listed;
    };
    const std::vector<Case> cases = {
        {".hidden.package", ".hidden.package", ".local visible .hidden.package"},
        {".local/.deep/y.package", ".local/.deep/y.package", ".local visible .hidden.package"},
        {".mixed/CASE", ".Mixed/Case", ".local .Mixed visible .hidden.package"},
        {".steam/steamapps", ".steam/steamapps", ".local .Mixed .steam visible .hidden.package"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Tree.NavigateToPath(In(QString::fromUtf8(c.Path)))) << c.Path;
        EXPECT_EQ(Tree.SelectedPath(), In(QString::fromUtf8(c.Selected))) << c.Path;
        EXPECT_EQ(Texts(volume), Split(c.Listed)) << c.Path;
    }
    ASSERT_TRUE(Tree.NavigateToPath(In(QStringLiteral(".local/.deep"))));
    EXPECT_EQ(Texts(*Tree.Selected()->Parent), Split(".deep share"));

    // Names that are no entry: a broken link, "." and "..".
    for (const char* name : {".broken", ".nothing"}) {
        told.clear();
        EXPECT_FALSE(Tree.NavigateToPath(In(QString::fromUtf8(name)))) << name;
        EXPECT_EQ(told.value(1), QString::fromUtf8(name)) << name;
    }
    EXPECT_EQ(HiddenEntryNamed(Content, QStringLiteral(".")), QString());
    EXPECT_EQ(HiddenEntryNamed(Content, QStringLiteral("..")), QString());
    EXPECT_EQ(HiddenEntryNamed(Content, QStringLiteral("visible")), QString());
    EXPECT_EQ(HiddenEntryNamed(Content, QStringLiteral(".CACHE")), QStringLiteral(".cache"));
    EXPECT_EQ(Tree.SelectedPath(), In(QStringLiteral(".local/.deep")));
    EXPECT_EQ(Texts(volume), Split(".local .Mixed .steam visible .hidden.package"));
}

// The places come before the volumes under their captions, and a path they hold, as it is
// written or through links, is selected under them.
TEST_F(ContentTree, PlacesComeFirstAndHoldTheirPaths) {
    Make({QStringLiteral("home/.local/Game/The Sims 3/Mods/Packages/a.package"),
          QStringLiteral("home/Other/b.package")});
    ASSERT_TRUE(QFile::link(In(QStringLiteral("home/.local")), In(QStringLiteral("home/.steam"))));
    const QString user = In(QStringLiteral("home/.steam/Game/The Sims 3"));
    std::vector<TTreePlace> places = {{user, QStringLiteral("The Sims 3 (user folder)")}};
    Tree.Places = [&] { return places; };
    Tree.BuildTreeRoots();
    const TTreeNode& root = *Tree.Root();
    ASSERT_EQ(root.Children.size(), 3u);
    const TTreeNode& place = *root.Children.front();
    EXPECT_EQ(place.Text, user);
    EXPECT_EQ(place.Caption, QStringLiteral("The Sims 3 (user folder)"));
    EXPECT_EQ(place.Image, TreeImageFolder);
    EXPECT_TRUE(place.HasChildren);
    EXPECT_EQ(Texts(root), QStringList({user, QStringLiteral("/"), Content}));

    const auto top = [](const TTreeNode* node) {
        while (node && node->Parent && node->Parent->Parent)
            node = node->Parent;
        return node;
    };
    struct Case {
        QString Path;
        bool UnderPlace;
        QString Selected;
    };
    const QString file = QStringLiteral("/Mods/Packages/a.package");
    const std::vector<Case> cases = {
        {user + file, true, user + file},
        {user, true, user},
        {In(QStringLiteral("home/.local/Game/The Sims 3")) + file, true, user + file},
        {In(QStringLiteral("home/.local/GAME/the sims 3")) + file, false,
         In(QStringLiteral("home/.local/Game/The Sims 3")) + file},
        {In(QStringLiteral("home/Other/b.package")), false, In(QStringLiteral("home/Other/b.package"))},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Tree.NavigateToPath(c.Path)) << c.Path.toStdString();
        EXPECT_EQ(top(Tree.Selected()) == &place, c.UnderPlace) << c.Path.toStdString();
        EXPECT_EQ(Tree.SelectedPath(), c.Selected) << c.Path.toStdString();
    }
    Tree.NavigateToPath(user);
    EXPECT_EQ(TContentTree::DrawnImage(place), TreeImageFolderOpen);
    EXPECT_EQ(Texts(place), Split("Mods"));

    // A new language renames the place.
    places.front().Caption = QStringLiteral("Die Sims 3 (Benutzerordner)");
    Observer.Events.clear();
    Tree.RenameRoot();
    EXPECT_EQ(place.Caption, QStringLiteral("Die Sims 3 (Benutzerordner)"));
    EXPECT_EQ(Observer.Events,
              QStringList({QStringLiteral("Changed Computer"), QStringLiteral("Changed ") + user}));
}

TEST_F(ContentTree, NavigateToPathDoesNothingWhileBusy) {
    Make(Split("a.package"));
    Tree.BuildTreeRoots();
    Busy = true;
    Navigate(QStringLiteral("a.package"));
    EXPECT_EQ(Tree.Selected(), nullptr);
    EXPECT_TRUE(Cycles.isEmpty());
    EXPECT_TRUE(Busy);
    EXPECT_TRUE(Child(*Tree.Root(), Content)->Children.empty());
    Busy = false;
    EXPECT_EQ(Navigate(QStringLiteral("a.package"))->Text, QStringLiteral("a.package"));
}

TEST_F(ContentTree, RefreshKeepsTheSelectedPathOrItsNearestNeighbour) {
    struct Case {
        const char* Name;
        const char* Files;
        const char* Select;
        const char* Remove;
        const char* Add;
        const char* Selected;
        const char* Listed;
        bool Collapse = false;
    };
    const std::vector<Case> cases = {
        {"last file deleted", "f/a.package f/b.package f/c.package", "f/c.package", "f/c.package", nullptr,
         "f/b.package", "a.package b.package"},
        {"middle file deleted", "f/a.package f/b.package f/c.package", "f/b.package", "f/b.package", nullptr,
         "f/c.package", "a.package c.package"},
        {"only file deleted", "f/a.package", "f/a.package", "f/a.package", nullptr, "f", ""},
        {"file added after", "f/b.package", "f/b.package", nullptr, "f/c.package", "f/b.package",
         "b.package c.package"},
        {"file added before", "f/b.package", "f/b.package", nullptr, "f/a.package", "f/b.package",
         "a.package b.package"},
        {"files added before the last", "f/c.package f/d.package", "f/d.package", nullptr,
         "f/a.package f/b.package", "f/d.package", "a.package b.package c.package d.package"},
        {"deleted while files came before", "f/c.package f/d.package", "f/c.package", "f/c.package",
         "f/a.package f/b.package", "f/d.package", "a.package b.package d.package"},
        {"deleted with the file after it", "f/a.package f/b.package f/c.package f/d.package", "f/c.package",
         "f/c.package f/d.package", nullptr, "f/b.package", "a.package b.package"},
        {"first file deleted", "f/a.package f/b.package", "f/a.package", "f/a.package", nullptr,
         "f/b.package", "b.package"},
        {"expanded folder", "f/b.package", "f", nullptr, "f/a.package", "f", "a.package b.package"},
        {"collapsed folder", "f/g/a.package", "f/g", nullptr, "f/h/", "f/g", "g h", true},
        {"open folder deleted", "f/g/a.package f/h/b.package", "f/g", "f/g/", nullptr, "f/h", "h"},
    };
    for (const Case& c : cases) {
        QDir(Content).removeRecursively();
        Make(Split(c.Files));
        Tree.BuildTreeRoots();
        TTreeNode* selected = Navigate(QString::fromUtf8(c.Select));
        ASSERT_NE(selected, nullptr) << c.Name;
        if (c.Collapse)
            Tree.Collapse(*selected);
        for (const QString& removed : Split(c.Remove ? c.Remove : "")) {
            if (removed.endsWith(QLatin1Char('/'))) {
                ASSERT_TRUE(QDir(In(removed)).removeRecursively()) << c.Name;
            } else {
                ASSERT_TRUE(QFile::remove(In(removed))) << c.Name;
            }
        }
        if (c.Add)
            Make(Split(c.Add));
        Cycles.clear();
        Tree.RefreshTree();
        const QString expected = In(QString::fromUtf8(c.Selected));
        EXPECT_EQ(Tree.SelectedPath(), expected) << c.Name;
        EXPECT_EQ(Cycles, QStringList{expected}) << c.Name;
        const TTreeNode& folder = *Child(*Child(*Tree.Root(), Content), QStringLiteral("f"));
        EXPECT_EQ(Texts(folder), Split(c.Listed)) << c.Name;
        EXPECT_EQ(folder.HasChildren, !folder.Children.empty()) << c.Name;
    }
}

TEST_F(ContentTree, ANewOrderOfKindsKeepsTheSelectionWithoutANewView) {
    Make(Split("f/a.txt f/b.package f/c.Sims3Pack f/g/x.package"));
    for (const char* selected : {"f/b.package", "f/g", "f"}) {
        SetCommon("SortByTypes", "1");
        Tree.BuildTreeRoots();
        Navigate(QString::fromUtf8(selected));
        SetCommon("SortByTypes", "0");
        Cycles.clear();
        Tree.RefreshKeepingSelection();
        EXPECT_EQ(Tree.SelectedPath(), In(QString::fromUtf8(selected))) << selected;
        EXPECT_EQ(Texts(*Child(*Child(*Tree.Root(), Content), QStringLiteral("f"))),
                  Split("g a.txt b.package c.Sims3Pack"))
            << selected;
        EXPECT_TRUE(Cycles.isEmpty()) << selected;
    }
    Tree.Select(Tree.Root());
    Tree.RefreshKeepingSelection();
    EXPECT_EQ(Tree.Selected(), Tree.Root());
    // Views run again afterwards.
    Cycles.clear();
    Navigate(QStringLiteral("f/a.txt"));
    EXPECT_EQ(Cycles, QStringList{In(QStringLiteral("f/a.txt"))});
}

TEST_F(ContentTree, ANewOrderOfKindsShowsTheNeighbourOfAFileGoneSince) {
    Make(Split("f/a.package f/b.package f/c.package"));
    Tree.BuildTreeRoots();
    Navigate(QStringLiteral("f/b.package"));
    ASSERT_TRUE(QFile::remove(In(QStringLiteral("f/b.package"))));
    Cycles.clear();
    Tree.RefreshKeepingSelection();
    EXPECT_EQ(Cycles, QStringList{In(QStringLiteral("f/c.package"))});
}

TEST_F(ContentTree, RefreshOfTheRootOrACollapsedVolumeRebuildsTheRoots) {
    Tree.BuildTreeRoots();
    Tree.Select(Tree.Root());
    Volumes.push_back({Dir.path(), TVolumeType::Network});
    Observer.Events.clear();
    Cycles.clear();
    Tree.RefreshTree();
    EXPECT_EQ(Observer.Events.value(0), QStringLiteral("Reset"));
    EXPECT_EQ(Tree.Selected(), Tree.Root());
    EXPECT_EQ(Tree.Root()->Children.size(), 3u);
    ASSERT_FALSE(Cycles.isEmpty());
    EXPECT_EQ(Cycles.last(), QString());
    EXPECT_FALSE(Busy);

    Tree.Select(Tree.Root()->Children.at(1).get());
    Volumes.erase(Volumes.begin() + 1);
    Observer.Events.clear();
    Tree.RefreshTree();
    EXPECT_EQ(Observer.Events.value(0), QStringLiteral("Reset"));
    EXPECT_EQ(Tree.SelectedPath(), Dir.path());

    Tree.Select(nullptr);
    Observer.Events.clear();
    Cycles.clear();
    Tree.RefreshTree();
    EXPECT_TRUE(Observer.Events.isEmpty());
    EXPECT_TRUE(Cycles.isEmpty());
}

} // namespace
