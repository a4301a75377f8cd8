// How deep a Mods folder's Resource.cfg loads packages, the folders installs are shortened
// to, and the lines that make it reach the install rules' folders.
#include "install/ModsReach.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

const QString TwoLevels = QStringLiteral("Priority 500\r\n"
                                         "PackedFile Packages/*.package\r\n"
                                         "PackedFile Packages/*/*.package\r\n");

// A game folder of its own, whose Mods folder (the user folder's, or the install folder's
// old framework) has the Resource.cfg given; none when cfg is null.
class ReachRig {
public:
    ReachRig(TModsTarget target, const char* cfg, const QString& cfgName = QStringLiteral("Resource.cfg")) {
        const QString base = Dir.path() + u'/';
        Mods = GameModsFolder(target,
                              target == TModsTarget::Game ? TGameFolders{{}, base} : TGameFolders{base, {}});
        QDir().mkpath(Mods.Mods + QStringLiteral("Packages"));
        if (cfg)
            WriteFile(Mods.ConfigFolder() + cfgName, QByteArray(cfg));
    }

    QTemporaryDir Dir;
    TGameModsFolder Mods;
};

struct ReachedCase {
    const char* Name;
    TModsTarget Target;
    const char* Cfg;
    const char* Folder;
    const char* Reached;
    // The values of "UnloadedTooDeep" when the folder is shortened: its depth and the reach.
    std::vector<const char*> Why;
};

QStringList Texts(const std::vector<const char*>& texts) {
    QStringList list;
    for (const char* text : texts)
        list << QString::fromUtf8(text);
    return list;
}

TEST(ModsReach, ShortensAFolderToTheDeepestLevelResourceCfgLoads) {
    const QByteArray two = TwoLevels.toUtf8();
    const std::vector<ReachedCase> cases = {
        {"standard file",
         TModsTarget::Docs,
         "Priority 500\nPackedFile Packages/*.package\nPackedFile Packages/*/*.package\n"
         "PackedFile Packages/*/*/*.package\nPackedFile Packages/*/*/*/*.package\n",
         "CAS/Clothing/Full body",
         "CAS/Clothing/Full body",
         {}},
        {"two levels", TModsTarget::Docs, two.constData(), "CAS/Clothing/Full body", "CAS", {"4", "2"}},
        {"two levels, a folder it reaches", TModsTarget::Docs, two.constData(), "LUMO", "LUMO", {}},
        {"one level", TModsTarget::Docs, "PackedFile Packages/*.package\n", "CAS/Hair", "", {"3", "1"}},
        {"a pattern of one folder's",
         TModsTarget::Docs,
         "PackedFile Packages/*.package\nPackedFile Packages/CAS/*/*.package\n",
         "CAS/Clothing/Full body",
         "CAS/Clothing",
         {"4", "3"}},
        {"a pattern of another folder's",
         TModsTarget::Docs,
         "PackedFile Packages/*.package\nPackedFile Packages/Objects/*/*.package\n",
         "CAS/Clothing/Full body",
         "",
         {"4", "1"}},
        {"only under a condition",
         TModsTarget::Docs,
         "PackedFile Packages/*.package\nSelect x\nPackedFile Packages/*/*.package\nEnd\n",
         "CAS/Hair",
         "",
         {"3", "1"}},
        {"no Resource.cfg",
         TModsTarget::Docs,
         nullptr,
         "CAS/Clothing/Full body",
         "CAS/Clothing/Full body",
         {}},
        {"nothing in Packages itself",
         TModsTarget::Docs,
         "PackedFile Overrides/*.package\n",
         "CAS/Hair",
         "CAS/Hair",
         {}},
        {"old framework",
         TModsTarget::Game,
         "PackedFile Mods/Packages/*.package\nPackedFile Mods/Packages/*/*.package\n",
         "CAS/Clothing/Full body",
         "CAS",
         {"5", "3"}},
    };
    for (const ReachedCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ReachRig rig(c.Target, c.Cfg);
        const TModsReach reach(rig.Mods);
        const TReachedFolder reached =
            reach.Reached(QString::fromUtf8(c.Folder), QStringLiteral("0123456789ABCDEF.package"));
        EXPECT_EQ(reached.Folder, QString::fromUtf8(c.Reached));
        EXPECT_EQ(reached.IsShortened(), !c.Why.empty());
        if (!c.Why.empty()) {
            EXPECT_EQ(reached.Shortened, (TReasonWords{QStringLiteral("UnloadedTooDeep"), Texts(c.Why)}));
        }
    }
}

