/*
 * Installs, uninstalls, toggles and edits single package files and checks where the bytes end up,
 * what the log says and what the counters hold. A test puts a source file in place, starts a
 * command, then calls Install, which hands the file to InstallPackage with the wanted mode. The
 * installed name is the hash of the content, while the folder depends on the kind of package, the
 * rules option and the chosen Mods folder. Failures are expected as counted log lines that name
 * the path and the error, not as exceptions that reach the test.
 */
#include "install/PackageInstall.h"

#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Rules are left as the rig sets them unless a test calls SetRules; the chair package then goes to
// "Objects/Comfort/".
class InstallPackageTest : public ::testing::Test {
protected:
    // The mode decides what happens, so this also uninstalls and toggles. It does not start a
    // command: a test calls Rig.StartCommand first, and the counts of several calls then add up
    // until the next start.
    void Install(const QString& path, TInstallMode mode) {
        TInstallContext context = Rig.Context();
        InstallPackage(context, path, mode);
    }
    void SetRules(bool on) { Rig.Rig.App->Options.SetUseInstRules(on); }
    // Expected lines are built from the log's own texts, so the checks do not depend on their
    // wording.
    const TLogTexts& Texts() { return Rig.Rig.Log().Texts; }
    // The log lines that hold the text.
    qsizetype LogLinesWith(const QString& text) const { return Rig.Rig.LogLines().filter(text).size(); }
    QStringList InstalledMods() const { return InstallRig::FilesBelow(Rig.ModsFolder()); }

    InstallRig Rig;
};

// The target name comes from the bytes and not from the source name, so repeated installs and
// renamed copies meet in one file. Finding the target already there is no error, and each of the
// three calls is counted.
TEST_F(InstallPackageTest, TheSameContentUnderTwoNamesLandsInOneHashNamedFile) {
    const QByteArray chair = ChairPackage();
    const QString first = Rig.Put(QStringLiteral("chair.package"), chair);
    const QString second = Rig.Put(QStringLiteral("copy of the chair.package"), chair);
    Rig.StartCommand();
    Install(first, TInstallMode::Install);
    Install(first, TInstallMode::Install);
    Install(second, TInstallMode::Install);
    const QString installed =
        QStringLiteral("Objects/Comfort/") + HashName(chair) + QStringLiteral(".package");
    EXPECT_EQ(InstalledMods(), QStringList{installed});
    EXPECT_EQ(ReadFile(Rig.ModsFolder() + installed), chair);
    EXPECT_EQ(Rig.Rig.Log().FilesCount, 3);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);
}

// Each call has a context of its own, so the choice between installing and removing cannot come
// from the previous context; it follows what is installed at that moment.
TEST_F(InstallPackageTest, ToggleInstallsRemovesAndInstallsAgain) {
    const QByteArray chair = ChairPackage();
    const QString path = Rig.Put(QStringLiteral("chair.package"), chair);
    const QStringList installed{QStringLiteral("Objects/Comfort/") + HashName(chair) +
                                QStringLiteral(".package")};
    Rig.StartCommand();
    Install(path, TInstallMode::Toggle);
    EXPECT_EQ(InstalledMods(), installed);
    Install(path, TInstallMode::Toggle);
    EXPECT_TRUE(InstalledMods().isEmpty());
    Install(path, TInstallMode::Toggle);
    EXPECT_EQ(InstalledMods(), installed);
    EXPECT_EQ(ReadFile(Rig.ModsFolder() + installed[0]), chair);
}

TEST_F(InstallPackageTest, UninstallRemovesOnlyTheInstalledCopy) {
    const QByteArray chair = ChairPackage(1);
    const QByteArray other = ChairPackage(2);
    const QString path = Rig.Put(QStringLiteral("chair.package"), chair);
    const QString otherPath = Rig.Put(QStringLiteral("other.package"), other);
    Rig.StartCommand();
    // Uninstalling a package that was never installed does nothing and is not counted as an error.
    Install(path, TInstallMode::Uninstall);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);
    Install(path, TInstallMode::Install);
    Install(otherPath, TInstallMode::Install);
    Install(path, TInstallMode::Uninstall);
    EXPECT_EQ(InstalledMods(),
              QStringList{QStringLiteral("Objects/Comfort/") + HashName(other) + QStringLiteral(".package")});
    // Only the installed copy is removed; the source file the user chose stays.
    EXPECT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 0);
}

