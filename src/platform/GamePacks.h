#pragma once

#include "platform/GameVersion.h"

#include <QString>

#include <vector>

// An expansion or stuff pack of the game found beside the base game.
struct TGamePack {
    // "EP1" ... "EP11", "SP1" ... "SP9"; empty for a pack this program does not know.
    QString Code;
    // The pack's English name, or the name its registry key gives an unknown one.
    QString Name;
    // Its folder, ending in "/".
    QString Folder;
    // From its "Game/Bin/skuversion.txt"; null when it has none.
    TGameVersion Version;
};

// The packs of the game installed in a prefix: those its registry names under
// "Software\Sims\The Sims 3 <pack>" (and the Steam edition's "Sims(Steam)", in the 32-bit view of
// a 64-bit prefix too) whose folder is there, the Steam edition's "EP1" ... "SP9" folders inside
// the base game's folder and the EA edition's "The Sims 3 <pack>" folders beside it. Each folder
// counts once; sorted by code, unknown packs last by name.
std::vector<TGamePack> FindGamePacks(const QString& prefix, const QString& installFolder);

// Where the game loads custom content from.
enum class TModsFramework {
    // Nothing tells: no version and no pack is known.
    Unknown,
    // "Mods/" of the user folder with its own Resource.cfg: base game 1.12 or later, World
    // Adventures 2.7 or later, High-End Loft Stuff 3.3 or later, or any later pack.
    UserFolder,
    // The old framework of earlier versions: "Mods/Packages/" of the install folder, named by a
    // Resource.cfg at the install folder's root.
    InstallFolder,
};

TModsFramework ModsFrameworkOf(const TGameVersion& baseGame, const std::vector<TGamePack>& packs);
