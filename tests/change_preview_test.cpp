// The window's preview of a command's changes, its undo journal page and the offer to clean
// the game's caches, run through the application as the window runs them, without the window.
#include "app/PopupMenuCommands.h"
#include "app/WindowLinks.h"
#include "journal/Journal.h"
#include "settings/WorkFolder.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString World = QStringLiteral("world");

// One file of the preview page: the change ("write", "installed", "replace", "remove") by path.
using TPageChanges = std::map<QString, QString>;

// The files a preview page lists, by their group's folder and name.
TPageChanges PageChanges(const QString& page) {
    static const QRegularExpression group(
        QStringLiteral("<p class=\"plan-folder\"><code>(.*?)</code></p>\\s*<div "
                       "class=\"rows\">(.*?)</div>\\s*</section>"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(
        QStringLiteral("data-change=\"(\\w+)\">.*?<span class=\"plan-name\">(.*?)</span>"),
        QRegularExpression::DotMatchesEverythingOption);
    TPageChanges changes;
    for (const QRegularExpressionMatch& g : group.globalMatch(page)) {
        for (const QRegularExpressionMatch& r : row.globalMatch(g.captured(2)))
            changes[g.captured(1) + r.captured(2)] = r.captured(1);
    }
    return changes;
}

QStringList Skipped(const QString& page) {
    static const QRegularExpression row(
        QStringLiteral("data-change=\"skip\">.*?<code class=\"plan-source\">(.*?)</code>"),
        QRegularExpression::DotMatchesEverythingOption);
    QStringList sources;
    for (const QRegularExpressionMatch& r : row.globalMatch(page))
        sources << r.captured(1);
    return sources;
}

// The page's link to run its plan, or to drop it.
QString PageLink(const QString& page, const QString& verb) {
    static const QRegularExpression link(QStringLiteral("href=\"(lumo://Plan/(\\w+)/\\d+)\""));
    for (const QRegularExpressionMatch& m : link.globalMatch(page)) {
        if (m.captured(2) == verb)
            return m.captured(1);
    }
    return {};
}

class ChangePreview : public ::testing::Test {
protected:
    ChangePreview() { Rig.Rig.Window.Select(Rig.Source.path()); }

    TApplication& App() { return *Rig.Rig.App; }
    THeadlessShell& Window() { return Rig.Rig.Window; }
    QString Page() const {
        return QString::fromUtf8(ReadFile(Rig.Rig.ReportFile(QStringLiteral("report.htm"))));
    }
    // Follows a link as the window does and lets the page it shows load.
    void Follow(const QString& address) {
        EXPECT_TRUE(DispatchWindowLink(App(), address)) << address.toStdString();
        App().ReportPageLoaded();
    }
    // Every file of the player's, by full path, with its bytes.
    std::map<QString, QByteArray> Files() const {
        std::map<QString, QByteArray> files;
        for (const QString& root : {Rig.Prefix.Home(), Rig.Source.path()}) {
            for (const QString& name : InstallRig::FilesBelow(root))
                files[root + u'/' + name] = ReadFile(root + u'/' + name);
        }
        return files;
    }
    // What changed from before to now, as the page names the changes.
    static TPageChanges Difference(const std::map<QString, QByteArray>& before,
                                   const std::map<QString, QByteArray>& after) {
        TPageChanges changes;
        for (const auto& [path, bytes] : after) {
            const auto old = before.find(path);
            if (old == before.end())
                changes[path] = QStringLiteral("write");
            else if (old->second != bytes)
                changes[path] = QStringLiteral("replace");
        }
        for (const auto& [path, bytes] : before) {
            if (!after.count(path))
                changes[path] = QStringLiteral("remove");
        }
        return changes;
    }
    QString Installed(const QByteArray& package,
                      const QString& folder = QStringLiteral("Objects/Comfort/")) const {
        return Rig.ModsFolder() + folder + HashName(package) + QStringLiteral(".package");
    }

    InstallRig Rig;
};

// A folder's install link shows the plan and changes nothing; its "Install now" link writes
// exactly the files the page listed, where it listed them, and the page marks what was
// installed already and what is passed over and why.
TEST_F(ChangePreview, ThePageListsExactlyWhatInstallNowWrites) {
    const QByteArray chair = ChairPackage(1);
    Rig.Put(QStringLiteral("chair.package"), chair);
    Rig.Put(QStringLiteral("copy of chair.package"), chair);
    Rig.Put(QStringLiteral("sofa.package"), ChairPackage(2));
    Rig.Put(QStringLiteral("lot.package"), LotPackage());
    Rig.Put(QStringLiteral("broken.package"), "not a package");
    Rig.Put(QStringLiteral("set.sims3pack"),
            BuildBundle(QStringLiteral("s"), {},
                        {{QStringLiteral("a.package"), ChairPackage(3), {}},
                         {QStringLiteral("Riverview.package"), WorldPackage(), World}}));
    // The sofa is installed already.
    ASSERT_TRUE(QDir().mkpath(Rig.ModsFolder() + QStringLiteral("Objects/Comfort")));
    ASSERT_TRUE(WriteFile(Installed(ChairPackage(2)), ChairPackage(2)));

    const auto before = Files();
    Follow(QStringLiteral("lumo://Fldr/Inst/") + Rig.Source.path());
    EXPECT_EQ(Files(), before) << "the preview changed a file";
    const QString page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("data-verb=\"install\""))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("$P."))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("$T.")));
    const TPageChanges listed = PageChanges(page);
    EXPECT_EQ(listed.at(Installed(chair)), QStringLiteral("write"));
    EXPECT_EQ(listed.at(Installed(ChairPackage(2))), QStringLiteral("installed"));
    EXPECT_EQ(listed.at(Rig.DocsFolder() + QStringLiteral("Library/") + HashName(LotPackage()) +
                        QStringLiteral(".package")),
              QStringLiteral("write"));
    EXPECT_EQ(listed.at(Rig.WorldsFolder() + QStringLiteral("Riverview.world")), QStringLiteral("write"));
    // The groups are named after their places.
    for (const char* heading :
         {"<h2>Objects/Comfort</h2>", "<h2>Library (lots)</h2>", "<h2>Worlds folder</h2>", "<h2>LUMO</h2>"})
        EXPECT_TRUE(page.contains(QLatin1String(heading))) << heading;
    const QStringList skipped = Skipped(page);
    EXPECT_EQ(skipped.size(), 2) << skipped.join(u'\n').toStdString();
    EXPECT_TRUE(skipped.filter(QStringLiteral("broken.package")).size() == 1);
    EXPECT_TRUE(page.contains(QStringLiteral(">Install now</a>")));

    const QString run = PageLink(page, QStringLiteral("Runs"));
    ASSERT_FALSE(run.isEmpty());
    Follow(run);
    TPageChanges made = Difference(before, Files());
    // The ledger of installed files lives in the working folder, which the page leaves out.
    EXPECT_EQ(made.size() + 1, listed.size()) << "the installed sofa is written again with the same bytes";
    made[Installed(ChairPackage(2))] = QStringLiteral("installed");
    EXPECT_EQ(made, listed);
    const std::vector<TJournalEntry> journal = TJournal(App().WorkFolderPath).Entries();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].Kind, QStringLiteral("install"));

    // The link of a plan that ran does nothing again.
    const auto after = Files();
    Follow(run);
    EXPECT_EQ(Files(), after);
    EXPECT_TRUE(Window().LogHtml.contains(QStringLiteral("no longer current")))
        << Window().LogHtml.toStdString();
}

