#pragma once

#include <QString>

#include <vector>

// What a file under an indexed folder is, by its extension.
enum class TCollectionKind {
    // ".package" and ".world": read into the index.
    Package,
    // ".sims3pack": installed through the game's launcher, never loaded from Mods.
    Bundle,
    // ".zip", ".rar", ".7z" and the like: content still packed.
    Archive,
    // A Resource.cfg: read, not loaded.
    Config,
    Other,
};

struct TCollectionFile {
    // Relative to the folder, with "/" between components.
    QString Path;
    qint64 Size = 0;
    // Milliseconds since the epoch.
    qint64 Modified = 0;
    TCollectionKind Kind = TCollectionKind::Other;
};

TCollectionKind CollectionKind(const QString& fileName);

// Raises ECollectionError unless the file is one of the folder's: a file or link whose path,
// made absolute and clean, lies below the folder's, in a folder that is really below it
// (reached through no link that leaves it).
void CheckFileOfFolder(const QString& folder, const QString& file);

// Every file below the folder (hidden ones too, as the game sees them; links to folders
// are not followed), sorted by path. A file being written beside its target (IsNameBeside)
// is left out: it is not in its place yet.
std::vector<TCollectionFile> ListCollection(const QString& folder);
