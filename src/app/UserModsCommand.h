#pragma once

class TApplication;

// The failure page's "lumo://Mods/Docs/": makes the user folder's Mods the install target
// of the options and stores it, as a command of the log that names the folder; the option
// pages show it and the selection is shown again. Without the user folder nothing changes
// and the failure page says so. Does nothing while Busy.
void InstallIntoUserMods(TApplication& app);
