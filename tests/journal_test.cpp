// The undo journal: every operation that changes the player's files can be undone byte for
// byte, refuses to undo over a file changed since, and survives a run that stops part-way.
#include "BundleBuilder.h"
#include "FolderTree.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"
#include "TempWorkFolder.h"

#include "app/Application.h"
#include "app/DeleteCommands.h"
#include "app/UndoCommand.h"
#include "base/ReplaceFile.h"
#include "dbpf/DBPF2Decoder.h"
#include "editor/CasPartEditor.h"
#include "install/BundleInstall.h"
#include "install/ChangePlan.h"
#include "install/GameCaches.h"
#include "install/PackageInstall.h"
#include "journal/Journal.h"
#include "journal/JournalErrors.h"
#include "journal/JournalOperation.h"
#include "journal/JournalRecord.h"
#include "resources/CasPart.h"

#include <QDir>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

const QString World = QStringLiteral("world");

QByteArray WorldBundle(quint32 seed) {
    QByteArray world = WorldPackage();
    // A different world of the same name: one more entry.
    if (seed > 1)
        world = BuildPackage({{0x0A1B2C3D, 0, 1, QByteArray(40, 'a')},
                              {0x220557DA, 0, 2, QByteArray(20, 'b')},
                              {0x0A1B2C3D, 0, 3, QByteArray(40, char('a' + seed))}});
    return BuildBundle(QStringLiteral("w"), {},
                       {{QStringLiteral("Worlds\\Riverview.package"), world, World}});
}

CaspFixture Part() {
    CaspFixture casp;
    casp.PartName = QStringLiteral("afTop");
    casp.PartType = 3;
    casp.Tail = QByteArray(64, 'T');
    return casp;
}

class JournalTest : public ::testing::Test {
protected:
    // The tree the player keeps (the fake home with the game and its user folder, the files
    // installed from) and the install ledger.
    std::map<QString, QByteArray> State() const {
        std::map<QString, QByteArray> state = FolderTree(Rig.Prefix.Home());
        for (const auto& [name, digest] : FolderTree(Rig.Source.path()))
            state[QStringLiteral("source/") + name] = digest;
        const QString ledger = Work() + QStringLiteral("data/installed.txt");
        state[QStringLiteral("ledger")] = QFileInfo::exists(ledger) ? ReadFile(ledger) : QByteArray("none");
        return state;
    }
    QString Work() const { return Rig.Rig.App->WorkFolderPath; }
    TJournal Journal() const { return TJournal(Work()); }

    void Install(const QString& path) {
        TInstallContext context = Rig.Context();
        if (path.endsWith(QStringLiteral(".sims3pack")))
            InstallSims3Pack(context, path);
        else
            InstallPackage(context, path, TInstallMode::Install);
    }

    InstallRig Rig;
};

struct OperationCase {
    const char* Name;
    std::function<void()> Before;
    std::function<void()> Run;
};