TEST_F(InstallPackageTest, RulesOffInstallsIntoLumoAndMakesTheFolder) {
    SetRules(false);
    const QByteArray chair = ChairPackage();
    // Makes sure that the Mods folder is absent at the start, so the install has to create it as
    // well as "LUMO" inside it.
    ASSERT_FALSE(QFileInfo::exists(Rig.ModsFolder()));
    Rig.StartCommand();
    Install(Rig.Put(QStringLiteral("chair.package"), chair), TInstallMode::Install);
    EXPECT_EQ(InstalledMods(),
              QStringList{QStringLiteral("LUMO/") + HashName(chair) + QStringLiteral(".package")});
}

TEST_F(InstallPackageTest, ALotGoesToTheLibraryWithRulesOnOrOff) {
    const QByteArray lot = LotPackage();
    const QString path = Rig.Put(QStringLiteral("house.package"), lot);
    const QString library =
        Rig.DocsFolder() + QStringLiteral("Library/") + HashName(lot) + QStringLiteral(".package");
    // The same file is installed and removed under both settings. The second round starts without
    // the installed file, so its check cannot pass on a leftover of the first.
    for (const bool rules : {true, false}) {
        SCOPED_TRACE(rules);
        SetRules(rules);
        Rig.StartCommand();
        Install(path, TInstallMode::Install);
        EXPECT_EQ(ReadFile(library), lot);
        EXPECT_TRUE(InstalledMods().isEmpty());
        Install(path, TInstallMode::Uninstall);
        EXPECT_FALSE(QFileInfo::exists(library));
    }
}

// The report's place and target come from the same decision as the install: a lot names
// the Library whatever the rules say, other packages the rule's folder or "LUMO".
TEST_F(InstallPackageTest, TheReportSaysWhereTheInstallPutsThePackage) {
    const QByteArray lot = LotPackage();
    const QByteArray chair = ChairPackage();
    const QString library = Rig.DocsFolder() + QStringLiteral("Library/");
    const struct {
        QByteArray Package;
        bool Rules;
        QString Folder;
        QString Target;
    } cases[] = {
        {lot, true, QStringLiteral("Library"), library + HashName(lot) + QStringLiteral(".package")},
        {lot, false, QStringLiteral("Library"), library + HashName(lot) + QStringLiteral(".package")},
        {chair, true, QStringLiteral("Objects/Comfort"),
         Rig.ModsFolder() + QStringLiteral("Objects/Comfort/") + HashName(chair) +
             QStringLiteral(".package")},
        {chair, false, QStringLiteral("LUMO"),
         Rig.ModsFolder() + QStringLiteral("LUMO/") + HashName(chair) + QStringLiteral(".package")},
    };
    // Group 1 is the target path from the data-target attribute, group 2 the folder shown to the
    // user. The part between them also matches line breaks and is lazy, so it stops at the first
    // rule-folder element after the attribute.
    const QRegularExpression shown(QStringLiteral("data-target=\"([^\"]*)\"[\\s\\S]*?"
                                                  "<span class=\"rule-folder\"[^>]*>([^<]*)</span>"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Folder.toStdString());
        SetRules(c.Rules);
        // Every case reuses the same source name, so a different place can only come from the
        // content and the rules setting.
        const QString path = Rig.Put(QStringLiteral("content.package"), c.Package);
        const QString page = Rig.Rig.View(path);
        const QRegularExpressionMatch match = shown.match(page);
        ASSERT_TRUE(match.hasMatch()) << page.toStdString();
        EXPECT_EQ(match.captured(2), c.Folder);
        EXPECT_EQ(match.captured(1), c.Target);
        Rig.StartCommand();
        Install(path, TInstallMode::Install);
        // The install must write to the very path the page was just checked against, which ties
        // the report and the install to one result.
        EXPECT_EQ(ReadFile(c.Target), c.Package);
        Install(path, TInstallMode::Uninstall);
        // The command is over once its page is shown.
        Rig.Rig.App->RefreshAfterCommand();
        Rig.Rig.App->ReportPageLoaded();
    }
}

