// What undo and the start-up rollback read back from the journal is checked as any outside
// file is: a note outside the operation's folders, with "..", through a link, with a wrong or
// no content, changes nothing, and the error names the note.
#include "FolderTree.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include "base/ReplaceFile.h"
#include "journal/Journal.h"
#include "journal/JournalErrors.h"
#include "journal/JournalOperation.h"
#include "journal/JournalPaths.h"
#include "journal/JournalRecord.h"
#include "journal/KeptFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <tuple>

namespace {

using TRecords = std::vector<TJournalRecord>;

class JournalNotes : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(WriteFile(Mine(QStringLiteral("old.package")), "old"));
        ASSERT_TRUE(WriteFile(Mine(QStringLiteral("gone.package")), "gone"));
        ASSERT_TRUE(WriteFile(Outside(QStringLiteral("victim.package")), "precious"));
        ASSERT_TRUE(QDir().mkpath(Outside(QStringLiteral("empty"))));
        TJournalOperation journal(JournalFolder(), QStringLiteral("install"));
        journal.DeclareRoot(Player.path());
        journal.MakeFolder(Mine(QStringLiteral("new")));
        const QString written = Mine(QStringLiteral("new/a.package"));
        journal.Before(written);
        ReplaceFileWith(written, "written");
        journal.After(written);
        journal.Before(Mine(QStringLiteral("old.package")));
        ReplaceFileWith(Mine(QStringLiteral("old.package")), "replaced");
        journal.After(Mine(QStringLiteral("old.package")));
        journal.Before(Mine(QStringLiteral("gone.package")));
        QFile::remove(Mine(QStringLiteral("gone.package")));
        journal.After(Mine(QStringLiteral("gone.package")));
        journal.Commit();
        ASSERT_EQ(Journal().Entries().size(), 1u);
    }

    QString Mine(const QString& name) const { return NormalizedPath(Player.filePath(name)); }
    QString Outside(const QString& name) const { return NormalizedPath(Elsewhere.filePath(name)); }
    QString JournalFolder() const {
        return Work.DataHome() + QStringLiteral("/Brackwater/Tarnwick/journal/");
    }
    TJournal Journal() const { return TJournal(Work.DataHome() + QStringLiteral("/Brackwater/Tarnwick/")); }
    QString NotesFile(int number = 1) const {
        return JournalFolder() + QStringLiteral("%1/journal.txt").arg(number, 6, 10, QLatin1Char('0'));
    }

    TRecords Notes() const { return ParseRecords(ReadFile(NotesFile())); }
    void SetNotes(const TRecords& records, int number = 1) const {
        QByteArray text;
        for (const TJournalRecord& record : records)
            text += FormatRecord(record);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(NotesFile(number)).path() + QStringLiteral("/kept")));
        ASSERT_TRUE(WriteFile(NotesFile(number), text));
    }

    // The player's folder, the folder beside it and the journal, file by file.
    std::map<QString, QByteArray> Everything() const {
        std::map<QString, QByteArray> all;
        for (const auto& [name, digest] : FolderTree(Player.path()))
            all[QStringLiteral("player/") + name] = digest;
        for (const auto& [name, digest] : FolderTree(Elsewhere.path()))
            all[QStringLiteral("outside/") + name] = digest;
        for (const auto& [name, digest] : FolderTree(JournalFolder()))
            all[QStringLiteral("journal/") + name] = digest;
        return all;
    }

    TempWorkFolder Work;
    QTemporaryDir Player;
    QTemporaryDir Elsewhere;
};

// Every note of the path takes the other path; done notes the seal of what is there.
void Retarget(TRecords& records, const QString& from, const QString& to) {
    for (TJournalRecord& record : records) {
        if (record.Path != from)
            continue;
        record.Path = to;
        if (record.Kind == TRecordKind::Done)
            record.Value = ContentNote(to);
    }
}

void Insert(TRecords& records, TRecordKind before, const TJournalRecord& record) {
    const auto at = std::find_if(records.begin(), records.end(),
                                 [&](const TJournalRecord& r) { return r.Kind == before; });
    records.insert(at, record);
}

void DropCommit(TRecords& records) {
    std::erase_if(records, [](const TJournalRecord& r) { return r.Kind == TRecordKind::Commit; });
}

struct TamperCase {
    const char* Name;
    // Changes the notes; may make files for them.
    std::function<void(TRecords&)> Tamper;
    // What the error names.
    std::function<QString()> Named;
    bool BadNote;
};

