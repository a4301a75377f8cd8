// tarnwick-cli's package commands, run as a user would run them.
#include "base/Format.h"
#include "dbpf/ContentHash.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/PackageFile.h"

#include "CliRunner.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

class CliPackage : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(FDir.isValid());
        FFile = FDir.filePath(QStringLiteral("two.package"));
        std::vector<FixtureEntry> entries = {
            {0x0580A2B5, 0x00000001, 0x00000000000000FFull, QByteArray(500, 'p'), true},
            {0x034AEECB, 0, 0xABCDEF0012345678ull, QByteArray("raw"), false, false, 7},
            {0x034AEECB, 0, 0x1ull, QByteArray("gone"), false, true},
        };
        ASSERT_TRUE(WriteFile(FFile, BuildPackage(entries)));
    }
    QTemporaryDir FDir;
    QString FFile;
};

TEST_F(CliPackage, ListsEntriesInIndexOrder) {
    const CliResult r = RunCli({QStringLiteral("entries"), FFile});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QList<QByteArray> lines = r.Out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QList<QByteArray> first = lines[0].split(' ');
    ASSERT_EQ(first.size(), 6);
    EXPECT_EQ(first[0], QByteArray("0580A2B5-00000001-00000000000000FF"));
    EXPECT_EQ(first[1], QByteArray("96"));
    EXPECT_EQ(first[3], QByteArray("500"));
    EXPECT_EQ(first[4], QByteArray("65535"));
    EXPECT_EQ(first[5], QByteArray("1"));
    const QByteArray secondOffset = QByteArray::number(96 + first[2].toInt());
    EXPECT_EQ(lines[1], "034AEECB-00000000-ABCDEF0012345678 " + secondOffset + " 3 3 0 7");
    EXPECT_TRUE(lines[2].endsWith(" deleted")) << lines[2].toStdString();
}

TEST_F(CliPackage, HashIsSixteenUpperCaseDigits) {
    const CliResult r = RunCli({QStringLiteral("hash"), FFile});
    ASSERT_EQ(r.ExitCode, 0);
    const QByteArray hash = r.Out.trimmed();
    EXPECT_EQ(hash.size(), 16);
    EXPECT_EQ(hash, hash.toUpper());
    bool ok = false;
    hash.toULongLong(&ok, 16);
    EXPECT_TRUE(ok);
}

TEST_F(CliPackage, WritesTheUncompressedData) {
    const CliResult toStdout =
        RunCli({QStringLiteral("data"), FFile, QStringLiteral("0580a2b5-00000001-00000000000000ff")});
    ASSERT_EQ(toStdout.ExitCode, 0);
    EXPECT_EQ(toStdout.Out, QByteArray(500, 'p'));
    const QString out = FDir.filePath(QStringLiteral("out.bin"));
    EXPECT_EQ(
        RunCli({QStringLiteral("data"), FFile, QStringLiteral("034AEECB-00000000-ABCDEF0012345678"), out})
            .ExitCode,
        0);
    EXPECT_EQ(ReadFile(out), QByteArray("raw"));
    EXPECT_EQ(RunCli({QStringLiteral("data"), FFile, QStringLiteral("034AEECB-00000000-0000000000000001")})
                  .ExitCode,
              1);
}

TEST_F(CliPackage, FailuresPrintTheClassAndMessage) {
    QByteArray bytes = ReadFile(FFile);
    bytes[4] = 1;
    const QString bad = FDir.filePath(QStringLiteral("v1.package"));
    ASSERT_TRUE(WriteFile(bad, bytes));
    const CliResult r = RunCli({QStringLiteral("entries"), bad});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err.trimmed(), QStringLiteral("EDBPF2HeaderError: Неверная версия заголовка файла"));
    const CliResult missing = RunCli({QStringLiteral("hash"), FDir.filePath(QStringLiteral("none.package"))});
    EXPECT_EQ(missing.ExitCode, 1);
    EXPECT_TRUE(missing.Err.startsWith(QStringLiteral("EFOpenError: "))) << missing.Err.toStdString();
}

