#include "base/Format.h"
#include "base/MemoryStream.h"
#include "base/ReplaceFile.h"
#include "collection/CollectionScan.h"
#include "collection/RepeatingKeys.h"
#include "dbpf/ContentHash.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/PackageFile.h"
#include "install/ResourceConfig.h"
#include "resources/ObjectDefinition.h"

#include "CatalogBuilders.h"
#include "FailingThreadStarts.h"
#include "QtPrinters.h"
#include "SqlFile.h"
#include "TreeFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include <string_view>

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr quint32 ImageType = 0x00B2D882;
constexpr quint32 NameMapType = 0x0166038C;
constexpr quint32 StringTableType = 0x220557DA;
constexpr quint64 SofaName = 0x1122334455667788ull;
constexpr int English = 0;
constexpr int Russian = 18;

QByteArray Package(const std::vector<FixtureEntry>& entries) {
    return BuildPackage(entries);
}

QString HashOf(const QByteArray& package) {
    return Format(QStringLiteral("%.16x"), {HashBytes(package.constData() + 96, package.size() - 96)});
}

// A sofa whose name is in an English and a Russian string table.
QByteArray SofaPackage() {
    ObjdFixture objd;
    objd.Common.NameKey = SofaName;
    objd.Common.Price = 450;
    objd.InstanceName = QStringLiteral("sofaVelvet");
    return Package({{TDBPF2OBJD::ResourceType, 0, 0x50FA, BuildObjectDefinition(objd)},
                    {StringTableType, 0, 0x0000000000000001ull,
                     BuildStringTable({{SofaName, QStringLiteral("Velvet Sofa")}})},
                    {StringTableType, 0, 0x1200000000000001ull,
                     BuildStringTable({{SofaName, QStringLiteral("Бархатный Диван")}})}});
}

const QString DefaultConfig = QStringLiteral("Priority 500\r\nPackedFile Packages/*.package\r\n"
                                             "PackedFile Packages/*/*.package\r\n"
                                             "Priority 600\r\nPackedFile Overrides/*.package\r\n");

struct TestPackage {
    const char* Path;
    std::vector<FixtureEntry> Entries;
};

// The findings of a Mods folder of the default Resource.cfg and the packages.
TCollectionFindings FindingsOf(const std::vector<TestPackage>& packages) {
    QTemporaryDir mods;
    QTemporaryDir work;
    EXPECT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8()));
    for (const TestPackage& package : packages)
        EXPECT_TRUE(WriteTreeFile(mods.path(), QString::fromLatin1(package.Path), Package(package.Entries)));
    return ScanCollection(work.path(), mods.path(), TResourceConfig::Load(mods.path()), English).Findings;
}

// The conflict and same lines of the findings, and their counts of keys.
QStringList OverrideLines(const TCollectionFindings& findings) {
    QStringList lines;
    for (const QString& line : FindingLines(findings)) {
        if (line.startsWith(QStringLiteral("conflict\t")) || line.startsWith(QStringLiteral("same\t")))
            lines << line;
    }
    return lines << QStringLiteral("%1 conflicts %2 same").arg(findings.ConflictKeys).arg(findings.SameKeys);
}

class CollectionTest : public testing::Test {
protected:
    void Put(const QString& path, const QByteArray& bytes) {
        ASSERT_TRUE(WriteTreeFile(Mods.path(), path, bytes));
    }

    TCollectionScan Scan(int locale = English) {
        return ScanCollection(Work.path(), Mods.path(), TResourceConfig::Load(Mods.path()), locale);
    }

    void Touch(const QString& path, int seconds) {
        QFile file(Mods.filePath(path));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(seconds),
                                     QFileDevice::FileModificationTime));
    }

    QString DatabaseFile() const { return CollectionDatabaseFile(Work.path(), Mods.path()); }

    QTemporaryDir Mods;
    QTemporaryDir Work;
};

