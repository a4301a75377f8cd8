#pragma once

#include "collection/CollectionFiles.h"
#include "collection/PackageFacts.h"
#include "collection/TwinFolders.h"
#include "install/ResourceConfig.h"

#include <QString>
#include <QStringList>

#include <vector>

class TCollectionIndex;

enum class TConflictRole { Wins, Loses, Tie };

struct TIdenticalFile {
    QString Hash;
    QString Path;
};

// A package that holds a key other loaded packages hold too.
struct TConflictHolder {
    TResourceKey Key;
    TConflictRole Role;
    QString Path;
};

// A package that holds a key other loaded packages hold with the same data.
struct TSameHolder {
    TResourceKey Key;
    QString Path;
};

struct TBrokenFile {
    QString Path;
    // "CLASS: MESSAGE"
    QString Error;
};

struct TUnloadedFile {
    QString Path;
    // In English, and as words for the page.
    QString Reason;
    TReasonWords Words;
};

// What is wrong with a collection, each kind sorted: identical files by hash then path,
// conflicts and same keys by key then path, the others by path.
struct TCollectionFindings {
    int Packages = 0;
    // Groups of two or more identical packages.
    int IdenticalGroups = 0;
    // Keys that two or more different loaded packages hold with different data.
    int ConflictKeys = 0;
    // Keys that two or more different loaded packages hold with the same data.
    int SameKeys = 0;
    std::vector<TIdenticalFile> Identical;
    std::vector<TConflictHolder> Conflicts;
    std::vector<TSameHolder> Same;
    std::vector<TBrokenFile> Broken;
    std::vector<TUnloadedFile> Unloaded;
    // Filled by the scan, which knows the folder on disk.
    std::vector<TTwinFolders> Twins;
};

// The findings of the indexed packages and the listed files. Conflicts are between the
// packages the game loads: identical copies count once, through the first path, at the
// highest priority among them; the highest priority wins, and when several packages share
// it they tie. A key whose holders all have the same data overrides nothing and is listed
// as the same instead; the repeating keys are neither.
TCollectionFindings FindProblems(const TCollectionIndex& index, const std::vector<TCollectionFile>& files,
                                 const TResourceConfig& config);

// "wins", "loses", "tie"
QString RoleText(TConflictRole role);
// The name of the role's words: "RoleWins", "RoleLoses", "RoleTie".
QString RoleWords(TConflictRole role);
// One tab-separated line per finding and the summary line last:
//   identical HASH PATH / conflict TGINAME ROLE PATH / same TGINAME PATH / broken PATH ERROR /
//   unloaded PATH REASON / twins PARENT NAME NAME... / summary "N packages" "N identical"
//   "N conflicts" "N same" "N broken" "N unloaded" "N twins".
QStringList FindingLines(const TCollectionFindings& findings);
