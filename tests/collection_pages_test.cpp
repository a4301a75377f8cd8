// The collection's pages as the window shows them, without the window: the search in the
// index, and the check's findings with their pictures, words and links that change files.
#include "app/CollectionCheck.h"
#include "app/CollectionSearchView.h"
#include "app/CommandLinks.h"
#include "app/UndoCommand.h"
#include "base/Format.h"
#include "base/LinkArgument.h"
#include "base/TextFile.h"
#include "collection/CollectionScan.h"
#include "dbpf/DBPF2Errors.h"
#include "install/ResourceConfig.h"
#include "report/PageText.h"
#include "resources/CasPart.h"
#include "resources/ObjectDefinition.h"
#include "settings/WorkFolder.h"

#include "CatalogBuilders.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "QtPrinters.h"
#include "ReportRig.h"
#include "ResourceBuilders.h"
#include "SqlFile.h"
#include "TreeFile.h"

#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr quint32 StringTableType = 0x220557DA;
constexpr quint32 ObjectThumbnail = 0x2D4284F0;
constexpr quint64 SofaName = 0x1122334455667788ull;
constexpr int German = 0x08;

// A sofa named in an English string table, with its catalog picture.
QByteArray SofaPackage() {
    ObjdFixture objd;
    objd.Common.NameKey = SofaName;
    objd.InstanceName = QStringLiteral("sofaVelvet");
    return BuildPackage({{TDBPF2OBJD::ResourceType, 0, 0x50FA, BuildObjectDefinition(objd)},
                         {StringTableType, 0, 0x0000000000000001ull,
                          BuildStringTable({{SofaName, QStringLiteral("Velvet Sofa")}})},
                         {ObjectThumbnail, 0, 0x50FA, BuildPng(4, 4, 1)}});
}

QByteArray HairPackage() {
    CaspFixture casp;
    casp.PartName = QStringLiteral("velvet bob");
    casp.PartType = 1;
    return BuildPackage({{TDBPF2CASP::ResourceType, 0, 0x77, BuildCasPart(casp)}});
}

class CollectionPages : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(
            WriteTreeFile(Mods.path(), QStringLiteral("Resource.cfg"), "PackedFile Packages/*.package\n"));
        ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/sofa.package"), SofaPackage()));
        ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/hair.package"), HairPackage()));
    }

    static QString Page() { return ReadTextFile(WorkPath(QStringLiteral("report/report.htm"))); }

    void Check() {
        CheckCollection(*Rig.App, Mods.path());
        Rig.App->ReportPageLoaded();
    }

    QString Search(const QString& path, const QString& text) {
        EXPECT_TRUE(Searches.Show(path, text));
        Rig.App->ReportPageLoaded();
        return Page();
    }

    QString Link(const QString& path) const {
        return QStringLiteral("href=\"lumo://File/Show/") + EncodeLinkArgument(Mods.filePath(path)) + u'"';
    }

    ReportRig Rig;
    QTemporaryDir Mods;
    TCollectionSearchView Searches{*Rig.App};
};

