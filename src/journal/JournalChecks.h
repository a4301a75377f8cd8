#pragma once

#include "journal/JournalRecord.h"

#include <QString>
#include <QStringList>

#include <vector>

// Raises EJournalBadNote naming the first note of the operation (named so in the message,
// "install (000003)") that undo and the start-up rollback must not follow: a path that is
// not full and clean, that lies outside the folders the operation declared before it or
// goes through a symbolic link on the way, that names the journal (the folder given, ending
// in "/") or a folder holding it (a root may hold it); a root that is the whole file system;
// a kept name that is
// not a number; a ready, done, back or moved note of a path no change was noted of; a moved
// note whose item went anywhere but into the "files" folder of a declared trash ("Trash",
// ".Trash-UID", ".Trash/UID"), a made note of anything but that trash's info file of it. An operation that
// changed something without declaring any folder (an older version journalled it) is
// refused as a whole. Only reads what is on the disk.
void CheckNotes(const std::vector<TJournalRecord>& records, const QString& journalFolder,
                const QString& operation);

// The folders the operation declared, in their order.
QStringList DeclaredRoots(const std::vector<TJournalRecord>& records);

// Whether a note is a change to the player's files: a folder made, a file written or kept.
bool IsChange(TRecordKind kind);
