// tarnwick-cli's install commands, run as a user would run them, on a fake Wine prefix.
#include "base/LinkArgument.h"

#include "BundleBuilder.h"
#include "CliRunner.h"
#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString TestData = QStringLiteral(TARNWICK_TESTDATA_DIR);

class CliInstall : public ::testing::Test {
protected:
    CliResult Cli(const QStringList& args) const { return RunCli(args, Prefix.ProcessEnvironment()); }
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QString Mods() const { return Prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/"); }
    QString Library() const { return Prefix.GameFolders().Documents + QStringLiteral("Library/"); }
    QStringList InstalledMods() const { return InstallRig::FilesBelow(Mods()); }
    static QString Output(const CliResult& r) { return QString::fromUtf8(r.Out) + r.Err; }

    TempWorkFolder Work;
    FakeWinePrefix Prefix;
    QTemporaryDir Dir;
};

TEST_F(CliInstall, InstallsTogglesAndUninstallsAPackage) {
    const QByteArray chair = ChairPackage();
    const QString path = Put(QStringLiteral("chair.package"), chair);
    const QStringList installed{QStringLiteral("Objects/Comfort/") + HashName(chair) +
                                QStringLiteral(".package")};
    const CliResult install = Cli({QStringLiteral("install"), path});
    ASSERT_EQ(install.ExitCode, 0) << Output(install).toStdString();
    EXPECT_TRUE(QString::fromUtf8(install.Out).contains(path)) << install.Out.toStdString();
    EXPECT_EQ(InstalledMods(), installed);
    EXPECT_EQ(Cli({QStringLiteral("toggle"), path}).ExitCode, 0);
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_EQ(Cli({QStringLiteral("toggle"), path}).ExitCode, 0);
    EXPECT_EQ(InstalledMods(), installed);
    EXPECT_EQ(Cli({QStringLiteral("uninstall"), path}).ExitCode, 0);
    EXPECT_TRUE(InstalledMods().isEmpty());
}

// The options of the command line hold for that run only.
TEST_F(CliInstall, ModsAndRulesOptionsHoldForOneRun) {
    const QByteArray chair = ChairPackage();
    const QString path = Put(QStringLiteral("chair.package"), chair);
    const QString own = Dir.filePath(QStringLiteral("my mods"));
    const CliResult r = Cli({QStringLiteral("install"), path, QStringLiteral("--mods"), own,
                             QStringLiteral("--rules"), QStringLiteral("off")});
    ASSERT_EQ(r.ExitCode, 0) << Output(r).toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(own),
              QStringList{QStringLiteral("LUMO/") + HashName(chair) + QStringLiteral(".package")});
    EXPECT_FALSE(QFileInfo::exists(Mods()));
    ASSERT_EQ(Cli({QStringLiteral("install"), path}).ExitCode, 0);
    EXPECT_EQ(InstalledMods(),
              QStringList{QStringLiteral("Objects/Comfort/") + HashName(chair) + QStringLiteral(".package")});
    EXPECT_EQ(
        Cli({QStringLiteral("install"), path, QStringLiteral("--rules"), QStringLiteral("maybe")}).ExitCode,
        2);
    EXPECT_EQ(Cli({QStringLiteral("install")}).ExitCode, 2);
}

