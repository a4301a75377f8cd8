#include "platform/CaseInsensitivePath.h"
#include "platform/GamePacks.h"
#include "platform/GameSearch.h"
#include "platform/GameVersion.h"
#include "platform/WineRegistry.h"

#include "FakeHome.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

struct SkuCase {
    const char* Name;
    QByteArray Text;
    const char* Version;
};

TEST(GameVersion, ReadsTheGameVersionLineOfSkuVersion) {
    const std::vector<SkuCase> cases = {
        {"Steam's", "GameVersion = 1.67.2.024002\r\nSkuVersion = 1.67.2.024002\r\n", "1.67.2.024002"},
        {"after other lines, no blanks", "Region=1\nGameVersion=1.69.47.024017\n", "1.69.47.024017"},
        {"key in other case", "gameversion = 1.12.70.001001", "1.12.70.001001"},
        {"empty", "", ""},
        {"no version line", "SkuVersion = 1.67.2.024002\n", ""},
        {"not a number", "GameVersion = one\n", ""},
        {"trailing words", "GameVersion = 1.67 beta\n", ""},
        {"no value", "GameVersion =\n", ""},
        {"binary", QByteArray("\0\xff\xfeGameVersion", 14), ""},
    };
    for (const SkuCase& c : cases) {
        const TGameVersion version = ParseSkuVersion(c.Text);
        EXPECT_EQ(version.Text, S(c.Version)) << c.Name;
        EXPECT_EQ(version.IsNull(), QString(S(c.Version)).isEmpty()) << c.Name;
    }
    EXPECT_EQ(ParseSkuVersion("GameVersion = 1.67.2.024002").Number, QVersionNumber({1, 67, 2, 24002}));
}

TEST(GameVersion, ReadsTheFileOfAGameFolderAndRefusesAHugeOne) {
    FakeHome home;
    home.WriteFile(QStringLiteral("game/game/bin/SKUVERSION.TXT"), "GameVersion = 1.67.2.024002\r\n");
    EXPECT_EQ(ReadSkuVersion(home.Path(QStringLiteral("game"))).Text, QStringLiteral("1.67.2.024002"));
    home.WriteFile(QStringLiteral("big/Game/Bin/skuversion.txt"),
                   "GameVersion = 1.67.2.024002\n" + QByteArray(70 * 1024, ' '));
    EXPECT_TRUE(ReadSkuVersion(home.Path(QStringLiteral("big"))).IsNull());
    EXPECT_TRUE(ReadSkuVersion(home.Path(QStringLiteral("none"))).IsNull());
    EXPECT_TRUE(ReadSkuVersion({}).IsNull());
}

TGamePack Pack(const char* code, const char* version) {
    TGamePack pack;
    pack.Code = S(code);
    pack.Name = S(code);
    pack.Version = ParseSkuVersion("GameVersion = " + QByteArray(version));
    return pack;
}

struct FrameworkCase {
    const char* Name;
    const char* Base;
    std::vector<TGamePack> Packs;
    TModsFramework Framework;
};

TEST(GameVersion, TellsWhereTheGameLoadsContentFrom) {
    const std::vector<FrameworkCase> cases = {
        {"today's base game", "1.67.2.024002", {}, TModsFramework::UserFolder},
        {"base game 1.12 exactly", "1.12.0", {}, TModsFramework::UserFolder},
        {"base game 1.11", "1.11.7.00001", {}, TModsFramework::InstallFolder},
        {"base game 1.9 with World Adventures 2.7",
         "1.9",
         {Pack("EP1", "2.7.2")},
         TModsFramework::UserFolder},
        {"base game 1.9 with World Adventures 2.6",
         "1.9",
         {Pack("EP1", "2.6")},
         TModsFramework::InstallFolder},
        {"High-End Loft Stuff 3.3", "1.9", {Pack("SP1", "3.3.1")}, TModsFramework::UserFolder},
        {"High-End Loft Stuff 3.2", "1.9", {Pack("SP1", "3.2")}, TModsFramework::InstallFolder},
        {"a later pack, whatever its version", "1.9", {Pack("EP2", "")}, TModsFramework::UserFolder},
        {"an unknown pack counts for nothing", "1.9", {Pack("", "9.0")}, TModsFramework::InstallFolder},
        {"no version, no pack", "", {}, TModsFramework::Unknown},
        {"no version, World Adventures without one", "", {Pack("EP1", "")}, TModsFramework::Unknown},
        {"no base version, old World Adventures", "", {Pack("EP1", "2.0")}, TModsFramework::InstallFolder},
    };
    for (const FrameworkCase& c : cases) {
        const TGameVersion base = ParseSkuVersion("GameVersion = " + QByteArray(c.Base));
        EXPECT_EQ(int(ModsFrameworkOf(base, c.Packs)), int(c.Framework)) << c.Name;
    }
}

