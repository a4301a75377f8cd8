#include "base/Format.h"
#include "install/BundleInstall.h"
#include "install/ChangePlan.h"
#include "install/PackedFiles.h"

#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"

#include "status/OperationLog.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace ResourceType;

const QString World = QStringLiteral("world");

class InstallBundleTest : public ::testing::Test {
protected:
    QString PutBundle(const QString& name, const std::vector<BundleFileFixture>& files) const {
        return Rig.Put(name, BuildBundle(QStringLiteral("Bundle"), {}, files));
    }
    // Runs an operation as a command link does.
    template <typename Operation>
    void Run(Operation operation) {
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        operation(context);
    }
    QStringList InstalledMods() const { return InstallRig::FilesBelow(Rig.ModsFolder()); }
    QStringList InstalledWorlds() const { return InstallRig::FilesBelow(Rig.WorldsFolder()); }
    static QString Chair(const QByteArray& package) {
        return QStringLiteral("Objects/Comfort/") + HashName(package) + QStringLiteral(".package");
    }
    qsizetype LogLinesWith(const QString& text) const { return Rig.Rig.LogLines().filter(text).size(); }
    const TOperationLog& Log() { return Rig.Rig.Log(); }

    InstallRig Rig;
};

TEST_F(InstallBundleTest, ManyPackagedFilesAtOnePayloadInstallOneFileReadStraightFromTheBundle) {
    const QByteArray chair = ChairPackage(1);
    const QString bundle = Rig.Put(QStringLiteral("shared.sims3pack"),
                                   BuildSharedDataBundle(QStringLiteral("chair.package"), chair, 50));
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(InstalledMods(), QStringList{Chair(chair)});
    EXPECT_EQ(ReadFile(Rig.ModsFolder() + Chair(chair)), chair);
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_EQ(Rig.Rig.Window.ProgressMaximum[0], 50);
    EXPECT_FALSE(Rig.Rig.App->DBPF2Decoder.IsOpen());
}

TEST_F(InstallBundleTest, InstallsEachPackageAndUninstallsThemAgain) {
    const QByteArray first = ChairPackage(1);
    const QByteArray second = ChairPackage(2);
    const QString bundle = PutBundle(QStringLiteral("two chairs.sims3pack"),
                                     {{QStringLiteral("first.package"), first, QStringLiteral("Object")},
                                      {QStringLiteral("icon.png"), QByteArray("png"), {}},
                                      {QStringLiteral("second.PACKAGE"), second, QStringLiteral("Object")}});
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(InstalledMods(), (Sorted(QStringList{Chair(first), Chair(second)})));
    EXPECT_EQ(ReadFile(Rig.ModsFolder() + Chair(second)), second);
    EXPECT_EQ(Log().FilesCount, 1);
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_EQ(Rig.Rig.Window.ProgressMaximum[0], 3);
    EXPECT_EQ(Rig.Rig.Window.ProgressPosition[0], 0);
    EXPECT_FALSE(Rig.Rig.App->DBPF2Decoder.IsOpen());
    EXPECT_EQ(Rig.Rig.App->S3PackDecoder.FCount, 0);

    Run([&](TInstallContext& c) { UninstallSims3Pack(c, bundle); });
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_EQ(Log().ErrorsCount, 0);
}

TEST_F(InstallBundleTest, AWorldIsSplitIntoTheWorldsFolderAndItsStringTables) {
    const QByteArray world = WorldPackage();
    const QByteArray chair = ChairPackage();
    const QString bundle = PutBundle(QStringLiteral("riverview.sims3pack"),
                                     {{QStringLiteral("Worlds\\Riverview.package"), world, World},
                                      {QStringLiteral("chair.package"), chair, {}}});
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(Log().ErrorsCount, 0) << Rig.Rig.LogLines().join(u'\n').toStdString();
    EXPECT_EQ(InstalledWorlds(), QStringList{QStringLiteral("Riverview.world")});
    EXPECT_EQ(InstalledMods(), Sorted({Chair(chair), QStringLiteral("LUMO/Riverview.package")}));

    const QByteArray worldFile = ReadFile(Rig.WorldsFolder() + QStringLiteral("Riverview.world"));
    const QByteArray stringsFile = ReadFile(Rig.ModsFolder() + QStringLiteral("LUMO/Riverview.package"));
    EXPECT_EQ(EntryTypes(worldFile), (std::vector<quint32>{0x0A1B2C3D, OBJD, LDES}));
    EXPECT_EQ(EntryTypes(stringsFile), (std::vector<quint32>{STBL, STBL}));
    EXPECT_EQ(EntryData(worldFile, 0), EntryData(world, 0));
    EXPECT_EQ(EntryData(worldFile, 2), EntryData(world, 4));
    EXPECT_EQ(EntryData(stringsFile, 1), EntryData(world, 3));

    // Uninstalling does not read the world: a bundle whose world is not even a package
    // removes both files.
    const QString other = PutBundle(QStringLiteral("riverview again.sims3pack"),
                                    {{QStringLiteral("Riverview.package"), QByteArray(50, 'x'), World}});
    Run([&](TInstallContext& c) { UninstallSims3Pack(c, other); });
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_TRUE(InstalledWorlds().isEmpty());
    EXPECT_EQ(InstalledMods(), QStringList{Chair(chair)});
}

