#pragma once

#include "platform/CaseInsensitivePath.h"
#include "platform/GamePacks.h"
#include "platform/PlatformEnvironment.h"

#include <QString>

#include <vector>

// Where a candidate Wine prefix came from, in the order the search looks.
enum class TGameSource {
    Setting,            // the prefix chosen by hand in the options
    WinePrefixVariable, // $WINEPREFIX
    SteamNative,        // Proton prefix in a library of ~/.steam/steam or ~/.local/share/Steam
    SteamFlatpak,       // ... of Steam from Flatpak (~/.var/app/com.valvesoftware.Steam)
    SteamSnap,          // ... of Steam from Snap (~/snap/steam/common)
    Lutris,             // "prefix" of a Lutris game's .yml
    Heroic,             // "winePrefix" of a Heroic GamesConfig .json
    Bottles,            // a Bottles bottle
    HomeWine,           // ~/.wine
};

// What the search found at a candidate.
enum class TCandidateOutcome {
    Found,                // registered, and its install folder is there
    NoFolder,             // nothing at the path
    NotAbsolute,          // the path is relative, and is never taken
    NotAPrefix,           // the folder holds neither system.reg nor drive_c
    NotRegistered,        // system.reg names no install folder of the game
    InstallFolderMissing, // the registered folder (RegisteredPath) is not there
    ConfigUnreadable,     // ConfigFile cannot be read (Problem says why)
};

struct TGameCandidate {
    TGameSource Source = TGameSource::HomeWine;
    TCandidateOutcome Outcome = TCandidateOutcome::NoFolder;
    // The game's folders are taken from this candidate.
    bool Chosen = false;
    // The prefix, without a final "/"; empty for an unreadable configuration file.
    QString Prefix;
    // The file that named the prefix (libraryfolders.vdf, a .yml, a .json) or that cannot
    // be read; empty for the fixed places.
    QString ConfigFile;
    // The reader's reason, in English, for ConfigUnreadable.
    QString Problem;
    // The Windows path the game's "Install Dir" holds, where it holds one.
    QString RegisteredPath;
    // The folders found in this prefix, each ending in "/"; empty when not found.
    QString InstallFolder;
    QString UserFolder;
};

// Every candidate looked at, in order, and the folders taken from the chosen one.
//
// The candidates: the prefix chosen by hand; $WINEPREFIX; for each Steam installation
// that is there (native, Flatpak, Snap) and each library in its libraryfolders.vdf, the game's Proton
// prefix steamapps/compatdata/47890/pfx; the prefixes of Lutris games, Heroic games and
// Bottles bottles; ~/.wine. A prefix met twice is looked at once.
//
// The choice: the prefix chosen by hand when it is a prefix; otherwise the first where the
// game is registered and its install folder is there (for a Steam prefix, the library's
// steamapps/common/ folder of the game counts too); otherwise the first holding the game's
// user folder; otherwise the first prefix at all.
struct TGameSearchResult {
    std::vector<TGameCandidate> Candidates;
    // Index into Candidates; -1 when no prefix was found.
    int ChosenIndex = -1;
    // The chosen prefix and the game's folders, each ending in "/", or empty when unknown.
    // The user folder may be one the game has not made yet (its place in the most likely
    // documents folder), and is looked for in the XDG documents folder too.
    QString Prefix;
    QString InstallFolder;
    QString DocumentsFolder;
    // The base game's version (its Game/Bin/skuversion.txt; null when unknown), the packs found
    // in the chosen prefix and beside the install folder, and where that game loads custom content.
    TGameVersion GameVersion;
    std::vector<TGamePack> Packs;
    TModsFramework Framework = TModsFramework::Unknown;
};

TGameSearchResult SearchGame(const PlatformEnvironment& env);

// The folders along the user folder's "Electronic Arts/<game>/Mods/Packages" that exist twice in
// names differing only in case, of which the game sees one.
std::vector<TCaseTwins> UserFolderTwins(const QString& userFolder);