// The search looks in the index of the nearest folder above that has one, without regard
// to case, and lists each item's name, what it is, its picture and its package.
TEST_F(CollectionPages, TheSearchListsTheItemsFound) {
    Check();
    const QString page =
        Search(Mods.filePath(QStringLiteral("Packages/sofa.package")), QStringLiteral("VELVET"));
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"found-name\">Velvet Sofa</span>")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"found-name\">velvet bob</span>")));
    EXPECT_TRUE(page.contains(QStringLiteral(">Object</span>")));
    EXPECT_TRUE(page.contains(QStringLiteral("data-part-type=\"0x01\"")));
    EXPECT_TRUE(page.contains(Link(QStringLiteral("Packages/sofa.package"))));
    EXPECT_TRUE(page.contains(Link(QStringLiteral("Packages/hair.package"))));
    const QString picture = QStringLiteral("2D4284F0-00000000-00000000000050FA.png");
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"") + picture + u'"'));
    EXPECT_EQ(ReadFile(Rig.ReportFile(picture)), BuildPng(4, 4, 1));
    EXPECT_EQ(Rig.Window.ReportUrl,
              QUrl::fromLocalFile(WorkPath(QStringLiteral("report/report.htm"))).toString());
    EXPECT_FALSE(page.contains(QStringLiteral("$K.")));
    EXPECT_FALSE(page.contains(QStringLiteral("$T.")));

    // The next search uses the index as it is.
    const QString sofa = Search(Mods.path(), QStringLiteral("sofa"));
    EXPECT_TRUE(sofa.contains(QStringLiteral("Velvet Sofa")));
    EXPECT_FALSE(sofa.contains(QStringLiteral("velvet bob")));
    EXPECT_FALSE(Search(Mods.path(), QStringLiteral("chair")).contains(QStringLiteral("found-name")));
}

TEST_F(CollectionPages, WithoutAnIndexTheSearchOffersTheCheck) {
    const QString page = Search(Mods.filePath(QStringLiteral("Packages")), QStringLiteral("velvet"));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://Fldr/Chck/") +
                              EncodeLinkArgument(Mods.filePath(QStringLiteral("Packages"))) + u'"'))
        << page.toStdString();
    EXPECT_TRUE(page.contains(Rig.Context().Settings.Word(QStringLiteral("NoIndex"))));
    EXPECT_FALSE(page.contains(QStringLiteral("found-name")));
    EXPECT_FALSE(QFileInfo::exists(
        CollectionDatabaseFile(Rig.App->WorkFolderPath, Mods.filePath(QStringLiteral("Packages")))));
}

// A search that finds more than the page shows says how many more there are.
TEST_F(CollectionPages, TheSearchShowsAtMostSomeRows) {
    Rig.App->SettingsStore.WriteInteger(QStringLiteral("CollectionSearch"), QStringLiteral("MostRows"), 1);
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/sofa2.package"), SofaPackage() + "x"));
    Check();
    const QString page = Search(Mods.path(), QStringLiteral("velvet"));
    EXPECT_EQ(page.count(QStringLiteral("class=\"found-name\"")), 1);
    EXPECT_TRUE(
        page.contains(Rig.Context().Settings.Word(QStringLiteral("MoreFound"), {QStringLiteral("2")})))
        << page.toStdString();
}

// The findings page speaks the player's language; the command line keeps its English lines.
TEST_F(CollectionPages, TheFindingsComeInThePlayersLanguage) {
    Rig.App->ApplyLocale(TLocaleChoice{German});
    ASSERT_TRUE(
        WriteTreeFile(Mods.path(), QStringLiteral("Packages/sofa copy.package"), SofaPackage() + "x"));
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/Deep/set.sims3pack"), "bundle"));
    ASSERT_TRUE(
        WriteTreeFile(Mods.path(), QStringLiteral("Packages/Deep/deeper.package"), HairPackage() + "y"));
    Check();
    const QString page = Page();
    const TLocaleTexts& german = Rig.App->Locale;
    for (const char* key : {"Report.RoleTie", "Report.UnloadedBundle"})
        EXPECT_TRUE(page.contains(german.LocaleText(QString::fromLatin1(key)).toHtmlEscaped())) << key;
    EXPECT_TRUE(page.contains(Format(german.LocaleText(QStringLiteral("Report.UnloadedTooDeep")),
                                     {QStringLiteral("2"), QStringLiteral("1")})
                                  .toHtmlEscaped()))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Sims3Pack bundle")));

    const TCollectionScan scan =
        ScanCollection(Rig.App->WorkFolderPath, Mods.path(), TResourceConfig::Load(Mods.path()), German);
    const QStringList lines = FindingLines(scan.Findings);
    EXPECT_TRUE(lines.contains(QStringLiteral("unloaded\tPackages/Deep/deeper.package\t2 folders deep; "
                                              "Resource.cfg reaches 1")))
        << lines.join(u'\n').toStdString();
    EXPECT_TRUE(
        lines.contains(QStringLiteral("unloaded\tPackages/Deep/set.sims3pack\tSims3Pack bundle: the game "
                                      "installs these through its launcher, not from Mods")));
}

