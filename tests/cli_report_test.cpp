// tarnwick-cli report, run as a user would run it.
#include "ArchiveBuilder.h"
#include "CliRunner.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace ResourceType;

class CliReport : public ::testing::Test {
protected:
    void SetUp() override {
        Env.insert(QStringLiteral("XDG_DATA_HOME"), Home.path());
        ASSERT_TRUE(WriteFile(Dir.filePath(QStringLiteral("chair.package")),
                              BuildPackage({{OBJD, 0, 5, BuildObjectDefinition({})},
                                            {ObjectThumbLarge, 0, 5, BuildPng(8, 8, 2)}})));
    }

    QTemporaryDir Home;
    QTemporaryDir Dir;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
};

TEST_F(CliReport, WritesTheReportCopiesItAndPrintsTheLog) {
    const QString out = Dir.filePath(QStringLiteral("out/report"));
    const CliResult r = RunCli({QStringLiteral("report"), Dir.filePath(QStringLiteral("chair.package")),
                                QStringLiteral("--out"), out},
                               Env);
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QString report = QString::fromUtf8(ReadFile(out + QStringLiteral("/report.htm")));
    EXPECT_TRUE(report.contains(QStringLiteral("<h1 class=\"file-name\">chair.package</h1>")));
    EXPECT_TRUE(report.contains(QStringLiteral("src=\"0580A2B6-00000000-0000000000000005.png\"")));
    EXPECT_EQ(ReadFile(out + QStringLiteral("/0580A2B6-00000000-0000000000000005.png")), BuildPng(8, 8, 2));
    EXPECT_TRUE(QFile::exists(Home.filePath(QStringLiteral("Brackwater/Tarnwick/report/report.htm"))));
    const QList<QByteArray> lines = r.Out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3) << r.Out.toStdString();
    EXPECT_TRUE(lines[0].contains(Dir.filePath(QStringLiteral("chair.package")).toUtf8()));
    EXPECT_FALSE(r.Out.contains('<'));
}

TEST_F(CliReport, ListsAFolderWhenAskedTo) {
    const CliResult plain = RunCli({QStringLiteral("report"), Dir.path()}, Env);
    ASSERT_EQ(plain.ExitCode, 0) << plain.Err.toStdString();
    const QString page =
        QString::fromUtf8(ReadFile(Home.filePath(QStringLiteral("Brackwater/Tarnwick/report/report.htm"))));
    EXPECT_FALSE(page.contains(QStringLiteral("chair.package</h2>")));
    const CliResult listed =
        RunCli({QStringLiteral("report"), Dir.path(), QStringLiteral("--show-folder")}, Env);
    ASSERT_EQ(listed.ExitCode, 0) << listed.Err.toStdString();
    const QString list =
        QString::fromUtf8(ReadFile(Home.filePath(QStringLiteral("Brackwater/Tarnwick/report/report.htm"))));
    EXPECT_TRUE(list.contains(QStringLiteral("chair.package</h2>"))) << list.toStdString();
}

TEST_F(CliReport, LeavesNoUnpackedArchiveBehind) {
    const QString archive = Dir.filePath(QStringLiteral("cc.zip"));
    ASSERT_EQ(WriteArchive(archive, ArchiveKind::Zip,
                           {{QStringLiteral("Mods/chair.package"),
                             ReadFile(Dir.filePath(QStringLiteral("chair.package"))),
                             ArchiveEntryFixture::File,
                             {}},
                            {QStringLiteral("chair.package"),
                             ReadFile(Dir.filePath(QStringLiteral("chair.package"))),
                             ArchiveEntryFixture::File,
                             {}}}),
              QString());
    const CliResult r = RunCli({QStringLiteral("report"), archive}, Env);
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QString page =
        QString::fromUtf8(ReadFile(Home.filePath(QStringLiteral("Brackwater/Tarnwick/report/report.htm"))));
    EXPECT_TRUE(page.contains(QStringLiteral("chair.package"))) << page.toStdString();
    const QDir temp(Home.filePath(QStringLiteral("Brackwater/Tarnwick/temp")));
    EXPECT_TRUE(temp.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        << temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

// A relative "--out" is taken from the folder the command runs in.
TEST_F(CliReport, ARelativeOutFolderIsTakenFromTheCurrentFolder) {
    const CliResult r = RunCli({QStringLiteral("report"), Dir.filePath(QStringLiteral("chair.package")),
                                QStringLiteral("--out"), QStringLiteral("copies/chair")},
                               Env, Dir.path());
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    EXPECT_TRUE(ReadFile(Dir.filePath(QStringLiteral("copies/chair/report.htm"))).contains("chair.package"));
    EXPECT_FALSE(QFileInfo::exists(Home.filePath(QStringLiteral("Brackwater/Tarnwick/copies"))));
}

// A named pipe named like a package, a bundle or an archive is not opened: the report
// shows the error at once instead of waiting for a writer.
TEST_F(CliReport, ANamedPipeIsNotOpened) {
    for (const QString& name :
         {QStringLiteral("pipe.package"), QStringLiteral("pipe.sims3pack"), QStringLiteral("pipe.zip")}) {
        SCOPED_TRACE(name.toStdString());
        const QString pipe = Dir.filePath(name);
        ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const CliResult r = RunCli({QStringLiteral("report"), pipe}, Env, {}, 20000);
        EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
        EXPECT_TRUE(r.Out.contains("EFOpenError") || r.Out.contains("EArchiveError")) << r.Out.toStdString();
    }
}

// A file the report cannot read leaves an error line in the log, and the command says so
// with its exit code; the page is still written.
TEST_F(CliReport, ExitsWithOneWhenTheLogHoldsAnError) {
    struct Case {
        const char* Name;
        QByteArray Bytes;
        const char* Error;
    };
    const Case cases[] = {
        {"cut.package", BuildPackage({{OBJD, 0, 5, BuildObjectDefinition({})}}).left(120), "EReadError"},
        {"broken.sims3pack", QByteArray("not a bundle"), "EReadError"},
        {"broken.zip", QByteArray("PK\x03\x04 not a zip"), "EArchiveError"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const QString file = Dir.filePath(QString::fromLatin1(test.Name));
        ASSERT_TRUE(WriteFile(file, test.Bytes));
        const CliResult r = RunCli({QStringLiteral("report"), file}, Env);
        EXPECT_EQ(r.ExitCode, 1) << r.Out.toStdString();
        EXPECT_TRUE(r.Out.contains(test.Error)) << r.Out.toStdString();
        EXPECT_TRUE(QFile::exists(Home.filePath(QStringLiteral("Brackwater/Tarnwick/report/report.htm"))));
    }
}

TEST_F(CliReport, WithoutAPathItShowsItsUsage) {
    const CliResult r = RunCli({QStringLiteral("report")}, Env);
    EXPECT_EQ(r.ExitCode, 2);
    EXPECT_TRUE(r.Err.contains(QStringLiteral("report PATH [--out DIR] [--show-folder]")));
}

} // namespace