TEST_F(JournalNotes, ATamperedNoteOfEachKindChangesNothingAndTheErrorNamesIt) {
    const QString victim = Outside(QStringLiteral("victim.package"));
    const QString written = Mine(QStringLiteral("new/a.package"));
    const QString replaced = Mine(QStringLiteral("old.package"));
    const QString link = Player.filePath(QStringLiteral("linked"));
    const QString throughLink = link + QStringLiteral("/victim.package");
    const QString dotted = Mine(QStringLiteral("new")) + QStringLiteral("/../../") +
                           QFileInfo(Elsewhere.path()).fileName() + QStringLiteral("/victim.package");
    const QString otherKept = JournalFolder() + QStringLiteral("000002/kept/1");
    const std::vector<TamperCase> cases = {
        {"a write note outside the folders, with the file's true content",
         [&](TRecords& r) { Retarget(r, written, victim); },
         [&]() -> QString { return QStringLiteral("write ") + victim; }, true},
        {"a keep note outside the folders", [&](TRecords& r) { Retarget(r, replaced, victim); },
         [&]() -> QString { return QStringLiteral("keep ") + victim; }, true},
        {"a path with ..", [&](TRecords& r) { Retarget(r, written, dotted); },
         [&]() -> QString { return QStringLiteral("write ") + dotted; }, true},
        {"a path through a link to a folder outside",
         [&](TRecords& r) {
             ASSERT_TRUE(QFile::link(Elsewhere.path(), link));
             Retarget(r, written, throughLink);
         },
         [&]() -> QString { return QStringLiteral("symbolic link \"") + link + u'"'; }, true},
        {"a folder note outside",
         [&](TRecords& r) {
             Insert(r, TRecordKind::Commit, {TRecordKind::Folder, Outside(QStringLiteral("empty")), {}});
         },
         [&]() -> QString { return QStringLiteral("folder ") + Outside(QStringLiteral("empty")); }, true},
        {"a folder made before the root that covers it",
         [&](TRecords& r) {
             Insert(r, TRecordKind::Root, {TRecordKind::Folder, Outside(QStringLiteral("empty")), {}});
             Insert(r, TRecordKind::Commit, {TRecordKind::Root, Outside(QString()), {}});
         },
         [&]() -> QString { return QStringLiteral("folder ") + Outside(QStringLiteral("empty")); }, true},
        {"a root of the whole file system",
         [&](TRecords& r) {
             for (TJournalRecord& record : r) {
                 if (record.Kind == TRecordKind::Root)
                     record.Path = QStringLiteral("/");
             }
         },
         []() -> QString { return QStringLiteral("root /\""); }, true},
        {"a note in the journal's own folder",
         [&](TRecords& r) {
             Insert(r, TRecordKind::Commit, {TRecordKind::Root, Work.DataHome(), {}});
             Insert(r, TRecordKind::Commit, {TRecordKind::Write, otherKept, {}});
         },
         [&]() -> QString { return QStringLiteral("write ") + otherKept; }, true},
        {"a kept name that leaves the kept folder",
         [&](TRecords& r) {
             for (TJournalRecord& record : r) {
                 if (record.Kind == TRecordKind::Keep && record.Path == replaced)
                     record.Value = QStringLiteral("../../../victim");
             }
         },
         [&]() -> QString { return QStringLiteral("keep ") + replaced; }, true},
        {"a done note of a path nothing changed",
         [&](TRecords& r) {
             Insert(r, TRecordKind::Commit,
                    {TRecordKind::Done, Mine(QStringLiteral("other.package")), QStringLiteral("-")});
         },
         [&]() -> QString { return QStringLiteral("done ") + Mine(QStringLiteral("other.package")); }, true},
        {"an operation without roots, as an older version wrote it",
         [](TRecords& r) {
             std::erase_if(r, [](const TJournalRecord& n) { return n.Kind == TRecordKind::Root; });
         },
         []() -> QString { return QStringLiteral("declares none of the folders"); }, true},
        {"a wrong hash",
         [&](TRecords& r) {
             for (TJournalRecord& record : r) {
                 if (record.Kind == TRecordKind::Done && record.Path == written)
                     record.Value = QStringLiteral("7:") + QString(64, u'0');
             }
         },
         [&]() -> QString { return written; }, false},
        {"a content note of another form",
         [&](TRecords& r) {
             for (TJournalRecord& record : r) {
                 if (record.Kind == TRecordKind::Done && record.Path == replaced)
                     record.Value = QStringLiteral("unreadable");
             }
         },
         [&]() -> QString { return replaced; }, false},
    };
    const TRecords original = Notes();
    for (const bool committed : {true, false}) {
        for (const TamperCase& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (committed ? ", undo" : ", start-up rollback"));
            TRecords notes = original;
            c.Tamper(notes);
            if (!committed)
                DropCommit(notes);
            SetNotes(notes);
            const auto before = Everything();
            try {
                if (committed) {
                    Journal().Undo(1);
                } else {
                    QStringList lines;
                    Journal().Recover(lines);
                }
                ADD_FAILURE() << "the tampered journal was followed";
            } catch (const EJournalError& error) {
                EXPECT_EQ(error.ClassName(), c.BadNote ? QStringLiteral("EJournalBadNote")
                                                       : QStringLiteral("EJournalChangedFile"));
                EXPECT_TRUE(error.Message().contains(c.Named())) << error.Message().toStdString();
            }
            EXPECT_EQ(Everything(), before);
            EXPECT_EQ(ReadFile(victim), QByteArray("precious"));
            QFile::remove(link);
        }
    }
    // The journal as it was written is followed, byte for byte.
    SetNotes(original);
    const TUndoOutcome outcome = Journal().Undo(1);
    EXPECT_TRUE(outcome.Kept.isEmpty() && outcome.Left.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(Mine(QStringLiteral("new"))));
    EXPECT_EQ(ReadFile(replaced), QByteArray("old"));
    EXPECT_EQ(ReadFile(Mine(QStringLiteral("gone.package"))), QByteArray("gone"));
}

