// tarnwick-cli's preview, undo journal and game caches, run as a user would, on a fake
// Wine prefix.
#include "BundleBuilder.h"
#include "CliRunner.h"
#include "FakeWinePrefix.h"
#include "FolderTree.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include "settings/WorkFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <set>

#include <sys/resource.h>

namespace {

const QString World = QStringLiteral("world");

QByteArray WorldBundle(char fill) {
    const QByteArray world =
        BuildPackage({{0x0A1B2C3D, 0, 1, QByteArray(40, fill)}, {0x220557DA, 0, 2, QByteArray(20, 's')}});
    return BuildBundle(QStringLiteral("w"), {},
                       {{QStringLiteral("Worlds\\Riverview.package"), world, World}});
}

// The files of a tree, without its folders.
std::map<QString, QByteArray> FilesOf(const std::map<QString, QByteArray>& tree) {
    std::map<QString, QByteArray> files;
    for (const auto& [name, digest] : tree) {
        if (digest != "/")
            files[name] = digest;
    }
    return files;
}

QStringList Lines(const CliResult& r) {
    return QString::fromUtf8(r.Out).split(u'\n', Qt::SkipEmptyParts);
}

class CliJournal : public ::testing::Test {
protected:
    CliResult Cli(const QStringList& args) const { return RunCli(args, Prefix.ProcessEnvironment()); }
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // The player's files: the fake home with the game's folders, by full path.
    std::map<QString, QByteArray> Game() const {
        std::map<QString, QByteArray> files;
        for (const auto& [name, digest] : FilesOf(FolderTree(Prefix.Home())))
            files[Prefix.Home() + u'/' + name] = digest;
        for (const auto& [name, digest] : FilesOf(FolderTree(Dir.path())))
            files[Dir.path() + u'/' + name] = digest;
        return files;
    }
    QString Docs() const { return Prefix.GameFolders().Documents; }

    // Runs the command with --dry-run, then without, and checks that the files the run
    // wrote, changed and removed are exactly the ones the preview listed; returns the
    // preview's lines.
    QStringList PreviewMatchesRun(const QStringList& args) {
        const auto before = Game();
        const CliResult preview = Cli(args + QStringList{QStringLiteral("--dry-run")});
        EXPECT_TRUE(preview.Err.isEmpty()) << preview.Err.toStdString();
        EXPECT_EQ(Game(), before) << "the preview changed a file";
        std::set<QString> written, replaced, removed;
        for (const QString& line : Lines(preview)) {
            const QStringList fields = line.split(u'\t');
            EXPECT_EQ(fields.size(), fields[0] == QStringLiteral("remove") ? 2 : 3) << line.toStdString();
            if (fields[0] == QStringLiteral("write"))
                written.insert(fields[1]);
            else if (fields[0] == QStringLiteral("replace"))
                replaced.insert(fields[1]);
            else if (fields[0] == QStringLiteral("remove"))
                removed.insert(fields[1]);
            else
                EXPECT_EQ(fields[0], QStringLiteral("skip"));
        }
        const CliResult run = Cli(args);
        const auto after = Game();
        std::set<QString> added, changed, gone;
        for (const auto& [path, digest] : after) {
            const auto old = before.find(path);
            if (old == before.end())
                added.insert(path);
            else if (old->second != digest)
                changed.insert(path);
        }
        for (const auto& [path, digest] : before) {
            if (!after.count(path))
                gone.insert(path);
        }
        EXPECT_EQ(added, written) << run.Out.toStdString();
        EXPECT_EQ(gone, removed);
        for (const QString& path : changed)
            EXPECT_TRUE(replaced.count(path)) << path.toStdString() << " changed unannounced";
        for (const QString& path : replaced)
            EXPECT_TRUE(before.count(path) && after.count(path)) << path.toStdString();
        return Lines(preview);
    }