// Every kind of finding on one small Mods folder, in the order and form the command prints.
TEST_F(CollectionTest, FindsEveryKind) {
    const QByteArray a = Package({{ImageType, 0, 1, "first"}, {NameMapType, 0, 0, "names a"}});
    const QByteArray b = Package({{ImageType, 0, 1, "second"},
                                  {ImageType, 0, 2, "b2"},
                                  {ImageType, 0, 4, "shared"},
                                  {NameMapType, 0, 0, "names b"}});
    const QByteArray c = Package({{ImageType, 0, 2, "c2"}, {ImageType, 0, 4, "shared"}});
    const QByteArray d = Package({{ImageType, 0, 2, "d2"}});
    FixtureEntry bad{ImageType, 0, 3, "not refpack"};
    bad.CompressionMark = 0xFFFF;
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/a.package"), a);
    Put(QStringLiteral("Packages/Copies/a copy.package"), a);
    Put(QStringLiteral("Packages/b.package"), b);
    Put(QStringLiteral("Overrides/c.package"), c);
    Put(QStringLiteral("Overrides/d.package"), d);
    Put(QStringLiteral("Packages/junk.package"), QByteArray(200, 'x'));
    Put(QStringLiteral("Packages/bad.package"), Package({bad}));
    Put(QStringLiteral("Packages/x/y/deep.package"), Package({{ImageType, 0, 9, "deep"}}));
    Put(QStringLiteral("Packages/readme.txt"), "read me");
    Put(QStringLiteral("Packages/set.Sims3Pack"), "bundle");
    Put(QStringLiteral("Packages/hair.zip"), "archive");

    const TCollectionScan scan = Scan();
    EXPECT_EQ(scan.Read, 8);
    const QString copyHash = HashOf(a);
    const QStringList expected = {
        QStringLiteral("identical\t") + copyHash + QStringLiteral("\tPackages/Copies/a copy.package"),
        QStringLiteral("identical\t") + copyHash + QStringLiteral("\tPackages/a.package"),
        // Same priority: a tie, the copies of a counted once through the first path.
        QStringLiteral("conflict\t00B2D882-00000000-0000000000000001\ttie\tPackages/Copies/a copy.package"),
        QStringLiteral("conflict\t00B2D882-00000000-0000000000000001\ttie\tPackages/b.package"),
        // The two overrides share the highest priority; b loses to both.
        QStringLiteral("conflict\t00B2D882-00000000-0000000000000002\ttie\tOverrides/c.package"),
        QStringLiteral("conflict\t00B2D882-00000000-0000000000000002\ttie\tOverrides/d.package"),
        QStringLiteral("conflict\t00B2D882-00000000-0000000000000002\tloses\tPackages/b.package"),
        // The same data under one key overrides nothing.
        QStringLiteral("same\t00B2D882-00000000-0000000000000004\tOverrides/c.package"),
        QStringLiteral("same\t00B2D882-00000000-0000000000000004\tPackages/b.package"),
        QStringLiteral(
            "broken\tPackages/bad.package\tEDBPF2UnCompressionError: Неверный заголовок сжатого блока "
            "(00B2D882-00000000-0000000000000003)"),
        QStringLiteral("broken\tPackages/junk.package\tEDBPF2HeaderError: Неверный заголовок файла"),
        QStringLiteral("unloaded\tPackages/hair.zip\tarchive left packed: the game does not read archives"),
        QStringLiteral(
            "unloaded\tPackages/readme.txt\twrong extension: Resource.cfg loads Packages/*.package"),
        QStringLiteral(
            "unloaded\tPackages/set.Sims3Pack\tSims3Pack bundle: the game installs these through its "
            "launcher, not from Mods"),
        QStringLiteral("unloaded\tPackages/x/y/deep.package\t3 folders deep; Resource.cfg reaches 2"),
        QStringLiteral(
            "summary\t8 packages\t1 identical\t2 conflicts\t1 same\t2 broken\t4 unloaded\t0 twins"),
    };
    EXPECT_EQ(FindingLines(scan.Findings), expected);
}

// A package another run is writing beside its place is no finding until it is in place; a
// file of the player's that only ends in ".tmp" is.
TEST_F(CollectionTest, AFileBeingWrittenBesideItsPlaceIsLeftOut) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/notes.tmp"), "notes");
    const QString target = Mods.filePath(QStringLiteral("Packages/0123456789ABCDEF.package"));
    const QByteArray package = Package({{ImageType, 0, 1, "a"}});
    TReplaceFile writing(target);
    writing.Write(package.constData(), package.size() / 2);
    ASSERT_EQ(QDir(Mods.filePath(QStringLiteral("Packages"))).entryList(QDir::Files | QDir::Hidden).size(),
              2);
    EXPECT_EQ(
        FindingLines(Scan().Findings),
        (QStringList{QStringLiteral("unloaded\tPackages/notes.tmp\twrong extension: Resource.cfg loads "
                                    "Packages/*.package"),
                     QStringLiteral("summary\t0 packages\t0 identical\t0 conflicts\t0 same\t0 broken\t1 "
                                    "unloaded\t0 twins")}));
    writing.Write(package.constData() + package.size() / 2, package.size() - package.size() / 2);
    writing.Commit();
    EXPECT_EQ(Scan().Findings.Packages, 1);
}