// When the files change between the preview and its link, nothing is changed: the log says
// so and the page shows the plan as things are now, whose own link then runs.
// An archive's report unpacks it under its own name: its install link's preview is titled
// with the archive's file name, and the log lines of the preview and the install name it,
// never the numbered folder of the report's row alone.
TEST_F(ChangePreview, AnArchiveIsPreviewedAndInstalledUnderItsName) {
    const QByteArray chair = ChairPackage(1);
    const QString archive = Rig.Source.filePath(QStringLiteral("Chairs & Sofas.zip"));
    ASSERT_EQ(
        WriteArchive(archive, ArchiveKind::Zip,
                     {{QStringLiteral("Mods/Packages/chair.package"), chair, ArchiveEntryFixture::File, {}}}),
        QString());
    Window().Select(archive);
    App().ViewCycle();
    App().ReportPageLoaded();
    static const QRegularExpression install(QStringLiteral("href=\"(lumo://Arch/Inst/[^\"]*)\""));
    // As the web view reads the address of the page.
    const QString link =
        install.match(Page()).captured(1).replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    ASSERT_FALSE(link.isEmpty()) << Page().toStdString();

    Follow(link);
    const QString unpacked = WorkPath(QStringLiteral("temp/0000/Chairs & Sofas.zip"));
    EXPECT_TRUE(Page().contains(QStringLiteral("<h1 class=\"file-name\">Chairs &amp; Sofas.zip</h1>")))
        << Page().toStdString();
    EXPECT_TRUE(Page().contains(QStringLiteral("<title>Chairs &amp; Sofas.zip</title>")));
    EXPECT_EQ(PageChanges(Page()), (TPageChanges{{Installed(chair), QStringLiteral("write")}}));
    const auto subject = [](const QString& path) -> QString { return u'"' + path.toHtmlEscaped() + u'"'; };
    EXPECT_TRUE(App().OperationLog.Lines().value(1).contains(subject(unpacked)))
        << App().OperationLog.Lines().join(u'\n').toStdString();

    Follow(PageLink(Page(), QStringLiteral("Runs")));
    EXPECT_EQ(ReadFile(Installed(chair)), chair);
    const QString lines = App().OperationLog.KeptLines().join(u'\n');
    EXPECT_TRUE(lines.contains(App().OperationLog.Texts.rsInstOp1 + QStringLiteral("</b></font> ") +
                               subject(unpacked)))
        << lines.toStdString();
    EXPECT_FALSE(lines.contains(subject(WorkPath(QStringLiteral("temp/0000"))))) << lines.toStdString();
}

