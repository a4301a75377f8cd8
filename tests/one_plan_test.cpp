// One plan for every entry point: a folder with archives planned by the window's "Install
// all" link (through the application, without the window) and by tarnwick-cli, archives
// given to tarnwick-cli, and links whose file is gone.
#include "app/ChangePreview.h"
#include "app/WindowLinks.h"
#include "install/ChangePlan.h"
#include "settings/WorkFolder.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "CliRunner.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

class OnePlan : public ::testing::Test {
protected:
    OnePlan() {
        CliEnv = Rig.Prefix.ProcessEnvironment();
        // A working folder of the command's own: the application here holds its own.
        CliEnv.insert(QStringLiteral("XDG_DATA_HOME"), CliHome.path());
    }

    CliResult Cli(const QStringList& args) const { return RunCli(args, CliEnv); }
    static QString Output(const CliResult& r) { return QString::fromUtf8(r.Out) + r.Err; }
    TApplication& App() { return *Rig.Rig.App; }
    QString ModsFolder() const { return Rig.DocsFolder() + QStringLiteral("Mods/"); }
    std::map<QString, QByteArray> ModsFiles() const {
        std::map<QString, QByteArray> files;
        for (const QString& name : InstallRig::FilesBelow(ModsFolder()))
            files[name] = ReadFile(ModsFolder() + name);
        return files;
    }
    QString Installed(const QByteArray& package,
                      const QString& folder = QStringLiteral("Objects/Comfort/")) const {
        return QStringLiteral("Packages/") + folder + HashName(package) + QStringLiteral(".package");
    }
    // A folder of two packages, a bundle and two archives: one holding a collection's Mods
    // layout with a bundle and an archive of its own, one holding a package and a copy of a
    // package that is loose in the folder too.
    QString CollectionFolder() {
        const QString folder = Rig.Source.filePath(QStringLiteral("downloads"));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(WriteFile(folder + QStringLiteral("/a.package"), Packages[0]));
        EXPECT_TRUE(WriteFile(folder + QStringLiteral("/b.package"), Packages[1]));
        EXPECT_TRUE(WriteFile(
            folder + QStringLiteral("/set.sims3pack"),
            BuildBundle(QStringLiteral("s"), {}, {{QStringLiteral("c.package"), Packages[2], {}}})));
        const QString inner = Rig.Source.filePath(QStringLiteral("inner.7z"));
        EXPECT_EQ(WriteArchive(inner, ArchiveKind::SevenZip,
                               {{QStringLiteral("e.package"), Packages[4], ArchiveEntryFixture::File, {}}}),
                  QString());
        EXPECT_EQ(
            WriteArchive(
                folder + QStringLiteral("/x-collection.zip"), ArchiveKind::Zip,
                {{QStringLiteral("Mods/Packages/d.package"), Packages[3], ArchiveEntryFixture::File, {}},
                 {QStringLiteral("Mods/Packages/outfit.package"), Outfit, ArchiveEntryFixture::File, {}},
                 {QStringLiteral("Mods/Packages/more.sims3pack"),
                  BuildBundle(QStringLiteral("m"), {}, {{QStringLiteral("f.package"), Packages[5], {}}}),
                  ArchiveEntryFixture::File,
                  {}},
                 {QStringLiteral("extras/inner.7z"), ReadFile(inner), ArchiveEntryFixture::File, {}}}),
            QString());
        EXPECT_EQ(
            WriteArchive(folder + QStringLiteral("/y-pair.tar.gz"), ArchiveKind::TarGz,
                         {{QStringLiteral("g.package"), Packages[6], ArchiveEntryFixture::File, {}},
                          {QStringLiteral("copy of a.package"), Packages[0], ArchiveEntryFixture::File, {}}}),
            QString());
        return folder;
    }
    std::map<QString, QByteArray> CollectionInstalled() const {
        std::map<QString, QByteArray> files{
            {QStringLiteral("Resource.cfg"), ReadFile(ModsFolder() + QStringLiteral("Resource.cfg"))},
            {Installed(Outfit, QStringLiteral("CAS/Clothing/Full body/")), Outfit}};
        for (const QByteArray& package : Packages)
            files[Installed(package)] = package;
        return files;
    }

    InstallRig Rig;
    QTemporaryDir CliHome;
    QProcessEnvironment CliEnv;
    const std::vector<QByteArray> Packages = {ChairPackage(1), ChairPackage(2), ChairPackage(3),
                                              ChairPackage(4), ChairPackage(5), ChairPackage(6),
                                              ChairPackage(7)};
    const QByteArray Outfit = CasPartPackage(4);
};