// Another game's packages are never written into The Sims 3: each is refused with a log
// line under its path, and the next file still installs.
TEST_F(InstallPackageTest, APackageOfAnotherGameIsRefusedWithALogLine) {
    // Two separate signs give away another game's package: here the version in the header of a
    // package without entries, below the compression mark of one entry in a package whose header
    // is left at the defaults.
    FixtureOptions newer;
    newer.MinorVersion = 1;
    FixtureEntry zlib{0x220557DA, 0, 1, "zlib data"};
    zlib.CompressionMark = 0x5A42;
    const QString versionTwoOne = Rig.Put(QStringLiteral("sims4.package"), BuildPackage({}, newer));
    const QString zlibEntry = Rig.Put(QStringLiteral("zlib.package"), BuildPackage({zlib}));
    const QByteArray chair = ChairPackage();
    const QString sims3 = Rig.Put(QStringLiteral("chair.package"), chair);
    Rig.StartCommand();
    for (const QString& path : {versionTwoOne, zlibEntry, sims3})
        Install(path, TInstallMode::Install);
    EXPECT_EQ(InstalledMods(),
              QStringList{QStringLiteral("Objects/Comfort/") + HashName(chair) + QStringLiteral(".package")});
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 2);
    EXPECT_EQ(LogLinesWith(QStringLiteral("EOtherGamePackage")), 2);
    // Both filters apply to the same line, so the error must stand on the line that holds the
    // path.
    EXPECT_EQ(Rig.Rig.LogLines().filter(versionTwoOne).filter(QStringLiteral("EOtherGamePackage")).size(), 1);
    // Refused files are counted as well: two refusals and one install make three.
    EXPECT_EQ(Rig.Rig.Log().FilesCount, 3);
}

TEST_F(InstallPackageTest, AFolderOfTheUsersOwnTakesThePlaceOfTheGames) {
    QTemporaryDir own;
    // The folder replaces the game's Mods folder itself, so the rule's sub-folders are made
    // directly inside it. The path has no trailing slash, unlike the one ModsFolder returns.
    Rig.Rig.App->Options.SetModsDir(TModsTarget::Folder, own.path());
    const QByteArray chair = ChairPackage();
    Rig.StartCommand();
    Install(Rig.Put(QStringLiteral("chair.package"), chair), TInstallMode::Install);
    EXPECT_EQ(InstallRig::FilesBelow(own.path()),
              QStringList{QStringLiteral("Objects/Comfort/") + HashName(chair) + QStringLiteral(".package")});
    EXPECT_FALSE(QFileInfo::exists(Rig.ModsFolder()));
}

// Where the folder a package belongs in is not known, the install fails with a log line
// and nothing is written, neither at the root nor below the current folder.
TEST_F(InstallPackageTest, AnUnknownFolderFailsWithALogLineAndWritesNothing) {
    QTemporaryDir current;
    const QString previous = QDir::currentPath();
    // An empty current folder makes a stray write visible: a relative target such as "mods/..."
    // would end up here.
    ASSERT_TRUE(QDir::setCurrent(current.path()));
    const QString chair = Rig.Put(QStringLiteral("chair.package"), ChairPackage());
    const QString lot = Rig.Put(QStringLiteral("house.package"), LotPackage());
    struct Case {
        const char* Name;
        TModsTarget Target;
        QString Folder;
        QString Package;
    };
    // The third case has a usable Mods folder and still fails, because a lot belongs in the
    // Library below the user folder, which is unknown. In the fourth the folder is given but
    // relative, and it is refused rather than resolved against the current folder.
    const Case cases[] = {
        {"game not registered", TModsTarget::Game, {}, chair},
        {"no user folder for the game", TModsTarget::Docs, {}, chair},
        {"a lot without the user folder", TModsTarget::Folder, Rig.Source.path(), lot},
        {"a relative folder of the user's", TModsTarget::Folder, QStringLiteral("mods"), chair},
    };
    // From here on every game folder is empty, so only the folder set in the options could provide
    // a place.
    Rig.Rig.App->FindGameFolders = [] { return TGameFolders{}; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rig.Rig.App->Options.SetModsDir(c.Target, c.Folder);
        Rig.StartCommand();
        Install(c.Package, TInstallMode::Install);
        EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
        EXPECT_EQ(Rig.Rig.Log().FilesCount, 1);
        EXPECT_EQ(LogLinesWith(c.Package + u' ' + Texts().rsRaise + QStringLiteral(" EInstallFolderUnknown")),
                  1)
            << Rig.Rig.LogLines().join(u'\n').toStdString();
    }
    EXPECT_TRUE(InstallRig::FilesBelow(current.path()).isEmpty());
    // Only the two source files may be there. The third case names this same folder as the Mods
    // folder, so a lot wrongly written to it would be a third file.
    EXPECT_EQ(InstallRig::FilesBelow(Rig.Source.path()).size(), 2);
    // An empty game folder joined with "/Mods" would give this path at the root.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/Mods")));
    // The current folder belongs to the whole process, so it is put back for later tests and
    // before the temporary folder is deleted. The checks since the change are all EXPECT, which do
    // not leave the test, so this line is reached even when one of them fails.
    QDir::setCurrent(previous);
}

