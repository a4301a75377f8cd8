// tarnwick-cli scan and find, run as a user would run them.
#include "resources/ObjectDefinition.h"

#include "CatalogBuilders.h"
#include "CliRunner.h"
#include "QtPrinters.h"
#include "TreeFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr quint32 ImageType = 0x00B2D882;
constexpr quint32 StringTableType = 0x220557DA;
constexpr quint64 SofaName = 0x0102030405060708ull;

class CliCollection : public ::testing::Test {
protected:
    void SetUp() override {
        Env.insert(QStringLiteral("XDG_DATA_HOME"), Home.path());
        Env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        ObjdFixture sofa;
        sofa.Common.NameKey = SofaName;
        Put(QStringLiteral("Resource.cfg"), "Priority 500\nPackedFile Packages/*.package\n"
                                            "Priority 600\nPackedFile Overrides/*.package\n");
        Put(QStringLiteral("Packages/sofa.package"),
            BuildPackage(
                {{TDBPF2OBJD::ResourceType, 0, 0x50FA, BuildObjectDefinition(sofa)},
                 {StringTableType, 0, 1, BuildStringTable({{SofaName, QStringLiteral("Velvet Sofa")}})},
                 {ImageType, 0, 7, "low"},
                 {ImageType, 0, 8, "the same"}}));
        Put(QStringLiteral("Overrides/fix.package"),
            BuildPackage({{ImageType, 0, 7, "high"}, {ImageType, 0, 8, "the same"}}));
        Put(QStringLiteral("Packages/old.sims3pack"), "bundle");
    }

    void Put(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(WriteTreeFile(Mods.path(), path, bytes));
    }

    QTemporaryDir Home;
    QTemporaryDir Mods;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
};

TEST_F(CliCollection, ScanPrintsTheFindings) {
    const CliResult r = RunCli({QStringLiteral("scan"), Mods.path()}, Env);
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Err, QString());
    EXPECT_EQ(QString::fromUtf8(r.Out),
              QStringLiteral(
                  "conflict\t00B2D882-00000000-0000000000000007\twins\tOverrides/fix.package\n"
                  "conflict\t00B2D882-00000000-0000000000000007\tloses\tPackages/sofa.package\n"
                  "same\t00B2D882-00000000-0000000000000008\tOverrides/fix.package\n"
                  "same\t00B2D882-00000000-0000000000000008\tPackages/sofa.package\n"
                  "unloaded\tPackages/old.sims3pack\tSims3Pack bundle: the game installs these through "
                  "its launcher, not from Mods\n"
                  "summary\t2 packages\t0 identical\t1 conflicts\t1 same\t0 broken\t1 unloaded\t0 twins\n"));
}

TEST_F(CliCollection, ScanReadsTheResourceCfgGiven) {
    Put(QStringLiteral("other.cfg"), "Priority 900\nPackedFile Packages/*.package\n# none\nBogus\n"
                                     "Priority 100\nPackedFile Overrides/*.package\n");
    const CliResult r = RunCli({QStringLiteral("scan"), Mods.path(), QStringLiteral("--resource-cfg"),
                                Mods.filePath(QStringLiteral("other.cfg"))},
                               Env);
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Err, QStringLiteral("Resource.cfg:4: unknown instruction Bogus\n"));
    const QList<QByteArray> lines = r.Out.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "conflict\t00B2D882-00000000-0000000000000007\tloses\tOverrides/fix.package");
    EXPECT_EQ(lines[1], "conflict\t00B2D882-00000000-0000000000000007\twins\tPackages/sofa.package");
    EXPECT_TRUE(r.Out.contains("unloaded\tother.cfg\toutside the folders Resource.cfg reads\n"));

    const CliResult missing = RunCli({QStringLiteral("scan"), Mods.path(), QStringLiteral("--resource-cfg"),
                                      Mods.filePath(QStringLiteral("none.cfg"))},
                                     Env);
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.startsWith(QStringLiteral("EFOpenError: "))) << missing.Err.toStdString();
}

TEST_F(CliCollection, FindListsMatchingItems) {
    const CliResult r = RunCli({QStringLiteral("find"), Mods.path(), QStringLiteral("sOFa")}, Env);
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_EQ(r.Out, "Packages/sofa.package\t319E4F1D-00000000-00000000000050FA\tVelvet Sofa\n");
    const CliResult none = RunCli({QStringLiteral("find"), Mods.path(), QStringLiteral("chair")}, Env);
    ASSERT_EQ(none.ExitCode, 0) << none.Err.toStdString();
    EXPECT_EQ(none.Out, QByteArray());
    const CliResult noFolder =
        RunCli({QStringLiteral("find"), Mods.filePath(QStringLiteral("nothing")), QStringLiteral("x")}, Env);
    EXPECT_EQ(noFolder.ExitCode, 1);
}

} // namespace
