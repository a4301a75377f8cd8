// Moving to the trash goes through the undo journal, a folder as well as a file: undo puts the
// item back whole and takes its copy and its ".trashinfo" out of the trash again, but only
// while they are what went there.
#include "FolderTree.h"
#include "InstallFixtures.h"
#include "PackageBuilder.h"
#include "TempWorkFolder.h"

#include "app/DeleteCommands.h"
#include "journal/Journal.h"
#include "journal/JournalErrors.h"
#include "journal/JournalOperation.h"
#include "journal/JournalPaths.h"
#include "journal/JournalRecord.h"
#include "platform/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class TrashUndo : public ::testing::Test {
protected:
    TrashUndo() {
        // Files inside the data home go to its trash, in the same file system.
        Downloads = Work.DataHome() + QStringLiteral("/Downloads");
        EXPECT_TRUE(QDir().mkpath(Downloads));
        EXPECT_TRUE(QDir().mkpath(WorkFolder()));
    }
    QString WorkFolder() const { return Work.DataHome() + QStringLiteral("/Brackwater/Tarnwick/"); }
    QString TrashFolder(const char* part) const {
        return Work.DataHome() + QStringLiteral("/Trash/") + QLatin1String(part);
    }
    // What the trash holds of the items whose names begin with name: in "files" and "info".
    QStringList InTrash(const QString& name) const {
        QStringList found;
        for (const char* part : {"files", "info"})
            for (const QString& entry :
                 QDir(TrashFolder(part)).entryList({name + u'*'}, QDir::AllEntries | QDir::NoDotAndDotDot))
                found << QLatin1String(part) + u'/' + entry;
        return found;
    }
    // A folder with files two levels down, a hidden one and a link.
    QString MakeFolder(const QString& name) const {
        const QString folder = Downloads + u'/' + name;
        EXPECT_TRUE(QDir().mkpath(folder + QStringLiteral("/Sets/Deep")));
        EXPECT_TRUE(WriteFile(folder + QStringLiteral("/top.package"), ChairPackage(1)));
        EXPECT_TRUE(WriteFile(folder + QStringLiteral("/Sets/Deep/chair.package"), ChairPackage(2)));
        EXPECT_TRUE(WriteFile(folder + QStringLiteral("/.hidden"), "hidden"));
        EXPECT_TRUE(QFile::link(QStringLiteral("top.package"), folder + QStringLiteral("/Sets/link")));
        return folder;
    }
    QString MakeFile(const QString& name) const {
        const QString file = Downloads + u'/' + name;
        EXPECT_TRUE(WriteFile(file, ChairPackage(3)));
        return file;
    }
    TJournal Journal() const { return TJournal(WorkFolder()); }

    TempWorkFolder Work;
    QString Downloads;
};

struct TrashCase {
    const char* Name;
    std::function<QString()> Make;
};

// A file and a folder: each goes to the trash as one operation of kind "trash" naming it, and
// undo brings it back byte for byte and leaves nothing of it in the trash.
TEST_F(TrashUndo, UndoPutsTheItemBackAndEmptiesTheTrashOfIt) {
    const TrashCase cases[] = {
        {"a file", [this] { return MakeFile(QStringLiteral("shirt.package")); }},
        {"a folder", [this] { return MakeFolder(QStringLiteral("Shirts")); }},
        {"an empty folder",
         [this] {
             const QString folder = Downloads + QStringLiteral("/Empty");
             EXPECT_TRUE(QDir().mkpath(folder));
             return folder;
         }},
    };
    for (const TrashCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString item = c.Make();
        const QString name = QFileInfo(item).fileName();
        const auto before = FolderTree(Downloads);
        ASSERT_TRUE(MoveToTrash(item, WorkFolder()));
        EXPECT_FALSE(QFileInfo::exists(item));
        EXPECT_EQ(InTrash(name),
                  QStringList({QStringLiteral("files/") + name,
                               QStringLiteral("info/") + name + QStringLiteral(".trashinfo")}));
        const std::vector<TJournalEntry> entries = Journal().Entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Kind, QStringLiteral("trash"));
        EXPECT_EQ(entries[0].Files, QStringList({item}));

        Journal().Undo(1);
        EXPECT_EQ(FolderTree(Downloads), before);
        EXPECT_TRUE(InTrash(name).isEmpty()) << InTrash(name).join(u' ').toStdString();
        EXPECT_TRUE(Journal().Entries().empty());
    }
    EXPECT_TRUE(QFileInfo(Downloads + QStringLiteral("/Shirts/Sets/link")).isSymLink());
}

