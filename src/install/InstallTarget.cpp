#include "install/InstallTarget.h"

#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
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

QString InstallTarget(TDBPF2Decoder& package, QString hash, const TInstallPlace& place) {
    if (hash.isEmpty())
        hash = Format(QStringLiteral("%.16x"), {package.ContentHash()});
    const QString fileName = hash + QStringLiteral(".package");
    if (HoldsLot(package))
        return Under(AsFolder(place.Game.Documents), QStringLiteral("Library/") + fileName);
    const QString base = AsFolder(place.ModsFolder);
    if (base.isEmpty())
        return {};
    if (place.UseRules && place.Rules) {
        const QString folder = place.Rules->FindRuleFolder(package);
        return base + AsFolder(folder) + fileName;
    }
    return base + QStringLiteral("LUMO/") + fileName;
}