TEST_F(JournalTest, UndoAfterEachKindOfOperationRestoresTheTreeByteForByte) {
    const QString chair = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    const QString lot = Rig.Put(QStringLiteral("lot.package"), LotPackage());
    const QString world1 = Rig.Put(QStringLiteral("w1.sims3pack"), WorldBundle(1));
    const QString world2 = Rig.Put(QStringLiteral("w2.sims3pack"), WorldBundle(2));
    const QString mixed =
        Rig.Put(QStringLiteral("mixed.sims3pack"),
                BuildBundle(QStringLiteral("m"), {},
                            {{QStringLiteral("a.package"), ChairPackage(2), {}},
                             {QStringLiteral("Riverview.package"), WorldPackage(), World}}));
    const QString cas = Rig.Put(QStringLiteral("top.package"),
                                BuildPackage({{TDBPF2CASP::ResourceType, 0, 1, BuildCasPart(Part())}}));
    const QString caches = Rig.DocsFolder();
    const auto none = [] {};
    const std::vector<OperationCase> cases = {
        {"install a package", none, [&] { Install(chair); }},
        {"install a lot", none, [&] { Install(lot); }},
        {"install a bundle with a world", none, [&] { Install(mixed); }},
        {"install a world over its older copy", [&] { Install(world1); }, [&] { Install(world2); }},
        {"uninstall a package", [&] { Install(chair); },
         [&] {
             TInstallContext context = Rig.Context();
             InstallPackage(context, chair, TInstallMode::Uninstall);
         }},
        {"uninstall a bundle with a world", [&] { Install(mixed); },
         [&] {
             TInstallContext context = Rig.Context();
             UninstallSims3Pack(context, mixed);
         }},
        {"toggle an installed package", [&] { Install(chair); },
         [&] {
             TInstallContext context = Rig.Context();
             InstallPackage(context, chair, TInstallMode::Toggle);
         }},
        {"extract a bundle", none,
         [&] {
             Rig.Rig.Window.SaveFolder = Rig.Prefix.Home() + QStringLiteral("/out/new");
             TInstallContext context = Rig.Context();
             ExtractSims3Pack(context, mixed);
         }},
        {"save a CAS part", none,
         [&] {
             TJournalOperation journal(Work() + QStringLiteral("journal/"), QStringLiteral("edit"));
             TCasPartEditor editor(Rig.Rig.App->DBPF2Decoder, Rig.Rig.Log());
             editor.SetJournal(&journal);
             ASSERT_TRUE(editor.Load(cas));
             editor.Flags.CategoryFlags = 0x42;
             ASSERT_TRUE(editor.Save());
             journal.Commit();
         }},
        {"delete a folder", [&] { Rig.Put(QStringLiteral("sub/deep/x.txt"), "x"); },
         [&] { ASSERT_TRUE(DeletePermanently(Rig.Source.filePath(QStringLiteral("sub")), Work())); }},
        {"clean the caches",
         [&] {
             WriteFile(caches + QStringLiteral("CASPartCache.package"), "cas");
             QDir().mkpath(caches + QStringLiteral("WorldCaches"));
             WriteFile(caches + QStringLiteral("WorldCaches/Riverview.package"), "world cache");
         },
         [&] {
             TChangePlan plan(Work(), false);
             CleanGameCaches(plan, GameCaches(caches));
         }},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Before();
        Journal().Clear();
        const auto before = State();
        c.Run();
        ASSERT_NE(State(), before) << "the operation changed nothing";
        ASSERT_EQ(Journal().Entries().size(), 1u);
        Journal().Undo(1);
        EXPECT_EQ(State(), before);
        EXPECT_TRUE(Journal().Entries().empty());
    }
}

TEST_F(JournalTest, UndoNReversesTheNewestFirstAndTheListSaysWhatEachKeeps) {
    const QString chair = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    const QString world1 = Rig.Put(QStringLiteral("w1.sims3pack"), WorldBundle(1));
    const QString world2 = Rig.Put(QStringLiteral("w2.sims3pack"), WorldBundle(2));
    const auto start = State();
    Install(chair);
    Install(world1);
    const auto middle = State();
    Install(world2);
    const std::vector<TJournalEntry> entries = Journal().Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].Kind, QStringLiteral("install"));
    // The world, its string tables and the ledger, all replaced and kept.
    EXPECT_EQ(entries[0].Files.size(), 3);
    EXPECT_GT(entries[0].KeptSize, 0);
    EXPECT_EQ(entries[2].Files.size(), 1);
    EXPECT_EQ(entries[2].KeptSize, 0);
    EXPECT_GT(entries[0].Number, entries[1].Number);
    Journal().Undo(1);
    EXPECT_EQ(State(), middle);
    Journal().Undo(2);
    EXPECT_EQ(State(), start);
    EXPECT_THROW(Journal().Undo(1), EJournalError);
}

TEST_F(JournalTest, UndoRefusesAndNamesAFileChangedAfterTheOperation) {
    const QString chair = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    const QString world = Rig.Put(QStringLiteral("w.sims3pack"), WorldBundle(1));
    Install(world);
    Install(chair);
    const QString installed = Rig.ModsFolder() + QStringLiteral("Objects/Comfort/") +
                              HashName(ChairPackage(1)) + QStringLiteral(".package");
    ASSERT_TRUE(QFileInfo::exists(installed));
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"rewritten", [&] { WriteFile(installed, "changed by hand"); }},
        {"removed", [&] { QFile::remove(installed); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        const QByteArray bytes = ReadFile(installed);
        change();
        const auto changed = State();
        try {
            Journal().Undo(2);
            ADD_FAILURE() << "undone over a changed file";
        } catch (const EJournalChangedFile& error) {
            EXPECT_TRUE(error.Message().contains(installed)) << error.Message().toStdString();
        }
        EXPECT_EQ(State(), changed);
        EXPECT_EQ(Journal().Entries().size(), 2u);
        WriteFile(installed, bytes);
    }
    Journal().Undo(2);
    EXPECT_TRUE(InstallRig::FilesBelow(Rig.ModsFolder()).isEmpty());
}