    TempWorkFolder Work;
    FakeWinePrefix Prefix;
    QTemporaryDir Dir;
};

TEST_F(CliJournal, ThePreviewListsExactlyWhatTheRunChangesAndSkipsBundlesItCannotInstall) {
    const QByteArray chair = ChairPackage(1);
    const QByteArray second = ChairPackage(2);
    ASSERT_EQ(
        Cli({QStringLiteral("install"), Put(QStringLiteral("old/w.sims3pack"), WorldBundle('a'))}).ExitCode,
        0);
    Put(QStringLiteral("set/chair.package"), chair);
    Put(QStringLiteral("set/copy of chair.package"), chair);
    Put(QStringLiteral("set/lot.package"), LotPackage());
    Put(QStringLiteral("set/world.sims3pack"), WorldBundle('b'));
    const QString pair = Put(QStringLiteral("set/pair.sims3pack"),
                             BuildBundle(QStringLiteral("p"), {},
                                         {{QStringLiteral("a.package"), second, {}},
                                          {QStringLiteral("b.package"), ChairPackage(3), {}}}));
    QByteArray encrypted = ChairPackage(4);
    encrypted.replace(0, 4, "DBPP");
    const QString store = Put(QStringLiteral("set/store.sims3pack"),
                              BuildBundle(QStringLiteral("s"), {},
                                          {{QStringLiteral("free.package"), ChairPackage(5), {}},
                                           {QStringLiteral("paid.package"), encrypted, {}}}));
    QByteArray cutBytes = BuildBundle(QStringLiteral("c"), {},
                                      {{QStringLiteral("first.package"), ChairPackage(6), {}},
                                       {QStringLiteral("lost.package"), ChairPackage(7), {}}});
    cutBytes.chop(10);
    const QString cut = Put(QStringLiteral("set/cut.sims3pack"), cutBytes);
    const QString broken =
        Put(QStringLiteral("set/broken.sims3pack"), BuildBundleBytes("<Sims3Package><PackagedFile>", {}));
    Put(QStringLiteral("set/readme.txt"), "read me");
    const QString set = Dir.filePath(QStringLiteral("set"));

    const QStringList preview = PreviewMatchesRun({QStringLiteral("install"), set});
    struct Skip {
        QString Source;
        QString Reason;
    };
    const std::vector<Skip> skips = {
        {Dir.filePath(QStringLiteral("set/copy of chair.package")), QStringLiteral("the same content as ")},
        {store, QStringLiteral("paid.package is encrypted store content")},
        {cut, QStringLiteral("lost.package is missing from the bundle")},
        {broken, QString()},
    };
    for (const Skip& skip : skips) {
        SCOPED_TRACE(skip.Source.toStdString());
        EXPECT_EQ(std::count_if(preview.begin(), preview.end(),
                                [&](const QString& line) {
                                    return line.startsWith(QStringLiteral("skip\t") + skip.Source + u'\t') &&
                                           line.contains(skip.Reason);
                                }),
                  1)
            << preview.join(u'\n').toStdString();
    }
    const QString mods = Prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/");
    const QStringList expected = {
        QStringLiteral("replace\t") + Prefix.GameFolders().Install +
            QStringLiteral("GameData/Shared/NonPackaged/Worlds/Riverview.world\t") + set +
            QStringLiteral("/world.sims3pack::Worlds\\Riverview.package"),
        QStringLiteral("write\t") + Docs() + QStringLiteral("Library/") + HashName(LotPackage()) +
            QStringLiteral(".package\t") + set + QStringLiteral("/lot.package"),
        QStringLiteral("write\t") + mods + QStringLiteral("Objects/Comfort/") + HashName(second) +
            QStringLiteral(".package\t") + pair + QStringLiteral("::a.package"),
    };
    for (const QString& line : expected)
        EXPECT_TRUE(preview.contains(line)) << line.toStdString() << "\n"
                                            << preview.join(u'\n').toStdString();
    // Nothing of a bundle that is passed over is written, not even its good packages.
    for (const QByteArray& unwritten : {ChairPackage(5), ChairPackage(6)})
        EXPECT_FALSE(QFileInfo::exists(mods + QStringLiteral("Objects/Comfort/") + HashName(unwritten) +
                                       QStringLiteral(".package")));

    const QStringList removals = PreviewMatchesRun({QStringLiteral("uninstall"), set});
    EXPECT_EQ(std::count_if(removals.begin(), removals.end(),
                            [](const QString& line) { return line.startsWith(QStringLiteral("remove\t")); }),
              6)
        << removals.join(u'\n').toStdString();
    PreviewMatchesRun({QStringLiteral("extract"), pair, Dir.filePath(QStringLiteral("out"))});
    PreviewMatchesRun({QStringLiteral("toggle"), Dir.filePath(QStringLiteral("set/chair.package"))});
}

TEST_F(CliJournal, UndoListsAndReversesTheLastOperationsAndRefusesOverAChangedFile) {
    const auto start = Game();
    const QString chair = Put(QStringLiteral("chair.package"), ChairPackage(1));
    const QString world = Put(QStringLiteral("w.sims3pack"), WorldBundle('a'));
    const auto sources = Game();
    ASSERT_EQ(Cli({QStringLiteral("install"), world}).ExitCode, 0);
    ASSERT_EQ(Cli({QStringLiteral("install"), chair}).ExitCode, 0);
    const auto installed = Game();
    ASSERT_EQ(Cli({QStringLiteral("uninstall"), world}).ExitCode, 0);

    const QStringList list = Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")}));
    ASSERT_EQ(list.size(), 3) << list.join(u'\n').toStdString();
    const QStringList newest = list[0].split(u'\t');
    ASSERT_EQ(newest.size(), 5);
    EXPECT_EQ(newest[0], QStringLiteral("1"));
    EXPECT_TRUE(QDateTime::fromString(newest[1], Qt::ISODate).isValid()) << newest[1].toStdString();
    EXPECT_EQ(newest[2], QStringLiteral("uninstall"));
    EXPECT_EQ(newest[3], QStringLiteral("3"));
    EXPECT_GT(newest[4].toLongLong(), 0);
    EXPECT_EQ(Lines(Cli({QStringLiteral("journal")})), list);

    const CliResult undo = Cli({QStringLiteral("undo")});
    ASSERT_EQ(undo.ExitCode, 0) << undo.Err.toStdString();
    EXPECT_EQ(Game(), installed);

    const QString target = Prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/Objects/Comfort/") +
                           HashName(ChairPackage(1)) + QStringLiteral(".package");
    const QByteArray bytes = ReadFile(target);
    WriteFile(target, "edited by hand");
    const auto edited = Game();
    const CliResult refused = Cli({QStringLiteral("undo"), QStringLiteral("2")});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("EJournalChangedFile: ")) &&
                refused.Err.contains(target))
        << refused.Err.toStdString();
    EXPECT_EQ(Game(), edited);
    WriteFile(target, bytes);
    ASSERT_EQ(Cli({QStringLiteral("undo"), QStringLiteral("2")}).ExitCode, 0);
    EXPECT_EQ(Game(), sources);
    EXPECT_NE(sources, start);

    ASSERT_EQ(Cli({QStringLiteral("install"), chair}).ExitCode, 0);
    ASSERT_EQ(Cli({QStringLiteral("journal"), QStringLiteral("--clear")}).ExitCode, 0);
    EXPECT_TRUE(Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")})).isEmpty());
    EXPECT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 1);
    EXPECT_EQ(Cli({QStringLiteral("undo"), QStringLiteral("0")}).ExitCode, 2);
}

