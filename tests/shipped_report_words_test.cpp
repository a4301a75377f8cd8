#include "base/TextFile.h"
#include "report/PageText.h"
#include "settings/LocaleTexts.h"
#include "settings/Options.h"
#include "settings/ShippedData.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"
#include "ResourceBuilders.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

// Reports made with the shipped settings and templates, as a player gets them.
class ShippedReportWords : public ::testing::Test {
protected:
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // The words on the badge of the page's head.
    static QString Badge(const QString& page) {
        static const QRegularExpression badge(
            QStringLiteral("<div class=\"kind-badge\" data-kind=\"[^\"]*\">([^<]*)<"));
        return badge.match(page).captured(1);
    }

    ReportRig Rig;
    QTemporaryDir Dir;
};

TEST_F(ShippedReportWords, TheBadgeNamesTheKindInWords) {
    FixtureOptions newer;
    newer.MinorVersion = 1;
    const QString sims3 =
        Put(QStringLiteral("chair.package"), BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}}));
    const QString sims4 = Put(QStringLiteral("sims4.package"), BuildPackage({}, newer));

    Rig.State().ShowFolderContents = true;
    EXPECT_EQ(Badge(Rig.View(Dir.path())), QStringLiteral("Folder"));
    EXPECT_EQ(Badge(Rig.View(sims3)), QStringLiteral("Package"));
    const QString other = Rig.View(sims4);
    EXPECT_EQ(Badge(other), QStringLiteral("Another game&#39;s package"));
    EXPECT_FALSE(other.contains(QStringLiteral("lumo://"))) << other.toStdString();

    Rig.Window.Selection = {true, true, QString(), QStringLiteral("Computer")};
    Rig.App->ViewCycle();
    Rig.App->ReportPageLoaded();
    const QString root = QString::fromUtf8(ReadFile(Rig.ReportFile(QStringLiteral("report.htm"))));
    EXPECT_EQ(Badge(root), QStringLiteral("This computer")) << root.left(1500).toStdString();
}

TEST_F(ShippedReportWords, EveryWordTheTemplatesAndTheScriptNameIsAnEnglishReportWord) {
    TLocaleTexts english;
    english.Load(ShippedDataFolder() + QStringLiteral("/UI/0x00.ini"));
    const QString data = ShippedDataFolder() + QStringLiteral("/data/");
    const struct {
        QString Files;
        QRegularExpression Name;
    } sources[] = {
        {QStringLiteral("templates/*.txt"), QRegularExpression(QStringLiteral("\\$T\\.(\\w+)"))},
        {QStringLiteral("common.htm"), QRegularExpression(QStringLiteral("\\$T\\.(\\w+)"))},
        {QStringLiteral("config.ini"), QRegularExpression(QStringLiteral("\\$T\\.(\\w+)"))},
        {QStringLiteral("res/report.js"),
         QRegularExpression(QStringLiteral("(?:Word|WordOf|hint:) ?\\(?\"(\\w+)\""))},
    };
    int names = 0;
    for (const auto& source : sources) {
        const QFileInfo files(data + source.Files);
        QDirIterator it(files.path(), {files.fileName()}, QDir::Files);
        while (it.hasNext()) {
            const QString file = it.next();
            auto match = source.Name.globalMatch(ReadTextFile(file));
            while (match.hasNext()) {
                const QString key = QStringLiteral("Report.") + match.next().captured(1);
                EXPECT_TRUE(english.Contains(key)) << file.toStdString() << ": " << key.toStdString();
                ++names;
            }
        }
    }
    EXPECT_GT(names, 60);
    for (int i = 1; i <= 7; ++i)
        EXPECT_TRUE(english.Contains(QStringLiteral("Report.Species%1").arg(i))) << i;
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(english.Contains(QStringLiteral("Report.Region%1").arg(i))) << i;
}

