// Reads the input as each configuration file the search for the game reads: Steam's
// library list and app manifest, a Lutris game, a Heroic games file, a bottle, a registry
// file of the prefix and the game's skuversion.txt.
#include "base/Exceptions.h"
#include "platform/GameVersion.h"
#include "platform/LauncherConfigs.h"
#include "platform/SteamConfig.h"
#include "platform/WineRegistry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    try {
        SteamLibraryPaths(text);
    } catch (const Exception&) {
    }
    try {
        SteamInstallDirName(text);
    } catch (const Exception&) {
    }
    LutrisPrefix(text);
    try {
        HeroicPrefixes(bytes);
    } catch (const Exception&) {
    }
    BottlePrefix(text, QStringLiteral("/bottle"));
    const WineRegistry registry(text);
    for (const QString& key : registry.SubKeys(u"Software\\Sims"))
        registry.StringValue(QString(QStringLiteral("Software\\Sims\\") + key), u"Install Dir");
    ParseSkuVersion(bytes);
    return 0;
}
