#pragma once

#include "base/Exceptions.h"

TW_DECLARE_EXCEPTION(EInstallError, Exception)
// The folder a file belongs in is not known: the game was not found, or the install folder
// chosen is not a full path.
TW_DECLARE_EXCEPTION(EInstallFolderUnknown, EInstallError)
// An installed file is there but cannot be removed.
TW_DECLARE_EXCEPTION(EInstallDeleteError, EInstallError)
// A package of another game, which is never installed into The Sims 3.
TW_DECLARE_EXCEPTION(EOtherGamePackage, EInstallError)
