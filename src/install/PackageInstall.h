#pragma once

#include "install/InstallTarget.h"

#include <QString>

struct TInstallContext;

// What InstallPackage does with the package.
enum class TInstallMode {
    Uninstall = 0,
    Install = 1,
    // Installs when the package is not installed, uninstalls when it is.
    Toggle = 2,
};

// Where the package open in the reader installs to; raises EInstallFolderUnknown when
// the folder it belongs in is not known, and EInstallLinkError when the way to it below
// the install folder goes through a symbolic link.
TInstallDestination KnownInstallDestination(TInstallContext& context);
// The path of KnownInstallDestination.
QString KnownInstallTarget(TInstallContext& context);

// Installs the package open in the reader, which came from source; with toggle, removes its
// installed copy instead when there is one. Without toggle, a package this command already
// installed from another file is passed over as an identical copy. A package that goes to
// a shorter folder than its rule's, because Resource.cfg does not reach that deep, is
// written with a note that says so, in the plan and in the log.
void InstallOpenPackage(TInstallContext& context, bool toggle, const QString& source);

// Installs, uninstalls or toggles the package file. A failure goes to the log under the
// path; the file counts in both cases.
void InstallPackage(TInstallContext& context, const QString& path, TInstallMode mode);

// Shows the CAS part editor on the package; raises EEditWorkingCopy for a file inside the
// working folder (CheckPlayersFile).
void EditPackage(TInstallContext& context, const QString& path);