// A package at the front of a file grown with a hole to size bytes.
QString SparsePackage(const QTemporaryDir& dir, const QString& name, const QByteArray& head, qint64 size) {
    const QString fileName = dir.filePath(name);
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(head), head.size());
    EXPECT_TRUE(file.resize(size));
    return fileName;
}

TEST(CliLargeFiles, ListAndHashAPackageLargerThanMemoryWithoutReadingItWhole) {
    QTemporaryDir dir;
    const QByteArray head = BuildPackage({{0x034AEECB, 0, 1, QByteArray("data")}}, {0, 2, false});
    const qint64 fiveGiB = qint64(5) << 30;
    const CliResult entries =
        RunCli({QStringLiteral("entries"), SparsePackage(dir, QStringLiteral("big.package"), head, fiveGiB)});
    ASSERT_EQ(entries.ExitCode, 0) << entries.Err.toStdString();
    EXPECT_TRUE(entries.Out.startsWith("034AEECB-00000000-0000000000000001 ")) << entries.Out.toStdString();

    // The hash of the zeros after the package is the prime's power: xor with 0 changes nothing.
    const qint64 size = PackagePreloadLimit + 4096;
    quint64 expected = HashBytes(head.constData() + 96, head.size() - 96);
    quint64 power = FNVPrime;
    for (qint64 zeros = size - head.size(); zeros > 0; zeros >>= 1) {
        if (zeros & 1)
            expected *= power;
        power *= power;
    }
    const CliResult hash =
        RunCli({QStringLiteral("hash"), SparsePackage(dir, QStringLiteral("hash.package"), head, size)});
    ASSERT_EQ(hash.ExitCode, 0) << hash.Err.toStdString();
    EXPECT_EQ(hash.Out.trimmed(), QByteArray::number(expected, 16).rightJustified(16, '0').toUpper());
}

// A package whose one uncompressed entry, key 034AEECB-00000000-0000000000000001, is the
// size bytes after the header: the package's own bytes, then a hole.
QString PackageOfOneEntry(const QTemporaryDir& dir, const QString& name, quint32 size) {
    QByteArray head = BuildPackage({{0x034AEECB, 0, 1, QByteArray("data")}});
    quint32 index = 0;
    std::memcpy(&index, head.constData() + 64, 4);
    std::memcpy(head.data() + index + 4 + 20, &size, 4);
    std::memcpy(head.data() + index + 4 + 24, &size, 4);
    return SparsePackage(dir, name, head, 96 + qint64(size));
}

// Runs in a working folder of its own whose settings give the limit, in MiB, when not empty.
CliResult RunWithLimitSetting(const QTemporaryDir& home, const QStringList& args, const QByteArray& limit) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    if (!limit.isEmpty()) {
        QDir().mkpath(home.filePath(QStringLiteral("Brackwater/Tarnwick/data")));
        EXPECT_TRUE(WriteFile(home.filePath(QStringLiteral("Brackwater/Tarnwick/data/config.ini")),
                              "[Common]\r\nEntrySizeLimit=" + limit + "\r\n"));
    }
    return RunCli(args, env);
}