// The window's "Install all" of the folder and tarnwick-cli's install of it plan the same
// changes, those of the packages inside its archives included, and make the same files.
TEST_F(OnePlan, TheWindowAndTheCommandLinePlanTheSameChangesForAFolderWithArchives) {
    const QString folder = CollectionFolder();
    const auto before = ModsFiles();

    const CliResult dry = Cli({QStringLiteral("install"), folder, QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.ExitCode, 0) << Output(dry).toStdString();
    QStringList cli = QString::fromUtf8(dry.Out).split(u'\n', Qt::SkipEmptyParts);

    ASSERT_TRUE(DispatchWindowLink(App(), QStringLiteral("lumo://Fldr/Inst/") +
                                              QString::fromLatin1(QUrl::toPercentEncoding(folder, "/"))));
    App().ReportPageLoaded();
    ASSERT_TRUE(App().PendingChange);
    QStringList window;
    for (const TPlannedChange& change : App().PendingChange->Changes)
        window << ChangeLine(change);
    EXPECT_EQ(window, cli);
    EXPECT_EQ(ModsFiles(), before) << "a preview changed the Mods folder";
    // Eight packages, one skipped as a copy of one installed just before.
    EXPECT_EQ(window.filter(QRegularExpression(QStringLiteral("^write\t"))).size(), 8)
        << window.join(u'\n').toStdString();
    EXPECT_EQ(window
                  .filter(QStringLiteral("\t") + folder +
                          QStringLiteral("/x-collection.zip::extras/inner.7z::e.package"))
                  .size(),
              1)
        << window.join(u'\n').toStdString();
    EXPECT_EQ(
        window
            .filter(QStringLiteral("skip\t") + folder + QStringLiteral("/y-pair.tar.gz::copy of a.package\t"))
            .size(),
        1)
        << window.join(u'\n').toStdString();

    ASSERT_TRUE(
        DispatchWindowLink(App(), QStringLiteral("lumo://Plan/Runs/%1").arg(App().PendingChange->Id)));
    App().ReportPageLoaded();
    EXPECT_EQ(ModsFiles(), CollectionInstalled());
    // Nothing the command unpacked stays behind.
    EXPECT_TRUE(InstallRig::FilesBelow(WorkPath(QStringLiteral("temp"))).isEmpty());

    const CliResult uninstall = Cli({QStringLiteral("uninstall"), folder});
    ASSERT_EQ(uninstall.ExitCode, 0) << Output(uninstall).toStdString();
    EXPECT_EQ(ModsFiles(), before);
    const CliResult install = Cli({QStringLiteral("install"), folder});
    ASSERT_EQ(install.ExitCode, 0) << Output(install).toStdString();
    EXPECT_EQ(ModsFiles(), CollectionInstalled());
}

// An archive given to tarnwick-cli is unpacked into a folder of the command's own and its
// packages installed, or uninstalled, as the window's tree menu does, the files at its top
// first; nothing stays in the working folder's "temp".
TEST_F(OnePlan, AnArchiveGivenToTheCommandLineInstallsWhatItHolds) {
    const QString archive = Rig.Source.filePath(QStringLiteral("Outfits & chairs.zip"));
    ASSERT_EQ(
        WriteArchive(
            archive, ArchiveKind::Zip,
            {{QStringLiteral("Mods/Packages/chair.package"), Packages[0], ArchiveEntryFixture::File, {}},
             {QStringLiteral("outfit.package"), Outfit, ArchiveEntryFixture::File, {}},
             {QStringLiteral("readme.txt"), "read me", ArchiveEntryFixture::File, {}}}),
        QString());
    const auto before = ModsFiles();
    const std::map<QString, QByteArray> installed = [&] {
        auto files = before;
        files[Installed(Packages[0])] = Packages[0];
        files[Installed(Outfit, QStringLiteral("CAS/Clothing/Full body/"))] = Outfit;
        return files;
    }();

    const CliResult dry = Cli({QStringLiteral("install"), archive, QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.ExitCode, 0) << Output(dry).toStdString();
    EXPECT_EQ(QString::fromUtf8(dry.Out),
              QStringLiteral("write\t%3\t%2::outfit.package\nwrite\t%1\t%2::Mods/Packages/chair.package\n")
                  .arg(ModsFolder() + Installed(Packages[0]), archive,
                       ModsFolder() + Installed(Outfit, QStringLiteral("CAS/Clothing/Full body/"))));
    EXPECT_EQ(ModsFiles(), before);

    const CliResult install = Cli({QStringLiteral("install"), archive});
    ASSERT_EQ(install.ExitCode, 0) << Output(install).toStdString();
    EXPECT_TRUE(install.Out.contains((archive + QStringLiteral("::outfit.package")).toUtf8()))
        << install.Out.toStdString();
    EXPECT_EQ(ModsFiles(), installed);
    const QString cliTemp = CliHome.filePath(QStringLiteral("Brackwater/Tarnwick/temp"));
    EXPECT_TRUE(InstallRig::FilesBelow(cliTemp).isEmpty());
    EXPECT_TRUE(QDir(cliTemp).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    const CliResult uninstall = Cli({QStringLiteral("uninstall"), archive});
    ASSERT_EQ(uninstall.ExitCode, 0) << Output(uninstall).toStdString();
    EXPECT_EQ(ModsFiles(), before);

    // An archive that cannot be read is passed over with an error line.
    const QString broken = Rig.Put(QStringLiteral("broken.zip"), "not an archive");
    const CliResult refused = Cli({QStringLiteral("install"), broken});
    EXPECT_EQ(refused.ExitCode, 1) << Output(refused).toStdString();
    EXPECT_TRUE(refused.Out.contains("EArchiveError")) << refused.Out.toStdString();
    EXPECT_EQ(ModsFiles(), before);
}

// A link of a report whose file is gone, such as an archive's unpacked folder after the
// command that unpacked it ended, fails with an error line and exit 1 and changes nothing.
TEST_F(OnePlan, ALinkWhoseFileIsGoneFails) {
    const QString archive = Rig.Source.filePath(QStringLiteral("set.zip"));
    ASSERT_EQ(WriteArchive(archive, ArchiveKind::Zip,
                           {{QStringLiteral("chair.package"), Packages[0], ArchiveEntryFixture::File, {}}}),
              QString());
    const CliResult report = Cli({QStringLiteral("report"), archive});
    ASSERT_EQ(report.ExitCode, 0) << Output(report).toStdString();
    const QString page = QString::fromUtf8(
        ReadFile(CliHome.filePath(QStringLiteral("Brackwater/Tarnwick/report/report.htm"))));
    static const QRegularExpression install(QStringLiteral("href=\"(lumo://Arch/Inst/[^\"]*)\""));
    const QString link = install.match(page).captured(1);
    ASSERT_FALSE(link.isEmpty()) << page.toStdString();
    const auto before = ModsFiles();

    // An unpacked archive or a folder that is gone is refused before anything runs.
    const QString gone = Rig.Source.filePath(QStringLiteral("gone"));
    for (const QString& address : QStringList{link, QStringLiteral("lumo://Fldr/Inst/") + gone}) {
        SCOPED_TRACE(address.toStdString());
        const CliResult open = Cli({QStringLiteral("open"), address});
        EXPECT_EQ(open.ExitCode, 1) << Output(open).toStdString();
        EXPECT_TRUE(open.Err.startsWith(QStringLiteral("ECommandLinkError: The link's folder \"")))
            << open.Err.toStdString();
        EXPECT_TRUE(open.Err.contains(QStringLiteral("does not exist"))) << open.Err.toStdString();
        EXPECT_EQ(ModsFiles(), before);
    }
    // A package or a bundle that is gone is refused the same way.
    for (const QString& address :
         QStringList{QStringLiteral("lumo://Pack/Inst/") + gone + QStringLiteral(".package"),
                     QStringLiteral("lumo://S3fl/Inst/p.package::") + gone + QStringLiteral(".sims3pack")}) {
        SCOPED_TRACE(address.toStdString());
        const CliResult open = Cli({QStringLiteral("open"), address});
        EXPECT_EQ(open.ExitCode, 1) << Output(open).toStdString();
        EXPECT_TRUE(open.Err.startsWith(QStringLiteral("ECommandLinkError: The link's file \"")))
            << Output(open).toStdString();
        EXPECT_EQ(ModsFiles(), before);
    }

    // The window's link says so in the log and shows no preview.
    ASSERT_TRUE(DispatchWindowLink(App(), QStringLiteral("lumo://Fldr/Inst/") + gone));
    EXPECT_FALSE(App().PendingChange);
    EXPECT_EQ(App().OperationLog.ErrorsCount, 1);
    EXPECT_EQ(ModsFiles(), before);
}

} // namespace