// A copy kept aside that was damaged since stops the undo, naming the file it was kept of.
TEST_F(CliJournal, UndoRefusesAndNamesAFileWhoseKeptCopyIsDamaged) {
    ASSERT_EQ(
        Cli({QStringLiteral("install"), Put(QStringLiteral("1/w.sims3pack"), WorldBundle('a'))}).ExitCode, 0);
    ASSERT_EQ(
        Cli({QStringLiteral("install"), Put(QStringLiteral("2/w.sims3pack"), WorldBundle('b'))}).ExitCode, 0);
    const QString world =
        Prefix.GameFolders().Install + QStringLiteral("GameData/Shared/NonPackaged/Worlds/Riverview.world");
    const QString journal = WorkPath(QStringLiteral("journal/"));
    QString keptWorld;
    for (const QString& name : InstallRig::FilesBelow(journal)) {
        if (name.contains(QStringLiteral("/kept/")) && ReadFile(journal + name).contains(QByteArray(40, 'a')))
            keptWorld = journal + name;
    }
    ASSERT_FALSE(keptWorld.isEmpty());
    ASSERT_TRUE(WriteFile(keptWorld, ReadFile(keptWorld).replace(QByteArray(40, 'a'), QByteArray(40, 'x'))));
    const auto damaged = Game();
    const CliResult refused = Cli({QStringLiteral("undo")});
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("EJournalKeptDamaged: ")) &&
                refused.Err.contains(world))
        << refused.Err.toStdString();
    EXPECT_EQ(Game(), damaged);
    EXPECT_EQ(Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")})).size(), 2);
}

// A run the system stops part-way (here: a file beyond the size limit of the process kills
// it) leaves its changes half-done; the next start of the program rolls them back.
TEST_F(CliJournal, ARunStoppedPartWayIsRolledBackAtTheNextStart) {
    ASSERT_EQ(
        Cli({QStringLiteral("install"), Put(QStringLiteral("old/w.sims3pack"), WorldBundle('a'))}).ExitCode,
        0);
    const qint64 limit = 100000;
    Put(QStringLiteral("set/a.package"), ChairPackage(1));
    Put(QStringLiteral("set/b.sims3pack"), WorldBundle('b'));
    Put(QStringLiteral("set/c.package"), BuildPackage({{0x0A1B2C3D, 0, 1, QByteArray(3 * limit, 'p')}}));
    const auto before = Game();
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_FSIZE, &size);
        setrlimit(RLIMIT_CORE, &noCore);
    });
    StartCli(process, {QStringLiteral("install"), Dir.filePath(QStringLiteral("set"))},
             Prefix.ProcessEnvironment());
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
    const auto stopped = Game();
    ASSERT_NE(stopped, before) << "the run stopped before it changed anything";

    const QStringList list = Lines(Cli({QStringLiteral("undo"), QStringLiteral("--list")}));
    EXPECT_EQ(Game(), before);
    ASSERT_EQ(list.size(), 1) << list.join(u'\n').toStdString();
    ASSERT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 0);
    EXPECT_TRUE(InstallRig::FilesBelow(Prefix.GameFolders().Install + QStringLiteral("GameData")).isEmpty());
}