// The files an operation kept aside are checked before undo puts anything back: a kept copy
// damaged or missing refuses the whole undo, naming the file it was kept of, in the journal
// and in the window's Undo.
TEST_F(JournalTest, UndoRefusesWhenAKeptCopyIsDamagedOrMissing) {
    const QString world1 = Rig.Put(QStringLiteral("w1.sims3pack"), WorldBundle(1));
    const QString world2 = Rig.Put(QStringLiteral("w2.sims3pack"), WorldBundle(2));
    const QString chair = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    Install(world1);
    const auto first = State();
    Install(world2);
    Install(chair);
    const QString worldFile = Rig.WorldsFolder() + QStringLiteral("Riverview.world");
    // What the second install kept aside: the older world, its string tables and the ledger.
    const QString keptFolder =
        Journal().Folder() +
        QStringLiteral("%1/kept/").arg(Journal().Entries()[1].Number, 6, 10, QLatin1Char('0'));
    const QStringList keptFiles = InstallRig::FilesBelow(keptFolder);
    ASSERT_EQ(keptFiles.size(), 3);
    const std::vector<std::pair<const char*, std::function<void(const QString&)>>> damages = {
        {"rewritten", [](const QString& file) { ASSERT_TRUE(WriteFile(file, "damaged")); }},
        {"cut short", [](const QString& file) { ASSERT_TRUE(QFile::resize(file, 3)); }},
        {"removed", [](const QString& file) { ASSERT_TRUE(QFile::remove(file)); }},
    };
    TApplication& app = *Rig.Rig.App;
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        for (const QString& file : keptFiles) {
            const QString path = keptFolder + file;
            const QByteArray bytes = ReadFile(path);
            damage(path);
            const auto damaged = State();
            try {
                Journal().Undo(2);
                ADD_FAILURE() << "undone with a damaged copy";
            } catch (const EJournalKeptDamaged& error) {
                EXPECT_TRUE(
                    error.Message().contains(worldFile) ||
                    error.Message().contains(Rig.ModsFolder() + QStringLiteral("LUMO/Riverview.package")) ||
                    error.Message().contains(Work() + QStringLiteral("data/installed.txt")))
                    << error.Message().toStdString();
            }
            // Not even the newer operation, whose copies are intact, is undone.
            EXPECT_EQ(State(), damaged);
            EXPECT_EQ(Journal().Entries().size(), 3u);
            Journal().Undo(1);
            UndoLastOperation(app);
            EXPECT_EQ(Rig.Rig.LogLines().filter(QStringLiteral("EJournalKeptDamaged")).size(), 1);
            EXPECT_EQ(Journal().Entries().size(), 2u);
            Install(chair);
            ASSERT_TRUE(WriteFile(path, bytes));
        }
    }
    Journal().Undo(2);
    EXPECT_EQ(State(), first);
}

