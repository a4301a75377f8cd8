// Install replaces and uninstall removes only files this program put there; names from a
// bundle that cannot be file names are refused.
#include "install/BundleInstall.h"
#include "install/InstallLedger.h"
#include "settings/WorkFolder.h"

#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

const QString World = QStringLiteral("world");

class InstallOwnershipTest : public ::testing::Test {
protected:
    QString WorldBundle(const QString& packedName) const {
        return Rig.Put(QStringLiteral("world.sims3pack"),
                       BuildBundle(QStringLiteral("w"), {}, {{packedName, WorldPackage(), World}}));
    }
    void Install(const QString& bundle) {
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        InstallSims3Pack(context, bundle);
    }
    void Uninstall(const QString& bundle) {
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        UninstallSims3Pack(context, bundle);
    }
    QString Log() const { return Rig.Rig.LogLines().join(u'\n'); }
    QString WorldFile(const QString& name) const {
        return Rig.WorldsFolder() + name + QStringLiteral(".world");
    }
    QString StringsFile(const QString& name) const {
        return Rig.ModsFolder() + QStringLiteral("LUMO/") + name + QStringLiteral(".package");
    }

    InstallRig Rig;
};

// A world named like one the game ships: the game's file is neither replaced on install
// nor deleted on uninstall, and the log says why.
TEST_F(InstallOwnershipTest, TheGamesOwnWorldIsNeverReplacedOrRemoved) {
    ASSERT_TRUE(WriteFile(WorldFile(QStringLiteral("Riverview")), "the game's world"));
    const QString bundle = WorldBundle(QStringLiteral("Riverview.package"));
    Install(bundle);
    EXPECT_EQ(ReadFile(WorldFile(QStringLiteral("Riverview"))), QByteArray("the game's world"));
    EXPECT_FALSE(QFileInfo::exists(StringsFile(QStringLiteral("Riverview"))));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    EXPECT_TRUE(Log().contains(QStringLiteral("EInstallForeignFileError"))) << Log().toStdString();

    Uninstall(bundle);
    EXPECT_EQ(ReadFile(WorldFile(QStringLiteral("Riverview"))), QByteArray("the game's world"));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    EXPECT_TRUE(Log().contains(QStringLiteral("EInstallForeignFileError"))) << Log().toStdString();
}

// The string package of a world is no more this program's than the world: a file of the
// same name already in "LUMO/" stays, and so does the world's place.
TEST_F(InstallOwnershipTest, AForeignStringPackageKeepsTheWorldOut) {
    ASSERT_TRUE(QDir().mkpath(Rig.ModsFolder() + QStringLiteral("LUMO")));
    ASSERT_TRUE(WriteFile(StringsFile(QStringLiteral("Sunset")), "someone's strings"));
    Install(WorldBundle(QStringLiteral("Sunset.package")));
    EXPECT_EQ(ReadFile(StringsFile(QStringLiteral("Sunset"))), QByteArray("someone's strings"));
    EXPECT_FALSE(QFileInfo::exists(WorldFile(QStringLiteral("Sunset"))));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
}

// What this program installed it may replace and remove, also in a later run, which finds
// the record in the working folder.
TEST_F(InstallOwnershipTest, ItsOwnWorldIsReplacedAndRemovedInALaterRun) {
    const QString bundle = WorldBundle(QStringLiteral("Worlds/Dawn.package"));
    Install(bundle);
    ASSERT_EQ(Rig.Rig.Log().ErrorsCount, 0) << Log().toStdString();
    ASSERT_TRUE(QFileInfo::exists(WorldFile(QStringLiteral("Dawn"))));
    EXPECT_TRUE(TInstallLedger(WorkFolder()).Holds(WorldFile(QStringLiteral("Dawn"))));
    EXPECT_TRUE(TInstallLedger(WorkFolder()).Holds(StringsFile(QStringLiteral("Dawn"))));
    ASSERT_TRUE(WriteFile(WorldFile(QStringLiteral("Dawn")), "changed since"));

    Rig.Rig.App.reset();
    Rig.Rig.App = std::make_unique<TApplication>(Rig.Rig.Window);
    const TGameFolders game = Rig.Game;
    Rig.Rig.App->FindGameFolders = [game] { return game; };
    Install(bundle);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0) << Log().toStdString();
    EXPECT_EQ(EntryTypes(ReadFile(WorldFile(QStringLiteral("Dawn")))).size(), 3u);
    Uninstall(bundle);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0) << Log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(WorldFile(QStringLiteral("Dawn"))));
    EXPECT_FALSE(QFileInfo::exists(StringsFile(QStringLiteral("Dawn"))));
    EXPECT_FALSE(TInstallLedger(WorkFolder()).Holds(WorldFile(QStringLiteral("Dawn"))));

    // Once removed, a file put there by someone else is theirs.
    ASSERT_TRUE(WriteFile(WorldFile(QStringLiteral("Dawn")), "someone's world"));
    Uninstall(bundle);
    EXPECT_EQ(ReadFile(WorldFile(QStringLiteral("Dawn"))), QByteArray("someone's world"));
}

// Uninstalling removes the half that is this program's and reports the other.
TEST_F(InstallOwnershipTest, UninstallRemovesItsOwnHalfAndReportsTheOther) {
    const QString bundle = WorldBundle(QStringLiteral("Dusk.package"));
    Install(bundle);
    ASSERT_TRUE(QFile::remove(WorldFile(QStringLiteral("Dusk"))));
    TInstallLedger ledger(WorkFolder());
    ledger.Remove(WorldFile(QStringLiteral("Dusk")));
    ledger.Save();
    ASSERT_TRUE(WriteFile(WorldFile(QStringLiteral("Dusk")), "someone's world"));
    Uninstall(bundle);
    EXPECT_FALSE(QFileInfo::exists(StringsFile(QStringLiteral("Dusk"))));
    EXPECT_EQ(ReadFile(WorldFile(QStringLiteral("Dusk"))), QByteArray("someone's world"));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
}

// Packed names whose world name cannot be a file name in the game's folders.
TEST_F(InstallOwnershipTest, OddWorldNamesAreRefused) {
    const char* const names[] = {
        ".package",          "Worlds/.package", "..package",      ".hidden.package",
        "CON.package",       "lpt1.package",    "nul.x.package",  "a\177b.package",
        "tab\there.package", "dot..package",    "blank .package", "a|b.package",
        "a*b.package",       "a?b.package",     "a\"b.package",   "a<b>.package",
    };
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString bundle = WorldBundle(QString::fromUtf8(name));
        Install(bundle);
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
        EXPECT_TRUE(Log().contains(QStringLiteral("EInstallNameError"))) << Log().toStdString();
        EXPECT_TRUE(InstallRig::FilesBelow(Rig.WorldsFolder()).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(Rig.ModsFolder()));
        Uninstall(bundle);
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);

        const QString out = Rig.Source.filePath(QStringLiteral("out"));
        Rig.Rig.Window.SaveFolder = out;
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        ExtractSims3Pack(context, bundle);
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
        EXPECT_TRUE(InstallRig::FilesBelow(out).isEmpty());
    }
}

} // namespace