TEST_F(InstallPackageTest, AFileThatIsNoPackageIsLoggedAndCounted) {
    const QString path = Rig.Put(QStringLiteral("broken.package"), QByteArray(200, 'x'));
    Rig.StartCommand();
    Install(path, TInstallMode::Install);
    EXPECT_EQ(LogLinesWith(path + u' ' + Texts().rsRaise + QStringLiteral(" EDBPF2HeaderError")), 1);
    EXPECT_EQ(Rig.Rig.Log().FilesCount, 1);
    // The package is rejected before any target folder is made.
    EXPECT_FALSE(QFileInfo::exists(Rig.ModsFolder()));
    // The decoder belongs to the application and outlives the call, so a failed install must not
    // leave it open on the broken file.
    EXPECT_FALSE(Rig.Rig.App->DBPF2Decoder.IsOpen());
}

// A target that cannot be replaced keeps what was there and leaves no partial file.
TEST_F(InstallPackageTest, AFailedWriteLeavesNoPartialFile) {
    const QByteArray chair = ChairPackage();
    const QString target =
        Rig.ModsFolder() + QStringLiteral("Objects/Comfort/") + HashName(chair) + QStringLiteral(".package");
    // A folder that is not empty takes the target's own name, so a file can neither replace it nor
    // be deleted there. This makes both the write and the later removal fail without relying on
    // file permissions.
    ASSERT_TRUE(QDir().mkpath(target));
    ASSERT_TRUE(WriteFile(target + QStringLiteral("/kept"), "kept"));
    Rig.StartCommand();
    Install(Rig.Put(QStringLiteral("chair.package"), chair), TInstallMode::Install);
    EXPECT_EQ(Rig.Rig.Log().ErrorsCount, 1);
    // The list covers everything below Mods, so a temporary file left by the failed write would
    // show up beside "kept".
    EXPECT_EQ(InstalledMods(), QStringList{QStringLiteral("Objects/Comfort/") + HashName(chair) +
                                           QStringLiteral(".package/kept")});
    // No new command is started, so this failure is added to the log of the install above.
    Install(Rig.Put(QStringLiteral("chair.package"), chair), TInstallMode::Uninstall);
    EXPECT_EQ(LogLinesWith(QStringLiteral("EInstallDeleteError")), 1);
    EXPECT_EQ(ReadFile(target + QStringLiteral("/kept")), QByteArray("kept"));
}

TEST_F(InstallPackageTest, ProgressLinesNameTheModesWordAndThePath) {
    const QString path = Rig.Put(QStringLiteral("chair.package"), ChairPackage());
    const std::pair<TInstallMode, QString> modes[] = {
        {TInstallMode::Uninstall, Texts().rsInstOp0},
        {TInstallMode::Install, Texts().rsInstOp1},
        {TInstallMode::Toggle, Texts().rsInstOp2},
    };
    // The word names the requested mode and not the outcome: the toggle comes after an install and
    // therefore removes the file, yet its line carries the toggle word.
    for (const auto& [mode, word] : modes) {
        Rig.StartCommand();
        Install(path, mode);
        // The word is put in lower case because it stands inside the line here. The progress line
        // is still the last one when the call returns, so a successful run adds nothing after it.
        EXPECT_TRUE(Rig.Rig.LogLines().last().endsWith(word.toLower() + QStringLiteral(" \"") + path +
                                                       QStringLiteral("\"...")))
            << Rig.Rig.LogLines().last().toStdString();
    }
}

TEST_F(InstallPackageTest, EditOpensTheEditorAndCountsTheFile) {
    const QString path = Rig.Put(QStringLiteral("hair.package"), ChairPackage());
    Rig.StartCommand();
    TInstallContext context = Rig.Context();
    EditPackage(context, path);
    // The editor receives the full path, while the log line below shows only the file name.
    EXPECT_EQ(Rig.Rig.Window.EditorFiles, QStringList{path});
    EXPECT_TRUE(Rig.Rig.LogLines().last().endsWith(Texts().rsEditing.toLower() +
                                                   QStringLiteral(" \"hair.package\"...")));
    EXPECT_EQ(Rig.Rig.Log().FilesCount, 1);
    // The parts a command does not count are left out of the status bar.
    EXPECT_FALSE(Rig.Rig.Window.StatusText.contains(QStringLiteral("???")));
    EXPECT_FALSE(Rig.Rig.Window.StatusText.contains(Texts().rsCAS))
        << Rig.Rig.Window.StatusText.toStdString();
    EXPECT_TRUE(Rig.Rig.Window.StatusText.startsWith(Texts().rsFiles + QStringLiteral(": ")));
}

} // namespace
