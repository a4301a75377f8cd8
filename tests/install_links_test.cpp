// Writes and deletions below the install folders never go through a symbolic link.
#include "install/BundleInstall.h"
#include "install/PackageInstall.h"
#include "install/PackedFiles.h"

#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString World = QStringLiteral("world");

class InstallLinksTest : public ::testing::Test {
protected:
    InstallLinksTest() {
        Chair = ChairPackage();
        ChairFile = Rig.Put(QStringLiteral("chair.package"), Chair);
        EXPECT_TRUE(WriteFile(Outside.filePath(QStringLiteral("precious.txt")), "precious"));
    }
    // Makes a link at the place (with its folders) pointing to the target.
    static void Link(const QString& target, const QString& place) {
        QDir().mkpath(QFileInfo(place).path());
        ASSERT_TRUE(QFile::link(target, place)) << place.toStdString();
    }
    QString Precious() const { return Outside.filePath(QStringLiteral("precious.txt")); }
    QString ChairTarget() const {
        return Rig.ModsFolder() + QStringLiteral("Objects/Comfort/") + HashName(Chair) +
               QStringLiteral(".package");
    }
    void Run(TInstallMode mode) {
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        InstallPackage(context, ChairFile, mode);
    }
    QString Log() const { return Rig.Rig.LogLines().join(u'\n'); }
    // Every file outside, as name and content.
    QStringList OutsideFiles() const {
        QStringList files;
        for (const QString& name : InstallRig::FilesBelow(Outside.path()))
            files << name + u'=' + QString::fromUtf8(ReadFile(Outside.filePath(name)));
        return files;
    }

    InstallRig Rig;
    QTemporaryDir Outside;
    QByteArray Chair;
    QString ChairFile;
};

// A link named like the file a package installs to: the file it points to keeps its
// bytes, for every mode.
TEST_F(InstallLinksTest, ALinkAtTheTargetIsNeitherWrittenNorRemoved) {
    Link(Precious(), ChairTarget());
    for (TInstallMode mode : {TInstallMode::Install, TInstallMode::Toggle, TInstallMode::Uninstall}) {
        SCOPED_TRACE(int(mode));
        Run(mode);
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
        EXPECT_TRUE(Log().contains(QStringLiteral("EInstallLinkError"))) << Log().toStdString();
        EXPECT_EQ(OutsideFiles(), QStringList{QStringLiteral("precious.txt=precious")});
        EXPECT_TRUE(QFileInfo(ChairTarget()).isSymLink());
    }
}

// A rule's sub-folder (or a folder above it) that is a link to another place: nothing
// is written there, and a file there named like the installed copy is not removed.
TEST_F(InstallLinksTest, ARuleFolderThatIsALinkReceivesNothing) {
    for (const QString& linked : {QStringLiteral("Objects/Comfort"), QStringLiteral("Objects")}) {
        SCOPED_TRACE(linked.toStdString());
        QDir(Rig.ModsFolder()).removeRecursively();
        Link(Outside.path(), Rig.ModsFolder() + linked);
        Run(TInstallMode::Install);
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
        EXPECT_EQ(OutsideFiles(), QStringList{QStringLiteral("precious.txt=precious")});

        const QString lookalike =
            Outside.filePath((linked == QStringLiteral("Objects") ? QStringLiteral("Comfort/") : QString()) +
                             HashName(Chair) + QStringLiteral(".package"));
        QDir().mkpath(QFileInfo(lookalike).path());
        ASSERT_TRUE(WriteFile(lookalike, "not installed here"));
        for (TInstallMode mode : {TInstallMode::Uninstall, TInstallMode::Toggle}) {
            Run(mode);
            EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
            EXPECT_EQ(ReadFile(lookalike), QByteArray("not installed here"));
        }
        QFile::remove(lookalike);
        QDir(Outside.filePath(QStringLiteral("Comfort"))).removeRecursively();
    }
}

// The game's user folder for lots, the "LUMO" folder and the Worlds folder are guarded the
// same way.
TEST_F(InstallLinksTest, LotsWorldsAndPackedFilesKeepOutOfLinks) {
    const QByteArray lot = LotPackage();
    const QString lotFile = Rig.Put(QStringLiteral("house.package"), lot);
    Link(Outside.path(), Rig.DocsFolder() + QStringLiteral("Library"));
    Rig.StartCommand();
    TInstallContext context = Rig.Context();
    InstallPackage(context, lotFile, TInstallMode::Install);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);

    Link(Precious(), Rig.WorldsFolder() + QStringLiteral("Riverview.world"));
    const QString world = Rig.Put(
        QStringLiteral("world.sims3pack"),
        BuildBundle(QStringLiteral("w"), {}, {{QStringLiteral("Riverview.package"), WorldPackage(), World}}));
    Rig.StartCommand();
    InstallSims3Pack(context, world);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    UninstallSims3Pack(context, world);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 2);
    EXPECT_TRUE(QFileInfo(Rig.WorldsFolder() + QStringLiteral("Riverview.world")).isSymLink());

    QFile::remove(Rig.WorldsFolder() + QStringLiteral("Riverview.world"));
    Link(Outside.path(), Rig.ModsFolder() + QStringLiteral("LUMO"));
    Rig.StartCommand();
    InstallSims3Pack(context, world);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    EXPECT_FALSE(QFileInfo::exists(Rig.WorldsFolder() + QStringLiteral("Riverview.world")));

    Rig.Rig.App->Options.SetUseInstRules(false);
    const QString chairs =
        Rig.Put(QStringLiteral("chairs.sims3pack"),
                BuildBundle(QStringLiteral("c"), {}, {{QStringLiteral("c.package"), Chair, {}}}));
    Rig.StartCommand();
    TInstallContext withoutRules = Rig.Context();
    InstallPackedFile(withoutRules, chairs, QStringLiteral("c.package"));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    EXPECT_EQ(OutsideFiles(), QStringList{QStringLiteral("precious.txt=precious")});
}

// Extracting into a folder does not write through a link named like a file it writes.
TEST_F(InstallLinksTest, ExtractDoesNotWriteThroughALink) {
    const QString out = Rig.Source.filePath(QStringLiteral("out"));
    Link(Precious(), out + u'/' + HashName(Chair) + QStringLiteral(".package"));
    const QString bundle =
        Rig.Put(QStringLiteral("chairs.sims3pack"),
                BuildBundle(QStringLiteral("c"), {}, {{QStringLiteral("c.package"), Chair, {}}}));
    Rig.Rig.Window.SaveFolder = out;
    Rig.StartCommand();
    TInstallContext context = Rig.Context();
    ExtractSims3Pack(context, bundle);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    EXPECT_EQ(OutsideFiles(), QStringList{QStringLiteral("precious.txt=precious")});
}

// The install folder itself may be a link (a Mods folder kept on another disk): what is
// below it is written as usual.
TEST_F(InstallLinksTest, TheInstallFolderItselfMayBeALink) {
    const QString mods = Rig.ModsFolder();
    ASSERT_TRUE(QDir(mods).removeRecursively() || !QFileInfo::exists(mods));
    QString withoutSlash = mods;
    withoutSlash.chop(1);
    Link(Outside.path(), withoutSlash);
    Run(TInstallMode::Install);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0) << Log().toStdString();
    EXPECT_EQ(ReadFile(Outside.filePath(QStringLiteral("Objects/Comfort/") + HashName(Chair) +
                                        QStringLiteral(".package"))),
              Chair);
    Run(TInstallMode::Uninstall);
    EXPECT_EQ(OutsideFiles(), QStringList{QStringLiteral("precious.txt=precious")});
}

} // namespace