TEST_F(ShippedReportWords, AReportSpeaksTheChosenLanguage) {
    CaspFixture casp;
    casp.PartType = 34;
    const QString package =
        Put(QStringLiteral("tattoo.package"), BuildPackage({{CASP, 0, 0x42, BuildCasPart(casp)}}));
    TLocaleTexts english;
    english.LoadLocale(0);
    for (const int locale : {0x08, 0x12, 0x0C}) {
        TLocaleChoice choice = Rig.App->Options.Values().LocaleChoice;
        choice.Locale = locale;
        Rig.App->ApplyLocale(choice);
        const TLocaleTexts& words = Rig.App->Locale;
        const QString page = Rig.View(package);
        for (const char* name : {"Report.CasParts", "Report.Install", "Report.ContentHash"}) {
            const QString word = words.LocaleText(QLatin1String(name));
            EXPECT_NE(word, english.LocaleText(QLatin1String(name))) << locale << name;
            EXPECT_TRUE(page.contains(PageText(word))) << locale << name;
        }
        EXPECT_EQ(Badge(page), PageText(words.LocaleText(QStringLiteral("Report.KindPackage")))) << locale;
        EXPECT_FALSE(page.contains(QStringLiteral("<h2>CAS parts</h2>"))) << locale;
        // The script names the part type in the same language.
        EXPECT_TRUE(page.contains(words.LocaleText(QStringLiteral("lstPartType.Item34")))) << locale;
    }
}

// The page of a package of The Sims 2, whose header the reader does not open, names it as
// another game's package in the chosen language, as the page of a package of The Sims 4 does.
TEST_F(ShippedReportWords, APackageWithTheOldHeaderGetsThePageOfAnotherGameInTheChosenLanguage) {
    FixtureOptions older;
    older.MajorVersion = 1;
    older.MinorVersion = 1;
    const QString sims2 =
        Put(QStringLiteral("sims2.package"), BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}}, older));
    QStringList sentences;
    for (const int locale : {0x00, 0x08}) {
        SCOPED_TRACE(locale);
        TLocaleChoice choice = Rig.App->Options.Values().LocaleChoice;
        choice.Locale = locale;
        Rig.App->ApplyLocale(choice);
        const TLocaleTexts& words = Rig.App->Locale;
        const QString page = Rig.View(sims2);
        EXPECT_EQ(Badge(page), PageText(words.LocaleText(QStringLiteral("Report.KindOtherGame"))));
        const QString sentence = words.LocaleText(QStringLiteral("Report.OtherGameOld"))
                                     .replace(QStringLiteral("%s"), QStringLiteral("1.1"));
        EXPECT_TRUE(page.contains(PageText(sentence))) << page.toStdString();
        EXPECT_TRUE(page.contains(PageText(words.LocaleText(QStringLiteral("Report.OtherGameNoInstall")))));
        EXPECT_FALSE(page.contains(QStringLiteral("lumo://"))) << page.toStdString();
        EXPECT_FALSE(page.contains(QStringLiteral("EDBPF2HeaderError")));
        EXPECT_EQ(Rig.Log().ErrorsCount, 0);
        sentences << sentence;
    }
    EXPECT_NE(sentences[0], sentences[1]);
}

// The messages of the readers are worded in the chosen language on the page and in the log;
// the error's class stays as it is.
TEST_F(ShippedReportWords, AReadersErrorIsWordedInTheChosenLanguageOnThePageAndInTheLog) {
    QByteArray cut = BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}, {OBJD, 0, 2, "x"}});
    // The index at the end loses its last entry.
    cut.chop(8);
    const struct {
        const char* Name;
        QByteArray Bytes;
        const char* Class;
        const char* Key;
    } cases[] = {
        {"nopackage.package", QByteArray(200, 'x'), "EDBPF2HeaderError", "rsEBadHeader"},
        {"cut.package", cut, "EReadError", "rsEStreamRead"},
    };
    for (const int locale : {0x00, 0x08, 0x12}) {
        TLocaleChoice choice = Rig.App->Options.Values().LocaleChoice;
        choice.Locale = locale;
        Rig.App->ApplyLocale(choice);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(locale) + " " + c.Name);
            const QString message = Rig.App->Locale.LocaleText(QLatin1String(c.Key));
            const QString page = Rig.View(Put(QLatin1String(c.Name), c.Bytes));
            EXPECT_TRUE(page.contains(u'\'' + message + u'\'')) << page.toStdString();
            EXPECT_TRUE(page.contains(QLatin1String(c.Class)));
            const QString logged = QLatin1String(c.Class) + QStringLiteral(": ") + message;
            EXPECT_EQ(Rig.LogLines().filter(logged).size(), 1) << Rig.LogLines().join(u'\n').toStdString();
        }
    }
}

} // namespace