// When no reading thread can be started, a scan and a search read every package on the
// calling thread, find the same, and say why.
TEST_F(CollectionTest, WithoutThreadsAScanReadsOnTheCallingThreadAndSaysWhy) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/a.package"), Package({{ImageType, 0, 1, "a"}}));
    Put(QStringLiteral("Packages/b.package"), Package({{ImageType, 0, 1, "b"}}));
    Put(QStringLiteral("Packages/sofa.package"), SofaPackage());
    QTemporaryDir otherWork;
    const QStringList expected = FindingLines(
        ScanCollection(otherWork.path(), Mods.path(), TResourceConfig::Load(Mods.path()), English).Findings);
    FailingThreadStarts starts;
    const TCollectionScan scan = Scan();
    EXPECT_EQ(scan.Read, 3);
    EXPECT_EQ(FindingLines(scan.Findings), expected);
    EXPECT_TRUE(scan.StartFailure.contains(QStringLiteral("Resource temporarily unavailable")))
        << scan.StartFailure.toStdString();
    EXPECT_TRUE(Scan().StartFailure.isEmpty());

    Put(QStringLiteral("Packages/sofa again.package"), SofaPackage());
    const TCollectionSearchResult found =
        FindInCollection(Work.path(), Mods.path(), English, QStringLiteral("velvet"));
    EXPECT_EQ(found.Found.size(), 2u);
    EXPECT_FALSE(found.StartFailure.isEmpty());
}

TEST_F(CollectionTest, TheHighestPriorityWins) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/low.package"), Package({{ImageType, 0, 7, "low"}}));
    Put(QStringLiteral("Overrides/high.package"), Package({{ImageType, 0, 7, "high"}}));
    const TCollectionFindings findings = Scan().Findings;
    ASSERT_EQ(findings.Conflicts.size(), 2u);
    EXPECT_EQ(findings.Conflicts[0].Path, QStringLiteral("Overrides/high.package"));
    EXPECT_EQ(findings.Conflicts[0].Role, TConflictRole::Wins);
    EXPECT_EQ(findings.Conflicts[1].Role, TConflictRole::Loses);
}

// Folders that differ only in case, inside the indexed folder and beside it.
TEST(CollectionTwins, FindsFoldersThatDifferOnlyInCase) {
    QTemporaryDir top;
    QTemporaryDir work;
    const QString mods = top.filePath(QStringLiteral("Mods"));
    ASSERT_TRUE(QDir().mkpath(top.filePath(QStringLiteral("mods"))));
    ASSERT_TRUE(QDir().mkpath(top.filePath(QStringLiteral("Other"))));
    for (const char* path : {"Resource.cfg", "Packages/a.package", "packages/b.package", "PACKAGES/c.package",
                             "Packages/Hair/x.package", "Packages/hair/y.package", "Packages/Shoes/z.package",
                             "Overrides/o.package"})
        ASSERT_TRUE(WriteTreeFile(mods, QString::fromLatin1(path),
                                  path == std::string_view("Resource.cfg")
                                      ? DefaultConfig.toUtf8()
                                      : Package({{ImageType, 0, 1, path}})));
    const TCollectionFindings findings =
        ScanCollection(work.path(), mods, TResourceConfig::Load(mods), English).Findings;
    QStringList twins;
    for (const QString& line : FindingLines(findings))
        if (line.startsWith(QStringLiteral("twins\t")) || line.startsWith(QStringLiteral("summary")))
            twins << line;
    EXPECT_EQ(twins, (QStringList{
                         QStringLiteral("twins\t..\tMods\tmods"),
                         QStringLiteral("twins\t.\tPACKAGES\tPackages\tpackages"),
                         QStringLiteral("twins\tPackages\tHair\thair"),
                         QStringLiteral("summary\t7 packages\t0 identical\t1 conflicts\t0 same\t0 broken\t0 "
                                        "unloaded\t3 twins")}));
    EXPECT_TRUE(FindTwinFolders(mods, {}).size() == 1);
}

