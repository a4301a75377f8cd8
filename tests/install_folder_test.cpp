#include "base/Format.h"
#include "install/ArchiveUnpack.h"
#include "install/ChangePlan.h"
#include "install/FolderInstall.h"
#include "settings/WorkFolder.h"
#include "status/OperationLog.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "CatalogBuilders.h"
#include "FailingThreadStarts.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

class InstallFolderTest : public ::testing::Test {
protected:
    InstallFolderTest() {
        Rig.Rig.App->Options.SetUseInstRules(false);
        QDir().mkpath(Rig.Source.filePath(QStringLiteral("folder")));
    }
    static QString Lumo(const QByteArray& package) {
        return QStringLiteral("LUMO/") + HashName(package) + QStringLiteral(".package");
    }
    template <typename Operation>
    void Run(Operation operation) {
        TInstallContext context = Rig.Context();
        context.Log.StartCommandCounters();
        operation(context);
    }
    QStringList InstalledMods() const { return InstallRig::FilesBelow(Rig.ModsFolder()); }

    InstallRig Rig;
};

// Files directly in the folder install by their kind; sub-folders, hidden files and other
// kinds are passed over.
TEST_F(InstallFolderTest, InstallsAndUninstallsTheFilesOfTheFolderByKind) {
    const QByteArray chair = ChairPackage(1);
    const QByteArray packed = ChairPackage(2);
    const QByteArray world = ChairPackage(3);
    Rig.Put(QStringLiteral("folder/chair.package"), chair);
    Rig.Put(QStringLiteral("folder/bundle.Sims3Pack"),
            BuildBundle(QStringLiteral("b"), {}, {{QStringLiteral("in.package"), packed, {}}}));
    Rig.Put(QStringLiteral("folder/town.world"), world);
    Rig.Put(QStringLiteral("folder/notes.txt"), ChairPackage(4));
    Rig.Put(QStringLiteral("folder/.hidden.package"), ChairPackage(5));
    Rig.Put(QStringLiteral("folder/inner/deeper.package"), ChairPackage(6));
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));

    Run([&](TInstallContext& c) { InstallFolder(c, folder); });
    EXPECT_EQ(InstalledMods(), (Sorted(QStringList{Lumo(chair), Lumo(packed), Lumo(world)})));
    const TOperationLog& log = Rig.Rig.Log();
    EXPECT_EQ(log.FilesCount, 3);
    EXPECT_EQ(log.ErrorsCount, 0);
    EXPECT_TRUE(Rig.Rig.LogLines()[0].contains(log.Texts.rsInstOp1 + QStringLiteral(" \"") + folder + u'"'));
    EXPECT_TRUE(log.Busy);

    Run([&](TInstallContext& c) { UninstallFolder(c, folder); });
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_EQ(log.FilesCount, 3);
    EXPECT_TRUE(Rig.Rig.LogLines()[0].contains(log.Texts.rsInstOp0 + QStringLiteral(" \"") + folder + u'"'));
}

// Two files with the same content install once; the log says where it went, which copy
// was passed over and for which file, and how many were.
TEST_F(InstallFolderTest, IdenticalCopiesInstallOnceAndTheLogSaysWhichWereSkipped) {
    const QByteArray chair = ChairPackage(1);
    const QString first = Rig.Put(QStringLiteral("folder/chair.package"), chair);
    const QString copy = Rig.Put(QStringLiteral("folder/chair (copy).package"), chair);
    Rig.Put(QStringLiteral("folder/table.package"), ChairPackage(2));
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));

    TInstallContext context = Rig.Context();
    context.Log.StartCommandCounters();
    InstallFolder(context, folder);
    LogSkippedCopies(context);
    EXPECT_EQ(InstalledMods().size(), 2);
    ASSERT_EQ(context.SkippedCopies.size(), 1);
    const QString skipped = context.SkippedCopies.front();
    EXPECT_TRUE(skipped == first || skipped == copy);
    const QString kept = skipped == first ? copy : first;

    const TLogTexts& texts = context.Log.Texts;
    const QStringList lines = Rig.Rig.LogLines();
    EXPECT_EQ(lines.filter(Format(texts.rsWrittenTo, {QString(Rig.ModsFolder() + Lumo(chair))})).size(), 1);
    EXPECT_EQ(lines.filter(kept + u' ' + texts.rsWrittenTo.section(u'%', 0, 0)).size(), 1);
    EXPECT_EQ(lines.filter(skipped + u' ' + Format(texts.rsSameContent, {kept})).size(), 1);
    EXPECT_EQ(lines.filter(Format(texts.rsCopiesSkipped, {QStringLiteral("1")})).size(), 1);
    EXPECT_EQ(context.Log.FilesCount, 3);
    EXPECT_EQ(context.Log.ErrorsCount, 0);
}