// An operation whose program stopped between changes (no Commit) is rolled back by the
// next start, with the new file a write left beside its target; an undo that stopped is
// finished.
TEST_F(JournalTest, TheNextStartRollsBackAnOperationLeftUnfinished) {
    const QString target = Rig.ModsFolder() + QStringLiteral("LUMO/kept.package");
    const QString removed = Rig.ModsFolder() + QStringLiteral("old.package");
    QDir().mkpath(QFileInfo(target).path());
    WriteFile(Rig.ModsFolder() + QStringLiteral("keep-me.package"), "stays");
    WriteFile(removed, "old");
    WriteFile(target, "before");
    const auto before = State();
    {
        TJournalOperation journal(Work() + QStringLiteral("journal/"), QStringLiteral("install"));
        journal.DeclareRoot(Rig.ModsFolder());
        journal.Before(target);
        // Every change puts a new file in place, as TReplaceFile does.
        ReplaceFileWith(target, "after");
        journal.After(target);
        journal.Before(removed);
        QFile::remove(removed);
        journal.After(removed);
        const QString fresh = Rig.ModsFolder() + QStringLiteral("New/fresh.package");
        journal.MakeFolder(QFileInfo(fresh).path());
        journal.Before(fresh);
        // What a write that stopped half-way leaves beside its target.
        WriteFile(Rig.ModsFolder() + QStringLiteral("New/.fresh.package.k3j.tmp"), "half");
    }
    ASSERT_NE(State(), before);
    EXPECT_TRUE(Journal().Entries().empty());
    QStringList done;
    Journal().Recover(done);
    EXPECT_EQ(done.size(), 1);
    EXPECT_EQ(State(), before);
    EXPECT_TRUE(QDir(Journal().Folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

// The window's Undo runs as a command of the log: it names each file put back, or says
// there is nothing to undo, or names the file that stops it.
TEST_F(JournalTest, TheWindowsUndoIsACommandOfTheLog) {
    const QByteArray bytes = ChairPackage(1);
    const QString installed =
        Rig.ModsFolder() + QStringLiteral("Objects/Comfort/") + HashName(bytes) + QStringLiteral(".package");
    TApplication& app = *Rig.Rig.App;
    const auto lines = [&](const QString& text) { return Rig.Rig.LogLines().filter(text).size(); };
    Install(Rig.Put(QStringLiteral("chair.package"), bytes));
    WriteFile(installed, "changed");
    UndoLastOperation(app);
    EXPECT_EQ(lines(QStringLiteral("Undoing the last operation")), 1);
    EXPECT_EQ(lines(QStringLiteral("EJournalChangedFile")), 1);
    EXPECT_EQ(Journal().Entries().size(), 1u);

    WriteFile(installed, bytes);
    UndoLastOperation(app);
    EXPECT_EQ(lines(installed), 1);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_TRUE(Journal().Entries().empty());

    UndoLastOperation(app);
    EXPECT_EQ(lines(QStringLiteral("nothing to undo")), 1);
}

// The window's Undo over files changed since asks whether to undo the others and keep these;
// no leaves everything as it is, yes undoes the rest as an operation of its own, naming the
// file kept, and a second Undo takes that back.
TEST_F(JournalTest, TheWindowsUndoOffersToKeepTheChangedFilesAndUndoTheRest) {
    QStringList installed;
    {
        TInstallContext context = Rig.Context();
        for (quint32 seed = 1; seed <= 3; ++seed) {
            const QByteArray bytes = ChairPackage(seed);
            InstallPackage(context, Rig.Put(QStringLiteral("chair%1.package").arg(seed), bytes),
                           TInstallMode::Install);
            installed << Rig.ModsFolder() + QStringLiteral("Objects/Comfort/") + HashName(bytes) +
                             QStringLiteral(".package");
        }
    }
    ASSERT_EQ(Journal().Entries().size(), 1u);
    ASSERT_TRUE(WriteFile(installed[1], "changed by hand"));
    const auto changed = State();
    TApplication& app = *Rig.Rig.App;
    THeadlessShell& window = Rig.Rig.Window;
    const auto lines = [&](const QString& text) { return Rig.Rig.LogLines().filter(text).size(); };

    window.ConfirmAnswer = false;
    UndoLastOperation(app);
    ASSERT_EQ(window.Questions.size(), 1);
    EXPECT_TRUE(window.Questions[0].contains(installed[1]) &&
                window.Questions[0].contains(QStringLiteral("keep")))
        << window.Questions[0].toStdString();
    EXPECT_EQ(lines(QStringLiteral("EJournalChangedFile")), 1);
    EXPECT_EQ(State(), changed);

    window.ConfirmAnswer = true;
    UndoLastOperation(app);
    EXPECT_EQ(window.Questions.size(), 2);
    EXPECT_FALSE(QFileInfo::exists(installed[0]));
    EXPECT_FALSE(QFileInfo::exists(installed[2]));
    EXPECT_EQ(ReadFile(installed[1]), QByteArray("changed by hand"));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);
    EXPECT_GE(Rig.Rig.LogLines().filter(installed[1]).filter(QStringLiteral("kept as it is")).size(), 1);
    ASSERT_EQ(Journal().Entries().size(), 1u);
    EXPECT_EQ(Journal().Entries()[0].Kind, QStringLiteral("undo"));

    UndoLastOperation(app);
    EXPECT_EQ(State(), changed);
    EXPECT_TRUE(Journal().Entries().empty());
}

// Files on another file system than the working folder are kept as synced copies (a folder
// removed is copied and then removed), and come back the same.
TEST(JournalAcrossFileSystems, KeptCopiesComeBackByteForByte) {
    QTemporaryDir player(QStringLiteral("/dev/shm/tarnwick-journal-XXXXXX"));
    TempWorkFolder work;
    if (!player.isValid() || QStorageInfo(player.path()).device() == QStorageInfo(work.DataHome()).device())
        GTEST_SKIP() << "no second file system at /dev/shm";
    const QString file = player.filePath(QStringLiteral("a.package"));
    const QString folder = player.filePath(QStringLiteral("sub"));
    ASSERT_TRUE(WriteFile(file, "old bytes"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/deep")));
    ASSERT_TRUE(WriteFile(folder + QStringLiteral("/deep/b.txt"), "b"));
    ASSERT_TRUE(QFile::link(QStringLiteral("a.package"), folder + QStringLiteral("/link")));
    const auto before = FolderTree(player.path());
    const QString workFolder = work.DataHome() + QStringLiteral("/");
    {
        TJournalOperation journal(workFolder + QStringLiteral("journal/"), QStringLiteral("test"));
        journal.DeclareRoot(player.path());
        journal.Before(file);
        ReplaceFileWith(file, "new bytes");
        journal.After(file);
        journal.BeforeRemoval(folder);
        journal.After(folder);
        journal.Commit();
    }
    EXPECT_EQ(ReadFile(file), QByteArray("new bytes"));
    EXPECT_FALSE(QFileInfo::exists(folder));
    TJournal journal(workFolder);
    ASSERT_EQ(journal.Entries().size(), 1u);
    EXPECT_EQ(journal.Entries().front().KeptSize, qint64(QByteArray("old bytes").size() + 1));
    journal.Undo(1);
    EXPECT_EQ(FolderTree(player.path()), before);
    EXPECT_TRUE(QFileInfo(folder + QStringLiteral("/link")).isSymLink());
}

TEST(JournalRecords, EveryNameSurvivesTheLineAndACutLastLineIsLeftOut) {
    const std::vector<TJournalRecord> records = {
        {TRecordKind::Operation, QStringLiteral("install"), QStringLiteral("2026-01-02T03:04:05")},
        {TRecordKind::Root, QStringLiteral("/mods"), {}},
        {TRecordKind::Folder, QStringLiteral("/mods/Tab\there"), {}},
        {TRecordKind::Write, QStringLiteral("/mods/line\nbreak 100%.package"), {}},
        {TRecordKind::Keep, QStringLiteral("/mods/Ünïcode ✓.package"), QStringLiteral("12")},
        {TRecordKind::Ready, QStringLiteral("/mods/a\\b.package"), QStringLiteral("5:0a1b")},
        {TRecordKind::Done, QStringLiteral("/mods/a\\b.package"), QStringLiteral("-")},
        {TRecordKind::Back, QStringLiteral("/mods/line\nbreak 100%.package"), QStringLiteral("-")},
        {TRecordKind::Check, QStringLiteral("12"), QStringLiteral("9:0c2d")},
        {TRecordKind::Commit, {}, {}},
        {TRecordKind::Undoing, {}, {}},
        {TRecordKind::Moved, QStringLiteral("/home/a/Sets"),
         QStringLiteral("/home/a/.local/share/Trash/files/Sets")},
        {TRecordKind::Made, QStringLiteral("/home/a/.local/share/Trash/info/Sets.trashinfo"),
         QStringLiteral("48:0a1b")},
    };
    QByteArray text;
    for (const TJournalRecord& record : records)
        text += FormatRecord(record);
    EXPECT_EQ(text.count('\n'), qsizetype(records.size()));
    const std::vector<TJournalRecord> read = ParseRecords(text);
    ASSERT_EQ(read.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(read[i].Kind, records[i].Kind) << i;
        EXPECT_EQ(read[i].Path, records[i].Path) << i;
        EXPECT_EQ(read[i].Value, records[i].Value) << i;
    }
    const std::vector<std::pair<QByteArray, size_t>> damaged = {
        {text + "done\t/x", records.size()},
        {"keep\t/x\n" + text, records.size()},
        {"bogus\t1\t2\n" + text, records.size()},
        {QByteArray(), 0},
        {QByteArray("\n\n\t\n"), 0},
    };
    for (const auto& [bytes, count] : damaged)
        EXPECT_EQ(ParseRecords(bytes).size(), count) << bytes.toStdString();
}

} // namespace