// Wrong use stops before anything runs: the message and the command's usage, exit code 2.
TEST_F(CliInstall, WrongUseNamesTheFaultAndShowsTheUsage) {
    const QString path = Put(QStringLiteral("chair.package"), ChairPackage());
    const QString own = Dir.filePath(QStringLiteral("my mods"));
    const QString install =
        QStringLiteral("usage: tarnwick-cli install PATH [--mods DIR] [--rules on|off] [--dry-run]");
    struct Case {
        QStringList Args;
        QString Message;
        QString Usage;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("install")}, QStringLiteral("missing PATH"), install},
        {{QStringLiteral("install"), path, QStringLiteral("--rules"), QStringLiteral("maybe")},
         QStringLiteral("--rules takes on or off"),
         install},
        {{QStringLiteral("install"), path, QStringLiteral("--mods")},
         QStringLiteral("Missing value after '--mods'."),
         install},
        {{QStringLiteral("install"), path, QStringLiteral("--bogus"), QStringLiteral("--mods"), own},
         QStringLiteral("unexpected argument --bogus"),
         install},
        {{QStringLiteral("install"), path, QStringLiteral("-x")},
         QStringLiteral("unexpected argument -x"),
         install},
        {{QStringLiteral("install"), path, path}, QStringLiteral("unexpected argument ") + path, install},
        {{QStringLiteral("toggle"), QStringLiteral("--mods"), own},
         QStringLiteral("missing PACKAGE"),
         QStringLiteral("usage: tarnwick-cli toggle PACKAGE [--mods DIR] [--rules on|off] [--dry-run]")},
        {{QStringLiteral("extract"), path},
         QStringLiteral("missing DIR"),
         QStringLiteral("usage: tarnwick-cli extract BUNDLE DIR [--dry-run]")},
        {{QStringLiteral("extract"), path, own, QStringLiteral("--mods"), own},
         QStringLiteral("unexpected argument --mods"),
         QStringLiteral("usage: tarnwick-cli extract BUNDLE DIR [--dry-run]")},
        {{QStringLiteral("open"), QStringLiteral("--to"), own},
         QStringLiteral("missing URL"),
         QStringLiteral("usage: tarnwick-cli open URL [--to DIR] [--mods DIR] [--rules on|off]")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(u' ').toStdString());
        const CliResult r = Cli(c.Args);
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
        EXPECT_EQ(r.Err, c.Message + u'\n' + c.Usage + u'\n');
    }
    EXPECT_TRUE(InstalledMods().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(own));
}

TEST_F(CliInstall, AFolderInstallsByKind) {
    const QByteArray chair = ChairPackage(1);
    const QByteArray packed = ChairPackage(2);
    Put(QStringLiteral("folder/chair.package"), chair);
    Put(QStringLiteral("folder/set.sims3pack"),
        BuildBundle(QStringLiteral("b"), {}, {{QStringLiteral("p.package"), packed, {}}}));
    Put(QStringLiteral("folder/readme.txt"), "read me");
    const QString folder = Dir.filePath(QStringLiteral("folder"));
    ASSERT_EQ(
        Cli({QStringLiteral("install"), folder, QStringLiteral("--rules"), QStringLiteral("off")}).ExitCode,
        0);
    EXPECT_EQ(InstalledMods(),
              (Sorted(QStringList{QStringLiteral("LUMO/") + HashName(chair) + QStringLiteral(".package"),
                                  QStringLiteral("LUMO/") + HashName(packed) + QStringLiteral(".package")})));
    ASSERT_EQ(
        Cli({QStringLiteral("uninstall"), folder, QStringLiteral("--rules"), QStringLiteral("off")}).ExitCode,
        0);
    EXPECT_TRUE(InstalledMods().isEmpty());
    const CliResult text =
        Cli({QStringLiteral("install"), Dir.filePath(QStringLiteral("folder/readme.txt"))});
    EXPECT_EQ(text.ExitCode, 1);
    EXPECT_TRUE(text.Err.startsWith(QStringLiteral("EInstallError: "))) << text.Err.toStdString();
}

TEST_F(CliInstall, OpenRunsACommandLinkAsTheReportViewWould) {
    const QByteArray chair = ChairPackage();
    const QString path = Put(QStringLiteral("Anne's chair.package"), chair);
    const QString link =
        QStringLiteral("lumo://pack/Inst/") + QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    const CliResult r = Cli({QStringLiteral("open"), link});
    ASSERT_EQ(r.ExitCode, 0) << Output(r).toStdString();
    EXPECT_EQ(InstalledMods().size(), 1);

    const QString bundle =
        Put(QStringLiteral("set.sims3pack"),
            BuildBundle(QStringLiteral("b"), {}, {{QStringLiteral("p.package"), chair, {}}}));
    const QString out = Dir.filePath(QStringLiteral("out"));
    const CliResult extract =
        Cli({QStringLiteral("open"), QStringLiteral("lumo://S3fl/Extr/p.package::") + bundle,
             QStringLiteral("--to"), out});
    ASSERT_EQ(extract.ExitCode, 0) << Output(extract).toStdString();
    EXPECT_EQ(ReadFile(out + u'/' + HashName(chair) + QStringLiteral(".package")), chair);

    const CliResult page = Cli({QStringLiteral("open"), QStringLiteral("file:///tmp/report.htm")});
    EXPECT_EQ(page.ExitCode, 1);
}

