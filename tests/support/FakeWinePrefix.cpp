#include "FakeWinePrefix.h"

#include "PackageBuilder.h"

#include "install/ModsFolder.h"
#include "platform/GameFolders.h"

#include <QDir>

namespace {

const char* const SystemReg = "WINE REGISTRY Version 2\n#arch=win32\n\n[Software\\\\Sims\\\\The Sims 3] 1\n"
                              "\"Install Dir\"=\"C:\\\\Program Files\\\\EA\\\\The Sims 3\"\n";

} // namespace

FakeWinePrefix::FakeWinePrefix() {
    const QString drive = FHome.filePath(QStringLiteral("prefix/drive_c"));
    QDir().mkpath(drive + QStringLiteral("/Program Files/EA/The Sims 3/GameData/Shared/NonPackaged/Worlds"));
    QDir().mkpath(drive + QStringLiteral("/users/player/Documents/Electronic Arts/The Sims 3"));
    WriteFile(FHome.filePath(QStringLiteral("prefix/system.reg")), SystemReg);
    const QString mods = drive + QStringLiteral("/users/player/Documents/Electronic Arts/The Sims 3/Mods/");
    QDir().mkpath(mods);
    WriteFile(mods + QStringLiteral("Resource.cfg"), StandardResourceCfg());
}

PlatformEnvironment FakeWinePrefix::Environment() const {
    PlatformEnvironment env;
    env.HomeFolder = FHome.path();
    env.WinePrefixVariable = FHome.filePath(QStringLiteral("prefix"));
    env.UserName = QStringLiteral("player");
    return env;
}

TGameFolders FakeWinePrefix::GameFolders() const {
    const PlatformEnvironment env = Environment();
    return {GameDocumentsFolder(env), GameInstallFolder(env)};
}

QProcessEnvironment FakeWinePrefix::ProcessEnvironment() const {
    const PlatformEnvironment env = Environment();
    QProcessEnvironment process = QProcessEnvironment::systemEnvironment();
    process.insert(QStringLiteral("WINEPREFIX"), env.WinePrefixVariable);
    process.insert(QStringLiteral("HOME"), env.HomeFolder);
    process.insert(QStringLiteral("USER"), env.UserName);
    return process;
}
