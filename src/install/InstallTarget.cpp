#include "install/InstallTarget.h"

#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/ModsReach.h"
#include "resources/LotDescription.h"
#include "settings/InstallRules.h"

namespace {

const QString ModsPackages = QStringLiteral("Mods/Packages/");

QString AsFolder(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QString Under(const QString& folder, const QString& relative) {
    return folder.isEmpty() ? QString() : folder + relative;
}

bool HoldsLot(const TDBPF2Decoder& package) {
    for (int i = 0; i < package.Count(); ++i) {
        if (TDBPF2LDES::IsType(package.Item(i).Type))
            return true;
    }
    return false;
}

} // namespace

QString LibraryFolder(const TGameFolders& game) {
    return Under(AsFolder(game.Documents), QStringLiteral("Library/"));
}

QString WorldsFolder(const TGameFolders& game) {
    return Under(AsFolder(game.Install), QStringLiteral("GameData/Shared/NonPackaged/Worlds/"));
}

QString ModsFolderFor(TModsTarget target, const QString& folder, const TGameFolders& game) {
    switch (target) {
    case TModsTarget::Folder:
        return AsFolder(folder);
    case TModsTarget::Game:
        return Under(AsFolder(game.Install), ModsPackages);
    case TModsTarget::Docs:
        return Under(AsFolder(game.Documents), ModsPackages);
    }
    return {};
}

QString InstallRoot(const TDBPF2Decoder& package, const TInstallPlace& place) {
    return HoldsLot(package) ? AsFolder(place.Game.Documents) : AsFolder(place.ModsFolder);
}

TInstallDestination InstallDestination(TDBPF2Decoder& package, QString hash, const TInstallPlace& place) {
    TInstallDestination destination;
    QString base = AsFolder(place.ModsFolder);
    const bool lot = HoldsLot(package);
    if (lot) {
        destination.Folder = QStringLiteral("Library");
        base = AsFolder(place.Game.Documents);
    } else if (place.UseRules && place.Rules) {
        destination.Folder = place.Rules->FindRuleFolder(package);
    } else {
        destination.Folder = QStringLiteral("LUMO");
    }
    if (base.isEmpty())
        return destination;
    if (hash.isEmpty())
        hash = Format(QStringLiteral("%.16x"), {package.ContentHash()});
    const QString fileName = hash + QStringLiteral(".package");
    QString folder = destination.Folder;
    if (place.Reach && !lot) {
        const TReachedFolder reached = place.Reach->Reached(folder, fileName);
        if (reached.IsShortened()) {
            destination.RuleFolder = folder;
            destination.Shortened = reached.Shortened;
            folder = reached.Folder;
            destination.Folder = folder.isEmpty() ? QStringLiteral("Packages") : folder;
        }
    }
    destination.Path = base + AsFolder(folder) + fileName;
    return destination;
}

QString InstallTarget(TDBPF2Decoder& package, QString hash, const TInstallPlace& place) {
    return InstallDestination(package, std::move(hash), place).Path;
}