// A folder of many packages of very different sizes, whose hashes are worked out on every
// core: each installs under its own hash, and the log names the files in the folder's order,
// the copy and the broken file at their places.
TEST_F(InstallFolderTest, ManyPackagesInstallInTheFoldersOrderUnderTheirOwnHashes) {
    QStringList paths;
    QStringList expected;
    QByteArray previous;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("folder/p%1.package").arg(i, 2, 10, QLatin1Char('0'));
        QByteArray bytes = BuildPackage(
            {{0x319E4F1D, 0, quint64(i) + 1, BuildObjectDefinition({})},
             {0x015A1849, 0, quint64(i) + 1, QByteArray(i % 6 == 0 ? 600000 : 50 * i, char(i))}});
        if (i == 11)
            bytes = previous;
        if (i == 23)
            bytes = "not a package at all";
        paths << Rig.Put(name, bytes);
        if (i != 11 && i != 23)
            expected << Lumo(bytes);
        previous = bytes;
    }
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));

    Run([&](TInstallContext& c) { InstallFolder(c, folder); });
    EXPECT_EQ(InstalledMods(), Sorted(expected));
    const TOperationLog& log = Rig.Rig.Log();
    EXPECT_EQ(log.FilesCount, 40);
    EXPECT_EQ(log.ErrorsCount, 1);
    QStringList named;
    for (const QString& line : Rig.Rig.LogLines()) {
        for (const QString& path : paths) {
            if (line.trimmed().startsWith(path + u' '))
                named << path;
        }
    }
    EXPECT_EQ(named, paths);
    EXPECT_EQ(
        Rig.Rig.LogLines().filter(paths[11] + u' ' + Format(log.Texts.rsSameContent, {paths[10]})).size(), 1);

    Run([&](TInstallContext& c) { UninstallFolder(c, folder); });
    EXPECT_TRUE(InstalledMods().isEmpty());
}

// When no thread can be started to work out the hashes ahead, the folder installs and
// uninstalls all the same, with an error line that says why; nothing waits for ever.
TEST_F(InstallFolderTest, WithoutThreadsTheFolderIsDoneOnTheCallingThreadWithAnErrorLine) {
    QStringList expected;
    for (int i = 0; i < 6; ++i) {
        const QByteArray chair = ChairPackage(i + 1);
        Rig.Put(QStringLiteral("folder/chair%1.package").arg(i), chair);
        expected << Lumo(chair);
    }
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));
    FailingThreadStarts starts;
    const TOperationLog& log = Rig.Rig.Log();
    for (const bool install : {true, false}) {
        SCOPED_TRACE(install);
        Run([&](TInstallContext& c) { install ? InstallFolder(c, folder) : UninstallFolder(c, folder); });
        EXPECT_EQ(InstalledMods(), install ? Sorted(expected) : QStringList());
        EXPECT_EQ(log.ErrorsCount, 1);
        EXPECT_EQ(Rig.Rig.LogLines()
                      .filter(folder + QStringLiteral(" failed with EThreadStartError: 6 of "))
                      .size(),
                  1)
            << Rig.Rig.LogLines().join(u'\n').toStdString();
    }
    EXPECT_GE(starts.Refused.load(), 2);
}

