#include "app/InstallTargetOption.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

const TGameFolders Game{QStringLiteral("/home/u/Documents/Electronic Arts/The Sims 3/"),
                        QStringLiteral("/games/The Sims 3/")};
const QString DocsMods = QStringLiteral("/home/u/Documents/Electronic Arts/The Sims 3/Mods/Packages/");
const QString GameMods = QStringLiteral("/games/The Sims 3/Mods/Packages/");

class InstallTargetOption : public ::testing::Test {
protected:
    QString Stored() const {
        return Store.ReadString(QStringLiteral("Common"), QStringLiteral("ModsDir"), {});
    }
    QString StoredLine() const {
        for (const QByteArray& line : ReadFile(Store.FileName()).split('\n'))
            if (line.startsWith("ModsDir="))
                return QString::fromUtf8(line.trimmed());
        return {};
    }

    TempWorkFolder Home;
    TSettingsStore Store{WorkPath(QStringLiteral("data/config.ini"))};
    TOptionsModel Options{Store};
    TGameFolders Found = Game;
    TInstallTargetOption Target{Options, [this] { return Found; }};
};

TEST_F(InstallTargetOption, AChoiceShowsItsFolderAndIsStoredByName) {
    Options.Load();
    Target.Load();
    // A first start installs where the game of today loads content.
    EXPECT_EQ(Target.Choice(), 1);
    EXPECT_EQ(Target.Text(), DocsMods);
    Target.Choose(0);
    EXPECT_EQ(Target.Choice(), 0);
    EXPECT_EQ(Target.Text(), GameMods);
    EXPECT_EQ(StoredLine(), QStringLiteral("ModsDir=\"game\""));
    Target.Choose(1);
    EXPECT_EQ(StoredLine(), QStringLiteral("ModsDir=\"docs\""));
}

struct TypedCase {
    QString Text;
    int Choice;
    const char* Line;
};

TEST_F(InstallTargetOption, TypedTextKeepsTheChoiceOnlyWhenItNamesItsFolder) {
    const std::vector<TypedCase> cases = {
        {DocsMods, 1, "ModsDir=\"docs\""},
        {DocsMods.toUpper(), 1, "ModsDir=\"docs\""},
        {DocsMods.chopped(1), -1, "ModsDir=\"/home/u/Documents/Electronic Arts/The Sims 3/Mods/Packages\""},
        {QStringLiteral("/media/usb/My Mods"), -1, "ModsDir=\"/media/usb/My Mods\""},
        {GameMods, -1, "ModsDir=\"/games/The Sims 3/Mods/Packages/\""},
    };
    for (const TypedCase& c : cases) {
        Target.Choose(1);
        Target.TextChanged(c.Text);
        EXPECT_EQ(Target.Choice(), c.Choice) << c.Text.toStdString();
        EXPECT_EQ(StoredLine(), QString::fromUtf8(c.Line)) << c.Text.toStdString();
        EXPECT_EQ(Target.Text(), c.Text);
    }
}

TEST_F(InstallTargetOption, OnceClearedTheChoiceStaysClearedWhateverIsTyped) {
    Target.Choose(1);
    Target.TextChanged(QStringLiteral("/x"));
    Target.TextChanged(DocsMods);
    EXPECT_EQ(Target.Choice(), -1);
    EXPECT_EQ(StoredLine(), QStringLiteral("ModsDir=\"") + DocsMods + u'"');
}

TEST_F(InstallTargetOption, TheStoredTargetIsShownAgainAfterARestart) {
    Target.Choose(1);
    Options.Load();
    Target.Load();
    EXPECT_EQ(Target.Choice(), 1);
    EXPECT_EQ(Target.Text(), DocsMods);
    Target.TextChanged(QStringLiteral("/media/usb/My Mods"));
    Options.Load();
    Target.Load();
    EXPECT_EQ(Target.Choice(), -1);
    EXPECT_EQ(Target.Text(), QStringLiteral("/media/usb/My Mods"));
    EXPECT_EQ(Stored(), QStringLiteral("/media/usb/My Mods"));
}

TEST_F(InstallTargetOption, AChoiceOfAGameNotFoundShowsNoFolderAndKeepsTheChoice) {
    Found = {};
    Target.Choose(0);
    EXPECT_EQ(Target.Choice(), 0);
    EXPECT_EQ(Target.Text(), QString());
    EXPECT_EQ(StoredLine(), QStringLiteral("ModsDir=\"game\""));
}

} // namespace