// The game finds its Resource.cfg whatever the case of its name; so does the reach, which
// names that file as the one to change.
TEST(ModsReach, ReadsTheResourceCfgWhateverTheCaseOfItsName) {
    const ReachRig rig(TModsTarget::Docs, "PackedFile Packages/*.package\n", QStringLiteral("resource.CFG"));
    const TModsReach reach(rig.Mods);
    EXPECT_EQ(reach.Mods().ResourceCfg, rig.Mods.Mods + QStringLiteral("resource.CFG"));
    EXPECT_EQ(reach.Reached(QStringLiteral("CAS"), QStringLiteral("x.package")).Folder, QString());
}

struct LinesCase {
    const char* Name;
    TModsTarget Target;
    const char* Cfg;
    QStringList Folders;
    QStringList Beyond;
    QStringList Lines;
};

// The folders beyond reach and the lines that reach them: the priority the packages of
// Packages have, and one line for each depth, shallowest first.
TEST(ModsReach, NamesTheFoldersBeyondReachAndTheLinesThatReachThem) {
    const QByteArray two = TwoLevels.toUtf8();
    const QStringList rules = {QStringLiteral("CAS/Clothing/Full body"), QStringLiteral("CAS/Hair"),
                               QStringLiteral("Objects/Comfort"), QStringLiteral("Build/Doors/Arched"),
                               QStringLiteral("LUMO")};
    const std::vector<LinesCase> cases = {
        {"two levels",
         TModsTarget::Docs,
         two.constData(),
         rules,
         {QStringLiteral("CAS/Clothing/Full body"), QStringLiteral("CAS/Hair"),
          QStringLiteral("Objects/Comfort"), QStringLiteral("Build/Doors/Arched")},
         {QStringLiteral("Priority 500"), QStringLiteral("PackedFile Packages/*/*/*.package"),
          QStringLiteral("PackedFile Packages/*/*/*/*.package")}},
        {"a later priority in force at the end",
         TModsTarget::Docs,
         "Priority 20\nPackedFile Packages/*.package\nPackedFile Packages/*/*/*.package\n"
         "Priority 900\nPackedFile Overrides/*.package\n",
         rules,
         {QStringLiteral("CAS/Clothing/Full body"), QStringLiteral("Build/Doors/Arched"),
          QStringLiteral("LUMO")},
         {QStringLiteral("Priority 20"), QStringLiteral("PackedFile Packages/*/*.package"),
          QStringLiteral("PackedFile Packages/*/*/*/*.package")}},
        {"old framework",
         TModsTarget::Game,
         "PackedFile Mods/Packages/*.package\n",
         {QStringLiteral("CAS/Hair"), QStringLiteral("LUMO")},
         {QStringLiteral("CAS/Hair"), QStringLiteral("LUMO")},
         {QStringLiteral("Priority 0"), QStringLiteral("PackedFile Mods/Packages/*/*.package"),
          QStringLiteral("PackedFile Mods/Packages/*/*/*.package")}},
        {"every folder reached", TModsTarget::Docs, two.constData(), {QStringLiteral("LUMO")}, {}, {}},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const ReachRig rig(c.Target, c.Cfg);
        const TModsReach reach(rig.Mods);
        const std::vector<TFolderBeyondReach> beyond = reach.Beyond(c.Folders);
        QStringList folders;
        for (const TFolderBeyondReach& folder : beyond)
            folders << folder.Folder;
        EXPECT_EQ(folders, c.Beyond);
        const QStringList lines = reach.MissingLines(beyond);
        EXPECT_EQ(lines, c.Lines);
        const QByteArray text = WithLinesAppended(QByteArray(c.Cfg), lines);
        EXPECT_TRUE(reach.ReachesWith(text, beyond));
        ASSERT_TRUE(WriteFile(rig.Mods.ResourceCfg, text));
        EXPECT_TRUE(TModsReach(rig.Mods).Beyond(c.Folders).empty());
    }
}

