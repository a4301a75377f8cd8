#include "settings/HelpPages.h"

#include "settings/LocaleList.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class HelpPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        for (const char* language : {"en", "ru", "pt", "pt_BR"})
            ASSERT_TRUE(Put(QStringLiteral("%1/index.html").arg(QLatin1String(language))));
    }
    bool Put(const QString& relative) const {
        const QString path = Folder.filePath(relative);
        return QDir().mkpath(QFileInfo(path).absolutePath()) && WriteFile(path, "<html></html>");
    }
    QString Page(const char* language) const {
        return Folder.filePath(QLatin1String(language) + QStringLiteral("/index.html"));
    }

    QTemporaryDir Folder;
};

TEST_F(HelpPages, TheStartPageComesInTheLocalesLanguageElseInEnglish) {
    const struct {
        int Locale;
        const char* Language;
    } cases[] = {
        {18, "ru"},    // Russian
        {17, "pt_BR"}, // Portuguese of Brazil has its own pages
        {16, "pt"},    // Portuguese of Portugal takes the language's pages
        {8, "en"},     // German has none
        {0, "en"},     // English
        {-1, "en"},    // not a locale index
        {99, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpPagePath(Folder.path(), c.Locale, HelpStartContext), Page(c.Language)) << c.Locale;
}

TEST_F(HelpPages, NothingWithoutThePageOrForAnUnknownContext) {
    EXPECT_EQ(HelpPagePath(Folder.path(), 0, 902), QString());
    EXPECT_EQ(HelpPagePath(Folder.path() + QStringLiteral("/none"), 18, HelpStartContext), QString());
    EXPECT_EQ(HelpPagePath(QString(), 0, HelpStartContext), QString());
    ASSERT_TRUE(QFile::remove(Page("en")));
    EXPECT_EQ(HelpPagePath(Folder.path(), 8, HelpStartContext), QString());
    // A folder of the page's name is no page.
    ASSERT_TRUE(QDir().mkpath(Page("en")));
    EXPECT_EQ(HelpPagePath(Folder.path(), 8, HelpStartContext), QString());
    EXPECT_EQ(HelpPagePath(Folder.path(), 18, HelpStartContext), Page("ru"));
}

// The page shown, in another language: the page of the same name in the folders that locale
// looks in; nothing for a file outside the help's language folders.
TEST_F(HelpPages, ThePageShownComesInAnotherLocalesLanguage) {
    for (const char* page : {"en/install.html", "ru/install.html", "pt/install.html"})
        ASSERT_TRUE(Put(QLatin1String(page)));
    const QString russian = Folder.filePath(QStringLiteral("ru/install.html"));
    const QString english = Folder.filePath(QStringLiteral("en/install.html"));
    const struct {
        const char* Name;
        QString Shown;
        int Locale;
        QString Page;
    } cases[] = {
        {"to a language the help has", english, 18, russian},
        {"back to English", russian, 0, english},
        {"to a language it lacks", russian, 8, english},
        {"to the language's pages", english, 17, Folder.filePath(QStringLiteral("pt/install.html"))},
        {"the start page", Page("ru"), 17, Page("pt_BR")},
        {"through a step up", Folder.filePath(QStringLiteral("ru/../en/install.html")), 18, russian},
        {"a page no language has", Folder.filePath(QStringLiteral("en/none.html")), 18, QString()},
        {"a file of the help folder itself", Folder.filePath(QStringLiteral("install.html")), 18, QString()},
        {"a file deeper down", Folder.filePath(QStringLiteral("en/more/install.html")), 18, QString()},
        {"a file outside", QStringLiteral("/tmp/install.html"), 18, QString()},
        {"no file", QString(), 18, QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpPageInLocale(Folder.path(), c.Shown, c.Locale), c.Page) << c.Name;
    EXPECT_EQ(HelpPageInLocale(QString(), english, 18), QString());
}

// The shipped help: every language folder has the pages of English, says its language and is
// the one a locale reaches, and every link between pages, to the style sheet or to an anchor
// leads somewhere.
TEST(ShippedHelp, EveryLanguageHasEveryPageAndEveryLocalLinkResolves) {
    const QDir help(QStringLiteral(TARNWICK_SOURCE_DIR "/data/help"));
    const QStringList pages = QDir(help.filePath(QStringLiteral("en"))).entryList({QStringLiteral("*.html")});
    ASSERT_TRUE(pages.contains(QStringLiteral("index.html")));

    QStringList reached;
    for (int locale = 0; locale < LocaleList().size(); ++locale)
        reached << QFileInfo(HelpPagePath(help.path(), locale, HelpStartContext)).dir().dirName();
    const QStringList languages = help.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    EXPECT_TRUE(languages.contains(QStringLiteral("ru"))) << qPrintable(languages.join(u' '));
    for (const QString& language : languages) {
        const QDir folder(help.filePath(language));
        EXPECT_EQ(folder.entryList({QStringLiteral("*.html")}), pages) << qPrintable(language);
        EXPECT_TRUE(reached.contains(language)) << qPrintable(language) << " is no locale's help";
        const QString lang = QStringLiteral("<html lang=\"%1\">").arg(QString(language).replace(u'_', u'-'));
        for (const QString& page : pages)
            EXPECT_TRUE(QString::fromUtf8(ReadFile(folder.filePath(page))).contains(lang))
                << qPrintable(language) << '/' << qPrintable(page);
    }

    const QRegularExpression links(QStringLiteral(R"re((?:href|src)="([^"]*)")re"));
    const QRegularExpression anchors(QStringLiteral(R"re(id="([^"]*)")re"));
    QDirIterator files(help.path(), {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    int checked = 0;
    while (files.hasNext()) {
        const QString page = files.next();
        const QString text = QString::fromUtf8(ReadFile(page));
        EXPECT_TRUE(text.contains(QStringLiteral("<title>"))) << qPrintable(page);
        auto found = links.globalMatch(text);
        while (found.hasNext()) {
            const QString link = found.next().captured(1);
            if (link.startsWith(QStringLiteral("https://")))
                continue;
            const QString file = link.section(u'#', 0, 0);
            const QString target = file.isEmpty() ? page : QFileInfo(page).dir().filePath(file);
            ASSERT_TRUE(QFileInfo(target).isFile()) << qPrintable(page) << " links to " << qPrintable(link);
            const QString anchor = link.section(u'#', 1);
            if (!anchor.isEmpty()) {
                bool has = false;
                for (auto ids = anchors.globalMatch(QString::fromUtf8(ReadFile(target))); ids.hasNext();)
                    has = has || ids.next().captured(1) == anchor;
                EXPECT_TRUE(has) << qPrintable(page) << " links to " << qPrintable(link);
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
