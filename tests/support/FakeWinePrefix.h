#pragma once

#include "install/InstallTarget.h"
#include "platform/PlatformEnvironment.h"

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// A Wine prefix made for a test in a temporary home folder: "system.reg" registers the
// game at "C:\Program Files\EA\The Sims 3" in "drive_c", which holds the game's Worlds
// folder and the user's "Documents/Electronic Arts/The Sims 3". The user folder's Mods
// folder, where installs go by default, has the standard "Resource.cfg".
class FakeWinePrefix {
public:
    FakeWinePrefix();

    PlatformEnvironment Environment() const;
    // The game's folders as the program finds them in this prefix.
    TGameFolders GameFolders() const;
    // The system's environment pointing at this prefix and home, for tarnwick-cli.
    QProcessEnvironment ProcessEnvironment() const;
    QString Home() const { return FHome.path(); }

private:
    QTemporaryDir FHome;
};