TEST(CliLargeFiles, DataOverTheEntrySizeLimitIsRefusedAndDataUnderItIsStreamed) {
    QTemporaryDir dir;
    QTemporaryDir home;
    const QString key = QStringLiteral("034AEECB-00000000-0000000000000001");
    const QString huge = PackageOfOneEntry(dir, QStringLiteral("huge.package"), 300u << 20);
    const QString small = PackageOfOneEntry(dir, QStringLiteral("small.package"), 3u << 20);
    const QString out = dir.filePath(QStringLiteral("out.bin"));
    const auto refused = [&](quint32 size, quint64 limit) {
        return Format(QStringLiteral("EDBPF2EntryTooLargeError: ") + rsEntryTooLarge(),
                      {key, QString::number(size), QString::number(limit)});
    };
    const struct {
        const char* Name;
        QStringList Args;
        QByteArray Setting;
        int ExitCode;
        QString Err;
    } cases[] = {
        {"default limit", {QStringLiteral("data"), huge, key, out}, {}, 1, refused(300u << 20, 256u << 20)},
        {"setting", {QStringLiteral("data"), small, key, out}, "2", 1, refused(3u << 20, 2u << 20)},
        {"option over the setting",
         {QStringLiteral("data"), small, key, QStringLiteral("--limit"), QStringLiteral("1"), out},
         "8",
         1,
         refused(3u << 20, 1u << 20)},
        {"option raising the limit",
         {QStringLiteral("data"), small, key, QStringLiteral("--limit"), QStringLiteral("3"), out},
         "2",
         0,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(out);
        const CliResult r = RunWithLimitSetting(home, c.Args, c.Setting);
        EXPECT_EQ(r.ExitCode, c.ExitCode);
        EXPECT_EQ(r.Err.trimmed(), c.Err);
        // A refused entry leaves no output file behind.
        EXPECT_EQ(QFile::exists(out), c.ExitCode == 0);
    }
    const QByteArray written = ReadFile(out);
    ASSERT_EQ(written.size(), 3 << 20);
    EXPECT_EQ(written.left(4), QByteArray("data"));
    EXPECT_EQ(written.mid(1 << 20, 16), QByteArray(16, '\0'));

    const CliResult bad =
        RunCli({QStringLiteral("data"), small, key, QStringLiteral("--limit"), QStringLiteral("0")});
    EXPECT_EQ(bad.ExitCode, 2);
    EXPECT_TRUE(bad.Err.contains(QStringLiteral("--limit takes a positive number of MiB")))
        << bad.Err.toStdString();
}

TEST(CliLargeFiles, ACompressedEntryExpandingOverTheLimitIsRefused) {
    // 4 MiB of one byte packs into a few kilobytes of RefPack.
    QTemporaryDir dir;
    QTemporaryDir home;
    const QString file = dir.filePath(QStringLiteral("bomb.package"));
    const QByteArray data(4 << 20, 'b');
    const QByteArray bytes = BuildPackage({{0x034AEECB, 0, 1, data, true}});
    ASSERT_LT(bytes.size(), 256 << 10);
    ASSERT_TRUE(WriteFile(file, bytes));
    const QString key = QStringLiteral("034AEECB-00000000-0000000000000001");
    const CliResult refused = RunWithLimitSetting(home, {QStringLiteral("data"), file, key}, "3");
    EXPECT_EQ(refused.ExitCode, 1);
    EXPECT_EQ(refused.Out, QByteArray());
    EXPECT_EQ(refused.Err.trimmed(), Format(QStringLiteral("EDBPF2EntryTooLargeError: ") + rsEntryTooLarge(),
                                            {key, QString::number(4 << 20), QString::number(3 << 20)}));
    const CliResult read = RunWithLimitSetting(home, {QStringLiteral("data"), file, key}, "4");
    EXPECT_EQ(read.ExitCode, 0) << read.Err.toStdString();
    EXPECT_EQ(read.Out, data);
}

TEST(CliLargeFiles, AFileThatIsNoPackageIsRefusedByItsHeader) {
    QTemporaryDir dir;
    const QString other =
        SparsePackage(dir, QStringLiteral("video.package"), QByteArray("RIFF"), qint64(5) << 30);
    for (const char* command : {"entries", "hash"}) {
        const CliResult r = RunCli({QString::fromLatin1(command), other});
        EXPECT_EQ(r.ExitCode, 1) << command;
        EXPECT_EQ(r.Err.trimmed(), QStringLiteral("EDBPF2HeaderError: Неверный заголовок файла")) << command;
    }
}

// The sanitizers' allocator ends the program instead of raising std::bad_alloc, so this
// runs in builds without them.
#if !defined(__SANITIZE_ADDRESS__)
TEST(CliLargeFiles, RunningOutOfMemoryIsAnErrorLineAndExitCode1) {
    // An entry that claims 2000 MB of compressed data, in a process limited to 1 GiB.
    QTemporaryDir dir;
    QByteArray bytes = BuildPackage({{0x034AEECB, 0, 1, QByteArray(8 << 20, 'x')}}, {0, 2, false});
    const qsizetype entry = 96 + 4;
    const quint32 dataSize = 2000u << 20;
    std::memcpy(bytes.data() + entry + 24, &dataSize, 4);
    bytes[entry + 28] = char(0xFF);
    bytes[entry + 29] = char(0xFF);
    const QString file = dir.filePath(QStringLiteral("claims.package"));
    ASSERT_TRUE(WriteFile(file, bytes));
    QProcess process;
    process.setChildProcessModifier([] {
        const rlimit limit{rlim_t(1) << 30, rlim_t(1) << 30};
        setrlimit(RLIMIT_AS, &limit);
    });
    process.start(QStringLiteral(TARNWICK_CLI),
                  {QStringLiteral("data"), file, QStringLiteral("034AEECB-00000000-0000000000000001"),
                   QStringLiteral("--limit"), QStringLiteral("4000")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).trimmed(),
              QStringLiteral("EOutOfMemory: Out of memory"));
}
#endif

// Runs in a working folder of their own, for the commands that use one.
class CliUsage : public ::testing::Test {
protected:
    void SetUp() override { Env.insert(QStringLiteral("XDG_DATA_HOME"), Home.path()); }
    CliResult Cli(const QStringList& args) const { return RunCli(args, Env); }
    // The lines "  tarnwick-cli COMMAND ..." of the list of commands.
    static QStringList CommandLines(const QString& list) {
        QStringList lines = list.split(u'\n', Qt::SkipEmptyParts);
        EXPECT_EQ(lines.value(0), QStringLiteral("usage:"));
        return lines.mid(1);
    }

    QTemporaryDir Home;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
};

TEST_F(CliUsage, HelpAndVersionGoToStandardOutput) {
    const CliResult version = Cli({QStringLiteral("--version")});
    EXPECT_EQ(version.ExitCode, 0);
    EXPECT_EQ(version.Out, QByteArray("tarnwick-cli " TARNWICK_VERSION "\n"));
    EXPECT_TRUE(version.Err.isEmpty());

    const CliResult help = Cli({QStringLiteral("--help")});
    EXPECT_EQ(help.ExitCode, 0);
    EXPECT_TRUE(help.Err.isEmpty());
    const CliResult none = Cli({});
    EXPECT_EQ(none.ExitCode, 2);
    EXPECT_TRUE(none.Out.isEmpty());
    EXPECT_EQ(none.Err, QString::fromUtf8(help.Out));

    // Each command's help starts with its line of the list and names its arguments and options;
    // an option's value name ("N]", "DIR]") is no word of its own there.
    const QStringList commands = CommandLines(QString::fromUtf8(help.Out));
    ASSERT_FALSE(commands.isEmpty());
    for (const QString& line : commands) {
        SCOPED_TRACE(line.toStdString());
        const QStringList words = line.trimmed().split(u' ');
        ASSERT_EQ(words.value(0), QStringLiteral("tarnwick-cli"));
        for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const CliResult r = Cli({words[1], option});
            EXPECT_EQ(r.ExitCode, 0);
            EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
            const QString text = QString::fromUtf8(r.Out);
            EXPECT_TRUE(text.startsWith(QStringLiteral("usage: ") + line.trimmed() + u'\n'))
                << text.toStdString();
            for (QString word : words.mid(2)) {
                if (word.endsWith(u']') && !word.startsWith(u'['))
                    continue;
                word.remove(u'[').remove(u']');
                EXPECT_TRUE(text.contains(QStringLiteral("\n  ") + word + u' ')) << word.toStdString();
            }
            EXPECT_TRUE(text.contains(QStringLiteral("\n  -h, --help ")));
        }
    }
}

