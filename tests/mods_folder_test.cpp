#include "install/InstallTarget.h"
#include "install/ModsFolder.h"

#include "CaughtMessage.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The user folder's Mods folder of a game whose user folder holds it.
TGameModsFolder UserMods(const QString& mods) {
    QString user = QDir::cleanPath(mods);
    user = user.left(user.lastIndexOf(u'/') + 1);
    return GameModsFolder(TModsTarget::Docs, {user, {}});
}

struct StateCase {
    const char* Name;
    bool Cfg;
    bool CfgIsFolder;
    bool Packages;
    std::vector<const char*> Problems;
};

TEST(ModsFolder, TellsWhatIsMissing) {
    const std::vector<StateCase> cases = {
        {"set up", true, false, true, {}},
        {"empty", false, false, false, {"Resource.cfg is missing", "Packages is missing"}},
        {"no Packages", true, false, false, {"Packages is missing"}},
        {"no Resource.cfg", false, false, true, {"Resource.cfg is missing"}},
        {"Resource.cfg a folder", true, true, true, {"Resource.cfg cannot be read"}},
    };
    for (const StateCase& c : cases) {
        QTemporaryDir dir;
        const QString mods = dir.filePath(QStringLiteral("Mods"));
        QDir().mkpath(mods);
        if (c.Cfg && c.CfgIsFolder)
            QDir().mkpath(mods + QStringLiteral("/Resource.cfg"));
        else if (c.Cfg)
            WriteFile(mods + QStringLiteral("/Resource.cfg"), "Priority 500\r\n");
        if (c.Packages)
            QDir().mkpath(mods + QStringLiteral("/Packages"));
        const TModsFolderState state = CheckModsFolder(UserMods(mods));
        QStringList expected;
        for (const char* problem : c.Problems)
            expected << QString::fromUtf8(problem);
        EXPECT_EQ(ModsFolderProblems(state), expected) << c.Name;
        EXPECT_EQ(state.Ready(), expected.isEmpty()) << c.Name;
    }
}

TEST(ModsFolder, SetsUpAnEmptyUserFolder) {
    QTemporaryDir dir;
    const QString mods = dir.filePath(QStringLiteral("The Sims 3/Mods/"));
    const TModsSetup setup = SetUpModsFolder(UserMods(mods));
    EXPECT_EQ(setup.MadeFolders, (QStringList{mods, mods + QStringLiteral("Packages")}));
    EXPECT_TRUE(setup.WroteResourceCfg);
    EXPECT_FALSE(setup.KeptResourceCfg);
    const QByteArray cfg = ReadFile(mods + QStringLiteral("Resource.cfg"));
    EXPECT_EQ(cfg, StandardResourceCfg());
    EXPECT_TRUE(cfg.startsWith(
        "Priority 500\r\nPackedFile Packages/*.package\r\nPackedFile Packages/*/*.package\r\n"));
    EXPECT_TRUE(cfg.contains("PackedFile Overrides/*.package\r\n"));
    EXPECT_TRUE(CheckModsFolder(UserMods(mods)).Ready());
    // Written beside and renamed: nothing else is left in the folder.
    EXPECT_EQ(InstallRig::FilesBelow(mods), QStringList{QStringLiteral("Resource.cfg")});
    const TModsSetup again = SetUpModsFolder(UserMods(mods));
    EXPECT_TRUE(again.MadeFolders.isEmpty());
    EXPECT_TRUE(again.KeptResourceCfg);
}

