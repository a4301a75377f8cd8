#include "install/ModsFolder.h"

#include "CliRunner.h"
#include "FakeHome.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QString Install = QStringLiteral("home/.wine/drive_c/Program Files/EA/The Sims 3");
const QString Docs = QStringLiteral("home/.wine/drive_c/users/alice/Documents/Electronic Arts/The Sims 3");

// The game in ~/.wine, its Mods folders not set up, and a Lutris game whose prefix is gone.
class CliGame : public ::testing::Test {
protected:
    CliGame() {
        Home.MakePrefix(QStringLiteral("home/.wine"), QStringLiteral("C:\\Program Files\\EA\\The Sims 3"));
        Home.MakeDir(Install);
        Home.MakeDir(Docs);
        Home.WriteFile(QStringLiteral("home/.config/lutris/games/old.yml"),
                       "game:\n  prefix: " + Home.Path(QStringLiteral("gone")).toUtf8() + '\n');
    }

    CliResult Cli(const QStringList& args) const { return RunCli(args, Home.ProcessEnvironment()); }
    // Installs a package from a folder of its own, as the player does.
    CliResult InstallChair() const {
        QTemporaryDir source;
        const QString package = source.filePath(QStringLiteral("chair.package"));
        EXPECT_TRUE(WriteFile(package, ChairPackage()));
        return Cli({QStringLiteral("install"), package});
    }
    static QStringList Lines(const CliResult& r) {
        return QString::fromUtf8(r.Out).split(u'\n', Qt::SkipEmptyParts);
    }
    // The user folder's Mods folder, and the install folder's of the old framework.
    QString Mods() const { return Home.Path(Docs) + QStringLiteral("/Mods/"); }
    QString OldMods() const { return Home.RealPath(Install) + QStringLiteral("/Mods/"); }
    // The shipped settings with the install target of an earlier first start.
    void StoreTarget(const QByteArray& target) const {
        QByteArray config = ReadFile(QStringLiteral(TARNWICK_SOURCE_DIR "/data/config.ini"));
        config.replace("ModsDir=\"docs\"", QByteArray("ModsDir=\"" + target + '"'));
        Home.WriteFile(QStringLiteral("home/.local/share/Brackwater/Tarnwick/data/config.ini"), config);
    }

    FakeHome Home;
};