// A link that names no command, or whose path "%00" would cut short, ends the run with 1
// and says why; the folder's "Open" still runs.
TEST_F(CliInstall, OpenRefusesLinksThatNameNoCommand) {
    const QString path = Put(QStringLiteral("chair.package"), ChairPackage());
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(path, "/"));
    const QStringList refused{QStringLiteral("lumo://"), QStringLiteral("lumo://Qqqq/Inst/") + encoded,
                              QStringLiteral("lumo://Pack/Zzzz/") + encoded,
                              QStringLiteral("lumo://Pack/Inst/") + encoded + QStringLiteral("%00.txt")};
    for (const QString& link : refused) {
        SCOPED_TRACE(link.toStdString());
        const CliResult r = Cli({QStringLiteral("open"), link});
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_TRUE(r.Err.startsWith(QStringLiteral("ECommandLinkError: "))) << Output(r).toStdString();
        EXPECT_TRUE(InstalledMods().isEmpty());
    }
    const CliResult open = Cli({QStringLiteral("open"), QStringLiteral("lumo://Fldr/Open/") + Dir.path()});
    EXPECT_EQ(open.ExitCode, 0) << Output(open).toStdString();
}

// "open" of a crafted name's link acts on that file: the installed file beside it stays as it
// was. A link whose file is gone, is a folder, or is written in the old form that splits at
// "::" fails with 1 and changes nothing.
TEST_F(CliInstall, OpenOfACraftedNameActsOnThatFileOnly) {
    const QByteArray chair = ChairPackage(1);
    const QString victim = Put(QStringLiteral("victim.package"), chair);
    ASSERT_EQ(Cli({QStringLiteral("install"), victim}).ExitCode, 0);
    const QStringList before = InstalledMods();
    ASSERT_EQ(before.size(), 1);
    const QByteArray installed = ReadFile(Mods() + before[0]);

    const QByteArray evil = ChairPackage(2);
    const QString crafted = Put(QStringLiteral("victim.package::evil.package"), evil);
    const QString refused[] = {
        QStringLiteral("lumo://Pack/Inst/") + crafted,
        QStringLiteral("lumo://Pack/Inst/") + EncodeLinkArgument(crafted + QStringLiteral(".gone")),
        QStringLiteral("lumo://Pack/Inst/") + EncodeLinkArgument(Dir.path()),
        QStringLiteral("lumo://Pack/Inst/") + EncodeLinkArgument(QStringLiteral("victim.package")),
        QStringLiteral("lumo://S3Pk/Inst/") + EncodeLinkArgument(Dir.path()),
    };
    for (const QString& link : refused) {
        SCOPED_TRACE(link.toStdString());
        const CliResult r = Cli({QStringLiteral("open"), link});
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_TRUE(r.Err.startsWith(QStringLiteral("ECommandLinkError: "))) << Output(r).toStdString();
        EXPECT_EQ(InstalledMods(), before);
    }
    const CliResult r =
        Cli({QStringLiteral("open"), QStringLiteral("lumo://Pack/Inst/") + EncodeLinkArgument(crafted)});
    ASSERT_EQ(r.ExitCode, 0) << Output(r).toStdString();
    EXPECT_EQ(InstalledMods().size(), 2);
    EXPECT_EQ(ReadFile(Mods() + before[0]), installed);
}

// A named pipe named like a package or a bundle is not opened: the command ends at once
// with an error instead of waiting for a writer.
TEST_F(CliInstall, ANamedPipeIsNotOpened) {
    for (const QString& name : {QStringLiteral("pipe.package"), QStringLiteral("pipe.sims3pack")}) {
        SCOPED_TRACE(name.toStdString());
        const QString pipe = Dir.filePath(name);
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const CliResult r = RunCli({QStringLiteral("install"), pipe}, Prefix.ProcessEnvironment(), {}, 20000);
        EXPECT_EQ(r.ExitCode, 1) << Output(r).toStdString();
        EXPECT_TRUE(Output(r).contains(QStringLiteral("EFOpenError"))) << Output(r).toStdString();
        EXPECT_TRUE(InstalledMods().isEmpty());
    }
}

