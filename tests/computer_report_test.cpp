#include "app/CommandLinks.h"
#include "base/LinkArgument.h"
#include "report/PageText.h"
#include "settings/HelpPages.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportRig.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// The report of the tree's root, with the game's folders made in a temporary folder.
class ComputerReport : public ::testing::Test {
protected:
    QString Folder(const QString& relative) const {
        const QString path = Dir.filePath(relative) + QStringLiteral("/");
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    void Put(const QString& relative) const { EXPECT_TRUE(WriteFile(Dir.filePath(relative), "x")); }
    QString ViewRoot(const TGameFolders& game, const QString& prefix,
                     std::vector<TGameCandidate> candidates = {}) {
        TGameSearchResult search;
        search.Prefix = prefix;
        search.Candidates = std::move(candidates);
        return ViewRoot(game, search);
    }
    QString ViewRoot(const TGameFolders& game, const TGameSearchResult& search) {
        Rig.App->FindGameFolders = [game] { return game; };
        Rig.App->SearchForGame = [search] { return search; };
        Rig.Window.Selection = {true, true, QString(), QStringLiteral("Computer")};
        Rig.App->ViewCycle();
        Rig.App->ReportPageLoaded();
        return QString::fromUtf8(ReadFile(Rig.ReportFile(QStringLiteral("report.htm"))));
    }
    // Each row of the table of places, or of the places looked at: its state and its path or count.
    static QStringList Rows(QString page, bool searched = false) {
        const qsizetype list = page.indexOf(QStringLiteral("<details class=\"searched\">"));
        page = searched ? page.mid(list) : page.left(list);
        static const QRegularExpression row(
            QStringLiteral("<tr class=\"place\" data-state=\"(\\w+)\"><th>[^<]*</th><td "
                           "class=\"place-path\"><code>([^<]*)<"));
        QStringList rows;
        for (auto match = row.globalMatch(page); match.hasNext();) {
            const auto m = match.next();
            rows << m.captured(1) + QStringLiteral(" ") + m.captured(2);
        }
        return rows;
    }
    static QString Attribute(const QString& page, const QString& name) {
        const QRegularExpression attribute(name + QStringLiteral("=\"([^\"]*)\""));
        return attribute.match(page).captured(1);
    }

    QTemporaryDir Dir;
    ReportRig Rig;
};

TEST_F(ComputerReport, SaysWhatWasFoundAndWhetherTheGameLoadsFromTheModsFolder) {
    const QString prefix = Folder(QStringLiteral("pfx"));
    const QString install = Folder(QStringLiteral("pfx/drive_c/Sims 3"));
    const QString user = Folder(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3"));
    const QString mods =
        Folder(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/Mods/Packages/Hair"));
    Put(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/Mods/Packages/a.package"));
    Put(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/Mods/Packages/Hair/b.package"));
    Put(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/Mods/Packages/notes.txt"));
    const QString modsFolder = user + QStringLiteral("Mods/");

    QString page = ViewRoot({user, install}, prefix);
    EXPECT_EQ(Rows(page),
              QStringList({QStringLiteral("found ") + PagePath(prefix),
                           QStringLiteral("found ") + PagePath(install), QStringLiteral("missing not found"),
                           QStringLiteral("found none found"), QStringLiteral("found ") + PagePath(user),
                           QStringLiteral("warning ") + PagePath(modsFolder), QStringLiteral("found 2")}))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("it has no Resource.cfg, so the game loads nothing from it")));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-found")), QStringLiteral("1"));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-kind")), QStringLiteral("Computer"));
    EXPECT_TRUE(
        page.contains(QStringLiteral("href=\"lumo://File/Show/") + EncodeLinkArgument(modsFolder) + u'"'));
    // Without its Resource.cfg the Mods folder can be set up from the page.
    EXPECT_EQ(Attribute(page, QStringLiteral("data-setup")), PagePath(modsFolder));

    Put(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/Mods/Resource.cfg"));
    page = ViewRoot({user, install}, prefix);
    EXPECT_EQ(Rows(page).value(5), QStringLiteral("found ") + PagePath(modsFolder));
    EXPECT_TRUE(
        page.contains(QStringLiteral("set up: the game loads the packages that its Resource.cfg names")));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-setup")), QString());
    EXPECT_FALSE(page.contains(QStringLiteral("$T."))) << page.toStdString();
}

TEST_F(ComputerReport, NamesTheVersionPacksTwinFoldersAndInstallsWhereTheGameDoesNotLook) {
    const QString install = Folder(QStringLiteral("pfx/drive_c/Sims 3"));
    const QString user = Folder(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3"));
    Folder(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/Mods/Packages"));
    Folder(QStringLiteral("pfx/Documents/Electronic Arts/The Sims 3/mods"));
    TGameSearchResult search;
    search.Prefix = Folder(QStringLiteral("pfx"));
    search.GameVersion = ParseSkuVersion("GameVersion = 1.67.2.024002");
    search.Packs = {{QStringLiteral("EP1"), QStringLiteral("World Adventures"),
                     install + QStringLiteral("EP1/"), ParseSkuVersion("GameVersion = 2.19.4")},
                    {{}, QStringLiteral("Dragon <Valley>"), {}, {}}};
    search.Framework = TModsFramework::UserFolder;

    QString page = ViewRoot({user, install}, search);
    EXPECT_EQ(Rows(page).value(2), QStringLiteral("found 1.67.2.024002")) << page.toStdString();
    EXPECT_TRUE(
        page.contains(QStringLiteral("<code>EP1 World Adventures (2.19.4)<br>Dragon &lt;Valley&gt;</code>")));
    EXPECT_TRUE(page.contains(
        QStringLiteral("this version loads custom content from the Mods folder of the user folder")));
    // The user folder's Mods has a twin; the game sees "Mods", as it asks for it.
    EXPECT_TRUE(
        page.contains(QStringLiteral("<code>") + PagePath(user) + QStringLiteral(": Mods, mods</code>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("Tarnwick use Mods, spelt as the game asks for it")));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-docs")), QString());

    // A player whose first start stored the install folder's Mods.
    Rig.App->Options.SetModsDir(TModsTarget::Game, {});
    page = ViewRoot({user, install}, search);
    const QString oldMods = install + QStringLiteral("Mods/");
    EXPECT_TRUE(Rows(page).contains(QStringLiteral("missing ") + PagePath(oldMods))) << page.toStdString();
    EXPECT_TRUE(Rows(page).contains(QStringLiteral("warning ") + PagePath(oldMods)));
    EXPECT_TRUE(page.contains(
        QStringLiteral("this version of the game loads custom content from the user folder's Mods")));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-docs")), PagePath(user + QStringLiteral("Mods/")));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-setup")), PagePath(oldMods));

    // The old framework's own game: no warning.
    search.GameVersion = ParseSkuVersion("GameVersion = 1.8");
    search.Packs.clear();
    search.Framework = TModsFramework::InstallFolder;
    page = ViewRoot({user, install}, search);
    EXPECT_EQ(Attribute(page, QStringLiteral("data-docs")), QString());
    EXPECT_TRUE(page.contains(QStringLiteral("a version before 1.12")));
    EXPECT_FALSE(page.contains(QStringLiteral("$T."))) << page.toStdString();
}

TEST_F(ComputerReport, WithoutTheGameItSaysWhereItLookedAndOffersNoModsFolder) {
    const QString prefix = Dir.filePath(QStringLiteral("missing")) + QStringLiteral("/");
    const QString page = ViewRoot({}, prefix);
    EXPECT_EQ(Rows(page),
              QStringList({QStringLiteral("missing ") + PagePath(prefix), QStringLiteral("missing not found"),
                           QStringLiteral("missing not found"), QStringLiteral("missing not found")}))
        << page.toStdString();
    EXPECT_EQ(Attribute(page, QStringLiteral("data-found")), QStringLiteral("0"));
    EXPECT_EQ(Attribute(page, QStringLiteral("data-mods")), QString());
    EXPECT_TRUE(page.contains(QStringLiteral("WINEPREFIX")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://Goto/Opts/1\"")));
    // Nowhere to make a Mods folder.
    EXPECT_EQ(Attribute(page, QStringLiteral("data-setup")), QString());
}

TEST_F(ComputerReport, ListsEveryPlaceLookedAtWithWhatWasFoundThere) {
    TGameCandidate unreadable;
    unreadable.Source = TGameSource::Lutris;
    unreadable.Outcome = TCandidateOutcome::ConfigUnreadable;
    unreadable.ConfigFile = QStringLiteral("/home/p/.config/lutris/games/sims.yml");
    unreadable.Problem = QStringLiteral("line 3: <no> prefix");
    TGameCandidate missing;
    missing.Source = TGameSource::SteamFlatpak;
    missing.Outcome = TCandidateOutcome::InstallFolderMissing;
    missing.Prefix = QStringLiteral("/home/p/pfx");
    missing.RegisteredPath = QStringLiteral("C:\\Games\\Sims 3");
    TGameCandidate chosen;
    chosen.Source = TGameSource::HomeWine;
    chosen.Outcome = TCandidateOutcome::Found;
    chosen.Chosen = true;
    chosen.Prefix = QStringLiteral("/home/p/.wine");
    const QString page = ViewRoot({}, chosen.Prefix, {unreadable, missing, chosen});
    EXPECT_EQ(Rows(page, true),
              QStringList({QStringLiteral("missing /home/p/.config/lutris/games/sims.yml"),
                           QStringLiteral("missing /home/p/pfx"), QStringLiteral("found /home/p/.wine")}))
        << page.toStdString();
    // The reason and the registered path are page text.
    EXPECT_TRUE(page.contains(QStringLiteral("the file cannot be read: line 3: &lt;no&gt; prefix")));
    EXPECT_TRUE(page.contains(QStringLiteral("its folder C:\\Games\\Sims 3 is missing")));
    EXPECT_TRUE(page.contains(QStringLiteral("the game is installed here · used")));
    EXPECT_TRUE(page.contains(QStringLiteral("<th>Steam (Flatpak)</th>")));
}

TEST_F(ComputerReport, TheSetUpLinkMakesTheModsFolderAndNeverReplacesAResourceCfg) {
    const QString mods = Dir.filePath(QStringLiteral("user/Mods")) + QStringLiteral("/");
    const TGameFolders game{Dir.filePath(QStringLiteral("user/")), Dir.filePath(QStringLiteral("game/"))};
    Rig.App->FindGameFolders = [game] { return game; };
    const QString link =
        QStringLiteral("lumo://Mods/Make/") + QString::fromLatin1(QUrl::toPercentEncoding(mods, "/"));
    // A folder that is none of the game's Mods folders is never made.
    const QString elsewhere = Dir.filePath(QStringLiteral("elsewhere/Mods/"));
    DispatchURL(*Rig.App, QStringLiteral("lumo://Mods/Make/") + elsewhere);
    EXPECT_FALSE(QFileInfo::exists(elsewhere));
    EXPECT_FALSE(Rig.LogLines().filter(QStringLiteral("is none of the game's Mods folders")).isEmpty())
        << Rig.LogLines().join(u'\n').toStdString();
    ASSERT_TRUE(DispatchURL(*Rig.App, link));
    EXPECT_TRUE(QFileInfo(mods + QStringLiteral("Packages")).isDir());
    const QByteArray standard = ReadFile(mods + QStringLiteral("Resource.cfg"));
    EXPECT_TRUE(standard.contains("PackedFile Packages/*.package")) << standard.toStdString();
    EXPECT_FALSE(Rig.LogLines().filter(QStringLiteral("Resource.cfg")).isEmpty())
        << Rig.LogLines().join(u'\n').toStdString();

    ASSERT_TRUE(
        WriteFile(mods + QStringLiteral("Resource.cfg"), "Priority 900\r\nPackedFile mine/*.package\r\n"));
    ASSERT_TRUE(DispatchURL(*Rig.App, link));
    EXPECT_EQ(ReadFile(mods + QStringLiteral("Resource.cfg")),
              QByteArray("Priority 900\r\nPackedFile mine/*.package\r\n"));
    EXPECT_FALSE(Rig.LogLines().filter(QStringLiteral("left")).isEmpty())
        << Rig.LogLines().join(u'\n').toStdString();
}

TEST_F(ComputerReport, ViewLinksTakeThePlayerToTheirPlaceAndChangeNothing) {
    const QString folder = Folder(QStringLiteral("Mods"));
    const struct {
        QString Address;
        QString Place;
    } cases[] = {
        {QStringLiteral("lumo://File/Show/") + QString::fromLatin1(QUrl::toPercentEncoding(folder, "/")),
         QStringLiteral("selected ") + folder},
        {QStringLiteral("lumo://Goto/Opts/1"), QStringLiteral("options 1")},
        {QStringLiteral("lumo://goto/help/%1").arg(HelpGameFoldersContext),
         QStringLiteral("help %1").arg(HelpGameFoldersContext)},
    };
    for (const auto& c : cases) {
        Rig.Window.Places.clear();
        Rig.Window.Selection = {};
        const QStringList before = Rig.LogLines();
        EXPECT_TRUE(DispatchURL(*Rig.App, c.Address)) << c.Address.toStdString();
        QStringList places = Rig.Window.Places;
        if (!Rig.Window.Selection.Path.isEmpty())
            places << QStringLiteral("selected ") + Rig.Window.Selection.Path;
        EXPECT_EQ(places, c.Place.isEmpty() ? QStringList() : QStringList{c.Place});
        EXPECT_EQ(Rig.LogLines(), before) << c.Address.toStdString();
    }
    // A control character sends the player nowhere, and the log says why.
    Rig.Window.Places.clear();
    EXPECT_TRUE(DispatchURL(*Rig.App, QStringLiteral("lumo://Goto/Help/9%0005")));
    EXPECT_EQ(Rig.Window.Places, QStringList());
    EXPECT_FALSE(Rig.LogLines().filter(QStringLiteral("control character")).isEmpty());
    // Another verb is no command.
    Rig.Window.Places.clear();
    DispatchURL(*Rig.App, QStringLiteral("lumo://Goto/Inst//home"));
    EXPECT_EQ(Rig.Window.Places, QStringList());
    EXPECT_FALSE(Rig.LogLines().filter(QStringLiteral("is no command")).isEmpty())
        << Rig.LogLines().join(u'\n').toStdString();
}

} // namespace