// What the trash holds is the player's too: a copy put in its place since, or one already
// emptied away, is left as it is; the item still comes back.
TEST_F(TrashUndo, ATrashCopyThatIsNoLongerTheOneMovedThereStays) {
    const QString replaced = MakeFile(QStringLiteral("replaced.package"));
    ASSERT_TRUE(MoveToTrash(replaced, WorkFolder()));
    const QString copy = TrashFolder("files") + QStringLiteral("/replaced.package");
    // A new file under the copy's name: the kept one is untouched.
    ASSERT_TRUE(QFile::remove(copy));
    ASSERT_TRUE(WriteFile(copy, "another file"));
    Journal().Undo(1);
    EXPECT_EQ(ReadFile(replaced), ChairPackage(3));
    EXPECT_EQ(ReadFile(copy), QByteArray("another file"));
    EXPECT_EQ(InTrash(QStringLiteral("replaced")).size(), 2);

    const QString emptied = MakeFolder(QStringLiteral("Emptied"));
    const auto before = FolderTree(emptied);
    ASSERT_TRUE(MoveToTrash(emptied, WorkFolder()));
    ASSERT_TRUE(QDir(TrashFolder("files") + QStringLiteral("/Emptied")).removeRecursively());
    Journal().Undo(1);
    EXPECT_EQ(FolderTree(emptied), before);
    // Its info file goes with the copy only.
    EXPECT_EQ(InTrash(QStringLiteral("Emptied")), QStringList({QStringLiteral("info/Emptied.trashinfo")}));
}

// A file of the trashed folder changed in the trash is a change of what undo would put back:
// nothing is undone, and the trash keeps the folder.
TEST_F(TrashUndo, AFileChangedInTheTrashStopsTheUndo) {
    const QString folder = MakeFolder(QStringLiteral("Changed"));
    ASSERT_TRUE(MoveToTrash(folder, WorkFolder()));
    ASSERT_TRUE(WriteFile(TrashFolder("files") + QStringLiteral("/Changed/top.package"), "changed"));
    EXPECT_THROW(Journal().Undo(1), EJournalKeptDamaged);
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(InTrash(QStringLiteral("Changed")).size(), 2);
    EXPECT_EQ(Journal().Entries().size(), 1u);
}

// A move that did not happen leaves the folder itself where it was, not a copy made of it, and
// no operation in the journal.
TEST_F(TrashUndo, AMoveThatDidNotHappenLeavesTheFolderAsItWas) {
    const QString folder = MakeFolder(QStringLiteral("Stays"));
    ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
    const auto before = FolderTree(folder);
    {
        TJournalOperation journal(WorkFolder() + QStringLiteral("journal/"), QStringLiteral("trash"));
        journal.DeclareRoot(Downloads);
        journal.BeforeMove(folder);
        journal.Commit();
    }
    EXPECT_EQ(FolderTree(folder), before);
    EXPECT_FALSE(QFileInfo(folder).permissions() & (QFileDevice::ReadOther | QFileDevice::ExeOther));
    EXPECT_TRUE(Journal().Entries().empty());
    EXPECT_TRUE(QDir(WorkFolder() + QStringLiteral("journal"))
                    .entryList(QDir::Dirs | QDir::NoDotAndDotDot)
                    .isEmpty());
}

