#pragma once

#include "journal/JournalRecord.h"

#include <QString>
#include <QStringList>

#include <vector>

// Reverses the changes the records of the operation in its folder hold, newest first: a
// file written is removed, a file kept aside is put back, a folder made is removed when it
// is empty; once an item moved away whole (to the trash) is back as it was kept, its moved
// copy and the files the move made beside it are removed while they are as noted. With
// openOnly, only the changes that no Done record of their path follows. Running it again
// after it was cut short finishes what is left.
void RollBack(const QString& operationFolder, const std::vector<TJournalRecord>& records, bool openOnly);

// Raises EJournalChangedFile naming the first file that is no longer as the operation left it.
void CheckUnchanged(const std::vector<TJournalRecord>& records);

// Raises EJournalKeptDamaged naming the file whose copy kept in the operation's folder is no
// longer as its last Check record sealed it. Operations journalled without seals pass.
void CheckKept(const QString& operationFolder, const std::vector<TJournalRecord>& records);

// The kept names of the changes that no Done record follows.
QStringList OpenKeptNames(const std::vector<TJournalRecord>& records);

// The files of the changes that no Done record follows, each once.
QStringList OpenChanges(const std::vector<TJournalRecord>& records);

// The files the operation changed, each once, in the order of its records.
QStringList ChangedFiles(const std::vector<TJournalRecord>& records);