TEST_F(CliUsage, WrongUseGivesTheMessageAndTheUsageWithExitCode2) {
    struct Case {
        QStringList Args;
        const char* Err;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("nosuch")}, "unknown command: nosuch\nusage:\n"},
        {{QStringLiteral("--bogus"), QStringLiteral("entries")}, "unknown command: --bogus\nusage:\n"},
        {{QStringLiteral("entries"), QStringLiteral("a"), QStringLiteral("b")},
         "unexpected argument b\nusage: tarnwick-cli entries FILE\n"},
        {{QStringLiteral("data"), QStringLiteral("a")},
         "missing TGINAME\nusage: tarnwick-cli data FILE TGINAME [OUT] [--limit MIB]\n"},
        {{QStringLiteral("string"), QStringLiteral("a"), QStringLiteral("--locale"), QStringLiteral("0")},
         "missing KEY\nusage: tarnwick-cli string FILE KEY [--locale N]\n"},
        {{QStringLiteral("string"), QStringLiteral("a"), QStringLiteral("AA"), QStringLiteral("--locale")},
         "Missing value after '--locale'.\nusage: tarnwick-cli string FILE KEY [--locale N]\n"},
        {{QStringLiteral("report"), QStringLiteral("a"), QStringLiteral("--show-folder=1")},
         "Unexpected value after '--show-folder'.\nusage: tarnwick-cli report PATH [--out DIR] "
         "[--show-folder]\n"},
        {{QStringLiteral("folders"), QStringLiteral("--version")},
         "unexpected argument --version\nusage: tarnwick-cli folders [--explain]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Args.join(u' ').toStdString());
        const CliResult r = Cli(c.Args);
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
        EXPECT_TRUE(r.Err.startsWith(QString::fromUtf8(c.Err))) << r.Err.toStdString();
    }
}