// A run that stopped after the move, before the operation was committed, is rolled back at the
// next start: the folder is back and the trash holds nothing of it.
TEST_F(TrashUndo, TheNextStartRollsBackAMoveLeftUnfinished) {
    const QString folder = MakeFolder(QStringLiteral("Unfinished"));
    const auto before = FolderTree(folder);
    {
        TJournalOperation journal(WorkFolder() + QStringLiteral("journal/"), QStringLiteral("trash"));
        journal.DeclareRoot(Downloads);
        journal.BeforeMove(folder);
        const std::optional<TTrashedItem> trashed = MoveItemToTrash(folder);
        ASSERT_TRUE(trashed);
        EXPECT_EQ(trashed->File, TrashFolder("files") + QStringLiteral("/Unfinished"));
        EXPECT_EQ(trashed->Info, TrashFolder("info") + QStringLiteral("/Unfinished.trashinfo"));
        journal.Moved(folder, trashed->File, {trashed->Info});
        journal.After(folder);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
    QStringList lines;
    Journal().Recover(lines);
    EXPECT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(FolderTree(folder), before);
    EXPECT_TRUE(InTrash(QStringLiteral("Unfinished")).isEmpty());
}

struct TamperedTrashCase {
    const char* Name;
    // Changes the notes of the move; given the trash and the player's folder, both normalized.
    std::function<void(std::vector<TJournalRecord>&, const QString&, const QString&)> Tamper;
};

TJournalRecord& NoteOf(std::vector<TJournalRecord>& records, TRecordKind kind) {
    for (TJournalRecord& record : records) {
        if (record.Kind == kind)
            return record;
    }
    ADD_FAILURE() << "no such note";
    return records.front();
}

// Notes the item as moved into the folder laid out as a trash, its info file made there too.
void MovedInto(std::vector<TJournalRecord>& records, const QString& folder) {
    NoteOf(records, TRecordKind::Moved).Value = folder + QStringLiteral("/files/victim.package");
    NoteOf(records, TRecordKind::Made).Path = folder + QStringLiteral("/info/victim.package.trashinfo");
}

// The notes of where a trashed item went name only the trash it was moved into: undo refuses
// an operation whose moved or made note names anything else, and changes nothing.
TEST_F(TrashUndo, AMoveNotedAnywhereButInTheTrashIsRefused) {
    const TamperedTrashCase cases[] = {
        {"moved into the player's folder",
         [](auto& records, const QString&, const QString& downloads) { MovedInto(records, downloads); }},
        {"moved into a declared folder that is no trash",
         [](auto& records, const QString& trash, const QString&) {
             const QString other = ParentPath(trash) + QStringLiteral("/Other");
             for (TJournalRecord& record : records) {
                 if (record.Kind == TRecordKind::Root && record.Path == trash)
                     record.Path = other;
             }
             MovedInto(records, other);
         }},
        {"moved with ..",
         [](auto& records, const QString& trash, const QString&) {
             NoteOf(records, TRecordKind::Moved).Value =
                 trash + QStringLiteral("/files/../info/victim.package");
         }},
        {"the trash not declared",
         [](auto& records, const QString& trash, const QString&) {
             std::erase_if(records, [&](const TJournalRecord& r) {
                 return r.Kind == TRecordKind::Root && r.Path == trash;
             });
         }},
        {"made of another item",
         [](auto& records, const QString& trash, const QString&) {
             NoteOf(records, TRecordKind::Made).Path =
                 trash + QStringLiteral("/info/victim.package.trashinfo");
         }},
        {"made outside the trash",
         [](auto& records, const QString&, const QString& downloads) {
             NoteOf(records, TRecordKind::Made).Path = downloads + QStringLiteral("/victim.package");
         }},
    };
    const QString trash = NormalizedPath(Work.DataHome() + QStringLiteral("/Trash"));
    const QString downloads = NormalizedPath(Downloads);
    const QString victim = MakeFile(QStringLiteral("victim.package"));
    int number = 0;
    for (const TamperedTrashCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString name = QStringLiteral("item%1.package").arg(++number);
        const QString item = MakeFile(name);
        ASSERT_TRUE(MoveToTrash(item, WorkFolder()));
        // The journal is cleared after each case, so the move is its first operation.
        const QString notesFile = WorkFolder() + QStringLiteral("journal/000001/journal.txt");
        std::vector<TJournalRecord> records = ParseRecords(ReadFile(notesFile));
        ASSERT_EQ(NoteOf(records, TRecordKind::Moved).Value, trash + QStringLiteral("/files/") + name);
        c.Tamper(records, trash, downloads);
        QByteArray text;
        for (const TJournalRecord& record : records)
            text += FormatRecord(record);
        ASSERT_TRUE(WriteFile(notesFile, text));

        EXPECT_THROW(Journal().Undo(1), EJournalBadNote);
        EXPECT_FALSE(QFileInfo::exists(item));
        EXPECT_EQ(InTrash(name).size(), 2);
        EXPECT_EQ(ReadFile(victim), ChairPackage(3));
        Journal().Clear();
    }
}

} // namespace