TEST_F(ChangePreview, AChangeAfterThePreviewStopsTheRunAndShowsTheNewPlan) {
    Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    RunWindowPopupCommand(App(), TPopupCommand::FldrInst, Rig.Source.path());
    App().ReportPageLoaded();
    const QString first = PageLink(Page(), QStringLiteral("Runs"));
    ASSERT_EQ(PageChanges(Page()).size(), 1u);

    Rig.Put(QStringLiteral("sofa.package"), ChairPackage(2));
    const auto before = Files();
    Follow(first);
    EXPECT_EQ(Files(), before);
    EXPECT_TRUE(Window().LogHtml.contains(QStringLiteral("the files changed since this preview")));
    const QString second = PageLink(Page(), QStringLiteral("Runs"));
    EXPECT_NE(second, first);
    EXPECT_EQ(PageChanges(Page()).size(), 2u);

    Follow(first);
    EXPECT_EQ(Files(), before);
    Follow(second);
    EXPECT_EQ(InstallRig::FilesBelow(Rig.ModsFolder() + QStringLiteral("Objects/Comfort")).size(), 2);
}

// The tree's menu installs nothing into a Mods folder the game would not read, as links do:
// neither a package nor a folder's preview; the log says why and the page what to do.
// Uninstalling still runs.
TEST_F(ChangePreview, TreeMenuInstallsRefuseAModsFolderTheGameWouldNotRead) {
    Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    const QString sofa = Rig.Put(QStringLiteral("sofa.package"), ChairPackage(2));
    ASSERT_TRUE(QFile::remove(Rig.DocsFolder() + QStringLiteral("Mods/Resource.cfg")));
    const auto before = Files();
    for (const auto& [command, path] :
         {std::pair{TPopupCommand::PackInst, sofa}, std::pair{TPopupCommand::FldrInst, Rig.Source.path()}}) {
        RunWindowPopupCommand(App(), command, path);
        App().ReportPageLoaded();
        EXPECT_EQ(Files(), before);
        const QString page = Page();
        EXPECT_TRUE(page.contains(QStringLiteral("data-kind=\"Failure\""))) << "no preview";
        EXPECT_TRUE(page.contains(QStringLiteral("lumo://Mods/Make/"))) << page.toStdString();
        const QString log = App().OperationLog.KeptLines().join(u'\n');
        EXPECT_TRUE(log.contains(QStringLiteral("is not set up (Resource.cfg is missing)")))
            << log.toStdString();
    }
    RunWindowPopupCommand(App(), TPopupCommand::FldrUnIs, Rig.Source.path());
    App().ReportPageLoaded();
    EXPECT_FALSE(PageLink(Page(), QStringLiteral("Runs")).isEmpty());
}

