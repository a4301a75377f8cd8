#pragma once

#include "journal/JournalRecord.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

class TJournalOperation;

// How a reversal goes.
struct TRollBackOptions {
    // Only the changes that did not complete, from the records of this run's own operation:
    // what such a change left at its place is the operation's, and goes.
    bool OpenOnly = false;
    // The files that are left as they are.
    QSet<QString> Keep;
    // When given, every change the reversal makes is noted in this operation, which can then
    // be undone in its turn.
    TJournalOperation* Record = nullptr;
};

struct TRollBackOutcome {
    // Files left as they were found: a change of theirs did not complete and the journal
    // noted no content for what is there.
    QStringList Left;
    // Whether a kept file stays in the operation's folder (of a file left as it was), which
    // must then stay too.
    bool KeptStays = false;
};

// Reverses the changes the records of the operation in its folder hold, newest first: a
// file written is removed, a file kept aside is put back, a folder made is removed when it
// is empty; once an item moved away whole (to the trash) is back as it was kept, its moved
// copy and the files the move made beside it are removed while they are as noted. A file is
// removed or replaced only when it is what the note of its change says
// (ContentNote), else EJournalChangedFile names it. What a change that did not complete left
// is removed or replaced only when it is the new file the journal noted ready; anything else
// there is left as it is. Running it again after
// it was cut short finishes what is left.
TRollBackOutcome RollBack(const QString& operationFolder, const std::vector<TJournalRecord>& records,
                          const TRollBackOptions& options);

// The files that are no longer as the operation left them, each once, in the order of the
// records; resumed (a reversal of it stopped part-way), those in no state the journal
// knows them in. A file whose last change did not complete is not named.
QStringList ChangedSince(const std::vector<TJournalRecord>& records, bool resumed);

// Raises EJournalKeptDamaged naming the file whose copy kept in the operation's folder is no
// longer as its last Check record sealed it. Operations journalled without seals pass.
void CheckKept(const QString& operationFolder, const std::vector<TJournalRecord>& records);

// The kept names of the changes that did not complete.
QStringList OpenKeptNames(const std::vector<TJournalRecord>& records);

// The files of the changes that did not complete, each once.
QStringList OpenChanges(const std::vector<TJournalRecord>& records);

// The files the operation changed, each once, in the order of its records; a file whose
// changes were all taken back is not one of them.
QStringList ChangedFiles(const std::vector<TJournalRecord>& records);
