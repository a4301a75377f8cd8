// Long work that lets the window handle its events now and then, and stops between its
// items when the user asks: folder reports, installs and the collection check.
#include "app/CommandLinks.h"
#include "collection/CollectionScan.h"
#include "install/BundleInstall.h"
#include "install/FolderInstall.h"
#include "install/ResourceConfig.h"
#include "journal/Journal.h"
#include "report/CancelledNotice.h"
#include "settings/WorkFolder.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

#include "ArchiveBuilder.h"
#include "BundleBuilder.h"
#include "FolderTree.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"
#include "TreeFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

constexpr quint32 ImageType = 0x00B2D882;

QByteArray ObjectPackage(quint64 instance) {
    return BuildPackage({{ResourceType::OBJD, 0, instance, BuildObjectDefinition({})}});
}

bool HasCancelledLine(const QStringList& lines, const TOperationLog& log) {
    return lines.filter(log.Texts.rsCancelled).size() == 1;
}

class CountingView : public TProgressView {
public:
    void ProcessEvents() override { ++Pauses; }
    bool CancelRequested() const override { return Cancel; }
    int Pauses = 0;
    bool Cancel = false;
};

TEST(ProgressPace, PausesAtMostOncePerIntervalAndFirstAfterAnIntervalOfWork) {
    CountingView view;
    // Without an idle window before it, the first step pauses.
    EXPECT_TRUE(view.KeepGoing());
    EXPECT_EQ(view.Pauses, 1);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 1000; ++i)
        view.Pause();
    EXPECT_LE(view.Pauses, 1 + clock.elapsed() / TProgressView::PauseInterval);
    const int before = view.Pauses;
    QThread::msleep(TProgressView::PauseInterval + 10);
    view.Pause();
    EXPECT_EQ(view.Pauses, before + 1);

    // After the window was idle, the work's first step only starts the clock.
    view.RestartPace();
    QThread::msleep(TProgressView::PauseInterval + 10);
    view.Pause();
    EXPECT_EQ(view.Pauses, before + 1);
    QThread::msleep(TProgressView::PauseInterval + 10);
    view.Cancel = true;
    EXPECT_FALSE(view.KeepGoing());
    EXPECT_EQ(view.Pauses, before + 2);
}

class StoppedFolderReport : public ::testing::Test {
protected:
    StoppedFolderReport() {
        EXPECT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), "{$F.View}"));
        Rig.State().ShowFolderContents = true;
        for (int i = 0; i < 6; ++i)
            EXPECT_TRUE(
                WriteTreeFile(Dir.path(), QStringLiteral("p%1.package").arg(i), ObjectPackage(i + 1)));
    }

    ReportRig Rig{ReportTestConfig()};
    QTemporaryDir Dir;
};

TEST_F(StoppedFolderReport, ShowsTheRowsReadBeforeTheStopUnderALineThatSaysSo) {
    for (const int stopAt : {0, 3}) {
        SCOPED_TRACE(stopAt);
        Rig.Window.StopWhen = [&] { return Rig.Log().FilesCount >= stopAt; };
        const QString page = Rig.View(Dir.path());
        EXPECT_EQ(page.count(QStringLiteral("(F ")), stopAt) << page.toStdString();
        EXPECT_TRUE(
            page.contains(QStringLiteral("<div class=\"notice cancelled\"><p>") +
                          QStringLiteral("The view was cancelled: it shows the first %1 files.").arg(stopAt)))
            << page.toStdString();
        EXPECT_EQ(Rig.Log().FilesCount, stopAt);
        EXPECT_TRUE(HasCancelledLine(Rig.LogLines(), Rig.Log()));
    }
    Rig.Window.StopWhen = {};
    const QString page = Rig.View(Dir.path());
    EXPECT_EQ(page.count(QStringLiteral("(F ")), 6);
    EXPECT_FALSE(page.contains(QStringLiteral("cancelled")));
    EXPECT_GT(Rig.Window.EventsProcessed, 0);
}

// A package of many objects stops between its rows: those made stay, the objects section
// ends there and a line says the report was stopped.
TEST(StoppedPackageReport, KeepsTheRowsMadeBeforeTheStop) {
    ReportRig rig{ReportTestConfig()};
    ASSERT_TRUE(rig.Work.Write(QStringLiteral("data/common.htm"), "{$F.View}"));
    QTemporaryDir dir;
    constexpr int Count = 40;
    std::vector<FixtureEntry> entries;
    for (int i = 0; i < Count; ++i)
        entries.push_back({ResourceType::OBJD, 0, quint64(i + 1), BuildObjectDefinition({})});
    ASSERT_TRUE(WriteTreeFile(dir.path(), QStringLiteral("many.package"), BuildPackage(entries)));
    const QString file = dir.filePath(QStringLiteral("many.package"));
    const QString notice = CancelledNotice(rig.Log().Texts.rsCancelled);

    rig.Window.StopWhen = [&] { return rig.Log().ObjectsCount >= 15; };
    const QString stopped = rig.View(file);
    EXPECT_EQ(stopped.count(QStringLiteral("(O ")), 15);
    EXPECT_TRUE(stopped.contains(notice)) << stopped.toStdString();
    EXPECT_TRUE(HasCancelledLine(rig.LogLines(), rig.Log()));

    rig.Window.StopWhen = {};
    const QString whole = rig.View(file);
    EXPECT_EQ(whole.count(QStringLiteral("(O ")), Count);
    EXPECT_FALSE(whole.contains(notice));
}

