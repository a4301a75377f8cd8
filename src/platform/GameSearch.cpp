#include "platform/GameSearch.h"

#include "platform/CaseInsensitivePath.h"
#include "platform/ConfigFile.h"
#include "platform/GameVersion.h"
#include "platform/KnownFolders.h"
#include "platform/LauncherConfigs.h"
#include "platform/SteamConfig.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

const QString SteamAppId = QStringLiteral("47890");
const QString PublisherFolder = QStringLiteral("Electronic Arts");
const QString GameFolder = QStringLiteral("The Sims 3");
const QString InstallDirValue = QStringLiteral("Install Dir");
const QString DisplayNameValue = QStringLiteral("DisplayName");

// The user folder's name, then the names that the game's German, French, Dutch, Spanish,
// Portuguese and Danish editions give it.
const QStringList GameFolderNames{GameFolder,
                                  QStringLiteral("Die Sims 3"),
                                  QStringLiteral("Les Sims 3"),
                                  QStringLiteral("De Sims 3"),
                                  QStringLiteral("Los Sims 3"),
                                  QStringLiteral("Os Sims 3"),
                                  QStringLiteral("Sims 3")};

// Where the 32-bit game registers itself: the redirected view of a 64-bit prefix, then the
// plain keys; the disc and EA releases under "Sims", the Steam release under "Sims(Steam)".
const QStringList RedirectedGameKeys{QStringLiteral("Software\\Wow6432Node\\Sims\\The Sims 3"),
                                     QStringLiteral("Software\\Wow6432Node\\Sims(Steam)\\The Sims 3")};
const QStringList PlainGameKeys{QStringLiteral("Software\\Sims\\The Sims 3"),
                                QStringLiteral("Software\\Sims(Steam)\\The Sims 3")};

QString AsFolder(const QString& path) {
    return path.isEmpty() || path.endsWith(u'/') ? path : path + u'/';
}

QStringList GameKeys(WineRegistry::Arch arch) {
    return arch == WineRegistry::Arch::Win32 ? PlainGameKeys : RedirectedGameKeys + PlainGameKeys;
}

// The game's registrations in a prefix, one for each key with an "Install Dir", with the
// user folder name its "DisplayName" gives when that is a plain folder name.
struct TRegistration {
    QString InstallDir;
    QString FolderName;
};

QString FolderNameOf(QString name) {
    name.remove(QChar(0x2122)).remove(QChar(0x00AE));
    name = name.simplified();
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name == u'.' ||
        name == QStringLiteral(".."))
        return {};
    return name;
}

std::vector<TRegistration> ReadRegistrations(const QString& prefix) {
    const WineRegistry registry = WineRegistry::Load(prefix + QStringLiteral("/system.reg"));
    std::vector<TRegistration> registrations;
    for (const QString& key : GameKeys(registry.Architecture())) {
        const std::optional<QString> installDir = registry.StringValue(key, InstallDirValue);
        if (installDir && !installDir->isEmpty())
            registrations.push_back(
                {*installDir, FolderNameOf(registry.StringValue(key, DisplayNameValue).value_or(QString()))});
    }
    return registrations;
}

// The game's user folder that exists in one of the documents folders, names from the
// registry first.
QString FindUserFolder(const QStringList& documents, const QString& registryName) {
    QStringList names = GameFolderNames;
    if (!registryName.isEmpty()) {
        names.removeIf(
            [&](const QString& name) { return name.compare(registryName, Qt::CaseInsensitive) == 0; });
        names.prepend(registryName);
    }
    for (const QString& folder : documents) {
        for (const QString& name : names) {
            const QString path = JoinCaseInsensitive(folder, {PublisherFolder, name});
            if (QFileInfo(path).isDir())
                return AsFolder(path);
        }
    }
    return {};
}

// A candidate prefix with what makes it one: the Steam library it belongs to, for the
// game's folder under steamapps/common.
struct TPrefixPlace {
    TGameSource Source;
    QString Prefix;
    QString ConfigFile;
    QString SteamLibrary;
};