TEST_F(InstallFolderTest, AMissingFolderStartsTheLogAndInstallsNothing) {
    Run([&](TInstallContext& c) { InstallFolder(c, Rig.Source.filePath(QStringLiteral("missing"))); });
    EXPECT_EQ(Rig.Rig.Log().FilesCount, 0);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);
    EXPECT_EQ(Rig.Rig.LogLines().size(), 1);
}

// A folder's archives are unpacked into a folder of the command's own below "temp", the
// archives inside them too, and installed as unpacked archives; the log and the plan name
// their files after the archive. What a report unpacked into "temp" is neither installed
// nor touched, and the command's own folders are gone at its end. An archive that cannot be
// read is passed over, and says why.
TEST_F(InstallFolderTest, AFoldersArchivesAreUnpackedIntoFoldersOfTheCommandsOwn) {
    const QByteArray loose = ChairPackage(1);
    const QByteArray packed = ChairPackage(2);
    const QByteArray inner = ChairPackage(3);
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));
    Rig.Put(QStringLiteral("folder/loose.package"), loose);
    const QString innerArchive = Rig.Source.filePath(QStringLiteral("inner.7z"));
    ASSERT_EQ(WriteArchive(innerArchive, ArchiveKind::SevenZip,
                           {{QStringLiteral("c.package"), inner, ArchiveEntryFixture::File, {}}}),
              QString());
    const QString set = folder + QStringLiteral("/set.zip");
    ASSERT_EQ(WriteArchive(
                  set, ArchiveKind::Zip,
                  {{QStringLiteral("Mods/Packages/b.package"), packed, ArchiveEntryFixture::File, {}},
                   {QStringLiteral("more/inner.7z"), ReadFile(innerArchive), ArchiveEntryFixture::File, {}}}),
              QString());
    Rig.Put(QStringLiteral("folder/broken.zip"), "not an archive");
    ASSERT_TRUE(Rig.Rig.Work.Write(QStringLiteral("temp/0000/left.zip/left.package"), ChairPackage(4)));
    const auto temp = [] { return InstallRig::FilesBelow(WorkPath(QStringLiteral("temp"))); };

    TInstallContext preview = Rig.Context();
    preview.Plan = std::make_shared<TChangePlan>(Rig.Rig.App->WorkFolderPath, true);
    InstallFolder(preview, folder);
    QStringList lines;
    for (const TPlannedChange& change : preview.Plan->Changes())
        lines << ChangeLine(change);
    const QString mods = Rig.ModsFolder();
    EXPECT_EQ(lines.size(), 4) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(
        lines.value(0).startsWith(QStringLiteral("skip\t") + folder + QStringLiteral("/broken.zip\t")))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(1), (QStringList{QStringLiteral("write\t") + mods + Lumo(loose) + u'\t' + folder +
                                             QStringLiteral("/loose.package"),
                                         QStringLiteral("write\t") + mods + Lumo(packed) + u'\t' + set +
                                             QStringLiteral("::Mods/Packages/b.package"),
                                         QStringLiteral("write\t") + mods + Lumo(inner) + u'\t' + set +
                                             QStringLiteral("::more/inner.7z::c.package")}));
    EXPECT_EQ(temp(), QStringList{QStringLiteral("0000/left.zip/left.package")});

    Run([&](TInstallContext& c) { InstallFolder(c, folder); });
    EXPECT_EQ(InstalledMods(), (Sorted(QStringList{Lumo(loose), Lumo(packed), Lumo(inner)})));
    EXPECT_EQ(ReadFile(mods + Lumo(inner)), inner);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    EXPECT_EQ(temp(), QStringList{QStringLiteral("0000/left.zip/left.package")});
    EXPECT_EQ(QDir(WorkPath(QStringLiteral("temp"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("0000")});
    EXPECT_TRUE(Rig.Rig.LogLines().join(u'\n').contains(set + QStringLiteral("::Mods/Packages/b.package")))
        << Rig.Rig.LogLines().join(u'\n').toStdString();

    Run([&](TInstallContext& c) { UninstallFolder(c, folder); });
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_EQ(temp(), QStringList{QStringLiteral("0000/left.zip/left.package")});
}

// An archive inside as many archives as are unpacked is passed over, and says why.
TEST_F(InstallFolderTest, ArchivesNestedTooDeepArePassedOver) {
    const QByteArray chair = ChairPackage(1);
    QString archive = Rig.Source.filePath(QStringLiteral("0.zip"));
    ASSERT_EQ(WriteArchive(archive, ArchiveKind::Zip,
                           {{QStringLiteral("chair.package"), chair, ArchiveEntryFixture::File, {}}}),
              QString());
    for (int level = 1; level <= MostNestedArchives; ++level) {
        const QString outer = Rig.Source.filePath(QStringLiteral("%1.zip").arg(level));
        ASSERT_EQ(
            WriteArchive(outer, ArchiveKind::Zip,
                         {{QFileInfo(archive).fileName(), ReadFile(archive), ArchiveEntryFixture::File, {}}}),
            QString());
        archive = outer;
    }
    TInstallContext context = Rig.Context();
    context.Plan = std::make_shared<TChangePlan>(Rig.Rig.App->WorkFolderPath, true);
    InstallArchive(context, archive);
    ASSERT_EQ(context.Plan->Changes().size(), 1u);
    const TPlannedChange& skip = context.Plan->Changes()[0];
    EXPECT_EQ(skip.Kind, TChangeKind::Skip);
    EXPECT_TRUE(skip.Source.endsWith(QStringLiteral("::1.zip::0.zip"))) << skip.Source.toStdString();
    EXPECT_TRUE(skip.Reason.contains(QStringLiteral("inside 8 archives"))) << skip.Reason.toStdString();
    EXPECT_TRUE(InstalledMods().isEmpty());
}

// Collections ship a Mods folder layout: an unpacked archive installs the packages and
// bundles of its sub-folders, but not through a link to a folder elsewhere nor from a
// hidden folder.
TEST_F(InstallFolderTest, AnUnpackedArchiveInstallsTheFilesOfItsSubFolders) {
    const QByteArray deep = ChairPackage(1);
    const QByteArray packed = ChairPackage(2);
    const QByteArray top = ChairPackage(3);
    Rig.Put(QStringLiteral("archive/Mods/Packages/deep.package"), deep);
    Rig.Put(QStringLiteral("archive/Mods/Packages/Sets/set.sims3pack"),
            BuildBundle(QStringLiteral("b"), {}, {{QStringLiteral("in.package"), packed, {}}}));
    Rig.Put(QStringLiteral("archive/Mods/Resource.cfg"), "Priority 500");
    Rig.Put(QStringLiteral("archive/top.package"), top);
    Rig.Put(QStringLiteral("archive/.hidden/secret.package"), ChairPackage(4));
    Rig.Put(QStringLiteral("elsewhere/other.package"), ChairPackage(5));
    const QString archive = Rig.Source.filePath(QStringLiteral("archive"));
    ASSERT_TRUE(
        QFile::link(Rig.Source.filePath(QStringLiteral("elsewhere")), archive + QStringLiteral("/linked")));
    ASSERT_TRUE(QFile::link(archive, archive + QStringLiteral("/Mods/loop")));

    Run([&](TInstallContext& c) { InstallUnpackedArchive(c, archive); });
    EXPECT_EQ(InstalledMods(), (Sorted(QStringList{Lumo(deep), Lumo(packed), Lumo(top)})));
    EXPECT_EQ(Rig.Rig.Log().FilesCount, 3);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);

    Run([&](TInstallContext& c) { UninstallUnpackedArchive(c, archive); });
    EXPECT_TRUE(InstalledMods().isEmpty());
}

} // namespace
