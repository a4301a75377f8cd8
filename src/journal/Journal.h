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
};

// The undo journal in the "journal" folder of the working folder: one folder per operation
// with its notes ("journal.txt") and the files it replaced or removed ("kept").
class TJournal {
public:
    // The journal of the working folder (ending in "/").
    explicit TJournal(const QString& workFolder);

    // The folder, ending in "/".
    const QString& Folder() const { return FFolder; }
    // The finished operations, newest first.
    std::vector<TJournalEntry> Entries() const;
    // Reverses the count newest operations, newest first, each restoring every file byte
    // for byte. Raises EJournalKeptDamaged naming the file whose kept copy is damaged or
    // missing before anything is undone; EJournalChangedFile naming a file changed since,
    // before anything of that operation is undone (the newer ones stay undone); and
    // EJournalError when there are fewer operations.
    void Undo(int count);
    // Drops every finished operation and the files it kept.
    void Clear();
    // At start: rolls back every operation the program did not finish and finishes every
    // reversal it began. Returns a line for each.
    QStringList Recover();

private:
    QStringList OperationFolders() const;

    QString FFolder;
};