// Ctrl+C stops a folder install between files: what it wrote is one operation that undo
// takes back, the log says it was cancelled and the exit code is 130.
TEST_F(CliJournal, CtrlCStopsAFolderInstallBetweenFilesAndUndoTakesBackWhatItDid) {
    constexpr int Count = 600;
    for (int i = 0; i < Count; ++i)
        Put(QStringLiteral("many/p%1.package").arg(i, 3, 10, QChar(u'0')), ChairPackage(quint32(i + 1)));
    const auto before = Game();
    const QString mods = Prefix.GameFolders().Documents + QStringLiteral("Mods/Packages/");
    const auto installed = [&] {
        return InstallRig::FilesBelow(mods).filter(QStringLiteral(".package")).size();
    };
    QProcess process;
    StartCli(process, {QStringLiteral("install"), Dir.filePath(QStringLiteral("many"))},
             Prefix.ProcessEnvironment());
    ASSERT_TRUE(process.waitForStarted());
    QElapsedTimer waited;
    waited.start();
    while (installed() == 0 && process.state() == QProcess::Running && waited.elapsed() < 60000)
        QThread::msleep(1);
    ASSERT_EQ(process.state(), QProcess::Running) << "the install ended before it could be stopped";
    ASSERT_EQ(::kill(pid_t(process.processId()), SIGINT), 0);
    const CliResult stopped = FinishCli(process);
    EXPECT_EQ(stopped.ExitCode, 130) << stopped.Err.toStdString();
    EXPECT_TRUE(QString::fromUtf8(stopped.Out).contains(QStringLiteral("Cancelled")))
        << stopped.Out.toStdString();
    EXPECT_GT(installed(), 0);
    EXPECT_LT(installed(), Count);

    ASSERT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 0);
    EXPECT_EQ(installed(), 0);
    EXPECT_EQ(Game(), before);
}

TEST_F(CliJournal, CachesListsOnlyTheCachesAndCleaningCanBeUndone) {
    const QStringList caches = {
        QStringLiteral("CASPartCache.package"),
        QStringLiteral("compositorCache.package"),
        QStringLiteral("scriptCache.package"),
        QStringLiteral("simcompositorcache.package"),
        QStringLiteral("socialCache.package"),
        QStringLiteral("WorldCaches/Riverview.package"),
        QStringLiteral("WorldCaches/Sunset Valley.package"),
        QStringLiteral("Thumbnails/CASThumbnails.package"),
        QStringLiteral("Thumbnails/ObjectThumbnails.package"),
    };
    const QStringList kept = {
        QStringLiteral("DCCache/dcc.ebc"),
        QStringLiteral("DCBackup/ccmerged.package"),
        QStringLiteral("Saves/Home.sims3/x.nhd"),
        QStringLiteral("Thumbnails/notes.txt"),
        QStringLiteral("Options.ini"),
        QStringLiteral("UserPresets.package"),
        QStringLiteral("Mods/Packages/a.package"),
        QStringLiteral("Library/l.package"),
    };
    QStringList expected;
    int size = 10;
    for (const QString& name : caches + kept) {
        QDir().mkpath(QFileInfo(Docs() + name).path());
        ASSERT_TRUE(WriteFile(Docs() + name, QByteArray(++size, 'c')));
        if (caches.contains(name))
            expected << Docs() + name + u'\t' + QString::number(size);
    }
    ASSERT_TRUE(QFile::link(Docs() + QStringLiteral("Options.ini"),
                            Docs() + QStringLiteral("WorldCaches/link.package")));
    expected.sort();
    const auto before = Game();

    QStringList listed = Lines(Cli({QStringLiteral("caches")}));
    listed.sort();
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(Game(), before);

    const CliResult clean = Cli({QStringLiteral("caches"), QStringLiteral("--clean")});
    ASSERT_EQ(clean.ExitCode, 0) << clean.Err.toStdString();
    EXPECT_EQ(Lines(clean).size(), caches.size());
    for (const QString& name : caches)
        EXPECT_FALSE(QFileInfo::exists(Docs() + name)) << name.toStdString();
    for (const QString& name : kept)
        EXPECT_TRUE(QFileInfo::exists(Docs() + name)) << name.toStdString();
    EXPECT_TRUE(Lines(Cli({QStringLiteral("caches")})).isEmpty());

    ASSERT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 0);
    EXPECT_EQ(Game(), before);
}

} // namespace
