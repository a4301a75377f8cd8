#include "install/ModsFolder.h"

#include "base/ReplaceFile.h"
#include "install/ResourceConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString ResourceCfgName = QStringLiteral("Resource.cfg");
const QString PackagesName = QStringLiteral("Packages");
const QString ModsName = QStringLiteral("Mods/");
// A package directly in the install folder's Mods/Packages, as its root Resource.cfg must load it.
const QString PackageProbe = QStringLiteral("Mods/Packages/tarnwick.package");

bool IsThere(const QFileInfo& info) {
    return info.exists() || info.isSymLink();
}

QString AsFolder(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

void MakeFolder(const QString& folder, TModsSetup& setup) {
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        throw EInstallError(QStringLiteral("The folder \"%1\" cannot be made").arg(folder));
    setup.MadeFolders << folder;
}

} // namespace

QString TGameModsFolder::ConfigFolder() const {
    return QFileInfo(ResourceCfg).path() + u'/';
}

TGameModsFolder GameModsFolder(TModsTarget target, const TGameFolders& game) {
    const QString base = AsFolder(target == TModsTarget::Game   ? game.Install
                                  : target == TModsTarget::Docs ? game.Documents
                                                                : QString());
    if (base.isEmpty())
        return {};
    const QString mods = base + ModsName;
    return {target, mods, (target == TModsTarget::Game ? base : mods) + ResourceCfgName};
}

TGameModsFolder GameModsFolderAt(const QString& mods, const TGameFolders& game) {
    const QString wanted = QDir::cleanPath(mods);
    for (const TModsTarget target : {TModsTarget::Docs, TModsTarget::Game}) {
        const TGameModsFolder folder = GameModsFolder(target, game);
        if (!folder.IsEmpty() && QDir::cleanPath(folder.Mods) == wanted)
            return folder;
    }
    return {};
}

TGameModsFolder NamedGameModsFolder(const QString& mods, const TGameFolders& game) {
    const TGameModsFolder folder = GameModsFolderAt(mods, game);
    if (folder.IsEmpty())
        throw EInstallError(QStringLiteral("\"%1\" is none of the game's Mods folders").arg(mods));
    return folder;
}

TGameModsFolder GameModsFolderOf(const TInstallPlace& place) {
    return GameModsFolder(place.Target, place.Game);
}

TModsFolderState CheckModsFolder(const TGameModsFolder& folder) {
    TModsFolderState state;
    if (folder.IsEmpty())
        return state;
    state.Folder = QFileInfo(folder.Mods).isDir();
    state.ResourceCfg = IsThere(QFileInfo(folder.ResourceCfg));
    QFile file(folder.ResourceCfg);
    state.ResourceCfgReadable =
        state.ResourceCfg && QFileInfo(folder.ResourceCfg).isFile() && file.open(QIODevice::ReadOnly);
    state.LoadsPackages =
        state.ResourceCfgReadable && (folder.Target != TModsTarget::Game ||
                                      TResourceConfig::LoadFile(folder.ConfigFolder(), folder.ResourceCfg)
                                          .Decide(PackageProbe)
                                          .IsLoaded());
    state.Packages = QFileInfo(folder.Mods + PackagesName).isDir();
    state.AtInstallRoot = folder.Target == TModsTarget::Game;
    return state;
}

QStringList ModsFolderProblems(const TModsFolderState& state) {
    QStringList problems;
    const QString cfg = state.AtInstallRoot ? QStringLiteral("Resource.cfg of the install folder")
                                            : QStringLiteral("Resource.cfg");
    if (!state.ResourceCfg)
        problems << cfg + QStringLiteral(" is missing");
    else if (!state.ResourceCfgReadable)
        problems << cfg + QStringLiteral(" cannot be read");
    else if (!state.LoadsPackages)
        problems << cfg + QStringLiteral(" does not load Mods/Packages");
    if (!state.Packages)
        problems << QStringLiteral("Packages is missing");
    return problems;
}

QByteArray StandardResourceCfg(const QString& prefix) {
    QString text = QStringLiteral("Priority 500\r\n");
    QString depth;
    for (int level = 0; level < 6; ++level, depth += QStringLiteral("*/"))
        text += QStringLiteral("PackedFile %1Packages/%2*.package\r\n").arg(prefix, depth);
    text += QStringLiteral("DirectoryFiles %1Files/... autoupdate\r\n"
                           "\r\n"
                           "Priority 501\r\n"
                           "PackedFile %1Overrides/*.package\r\n"
                           "PackedFile %1Overrides/*/*.package\r\n")
                .arg(prefix);
    return text.toUtf8();
}

TModsSetup SetUpModsFolder(const TGameModsFolder& folder) {
    TModsSetup setup;
    MakeFolder(folder.Mods, setup);
    MakeFolder(folder.Mods + PackagesName, setup);
    if (IsThere(QFileInfo(folder.ResourceCfg))) {
        setup.KeptResourceCfg = true;
        return setup;
    }
    ReplaceFileWith(folder.ResourceCfg,
                    StandardResourceCfg(folder.Target == TModsTarget::Game ? ModsName : QString()));
    setup.WroteResourceCfg = true;
    return setup;
}

void CheckModsFolderReady(const TInstallPlace& place) {
    const TGameModsFolder folder = GameModsFolderOf(place);
    if (folder.IsEmpty())
        return;
    const TModsFolderState state = CheckModsFolder(folder);
    if (state.ResourceCfgReadable && state.LoadsPackages)
        return;
    TModsFolderState reasons = state;
    reasons.Packages = true;
    throw EModsFolderNotSetUp(QStringLiteral("The game's Mods folder \"%1\" is not set up (%2), so the game "
                                             "would not load what is installed there; nothing is installed. "
                                             "\"tarnwick-cli setup-mods\" sets it up.")
                                  .arg(folder.Mods, ModsFolderProblems(reasons).join(QStringLiteral(", "))),
                              folder.Mods, state);
}