// The conflicts that change what the player sees come first, then the others, then the keys
// whose holders carry the same data, each group under its heading in the player's language.
TEST_F(CollectionPages, TheConflictsThePlayerSeesComeFirst) {
    constexpr quint32 ImageType = 0x00B2D882;
    constexpr quint32 XmlTuningType = 0x0333406C;
    CaspFixture casp;
    casp.PartName = QStringLiteral("other bob");
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/other hair.package"),
                              BuildPackage({{TDBPF2CASP::ResourceType, 0, 0x77, BuildCasPart(casp)},
                                            {ImageType, 0, 9, "one"},
                                            {XmlTuningType, 0, 5, "<base/>"},
                                            {ImageType, 0, 10, "the same"}})));
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/more.package"),
                              BuildPackage({{ImageType, 0, 9, "two"},
                                            {XmlTuningType, 0, 5, "<changed/>"},
                                            {ImageType, 0, 10, "the same"}})));
    Rig.App->ApplyLocale(TLocaleChoice{German});
    Check();
    const QString page = Page();
    const TLocaleTexts& german = Rig.App->Locale;
    const auto at = [&page](const QString& text) {
        const qsizetype found = page.indexOf(text);
        EXPECT_GE(found, 0) << text.toStdString();
        return found;
    };
    const auto heading = [&](const char* key) {
        return at(u"<h2>" + german.LocaleText(QString::fromLatin1(key)).toHtmlEscaped() + u"</h2>");
    };
    const auto row = [&](const char* tgi) {
        return at(QStringLiteral("<code class=\"finding-detail\">") + QString::fromLatin1(tgi) +
                  QStringLiteral("</code>"));
    };
    const qsizetype order[] = {
        at(QStringLiteral("block-conflicts-seen")),
        heading("Report.ConflictsSeen"),
        row("0333406C-00000000-0000000000000005"),
        row("034AEECB-00000000-0000000000000077"),
        at(QStringLiteral("class=\"block block-conflicts\"")),
        heading("Report.ConflictsOther"),
        row("00B2D882-00000000-0000000000000009"),
        at(QStringLiteral("class=\"block block-same\"")),
        heading("Report.SameData"),
        row("00B2D882-00000000-000000000000000A"),
        at(QStringLiteral("class=\"block block-broken\"")),
    };
    EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order))) << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("data-kind=\"conflict\"")), 6);
    EXPECT_EQ(page.count(QStringLiteral("data-kind=\"same\"")), 2);
    EXPECT_TRUE(page.contains(german.LocaleText(QStringLiteral("Report.SameKeys")).toHtmlEscaped() +
                              QStringLiteral("</span> 1</span>")));
    EXPECT_FALSE(page.contains(QStringLiteral("$K.")));
}

// Folders that differ only in case have a group of their own, and no links that change files.
TEST_F(CollectionPages, FoldersThatDifferOnlyInCaseAreNamed) {
    Check();
    EXPECT_FALSE(Page().contains(QStringLiteral("block-twins")));
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("packages/more.package"), SofaPackage()));
    Check();
    const QString page = Page();
    const qsizetype group = page.indexOf(QStringLiteral("class=\"block block-twins\""));
    ASSERT_GE(group, 0) << page.toStdString();
    const QString twins = page.mid(group);
    EXPECT_TRUE(twins.contains(QStringLiteral("<code class=\"finding-detail\">Packages, packages</code>")))
        << twins.toStdString();
    EXPECT_TRUE(twins.contains(QStringLiteral("under Wine the game reads only one of these")));
    EXPECT_FALSE(
        twins.left(twins.indexOf(QStringLiteral("</section>"))).contains(QStringLiteral("lumo://File/Trsh")));
}