class TGameSearch {
public:
    explicit TGameSearch(const PlatformEnvironment& env) : FEnv(env) {
        FHome = QDir::isAbsolutePath(env.HomeFolder) ? QDir::cleanPath(env.HomeFolder) : QString();
        FConfig = QDir::isAbsolutePath(env.ConfigFolder) ? env.ConfigFolder : Home(QStringLiteral(".config"));
        FData = QDir::isAbsolutePath(env.DataFolder) ? env.DataFolder : Home(QStringLiteral(".local/share"));
    }

    TGameSearchResult Run() {
        if (!FEnv.ChosenPrefix.isEmpty())
            Look({TGameSource::Setting, FEnv.ChosenPrefix, {}, {}});
        if (!FEnv.WinePrefixVariable.isEmpty())
            Look({TGameSource::WinePrefixVariable, FEnv.WinePrefixVariable, {}, {}});
        LookInSteam(TGameSource::SteamNative, Home(QStringLiteral(".steam/steam")));
        LookInSteam(TGameSource::SteamNative, Under(FData, QStringLiteral("Steam")));
        LookInSteam(TGameSource::SteamFlatpak,
                    Home(QStringLiteral(".var/app/com.valvesoftware.Steam/.local/share/Steam")));
        LookInSteam(TGameSource::SteamSnap, Home(QStringLiteral("snap/steam/common/.local/share/Steam")));
        for (const QString& folder :
             {Under(FConfig, QStringLiteral("lutris/games")), Under(FData, QStringLiteral("lutris/games")),
              Home(QStringLiteral(".var/app/net.lutris.Lutris/config/lutris/games")),
              Home(QStringLiteral(".var/app/net.lutris.Lutris/data/lutris/games"))})
            LookInLutris(folder);
        for (const QString& folder :
             {Under(FConfig, QStringLiteral("heroic/GamesConfig")),
              Home(QStringLiteral(".var/app/com.heroicgameslauncher.hgl/config/heroic/"
                                  "GamesConfig"))})
            LookInHeroic(folder);
        for (const QString& folder :
             {Under(FData, QStringLiteral("bottles/bottles")),
              Home(QStringLiteral(".var/app/com.usebottles.bottles/data/bottles/bottles"))})
            LookInBottles(folder);
        if (!FHome.isEmpty())
            Look({TGameSource::HomeWine, Home(QStringLiteral(".wine")), {}, {}});
        Choose();
        return std::move(FResult);
    }

private:
    QString Home(const QString& relative) const {
        return FHome.isEmpty() ? QString() : FHome + u'/' + relative;
    }

    static QString Under(const QString& folder, const QString& relative) {
        return folder.isEmpty() ? QString() : QDir::cleanPath(folder + u'/' + relative);
    }

    // "~/x" as a path in the home folder; other paths as they are.
    QString Expanded(const QString& path) const {
        if (!FHome.isEmpty() && (path == u'~' || path.startsWith(QStringLiteral("~/"))))
            return FHome + path.mid(1);
        return path;
    }

    // A folder met before, links resolved, is looked at once.
    bool Seen(const QString& path) {
        const QFileInfo info(path);
        const QString key = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(path);
        if (FSeen.contains(key))
            return true;
        FSeen.insert(key);
        return false;
    }

    void Unreadable(TGameSource source, const QString& file, const QString& problem) {
        TGameCandidate candidate;
        candidate.Source = source;
        candidate.Outcome = TCandidateOutcome::ConfigUnreadable;
        candidate.ConfigFile = file;
        candidate.Problem = problem;
        FResult.Candidates.push_back(std::move(candidate));
    }

    void Look(const TPrefixPlace& place) {
        TGameCandidate candidate;
        candidate.Source = place.Source;
        candidate.ConfigFile = place.ConfigFile;
        const QString path = Expanded(place.Prefix);
        if (!QDir::isAbsolutePath(path)) {
            candidate.Prefix = path;
            candidate.Outcome = TCandidateOutcome::NotAbsolute;
            FResult.Candidates.push_back(std::move(candidate));
            return;
        }
        candidate.Prefix = QDir::cleanPath(path);
        if (Seen(candidate.Prefix))
            return;
        Examine(candidate, place.SteamLibrary);
        FResult.Candidates.push_back(std::move(candidate));
    }

