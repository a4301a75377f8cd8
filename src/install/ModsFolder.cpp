#include "install/ModsFolder.h"

#include "base/ReplaceFile.h"
#include "install/InstallTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ResourceCfgName = QStringLiteral("Resource.cfg");
const QString PackagesName = QStringLiteral("Packages");
const QString PackagesSuffix = QStringLiteral("Packages/");

bool IsThere(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

void MakeFolder(const QString& folder, TModsSetup& setup) {
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw EInstallError(QStringLiteral("The folder \"%1\" cannot be made").arg(folder));
    setup.MadeFolders << folder;
}

} // namespace

TModsFolderState CheckModsFolder(const QString& modsFolder) {
    TModsFolderState state;
    const QString cfg = QDir(modsFolder).filePath(ResourceCfgName);
    state.Folder = QFileInfo(modsFolder).isDir();
    state.ResourceCfg = IsThere(QFileInfo(cfg));
    QFile file(cfg);
    state.ResourceCfgReadable =
        state.ResourceCfg && QFileInfo(cfg).isFile() && file.open(QIODevice::ReadOnly);
    state.Packages = QFileInfo(QDir(modsFolder).filePath(PackagesName)).isDir();
    return state;
}

QStringList ModsFolderProblems(const TModsFolderState& state) {
    QStringList problems;
    if (!state.ResourceCfg)
        problems << QStringLiteral("Resource.cfg is missing");
    else if (!state.ResourceCfgReadable)
        problems << QStringLiteral("Resource.cfg cannot be read");
    if (!state.Packages)
        problems << QStringLiteral("Packages is missing");
    return problems;
}

QByteArray StandardResourceCfg() {
    return QByteArrayLiteral("Priority 500\r\n"
                             "PackedFile Packages/*.package\r\n"
                             "PackedFile Packages/*/*.package\r\n"
                             "PackedFile Packages/*/*/*.package\r\n"
                             "PackedFile Packages/*/*/*/*.package\r\n"
                             "PackedFile Packages/*/*/*/*/*.package\r\n"
                             "PackedFile Packages/*/*/*/*/*/*.package\r\n"
                             "DirectoryFiles Files/... autoupdate\r\n"
                             "\r\n"
                             "Priority 501\r\n"
                             "PackedFile Overrides/*.package\r\n"
                             "PackedFile Overrides/*/*.package\r\n");
}

TModsSetup SetUpModsFolder(const QString& modsFolder) {
    TModsSetup setup;
    MakeFolder(modsFolder, setup);
    MakeFolder(QDir(modsFolder).filePath(PackagesName), setup);
    const QString cfg = QDir(modsFolder).filePath(ResourceCfgName);
    if (IsThere(QFileInfo(cfg))) {
        setup.KeptResourceCfg = true;
        return setup;
    }
    ReplaceFileWith(cfg, StandardResourceCfg());
    setup.WroteResourceCfg = true;
    return setup;
}

QString GameModsFolderOf(const TInstallPlace& place) {
    if (!place.GameMods || !place.ModsFolder.endsWith(PackagesSuffix))
        return {};
    return place.ModsFolder.left(place.ModsFolder.size() - PackagesSuffix.size());
}

void CheckModsFolderReady(const TInstallPlace& place) {
    const QString mods = GameModsFolderOf(place);
    if (mods.isEmpty())
        return;
    const TModsFolderState state = CheckModsFolder(mods);
    if (state.ResourceCfgReadable)
        return;
    TModsFolderState reasons = state;
    reasons.Packages = true;
    throw EModsFolderNotSetUp(QStringLiteral("The game's Mods folder \"%1\" is not set up (%2), so the game "
                                             "would not load what is installed there; nothing is installed. "
                                             "\"tarnwick-cli setup-mods\" sets it up.")
                                  .arg(mods, ModsFolderProblems(reasons).join(QStringLiteral(", "))),
                              mods, state);
}