TEST_F(CliGame, FoldersExplainsEveryPlaceLookedAt) {
    const CliResult r = Cli({QStringLiteral("folders"), QStringLiteral("--explain")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QString gone = Home.Path(QStringLiteral("gone"));
    const QString lutrisFile = Home.Path(QStringLiteral("home/.config/lutris/games/old.yml"));
    const QString wine = Home.Path(QStringLiteral("home/.wine"));
    const QStringList expected = {
        QStringLiteral("looked at Lutris: \"%1\" (named in \"%2\"): no folder there").arg(gone, lutrisFile),
        QStringLiteral(
            "looked at ~/.wine: \"%1\": the game is installed in \"%2/\"; user folder \"%3/\" - chosen")
            .arg(wine, Home.RealPath(Install), Home.Path(Docs)),
        QStringLiteral("user folder: ") + Home.Path(Docs) + u'/',
        QStringLiteral("install folder: ") + Home.RealPath(Install) + u'/',
        QStringLiteral("wine prefix: ") + wine + u'/',
        QStringLiteral("game version: (not found)"),
        QStringLiteral("packs: (none)"),
        QStringLiteral("mods folder: ") + Mods() +
            QStringLiteral(": not set up: Resource.cfg is missing, Packages is missing"),
    };
    EXPECT_EQ(Lines(r), expected);
}

// The prefix chosen in the options wins over the game in ~/.wine.
TEST_F(CliGame, FoldersTakesThePrefixChosenInTheOptions) {
    Home.MakePrefix(QStringLiteral("chosen"));
    Home.WriteFile(QStringLiteral("home/.local/share/Brackwater/Tarnwick/data/config.ini"),
                   "[Common]\r\nWinePrefix=\"" + Home.Path(QStringLiteral("chosen")).toUtf8() + "\"\r\n");
    const CliResult r = Cli({QStringLiteral("folders"), QStringLiteral("--explain")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QStringList lines = Lines(r);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral(
                            "looked at option: \"%1\": the game is not registered in its system.reg - chosen")
                            .arg(Home.Path(QStringLiteral("chosen"))));
    EXPECT_TRUE(lines.contains(QStringLiteral("install folder: (not found)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("wine prefix: ") + Home.Path(QStringLiteral("chosen/"))));
}

TEST_F(CliGame, InstallRefusesAModsFolderThatIsNotSetUpUntilSetupMods) {
    const CliResult refused = InstallChair();
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(
        QString::fromUtf8(refused.Out)
            .contains(QStringLiteral("The game's Mods folder \"%1\" is not set up (Resource.cfg is missing)")
                          .arg(Mods())))
        << refused.Out.toStdString();
    EXPECT_TRUE(InstallRig::FilesBelow(Home.Path(Docs)).isEmpty());

    const CliResult setup = Cli({QStringLiteral("setup-mods")});
    ASSERT_EQ(setup.ExitCode, 0) << setup.Err.toStdString();
    EXPECT_EQ(Lines(setup), (QStringList{QStringLiteral("made ") + Mods(),
                                         QStringLiteral("made ") + Mods() + QStringLiteral("Packages"),
                                         QStringLiteral("wrote ") + Mods() + QStringLiteral("Resource.cfg"),
                                         Mods() + QStringLiteral(": ready")}));
    EXPECT_EQ(ReadFile(Mods() + QStringLiteral("Resource.cfg")), StandardResourceCfg());

    const CliResult installed = InstallChair();
    EXPECT_EQ(installed.ExitCode, 0) << installed.Out.toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(Mods() + QStringLiteral("Packages")).size(), 1);
}

TEST_F(CliGame, SetupModsKeepsAResourceCfgThatIsThere) {
    const QString mods = Home.Path(Docs) + QStringLiteral("/Mods/");
    Home.WriteFile(Docs + QStringLiteral("/Mods/Resource.cfg"), "Priority 700\n");
    const CliResult r = Cli({QStringLiteral("setup-mods"), QStringLiteral("--in"), QStringLiteral("docs")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_EQ(Lines(r), (QStringList{QStringLiteral("made ") + mods + QStringLiteral("Packages"),
                                     QStringLiteral("kept ") + mods +
                                         QStringLiteral("Resource.cfg: it was there, and is never replaced"),
                                     mods + QStringLiteral(": ready")}));
    EXPECT_EQ(ReadFile(mods + QStringLiteral("Resource.cfg")), QByteArray("Priority 700\n"));
    EXPECT_EQ(
        Cli({QStringLiteral("setup-mods"), QStringLiteral("--in"), QStringLiteral("elsewhere")}).ExitCode, 2);
}

TEST_F(CliGame, FoldersNamesTheVersionAndPacksAndWhenInstallsGoWhereTheGameDoesNotLook) {
    Home.WriteFile(Install + QStringLiteral("/Game/Bin/skuversion.txt"), "GameVersion = 1.67.2.024002\r\n");
    Home.WriteFile(Install + QStringLiteral("/EP3/Game/Bin/skuversion.txt"), "GameVersion = 4.12.3.001\r\n");
    Home.MakeDir(Install + QStringLiteral("/SP1/Game/Bin"));
    StoreTarget("game");
    const QStringList lines = Lines(Cli({QStringLiteral("folders"), QStringLiteral("--explain")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("game version: 1.67.2.024002")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("packs: EP3 Late Night (4.12.3.001), SP1 High-End Loft Stuff")));
    EXPECT_EQ(lines.value(lines.size() - 1),
              QStringLiteral("mods folder: ") + OldMods() +
                  QStringLiteral(
                      ": not set up: Resource.cfg of the install folder is missing, Packages is missing "
                      "(the install folder's, the old framework; this game loads custom content from the "
                      "user folder's Mods)"));
}

TEST_F(CliGame, SetupModsTouchesTheInstallFolderOnlyWhenAskedAndThenWritesTheOldRootResourceCfg) {
    StoreTarget("game");
    const CliResult user = Cli({QStringLiteral("setup-mods")});
    ASSERT_EQ(user.ExitCode, 0) << user.Err.toStdString();
    EXPECT_EQ(Lines(user).value(3), Mods() + QStringLiteral(": ready"));
    EXPECT_TRUE(Lines(user).value(4).startsWith(
        QStringLiteral("note: installs still go to the install folder's Mods")));
    EXPECT_TRUE(InstallRig::FilesBelow(Home.Path(Install)).isEmpty());

    const CliResult old = Cli({QStringLiteral("setup-mods"), QStringLiteral("--in"), QStringLiteral("game")});
    ASSERT_EQ(old.ExitCode, 0) << old.Err.toStdString();
    const QString root = Home.RealPath(Install) + QStringLiteral("/Resource.cfg");
    EXPECT_EQ(Lines(old),
              (QStringList{QStringLiteral("made ") + OldMods(),
                           QStringLiteral("made ") + OldMods() + QStringLiteral("Packages"),
                           QStringLiteral("wrote ") + root, OldMods() + QStringLiteral(": ready")}));
    EXPECT_EQ(ReadFile(root), StandardResourceCfg(QStringLiteral("Mods/")));
    EXPECT_FALSE(QFileInfo::exists(OldMods() + QStringLiteral("Resource.cfg")));

    const CliResult installed = InstallChair();
    EXPECT_EQ(installed.ExitCode, 0) << installed.Out.toStdString() << installed.Err.toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(OldMods() + QStringLiteral("Packages")).size(), 1);
}

TEST_F(CliGame, AnInstallFolderModsWithoutTheRootResourceCfgIsRefused) {
    StoreTarget("game");
    // The user folder's layout inside the install folder: the old framework never reads it.
    Home.WriteFile(Install + QStringLiteral("/Mods/Resource.cfg"), StandardResourceCfg());
    const CliResult refused = InstallChair();
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(
        QString::fromUtf8(refused.Out)
            .contains(QStringLiteral("is not set up (Resource.cfg of the install folder is missing)")))
        << refused.Out.toStdString();
}

} // namespace
