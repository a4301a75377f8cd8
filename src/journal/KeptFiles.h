#pragma once

#include <QString>
#include <QtGlobal>

// Keeping the player's files aside and putting them back. A move is a rename when both
// places are on one file system; otherwise a copy, each file synced to disk under a name
// beside its place before it takes that name, after which the original is removed.

// What the journal notes of a file after a change: the SHA-256 of its bytes in hex, "-"
// when nothing is there, "link:" and the target a symbolic link holds, "folder" for a folder.
QString FileDigest(const QString& path);

// What the journal notes of the item at the path after a change: the KeptSeal of a file or
// link, "-" when nothing is there, "folder" for a folder.
QString ContentNote(const QString& path);

// Whether the item at the path is what the note (ContentNote) says: a file of that size and
// SHA-256, that link, nothing, a folder. A note of any other form ("unreadable", a damaged
// one) matches nothing, so that nothing unknown is ever removed or replaced.
bool AsNoted(const QString& path, const QString& note);

// What undo checks of a kept file, folder or link before it puts it back: "SIZE:SHA256" of a
// file, and of a folder its bytes and a SHA-256 over the names and digests of everything below
// it; "link:" and the target of a link; "-" when nothing is there.
QString KeptSeal(const QString& path);

// Keeps the file or link at path as kept, where nothing is, while it stays at path: a second
// name of the same file on one file system (a later change puts a new file in its place and
// never writes into it), a synced copy otherwise. A folder is kept as its folders made anew
// with every file in them kept so. Raises EJournalError when it cannot.
void KeepFile(const QString& path, const QString& kept);
// Moves the folder at path, with everything in it, to kept.
void MoveAside(const QString& path, const QString& kept);

// Removes the file, link or folder with everything in it; nothing there is no error. Raises
// EJournalError when it cannot.
void RemoveTree(const QString& path);

// Puts the kept file, link or folder back at path, making the folders on the way; when the
// file at path is still the kept one, or the folder there holds what the kept one holds,
// only the kept name goes.
void PutBack(const QString& kept, const QString& path);
// Whether both paths name one file (the kept one is a second name of the file at path).
bool SameItem(const QString& kept, const QString& path);
// Removes a kept file, link or folder.
void DropKept(const QString& kept);

// The bytes of the files below the path, or of the file.
qint64 SizeBelow(const QString& path);

// Whether a file, a folder or a link (also one that points nowhere) is at the path.
bool Occupied(const QString& path);
