#include "settings/LocaleList.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/ShippedData.h"
#include "settings/SystemLocale.h"
#include "settings/WorkFolder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <gtest/gtest.h>

namespace {

// The options of a first start on a system whose language is not offered, which speaks English.
void ExpectDefaults(const TOptions& o) {
    EXPECT_FALSE(o.AutoShowFolders);
    EXPECT_EQ(o.ModsTarget, TModsTarget::Docs);
    EXPECT_EQ(o.ModsFolder, QString());
    EXPECT_EQ(o.LocaleChoice.Locale, 0);
    EXPECT_EQ(o.LocaleChoice.CASPOverSize, 0);
    EXPECT_EQ(o.LocaleChoice.OBJDOverSize, 0);
    EXPECT_EQ(o.LocaleChoice.PackOverSize, 0);
    EXPECT_EQ(o.LocaleChoice.S3PkOverSize, 0);
    EXPECT_EQ(o.Theme, 4);
    EXPECT_EQ(o.CSS, QStringLiteral("Default"));
    EXPECT_TRUE(o.AutoExpandPanels);
    EXPECT_TRUE(o.SortByTypes);
    EXPECT_TRUE(o.UseInstRules);
    EXPECT_TRUE(o.UseMemoryPreload);
    EXPECT_EQ(o.EntrySizeLimit, 256);
    EXPECT_EQ(o.LastPath, QStringLiteral("abcdef"));
    EXPECT_EQ(o.SortOrder, QString());
    EXPECT_EQ(o.WinePrefix, QString());
    EXPECT_TRUE(o.Print.PrintToCurrentDir);
    EXPECT_EQ(o.Print.PrintTo, QString());
    EXPECT_EQ(o.Print.Width, 800);
    EXPECT_EQ(o.Print.Height, 600);
    EXPECT_EQ(o.Print.MarginL, 0);
    EXPECT_EQ(o.Print.MarginR, 0);
    EXPECT_EQ(o.Print.MarginT, 0);
    EXPECT_EQ(o.Print.MarginB, 0);
}

class OptionsFile : public ::testing::Test {
protected:
    TOptions LoadFrom(const QByteArray& ini) {
        EXPECT_TRUE(Home.Write(QStringLiteral("data/config.ini"), ini));
        Model.Load();
        return Model.Values();
    }
    QByteArray Content() const { return ReadFile(Store.FileName()); }

    TempWorkFolder Home;
    TSettingsStore Store{WorkPath(QStringLiteral("data/config.ini"))};
    TOptionsModel Model{Store};
};

const QLocale Ukrainian(QLocale::Ukrainian, QLocale::Ukraine);

TEST_F(OptionsFile, AFirstStartWithoutConfigGivesTheDefaults) {
    Model.Load(Ukrainian);
    ExpectDefaults(Model.Values());
}

TEST_F(OptionsFile, TheShippedConfigGivesTheDefaults) {
    ProvisionWorkFolder(ShippedDataFolder(), WorkFolder());
    Model.Load(Ukrainian);
    ExpectDefaults(Model.Values());
}

struct SystemLocaleCase {
    QLocale System;
    int Locale;
};

TEST_F(OptionsFile, UntilALocaleIsStoredTheSystemsLanguageChoosesIt) {
    const std::vector<SystemLocaleCase> cases = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), 0},
        {QLocale::c(), 0},
        {QLocale(QLocale::German, QLocale::Austria), 8},
        {QLocale(QLocale::Japanese, QLocale::Japan), 12},
        {QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China), 1},
        {QLocale(QLocale::Chinese, QLocale::Taiwan), 2},
        {QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::HongKong), 2},
        {QLocale(QLocale::NorwegianBokmal, QLocale::Norway), 14},
        {QLocale(QLocale::Portuguese, QLocale::Portugal), 16},
        {QLocale(QLocale::Portuguese, QLocale::Brazil), 17},
        {QLocale(QLocale::Spanish, QLocale::Spain), 19},
        {QLocale(QLocale::Spanish, QLocale::Mexico), 20},
        {QLocale(QLocale::Spanish, QLocale::Argentina), 20},
        {QLocale(QLocale::Thai, QLocale::Thailand), 22},
        {Ukrainian, 0},
        {QLocale(QLocale::Turkish, QLocale::Turkey), 0},
        {QLocale(QLocale::Catalan, QLocale::Spain), 0},
        {QLocale(QLocale::Swahili, QLocale::Kenya), 0},
    };
    for (const SystemLocaleCase& c : cases) {
        Model.Load(c.System);
        EXPECT_EQ(Model.Values().LocaleChoice.Locale, c.Locale) << c.System.name().toStdString();
    }
}

TEST(LocaleOf, EveryOfferedLocaleIsChosenForItsOwnLanguageAndCountry) {
    for (int index = 0; index < int(LocaleList().size()); ++index)
        EXPECT_EQ(LocaleIndexFor(LocaleOf(index)), index) << LocaleList()[index].toStdString();
    EXPECT_EQ(LocaleOf(23).language(), QLocale::English);
}