    void Examine(TGameCandidate& candidate, const QString& steamLibrary) const {
        const QFileInfo info(candidate.Prefix);
        if (!info.exists()) {
            candidate.Outcome = TCandidateOutcome::NoFolder;
            return;
        }
        if (!info.isDir() || !IsWinePrefix(candidate.Prefix)) {
            candidate.Outcome = TCandidateOutcome::NotAPrefix;
            return;
        }
        const std::vector<TRegistration> registrations = ReadRegistrations(candidate.Prefix);
        QString install;
        QString folderName;
        for (const TRegistration& registration : registrations) {
            const QString mapped = MapWindowsPath(candidate.Prefix, registration.InstallDir);
            if (!mapped.isEmpty() && QFileInfo(mapped).isDir()) {
                install = mapped;
                candidate.RegisteredPath = registration.InstallDir;
                folderName = registration.FolderName;
                break;
            }
        }
        if (install.isEmpty() && !registrations.empty()) {
            candidate.RegisteredPath = registrations.front().InstallDir;
            folderName = registrations.front().FolderName;
        }
        candidate.UserFolder = FindUserFolder(PrefixDocuments(candidate.Prefix), folderName);
        if (install.isEmpty())
            install = SteamGameFolder(steamLibrary);
        if (!install.isEmpty()) {
            candidate.InstallFolder = AsFolder(install);
            candidate.Outcome = TCandidateOutcome::Found;
        } else {
            candidate.Outcome = registrations.empty() ? TCandidateOutcome::NotRegistered
                                                      : TCandidateOutcome::InstallFolderMissing;
        }
    }

    // The documents folders of the prefix's users, without the XDG one.
    QStringList PrefixDocuments(const QString& prefix) const {
        PlatformEnvironment prefixOnly;
        prefixOnly.UserName = FEnv.UserName;
        return DocumentsFolders(prefixOnly, prefix);
    }

    // The game's folder in a Steam library, as its app manifest names it.
    static QString SteamGameFolder(const QString& library) {
        if (library.isEmpty())
            return {};
        const QString steamapps = library + QStringLiteral("/steamapps");
        QString name = GameFolder;
        const QString manifest =
            steamapps + QStringLiteral("/appmanifest_") + SteamAppId + QStringLiteral(".acf");
        if (QFileInfo(manifest).isFile()) {
            try {
                const QString named = SteamInstallDirName(ReadConfigFile(manifest));
                if (!named.isEmpty())
                    name = named;
            } catch (const Exception&) {
                // The usual name is tried.
            }
        }
        const QString folder = JoinCaseInsensitive(steamapps, {QStringLiteral("common"), name});
        return QFileInfo(folder).isDir() ? QFileInfo(folder).canonicalFilePath() : QString();
    }

    void LookInSteam(TGameSource source, const QString& root) {
        if (root.isEmpty() || !QFileInfo(root).isDir() || Seen(root + QStringLiteral("/steamapps")))
            return;
        QStringList libraries{root};
        const QString vdf = root + QStringLiteral("/steamapps/libraryfolders.vdf");
        if (QFileInfo::exists(vdf)) {
            try {
                libraries << SteamLibraryPaths(ReadConfigFile(vdf));
            } catch (const Exception& error) {
                Unreadable(source, vdf, error.Message());
            }
        }
        QSet<QString> seenLibraries;
        for (const QString& library : libraries) {
            const QFileInfo info(library);
            const QString key = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(library);
            if (seenLibraries.contains(key))
                continue;
            seenLibraries.insert(key);
            const QString clean = QDir::cleanPath(library);
            Look({source,
                  clean + QStringLiteral("/steamapps/compatdata/") + SteamAppId + QStringLiteral("/pfx"),
                  library == root ? QString() : vdf, clean});
        }
    }