// Cancel goes back to the view and forgets the plan; an uninstall and an extract are
// previewed the same way, the extract asking for its folder once, before the preview.
TEST_F(ChangePreview, CancelForgetsThePlanAndUninstallAndExtractArePreviewedToo) {
    const QString bundle = Rig.Put(QStringLiteral("set.sims3pack"),
                                   BuildBundle(QStringLiteral("s"), {},
                                               {{QStringLiteral("a.package"), ChairPackage(1), {}},
                                                {QStringLiteral("b.package"), ChairPackage(2), {}}}));
    Follow(QStringLiteral("lumo://S3Pk/Inst/") + bundle);
    const QString drop = PageLink(Page(), QStringLiteral("Drop"));
    const QString run = PageLink(Page(), QStringLiteral("Runs"));
    Window().ReportUrl.clear();
    Follow(drop);
    EXPECT_FALSE(Window().ReportUrl.isEmpty());
    Follow(run);
    EXPECT_TRUE(InstallRig::FilesBelow(Rig.ModsFolder()).filter(QStringLiteral(".package")).isEmpty());

    Follow(QStringLiteral("lumo://S3Pk/Inst/") + bundle);
    Follow(PageLink(Page(), QStringLiteral("Runs")));
    ASSERT_EQ(InstallRig::FilesBelow(Rig.ModsFolder() + QStringLiteral("Objects/Comfort")).size(), 2);

    RunWindowPopupCommand(App(), TPopupCommand::S3PkUnis, bundle);
    App().ReportPageLoaded();
    const TPageChanges removals = PageChanges(Page());
    EXPECT_EQ(removals, (TPageChanges{{Installed(ChairPackage(1)), QStringLiteral("remove")},
                                      {Installed(ChairPackage(2)), QStringLiteral("remove")}}));
    EXPECT_TRUE(Page().contains(QStringLiteral(">Uninstall now</a>")));
    Follow(PageLink(Page(), QStringLiteral("Runs")));
    EXPECT_TRUE(InstallRig::FilesBelow(Rig.ModsFolder() + QStringLiteral("Objects/Comfort")).isEmpty());

    const QString out = Rig.Prefix.Home() + QStringLiteral("/out/");
    Window().SaveFolder = out;
    Window().FolderQuestions = 0;
    Follow(QStringLiteral("lumo://S3Pk/Extr/") + bundle);
    EXPECT_EQ(Window().FolderQuestions, 1);
    EXPECT_FALSE(QFileInfo::exists(out));
    const TPageChanges extracted = PageChanges(Page());
    EXPECT_TRUE(Page().contains(QStringLiteral(">Extract now</a>")));
    Follow(PageLink(Page(), QStringLiteral("Runs")));
    EXPECT_EQ(Window().FolderQuestions, 1);
    TPageChanges written;
    for (const QString& name : InstallRig::FilesBelow(out))
        written[out + name] = QStringLiteral("write");
    EXPECT_EQ(written, extracted);
    EXPECT_EQ(written.size(), 2u);

    // Cancelling the folder question shows no preview.
    Window().SaveFolder.clear();
    Window().ReportUrl.clear();
    EXPECT_TRUE(DispatchWindowLink(App(), QStringLiteral("lumo://S3Pk/Extr/") + bundle));
    EXPECT_TRUE(Window().ReportUrl.isEmpty());
    EXPECT_FALSE(App().OperationLog.Busy);
}

// The journal page lists the operations newest first; its link undoes the N newest and
// shows the page again; clearing asks first.
TEST_F(ChangePreview, TheJournalPageUndoesUpToARowAndClearsAfterAsking) {
    for (quint32 seed = 1; seed <= 3; ++seed) {
        const QString package = Rig.Put(QStringLiteral("p%1.package").arg(seed), ChairPackage(seed));
        ASSERT_TRUE(DispatchWindowLink(App(), QStringLiteral("lumo://Pack/Inst/") + package));
        App().ReportPageLoaded();
    }
    Follow(QStringLiteral("lumo://Jrnl/Show/"));
    QString page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("data-count=\"3\""))) << page.toStdString();
    for (const char* link : {"lumo://Jrnl/Undo/1", "lumo://Jrnl/Undo/2", "lumo://Jrnl/Undo/3"})
        EXPECT_TRUE(page.contains(QLatin1String(link))) << link;
    EXPECT_TRUE(page.contains(QStringLiteral(">Undo the last 2</a>")));
    EXPECT_TRUE(page.contains(QStringLiteral(">toggle</td>")));

    Follow(QStringLiteral("lumo://Jrnl/Undo/2"));
    page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("data-count=\"1\""))) << page.toStdString();
    EXPECT_TRUE(Window().LogHtml.contains(Installed(ChairPackage(3))));
    EXPECT_EQ(InstallRig::FilesBelow(Rig.ModsFolder() + QStringLiteral("Objects/Comfort")),
              QStringList{HashName(ChairPackage(1)) + QStringLiteral(".package")});

    Follow(QStringLiteral("lumo://Jrnl/Drop/"));
    EXPECT_EQ(Window().Questions.size(), 1);
    EXPECT_TRUE(Window().Questions.value(0).contains(QStringLiteral("Drop the 1 operations")));
    EXPECT_EQ(TJournal(App().WorkFolderPath).Entries().size(), 1u);
    Window().ConfirmAnswer = true;
    Follow(QStringLiteral("lumo://Jrnl/Drop/"));
    EXPECT_TRUE(TJournal(App().WorkFolderPath).Entries().empty());
    EXPECT_TRUE(Page().contains(QStringLiteral("data-count=\"0\"")));
    EXPECT_TRUE(QFileInfo::exists(Installed(ChairPackage(1))));
}

