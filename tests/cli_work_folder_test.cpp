// Runs that share one working folder: one at a time, each with its own report, and no run
// picks up what an earlier one left in "temp".
#include "ArchiveBuilder.h"
#include "CliRunner.h"
#include "FakeWinePrefix.h"
#include "InstallFixtures.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include "settings/SettingsErrors.h"
#include "settings/WorkFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLockFile>
#include <QTemporaryDir>

#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

// A package whose report names it and shows one picture of its own.
QByteArray PackageWithPicture(quint32 instance) {
    return BuildPackage(
        {{OBJD, 0, instance, BuildObjectDefinition({})}, {ObjectThumbLarge, 0, instance, BuildPng(8, 8, 2)}});
}

QString PictureName(quint32 instance) {
    return QStringLiteral("0580A2B6-00000000-%1.png")
        .arg(QString::number(instance, 16).toUpper().rightJustified(16, u'0'));
}

class CliWorkFolder : public ::testing::Test {
protected:
    void SetUp() override { Env.insert(QStringLiteral("XDG_DATA_HOME"), Home.path()); }
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QString Work(const QString& relative) const {
        return Home.filePath(QStringLiteral("Brackwater/Tarnwick/") + relative);
    }

    QTemporaryDir Home;
    QTemporaryDir Dir;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
};

// Two reports at once, several times over: every copy holds its own page and its own
// picture only.
TEST_F(CliWorkFolder, ReportsRunAtOnceKeepTheirOwnPages) {
    const QString first = Put(QStringLiteral("first.package"), PackageWithPicture(1));
    const QString second = Put(QStringLiteral("second.package"), PackageWithPicture(2));
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        const QString outFirst = Dir.filePath(QStringLiteral("out%1/first").arg(round));
        const QString outSecond = Dir.filePath(QStringLiteral("out%1/second").arg(round));
        QProcess a;
        QProcess b;
        StartCli(a, {QStringLiteral("report"), first, QStringLiteral("--out"), outFirst}, Env);
        StartCli(b, {QStringLiteral("report"), second, QStringLiteral("--out"), outSecond}, Env);
        const CliResult ra = FinishCli(a);
        const CliResult rb = FinishCli(b);
        ASSERT_EQ(ra.ExitCode, 0) << ra.Err.toStdString();
        ASSERT_EQ(rb.ExitCode, 0) << rb.Err.toStdString();
        EXPECT_EQ(QDir(outFirst).entryList(QDir::Files),
                  (QStringList{PictureName(1), QStringLiteral("report.htm")}));
        EXPECT_EQ(QDir(outSecond).entryList(QDir::Files),
                  (QStringList{PictureName(2), QStringLiteral("report.htm")}));
        EXPECT_TRUE(ReadFile(outFirst + QStringLiteral("/report.htm")).contains("first.package"));
        EXPECT_TRUE(ReadFile(outSecond + QStringLiteral("/report.htm")).contains("second.package"));
    }
}

// While the window (here the application in this process) holds the working folder, a
// command waits and leaves the window's report alone; it runs once the window is gone.
TEST_F(CliWorkFolder, ACommandWaitsWhileTheWindowHoldsTheWorkingFolder) {
    const QString shown = Put(QStringLiteral("shown.package"), PackageWithPicture(1));
    const QString other = Put(QStringLiteral("other.package"), PackageWithPicture(2));
    ReportRig rig;
    ReportRig* window = &rig;
    window->View(shown);
    const QByteArray page = ReadFile(window->ReportFile(QStringLiteral("report.htm")));
    ASSERT_TRUE(page.contains("shown.package"));
    Env.insert(QStringLiteral("XDG_DATA_HOME"), window->Work.DataHome());

    QProcess cli;
    const QString out = Dir.filePath(QStringLiteral("out"));
    StartCli(cli, {QStringLiteral("report"), other, QStringLiteral("--out"), out}, Env);
    EXPECT_FALSE(cli.waitForFinished(2000)) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(ReadFile(window->ReportFile(QStringLiteral("report.htm"))), page);
    EXPECT_TRUE(QFile::exists(window->ReportFile(PictureName(1))));

    window->App.reset();
    const CliResult r = FinishCli(cli);
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_TRUE(ReadFile(out + QStringLiteral("/report.htm")).contains("other.package"));
}