// A world packed under a name other than ".package" is passed over by each operation with
// an error naming it and a skip in the plan; the rest of the bundle goes on.
TEST_F(InstallBundleTest, AWorldNotPackedAsAPackageIsPassedOverWithAnError) {
    const QByteArray chair = ChairPackage();
    const QString bundle = PutBundle(QStringLiteral("riverview.sims3pack"),
                                     {{QStringLiteral("Worlds\\Riverview.world"), WorldPackage(), World},
                                      {QStringLiteral("chair.package"), chair, {}}});
    const QString out = Rig.Source.filePath(QStringLiteral("out"));
    Rig.Rig.Window.SaveFolder = out;
    struct Case {
        const char* Name;
        void (*Operation)(TInstallContext&, const QString&);
        QStringList Mods;
        QStringList Extracted;
    };
    const Case cases[] = {
        {"install", InstallSims3Pack, {Chair(chair)}, {}},
        {"uninstall", UninstallSims3Pack, {}, {}},
        {"extract", ExtractSims3Pack, {}, {HashName(chair) + QStringLiteral(".package")}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        Rig.StartCommand();
        TInstallContext context = Rig.Context();
        test.Operation(context, bundle);
        EXPECT_EQ(Log().ErrorsCount, 1) << Rig.Rig.LogLines().join(u'\n').toStdString();
        EXPECT_EQ(LogLinesWith(QStringLiteral("Riverview.world failed with EInstallBundleError: The world")),
                  1)
            << Rig.Rig.LogLines().join(u'\n').toStdString();
        ASSERT_TRUE(context.Plan);
        const std::vector<TPlannedChange>& changes = context.Plan->Changes();
        EXPECT_EQ(std::count_if(changes.begin(), changes.end(),
                                [&](const TPlannedChange& change) {
                                    return change.Kind == TChangeKind::Skip &&
                                           change.Source ==
                                               bundle + QStringLiteral("::Worlds\\Riverview.world");
                                }),
                  1);
        EXPECT_EQ(InstalledMods(), test.Mods);
        EXPECT_EQ(InstallRig::FilesBelow(out), test.Extracted);
        EXPECT_TRUE(InstalledWorlds().isEmpty());
    }
}

// The two files of a world are written whole or not at all: without the Worlds folder
// the string package installed before keeps its content.
TEST_F(InstallBundleTest, AWorldThatCannotBeWrittenLeavesBothFilesAsTheyWere) {
    const QString strings = Rig.ModsFolder() + QStringLiteral("LUMO/Riverview.package");
    const QString bundle = PutBundle(QStringLiteral("riverview.sims3pack"),
                                     {{QStringLiteral("Riverview.package"), WorldPackage(), World}});
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    ASSERT_EQ(Log().ErrorsCount, 0);
    ASSERT_TRUE(WriteFile(strings, "old strings"));
    ASSERT_TRUE(QDir(Rig.WorldsFolder()).removeRecursively());
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(LogLinesWith(bundle + QStringLiteral("::Riverview.package")), 1)
        << Rig.Rig.LogLines().join(u'\n').toStdString();
    EXPECT_EQ(ReadFile(strings), QByteArray("old strings"));
    EXPECT_EQ(InstalledMods(), QStringList{QStringLiteral("LUMO/Riverview.package")});
    EXPECT_FALSE(QFileInfo::exists(Rig.WorldsFolder()));
}

TEST_F(InstallBundleTest, AWorldWithoutTheGameFailsWithALogLineAndWritesNothing) {
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    Rig.Rig.App->Options.SetModsDir(TModsTarget::Folder, Rig.Source.filePath(QStringLiteral("mods")));
    Rig.Rig.App->FindGameFolders = [] { return TGameFolders{}; };
    const QString bundle = PutBundle(QStringLiteral("riverview.sims3pack"),
                                     {{QStringLiteral("Riverview.package"), WorldPackage(), World}});
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(LogLinesWith(QStringLiteral("EInstallFolderUnknown")), 1);
    EXPECT_FALSE(QFileInfo::exists(Rig.Source.filePath(QStringLiteral("mods"))));
    EXPECT_TRUE(InstallRig::FilesBelow(current.path()).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/GameData")));
    QDir::setCurrent(previous);
}

// Folder parts and ".." in a packed name are no way out of the target folders.
TEST_F(InstallBundleTest, AWorldNameWithFolderPartsStaysInTheTargetFolders) {
    const QString bundle =
        PutBundle(QStringLiteral("sneaky.sims3pack"),
                  {{QStringLiteral("..\\..\\..\\..\\Sunset.package"), WorldPackage(), World},
                   {QStringLiteral("../../../../Dawn.package"), WorldPackage(), World},
                   {QStringLiteral("C:..\\Dusk.package"), WorldPackage(), World}});
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_EQ(InstalledWorlds(), (QStringList{QStringLiteral("Dawn.world"), QStringLiteral("Dusk.world"),
                                              QStringLiteral("Sunset.world")}));
    EXPECT_EQ(InstalledMods(),
              (QStringList{QStringLiteral("LUMO/Dawn.package"), QStringLiteral("LUMO/Dusk.package"),
                           QStringLiteral("LUMO/Sunset.package")}));
    EXPECT_EQ(InstallRig::FilesBelow(Rig.Prefix.Home()).filter(QStringLiteral(".world")).size(), 3);
}

TEST_F(InstallBundleTest, ABrokenPackedFileIsLoggedAndTheOthersInstall) {
    const QByteArray chair = ChairPackage();
    const QByteArray bytes = BuildBundle(QStringLiteral("Bundle"), {},
                                         {{QStringLiteral("not a package.package"), QByteArray(120, 'n'), {}},
                                          {QStringLiteral("chair.package"), chair, {}},
                                          {QStringLiteral("short.package"), QByteArray(3, 'n'), {}}});
    const QString bundle = Rig.Put(QStringLiteral("broken.sims3pack"), bytes);
    Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
    EXPECT_EQ(InstalledMods(), QStringList{Chair(chair)});
    EXPECT_EQ(LogLinesWith(bundle + QStringLiteral("::not a package.package")), 1);
    EXPECT_EQ(LogLinesWith(bundle + QStringLiteral("::short.package")), 1);
    EXPECT_EQ(Log().ErrorsCount, 2);
    EXPECT_EQ(Log().FilesCount, 1);
}

// A bundle cut short, or one holding encrypted store content, cannot be installed whole:
// it is passed over with the reason before anything of it is written.
TEST_F(InstallBundleTest, ABundleThatCannotBeInstalledWholeIsPassedOverWithTheReason) {
    QByteArray cut = BuildBundle(QStringLiteral("Bundle"), {},
                                 {{QStringLiteral("chair.package"), ChairPackage(1), {}},
                                  {QStringLiteral("cut short.package"), ChairPackage(2), {}}});
    cut.chop(40);
    QByteArray encrypted = ChairPackage(3);
    encrypted.replace(0, 4, "DBPP");
    const std::vector<std::pair<QByteArray, QString>> cases = {
        {cut, QStringLiteral("the packaged file cut short.package is missing from the bundle")},
        {BuildBundle(QStringLiteral("Store"), {},
                     {{QStringLiteral("chair.package"), ChairPackage(1), {}},
                      {QStringLiteral("paid.package"), encrypted, {}}}),
         QStringLiteral("the packaged file paid.package is encrypted store content, which only the game's "
                        "launcher installs")},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason.toStdString());
        const QString bundle = Rig.Put(QStringLiteral("whole.sims3pack"), bytes);
        Rig.Rig.Log().ErrorsCount = 0;
        Run([&](TInstallContext& c) { InstallSims3Pack(c, bundle); });
        EXPECT_TRUE(InstalledMods().isEmpty());
        EXPECT_EQ(LogLinesWith(reason), 1);
        EXPECT_EQ(Log().ErrorsCount, 1);
    }
}

TEST_F(InstallBundleTest, NoBundleOrOnlyPicturesCountsOneFile) {
    const QString pictures =
        PutBundle(QStringLiteral("pictures.sims3pack"), {{QStringLiteral("a.png"), QByteArray("a"), {}},
                                                         {QStringLiteral("b.png"), QByteArray("b"), {}}});
    Run([&](TInstallContext& c) { InstallSims3Pack(c, pictures); });
    EXPECT_EQ(Log().FilesCount, 1);
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_FALSE(QFileInfo::exists(Rig.ModsFolder()));

    const QString notABundle = Rig.Put(QStringLiteral("text.sims3pack"), QByteArray("just text"));
    Run([&](TInstallContext& c) { InstallSims3Pack(c, notABundle); });
    EXPECT_EQ(Log().FilesCount, 1);
    EXPECT_EQ(LogLinesWith(notABundle + u' ' + Log().Texts.rsRaise), 1);
}

TEST_F(InstallBundleTest, ExtractWritesHashNamedPackagesAndWorldsIntoANewFolder) {
    const QByteArray chair = ChairPackage();
    const QByteArray lot = LotPackage();
    const QString bundle = PutBundle(QStringLiteral("mixed.sims3pack"),
                                     {{QStringLiteral("chair.package"), chair, {}},
                                      {QStringLiteral("house.package"), lot, {}},
                                      {QStringLiteral("Worlds/Riverview.package"), WorldPackage(), World}});
    const QString target = Rig.Source.filePath(QStringLiteral("out/new folder"));
    Rig.Rig.Window.SaveFolder = target;
    Run([&](TInstallContext& c) { ExtractSims3Pack(c, bundle); });
    EXPECT_EQ(InstallRig::FilesBelow(target),
              (Sorted(QStringList{HashName(chair) + QStringLiteral(".package"),
                                  HashName(lot) + QStringLiteral(".package"),
                                  QStringLiteral("Riverview.package"), QStringLiteral("Riverview.world")})));
    EXPECT_EQ(ReadFile(target + u'/' + HashName(lot) + QStringLiteral(".package")), lot);
    EXPECT_EQ(EntryTypes(ReadFile(target + QStringLiteral("/Riverview.package"))),
              (std::vector<quint32>{STBL, STBL}));
    EXPECT_FALSE(QFileInfo::exists(Rig.ModsFolder()));
    EXPECT_EQ(InstallRig::FilesBelow(Rig.DocsFolder()), QStringList{QStringLiteral("Mods/Resource.cfg")});
    EXPECT_TRUE(InstalledWorlds().isEmpty());
    EXPECT_EQ(Log().FilesCount, 1);
    // The question starts in the bundle's folder; the log names every file written.
    EXPECT_EQ(Rig.Rig.Window.FolderQuestionStart, Rig.Source.path());
    for (const QString& name : InstallRig::FilesBelow(target))
        EXPECT_EQ(LogLinesWith(Format(Log().Texts.rsWrittenTo, {QString(target + u'/' + name)})), 1)
            << name.toStdString();
}

TEST_F(InstallBundleTest, CancellingTheFolderQuestionDoesNothing) {
    const QString bundle =
        PutBundle(QStringLiteral("chair.sims3pack"), {{QStringLiteral("chair.package"), ChairPackage(), {}}});
    Run([&](TInstallContext& c) { ExtractSims3Pack(c, bundle); });
    EXPECT_EQ(Rig.Rig.Window.FolderQuestions, 1);
    EXPECT_EQ(Log().FilesCount, 0);
    EXPECT_EQ(InstallRig::FilesBelow(Rig.Source.path()), QStringList{QStringLiteral("chair.sims3pack")});
}

TEST_F(InstallBundleTest, APackedFileInstallsTheFirstOfItsNameAndTogglesBack) {
    const QByteArray first = ChairPackage(1);
    const QByteArray second = ChairPackage(2);
    const QString bundle =
        PutBundle(QStringLiteral("twice.sims3pack"), {{QStringLiteral("Chair.package"), first, {}},
                                                      {QStringLiteral("chair.package"), second, {}},
                                                      {QStringLiteral("other.package"), LotPackage(), {}}});
    Run([&](TInstallContext& c) { InstallPackedFile(c, bundle, QStringLiteral("CHAIR.package")); });
    EXPECT_EQ(InstalledMods(), QStringList{Chair(first)});
    EXPECT_EQ(Log().FilesCount, 1);
    EXPECT_TRUE(Rig.Rig.LogLines()[0].contains(QStringLiteral("\"CHAIR.package\"")));
    Run([&](TInstallContext& c) { InstallPackedFile(c, bundle, QStringLiteral("chair.package")); });
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_EQ(Log().ErrorsCount, 0);
}

TEST_F(InstallBundleTest, APackedFileExtractAsksForEachOfItsName) {
    const QByteArray first = ChairPackage(1);
    const QByteArray second = ChairPackage(2);
    const QString bundle = PutBundle(QStringLiteral("twice.sims3pack"),
                                     {{QStringLiteral("chair.package"), first, {}},
                                      {QStringLiteral("Chair.package"), second, {}},
                                      {QStringLiteral("World.package"), WorldPackage(), World}});
    const QStringList proposed{HashName(first) + QStringLiteral(".package"),
                               HashName(second) + QStringLiteral(".package")};
    Run([&](TInstallContext& c) { ExtractPackedFile(c, bundle, QStringLiteral("chair.package")); });
    EXPECT_EQ(Rig.Rig.Window.ProposedNames, proposed);
    EXPECT_EQ(InstallRig::FilesBelow(Rig.Source.path()), QStringList{QStringLiteral("twice.sims3pack")});

    QTemporaryDir out;
    Rig.Rig.Window.SaveFolder = out.path();
    Rig.Rig.Window.ProposedNames.clear();
    Run([&](TInstallContext& c) { ExtractPackedFile(c, bundle, QStringLiteral("chair.package")); });
    EXPECT_EQ(InstallRig::FilesBelow(out.path()), proposed);
    EXPECT_EQ(ReadFile(out.filePath(proposed[1])), second);

    // A world cannot be taken out on its own.
    Rig.Rig.Window.ProposedNames.clear();
    Run([&](TInstallContext& c) { ExtractPackedFile(c, bundle, QStringLiteral("World.package")); });
    EXPECT_TRUE(Rig.Rig.Window.ProposedNames.isEmpty());
    EXPECT_EQ(Log().FilesCount, 1);
}

TEST_F(InstallBundleTest, APackedFileListedManyTimesOverOnePayloadIsExtractedOnce) {
    const QByteArray chair = ChairPackage(1);
    const QString bundle = Rig.Put(QStringLiteral("shared.sims3pack"),
                                   BuildSharedDataBundle(QStringLiteral("chair.package"), chair, 50));
    QTemporaryDir out;
    Rig.Rig.Window.SaveFolder = out.path();
    Run([&](TInstallContext& c) { ExtractPackedFile(c, bundle, QStringLiteral("chair.package")); });
    const QString name = HashName(chair) + QStringLiteral(".package");
    EXPECT_EQ(Rig.Rig.Window.ProposedNames, QStringList{name});
    EXPECT_EQ(InstallRig::FilesBelow(out.path()), QStringList{name});
    EXPECT_EQ(ReadFile(out.filePath(name)), chair);
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_EQ(LogLinesWith(name), 1);

    // So does the whole bundle's extract.
    const QString folder = out.filePath(QStringLiteral("all"));
    Rig.Rig.Window.SaveFolder = folder;
    Run([&](TInstallContext& c) { ExtractSims3Pack(c, bundle); });
    EXPECT_EQ(InstallRig::FilesBelow(folder), QStringList{name});
    EXPECT_EQ(Log().ErrorsCount, 0);
    EXPECT_EQ(LogLinesWith(name), 1);
}

TEST_F(InstallBundleTest, APackedFileOfAMissingBundleIsLoggedUnderItsName) {
    Run([&](TInstallContext& c) {
        InstallPackedFile(c, Rig.Source.filePath(QStringLiteral("gone.sims3pack")),
                          QStringLiteral("x.package"));
    });
    EXPECT_EQ(
        LogLinesWith(QStringLiteral(" x.package ") + Log().Texts.rsRaise + QStringLiteral(" EFOpenError")), 1)
        << Rig.Rig.LogLines().join(u'\n').toStdString();
    EXPECT_EQ(Log().FilesCount, 1);
}

} // namespace
