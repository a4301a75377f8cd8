#pragma once

#include <QString>

struct TInstallContext;

// Starts the log and installs, or uninstalls, every file directly in the folder by its
// kind (section "Templates" of the settings): bundles as InstallSims3Pack and packages as
// InstallPackage do, archives as InstallArchive does. Sub-folders, hidden files and files
// of other kinds are passed over.
void InstallFolder(TInstallContext& context, const QString& folder);
void UninstallFolder(TInstallContext& context, const QString& folder);

// The same for the folder an archive was unpacked into, with its sub-folders (not through
// links), where collections keep their packages ("Mods/Packages/").
void InstallUnpackedArchive(TInstallContext& context, const QString& folder);
void UninstallUnpackedArchive(TInstallContext& context, const QString& folder);

// Unpacks the archive into a folder of the command's own (WithUnpackedArchive) and installs,
// or uninstalls, what it holds as an unpacked archive, the archives inside it too.
void InstallArchive(TInstallContext& context, const QString& archive);
void UninstallArchive(TInstallContext& context, const QString& archive);