TEST(ModsFolder, KeepsTheUsersOwnResourceCfg) {
    QTemporaryDir dir;
    const QString mods = dir.filePath(QStringLiteral("Mods/"));
    const QByteArray own = "Priority 600\nPackedFile Stuff/*.package\n";
    QDir().mkpath(mods);
    ASSERT_TRUE(WriteFile(mods + QStringLiteral("Resource.cfg"), own));
    const TModsSetup setup = SetUpModsFolder(UserMods(mods));
    EXPECT_EQ(setup.MadeFolders, QStringList{mods + QStringLiteral("Packages")});
    EXPECT_FALSE(setup.WroteResourceCfg);
    EXPECT_TRUE(setup.KeptResourceCfg);
    EXPECT_EQ(ReadFile(mods + QStringLiteral("Resource.cfg")), own);
    // A link where Resource.cfg belongs is the user's too, even when it leads nowhere.
    const QString linked = dir.filePath(QStringLiteral("Linked/"));
    QDir().mkpath(linked);
    ASSERT_TRUE(
        QFile::link(dir.filePath(QStringLiteral("nowhere.cfg")), linked + QStringLiteral("Resource.cfg")));
    EXPECT_TRUE(SetUpModsFolder(UserMods(linked)).KeptResourceCfg);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("nowhere.cfg"))));
}

TEST(ModsFolder, AFolderThatCannotBeMadeIsAnError) {
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFile(dir.filePath(QStringLiteral("file")), "x"));
    const QString mods = dir.filePath(QStringLiteral("file/Mods/"));
    EXPECT_EQ(CaughtMessage<EInstallError>([&] { SetUpModsFolder(UserMods(mods)); }),
              QStringLiteral("The folder \"%1\" cannot be made").arg(mods));
}

struct ReadyCase {
    const char* Name;
    TModsTarget Target;
    bool SetUp;
    bool Refused;
};

TEST(ModsFolder, InstallsOnlyIntoAGameModsFolderThatIsSetUp) {
    const std::vector<ReadyCase> cases = {
        {"game's folder set up", TModsTarget::Game, true, false},
        {"game's folder not set up", TModsTarget::Game, false, true},
        {"user folder not set up", TModsTarget::Docs, false, true},
        {"Packages is made by the install", TModsTarget::Game, true, false},
        {"a folder of the user's is never checked", TModsTarget::Folder, false, false},
    };
    for (const ReadyCase& c : cases) {
        QTemporaryDir dir;
        const TGameFolders game{dir.filePath(QStringLiteral("docs/")), dir.filePath(QStringLiteral("game/"))};
        TInstallPlace place;
        place.ModsFolder = ModsFolderFor(c.Target, dir.filePath(QStringLiteral("own")), game);
        place.Game = game;
        place.Target = c.Target;
        if (c.SetUp)
            SetUpModsFolder(GameModsFolderOf(place));
        if (QString::fromUtf8(c.Name).startsWith(u"Packages"))
            QDir(place.ModsFolder).removeRecursively();
        const QString message = CaughtMessage<EModsFolderNotSetUp>([&] { CheckModsFolderReady(place); });
        if (!c.Refused) {
            EXPECT_EQ(message, QStringLiteral("<no error>")) << c.Name;
            continue;
        }
        const bool old = c.Target == TModsTarget::Game;
        EXPECT_EQ(message, QStringLiteral("The game's Mods folder \"%1Mods/\" is not set up (%2 is missing), "
                                          "so the game would not load what is installed there; nothing is "
                                          "installed. \"tarnwick-cli setup-mods\" sets it up.")
                               .arg(old ? game.Install : game.Documents,
                                    old ? QStringLiteral("Resource.cfg of the install folder")
                                        : QStringLiteral("Resource.cfg")))
            << c.Name;
    }
}

struct OldFrameworkCase {
    const char* Name;
    // The install folder's root Resource.cfg; null for none.
    const char* RootCfg;
    bool Ready;
    QStringList Problems;
};

