#pragma once

#include "install/InstallContext.h"

class TApplication;

// Where the options send installs, with the game's folders and Resource.cfg as found now.
TInstallPlace OptionsInstallPlace(TApplication& app);

// The application's log, window and readers, for the install operations.
TInstallContext InstallContextOf(TApplication& app, const TInstallPlace& place);

// The end of an install command: says how many identical copies it passed over, offers to
// clean the game's caches when it changed content (OfferCacheCleaning), and, when
// it failed without a folder to install to, that the game was not found and which option
// chooses the folder.
void FinishInstallCommand(TApplication& app, TInstallContext& context);
