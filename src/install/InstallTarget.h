#pragma once

#include "settings/Options.h"

#include <QString>

class TDBPF2Decoder;
class TInstallRules;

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
};

// The install base folder for the choice, ending in "/": the user's folder, or
// "Mods/Packages/" of the game's install or user folder. Empty when that folder is not
// known, never the root or the current folder.
QString ModsFolderFor(TModsTarget target, const QString& folder, const TGameFolders& game);

// The file the package open in the reader installs to, named after its content hash (the
// hash is computed when hash is empty): a package with a lot goes to the game's
// "Library/", any other to the rule's sub-folder of the base folder or to its "LUMO/".
// Empty when the folder it belongs in is not known. Raises the rules' errors.
QString InstallTarget(TDBPF2Decoder& package, QString hash, const TInstallPlace& place);

// The folder that InstallTarget's path lies in and that is never left through a link: the
// game's user folder for a package with a lot, otherwise the install base folder.
QString InstallRoot(const TDBPF2Decoder& package, const TInstallPlace& place);
