#pragma once

#include "install/InstallErrors.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

struct TInstallPlace;

// What the game needs in its Mods folder to load packages from it.
struct TModsFolderState {
    // The Mods folder itself is a folder.
    bool Folder = false;
    // Mods/Resource.cfg is there (a file or a link), and can be read.
    bool ResourceCfg = false;
    bool ResourceCfgReadable = false;
    // Mods/Packages is a folder.
    bool Packages = false;

    bool Ready() const { return ResourceCfgReadable && Packages; }
};

// The game's Mods folder is not set up, so the game would not load what is installed there:
// the folder and what the check found of it.
class EModsFolderNotSetUp : public EInstallError {
public:
    EModsFolderNotSetUp(const QString& message, const QString& modsFolder, const TModsFolderState& state)
        : EInstallError(message), FModsFolder(modsFolder), FState(state) {}
    QString ClassName() const override { return QStringLiteral("EModsFolderNotSetUp"); }
    const QString& ModsFolder() const { return FModsFolder; }
    const TModsFolderState& State() const { return FState; }

private:
    QString FModsFolder;
    TModsFolderState FState;
};

// The state of the Mods folder ("<the game's user or install folder>/Mods").
TModsFolderState CheckModsFolder(const QString& modsFolder);

// What is missing, in English: "Resource.cfg is missing", "Packages is missing", ...;
// none when the folder is ready.
QStringList ModsFolderProblems(const TModsFolderState& state);

// The standard Resource.cfg: packages in Packages and its sub-folders five levels down,
// loose files in Files, and Overrides at a higher priority. CR LF line ends.
QByteArray StandardResourceCfg();

// What SetUpModsFolder did.
struct TModsSetup {
    QStringList MadeFolders;
    // Resource.cfg written, or kept because one was there.
    bool WroteResourceCfg = false;
    bool KeptResourceCfg = false;
};

// Makes the Mods folder and its Packages folder where they are missing and writes the
// standard Resource.cfg through a file beside it, unless a Resource.cfg is there: that one
// is never replaced. Raises EInstallError when a folder cannot be made, and the write
// errors of the file.
TModsSetup SetUpModsFolder(const QString& modsFolder);

// The game's Mods folder the place installs into ("<game folder>/Mods/"), or empty when the
// install target is a folder of the user's.
QString GameModsFolderOf(const TInstallPlace& place);

// Raises EModsFolderNotSetUp when the place installs into one of the game's Mods folders
// and its Resource.cfg is missing or cannot be read. A missing Packages folder is no reason:
// the install makes it.
void CheckModsFolderReady(const TInstallPlace& place);