    static QStringList FilesIn(const QString& folder, const QString& pattern) {
        if (folder.isEmpty())
            return {};
        const QDir dir(folder);
        QStringList files;
        for (const QString& name : dir.entryList({pattern}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
        return files;
    }

    void LookInLutris(const QString& folder) {
        for (const QString& file : FilesIn(folder, QStringLiteral("*.yml"))) {
            try {
                const QString prefix = LutrisPrefix(ReadConfigFile(file));
                if (!prefix.isEmpty())
                    Look({TGameSource::Lutris, prefix, file, {}});
            } catch (const Exception& error) {
                Unreadable(TGameSource::Lutris, file, error.Message());
            }
        }
    }

    void LookInHeroic(const QString& folder) {
        for (const QString& file : FilesIn(folder, QStringLiteral("*.json"))) {
            try {
                for (const QString& prefix : HeroicPrefixes(ReadConfigFile(file).toUtf8()))
                    Look({TGameSource::Heroic, prefix, file, {}});
            } catch (const Exception& error) {
                Unreadable(TGameSource::Heroic, file, error.Message());
            }
        }
    }

    void LookInBottles(const QString& folder) {
        if (folder.isEmpty())
            return;
        const QDir dir(folder);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString bottle = dir.filePath(name);
            const QString yml = bottle + QStringLiteral("/bottle.yml");
            if (!QFileInfo::exists(yml)) {
                Look({TGameSource::Bottles, bottle, {}, {}});
                continue;
            }
            try {
                Look({TGameSource::Bottles, BottlePrefix(ReadConfigFile(yml), bottle), yml, {}});
            } catch (const Exception& error) {
                Unreadable(TGameSource::Bottles, yml, error.Message());
            }
        }
    }

    static bool IsPrefix(const TGameCandidate& candidate) {
        switch (candidate.Outcome) {
        case TCandidateOutcome::Found:
        case TCandidateOutcome::NotRegistered:
        case TCandidateOutcome::InstallFolderMissing:
            return true;
        default:
            return false;
        }
    }

    int ChosenIndex() const {
        const std::vector<TGameCandidate>& all = FResult.Candidates;
        const auto first = [&all](auto test) {
            for (size_t i = 0; i < all.size(); ++i) {
                if (test(all[i]))
                    return int(i);
            }
            return -1;
        };
        const int byHand =
            first([](const TGameCandidate& c) { return c.Source == TGameSource::Setting && IsPrefix(c); });
        if (byHand >= 0)
            return byHand;
        const int found =
            first([](const TGameCandidate& c) { return c.Outcome == TCandidateOutcome::Found; });
        if (found >= 0)
            return found;
        const int withUser = first([](const TGameCandidate& c) { return !c.UserFolder.isEmpty(); });
        return withUser >= 0 ? withUser : first(IsPrefix);
    }

    void Choose() {
        FResult.ChosenIndex = ChosenIndex();
        QString prefix;
        QString userFolder;
        if (FResult.ChosenIndex >= 0) {
            TGameCandidate& chosen = FResult.Candidates[size_t(FResult.ChosenIndex)];
            chosen.Chosen = true;
            prefix = chosen.Prefix;
            userFolder = chosen.UserFolder;
            FResult.Prefix = AsFolder(prefix);
            FResult.InstallFolder = chosen.InstallFolder;
        }
        const QStringList documents = DocumentsFolders(FEnv, prefix);
        if (userFolder.isEmpty())
            userFolder = FindUserFolder(documents, {});
        if (userFolder.isEmpty() && !documents.isEmpty())
            userFolder = AsFolder(JoinCaseInsensitive(documents.first(), {PublisherFolder, GameFolder}));
        FResult.DocumentsFolder = userFolder;
        FResult.GameVersion = ReadSkuVersion(FResult.InstallFolder);
        FResult.Packs = FindGamePacks(prefix, FResult.InstallFolder);
        FResult.Framework = ModsFrameworkOf(FResult.GameVersion, FResult.Packs);
    }

    const PlatformEnvironment& FEnv;
    QString FHome;
    QString FConfig;
    QString FData;
    QSet<QString> FSeen;
    TGameSearchResult FResult;
};

} // namespace

TGameSearchResult SearchGame(const PlatformEnvironment& env) {
    return TGameSearch(env).Run();
}

std::vector<TCaseTwins> UserFolderTwins(const QString& userFolder) {
    if (userFolder.isEmpty())
        return {};
    QDir documents(userFolder);
    const QString found = documents.dirName();
    if (!documents.cdUp() || !documents.cdUp())
        return {};
    // The game asks for its folder as its own edition spells it.
    const auto own =
        std::find_if(GameFolderNames.begin(), GameFolderNames.end(),
                     [&found](const QString& name) { return name.compare(found, Qt::CaseInsensitive) == 0; });
    return CaseTwinsAlong(documents.path(), {PublisherFolder, own != GameFolderNames.end() ? *own : found,
                                             QStringLiteral("Mods"), QStringLiteral("Packages")});
}