// Lines added inside a Select block left open would load nothing for certain, and a file
// that does not load Packages itself has no priority to give them.
TEST(ModsReach, RefusesWhereTheLinesWouldLoadNothing) {
    {
        const char* open = "PackedFile Packages/*.package\nSelect Something\n";
        const ReachRig rig(TModsTarget::Docs, open);
        const TModsReach reach(rig.Mods);
        const std::vector<TFolderBeyondReach> beyond = reach.Beyond({QStringLiteral("CAS/Hair")});
        ASSERT_EQ(beyond.size(), 1u);
        EXPECT_FALSE(reach.ReachesWith(WithLinesAppended(open, reach.MissingLines(beyond)), beyond));
    }
    const ReachRig rig(TModsTarget::Docs, "PackedFile Packages/CAS/*.package\n");
    const TModsReach reach(rig.Mods);
    const std::vector<TFolderBeyondReach> beyond = reach.Beyond({QStringLiteral("CAS/Hair")});
    ASSERT_EQ(beyond.size(), 1u);
    EXPECT_THROW(reach.MissingLines(beyond), EInstallError);
}

struct AppendCase {
    const char* Name;
    QByteArray Text;
    QByteArray Result;
};

// The player's bytes stay as they are, the lines follow in the file's own line ends.
TEST(ModsReach, AppendsTheLinesAfterThePlayersOwnInTheirLineEnds) {
    const QStringList lines = {QStringLiteral("Priority 5"), QStringLiteral("PackedFile P/*/*.package")};
    const std::vector<AppendCase> cases = {
        {"CR LF", "A\r\nB\r\n", "A\r\nB\r\n\r\nPriority 5\r\nPackedFile P/*/*.package\r\n"},
        {"LF", "A\nB\n", "A\nB\n\nPriority 5\nPackedFile P/*/*.package\n"},
        {"no line end at the end", "A\r\nB", "A\r\nB\r\n\r\nPriority 5\r\nPackedFile P/*/*.package\r\n"},
        {"empty", "", "Priority 5\r\nPackedFile P/*/*.package\r\n"},
        {"bytes that are no UTF-8 kept", "# caf\xe9\n",
         "# caf\xe9\n\nPriority 5\nPackedFile P/*/*.package\n"},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(WithLinesAppended(c.Text, lines), c.Result);
    }
}

struct PlaceCase {
    const char* Name;
    TModsTarget Target;
    const char* Folder;
    bool Reach;
};

// The reach is known for the game's Mods folders and for a folder of the user's that is the
// Packages folder of one of them, never for another folder.
TEST(ModsReach, IsKnownForTheGamesModsFolders) {
    QTemporaryDir dir;
    const QString docs = dir.filePath(QStringLiteral("docs/"));
    const QString game = dir.filePath(QStringLiteral("game/"));
    const TGameFolders folders{docs, game};
    const std::vector<PlaceCase> cases = {
        {"user folder", TModsTarget::Docs, "", true},
        {"install folder", TModsTarget::Game, "", true},
        {"the user folder's Packages chosen by hand", TModsTarget::Folder, "docs/Mods/Packages/", true},
        {"a folder of the user's", TModsTarget::Folder, "elsewhere/Packages/", false},
        {"the Mods folder itself chosen by hand", TModsTarget::Folder, "docs/Mods/", false},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TInstallPlace place;
        place.Target = c.Target;
        place.Game = folders;
        place.ModsFolder = c.Target == TModsTarget::Folder ? dir.filePath(QString::fromUtf8(c.Folder))
                                                           : ModsFolderFor(c.Target, {}, folders);
        const std::shared_ptr<const TModsReach> reach = ModsReachOf(place);
        EXPECT_EQ(bool(reach), c.Reach);
    }
    TInstallPlace unknown;
    unknown.Target = TModsTarget::Docs;
    EXPECT_FALSE(ModsReachOf(unknown));
}

} // namespace
