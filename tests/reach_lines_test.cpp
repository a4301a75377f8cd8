// The links of the computer's page and of the collection check that add to the player's
// Resource.cfg the lines it lacks to reach the install rules' folders, run as the window
// runs them, without the window; and the window's Undo that takes them back.
#include "app/UndoCommand.h"
#include "app/WindowLinks.h"
#include "base/LinkArgument.h"
#include "journal/Journal.h"
#include "report/PageText.h"

#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <map>

namespace {

const QByteArray TwoLevels = "Priority 500\nPackedFile Packages/*.package\nPackedFile Packages/*/*.package\n";
const QByteArray Extended = TwoLevels + "\nPriority 500\nPackedFile Packages/*/*/*.package\n"
                                        "PackedFile Packages/*/*/*/*.package\n";

class ReachLines : public ::testing::Test {
protected:
    void SetUp() override {
        App().SearchForGame = [] { return TGameSearchResult{}; };
        ASSERT_TRUE(WriteFile(Config(), TwoLevels));
        ASSERT_TRUE(QDir().mkpath(Rig.ModsFolder()));
        ASSERT_TRUE(WriteFile(Rig.ModsFolder() + QStringLiteral("sofa.package"), Sofa));
    }

    TApplication& App() { return *Rig.Rig.App; }
    QString ModsFolder() const { return Rig.DocsFolder() + QStringLiteral("Mods/"); }
    QString Config() const { return ModsFolder() + QStringLiteral("Resource.cfg"); }
    QString Page() const {
        return QString::fromUtf8(ReadFile(Rig.Rig.ReportFile(QStringLiteral("report.htm"))));
    }
    // Follows a link as the window does, with its path percent-encoded as the web view sends it.
    void Follow(const QString& kindAndVerb, const QString& argument) {
        const QString address = QStringLiteral("lumo://") + kindAndVerb +
                                QString::fromLatin1(QUrl::toPercentEncoding(argument, "/:"));
        EXPECT_TRUE(DispatchWindowLink(App(), address)) << address.toStdString();
        App().ReportPageLoaded();
    }
    void ShowComputer() {
        Rig.Rig.Window.Selection = {true, true, QString(), QStringLiteral("Computer")};
        App().ViewCycle();
        App().ReportPageLoaded();
    }
    std::map<QString, QByteArray> ModsFiles() const {
        std::map<QString, QByteArray> files;
        for (const QString& name : InstallRig::FilesBelow(ModsFolder()))
            files[name] = ReadFile(ModsFolder() + name);
        return files;
    }
    std::map<QString, QByteArray> ModsWith(const QByteArray& config) const {
        return {{QStringLiteral("Packages/sofa.package"), Sofa}, {QStringLiteral("Resource.cfg"), config}};
    }

    const QByteArray Sofa = ChairPackage(2);
    InstallRig Rig;
};

// The page names Resource.cfg and says how deep it reaches; its link appends the lines after
// the player's own, an operation of its own in the journal that Undo takes back byte for byte.
TEST_F(ReachLines, TheComputersPageAddsTheLinesAndUndoTakesThemBack) {
    ShowComputer();
    QString page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("data-reach=\"") + PagePath(ModsFolder()) + u'"'))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<code>") + PagePath(Config()) + QStringLiteral("</code>")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("Resource.cfg loads packages only 2 folders deep, but these folders "
                                     "of the install rules lie deeper: CAS/Hair, ")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral(">Add the missing lines to Resource.cfg</a>")));

    Follow(QStringLiteral("Mods/Deep/"), ModsFolder());
    EXPECT_EQ(ModsFiles(), ModsWith(Extended));
    const std::vector<TJournalEntry> journal = TJournal(App().WorkFolderPath).Entries();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].Kind, QStringLiteral("extend Resource.cfg"));
    const QString log = App().OperationLog.KeptLines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("added \"PackedFile Packages/*/*/*/*.package\"")))
        << log.toStdString();
    // The page shown again offers nothing more.
    EXPECT_TRUE(Page().contains(QStringLiteral("data-reach=\"\""))) << Page().toStdString();

    UndoLastOperation(App());
    App().ReportPageLoaded();
    EXPECT_EQ(ModsFiles(), ModsWith(TwoLevels));
    EXPECT_TRUE(Page().contains(QStringLiteral("data-reach=\"") + PagePath(ModsFolder()) + u'"'));
}