// Without Resource.cfg the game loads nothing: no conflicts, every file unloaded.
TEST_F(CollectionTest, NoResourceCfgLoadsNothing) {
    Put(QStringLiteral("one.package"), Package({{ImageType, 0, 7, "one"}}));
    Put(QStringLiteral("two.package"), Package({{ImageType, 0, 7, "two"}}));
    const QStringList lines = FindingLines(Scan().Findings);
    EXPECT_EQ(
        lines,
        QStringList({
            QStringLiteral("unloaded\tone.package\tno Resource.cfg: the game loads nothing from this folder"),
            QStringLiteral("unloaded\ttwo.package\tno Resource.cfg: the game loads nothing from this folder"),
            QStringLiteral(
                "summary\t2 packages\t0 identical\t0 conflicts\t0 same\t0 broken\t2 unloaded\t0 twins"),
        }));
}

// A rescan reads only the files whose size or time changed and forgets those that are gone.
TEST_F(CollectionTest, RescanReadsOnlyChangedFiles) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/a.package"), Package({{ImageType, 0, 1, "a"}}));
    Put(QStringLiteral("Packages/b.package"), Package({{ImageType, 0, 1, "b"}}));
    Put(QStringLiteral("Packages/c.package"), Package({{ImageType, 0, 1, "c"}}));
    EXPECT_EQ(Scan().Read, 3);
    EXPECT_EQ(Scan().Read, 0);

    Touch(QStringLiteral("Packages/a.package"), 60);
    // The same size, other content: c now holds what a holds.
    Put(QStringLiteral("Packages/c.package"), Package({{ImageType, 0, 1, "a"}}));
    Touch(QStringLiteral("Packages/c.package"), 120);
    ASSERT_TRUE(QFile::remove(Mods.filePath(QStringLiteral("Packages/b.package"))));

    const TCollectionScan scan = Scan();
    EXPECT_EQ(scan.Read, 2);
    EXPECT_TRUE(scan.Rebuilt.isEmpty());
    EXPECT_EQ(scan.Findings.Packages, 2);
    EXPECT_EQ(scan.Findings.IdenticalGroups, 1);
    EXPECT_EQ(scan.Findings.ConflictKeys, 0);
}

// A damaged file, another program's database, an index of another language and one of an
// earlier schema are built anew.
TEST_F(CollectionTest, UnusableIndexIsBuiltAnew) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/a.package"), Package({{ImageType, 0, 1, "a"}}));
    Put(QStringLiteral("Packages/b.package"), Package({{ImageType, 0, 1, "b"}}));
    const QStringList expected = FindingLines(Scan().Findings);

    QByteArray damaged = ReadFile(DatabaseFile());
    ASSERT_GT(damaged.size(), 100);
    damaged.replace(0, 100, QByteArray(100, '\x5A'));
    ASSERT_TRUE(WriteFile(DatabaseFile(), damaged));
    TCollectionScan scan = Scan();
    EXPECT_TRUE(scan.Rebuilt.startsWith(QStringLiteral("damaged"))) << scan.Rebuilt.toStdString();
    EXPECT_EQ(scan.Read, 2);
    EXPECT_EQ(FindingLines(scan.Findings), expected);

    ASSERT_TRUE(QFile::remove(DatabaseFile()));
    {
        QSqlDatabase foreign =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        foreign.setDatabaseName(DatabaseFile());
        ASSERT_TRUE(foreign.open());
        ASSERT_TRUE(QSqlQuery(foreign).exec(QStringLiteral("CREATE TABLE packages(x)")));
        foreign.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
    scan = Scan();
    EXPECT_EQ(scan.Rebuilt, QStringLiteral("not an index of this program"));
    EXPECT_EQ(FindingLines(scan.Findings), expected);

    EXPECT_EQ(Scan(Russian).Rebuilt, QStringLiteral("names in another language"));
    EXPECT_TRUE(Scan(Russian).Rebuilt.isEmpty());

    // An index of the schema before the data of resources was kept.
    {
        QSqlDatabase earlier =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("earlier"));
        earlier.setDatabaseName(DatabaseFile());
        ASSERT_TRUE(earlier.open());
        ASSERT_TRUE(QSqlQuery(earlier).exec(QStringLiteral("PRAGMA user_version = 1")));
        earlier.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("earlier"));
    scan = Scan(Russian);
    EXPECT_EQ(scan.Rebuilt, QStringLiteral("schema version 1"));
    EXPECT_EQ(scan.Read, 2);
    EXPECT_EQ(FindingLines(scan.Findings), expected);
}