TEST(ModsFolder, TheOldFrameworkLoadsModsPackagesThroughTheInstallFoldersRootResourceCfg) {
    const std::vector<OldFrameworkCase> cases = {
        {"none", nullptr, false, {QStringLiteral("Resource.cfg of the install folder is missing")}},
        {"names Mods/Packages", "Priority 500\nPackedFile Mods/Packages/*.package\n", true, {}},
        {"backslashes and other case", "PackedFile mods\\packages\\*.package\r\n", true, {}},
        {"names only deeper folders",
         "PackedFile Mods/Packages/*/*.package\n",
         false,
         {QStringLiteral("Resource.cfg of the install folder does not load Mods/Packages")}},
        {"the user folder's lines",
         "PackedFile Packages/*.package\n",
         false,
         {QStringLiteral("Resource.cfg of the install folder does not load Mods/Packages")}},
    };
    for (const OldFrameworkCase& c : cases) {
        QTemporaryDir dir;
        const TGameFolders game{dir.filePath(QStringLiteral("docs/")), dir.filePath(QStringLiteral("game/"))};
        QDir().mkpath(game.Install + QStringLiteral("Mods/Packages"));
        // A Resource.cfg inside Mods is what the old framework never reads.
        WriteFile(game.Install + QStringLiteral("Mods/Resource.cfg"), StandardResourceCfg());
        if (c.RootCfg)
            WriteFile(game.Install + QStringLiteral("Resource.cfg"), c.RootCfg);
        const TGameModsFolder mods = GameModsFolder(TModsTarget::Game, game);
        EXPECT_EQ(mods.Mods, game.Install + QStringLiteral("Mods/")) << c.Name;
        EXPECT_EQ(mods.ResourceCfg, game.Install + QStringLiteral("Resource.cfg")) << c.Name;
        const TModsFolderState state = CheckModsFolder(mods);
        EXPECT_EQ(state.Ready(), c.Ready) << c.Name;
        EXPECT_EQ(ModsFolderProblems(state), c.Problems) << c.Name;
    }
}

TEST(ModsFolder, SetsUpTheOldFrameworkWithARootResourceCfgNamingModsPackages) {
    QTemporaryDir dir;
    const TGameFolders game{dir.filePath(QStringLiteral("docs/")), dir.filePath(QStringLiteral("game/"))};
    QDir().mkpath(game.Install);
    const TModsSetup setup = SetUpModsFolder(GameModsFolder(TModsTarget::Game, game));
    EXPECT_EQ(setup.MadeFolders, (QStringList{game.Install + QStringLiteral("Mods/"),
                                              game.Install + QStringLiteral("Mods/Packages")}));
    EXPECT_TRUE(setup.WroteResourceCfg);
    const QByteArray cfg = ReadFile(game.Install + QStringLiteral("Resource.cfg"));
    EXPECT_EQ(cfg, StandardResourceCfg(QStringLiteral("Mods/")));
    EXPECT_TRUE(cfg.startsWith("Priority 500\r\nPackedFile Mods/Packages/*.package\r\n"));
    EXPECT_TRUE(cfg.contains("PackedFile Mods/Overrides/*.package\r\n"));
    EXPECT_FALSE(QFileInfo::exists(game.Install + QStringLiteral("Mods/Resource.cfg")));
    EXPECT_TRUE(CheckModsFolder(GameModsFolder(TModsTarget::Game, game)).Ready());
    // The user folder is untouched.
    EXPECT_FALSE(QFileInfo::exists(game.Documents));
}

TEST(ModsFolder, ALinkSetsUpOnlyOneOfTheGamesModsFolders) {
    const TGameFolders game{QStringLiteral("/u/The Sims 3/"), QStringLiteral("/g/The Sims 3/")};
    EXPECT_EQ(GameModsFolderAt(QStringLiteral("/u/The Sims 3/Mods"), game).Target, TModsTarget::Docs);
    EXPECT_EQ(GameModsFolderAt(QStringLiteral("/g/The Sims 3/Mods/"), game).Target, TModsTarget::Game);
    for (const char* other : {"/u/The Sims 3/", "/u/The Sims 3/Mods/../../x/Mods", "/tmp/Mods", ""})
        EXPECT_TRUE(GameModsFolderAt(QString::fromUtf8(other), game).IsEmpty()) << other;
    EXPECT_TRUE(GameModsFolderAt(QStringLiteral("/u/The Sims 3/Mods"), {}).IsEmpty());
}

} // namespace
