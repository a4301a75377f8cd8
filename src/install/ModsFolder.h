#pragma once

#include "install/InstallErrors.h"
#include "install/InstallTarget.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// One of the game's Mods folders and the Resource.cfg that makes the game load its Packages:
// the user folder's "Mods/" with "Mods/Resource.cfg", or the old framework's "Mods/" of the
// install folder with the "Resource.cfg" at the install folder's root, naming "Mods/Packages".
struct TGameModsFolder {
    TModsTarget Target = TModsTarget::Folder;
    // Ends in "/"; empty for a folder of the user's or a game folder that is not known.
    QString Mods;
    QString ResourceCfg;

    bool IsEmpty() const { return Mods.isEmpty(); }
    // The folder ResourceCfg's patterns are relative to.
    QString ConfigFolder() const;
};

TGameModsFolder GameModsFolder(TModsTarget target, const TGameFolders& game);
// The game's Mods folder (the user folder's or the install folder's) at the path mods; empty
// when mods is neither.
TGameModsFolder GameModsFolderAt(const QString& mods, const TGameFolders& game);
// The same; raises EInstallError when mods is neither.
TGameModsFolder NamedGameModsFolder(const QString& mods, const TGameFolders& game);
// The game's Mods folder the place installs into; empty when it installs into a folder of
// the user's.
TGameModsFolder GameModsFolderOf(const TInstallPlace& place);

// What the game needs in its Mods folder to load packages from it.
struct TModsFolderState {
    // The Mods folder itself is a folder.
    bool Folder = false;
    // Resource.cfg is there (a file or a link), and can be read.
    bool ResourceCfg = false;
    bool ResourceCfgReadable = false;
    // It loads the packages directly in Mods/Packages (always so for the user folder's own
    // file, which the game reads for its folder whatever it names).
    bool LoadsPackages = false;
    // Mods/Packages is a folder.
    bool Packages = false;
    // Resource.cfg is the install folder's own, at its root (the old framework).
    bool AtInstallRoot = false;

    bool Ready() const { return ResourceCfgReadable && LoadsPackages && Packages; }
};

TModsFolderState CheckModsFolder(const TGameModsFolder& folder);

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

// What is missing, in English: "Resource.cfg is missing", "Packages is missing", ...;
// none when the folder is ready.
QStringList ModsFolderProblems(const TModsFolderState& state);

// The standard Resource.cfg, its patterns under the prefix ("" in the Mods folder itself,
// "Mods/" at the install folder's root): packages in Packages and its sub-folders five levels
// down, loose files in Files, and Overrides at a higher priority. CR LF line ends.
QByteArray StandardResourceCfg(const QString& prefix = {});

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
TModsSetup SetUpModsFolder(const TGameModsFolder& folder);

// Raises EModsFolderNotSetUp when the place installs into one of the game's Mods folders
// and its Resource.cfg is missing, cannot be read or does not load Mods/Packages. A missing
// Packages folder is no reason: the install makes it.
void CheckModsFolderReady(const TInstallPlace& place);