// After an install or uninstall that changed files, the log offers to clean the game's
// caches, saying how many files and how much; the link cleans them as an operation Undo
// reverses. No offer without caches, nor after an extract.
TEST_F(ChangePreview, InstallsOfferToCleanTheGamesCaches) {
    const QString package = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
    const QString offer = QStringLiteral("lumo://Game/Wipe/");
    ASSERT_TRUE(DispatchWindowLink(App(), QStringLiteral("lumo://Pack/Inst/") + package));
    App().ReportPageLoaded();
    EXPECT_FALSE(Window().LogHtml.contains(offer));

    const QString docs = Rig.DocsFolder();
    ASSERT_TRUE(WriteFile(docs + QStringLiteral("CASPartCache.package"), QByteArray(2048, 'c')));
    ASSERT_TRUE(QDir().mkpath(docs + QStringLiteral("WorldCaches")));
    ASSERT_TRUE(WriteFile(docs + QStringLiteral("WorldCaches/Riverview.package"), QByteArray(1024, 'w')));
    ASSERT_TRUE(QDir().mkpath(docs + QStringLiteral("DCCache")));
    ASSERT_TRUE(WriteFile(docs + QStringLiteral("DCCache/keep.dbc"), "downloads"));
    RunWindowPopupCommand(App(), TPopupCommand::FldrUnIs, Rig.Source.path());
    App().ReportPageLoaded();
    EXPECT_FALSE(Window().LogHtml.contains(offer)) << "a preview changes nothing";
    Follow(PageLink(Page(), QStringLiteral("Runs")));
    EXPECT_TRUE(Window().LogHtml.contains(QStringLiteral("the game&#39;s caches hold 2 files (3.0 KB)")) ||
                Window().LogHtml.contains(QStringLiteral("the game's caches hold 2 files (3.0 KB)")))
        << Window().LogHtml.toStdString();
    EXPECT_TRUE(
        Window().LogHtml.contains(QStringLiteral("<a href=\"lumo://Game/Wipe/\">Clean the caches</a>")));

    const auto before = Files();
    Follow(offer);
    EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("CASPartCache.package")));
    EXPECT_FALSE(QFileInfo::exists(docs + QStringLiteral("WorldCaches/Riverview.package")));
    EXPECT_TRUE(QFileInfo::exists(docs + QStringLiteral("DCCache/keep.dbc")));
    const std::vector<TJournalEntry> journal = TJournal(App().WorkFolderPath).Entries();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal[0].Kind, QStringLiteral("clean caches"));
    TJournal(App().WorkFolderPath).Undo(1);
    EXPECT_EQ(Files(), before);

    Window().SaveFolder = Rig.Prefix.Home() + QStringLiteral("/out");
    Follow(
        QStringLiteral("lumo://S3Pk/Extr/") +
        Rig.Put(QStringLiteral("set.sims3pack"),
                BuildBundle(QStringLiteral("s"), {}, {{QStringLiteral("a.package"), ChairPackage(4), {}}})));
    Follow(PageLink(Page(), QStringLiteral("Runs")));
    EXPECT_EQ(InstallRig::FilesBelow(Window().SaveFolder).size(), 1);
    EXPECT_FALSE(Window().LogHtml.contains(offer));
}

} // namespace
