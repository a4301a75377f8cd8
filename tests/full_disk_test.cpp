// A real small file system that fills up: a 1200 KiB tmpfs mounted by the test (room for the
// shipped working folder once the filler is gone). It needs the superuser; the tests are
// skipped otherwise or when the mount is refused.
#include "platform/ProcessUser.h"

#include "BundleBuilder.h"
#include "CliRunner.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <set>

#include <gtest/gtest.h>
#include <sys/mount.h>

namespace {

const QString NoSpace = QStringLiteral("No space left on device");

// Packages of 1 to 16 KiB, each of its own content.
QByteArray SizedPackage(int index) {
    QByteArray data(1024 + (index * 2477) % (15 * 1024), Qt::Uninitialized);
    quint32 x = 2166136261u ^ quint32(index);
    for (char& c : data) {
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    return BuildPackage({{0x0333406C, 0, quint64(index) + 1, data}});
}

// Every file below the folder with its bytes, hidden files included.
std::map<QString, QByteArray> FilesWithBytes(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] = ReadFile(path);
    }
    return files;
}

class FullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        if (!RunningAsRoot())
            GTEST_SKIP() << "mounting a small file system needs the superuser";
        Disk = Dir.filePath(QStringLiteral("disk"));
        QDir().mkpath(Disk);
        if (::mount("tmpfs", QFile::encodeName(Disk).constData(), "tmpfs", 0, "size=1200k") != 0)
            GTEST_SKIP() << "the system refused to mount a tmpfs";
        Mounted = true;
    }
    void TearDown() override {
        if (Mounted)
            ::umount2(QFile::encodeName(Disk).constData(), MNT_DETACH);
    }

    CliResult Cli(const QStringList& args, const QString& dataHome = {}) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        if (!dataHome.isEmpty())
            env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        return RunCli(args, env);
    }
    static QString Output(const CliResult& r) { return QString::fromUtf8(r.Out) + r.Err; }

    // Takes the rest of the disk's space.
    void Fill() const {
        QFile filler(Disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered));
        const QByteArray block(1024, 'f');
        while (filler.write(block) == block.size()) {
        }
    }

    QTemporaryDir Dir;
    TempWorkFolder Work;
    QString Disk;
    bool Mounted = false;
};

TEST_F(FullDisk, InstallingMorePackagesThanFitCountsOnlyWholeOnesAndReportsTheRest) {
    const QString source = Dir.filePath(QStringLiteral("cc"));
    QDir().mkpath(source);
    std::set<QByteArray> packages;
    for (int i = 0; i < 200; ++i) {
        const QByteArray package = SizedPackage(i);
        packages.insert(package);
        ASSERT_TRUE(WriteFile(source + QStringLiteral("/p%1.package").arg(i), package));
    }
    const QStringList install{QStringLiteral("install"), source,
                              QStringLiteral("--mods"),  Disk,
                              QStringLiteral("--rules"), QStringLiteral("off")};
    const CliResult first = Cli(install);
    EXPECT_EQ(first.ExitCode, 1) << Output(first).toStdString();
    EXPECT_TRUE(Output(first).contains(NoSpace)) << Output(first).toStdString();
    EXPECT_TRUE(Output(first).contains(Disk + QStringLiteral("/LUMO/"))) << Output(first).toStdString();

    const std::map<QString, QByteArray> installed = FilesWithBytes(Disk);
    EXPECT_GT(installed.size(), 0u);
    EXPECT_LT(installed.size(), packages.size());
    for (const auto& [name, bytes] : installed) {
        EXPECT_TRUE(packages.count(bytes)) << name.toStdString() << " holds " << bytes.size() << " bytes";
        EXPECT_EQ(name, QStringLiteral("LUMO/") + HashName(bytes) + QStringLiteral(".package"));
    }

    // Again on the full disk: what is installed stays whole.
    const CliResult again = Cli(install);
    EXPECT_EQ(again.ExitCode, 1);
    EXPECT_EQ(FilesWithBytes(Disk), installed);

    // The journal counts the files written, not those that failed, and undo takes them back.
    const QStringList list = QString::fromUtf8(Cli({QStringLiteral("undo"), QStringLiteral("--list")}).Out)
                                 .split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(list.size(), 1) << list.join(u'\n').toStdString();
    EXPECT_EQ(list[0].section(u'\t', 3, 3), QString::number(installed.size())) << list[0].toStdString();
    ASSERT_EQ(Cli({QStringLiteral("undo")}).ExitCode, 0);
    EXPECT_TRUE(FilesWithBytes(Disk).empty());
}