TEST_F(CliInstall, WithoutTheGameAnInstallFailsAndSaysWhy) {
    const QString path = Put(QStringLiteral("chair.package"), ChairPackage());
    QProcessEnvironment env = Prefix.ProcessEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), Dir.filePath(QStringLiteral("no prefix")));
    env.insert(QStringLiteral("HOME"), Dir.filePath(QStringLiteral("no home")));
    const CliResult r = RunCli({QStringLiteral("install"), path}, env);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_TRUE(QString::fromUtf8(r.Out).contains(path + QStringLiteral(" ")) &&
                QString::fromUtf8(r.Out).contains(QStringLiteral("EInstallFolderUnknown")))
        << r.Out.toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(Dir.path()), QStringList{QStringLiteral("chair.package")});
}

// Every real package and bundle installs to one place and uninstalls cleanly.
TEST_F(CliInstall, RealFilesInstallAndUninstallCleanly) {
    const QStringList packages =
        QDir(TestData + QStringLiteral("/packages")).entryList({QStringLiteral("*.package")});
    const QStringList bundles =
        QDir(TestData + QStringLiteral("/bundles")).entryList({QStringLiteral("*.sims3pack")});
    if (packages.isEmpty() || bundles.isEmpty())
        GTEST_SKIP() << "no real files in " << TestData.toStdString();
    QStringList paths;
    for (const QString& name : packages)
        paths << TestData + QStringLiteral("/packages/") + name;
    for (const QString& name : bundles)
        paths << TestData + QStringLiteral("/bundles/") + name;
    for (const QString& path : paths) {
        SCOPED_TRACE(path.toStdString());
        const qsizetype before = InstalledMods().size() + InstallRig::FilesBelow(Library()).size();
        const CliResult r = Cli({QStringLiteral("install"), path});
        EXPECT_EQ(r.ExitCode, 0) << Output(r).toStdString();
        EXPECT_EQ(InstalledMods().size() + InstallRig::FilesBelow(Library()).size(), before + 1);
    }
    EXPECT_EQ(InstallRig::FilesBelow(Library()).size(), 1);
    for (const QString& file : InstalledMods())
        EXPECT_TRUE(QFileInfo(file).fileName().contains(
            QRegularExpression(QStringLiteral("^[0-9A-F]{16}\\.package$"))))
            << file.toStdString();
    for (const QString& path : paths) {
        const CliResult r = Cli({QStringLiteral("uninstall"), path});
        EXPECT_EQ(r.ExitCode, 0) << Output(r).toStdString();
    }
    EXPECT_TRUE(InstalledMods().isEmpty()) << InstalledMods().join(u' ').toStdString();
    EXPECT_TRUE(InstallRig::FilesBelow(Library()).isEmpty());
}

TEST_F(CliInstall, RealBundlesExtractToTheirInstalledPackages) {
    const QStringList bundles =
        QDir(TestData + QStringLiteral("/bundles")).entryList({QStringLiteral("*.sims3pack")});
    if (bundles.isEmpty())
        GTEST_SKIP() << "no real bundles in " << TestData.toStdString();
    for (const QString& name : bundles) {
        SCOPED_TRACE(name.toStdString());
        const QString bundle = TestData + QStringLiteral("/bundles/") + name;
        const QString out = Dir.filePath(name + QStringLiteral("/new"));
        const CliResult r = Cli({QStringLiteral("extract"), bundle, out});
        ASSERT_EQ(r.ExitCode, 0) << Output(r).toStdString();
        const QStringList extracted = InstallRig::FilesBelow(out);
        ASSERT_EQ(extracted.size(), 1);
        const QByteArray package = ReadFile(out + u'/' + extracted[0]);
        EXPECT_EQ(extracted[0], HashName(package) + QStringLiteral(".package"));
        ASSERT_EQ(Cli({QStringLiteral("install"), bundle}).ExitCode, 0);
        const QStringList installed = InstalledMods();
        ASSERT_EQ(installed.size(), 1);
        EXPECT_EQ(ReadFile(Mods() + installed[0]), package);
        ASSERT_EQ(Cli({QStringLiteral("uninstall"), bundle}).ExitCode, 0);
    }
}

} // namespace
