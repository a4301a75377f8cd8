// Installs that stay within what the player's Resource.cfg loads, and the lines that make it
// reach the install rules' folders, through tarnwick-cli on a fake Wine prefix.
#include "BundleBuilder.h"
#include "CliRunner.h"
#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// A Resource.cfg many players have: packages in Packages and one folder below it.
const QByteArray TwoLevels = "# my own lines\r\nPriority 500\r\n"
                             "PackedFile Packages/*.package\r\n"
                             "PackedFile Packages/*/*.package\r\n"
                             "\r\nPriority 501\r\nPackedFile Overrides/*.package\r\n";

class CliInstallReach : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(WriteFile(Config(), TwoLevels)); }

    CliResult Cli(const QStringList& args) const { return RunCli(args, Prefix.ProcessEnvironment()); }
    static QString Output(const CliResult& r) { return QString::fromUtf8(r.Out) + r.Err; }
    QString ModsFolder() const { return Prefix.GameFolders().Documents + QStringLiteral("Mods/"); }
    QString Config() const { return ModsFolder() + QStringLiteral("Resource.cfg"); }
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // Every file of the Mods folder with its bytes.
    std::map<QString, QByteArray> ModsFiles() const {
        std::map<QString, QByteArray> files;
        for (const QString& name : InstallRig::FilesBelow(ModsFolder()))
            files[name] = ReadFile(ModsFolder() + name);
        return files;
    }

    TempWorkFolder Work;
    FakeWinePrefix Prefix;
    QTemporaryDir Dir;
};

// A bundle's CAS part whose rule folder ("CAS/Clothing/Full body") lies 4 folders deep goes
// 2 deep, where the two-level Resource.cfg loads it: the preview and the log say so, and
// the collection check finds it loaded.
TEST_F(CliInstallReach, AFolderBeyondResourceCfgsReachIsShortenedToWhereTheGameLoads) {
    const QByteArray outfit = CasPartPackage(4);
    const QString bundle =
        Put(QStringLiteral("outfit.sims3pack"),
            BuildBundle(QStringLiteral("Outfit"), {}, {{QStringLiteral("outfit.package"), outfit, {}}}));
    const QString installed = QStringLiteral("Packages/CAS/") + HashName(outfit) + QStringLiteral(".package");
    const QString note =
        QStringLiteral("the rule's folder CAS/Clothing/Full body is 4 folders deep; Resource.cfg reaches 2");

    const CliResult dry = Cli({QStringLiteral("install"), bundle, QStringLiteral("--dry-run")});
    ASSERT_EQ(dry.ExitCode, 0) << Output(dry).toStdString();
    EXPECT_EQ(
        QString::fromUtf8(dry.Out),
        QStringLiteral("write\t%1\t%2::outfit.package\t%3\n").arg(ModsFolder() + installed, bundle, note));

    const CliResult run = Cli({QStringLiteral("install"), bundle});
    ASSERT_EQ(run.ExitCode, 0) << Output(run).toStdString();
    EXPECT_TRUE(QString::fromUtf8(run.Out).contains(
        QStringLiteral("the rule's folder \"CAS/Clothing/Full body\" is 4 folders deep and Resource.cfg "
                       "reaches 2, so it went into \"CAS\", where the game loads it")))
        << run.Out.toStdString();
    EXPECT_EQ(ModsFiles(), (std::map<QString, QByteArray>{{QStringLiteral("Resource.cfg"), TwoLevels},
                                                          {installed, outfit}}));

    const CliResult scan = Cli({QStringLiteral("scan"), ModsFolder()});
    ASSERT_EQ(scan.ExitCode, 0) << Output(scan).toStdString();
    EXPECT_EQ(QString::fromUtf8(scan.Out),
              QStringLiteral(
                  "summary\t1 packages\t0 identical\t0 conflicts\t0 same\t0 broken\t0 unloaded\t0 twins\n"));
    // The check names the rules' folders Resource.cfg does not reach.
    EXPECT_TRUE(
        scan.Err.contains(QStringLiteral("note: Resource.cfg reaches 2 folders deep, and these install "
                                         "folders lie deeper: CAS/Hair (3), ")))
        << scan.Err.toStdString();
    EXPECT_TRUE(scan.Err.contains(QStringLiteral(", CAS/Clothing/Full body (4), ")))
        << scan.Err.toStdString();
    EXPECT_EQ(scan.Err.count(QStringLiteral("note: ")), 1) << scan.Err.toStdString();

    // Uninstalling finds it where it went.
    const CliResult uninstall = Cli({QStringLiteral("uninstall"), bundle});
    ASSERT_EQ(uninstall.ExitCode, 0) << Output(uninstall).toStdString();
    EXPECT_EQ(ModsFiles(), (std::map<QString, QByteArray>{{QStringLiteral("Resource.cfg"), TwoLevels}}));
}

