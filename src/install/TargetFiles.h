#pragma once

#include <QString>

class TDBPF2Decoder;
class TMemoryStream;

// The path when it is a full path; raises EInstallFolderUnknown for an empty or relative
// one, which is what a folder that was not found gives.
QString KnownPath(const QString& path);

// The folder, ending in "/", when it is a full path; raises EInstallFolderUnknown as
// KnownPath does.
QString KnownFolder(const QString& folder);

// Creates the folder part of the path, with its missing parents, when it is not a folder.
// A folder that cannot be made shows when the file is written.
void EnsureFolderOf(const QString& path);

// Deletes the file; a missing file is no error. Raises EInstallDeleteError when the file
// is still there afterwards.
void DeleteTarget(const QString& path);

// Writes the header the reader holds and the rest of its stream to the file, through a
// file beside it that replaces the file only when complete.
void SaveOpenPackage(TDBPF2Decoder& package, const QString& fileName);

// Writes two files beside their targets and puts them in place only when both are
// complete, so that a failure leaves each file as it was.
void SaveFilePair(const TMemoryStream& first, const QString& firstName, const TMemoryStream& second,
                  const QString& secondName);