// An index another program changed: any table, index, view or trigger beyond the index's
// own, or one of them missing or changed, has the index built anew. The trigger here puts
// back a row of a file outside the folder whenever the scan drops it.
TEST_F(CollectionTest, AnIndexWithObjectsNotItsOwnIsBuiltAnew) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    const QByteArray a = Package({{ImageType, 0, 1, "a"}});
    Put(QStringLiteral("Packages/a.package"), a);
    Put(QStringLiteral("Packages/sofa.package"), SofaPackage());
    const QStringList expected = FindingLines(Scan().Findings);
    const QString outside = QStringLiteral("INSERT INTO packages(path, size, mtime, hash, error) "
                                           "VALUES('../victim/v.package', 1, 1, '%1', '')")
                                .arg(HashOf(a));
    const std::pair<const char*, const char*> cases[] = {
        {"CREATE TRIGGER keep AFTER DELETE ON packages WHEN old.path = '../victim/v.package' BEGIN INSERT "
         "INTO "
         "packages(path, size, mtime, hash, error) VALUES(old.path, 1, 1, old.hash, ''); END",
         "trigger keep"},
        {"CREATE TABLE extra(x)", "table extra"},
        {"CREATE VIEW everything AS SELECT * FROM packages", "view everything"},
        {"CREATE INDEX by_hash ON packages(hash)", "index by_hash"},
        {"DROP INDEX items_package", "no index items_package"},
        {"ALTER TABLE packages ADD COLUMN note TEXT", "table packages"},
        {"ANALYZE", "table sqlite_stat1"},
    };
    for (const auto& [sql, object] : cases) {
        SCOPED_TRACE(sql);
        ASSERT_EQ(RunSql(DatabaseFile(), {QString::fromLatin1(sql), outside}), QString());
        const TCollectionScan scan = Scan();
        EXPECT_EQ(scan.Rebuilt, QStringLiteral("schema differs: ") + QString::fromLatin1(object));
        EXPECT_EQ(scan.Read, 2);
        EXPECT_EQ(FindingLines(scan.Findings), expected);
        EXPECT_TRUE(Scan().Rebuilt.isEmpty());
    }
}

// Rows another program changed or added in the index's own tables: a row whose path is not
// one a listing gives, or whose fields are not what the index writes, is dropped and its file
// (when the folder has it) read anew; a row of a path the folder does not have never shows.
TEST_F(CollectionTest, RowsNotAsTheIndexWritesThemAreDroppedAndTheirFilesReadAnew) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    const QByteArray a = Package({{ImageType, 0, 1, "a"}});
    Put(QStringLiteral("Packages/a.package"), a);
    Put(QStringLiteral("Packages/b.package"), a);
    QTemporaryDir victim;
    ASSERT_TRUE(WriteTreeFile(victim.path(), QStringLiteral("v.package"), a));
    ASSERT_TRUE(QFile::link(victim.path(), Mods.filePath(QStringLiteral("Packages/link"))));
    const QStringList expected = FindingLines(Scan().Findings);
    const QString hash = HashOf(a);
    const auto added = [&](const QString& path) {
        return QStringLiteral(
                   "INSERT INTO packages(path, size, mtime, hash, error) VALUES('%1', 1, 1, '%2', '')")
            .arg(path, hash);
    };
    const std::pair<QString, int> cases[] = {
        {QStringLiteral(
             "UPDATE packages SET hash = 'EVIL' || char(9) || 'LINE' WHERE path = 'Packages/b.package'"),
         1},
        {QStringLiteral("UPDATE packages SET hash = lower(hash) WHERE path = 'Packages/b.package'"), 1},
        {QStringLiteral("UPDATE packages SET size = 'big' WHERE path = 'Packages/a.package'"), 1},
        {QStringLiteral("UPDATE packages SET mtime = 1.5 WHERE path = 'Packages/a.package'"), 1},
        {QStringLiteral("UPDATE packages SET error = x'00' WHERE path = 'Packages/a.package'"), 1},
        {QStringLiteral(
             "UPDATE packages SET path = './Packages/b.package' WHERE path = 'Packages/b.package'"),
         1},
        {added(QStringLiteral("../victim/v.package")), 0},
        {added(victim.filePath(QStringLiteral("v.package"))), 0},
        {added(QStringLiteral("Packages/../../v.package")), 0},
        {added(QStringLiteral("Packages//v.package")), 0},
        {added(QStringLiteral("Packages/link/v.package")), 0},
    };
    for (const auto& [sql, reread] : cases) {
        SCOPED_TRACE(sql.toStdString());
        ASSERT_EQ(RunSql(DatabaseFile(), {sql}), QString());
        const TCollectionScan scan = Scan();
        EXPECT_TRUE(scan.Rebuilt.isEmpty()) << scan.Rebuilt.toStdString();
        EXPECT_EQ(scan.Read, reread);
        EXPECT_EQ(FindingLines(scan.Findings), expected);
    }
}

