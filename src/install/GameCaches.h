#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

class TChangePlan;

// A cache file of the game's user folder, which the game makes again when it is missing.
struct TCacheFile {
    QString Path;
    qint64 Size = 0;
};

// The caches of the user folder (ending in "/") that go stale when content changes: the
// CAS part, compositor, script, sim compositor and social caches, the files in
// "WorldCaches" and the thumbnail caches ("Thumbnails/*Thumbnails.package"). Names match
// without regard to case; links are never listed, nor anything else: the downloaded-content
// cache ("DCCache"), merged content ("DCBackup/ccmerged.package"), saves and content stay.
std::vector<TCacheFile> GameCaches(const QString& documentsFolder);

// Removes the cache files through the plan, each declared as a root of the operation.
void CleanGameCaches(TChangePlan& plan, const std::vector<TCacheFile>& caches);
