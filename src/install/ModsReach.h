#pragma once

#include "install/ModsFolder.h"
#include "install/ResourceConfig.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

// A folder below Packages as far as the game loads a file there: the folder itself, or the
// deepest part of it that Resource.cfg reaches when the folder lies deeper.
struct TReachedFolder {
    QString Folder;
    // Why the folder itself is not reached ("UnloadedTooDeep" and its values); empty when
    // Folder is the folder asked for.
    TReasonWords Shortened;

    bool IsShortened() const { return !Shortened.Name.isEmpty(); }
};

// A folder installs go to that lies deeper than Resource.cfg reaches, and why.
struct TFolderBeyondReach {
    QString Folder;
    TReasonWords Why;
};

// How deep the Resource.cfg of one of the game's Mods folders loads packages below its
// Packages folder. Folders are relative to Packages, with "/" separators; "" is Packages.
class TModsReach {
public:
    explicit TModsReach(const TGameModsFolder& mods);

    const TGameModsFolder& Mods() const { return FMods; }

    // Where a file of that name goes instead of the folder: the folder, unless Resource.cfg
    // loads packages that deep only in a shorter part of it.
    TReachedFolder Reached(const QString& folder, const QString& fileName) const;
    // The folders that lie deeper than Resource.cfg reaches, in the order given.
    std::vector<TFolderBeyondReach> Beyond(const QStringList& folders) const;
    // The lines that make Resource.cfg reach the folders: the priority its lines give the
    // packages in Packages, then one PackedFile line for each depth of the folders; none
    // when there are no folders. Raises EInstallError when Resource.cfg does not load the
    // packages in Packages itself, whose priority the lines would take.
    QStringList MissingLines(const std::vector<TFolderBeyondReach>& beyond) const;
    // Whether Resource.cfg with the text (the file's own) would load the folders' packages.
    bool ReachesWith(const QByteArray& text, const std::vector<TFolderBeyondReach>& beyond) const;

private:
    QString PathOf(const QString& folder, const QString& fileName) const;

    TGameModsFolder FMods;
    TResourceConfig FConfig;
    // Packages relative to the folder of Resource.cfg, ending in "/".
    QString FPackages;
};

// The reach of the game's Mods folder the place installs into; also of a folder of the
// user's that is the Packages folder of one of the game's Mods folders. None for any other
// folder, or when the game's folder is not known.
std::shared_ptr<const TModsReach> ModsReachOf(const TInstallPlace& place);

// The folders below the install base folder that the place's packages go to: the rules'
// folders, or "LUMO" with the rules off.
QStringList InstallFolders(const TInstallPlace& place);

// One of the game's Mods folders, as its Resource.cfg is named on disk, and the folders the
// place installs to that this Resource.cfg does not reach.
struct TModsFolderReach {
    TGameModsFolder Mods;
    std::vector<TFolderBeyondReach> Beyond;
};

// The reach of the Mods folder for the place's folders; no folders when Resource.cfg is
// missing, cannot be read or does not load the packages of Packages, which other words say.
TModsFolderReach ReachOfModsFolder(const TGameModsFolder& mods, const TInstallPlace& place);

// The file's bytes as they are, then a blank line and the lines, in the file's own line
// ends; an empty file gets the lines alone, with CR LF.
QByteArray WithLinesAppended(const QByteArray& text, const QStringList& lines);
