#pragma once

#include "install/ResourceConfig.h"
#include "settings/Options.h"

#include <QString>

#include <memory>

class TDBPF2Decoder;
class TInstallRules;
class TModsReach;

// The game's folders as found for one operation; each ends in "/", or is empty when it
// is unknown.
struct TGameFolders {
    QString Documents;
    QString Install;
};

// Where packages are installed: the install base folder and whether the rules choose a
// sub-folder of it.
struct TInstallPlace {
    QString ModsFolder;
    bool UseRules = false;
    const TInstallRules* Rules = nullptr;
    TGameFolders Game;
    // Which of the game's folders ModsFolder is the "Mods/Packages/" of, as the install target
    // option chose it; Folder for a folder of the user's.
    TModsTarget Target = TModsTarget::Folder;
    // How deep the Resource.cfg of the game's Mods folder loads packages (ModsReachOf);
    // none when it is not known, and then no folder is shortened.
    std::shared_ptr<const TModsReach> Reach = {};
};

// The game's "Library/" of the user folder, where packages with a lot go, and the install
// folder's "GameData/Shared/NonPackaged/Worlds/"; empty when the game's folder is unknown.
QString LibraryFolder(const TGameFolders& game);
QString WorldsFolder(const TGameFolders& game);

// The install base folder for the choice, ending in "/": the user's folder, or
// "Mods/Packages/" of the game's install or user folder. Empty when that folder is not
// known, never the root or the current folder.
QString ModsFolderFor(TModsTarget target, const QString& folder, const TGameFolders& game);

// Where the package open in the reader goes when installed. Folder names the place as the
// report shows it: "Library" (the game's user folder), the rule's sub-folder, or "LUMO"
// (both under the install base folder). Path is the file, named after the content hash,
// or empty when the folder it belongs in is not known.
struct TInstallDestination {
    QString Folder;
    QString Path;
    // When Folder is the deepest part of the rule's folder that Resource.cfg reaches: the
    // rule's folder, and why it is not reached; both empty otherwise.
    QString RuleFolder = {};
    TReasonWords Shortened = {};
};

// The one decision of where a package goes, used by the install and by the report: a
// package with a lot goes to the game's "Library/", any other to the rule's sub-folder of
// the base folder or, with the rules off, to its "LUMO/", as deep as the place's
// Resource.cfg reaches ("Packages" when only the base folder is reached). The hash is
// computed when hash is empty. Raises the rules' errors.
TInstallDestination InstallDestination(TDBPF2Decoder& package, QString hash, const TInstallPlace& place);

// The path of InstallDestination.
QString InstallTarget(TDBPF2Decoder& package, QString hash, const TInstallPlace& place);

// The folder that InstallTarget's path lies in and that is never left through a link: the
// game's user folder for a package with a lot, otherwise the install base folder.
QString InstallRoot(const TDBPF2Decoder& package, const TInstallPlace& place);
