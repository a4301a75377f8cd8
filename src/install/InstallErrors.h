#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(EInstallError, Exception)
// The folder a file belongs in is not known: the game was not found, or the install folder
// chosen is not a full path.
TW_DECLARE_EXCEPTION(EInstallFolderUnknown, EInstallError)
// An installed file is there but cannot be removed.
TW_DECLARE_EXCEPTION(EInstallDeleteError, EInstallError)
// A file or folder on the way to a target below the install folder is a symbolic link.
TW_DECLARE_EXCEPTION(EInstallLinkError, EInstallError)
// A file at a target that this program did not install; it is neither replaced nor removed.
TW_DECLARE_EXCEPTION(EInstallForeignFileError, EInstallError)
// A name from a bundle that cannot be a file name.
TW_DECLARE_EXCEPTION(EInstallNameError, EInstallError)
// A file the program keeps in its working folder (an unpacked archive's copy), which is not
// the player's and is never edited.
TW_DECLARE_EXCEPTION(EEditWorkingCopy, EInstallError)
// A "lumo://" link that names no command, or whose argument cannot be a path.
TW_DECLARE_EXCEPTION(ECommandLinkError, EInstallError)
// A package of another game, which is never installed into The Sims 3.
TW_DECLARE_EXCEPTION(EOtherGamePackage, EInstallError)
// A bundle that cannot be handled whole: an encrypted or damaged packaged file, or one
// missing from the bundle. Nothing of it is written.
TW_DECLARE_EXCEPTION(EInstallBundleError, EInstallError)