// setup-mods --reach adds the lines the two-level Resource.cfg lacks after the player's own,
// in its CR LF line ends, as an operation that undo takes back byte for byte; with them,
// the next install goes into the rule's own folder.
TEST_F(CliInstallReach, SetupModsReachAddsTheMissingLinesAndUndoTakesThemBack) {
    const QByteArray extended = TwoLevels + "\r\nPriority 500\r\n"
                                            "PackedFile Packages/*/*/*.package\r\n"
                                            "PackedFile Packages/*/*/*/*.package\r\n";
    const CliResult add = Cli({QStringLiteral("setup-mods"), QStringLiteral("--reach")});
    ASSERT_EQ(add.ExitCode, 0) << Output(add).toStdString();
    EXPECT_EQ(QString::fromUtf8(add.Out),
              QStringLiteral("made %1Packages\nkept %2: it was there, and is never replaced\n"
                             "added Priority 500\nadded PackedFile Packages/*/*/*.package\n"
                             "added PackedFile Packages/*/*/*/*.package\n%1: ready\n")
                  .arg(ModsFolder(), Config()));
    EXPECT_EQ(ModsFiles(), (std::map<QString, QByteArray>{{QStringLiteral("Resource.cfg"), extended}}));

    const CliResult again = Cli({QStringLiteral("setup-mods"), QStringLiteral("--reach")});
    ASSERT_EQ(again.ExitCode, 0) << Output(again).toStdString();
    EXPECT_TRUE(again.Out.contains("note: Resource.cfg reaches every folder installs go to\n"))
        << again.Out.toStdString();
    EXPECT_EQ(ReadFile(Config()), extended);

    const CliResult list = Cli({QStringLiteral("undo"), QStringLiteral("--list")});
    ASSERT_EQ(list.ExitCode, 0) << Output(list).toStdString();
    const QList<QByteArray> rows = list.Out.split('\n');
    ASSERT_GE(rows.size(), 1);
    EXPECT_EQ(rows[0].split('\t').value(2), "extend Resource.cfg") << list.Out.toStdString();
    ASSERT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 0);
    EXPECT_EQ(ModsFiles(), (std::map<QString, QByteArray>{{QStringLiteral("Resource.cfg"), TwoLevels}}));

    ASSERT_EQ(Cli({QStringLiteral("setup-mods"), QStringLiteral("--reach")}).ExitCode, 0);
    const QByteArray outfit = CasPartPackage(4);
    const CliResult install = Cli({QStringLiteral("install"), Put(QStringLiteral("outfit.package"), outfit)});
    ASSERT_EQ(install.ExitCode, 0) << Output(install).toStdString();
    EXPECT_EQ(ModsFiles(),
              (std::map<QString, QByteArray>{{QStringLiteral("Resource.cfg"), extended},
                                             {QStringLiteral("Packages/CAS/Clothing/Full body/") +
                                                  HashName(outfit) + QStringLiteral(".package"),
                                              outfit}}));
    const CliResult scan = Cli({QStringLiteral("scan"), ModsFolder()});
    EXPECT_TRUE(scan.Out.endsWith("\t0 unloaded\t0 twins\n")) << scan.Out.toStdString();
    EXPECT_FALSE(scan.Err.contains(QStringLiteral("note: "))) << scan.Err.toStdString();
}

// Where lines at the end would load nothing for certain, Resource.cfg is left as it was and
// the command fails, saying why.
TEST_F(CliInstallReach, AResourceCfgEndingInsideASelectBlockIsLeftAsItWas) {
    const QByteArray open = TwoLevels + "Select Something\r\n";
    ASSERT_TRUE(WriteFile(Config(), open));
    const CliResult add = Cli({QStringLiteral("setup-mods"), QStringLiteral("--reach")});
    EXPECT_EQ(add.ExitCode, 1);
    EXPECT_TRUE(add.Err.startsWith(QStringLiteral("EInstallError: "))) << add.Err.toStdString();
    EXPECT_TRUE(add.Err.contains(QStringLiteral("Select"))) << add.Err.toStdString();
    EXPECT_EQ(ModsFiles(), (std::map<QString, QByteArray>{{QStringLiteral("Resource.cfg"), open}}));
}

} // namespace