// A change whose done note is missing (the program stopped after the write, or the note was
// lost) has no content to check: what is at its place is left as it is and named, and the
// rest of the operation is rolled back.
TEST_F(JournalNotes, AChangeWithoutAContentNoteLeavesItsFileAndSaysSo) {
    const QString written = Mine(QStringLiteral("new/a.package"));
    const QString replaced = Mine(QStringLiteral("old.package"));
    TRecords notes = Notes();
    std::erase_if(notes, [&](const TJournalRecord& r) {
        return r.Kind == TRecordKind::Commit ||
               (r.Kind == TRecordKind::Done && (r.Path == written || r.Path == replaced));
    });
    SetNotes(notes);
    QStringList lines;
    Journal().Recover(lines);
    EXPECT_EQ(ReadFile(written), QByteArray("written"));
    EXPECT_EQ(ReadFile(replaced), QByteArray("replaced"));
    EXPECT_EQ(ReadFile(Mine(QStringLiteral("gone.package"))), QByteArray("gone"));
    ASSERT_EQ(lines.filter(QStringLiteral("was left as it is")).size(), 2) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(written).size(), 1);
    EXPECT_EQ(lines.filter(replaced).size(), 1);
    // What the replaced file was stays in the journal, which says where.
    EXPECT_EQ(lines.filter(QStringLiteral("stays in the journal")).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(NotesFile()));
}

// A kill after a new file took its place but before the journal noted it done: the file was
// noted ready with its seal before the rename, so the rollback knows it as the operation's and
// takes it back; a file that is not the one noted ready stays.
TEST_F(JournalNotes, ANewFileNotedReadyIsRolledBackWithoutItsDoneNote) {
    Journal().Clear();
    const QString fresh = Mine(QStringLiteral("fresh.package"));
    const QString replaced = Mine(QStringLiteral("old.package"));
    const QByteArray before = ReadFile(replaced);
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "a ready note of another file" : "the ready notes as written");
        {
            TJournalOperation journal(JournalFolder(), QStringLiteral("install"));
            journal.DeclareRoot(Player.path());
            journal.Change({fresh, replaced}, [&] {
                ReplaceFileWith(fresh, "fresh");
                ReplaceFileWith(replaced, "new");
            });
            journal.Commit();
        }
        TRecords notes = Notes();
        EXPECT_EQ(std::count_if(notes.begin(), notes.end(),
                                [](const TJournalRecord& r) { return r.Kind == TRecordKind::Ready; }),
                  2);
        std::erase_if(notes, [](const TJournalRecord& r) {
            return r.Kind == TRecordKind::Done || r.Kind == TRecordKind::Commit;
        });
        for (TJournalRecord& record : notes) {
            if (damaged && record.Kind == TRecordKind::Ready && record.Path == fresh)
                record.Value = QStringLiteral("5:") + QString(64, u'a');
        }
        SetNotes(notes);
        QStringList lines;
        Journal().Recover(lines);
        EXPECT_EQ(ReadFile(replaced), before);
        EXPECT_EQ(QFileInfo::exists(fresh), damaged) << lines.join(u'\n').toStdString();
        EXPECT_EQ(lines.filter(fresh).size(), damaged ? 1 : 0) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(Journal().Entries().empty());
        EXPECT_FALSE(QFileInfo::exists(NotesFile()));
    }
}