TEST(CliFolders, ReportsTheFoldersOfTheWinePrefix) {
    QTemporaryDir home;
    const QString prefix = home.filePath(QStringLiteral("prefix"));
    const QString game = prefix + QStringLiteral("/drive_c/Program Files/EA/The Sims 3");
    const QString docs =
        prefix + QStringLiteral("/drive_c/users/player/Documents/Electronic Arts/The Sims 3");
    ASSERT_TRUE(QDir().mkpath(game));
    ASSERT_TRUE(QDir().mkpath(docs));
    ASSERT_TRUE(WriteFile(prefix + QStringLiteral("/system.reg"),
                          "WINE REGISTRY Version 2\n#arch=win32\n\n[Software\\\\Sims\\\\The Sims 3] 1\n"
                          "\"Install Dir\"=\"C:\\\\Program Files\\\\EA\\\\The Sims 3\"\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WINEPREFIX"), prefix);
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("USER"), QStringLiteral("player"));
    const CliResult r = RunCli({QStringLiteral("folders")}, env);
    ASSERT_EQ(r.ExitCode, 0);
    const QStringList lines = QString::fromUtf8(r.Out).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QString(QStringLiteral("user folder: ") + docs + u'/'));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("install folder: /"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("/The Sims 3/"))) << lines[1].toStdString();
    EXPECT_EQ(lines[2], QString(QStringLiteral("wine prefix: ") + prefix + u'/'));
    EXPECT_EQ(lines[3], QStringLiteral("game version: (not found)"));
    EXPECT_EQ(lines[4], QStringLiteral("packs: (none)"));

    env.insert(QStringLiteral("WINEPREFIX"), home.filePath(QStringLiteral("missing")));
    const CliResult none = RunCli({QStringLiteral("folders")}, env);
    EXPECT_TRUE(none.Out.contains("install folder: (not found)")) << none.Out.toStdString();
    EXPECT_TRUE(none.Out.contains("wine prefix: (not found)")) << none.Out.toStdString();
}

} // namespace