TEST(WineRegistry, ListsTheKeysBelowAKey) {
    const WineRegistry registry(QStringLiteral("WINE REGISTRY Version 2\n#arch=win64\n\n"
                                               "[Software\\\\Sims\\\\The Sims 3] 1\n"
                                               "[Software\\\\Sims\\\\The Sims 3 Late Night] 1\n"
                                               "[Software\\\\Sims\\\\The Sims 3 Late Night\\\\ergc] 1\n"
                                               "[software\\\\sims\\\\the sims 3 late night] 1\n"
                                               "[Software\\\\Sims\\\\The Sims 3 Pets\\\\ergc] 1\n"
                                               "[Software\\\\Simsx\\\\Other] 1\n"
                                               "[Software\\\\Sims] 1\n"));
    EXPECT_EQ(registry.SubKeys(u"Software\\Sims"),
              (QStringList{QStringLiteral("The Sims 3"), QStringLiteral("The Sims 3 Late Night"),
                           QStringLiteral("The Sims 3 Pets")}));
    EXPECT_EQ(registry.SubKeys(u"software\\SIMS\\The Sims 3 Late Night"),
              QStringList{QStringLiteral("ergc")});
    EXPECT_TRUE(registry.SubKeys(u"Software\\Nothing").isEmpty());
}

QStringList Codes(const std::vector<TGamePack>& packs) {
    QStringList codes;
    for (const TGamePack& pack : packs)
        codes << (pack.Code.isEmpty() ? pack.Name : pack.Code) + u' ' + pack.Version.Text;
    return codes.isEmpty() ? QStringList{} : codes;
}

TEST(GamePacks, FindsTheSteamEditionsPacksInsideTheBaseGame) {
    FakeHome home;
    const QString game = QStringLiteral("Steam/steamapps/common/The Sims 3");
    home.WriteFile(game + QStringLiteral("/Game/Bin/skuversion.txt"), "GameVersion = 1.67.2.024002\r\n");
    home.WriteFile(game + QStringLiteral("/EP1/Game/Bin/skuversion.txt"), "GameVersion = 2.19.4.008001\r\n");
    home.WriteFile(game + QStringLiteral("/SP10/Game/Bin/skuversion.txt"), "GameVersion = 20.0\r\n");
    home.MakeDir(game + QStringLiteral("/EP11/Game/Bin"));
    home.MakeDir(game + QStringLiteral("/EP9/Game/Bin"));
    // Folders that are no packs.
    home.MakeDir(game + QStringLiteral("/EP2"));
    home.MakeDir(game + QStringLiteral("/GameData/Game/Bin"));
    EXPECT_EQ(Codes(FindGamePacks({}, home.Path(game))),
              (QStringList{S("EP1 2.19.4.008001"), S("EP9 "), S("EP11 "), S("SP10 20.0")}));
}

TEST(GamePacks, FindsTheEaEditionsPacksBesideTheBaseGameAndThroughTheRegistry) {
    FakeHome home;
    const QString games = QStringLiteral("pfx/drive_c/Program Files (x86)/Origin Games/");
    home.MakePrefix(QStringLiteral("pfx"),
                    QStringLiteral("C:\\Program Files (x86)\\Origin Games\\The Sims 3"));
    home.MakeDir(games + QStringLiteral("The Sims 3/Game/Bin"));
    home.WriteFile(games + QStringLiteral("The Sims 3 Late Night/Game/Bin/skuversion.txt"),
                   "GameVersion = 4.2\n");
    home.MakeDir(games + QStringLiteral("The Sims 3 High-End Loft Stuff/Game/Bin"));
    home.MakeDir(games + QStringLiteral("The Sims 3 Dragon Valley/Game/Bin"));
    home.MakeDir(games + QStringLiteral("The Sims 3 Seasons"));
    // A pack registered elsewhere, and a registration whose folder is gone.
    home.MakeDir(QStringLiteral("pfx/drive_c/Packs/Pets/Game/Bin"));
    home.WriteFile(
        QStringLiteral("pfx/system.reg"),
        "WINE REGISTRY Version 2\n#arch=win64\n\n"
        "[Software\\\\Wow6432Node\\\\Sims\\\\The Sims 3] 1\n"
        "\"Install Dir\"=\"C:\\\\Program Files (x86)\\\\Origin Games\\\\The Sims 3\"\n"
        "[Software\\\\Wow6432Node\\\\Sims\\\\The Sims 3 Pets] 1\n"
        "\"Install Dir\"=\"C:\\\\Packs\\\\Pets\"\n"
        "[Software\\\\Wow6432Node\\\\Sims\\\\The Sims 3 Late Night] 1\n"
        "\"Install Dir\"=\"C:\\\\Program Files (x86)\\\\Origin Games\\\\The Sims 3 Late Night\\\\\"\n"
        "[Software\\\\Wow6432Node\\\\Sims\\\\The Sims 3 Showtime] 1\n"
        "\"Install Dir\"=\"C:\\\\Gone\"\n");
    const std::vector<TGamePack> packs =
        FindGamePacks(home.Path(QStringLiteral("pfx")), home.Path(games + QStringLiteral("The Sims 3")));
    EXPECT_EQ(Codes(packs), (QStringList{S("EP3 4.2"), S("EP5 "), S("SP1 "), S("Dragon Valley ")}));
    ASSERT_EQ(packs.size(), 4u);
    EXPECT_EQ(packs[0].Name, QStringLiteral("Late Night"));
    EXPECT_EQ(packs[2].Name, QStringLiteral("High-End Loft Stuff"));
    EXPECT_TRUE(packs[1].Folder.endsWith(QStringLiteral("/Packs/Pets/")));
}