// A broken package's error on the page is in the player's language, its class as it is; the
// command line keeps the reader's message.
TEST_F(CollectionPages, ABrokenPackagesErrorComesInThePlayersLanguage) {
    Rig.App->ApplyLocale(TLocaleChoice{German});
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/broken.package"), QByteArray(200, 'x')));
    Check();
    const QString worded = Rig.App->Locale.LocaleText(QStringLiteral("rsEBadHeader"));
    EXPECT_NE(worded, rsBadHeader());
    EXPECT_TRUE(Page().contains(QStringLiteral("EDBPF2HeaderError: ") + PageText(worded)))
        << Page().toStdString();
    EXPECT_FALSE(Page().contains(rsBadHeader()));

    const TCollectionScan scan =
        ScanCollection(Rig.App->WorkFolderPath, Mods.path(), TResourceConfig::Load(Mods.path()), German);
    EXPECT_TRUE(
        FindingLines(scan.Findings)
            .contains(QStringLiteral("broken\tPackages/broken.package\tEDBPF2HeaderError: ") + rsBadHeader()))
        << FindingLines(scan.Findings).join(u'\n').toStdString();
}

// In English the page's reasons say what the command line says.
TEST_F(CollectionPages, TheEnglishReasonsAreTheCommandLines) {
    for (const char* path : {"Packages/set.sims3pack", "Packages/kept.7z", "Packages/readme.txt",
                             "Packages/a/deep.package", "loose.package"})
        ASSERT_TRUE(WriteTreeFile(Mods.path(), QString::fromLatin1(path), "x"));
    const TCollectionScan scan =
        ScanCollection(Rig.App->WorkFolderPath, Mods.path(), TResourceConfig::Load(Mods.path()), 0);
    ASSERT_EQ(scan.Findings.Unloaded.size(), 5u);
    for (const TUnloadedFile& file : scan.Findings.Unloaded)
        EXPECT_EQ(Rig.Context().Settings.Word(file.Words.Name, file.Words.Values), PageText(file.Reason))
            << file.Path.toStdString();
}