class StoppedInstall : public ::testing::Test {
protected:
    StoppedInstall() { Rig.Rig.App->Options.SetUseInstRules(false); }

    QStringList InstalledMods() const { return InstallRig::FilesBelow(Rig.ModsFolder()); }
    TJournal Journal() const { return TJournal(Rig.Rig.App->WorkFolderPath); }

    InstallRig Rig;
};

// The command's journal operation holds the files written before the stop, so that one
// undo takes back exactly those.
TEST_F(StoppedInstall, AFolderInstallStopsBetweenFilesAndUndoRestoresTheTree) {
    for (int i = 0; i < 5; ++i)
        Rig.Put(QStringLiteral("folder/c%1.package").arg(i), ChairPackage(quint32(i + 1)));
    const QString folder = Rig.Source.filePath(QStringLiteral("folder"));
    // An archive after the packages: a stopped command does not unpack it.
    ASSERT_EQ(WriteArchive(folder + QStringLiteral("/z.zip"), ArchiveKind::Zip,
                           {{QStringLiteral("u.package"), ChairPackage(9), ArchiveEntryFixture::File, {}}}),
              QString());
    const auto before = FolderTree(Rig.Prefix.Home());
    Journal().Clear();

    Rig.Rig.Window.StopWhen = [&] { return InstalledMods().size() >= 2; };
    {
        TInstallContext context = Rig.Context();
        context.Log.StartCommandCounters();
        InstallFolder(context, folder);
    }
    EXPECT_EQ(InstalledMods().size(), 2);
    const TOperationLog& log = Rig.Rig.Log();
    EXPECT_EQ(log.FilesCount, 2);
    EXPECT_TRUE(HasCancelledLine(Rig.Rig.LogLines(), log));
    EXPECT_TRUE(Rig.Rig.LogLines()[0].contains(folder));
    EXPECT_FALSE(Rig.Rig.LogLines().join(u'\n').contains(QStringLiteral("z.zip")))
        << "the archive was unpacked";

    ASSERT_EQ(Journal().Entries().size(), 1u);
    EXPECT_EQ(Journal().Entries().front().Files.size(), 2);
    Journal().Undo(1);
    EXPECT_EQ(FolderTree(Rig.Prefix.Home()), before);
}

TEST_F(StoppedInstall, ABundleStopsBetweenItsPackedFiles) {
    std::vector<BundleFileFixture> files;
    for (int i = 0; i < 4; ++i)
        files.push_back({QStringLiteral("p%1.package").arg(i), ChairPackage(quint32(i + 1)), {}});
    const QString bundle =
        Rig.Put(QStringLiteral("b.sims3pack"), BuildBundle(QStringLiteral("b"), {}, files));
    Journal().Clear();

    Rig.Rig.Window.StopWhen = [&] { return InstalledMods().size() >= 3; };
    {
        TInstallContext context = Rig.Context();
        Rig.StartCommand();
        InstallSims3Pack(context, bundle);
    }
    EXPECT_EQ(InstalledMods().size(), 3);
    EXPECT_TRUE(HasCancelledLine(Rig.Rig.LogLines(), Rig.Rig.Log()));
    ASSERT_EQ(Journal().Entries().size(), 1u);
    Journal().Undo(1);
    EXPECT_TRUE(InstalledMods().isEmpty());
}

// The check stops between the groups of packages it reads and shows what the index holds;
// the next check reads only the rest.
TEST(StoppedCollectionCheck, KeepsWhatItReadAndTheNextCheckGoesOnFromThere) {
    ReportRig rig;
    QTemporaryDir mods;
    constexpr int Count = 130;
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(WriteTreeFile(mods.path(),
                                  QStringLiteral("Packages/p%1.package").arg(i, 3, 10, QChar(u'0')),
                                  BuildPackage({{ImageType, 0, quint64(i + 1), QByteArray::number(i)}})));
    rig.Window.Select(mods.path());
    const QString link = QStringLiteral("lumo://fldr/Chck/") + mods.path();
    const auto page = [] {
        return QString::fromUtf8(ReadFile(WorkPath(QStringLiteral("report/report.htm"))));
    };

    int asked = 0;
    rig.Window.StopWhen = [&] { return ++asked >= 2; };
    ASSERT_TRUE(DispatchURL(*rig.App, link));
    rig.App->ReportPageLoaded();
    const int read = rig.Log().FilesCount;
    EXPECT_GT(read, 0);
    EXPECT_LT(read, Count);
    EXPECT_TRUE(page().contains(
        QStringLiteral("The check was cancelled after %1 of %2 packages were read").arg(read).arg(Count)))
        << page().toStdString();
    EXPECT_TRUE(HasCancelledLine(rig.LogLines(), rig.Log()));

    rig.Window.StopWhen = {};
    ASSERT_TRUE(DispatchURL(*rig.App, link));
    rig.App->ReportPageLoaded();
    EXPECT_EQ(rig.Log().FilesCount, Count);
    EXPECT_EQ(rig.Window.ProgressMaximum[0], Count - read) << "the second check read only the rest";
    EXPECT_FALSE(page().contains(QStringLiteral("cancelled")));
    const TCollectionScan again =
        ScanCollection(rig.App->WorkFolderPath, mods.path(), TResourceConfig::Load(mods.path()), 0);
    EXPECT_EQ(again.Read, 0);
    EXPECT_EQ(again.Findings.Packages, Count);
}

} // namespace
