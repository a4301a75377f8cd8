#pragma once

#include <QString>

struct TInstallContext;

// Starts the log and installs, or uninstalls, every file directly in the folder by its
// kind (section "Templates" of the settings): bundles as InstallSims3Pack and packages as
// InstallPackage do. Sub-folders, hidden files and files of other kinds are passed over.
void InstallFolder(TInstallContext& context, const QString& folder);
void UninstallFolder(TInstallContext& context, const QString& folder);

// The same for the folder an archive was unpacked into, with its sub-folders (not through
// links), where collections keep their packages ("Mods/Packages/").
void InstallUnpackedArchive(TInstallContext& context, const QString& folder);
void UninstallUnpackedArchive(TInstallContext& context, const QString& folder);

// The unpacked archive operations over every archive unpacked in the working "temp" folder
// (UnpackedArchiveFolders); each pass starts the log anew.
void InstallTempFolders(TInstallContext& context);
void UninstallTempFolders(TInstallContext& context);
