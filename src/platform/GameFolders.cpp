#include "platform/GameFolders.h"

#include "platform/CaseInsensitivePath.h"
#include "platform/KnownFolders.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"

#include <QFileInfo>
#include <QStringList>

namespace {

const QString PublisherFolder = QStringLiteral("Electronic Arts");
const QString GameFolder = QStringLiteral("The Sims 3");

// The user folder's name, then the names that the game's German, French, Dutch, Spanish,
// Portuguese and Danish editions give it.
const QStringList GameFolderNames{GameFolder,
                                  QStringLiteral("Die Sims 3"),
                                  QStringLiteral("Les Sims 3"),
                                  QStringLiteral("De Sims 3"),
                                  QStringLiteral("Los Sims 3"),
                                  QStringLiteral("Os Sims 3"),
                                  QStringLiteral("Sims 3")};

const QString InstallDirValue = QStringLiteral("Install Dir");
// Where the 32-bit game registers itself: the redirected view of a 64-bit prefix, the
// plain key of a 32-bit one.
const QString RedirectedGameKey = QStringLiteral("Software\\Wow6432Node\\Sims\\The Sims 3");
const QString GameKey = QStringLiteral("Software\\Sims\\The Sims 3");

QString AsFolder(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QStringList GameKeys(WineRegistry::Arch arch) {
    if (arch == WineRegistry::Arch::Win32)
        return {GameKey};
    return {RedirectedGameKey, GameKey};
}

} // namespace

QString GameDocumentsFolder() {
    return GameDocumentsFolder(PlatformEnvironment::FromSystem());
}

QString GameDocumentsFolder(const PlatformEnvironment& env) {
    const QStringList documents = DocumentsFolders(env, FindWinePrefix(env));
    for (const QString& folder : documents) {
        for (const QString& name : GameFolderNames) {
            const QString path = JoinCaseInsensitive(folder, {PublisherFolder, name});
            if (QFileInfo(path).isDir())
                return AsFolder(path);
        }
    }
    if (documents.isEmpty())
        return {};
    return AsFolder(JoinCaseInsensitive(documents.first(), {PublisherFolder, GameFolder}));
}

QString GameInstallFolder() {
    return GameInstallFolder(PlatformEnvironment::FromSystem());
}

QString GameInstallFolder(const PlatformEnvironment& env) {
    const QString prefix = FindWinePrefix(env);
    if (prefix.isEmpty())
        return {};
    const WineRegistry registry = WineRegistry::Load(prefix + QStringLiteral("/system.reg"));
    for (const QString& key : GameKeys(registry.Architecture())) {
        const std::optional<QString> installDir = registry.StringValue(key, InstallDirValue);
        const QString path = installDir ? MapWindowsPath(prefix, *installDir) : QString();
        if (!path.isEmpty() && QFileInfo(path).isDir())
            return AsFolder(path);
    }
    return {};
}

QString GameWinePrefix() {
    return GameWinePrefix(PlatformEnvironment::FromSystem());
}

QString GameWinePrefix(const PlatformEnvironment& env) {
    return AsFolder(FindWinePrefix(env));
}