// An undo that needs room the disk no longer has (it puts back packages uninstalled from it)
// stops part-way: it is listed as unfinished, a second undo names what stops it and not a
// changed file, and once there is room it is finished and every package is back.
TEST_F(FullDisk, AnUndoThatRanOutOfRoomIsListedAndFinishedOnceThereIsRoom) {
    const QString source = Dir.filePath(QStringLiteral("cc"));
    QDir().mkpath(source);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(WriteFile(source + QStringLiteral("/p%1.package").arg(i), SizedPackage(i + 40)));
    const QStringList where{QStringLiteral("--mods"), Disk, QStringLiteral("--rules"), QStringLiteral("off")};
    ASSERT_EQ(Cli(QStringList{QStringLiteral("install"), source} + where).ExitCode, 0);
    const std::map<QString, QByteArray> installed = FilesWithBytes(Disk);
    ASSERT_EQ(installed.size(), 12u);
    ASSERT_EQ(Cli(QStringList{QStringLiteral("uninstall"), source} + where).ExitCode, 0);
    ASSERT_TRUE(FilesWithBytes(Disk).empty());
    Fill();

    const CliResult stopped = Cli({QStringLiteral("undo")});
    EXPECT_EQ(stopped.ExitCode, 1);
    EXPECT_TRUE(stopped.Err.contains(NoSpace)) << stopped.Err.toStdString();
    const CliResult list = Cli({QStringLiteral("undo"), QStringLiteral("--list")});
    const QStringList rows = QString::fromUtf8(list.Out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 2) << list.Out.toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("\tuninstall\t")) &&
                rows[0].endsWith(QStringLiteral("\tunfinished")))
        << rows[0].toStdString();
    EXPECT_TRUE(list.Err.contains(NoSpace)) << list.Err.toStdString();
    const CliResult again = Cli({QStringLiteral("undo")});
    EXPECT_EQ(again.ExitCode, 1);
    EXPECT_TRUE(again.Err.contains(NoSpace) && !again.Err.contains(QStringLiteral("EJournalChangedFile")))
        << again.Err.toStdString();

    ASSERT_TRUE(QFile::remove(Disk + QStringLiteral("/filler")));
    const CliResult finished = Cli({QStringLiteral("undo"), QStringLiteral("--list")});
    EXPECT_TRUE(finished.Err.contains(QStringLiteral("was finished"))) << finished.Err.toStdString();
    EXPECT_EQ(QString::fromUtf8(finished.Out).split(u'\n', Qt::SkipEmptyParts).size(), 1);
    EXPECT_EQ(FilesWithBytes(Disk), installed);
}

TEST_F(FullDisk, DataAndExtractOnAFullDiskFailAndWriteNothing) {
    const QByteArray package = SizedPackage(7);
    const QString file = Dir.filePath(QStringLiteral("chair.package"));
    ASSERT_TRUE(WriteFile(file, package));
    const QString bundle = Dir.filePath(QStringLiteral("chair.sims3pack"));
    ASSERT_TRUE(WriteFile(
        bundle, BuildBundle(QStringLiteral("Chair"), {}, {{QStringLiteral("chair.package"), package, {}}})));
    ASSERT_TRUE(WriteFile(Disk + QStringLiteral("/kept.bin"), "kept"));
    Fill();

    const QString key = QStringLiteral("0333406C-00000000-0000000000000008");
    for (const QString& out :
         QStringList{Disk + QStringLiteral("/entry.bin"), Disk + QStringLiteral("/kept.bin")}) {
        const CliResult data = Cli({QStringLiteral("data"), file, key, out});
        EXPECT_EQ(data.ExitCode, 1) << Output(data).toStdString();
        EXPECT_TRUE(data.Err.contains(NoSpace) && data.Err.contains(out)) << data.Err.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(Disk + QStringLiteral("/entry.bin")));
    EXPECT_EQ(ReadFile(Disk + QStringLiteral("/kept.bin")), QByteArray("kept"));

    const QString folder = Disk + QStringLiteral("/out");
    const CliResult extract = Cli({QStringLiteral("extract"), bundle, folder});
    EXPECT_EQ(extract.ExitCode, 1) << Output(extract).toStdString();
    EXPECT_TRUE(Output(extract).contains(NoSpace)) << Output(extract).toStdString();
    EXPECT_TRUE(InstallRig::FilesBelow(folder).isEmpty());
}

TEST_F(FullDisk, AFirstStartOnAFullDiskLeavesNoEmptyFileAndALaterOneCompletesTheFolder) {
    const QString package = Dir.filePath(QStringLiteral("chair.package"));
    ASSERT_TRUE(WriteFile(package, SizedPackage(3)));
    const QString home = Disk + QStringLiteral("/home");
    QDir().mkpath(home);
    Fill();

    const CliResult full = Cli({QStringLiteral("report"), package}, home);
    EXPECT_NE(full.ExitCode, 0) << Output(full).toStdString();
    EXPECT_TRUE(full.Err.contains(NoSpace)) << full.Err.toStdString();
    for (const auto& [name, bytes] : FilesWithBytes(home)) {
        EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    }

    ASSERT_TRUE(QFile::remove(Disk + QStringLiteral("/filler")));
    const CliResult later = Cli({QStringLiteral("report"), package}, home);
    EXPECT_EQ(later.ExitCode, 0) << Output(later).toStdString();
    const QString work = home + QStringLiteral("/Brackwater/Tarnwick/");
    const std::map<QString, QByteArray> files = FilesWithBytes(work);
    for (const QString& shipped : {QStringLiteral("data/common.htm"), QStringLiteral("UI/0x00.ini")}) {
        ASSERT_TRUE(files.count(shipped)) << shipped.toStdString();
        EXPECT_EQ(files.at(shipped), ReadFile(QStringLiteral(TARNWICK_SOURCE_DIR "/") + shipped))
            << shipped.toStdString();
    }
    // The start writes the locale into the settings; every shipped line stays.
    const QString config = QStringLiteral("data/config.ini");
    ASSERT_TRUE(files.count(config));
    for (const QByteArray& line : ReadFile(QStringLiteral(TARNWICK_SOURCE_DIR "/") + config).split('\n'))
        EXPECT_TRUE(files.at(config).contains(line.trimmed())) << line.toStdString();
    EXPECT_TRUE(files.at(config).contains("\nLocale=0x")) << files.at(config).toStdString();
}

} // namespace