TEST(GameSearch, ReadsTheVersionAndPacksOfTheChosenGame) {
    FakeHome home;
    const QString install = QStringLiteral("pfx/drive_c/Program Files (x86)/Electronic Arts/The Sims 3");
    home.MakePrefix(QStringLiteral("pfx"),
                    QStringLiteral("C:\\Program Files (x86)\\Electronic Arts\\The Sims 3"));
    home.WriteFile(install + QStringLiteral("/Game/Bin/skuversion.txt"), "GameVersion = 1.11.7.001001\n");
    PlatformEnvironment env = home.Environment();
    env.WinePrefixVariable = home.Path(QStringLiteral("pfx"));
    TGameSearchResult search = SearchGame(env);
    EXPECT_EQ(search.GameVersion.Text, QStringLiteral("1.11.7.001001"));
    EXPECT_TRUE(search.Packs.empty());
    EXPECT_EQ(int(search.Framework), int(TModsFramework::InstallFolder));
    home.MakeDir(
        QStringLiteral("pfx/drive_c/Program Files (x86)/Electronic Arts/The Sims 3 Ambitions/Game/Bin"));
    search = SearchGame(env);
    EXPECT_EQ(Codes(search.Packs), QStringList{S("EP2 ")});
    EXPECT_EQ(int(search.Framework), int(TModsFramework::UserFolder));
}

struct TwinsCase {
    const char* Name;
    std::vector<const char*> Folders;
    // "FOLDER: NAME NAME > USED!" with "!" when USED is spelt as asked for.
    std::vector<const char*> Twins;
};

TEST(GameSearch, FindsTheUserFoldersFoldersThatDifferOnlyInCase) {
    const std::vector<TwinsCase> cases = {
        {"none", {"Electronic Arts/The Sims 3/Mods/Packages"}, {}},
        {"Mods and mods",
         {"Electronic Arts/The Sims 3/Mods/Packages", "Electronic Arts/The Sims 3/mods/Packages"},
         {"The Sims 3: Mods mods > Mods!"}},
        {"packages and PACKAGES, neither as the game spells it",
         {"Electronic Arts/The Sims 3/Mods/packages", "Electronic Arts/The Sims 3/Mods/PACKAGES"},
         {"Mods: PACKAGES packages > PACKAGES"}},
        {"the publisher's folder and the Mods folder",
         {"Electronic Arts/The Sims 3/Mods", "electronic arts/The Sims 3/Mods",
          "Electronic Arts/The Sims 3/MODS"},
         {"Documents: Electronic Arts electronic arts > Electronic Arts!", "The Sims 3: MODS Mods > Mods!"}},
    };
    for (const TwinsCase& c : cases) {
        FakeHome home;
        for (const char* folder : c.Folders)
            home.MakeDir(QStringLiteral("Documents/") + S(folder));
        QStringList found;
        for (const TCaseTwins& twins :
             UserFolderTwins(home.Path(QStringLiteral("Documents/Electronic Arts/The Sims 3/"))))
            found << QDir(twins.Folder).dirName() + QStringLiteral(": ") + twins.Names.join(u' ') +
                         QStringLiteral(" > ") + twins.Used + (twins.Exact ? QStringLiteral("!") : QString());
        QStringList expected;
        for (const char* twin : c.Twins)
            expected << S(twin);
        EXPECT_EQ(found, expected) << c.Name;
    }
}

} // namespace
