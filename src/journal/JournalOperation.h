#pragma once

#include "journal/JournalRecord.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

#include <vector>

// One operation of the journal, written ahead of every change: it begins with the folders
// the operation works in (DeclareRoot), and refuses any change outside them; before a file
// is written, replaced or removed, Before notes it and keeps what is there in the
// operation's "kept" folder; After notes the file as the change left it. Each note is synced
// to disk before the change it announces, and names its path absolute and normalized
// (NormalizedPath). An operation that never reaches Commit (the program stopped) is rolled
// back by TJournal::Recover at the next start.
class TJournalOperation {
public:
    // An operation of the kind in the journal folder (ending in "/"); its folder is made
    // with the first change.
    TJournalOperation(const QString& journalFolder, const QString& kind);
    TJournalOperation(const TJournalOperation&) = delete;
    TJournalOperation& operator=(const TJournalOperation&) = delete;
    // Closes the journal without committing.
    ~TJournalOperation();

    // Declares a folder (or a file) the operation works in: the path given (a link followed
    // to where it leads), or when it is not there yet, the first folder on the way to it that
    // is missing. Declared before the
    // first change, it is written first; later, before the changes it covers. Raises
    // EJournalError for the whole file system.
    void DeclareRoot(const QString& folder);
    // Makes the folder and its missing parents, noting each one made.
    void MakeFolder(const QString& folder);
    // Before the file at path changes: notes it and keeps what is there (KeepFile), which
    // the change may then replace or remove. A folder there is left alone: no change of a
    // file goes through it.
    void Before(const QString& path);
    // The same before the item at path is removed; a folder is moved aside whole, which
    // removes it.
    void BeforeRemoval(const QString& path);
    // The same before the item at path is moved away whole by the system (to the trash): a
    // folder is kept too, with everything in it, while it stays at path.
    void BeforeMove(const QString& path);
    // Once that move is done: where the item went and the files the move made beside it,
    // which undo removes once the item is back, each while it is as it was noted. The trash
    // that holds them (the folder of its "files" folder) is declared a folder it works in.
    void Moved(const QString& path, const QString& movedTo, const QStringList& made);
    // After the change at path is complete.
    void After(const QString& path);
    // Changes the files at the paths: Before each, the change, After each. A new file the
    // change renames into one of the places (through FileCalls) is noted ready, with its seal,
    // before the rename, so that a rollback can tell it from any other. A change that fails is
    // rolled back (RollBackOpen) and its error raised again.
    void Change(const QStringList& paths, const std::function<void()>& change);
    // Puts back what the changes that did not complete moved aside, noting each file as it
    // is again (a back note).
    void RollBackOpen();
    // Rolls back what did not complete and ends the operation;
    // an operation that changed nothing leaves no trace.
    void Commit();

    // The changes completed so far.
    int Changes() const { return FChanges; }

private:
    void Start();
    void Append(const TJournalRecord& record);
    // Keeps what is at path, as Before does with what is not a folder.
    void Keep(const QString& path);
    void Write(const TJournalRecord& record);
    // The normalized path, when it lies within a declared folder; else raises EJournalError.
    QString Covered(const QString& path) const;
    void Close();

    QString FJournalFolder;
    QString FKind;
    QString FFolder;
    qintptr FHandle = -1;
    std::vector<TJournalRecord> FRecords;
    QStringList FRoots;
    int FKept = 0;
    int FChanges = 0;
    bool FCommitted = false;
};

// The folder of a new operation below the journal folder: the next number, "%06d".
QString NewOperationFolder(const QString& journalFolder);