// Each finding's package has its picture and links that uninstall it and move it to the
// trash, then check the folder again; other files can only be trashed.
TEST_F(CollectionPages, TheFindingsHavePicturesAndLinksThatChangeFiles) {
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/Anne's sofa.package"), SofaPackage()));
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("Packages/set.sims3pack"), "bundle"));
    Check();
    const QString page = Page();
    const QString root = u"::" + EncodeLinkArgument(Mods.path()) + u'"';
    const QString anne = EncodeLinkArgument(Mods.filePath(QStringLiteral("Packages/Anne's sofa.package")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://Pack/Unis/") + anne + root))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://File/Trsh/") + anne + root));
    const QString bundle = EncodeLinkArgument(Mods.filePath(QStringLiteral("Packages/set.sims3pack")));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://File/Trsh/") + bundle + root));
    EXPECT_FALSE(page.contains(QStringLiteral("href=\"lumo://Pack/Unis/") + bundle));
    EXPECT_EQ(page.count(QStringLiteral(
                  "<img class=\"finding-thumb\" src=\"2D4284F0-00000000-00000000000050FA.png\"")),
              2);
    EXPECT_TRUE(QFileInfo::exists(Rig.ReportFile(QStringLiteral("2D4284F0-00000000-00000000000050FA.png"))));
    EXPECT_FALSE(page.contains(QStringLiteral("$K.")));
}

// Moving a file to the trash asks first, goes through the undo journal and shows the check
// again without the file; Undo puts it back.
TEST_F(CollectionPages, TrashingAFindingIsAskedAndUndone) {
    // Files inside the data home go to its trash, in the same file system.
    QTemporaryDir mods(Rig.Work.DataHome() + QStringLiteral("/ModsXXXXXX"));
    ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Packages/set.sims3pack"), "bundle"));
    ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Packages/kept.rar"), "archive"));
    const QString bundle = mods.filePath(QStringLiteral("Packages/set.sims3pack"));
    const QString link = QStringLiteral("lumo://File/Trsh/") + bundle + u"::" + mods.path();
    CheckCollection(*Rig.App, mods.path());
    Rig.App->ReportPageLoaded();

    ASSERT_TRUE(DispatchURL(*Rig.App, link));
    EXPECT_TRUE(QFileInfo::exists(bundle));
    ASSERT_EQ(Rig.Window.Questions.size(), 1);
    EXPECT_TRUE(Rig.Window.Questions[0].contains(bundle));

    Rig.Window.ConfirmAnswer = true;
    ASSERT_TRUE(DispatchURL(*Rig.App, link));
    Rig.App->ReportPageLoaded();
    EXPECT_FALSE(QFileInfo::exists(bundle));
    EXPECT_FALSE(QDir(Rig.Work.DataHome() + QStringLiteral("/Trash/files"))
                     .entryList({QStringLiteral("set*")})
                     .isEmpty());
    EXPECT_EQ(Rig.Window.RelistedFolders, QStringList({mods.filePath(QStringLiteral("Packages"))}));
    const QString page = Page();
    EXPECT_FALSE(page.contains(QStringLiteral("set.sims3pack"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("kept.rar")));

    UndoLastOperation(*Rig.App);
    Rig.App->ReportPageLoaded();
    EXPECT_EQ(ReadFile(bundle), QByteArray("bundle"));
    // The tree lists its folder again, and the trash holds nothing of it.
    EXPECT_EQ(Rig.Window.RelistedFolders.size(), 2);
    EXPECT_EQ(Rig.Window.RelistedFolders.last(), mods.filePath(QStringLiteral("Packages")));
    EXPECT_TRUE(QDir(Rig.Work.DataHome() + QStringLiteral("/Trash/files"))
                    .entryList({QStringLiteral("set*")})
                    .isEmpty());
}

// A trash or uninstall link whose file is not one of the checked folder's (outside it, up
// through "..", through a link that leaves it, the folder itself or one of its folders) is
// refused with an error line before anything is asked or done.
TEST_F(CollectionPages, ALinkToAFileThatIsNotOneOfTheFoldersDoesNothing) {
    QTemporaryDir base(Rig.Work.DataHome() + QStringLiteral("/baseXXXXXX"));
    const QString mods = base.filePath(QStringLiteral("Mods"));
    ASSERT_TRUE(WriteTreeFile(mods, QStringLiteral("Packages/own.package"), SofaPackage()));
    ASSERT_TRUE(WriteTreeFile(base.path(), QStringLiteral("victim/v.package"), SofaPackage()));
    ASSERT_TRUE(
        QFile::link(base.filePath(QStringLiteral("victim")), mods + QStringLiteral("/Packages/link")));
    const QString victim = base.filePath(QStringLiteral("victim/v.package"));
    const QString files[] = {
        victim,
        mods + QStringLiteral("/../victim/v.package"),
        mods + QStringLiteral("/Packages/../../victim/v.package"),
        mods + QStringLiteral("/Packages/link/v.package"),
        mods,
        mods + QStringLiteral("/Packages"),
        mods + QStringLiteral("/Packages/missing.package"),
    };
    // The failed command's block names the refusal: a file outside the folder, or no file at all.
    const auto Refused = [this] {
        const QString lines = Rig.LogLines().join(u'\n');
        return lines.contains(QStringLiteral("is no file of the checked folder")) ||
               lines.contains(QStringLiteral("ECommandLinkError"));
    };
    Rig.Window.ConfirmAnswer = true;
    for (const QString& file : files) {
        for (const char* verb : {"File/Trsh/", "Pack/Unis/"}) {
            SCOPED_TRACE(QString(QString::fromLatin1(verb) + file).toStdString());
            Rig.Log().ErrorsCount = 0;
            ASSERT_TRUE(DispatchURL(*Rig.App, QStringLiteral("lumo://") + QString::fromLatin1(verb) + file +
                                                  QStringLiteral("::") + mods));
            EXPECT_TRUE(Rig.Window.Questions.isEmpty());
            EXPECT_EQ(Rig.Log().ErrorsCount, 1);
            EXPECT_TRUE(Refused()) << Rig.LogLines().join(u'\n').toStdString();
            EXPECT_TRUE(QFileInfo::exists(victim));
        }
    }
    EXPECT_TRUE(QFileInfo::exists(mods + QStringLiteral("/Packages/own.package")));
    EXPECT_FALSE(QDir(Rig.Work.DataHome() + QStringLiteral("/Trash/files")).exists());
}

// An index that another program gave a trigger and a row of a file outside the folder, a
// copy of one in it, is built anew: the page offers nothing for that file.
TEST_F(CollectionPages, AnIndexMadeToNameAFileOutsideTheFolderShowsNothingOfIt) {
    ASSERT_TRUE(WriteTreeFile(Mods.path(), QStringLiteral("loose/sofa.package"), SofaPackage()));
    Check();
    const QString index = CollectionDatabaseFile(Rig.App->WorkFolderPath, Mods.path());
    ASSERT_EQ(RunSql(index,
                     {QStringLiteral("CREATE TRIGGER keep AFTER DELETE ON packages WHEN old.path LIKE '../%' "
                                     "BEGIN INSERT INTO packages(path, size, mtime, hash, error) "
                                     "VALUES(old.path, old.size, old.mtime, old.hash, ''); END"),
                      QStringLiteral("INSERT INTO packages(path, size, mtime, hash, error) SELECT "
                                     "'../victim/v.package', size, mtime, hash, '' FROM packages LIMIT 1")}),
              QString());
    Check();
    const QString page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("loose/sofa.package"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("victim"))) << page.toStdString();
}

TEST(CollectionPagesInstalled, UninstallingAFindingRemovesTheInstalledCopy) {
    InstallRig install;
    const QByteArray chair = ChairPackage(5);
    const QString source = install.Put(QStringLiteral("chair.package"), chair);
    ReportRig& rig = install.Rig;
    ASSERT_TRUE(DispatchURL(*rig.App, QStringLiteral("lumo://Pack/Inst/") + source));
    rig.App->ReportPageLoaded();
    const QString mods = install.DocsFolder() + QStringLiteral("Mods");
    const QString installed = install.ModsFolder() + QStringLiteral("Objects/Comfort/") + HashName(chair) +
                              QStringLiteral(".package");
    ASSERT_TRUE(QFileInfo::exists(installed)) << InstallRig::FilesBelow(mods).join(u' ').toStdString();
    ASSERT_TRUE(WriteTreeFile(mods, QStringLiteral("Packages/copy.package"), chair));
    CheckCollection(*rig.App, mods);
    rig.App->ReportPageLoaded();
    const QString link = QStringLiteral("lumo://Pack/Unis/") + EncodeLinkArgument(installed) + u"::" +
                         EncodeLinkArgument(mods);
    ASSERT_TRUE(
        ReadTextFile(WorkPath(QStringLiteral("report/report.htm"))).contains(u"href=\"" + link + u'"'));

    ASSERT_TRUE(DispatchURL(*rig.App, link));
    rig.App->ReportPageLoaded();
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_TRUE(QFileInfo::exists(QDir(mods).filePath(QStringLiteral("Packages/copy.package"))));
    EXPECT_FALSE(ReadTextFile(WorkPath(QStringLiteral("report/report.htm")))
                     .contains(QStringLiteral("data-kind=\"identical\"")));
}

} // namespace