TEST_F(OptionsFile, AStoredLocaleWinsOverTheSystemsLanguage) {
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(LoadFrom("[Common]\r\nLocale=0x12\r\n").LocaleChoice.Locale, 18);
    EXPECT_EQ(LoadFrom("[Common]\r\nLocale=0\r\n").LocaleChoice.Locale, 0);
    Model.Load(german);
    EXPECT_EQ(Model.Values().LocaleChoice.Locale, 0);
    // A value that does not parse is the default, not a first start.
    EXPECT_TRUE(Home.Write(QStringLiteral("data/config.ini"), "[Common]\r\nLocale=Thai\r\n"));
    Model.Load(german);
    EXPECT_EQ(Model.Values().LocaleChoice.Locale, 18);
}

struct IndexCase {
    const char* Stored;
    int Locale;
};

TEST_F(OptionsFile, ReadsTheLocaleInDecimalOrHexadecimalAndRefusesIndexesOutOfTheList) {
    const std::vector<IndexCase> cases = {
        {"5", 5}, {"0x05", 5}, {"0x16", 22}, {"$12", 18}, {"0", 0}, {"23", 18}, {"-1", 18}, {"Thai", 18},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(LoadFrom(QByteArray("[Common]\r\nLocale=") + c.Stored).LocaleChoice.Locale, c.Locale)
            << c.Stored;
}

TEST_F(OptionsFile, TheEntrySizeLimitIsAPositiveNumberOfMebibytes) {
    const std::vector<IndexCase> cases = {
        {"1", 1}, {"0x400", 1024}, {"4096", 4096}, {"0", 256}, {"-5", 256}, {"big", 256},
    };
    for (const IndexCase& c : cases) {
        const TOptions o = LoadFrom(QByteArray("[Common]\r\nEntrySizeLimit=") + c.Stored);
        EXPECT_EQ(o.EntrySizeLimit, c.Locale) << c.Stored;
        EXPECT_EQ(EntrySizeLimitBytes(o), quint64(c.Locale) << 20) << c.Stored;
    }
}

TEST_F(OptionsFile, SizeAndThemeIndexesOutsideTheirListsGiveTheDefaults) {
    const TOptions o = LoadFrom("[Common]\r\nCASPOverSize=4\r\nOBJDOverSize=5\r\nPackOverSize=2\r\n"
                                "S3PkOverSize=-2\r\nTheme=14\r\n");
    EXPECT_EQ(o.LocaleChoice.CASPOverSize, 4);
    EXPECT_EQ(o.LocaleChoice.OBJDOverSize, 0);
    EXPECT_EQ(o.LocaleChoice.PackOverSize, 2);
    EXPECT_EQ(o.LocaleChoice.S3PkOverSize, 0);
    EXPECT_EQ(o.Theme, 14);
    EXPECT_EQ(LoadFrom("[Common]\r\nTheme=15\r\n").Theme, 4);
}

struct ModsCase {
    const char* Stored;
    TModsTarget Target;
    const char* Folder;
};

TEST_F(OptionsFile, ReadsTheInstallTarget) {
    const std::vector<ModsCase> cases = {
        {"\"game\"", TModsTarget::Game, ""}, {"GAME", TModsTarget::Game, ""},
        {"\"DOCS\"", TModsTarget::Docs, ""}, {"\"/home/u/My Mods\"", TModsTarget::Folder, "/home/u/My Mods"},
        {"\"\"", TModsTarget::Folder, ""},
    };
    for (const ModsCase& c : cases) {
        const TOptions o = LoadFrom(QByteArray("[Common]\r\nModsDir=") + c.Stored);
        EXPECT_EQ(o.ModsTarget, c.Target) << c.Stored;
        EXPECT_EQ(o.ModsFolder, QString::fromUtf8(c.Folder)) << c.Stored;
    }
}

TEST_F(OptionsFile, AnEmptyPrintFolderTurnsPrintingNextToTheFileOn) {
    EXPECT_TRUE(LoadFrom("[Print]\r\nPrintToCurrentDir=0\r\nPrintTo=\"\"\r\n").Print.PrintToCurrentDir);
    const TOptions o = LoadFrom("[Print]\r\nPrintToCurrentDir=0\r\nPrintTo=\"/tmp/shots\"\r\nWidth=1024\r\n"
                                "MarginB=$10\r\n");
    EXPECT_FALSE(o.Print.PrintToCurrentDir);
    EXPECT_EQ(o.Print.PrintTo, QStringLiteral("/tmp/shots"));
    EXPECT_EQ(o.Print.Width, 1024);
    EXPECT_EQ(o.Print.MarginB, 16);
}

TEST_F(OptionsFile, ALocaleChoiceStoresTheLocaleInHexadecimalAndTheSizesInDecimal) {
    Model.SetLocaleChoice({22, 1, 2, 3, 4});
    EXPECT_EQ(Content(), QByteArray("[Common]\r\nLocale=0x16\r\nCASPOverSize=1\r\nOBJDOverSize=2\r\n"
                                    "PackOverSize=3\r\nS3PkOverSize=4\r\n"));
    Model.Load();
    EXPECT_EQ(Model.Values().LocaleChoice.Locale, 22);
    EXPECT_EQ(Model.Values().LocaleChoice.S3PkOverSize, 4);
}

struct StoredModsCase {
    TModsTarget Target;
    const char* Folder;
    const char* Line;
};

TEST_F(OptionsFile, TheInstallTargetIsStoredInQuotes) {
    const std::vector<StoredModsCase> cases = {
        {TModsTarget::Game, "/ignored", "ModsDir=\"game\""},
        {TModsTarget::Docs, "", "ModsDir=\"docs\""},
        {TModsTarget::Folder, "/home/u/Mods Folder", "ModsDir=\"/home/u/Mods Folder\""},
    };
    for (const StoredModsCase& c : cases) {
        Model.SetModsDir(c.Target, QString::fromUtf8(c.Folder));
        EXPECT_EQ(Content(), QByteArray("[Common]\r\n") + c.Line + "\r\n");
        Model.Load();
        EXPECT_EQ(Model.Values().ModsTarget, c.Target);
    }
    EXPECT_EQ(Model.Values().ModsFolder, QStringLiteral("/home/u/Mods Folder"));
}

TEST_F(OptionsFile, TheChosenWinePrefixIsStoredInQuotesAndReadBack) {
    for (const char* folder : {"/home/u/Games/the sims 3", ""}) {
        Model.SetWinePrefix(QString::fromUtf8(folder));
        EXPECT_EQ(Content(), QByteArray("[Common]\r\nWinePrefix=\"") + folder + "\"\r\n");
        Model.Load();
        EXPECT_EQ(Model.Values().WinePrefix, QString::fromUtf8(folder));
    }
}

TEST_F(OptionsFile, PrintingNextToTheFileEmptiesThePrintFolderAndStoresThePrintOptions) {
    Model.SetPrintOptions({false, QStringLiteral("/tmp/shots"), 640, 480, 10, 20, 30, 40});
    EXPECT_EQ(Content(),
              QByteArray("[Print]\r\nPrintTo=\"/tmp/shots\"\r\nWidth=640\r\nHeight=480\r\nMarginL=10\r\n"
                         "MarginR=20\r\nMarginT=30\r\nMarginB=40\r\n"));
    Model.SetPrintToCurrentDir(true);
    EXPECT_EQ(Content(), QByteArray("[Print]\r\nPrintTo=\"\"\r\nWidth=640\r\nHeight=480\r\nMarginL=10\r\n"
                                    "MarginR=20\r\nMarginT=30\r\nMarginB=40\r\nPrintToCurrentDir=1\r\n"));
    EXPECT_TRUE(Model.Values().Print.PrintToCurrentDir);
    EXPECT_EQ(Model.Values().Print.PrintTo, QString());
}

TEST_F(OptionsFile, AStyleSheetNameWithoutItsFileFallsBackToDefault) {
    ASSERT_TRUE(Home.Write(QStringLiteral("data/CSS/Dark.css"), "body {}"));
    EXPECT_EQ(Model.SetCSS(QStringLiteral("Dark")), QStringLiteral("Dark"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("Common"), QStringLiteral("CSS"), QString()),
              QStringLiteral("Dark"));
    EXPECT_EQ(Model.SetCSS(QStringLiteral("Dar")), QStringLiteral("Default"));
    EXPECT_EQ(Store.ReadString(QStringLiteral("Common"), QStringLiteral("CSS"), QString()),
              QStringLiteral("Default"));
}

TEST_F(OptionsFile, TogglesAreStoredAsOneAndZero) {
    Model.SetAutoShowFolders(true);
    Model.SetSortByTypes(false);
    Model.SetUseInstRules(false);
    Model.SetAutoExpandPanels(false);
    Model.SetTheme(14);
    Model.SetLastPath(QStringLiteral("/home/u/Mods/a.package"));
    EXPECT_EQ(Content(), QByteArray("[Common]\r\nAutoShowFolders=1\r\nSortByTypes=0\r\nUseInstRules=0\r\n"
                                    "AutoExpandPanels=0\r\nTheme=14\r\nLastPath=/home/u/Mods/a.package\r\n"));
    Model.Load();
    EXPECT_TRUE(Model.Values().AutoShowFolders);
    EXPECT_FALSE(Model.Values().SortByTypes);
    EXPECT_EQ(Model.Values().LastPath, QStringLiteral("/home/u/Mods/a.package"));
}

} // namespace