// An unfinished operation that holds only "write FILE" (no content noted) never deletes FILE,
// even when FILE lies in a folder the operation declared.
TEST_F(JournalNotes, AnUnfinishedWriteWithoutContentNeverRemovesTheFile) {
    Journal().Clear();
    const QString victim = Outside(QStringLiteral("victim.package"));
    SetNotes({{TRecordKind::Operation, QStringLiteral("install"), QStringLiteral("2026-01-01T00:00:00")},
              {TRecordKind::Root, Outside(QString()), {}},
              {TRecordKind::Write, victim, {}}},
             7);
    QStringList lines;
    Journal().Recover(lines);
    EXPECT_EQ(ReadFile(victim), QByteArray("precious"));
    EXPECT_EQ(lines.filter(victim).size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(JournalFolder() + QStringLiteral("000007")));
}

// The paths the journal notes: made absolute against the current folder, the folders that
// exist resolved, the last part kept as it is.
TEST(JournalPaths, NotesAreAbsoluteCleanAndResolvedUpToTheirLastPart) {
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/real/sub")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real"), root + QStringLiteral("/link")));
    ASSERT_TRUE(QFile::link(root + QStringLiteral("/real/sub"), root + QStringLiteral("/real/last")));
    const QString current = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root + QStringLiteral("/real")));
    const std::vector<std::pair<QString, QString>> normalized = {
        {QStringLiteral("shirt.package"), root + QStringLiteral("/real/shirt.package")},
        {QStringLiteral("./sub/../shirt.package"), root + QStringLiteral("/real/shirt.package")},
        {QStringLiteral("../link/sub/a.package"), root + QStringLiteral("/real/sub/a.package")},
        {root + QStringLiteral("//link///missing/deep/a.package"),
         root + QStringLiteral("/real/missing/deep/a.package")},
        {root + QStringLiteral("/real/last"), root + QStringLiteral("/real/last")},
        {root + QStringLiteral("/real/sub/"), root + QStringLiteral("/real/sub")},
        {QStringLiteral("/../../x"), QStringLiteral("/x")},
        {QStringLiteral("/"), QStringLiteral("/")},
    };
    for (const auto& [given, expected] : normalized)
        EXPECT_EQ(NormalizedPath(given), expected) << given.toStdString();
    ASSERT_TRUE(QDir::setCurrent(current));

    const std::vector<std::pair<QString, bool>> normal = {
        {QStringLiteral("/"), true},       {QStringLiteral("/a/b.package"), true},
        {QStringLiteral("/a/.b"), true},   {QStringLiteral("/a/..b"), true},
        {QStringLiteral("a/b"), false},    {QStringLiteral(""), false},
        {QStringLiteral("/a/"), false},    {QStringLiteral("/a//b"), false},
        {QStringLiteral("/a/./b"), false}, {QStringLiteral("/a/../b"), false},
        {QStringLiteral("/.."), false},    {QStringLiteral("/a/."), false},
    };
    for (const auto& [path, expected] : normal)
        EXPECT_EQ(IsNormalPath(path), expected) << path.toStdString();

    const std::vector<std::tuple<QString, QString, bool>> within = {
        {QStringLiteral("/mods"), QStringLiteral("/mods"), true},
        {QStringLiteral("/mods/a"), QStringLiteral("/mods"), true},
        {QStringLiteral("/mods2/a"), QStringLiteral("/mods"), false},
        {QStringLiteral("/mod"), QStringLiteral("/mods"), false},
        {QStringLiteral("/x"), QStringLiteral("/"), true},
    };
    for (const auto& [path, folder, expected] : within)
        EXPECT_EQ(IsWithin(path, folder), expected) << path.toStdString() << " in " << folder.toStdString();

    EXPECT_EQ(LinkOnTheWay(root + QStringLiteral("/link/sub/a.package")), root + QStringLiteral("/link"));
    EXPECT_EQ(LinkOnTheWay(root + QStringLiteral("/real/last/a.package")),
              root + QStringLiteral("/real/last"));
    EXPECT_EQ(LinkOnTheWay(root + QStringLiteral("/real/last")), QString());
    EXPECT_EQ(LinkOnTheWay(root + QStringLiteral("/real/sub/a.package")), QString());
}

} // namespace
