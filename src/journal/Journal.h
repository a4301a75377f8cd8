#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <vector>

// A finished operation of the journal.
struct TJournalEntry {
    // Its folder's number; larger is newer.
    int Number = 0;
    QString Kind;
    QDateTime Time;
    // The files it wrote, replaced or removed.
    QStringList Files;
    // The bytes of the files it keeps aside.
    qint64 KeptSize = 0;
    // An undo of it began and stopped part-way; undoing it finishes that undo.
    bool Unfinished = false;
};

// What an undo left as it was.
struct TUndoOutcome {
    // The files changed since their operation, kept as they are.
    QStringList Kept;
    // The files left as they were found: a change of theirs did not complete and the
    // journal noted no content for what is there.
    QStringList Left;
};

// The undo journal in the "journal" folder of the working folder: one folder per operation
// with its notes ("journal.txt") and the files it replaced or removed ("kept"). Undo and the
// start-up rollback follow a note only when it passes CheckNotes, and remove or replace a
// file only when it is what the journal says.
class TJournal {
public:
    // The journal of the working folder (ending in "/").
    explicit TJournal(const QString& workFolder);

    // The folder, ending in "/".
    const QString& Folder() const { return FFolder; }
    // The finished operations, newest first.
    std::vector<TJournalEntry> Entries() const;
    // Reverses the count newest operations, newest first, each restoring every file byte
    // for byte. Raises EJournalBadNote naming a note undo must not follow and
    // EJournalKeptDamaged naming the file whose kept copy is damaged or missing, before
    // anything is undone; EJournalChangedFile naming a file changed since, before anything
    // of that operation is undone (the newer ones stay undone), unless keepChanged: then
    // every other file is undone and the changed ones are kept as they are, all of it as one
    // new operation of the journal ("undo"); EJournalError when there are fewer operations.
    // An operation whose undo stopped part-way is finished.
    TUndoOutcome Undo(int count, bool keepChanged = false);
    // The files of the newest operation that are no longer as it left them.
    QStringList ChangedInNewest() const;
    // Drops every finished operation and the files it kept.
    void Clear();
    // At start: rolls back every operation the program did not finish and finishes every
    // reversal it began, newest first, adding a line for each and for each file it left as
    // it was. An operation that cannot be rolled back (a note it must not follow, a file no
    // longer as noted) stays as it is, and the error naming it is raised; older ones wait.
    void Recover(QStringList& lines);

private:
    QStringList OperationFolders() const;

    QString FFolder;
};
