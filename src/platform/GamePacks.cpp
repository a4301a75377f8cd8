#include "platform/GamePacks.h"

#include "platform/GameVersion.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

struct TPackInfo {
    const char* Code;
    const char* Name;
    // A word of the pack's name that no other pack's name holds, in lower case without blanks,
    // as registry keys and folders of the EA edition spell it.
    const char* Token;
};

constexpr TPackInfo Packs[] = {
    {"EP1", "World Adventures", "worldadventures"},
    {"EP2", "Ambitions", "ambitions"},
    {"EP3", "Late Night", "latenight"},
    {"EP4", "Generations", "generations"},
    {"EP5", "Pets", "pets"},
    {"EP6", "Showtime", "showtime"},
    {"EP7", "Supernatural", "supernatural"},
    {"EP8", "Seasons", "seasons"},
    {"EP9", "University Life", "university"},
    {"EP10", "Island Paradise", "islandparadise"},
    {"EP11", "Into the Future", "intothefuture"},
    {"SP1", "High-End Loft Stuff", "loft"},
    {"SP2", "Fast Lane Stuff", "fastlane"},
    {"SP3", "Outdoor Living Stuff", "outdoorliving"},
    {"SP4", "Town Life Stuff", "townlife"},
    {"SP5", "Master Suite Stuff", "mastersuite"},
    {"SP6", "Katy Perry's Sweet Treats", "katyperry"},
    {"SP7", "Diesel Stuff", "diesel"},
    {"SP8", "70s, 80s & 90s Stuff", "70s"},
    {"SP9", "Movie Stuff", "moviestuff"},
};

const QString BaseGameName = QStringLiteral("The Sims 3");
const QString PackPrefix = QStringLiteral("The Sims 3 ");
const QStringList RegistryRoots{QStringLiteral("Software\\Wow6432Node\\Sims"),
                                QStringLiteral("Software\\Wow6432Node\\Sims(Steam)"),
                                QStringLiteral("Software\\Sims"), QStringLiteral("Software\\Sims(Steam)")};

const TPackInfo* PackByCode(const QString& code) {
    for (const TPackInfo& pack : Packs) {
        if (code.compare(QLatin1String(pack.Code), Qt::CaseInsensitive) == 0)
            return &pack;
    }
    return nullptr;
}

const TPackInfo* PackByName(const QString& name) {
    QString plain = name.toLower();
    plain.removeIf([](QChar c) { return !c.isLetterOrNumber(); });
    for (const TPackInfo& pack : Packs) {
        if (plain.contains(QLatin1String(pack.Token)))
            return &pack;
    }
    return nullptr;
}

bool IsGameFolder(const QString& folder) {
    return QFileInfo(folder + QStringLiteral("/Game/Bin")).isDir() ||
           QFileInfo(folder + QStringLiteral("/game/bin")).isDir();
}

class TPackSearch {
public:
    void Add(const TPackInfo* info, const QString& name, const QString& folder) {
        const QFileInfo where(folder);
        if (!where.isDir() || !IsGameFolder(folder))
            return;
        const QString key = where.canonicalFilePath();
        if (FFolders.contains(key))
            return;
        FFolders.insert(key);
        FPacks.push_back({info ? QString::fromLatin1(info->Code) : QString(),
                          info ? QString::fromLatin1(info->Name) : name, QDir::cleanPath(folder) + u'/',
                          ReadSkuVersion(folder)});
    }

    std::vector<TGamePack> Sorted() {
        const auto rank = [](const TGamePack& pack) {
            const qsizetype index = std::find_if(std::begin(Packs), std::end(Packs),
                                                 [&pack](const TPackInfo& info) {
                                                     return pack.Code == QLatin1String(info.Code);
                                                 }) -
                                    std::begin(Packs);
            return index;
        };
        std::stable_sort(FPacks.begin(), FPacks.end(), [&](const TGamePack& a, const TGamePack& b) {
            const qsizetype ra = rank(a);
            const qsizetype rb = rank(b);
            return ra != rb ? ra < rb : a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
        });
        return std::move(FPacks);
    }

private:
    QSet<QString> FFolders;
    std::vector<TGamePack> FPacks;
};

void AddRegistered(TPackSearch& search, const QString& prefix) {
    if (prefix.isEmpty())
        return;
    const WineRegistry registry = WineRegistry::Load(QDir(prefix).filePath(QStringLiteral("system.reg")));
    for (const QString& root : RegistryRoots) {
        for (const QString& key : registry.SubKeys(root)) {
            if (!key.startsWith(PackPrefix, Qt::CaseInsensitive) ||
                key.compare(BaseGameName, Qt::CaseInsensitive) == 0)
                continue;
            const std::optional<QString> dir =
                registry.StringValue(QString(root + u'\\' + key), QStringLiteral("Install Dir"));
            if (!dir || dir->isEmpty())
                continue;
            const QString folder = MapWindowsPath(prefix, *dir);
            if (!folder.isEmpty())
                search.Add(PackByName(key), key.mid(PackPrefix.size()).trimmed(), folder);
        }
    }
}

void AddFolders(TPackSearch& search, const QString& installFolder) {
    if (installFolder.isEmpty())
        return;
    static const QRegularExpression steamFolder(QStringLiteral("^(EP|SP)([0-9]{1,2})$"),
                                                QRegularExpression::CaseInsensitiveOption);
    const QDir inside(installFolder);
    for (const QString& name : inside.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QRegularExpressionMatch match = steamFolder.match(name);
        if (match.hasMatch()) {
            const QString code = match.captured(1).toUpper() + QString::number(match.captured(2).toInt());
            search.Add(PackByCode(code), name, inside.filePath(name));
        }
    }
    QDir beside(installFolder);
    if (!beside.cdUp())
        return;
    for (const QString& name : beside.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (name.startsWith(PackPrefix, Qt::CaseInsensitive))
            search.Add(PackByName(name), name.mid(PackPrefix.size()).trimmed(), beside.filePath(name));
    }
}

} // namespace

std::vector<TGamePack> FindGamePacks(const QString& prefix, const QString& installFolder) {
    TPackSearch search;
    AddRegistered(search, prefix);
    AddFolders(search, installFolder);
    return search.Sorted();
}

TModsFramework ModsFrameworkOf(const TGameVersion& baseGame, const std::vector<TGamePack>& packs) {
    static const QVersionNumber BaseGameFirst(1, 12);
    static const QVersionNumber WorldAdventuresFirst(2, 7);
    static const QVersionNumber LoftFirst(3, 3);
    bool known = !baseGame.IsNull();
    if (known && baseGame.Number >= BaseGameFirst)
        return TModsFramework::UserFolder;
    for (const TGamePack& pack : packs) {
        if (pack.Code.isEmpty())
            continue;
        if (pack.Code == QLatin1String("EP1")) {
            if (!pack.Version.IsNull() && pack.Version.Number >= WorldAdventuresFirst)
                return TModsFramework::UserFolder;
        } else if (pack.Code == QLatin1String("SP1")) {
            if (!pack.Version.IsNull() && pack.Version.Number >= LoftFirst)
                return TModsFramework::UserFolder;
        } else {
            return TModsFramework::UserFolder;
        }
        known = known || !pack.Version.IsNull();
    }
    return known ? TModsFramework::InstallFolder : TModsFramework::Unknown;
}