// Sixteen commands started at once on one working folder take it in turn: none gives up,
// and each writes its own report.
TEST_F(CliWorkFolder, SixteenCommandsStartedAtOnceAllRun) {
    constexpr int Count = 16;
    std::array<std::unique_ptr<QProcess>, Count> runs;
    for (int i = 0; i < Count; ++i) {
        const QString package = Put(QStringLiteral("p%1.package").arg(i), PackageWithPicture(quint32(i + 1)));
        runs[size_t(i)] = std::make_unique<QProcess>();
        StartCli(
            *runs[size_t(i)],
            {QStringLiteral("report"), package, QStringLiteral("--out"), Dir.filePath(QString::number(i))},
            Env);
    }
    for (int i = 0; i < Count; ++i) {
        SCOPED_TRACE(i);
        const CliResult r = FinishCli(*runs[size_t(i)], 120000);
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        EXPECT_EQ(QDir(Dir.filePath(QString::number(i))).entryList(QDir::Files),
                  (QStringList{PictureName(quint32(i + 1)), QStringLiteral("report.htm")}));
    }
}

// A command that gives up waiting for the window, and one that needs no working folder,
// leave the archive the window unpacked where it is, so that the window can still
// install from it.
TEST_F(CliWorkFolder, ACommandThatDoesNotHoldTheWorkingFolderLeavesItsTempAlone) {
    ReportRig window;
    const QString archive = Dir.filePath(QStringLiteral("chairs.zip"));
    ASSERT_EQ(WriteArchive(archive, ArchiveKind::Zip,
                           {{QStringLiteral("Mods/Packages/chair.package"),
                             ChairPackage(7),
                             ArchiveEntryFixture::File,
                             {}}}),
              QString());
    window.View(archive);
    const QString unpacked = WorkPath(QStringLiteral("temp/0000/chairs.zip/Mods/Packages/chair.package"));
    ASSERT_TRUE(QFileInfo::exists(unpacked));
    Env.insert(QStringLiteral("XDG_DATA_HOME"), window.Work.DataHome());

    const CliResult hash = RunCli({QStringLiteral("hash"), unpacked}, Env);
    EXPECT_EQ(hash.ExitCode, 0) << hash.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(unpacked));

    const CliResult refused = RunCli({QStringLiteral("report"), archive}, Env);
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_TRUE(refused.Err.startsWith(QStringLiteral("EWorkFolderInUse: "))) << refused.Err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(unpacked));
}

// A second window on the same working folder does not start; the message names the
// folder and the run that holds it.
TEST_F(CliWorkFolder, ASecondApplicationIsRefusedWithAClearMessage) {
    ReportRig window;
    THeadlessShell shell;
    QString message;
    try {
        TApplication second(shell);
    } catch (const EWorkFolderInUse& error) {
        message = error.Message();
    }
    EXPECT_TRUE(message.contains(WorkFolder())) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::number(QCoreApplication::applicationPid())))
        << message.toStdString();
}

// A lock left by a run that ended without unlocking (killed) is taken over.
TEST_F(CliWorkFolder, ALockOfARunThatHasEndedIsTakenOver) {
    const QString lockFile = Work(QStringLiteral("tarnwick.lock"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(lockFile).path()));
    QByteArray contents;
    {
        QLockFile lock(lockFile);
        ASSERT_TRUE(lock.tryLock());
        contents = ReadFile(lockFile);
    }
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 deadPid = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    contents.replace(0, contents.indexOf('\n'), QByteArray::number(deadPid));
    ASSERT_TRUE(WriteFile(lockFile, contents));

    const QString chair = Put(QStringLiteral("chair.package"), PackageWithPicture(1));
    QElapsedTimer timer;
    timer.start();
    const CliResult r = RunCli({QStringLiteral("report"), chair}, Env);
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_LT(timer.elapsed(), 20000);
    EXPECT_TRUE(ReadFile(Work(QStringLiteral("report/report.htm"))).contains("chair.package"));
}

// What an earlier run unpacked into "temp" (and a run killed before it could empty it) is
// not installed by a later folder command.
TEST_F(CliWorkFolder, AFolderCommandLeavesAnEarlierRunsUnpackedArchivesAlone) {
    FakeWinePrefix prefix;
    QProcessEnvironment env = prefix.ProcessEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), Home.path());
    ASSERT_TRUE(QDir().mkpath(Work(QStringLiteral("temp/0000"))));
    ASSERT_TRUE(WriteFile(Work(QStringLiteral("temp/0000/left.package")), ChairPackage(7)));
    const QString empty = Dir.filePath(QStringLiteral("empty folder"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const CliResult r = RunCli({QStringLiteral("open"), QStringLiteral("lumo://Fldr/Inst/") + empty}, env);
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString() << r.Out.toStdString();
    EXPECT_EQ(InstallRig::FilesBelow(prefix.GameFolders().Documents + QStringLiteral("Mods")),
              QStringList{QStringLiteral("Resource.cfg")});
    EXPECT_FALSE(QFileInfo::exists(Work(QStringLiteral("temp/0000"))));
}

} // namespace
