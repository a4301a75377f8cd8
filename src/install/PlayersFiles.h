#pragma once

#include <QString>

// Whether the file is one the player keeps: not inside the working folder (workFolder),
// where the program unpacks archives for their reports and keeps its own files.
bool IsPlayersFile(const QString& path, const QString& workFolder);

// Raises EEditWorkingCopy when the file is not one the player keeps: an edit of it would
// change a throwaway copy, and the journal would name a file of the working folder.
void CheckPlayersFile(const QString& path, const QString& workFolder);