// A scan stopped part-way by a kill leaves its write unfinished; the next scan undoes it
// and uses the index.
TEST_F(CollectionTest, AnIndexWhoseWriteWasCutOffIsUsedAfterTheWriteIsUndone) {
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    Put(QStringLiteral("Packages/a.package"), Package({{ImageType, 0, 1, "a"}}));
    const QStringList expected = FindingLines(Scan().Findings);
    QTemporaryDir copy;
    const QString copied = copy.filePath(QStringLiteral("index.sqlite"));
    ASSERT_TRUE(QFile::copy(DatabaseFile(), copied));
    {
        QSqlDatabase writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cut"));
        writer.setDatabaseName(copied);
        ASSERT_TRUE(writer.open());
        QSqlQuery query(writer);
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA cache_size = 1")));
        ASSERT_TRUE(writer.transaction());
        // More than the cache holds, so that changed pages reach the file before the end.
        for (int i = 0; i < 2000; ++i)
            ASSERT_TRUE(query.exec(
                QStringLiteral("INSERT INTO meta VALUES('k%1', '%2')").arg(i).arg(QString(500, u'x'))));
        ASSERT_TRUE(QFileInfo::exists(copied + QStringLiteral("-journal")));
        ASSERT_TRUE(QFile::remove(DatabaseFile()));
        ASSERT_TRUE(QFile::copy(copied, DatabaseFile()));
        ASSERT_TRUE(
            QFile::copy(copied + QStringLiteral("-journal"), DatabaseFile() + QStringLiteral("-journal")));
        writer.rollback();
        writer.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cut"));
    const TCollectionScan scan = Scan();
    EXPECT_TRUE(scan.Rebuilt.isEmpty()) << scan.Rebuilt.toStdString();
    EXPECT_EQ(scan.Read, 0);
    EXPECT_EQ(FindingLines(scan.Findings), expected);
    EXPECT_FALSE(QFileInfo::exists(DatabaseFile() + QStringLiteral("-journal")));
}

TEST_F(CollectionTest, FindsItemsByNameInTheUsersLanguage) {
    Put(QStringLiteral("Packages/sofa.package"), SofaPackage());
    Put(QStringLiteral("Packages/other.package"), Package({{ImageType, 0, 1, "a"}}));
    const auto names = [&](int locale, const QString& text) {
        QStringList lines;
        for (const TFoundItem& item : FindInCollection(Work.path(), Mods.path(), locale, text).Found)
            lines << item.Path + u'\t' + item.Key.TGIName() + u'\t' + item.Name;
        return lines;
    };
    const QString sofa = QStringLiteral("Packages/sofa.package\t319E4F1D-00000000-00000000000050FA\t");
    EXPECT_EQ(names(English, QStringLiteral("VELVET")), QStringList({sofa + QStringLiteral("Velvet Sofa")}));
    EXPECT_TRUE(names(English, QStringLiteral("диван")).isEmpty());
    EXPECT_EQ(names(Russian, QStringLiteral("диван")),
              QStringList({sofa + QStringLiteral("Бархатный Диван")}));
    EXPECT_TRUE(names(Russian, QStringLiteral("%")).isEmpty());
}

// The players' packages, with a copy of each in a sub-folder: every copy makes a group of
// identical files and no conflict, and none of them is broken.
TEST_F(CollectionTest, CopiesOfRealPackagesAreIdenticalAndNoConflict) {
    const QDir real(QStringLiteral(TARNWICK_TESTDATA_DIR "/packages"));
    const QStringList names = real.entryList({QStringLiteral("*.package")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no test data at " << TARNWICK_TESTDATA_DIR;
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    for (const QString& name : names)
        Put(QStringLiteral("Packages/") + name, ReadFile(real.filePath(name)));
    const TCollectionFindings originals = Scan().Findings;
    EXPECT_TRUE(originals.Broken.empty());
    EXPECT_EQ(originals.IdenticalGroups, 0);

    for (const QString& name : names)
        Put(QStringLiteral("Packages/Copies/") + name, ReadFile(real.filePath(name)));
    const TCollectionFindings copied = Scan().Findings;
    EXPECT_EQ(copied.Packages, 2 * names.size());
    EXPECT_EQ(copied.IdenticalGroups, names.size());
    EXPECT_TRUE(copied.Broken.empty());
    EXPECT_TRUE(copied.Unloaded.empty());
    EXPECT_EQ(copied.ConflictKeys, originals.ConflictKeys);
}

// A key whose holders all have the same data, compared uncompressed, overrides nothing; once
// two holders differ, every holder is in the conflict.
TEST(CollectionSameData, TheSameDataIsNoConflict) {
    constexpr quint64 Key = 0x50;
    const QString tgi = QStringLiteral("\t00B2D882-00000000-0000000000000050\t");
    const QByteArray long300(300, 'z');
    FixtureEntry compressed{ImageType, 0, Key, long300};
    compressed.Compress = true;
    const struct {
        const char* Name;
        std::vector<TestPackage> Packages;
        QStringList Lines;
    } cases[] = {
        {"same key, same data",
         {{"Packages/a.package", {{ImageType, 0, Key, "data"}}},
          {"Overrides/b.package", {{ImageType, 0, Key, "data"}, {ImageType, 0, 1, "b"}}}},
         {u"same" + tgi + u"Overrides/b.package", u"same" + tgi + u"Packages/a.package",
          QStringLiteral("0 conflicts 1 same")}},
        {"same key, different data of one size",
         {{"Packages/a.package", {{ImageType, 0, Key, "one"}}},
          {"Overrides/b.package", {{ImageType, 0, Key, "two"}}}},
         {u"conflict" + tgi + u"wins\tOverrides/b.package", u"conflict" + tgi + u"loses\tPackages/a.package",
          QStringLiteral("1 conflicts 0 same")}},
        {"three holders with two datas",
         {{"Packages/a.package", {{ImageType, 0, Key, "one"}}},
          {"Packages/b.package", {{ImageType, 0, Key, "one"}, {ImageType, 0, 1, "b"}}},
          {"Overrides/c.package", {{ImageType, 0, Key, "two"}}}},
         {u"conflict" + tgi + u"wins\tOverrides/c.package", u"conflict" + tgi + u"loses\tPackages/a.package",
          u"conflict" + tgi + u"loses\tPackages/b.package", QStringLiteral("1 conflicts 0 same")}},
        {"the same data stored compressed in one",
         {{"Packages/a.package", {{ImageType, 0, Key, long300}}}, {"Packages/b.package", {compressed}}},
         {u"same" + tgi + u"Packages/a.package", u"same" + tgi + u"Packages/b.package",
          QStringLiteral("0 conflicts 1 same")}},
        {"a package holding the key twice with different data",
         {{"Packages/a.package", {{ImageType, 0, Key, "one"}, {ImageType, 0, Key, "two"}}},
          {"Packages/b.package", {{ImageType, 0, Key, "one"}}}},
         {u"conflict" + tgi + u"tie\tPackages/a.package", u"conflict" + tgi + u"tie\tPackages/b.package",
          QStringLiteral("1 conflicts 0 same")}},
        {"identical copies count once, through the first path",
         {{"Packages/a.package", {{ImageType, 0, Key, "data"}}},
          {"Packages/Copies/a.package", {{ImageType, 0, Key, "data"}}},
          {"Packages/b.package", {{ImageType, 0, Key, "data"}, {ImageType, 0, 1, "b"}}}},
         {u"same" + tgi + u"Packages/Copies/a.package", u"same" + tgi + u"Packages/b.package",
          QStringLiteral("0 conflicts 1 same")}},
        {"a holder the game does not load",
         {{"Packages/a.package", {{ImageType, 0, Key, "data"}}},
          {"Elsewhere/b.package", {{ImageType, 0, Key, "data"}, {ImageType, 0, 1, "b"}}}},
         {QStringLiteral("0 conflicts 0 same")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OverrideLines(FindingsOf(c.Packages)), c.Lines) << c.Name;
}

// Two packages hold every key of the table, with different data and with the same: the
// repeating keys are neither conflicts nor the same, their neighbours are.
TEST(CollectionSameData, RepeatingKeysAreNeverFindings) {
    const struct {
        TResourceKey Key;
        bool Repeats;
    } cases[] = {
        {{NameMapType, 0, 0}, true},
        {{NameMapType, 0, 0x9A04BBD3B97097D5ull}, true},
        {{NameMapType, 0x40000000, 0x0AEE0B77DFB87E00ull}, true},
        {{0x73E93EEB, 0, 0}, true},
        {{ImageType, 0, 0x75F8F21E0F143CACull}, true},
        {{ImageType, 0, 0x8BBC4B03744AE422ull}, true},
        {{ImageType, 1, 0x75F8F21E0F143CACull}, false},
        {{ImageType, 0, 0x75F8F21E0F143CADull}, false},
        {{0x044AE110, 0x02000000, 0}, true},
        {{0x044AE110, 0x02000000, 1}, false},
        {{0x044AE110, 0, 0}, false},
        {{StringTableType, 0, 0}, false},
    };
    std::vector<FixtureEntry> a, b;
    QStringList expected;
    for (const auto& c : cases) {
        EXPECT_EQ(IsRepeatingKey(c.Key), c.Repeats) << c.Key.TGIName().toStdString();
        a.push_back({c.Key.Type, c.Key.Group, c.Key.Instance, "a"});
        b.push_back({c.Key.Type, c.Key.Group, c.Key.Instance, "b"});
        if (!c.Repeats)
            expected << c.Key.TGIName();
    }
    std::sort(expected.begin(), expected.end());
    const auto keys = [](const auto& holders) {
        QStringList found;
        for (const auto& holder : holders) {
            if (found.isEmpty() || found.back() != holder.Key.TGIName())
                found << holder.Key.TGIName();
        }
        return found;
    };
    const TCollectionFindings different = FindingsOf({{"Packages/a.package", a}, {"Packages/b.package", b}});
    EXPECT_EQ(keys(different.Conflicts), expected);
    EXPECT_TRUE(different.Same.empty());
    std::vector<FixtureEntry> more = a;
    more.push_back({ImageType, 0, 1, "b"});
    const TCollectionFindings same = FindingsOf({{"Packages/a.package", a}, {"Packages/b.package", more}});
    EXPECT_EQ(keys(same.Same), expected);
    EXPECT_TRUE(same.Conflicts.empty());
}

// A copy of each of the players' packages with one resource changed, written anew (its
// compressed entries compressed again): the changed key is the only conflict, every other
// key of the package is the same.
TEST_F(CollectionTest, RealPackagesWithOneResourceChangedConflictOnlyThere) {
    const QDir real(QStringLiteral(TARNWICK_TESTDATA_DIR "/packages"));
    const QStringList names = real.entryList({QStringLiteral("*.package")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no test data at " << TARNWICK_TESTDATA_DIR;
    Put(QStringLiteral("Resource.cfg"), DefaultConfig.toUtf8());
    for (const QString& name : names)
        Put(QStringLiteral("Packages/") + name, ReadFile(real.filePath(name)));
    const TCollectionFindings originals = Scan().Findings;
    ASSERT_EQ(originals.ConflictKeys + originals.SameKeys, 0) << "the players' packages share a key";

    QStringList changed;
    int sameKeys = 0;
    for (const QString& name : names) {
        TDBPF2Decoder package;
        package.OpenPackage(OpenPackageFile(real.filePath(name), true));
        std::vector<FixtureEntry> entries;
        std::set<TResourceKey> keys;
        for (int i = 0; i < package.Count(); ++i) {
            const TDBPF2Item& item = package.Item(i);
            if (item.IsDeleted())
                continue;
            package.LoadData(i, std::make_unique<TMemoryStream>());
            FixtureEntry entry{item.Type, item.Group, item.Instance(),
                               static_cast<TMemoryStream*>(package.Data(i))->ToByteArray()};
            entry.Compress = item.Compressed != 0;
            package.ReleaseData(i);
            entries.push_back(entry);
            if (!IsRepeatingKey({item.Type, item.Group, item.Instance()}))
                keys.insert({item.Type, item.Group, item.Instance()});
        }
        ASSERT_FALSE(keys.empty()) << name.toStdString();
        const auto last = std::find_if(entries.rbegin(), entries.rend(), [](const FixtureEntry& e) {
            return !IsRepeatingKey({e.Type, e.Group, e.Instance});
        });
        last->Data += "changed";
        changed << TResourceKey{last->Type, last->Group, last->Instance}.TGIName();
        sameKeys += int(keys.size()) - 1;
        Put(QStringLiteral("Packages/Changed/") + name, Package(entries));
    }
    std::sort(changed.begin(), changed.end());

    const TCollectionFindings findings = Scan().Findings;
    EXPECT_TRUE(findings.Broken.empty());
    QStringList conflicts;
    for (const TConflictHolder& holder : findings.Conflicts) {
        if (conflicts.isEmpty() || conflicts.back() != holder.Key.TGIName())
            conflicts << holder.Key.TGIName();
    }
    EXPECT_EQ(conflicts, changed);
    EXPECT_EQ(findings.ConflictKeys, names.size());
    EXPECT_EQ(findings.SameKeys, sameKeys);
    EXPECT_EQ(findings.Same.size(), 2 * size_t(sameKeys));
}

} // namespace
