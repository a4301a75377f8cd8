#include "app/PopupCommands.h"
#include "app/PopupMenuCommands.h"
#include "settings/WorkFolder.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The tree's popup menu on real files, installing into a fake game.
class PopupMenuCommandsTest : public ::testing::Test {
protected:
    PopupMenuCommandsTest() {
        Rig.Rig.App->Options.SetUseInstRules(false);
        Package = Rig.Put(QStringLiteral("chair.package"), ChairPackage(1));
        Bundle = Rig.Put(
            QStringLiteral("set.sims3pack"),
            BuildBundle(QStringLiteral("b"), {}, {{QStringLiteral("Chair.package"), ChairPackage(2), {}}}));
        Rig.Put(QStringLiteral("folder/a.package"), ChairPackage(3));
        Rig.Put(QStringLiteral("folder/b.package"), ChairPackage(4));
    }

    // Runs the command on the path selected in the tree, as the menu does, up to the
    // loaded page of the view that follows.
    void Run(TPopupCommand command, const QString& path) {
        Rig.Rig.Window.Select(path);
        Rig.Rig.Window.ReportUrl.clear();
        RunPopupCommand(*Rig.Rig.App, command, path);
        Rig.Rig.App->ReportPageLoaded();
    }
    QStringList Installed() const { return InstallRig::FilesBelow(Rig.ModsFolder()); }

    InstallRig Rig;
    QString Package;
    QString Bundle;
};

struct CommandCase {
    const char* Name;
    TPopupCommand Command;
    const char* Path;
    qsizetype InstalledAfter;
};

// "{P}", "{B}" and "{F}": the package, the bundle and the folder.
const CommandCase InstallCases[] = {
    {"package", TPopupCommand::PackInst, "{P}", 1},
    {"bundle", TPopupCommand::S3PkInst, "{B}", 1},
    {"folder", TPopupCommand::FldrInst, "{F}", 2},
};

TEST_F(PopupMenuCommandsTest, InstallCommandsInstallAndTheirPartnersRemove) {
    const TPopupCommand partners[] = {TPopupCommand::PackUnis, TPopupCommand::S3PkUnis,
                                      TPopupCommand::FldrUnIs};
    for (size_t i = 0; i < std::size(InstallCases); ++i) {
        const CommandCase& c = InstallCases[i];
        SCOPED_TRACE(c.Name);
        const QString path =
            QString::fromLatin1(c.Path)
                .replace(QStringLiteral("{P}"), Package)
                .replace(QStringLiteral("{B}"), Bundle)
                .replace(QStringLiteral("{F}"), Rig.Source.filePath(QStringLiteral("folder")));
        Run(c.Command, path);
        EXPECT_EQ(Installed().size(), c.InstalledAfter) << Installed().join(u' ').toStdString();
        // The selection is shown again afterwards, and the tree takes new selections.
        EXPECT_FALSE(Rig.Rig.Window.ReportUrl.isEmpty());
        EXPECT_FALSE(Rig.Rig.Log().Busy);
        EXPECT_FALSE(Rig.Rig.App->Report.ShowFolderContents);
        // Installing twice keeps one copy.
        Run(c.Command, path);
        EXPECT_EQ(Installed().size(), c.InstalledAfter);
        Run(partners[i], path);
        EXPECT_TRUE(Installed().isEmpty()) << Installed().join(u' ').toStdString();
    }
}

TEST_F(PopupMenuCommandsTest, TheCommandStartsTheLogAsALinkDoes) {
    RunPopupCommand(*Rig.Rig.App, TPopupCommand::PackInst, Package);
    // With no tree to show, the command's own finished log stays in view.
    const QStringList lines = Rig.Rig.LogLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines[0].trimmed(), Rig.Rig.Log().Texts.rsInstOp1 + QStringLiteral(" \"") + Package + u'"');
    EXPECT_TRUE(lines.join(u'\n').contains(Rig.Rig.Log().Texts.rsWrittenTo.section(u'%', 0, 0)));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("???")));
}

TEST_F(PopupMenuCommandsTest, ExtractingAsksForTheFolder) {
    const QString target = Rig.Source.filePath(QStringLiteral("out"));
    Rig.Rig.Window.SaveFolder = target;
    Run(TPopupCommand::S3PkExtr, Bundle);
    EXPECT_EQ(Rig.Rig.Window.FolderQuestions, 1);
    EXPECT_EQ(QDir(target).entryList(QDir::Files).size(), 1);
    EXPECT_TRUE(Installed().isEmpty());
}

// The archive commands unpack the archive into a folder of their own, as tarnwick-cli does;
// what a report unpacked into "temp" is left alone.
TEST_F(PopupMenuCommandsTest, ArchiveCommandsUnpackTheArchiveThemselves) {
    const QByteArray chair = ChairPackage(5);
    const QString archive = Rig.Source.filePath(QStringLiteral("set.zip"));
    ASSERT_EQ(WriteArchive(archive, ArchiveKind::Zip,
                           {{QStringLiteral("chair.package"), chair, ArchiveEntryFixture::File, {}}}),
              QString());
    const QString unpacked = WorkPath(QStringLiteral("temp/0000/other.zip"));
    ASSERT_TRUE(QDir().mkpath(unpacked));
    ASSERT_TRUE(QFile::copy(Package, unpacked + QStringLiteral("/chair.package")));
    RunPopupCommand(*Rig.Rig.App, TPopupCommand::ArchInst, archive);
    EXPECT_EQ(Installed(),
              QStringList{QStringLiteral("LUMO/") + HashName(chair) + QStringLiteral(".package")});
    EXPECT_EQ(ReadFile(Rig.ModsFolder() + Installed().value(0)), chair);
    EXPECT_TRUE(QFileInfo::exists(unpacked + QStringLiteral("/chair.package")));
    RunPopupCommand(*Rig.Rig.App, TPopupCommand::ArchUnIs, archive);
    EXPECT_TRUE(Installed().isEmpty());
}

TEST_F(PopupMenuCommandsTest, ShowFolderListsTheFolderOnce) {
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));
    Run(TPopupCommand::FldrShow, folder);
    EXPECT_EQ(Rig.Rig.App->Report.CurrentKind, QStringLiteral("FolderShow"));
    EXPECT_EQ(Rig.Rig.Window.PopupCommands, PopupCommandsFor(QStringLiteral("FolderShow")));
    EXPECT_FALSE(Rig.Rig.App->Report.ShowFolderContents);
    EXPECT_TRUE(Installed().isEmpty());
}

TEST_F(PopupMenuCommandsTest, NothingRunsWhileBusy) {
    Rig.Rig.Log().Busy = true;
    Rig.Rig.Window.Select(Package);
    RunPopupCommand(*Rig.Rig.App, TPopupCommand::PackInst, Package);
    EXPECT_TRUE(Installed().isEmpty());
    EXPECT_TRUE(Rig.Rig.Window.ReportUrl.isEmpty());
    EXPECT_TRUE(Rig.Rig.Log().Busy);
}

} // namespace