// The check of the Mods folder says the same over its findings; its link adds the lines and
// shows the check again, which then finds nothing beyond reach.
TEST_F(ReachLines, TheCollectionCheckAddsTheLinesAndChecksAgain) {
    Follow(QStringLiteral("Fldr/Chck/"), ModsFolder());
    QString page = Page();
    ASSERT_TRUE(page.contains(QStringLiteral("<div class=\"notice notice-reach\">"))) << page.toStdString();
    const QString argument = EncodeLinkArgument(ModsFolder()) + QStringLiteral("::") +
                             EncodeLinkArgument(QDir::cleanPath(ModsFolder()));
    EXPECT_TRUE(page.contains(QStringLiteral("href=\"lumo://Mods/Deep/") + argument + u'"'))
        << page.toStdString();

    EXPECT_TRUE(DispatchWindowLink(App(), QStringLiteral("lumo://Mods/Deep/") + argument));
    App().ReportPageLoaded();
    EXPECT_EQ(ModsFiles(), ModsWith(Extended));
    page = Page();
    EXPECT_TRUE(page.contains(QStringLiteral("data-kind=\"Collection\"")) ||
                page.contains(QStringLiteral("view collection")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("notice-reach"))) << page.toStdString();
}

// A package's report says where the install puts it under the two-level Resource.cfg, and
// after its link installed it there, that it is installed.
TEST_F(ReachLines, APackagesReportShowsTheShortenedFolder) {
    const QByteArray outfit = CasPartPackage(4);
    const QString source = Rig.Put(QStringLiteral("outfit.package"), outfit);
    const QString target =
        Rig.ModsFolder() + QStringLiteral("CAS/") + HashName(outfit) + QStringLiteral(".package");
    const auto view = [&] {
        Rig.Rig.Window.Select(source);
        App().ViewCycle();
        App().ReportPageLoaded();
        return Page();
    };
    QString page = view();
    EXPECT_TRUE(page.contains(QStringLiteral("data-installed=\"0\" data-target=\"") +
                              PagePath(target, TApostrophe::Acute) + u'"'))
        << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<span class=\"rule-folder\" title=\"") +
                              PagePath(target, TApostrophe::Acute) + QStringLiteral("\">CAS</span>")));

    Follow(QStringLiteral("Pack/Inst/"), source);
    auto files = ModsWith(TwoLevels);
    files[QStringLiteral("Packages/CAS/") + HashName(outfit) + QStringLiteral(".package")] = outfit;
    EXPECT_EQ(ModsFiles(), files);
    page = view();
    EXPECT_TRUE(page.contains(QStringLiteral("data-installed=\"1\""))) << page.toStdString();
}

// A folder that is none of the game's Mods folders changes nothing and says why.
TEST_F(ReachLines, ALinkToAnotherFolderChangesNothing) {
    const QString other = Rig.Source.path() + u'/';
    ASSERT_TRUE(WriteFile(other + QStringLiteral("Resource.cfg"), TwoLevels));
    Follow(QStringLiteral("Mods/Deep/"), other);
    EXPECT_EQ(ReadFile(other + QStringLiteral("Resource.cfg")), TwoLevels);
    EXPECT_EQ(ModsFiles(), ModsWith(TwoLevels));
    EXPECT_EQ(App().OperationLog.ErrorsCount, 1);
    EXPECT_TRUE(App().OperationLog.KeptLines().join(u'\n').contains(
        QStringLiteral("none of the game's Mods folders")))
        << App().OperationLog.KeptLines().join(u'\n').toStdString();
}

} // namespace
