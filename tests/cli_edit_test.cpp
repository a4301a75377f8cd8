// tarnwick-cli edit: the CAS part flags of many packages at once, run as a user would.
#include "resources/CasPart.h"
#include "settings/WorkFolder.h"

#include "CliRunner.h"
#include "EditorRig.h"
#include "InstallRig.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"
#include "TempWorkFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <csignal>
#include <cstring>

namespace {

constexpr quint32 CaspType = TDBPF2CASP::ResourceType;
constexpr quint32 TextType = 0x0333406C;
constexpr quint32 ImageType = 0x00B2D882;

const TCasPartFlags Start{3, 0x5, 0x00002078, 0x80000001};

CaspFixture Casp(quint32 instance = 1) {
    CaspFixture casp;
    casp.PartName = QStringLiteral("afTattoo%1").arg(instance);
    casp.PartType = Start.PartType;
    casp.TypeFlags = Start.TypeFlags;
    casp.AgeGenderFlags = Start.AgeGenderFlags;
    casp.CategoryFlags = Start.CategoryFlags;
    casp.Tail = QByteArray(300, 'T');
    return casp;
}

// The values as the command prints them, written here on their own.
QString Text(const TCasPartFlags& f) {
    return QString::asprintf("%u 0x%08X 0x%08X 0x%08X", f.PartType, f.TypeFlags, f.AgeGenderFlags,
                             f.CategoryFlags);
}

QStringList Words(const std::vector<const char*>& words) {
    QStringList list;
    for (const char* word : words)
        list << QString::fromUtf8(word);
    return list;
}

QStringList Lines(const CliResult& r) {
    return QString::fromUtf8(r.Out).split(u'\n', Qt::SkipEmptyParts);
}

// The words of a package's one CAS part, read back through the editor.
TCasPartFlags ReadBack(const QString& path) {
    EditorRig rig;
    EXPECT_TRUE(rig.Editor.Load(path)) << path.toStdString();
    const TCasPartFlags flags = rig.Editor.Loaded();
    rig.Editor.Cancel();
    return flags;
}

// The bytes of every file in a folder, by name.
std::map<QString, QByteArray> Snapshot(const QString& folder) {
    std::map<QString, QByteArray> files;
    const QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files[name] = ReadFile(dir.filePath(name));
    return files;
}

class CliEdit : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Dir.isValid()); }

    // A package of a compressed text, the compressed CAS part and a picture; the CAS part
    // is stored uncompressed once the file is written anew.
    QString OnePart(const QString& name, const QString& folder = {}) {
        return Write(name,
                     {{TextType, 1, 0x10, QByteArray(400, 'x'), true},
                      {CaspType, 0, 0x20, BuildCasPart(Casp()), true},
                      {ImageType, 0, 0x30, QByteArray("not a picture")}},
                     folder);
    }
    QString TwoParts(const QString& name) {
        return Write(name,
                     {{CaspType, 0, 1, BuildCasPart(Casp(1))}, {CaspType, 0, 2, BuildCasPart(Casp(2))}});
    }
    QString Write(const QString& name, const std::vector<FixtureEntry>& entries, const QString& folder = {}) {
        const QString path = QDir(folder.isEmpty() ? Dir.path() : folder).filePath(name);
        EXPECT_TRUE(WriteFile(path, BuildPackage(entries)));
        return path;
    }
    QString Path(const QString& name) const { return Dir.filePath(name); }

    QTemporaryDir Dir;
};

// The copies the program keeps in its working folder (an archive unpacked for its report, its
// own files) are not the player's: each is refused with its line, unchanged, and the journal
// records nothing of them. (The command empties temp/ as it ends.)
TEST_F(CliEdit, FilesInTheWorkingFolderAreRefused) {
    const TempWorkFolder work;
    const QString folder = WorkFolder();
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("temp/0000/a.zip")));
    const QString unpacked =
        OnePart(QStringLiteral("part.package"), folder + QStringLiteral("temp/0000/a.zip"));
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("data")));
    const QString own = OnePart(QStringLiteral("own.package"), folder + QStringLiteral("data"));
    const QString kept = OnePart(QStringLiteral("kept.package"));
    const QByteArray ownBytes = ReadFile(own);

    const CliResult r =
        RunCli({QStringLiteral("edit"), unpacked, own, QStringLiteral("--set"), QStringLiteral("type:9")});
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    const QString refused = QStringLiteral("\tskipped\tthe program's own copy in its working folder");
    EXPECT_EQ(Lines(r), (QStringList{unpacked + refused, own + refused}));
    EXPECT_EQ(ReadFile(own), ownBytes);
    const CliResult list = RunCli({QStringLiteral("undo"), QStringLiteral("--list")});
    EXPECT_FALSE(QString::fromUtf8(list.Out).contains(folder)) << list.Out.toStdString();
    for (const QString& file : InstallRig::FilesBelow(folder + QStringLiteral("journal")))
        EXPECT_FALSE(ReadFile(folder + QStringLiteral("journal/") + file).contains(folder.toUtf8()))
            << file.toStdString();

    // A file the player keeps is edited as before.
    EXPECT_EQ(
        RunCli({QStringLiteral("edit"), kept, QStringLiteral("--set"), QStringLiteral("type:9")}).ExitCode,
        0);
}

TEST_F(CliEdit, EntriesSharingOneBlockOfDataStayOneBlockWhenThePackageIsWritten) {
    // The CAS part, then 200 index entries that all point at the one 64 KiB block of entry 1,
    // and a picture of its own.
    const int shared = 200;
    std::vector<FixtureEntry> entries = {{CaspType, 0, 0x20, BuildCasPart(Casp())},
                                         {TextType, 1, 0, QByteArray(64 << 10, 'x')}};
    for (int i = 1; i < shared; ++i)
        entries.push_back({TextType, 1, quint64(i), QByteArray()});
    entries.push_back({ImageType, 0, 0x30, QByteArray("not a picture")});
    QByteArray bytes = BuildPackage(entries);
    quint32 index = 0;
    std::memcpy(&index, bytes.constData() + 64, 4);
    const qsizetype first = index + 4 + 32;
    for (int i = 1; i < shared; ++i)
        std::memcpy(bytes.data() + first + 32 * i + 16, bytes.constData() + first + 16, 16);
    const QString file = Path(QStringLiteral("shared.package"));
    ASSERT_TRUE(WriteFile(file, bytes));
    const std::vector<ReadEntry> before = ReadEntries(file);
    ASSERT_EQ(before.size(), size_t(shared + 2));

    const CliResult r =
        RunCli({QStringLiteral("edit"), file, QStringLiteral("--set"), QStringLiteral("type:9")});
    ASSERT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    // Written once, the package stays about the size it was.
    EXPECT_LT(QFileInfo(file).size(), bytes.size() + 4096);
    const std::vector<ReadEntry> after = ReadEntries(file);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 1; i < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    TCasPartFlags edited = Start;
    edited.TypeFlags = 0x205;
    EXPECT_EQ(ReadBack(file), edited);
}

TEST_F(CliEdit, EditsEveryFileItCanAndSaysWhyItSkippedTheOthers) {
    const QString first = OnePart(QStringLiteral("first.package"));
    const QString second = OnePart(QStringLiteral("second.package"));
    const QString two = TwoParts(QStringLiteral("two.package"));
    const QString bad = Path(QStringLiteral("bad.package"));
    ASSERT_TRUE(WriteFile(bad, QByteArray(200, 'z')));
    const QString missing = Path(QStringLiteral("missing.package"));
    ASSERT_TRUE(QFile::setPermissions(first, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QFile::Permissions mode = QFile::permissions(first);
    const std::vector<ReadEntry> before = ReadEntries(first);
    const QByteArray twoBytes = ReadFile(two);

    const CliResult r = RunCli({QStringLiteral("edit"), first, bad, two, missing, second,
                                QStringLiteral("--set"), QStringLiteral("type:9")});
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    EXPECT_TRUE(r.Err.isEmpty()) << r.Err.toStdString();
    TCasPartFlags edited = Start;
    edited.TypeFlags = 0x205;
    const QString values = u'\t' + Text(Start) + u'\t' + Text(edited);
    EXPECT_EQ(Lines(r),
              (QStringList{
                  first + values,
                  bad + QStringLiteral("\tskipped\tunreadable: EDBPF2HeaderError: Неверный заголовок файла"),
                  two + QStringLiteral("\tskipped\tnot exactly one CAS part: 2"),
                  missing + QStringLiteral("\tskipped\tmissing"),
                  second + values,
              }));
    EXPECT_EQ(ReadBack(first), edited);
    EXPECT_EQ(ReadBack(second), edited);
    EXPECT_EQ(QFile::permissions(first), mode);
    // Every entry but the CAS part holds what it held.
    const std::vector<ReadEntry> after = ReadEntries(first);
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], before[0]);
    EXPECT_EQ(after[2], before[2]);
    EXPECT_EQ(ReadFile(bad), QByteArray(200, 'z'));
    EXPECT_EQ(ReadFile(two), twoBytes);
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 4);

    // A package that does not hold exactly one CAS part is no failure of the run.
    const CliResult skipOnly =
        RunCli({QStringLiteral("edit"), two, second, QStringLiteral("--set"), QStringLiteral("type:10")});
    EXPECT_EQ(skipOnly.ExitCode, 0) << skipOnly.Err.toStdString();
    EXPECT_EQ(Lines(skipOnly).size(), 2);
}

TEST_F(CliEdit, AppliesWholeWordsThenSetThenClearAndPrintsTheValues) {
    struct Case {
        std::vector<const char*> Args;
        TCasPartFlags Expected;
    };
    const std::vector<Case> cases = {
        {{"--type-flags", "0x1F"}, {3, 0x1F, 0x2078, 0x80000001}},
        {{"--type-flags", "abcdef12", "--set", "age-gender:0"}, {3, 0xABCDEF12, 0x2079, 0x80000001}},
        {{"--age-gender", "FF00"}, {3, 0x5, 0xFF00, 0x80000001}},
        {{"--category", "0X0"}, {3, 0x5, 0x2078, 0}},
        {{"--category", "00000001"}, {3, 0x5, 0x2078, 1}},
        {{"--part-type", "12"}, {12, 0x5, 0x2078, 0x80000001}},
        {{"--part-type", "0x10"}, {16, 0x5, 0x2078, 0x80000001}},
        {{"--part-type", "4294967295"}, {0xFFFFFFFF, 0x5, 0x2078, 0x80000001}},
        {{"--set", "type:31", "--set", "category:1"}, {3, 0x80000005, 0x2078, 0x80000003}},
        {{"--clear", "category:31", "--clear", "type:0", "--clear", "type:1"}, {3, 0x4, 0x2078, 0x1}},
        // Written in the other order on the command line: the whole word, then set, then clear.
        {{"--clear", "type:4", "--set", "type:4", "--type-flags", "0x10"}, {3, 0, 0x2078, 0x80000001}},
        {{"--set", "type:7", "--type-flags", "0x0"}, {3, 0x80, 0x2078, 0x80000001}},
        {{"--type-flags", "1", "--age-gender", "2", "--category", "3", "--part-type", "4"}, {4, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Words(c.Args).join(u' ').toStdString());
        const QString path = OnePart(QStringLiteral("part.package"));
        const CliResult r = RunCli(QStringList{QStringLiteral("edit"), path} + Words(c.Args));
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        EXPECT_EQ(Lines(r), QStringList{path + u'\t' + Text(Start) + u'\t' + Text(c.Expected)});
        EXPECT_EQ(ReadBack(path), c.Expected);
    }
}

TEST_F(CliEdit, ValuesEqualToTheOldOnesLeaveTheFileAlone) {
    const QString path = OnePart(QStringLiteral("part.package"));
    const QByteArray bytes = ReadFile(path);
    for (const QStringList& args : {Words({"--set", "type:0"}), Words({"--clear", "type:1"}),
                                    Words({"--part-type", "3", "--category", "0x80000001"})}) {
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliResult r = RunCli(QStringList{QStringLiteral("edit"), path} + args);
        EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
        EXPECT_EQ(Lines(r), QStringList{path + u'\t' + Text(Start) + u'\t' + Text(Start) +
                                        QStringLiteral("\tunchanged")});
        // Written anew, the CAS part would be stored uncompressed.
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

TEST_F(CliEdit, DryRunPrintsTheNewValuesAndChangesNoByte) {
    const QString first = OnePart(QStringLiteral("first.package"));
    const QString second = OnePart(QStringLiteral("second.package"));
    const QString two = TwoParts(QStringLiteral("two.package"));
    ASSERT_TRUE(QFile::setPermissions(second, QFile::ReadOwner | QFile::WriteOwner));
    const QFile::Permissions mode = QFile::permissions(second);
    const auto before = Snapshot(Dir.path());
    const QStringList edit = {QStringLiteral("edit"),
                              first,
                              second,
                              two,
                              QStringLiteral("--category"),
                              QStringLiteral("0x8"),
                              QStringLiteral("--set"),
                              QStringLiteral("type:9")};

    const CliResult dry = RunCli(edit + QStringList{QStringLiteral("--dry-run")});
    EXPECT_EQ(dry.ExitCode, 0) << dry.Err.toStdString();
    EXPECT_EQ(Snapshot(Dir.path()), before);
    EXPECT_EQ(QFile::permissions(second), mode);

    // The lines are those of the real run.
    const CliResult real = RunCli(edit);
    EXPECT_EQ(real.ExitCode, 0) << real.Err.toStdString();
    EXPECT_EQ(dry.Out, real.Out);
    const TCasPartFlags expected{3, 0x205, 0x2078, 0x8};
    EXPECT_EQ(Lines(dry).first(), first + u'\t' + Text(Start) + u'\t' + Text(expected));
    EXPECT_EQ(ReadBack(second), expected);
    EXPECT_NE(Snapshot(Dir.path()), before);
}

TEST_F(CliEdit, AFileInAReadOnlyFolderFailsAndStaysWhileTheOthersAreWritten) {
    const QString locked = Path(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    const QString kept = OnePart(QStringLiteral("kept.package"), locked);
    const QString first = OnePart(QStringLiteral("first.package"));
    const QString last = OnePart(QStringLiteral("last.package"));
    const QByteArray keptBytes = ReadFile(kept);
    const auto writable = QFile::permissions(locked);
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner));
    QFile probe(QDir(locked).filePath(QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        probe.remove();
        QFile::setPermissions(locked, writable);
        GTEST_SKIP() << "a read-only folder stays writable for this user";
    }

    const CliResult r = RunCli({QStringLiteral("edit"), first, kept, last, QStringLiteral("--age-gender"),
                                QStringLiteral("0x107F")});
    QFile::setPermissions(locked, writable);
    EXPECT_EQ(r.ExitCode, 1);
    const QStringList lines = Lines(r);
    ASSERT_EQ(lines.size(), 3) << r.Out.toStdString();
    EXPECT_TRUE(lines[1].startsWith(kept + QStringLiteral("\tfailed\tEFCreateError: ")))
        << lines[1].toStdString();
    EXPECT_EQ(ReadFile(kept), keptBytes);
    EXPECT_EQ(QDir(locked).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("kept.package")});
    const TCasPartFlags expected{3, 0x5, 0x107F, 0x80000001};
    EXPECT_EQ(lines[0], first + u'\t' + Text(Start) + u'\t' + Text(expected));
    EXPECT_EQ(ReadBack(first), expected);
    EXPECT_EQ(ReadBack(last), expected);
}

TEST_F(CliEdit, AFileThatCannotBeWrittenWholeFailsAndStaysWhileTheOthersAreWritten) {
    // A limit on the size of the files the run writes stands in for a full disk; unlike a
    // read-only folder it holds for every user.
    const qint64 limit = 100000;
    const QString first = OnePart(QStringLiteral("first.package"));
    const QString big = Write(QStringLiteral("big.package"), {{CaspType, 0, 1, BuildCasPart(Casp())},
                                                              {ImageType, 0, 2, QByteArray(3 * limit, 'p')}});
    const QString last = OnePart(QStringLiteral("last.package"));
    const QByteArray bigBytes = ReadFile(big);
    QProcess process;
    process.setChildProcessModifier([] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit size{rlim_t(limit), rlim_t(limit)};
        setrlimit(RLIMIT_FSIZE, &size);
    });
    StartCli(process, {QStringLiteral("edit"), first, big, last, QStringLiteral("--clear"),
                       QStringLiteral("category:31")});
    const CliResult r = FinishCli(process);
    EXPECT_EQ(r.ExitCode, 1) << r.Err.toStdString();
    const QStringList lines = Lines(r);
    ASSERT_EQ(lines.size(), 3) << r.Out.toStdString();
    EXPECT_TRUE(
        lines[1].startsWith(big + QStringLiteral("\tfailed\tEWriteError: Cannot write file \"") + big))
        << lines[1].toStdString();
    EXPECT_EQ(ReadFile(big), bigBytes);
    const TCasPartFlags expected{3, 0x5, 0x2078, 0x1};
    EXPECT_EQ(lines[2], last + u'\t' + Text(Start) + u'\t' + Text(expected));
    EXPECT_EQ(ReadBack(first), expected);
    EXPECT_EQ(ReadBack(last), expected);
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

// Field=value lines of decode.
QString DecodedField(const QString& path, const QString& tgiName, const QString& field) {
    const CliResult r = RunCli({QStringLiteral("decode"), path, tgiName});
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    for (const QString& line : QString::fromUtf8(r.Out).split(u'\n'))
        if (line.startsWith(field + u'='))
            return line.mid(field.size() + 1);
    return {};
}

TEST(CliEditRealPackages, EditedPartsDecodeWithTheNewValuesAndEveryOtherEntryIntact) {
    const QDir real(QStringLiteral(TARNWICK_TESTDATA_DIR "/packages"));
    const QStringList names = real.entryList({QStringLiteral("*.package")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        GTEST_SKIP() << "no real packages in " << TARNWICK_TESTDATA_DIR;
    QTemporaryDir dir;
    QStringList paths;
    std::map<QString, std::vector<ReadEntry>> before;
    for (const QString& name : names) {
        paths << dir.filePath(name);
        ASSERT_TRUE(QFile::copy(real.filePath(name), paths.last())) << name.toStdString();
        before[paths.last()] = ReadEntries(paths.last());
    }
    const CliResult r = RunCli(QStringList{QStringLiteral("edit")} + paths +
                               Words({"--part-type", "7", "--type-flags", "0x12345678", "--age-gender",
                                      "0x0000107F", "--category", "0x208", "--set", "category:31"}));
    EXPECT_EQ(r.ExitCode, 0) << r.Err.toStdString();
    const QStringList lines = Lines(r);
    ASSERT_EQ(lines.size(), paths.size()) << r.Out.toStdString();
    int edited = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        const QString& path = paths[i];
        SCOPED_TRACE(path.toStdString());
        const QStringList fields = lines[i].split(u'\t');
        ASSERT_EQ(fields.size(), 3);
        EXPECT_EQ(fields[0], path);
        const std::vector<ReadEntry>& old = before[path];
        const std::vector<ReadEntry> now = ReadEntries(path);
        const auto part = std::find_if(old.begin(), old.end(),
                                       [](const ReadEntry& e) { return TDBPF2CASP::IsType(e.Type); });
        if (fields[1] == QStringLiteral("skipped")) {
            EXPECT_TRUE(fields[2].startsWith(QStringLiteral("not exactly one CAS part: ")))
                << fields[2].toStdString();
            EXPECT_EQ(now, old);
            continue;
        }
        ASSERT_NE(part, old.end());
        EXPECT_EQ(fields[2], QStringLiteral("7 0x12345678 0x0000107F 0x80000208"));
        const QString tgiName = QString::asprintf("%08X-%08X-%016llX", part->Type, part->Group,
                                                  static_cast<unsigned long long>(part->Instance));
        EXPECT_EQ(DecodedField(path, tgiName, QStringLiteral("FPartType")), QStringLiteral("0x00000007"));
        EXPECT_EQ(DecodedField(path, tgiName, QStringLiteral("FTypeFlags")), QStringLiteral("0x12345678"));
        EXPECT_EQ(DecodedField(path, tgiName, QStringLiteral("FAgeGenderFlags")),
                  QStringLiteral("0x0000107F"));
        EXPECT_EQ(DecodedField(path, tgiName, QStringLiteral("FCategoryFlags")),
                  QStringLiteral("0x80000208"));
        ASSERT_EQ(now.size(), old.size());
        for (size_t e = 0; e < old.size(); ++e) {
            if (!TDBPF2CASP::IsType(old[e].Type)) {
                EXPECT_EQ(now[e], old[e]) << e;
            }
        }
        ++edited;
    }
    EXPECT_GE(edited, 1) << "no real package holds exactly one CAS part";
}

TEST_F(CliEdit, WrongUseExitsWith2AndTouchesNoFile) {
    const QString path = OnePart(QStringLiteral("part.package"));
    const QByteArray bytes = ReadFile(path);
    struct Case {
        std::vector<const char*> Args;
        const char* Err;
    };
    // Each after "edit FILE", but for the first two.
    const std::vector<Case> cases = {
        {{}, "missing FILE\n"},
        {{"--set", "type:1"}, "missing FILE\n"},
        {{}, "nothing to change: "},
        {{"--dry-run"}, "nothing to change: "},
        {{"--set", "hair:1"}, "--set takes WORD:BIT with WORD type, age-gender or category: hair:1\n"},
        {{"--set", "type-flags:1"}, "--set takes WORD:BIT"},
        {{"--clear", "type"}, "--clear takes WORD:BIT"},
        {{"--set", "type:32"}, "--set takes a BIT from 0 to 31: type:32\n"},
        {{"--clear", "category:-1"}, "--clear takes a BIT from 0 to 31: "},
        {{"--set", "type:"}, "--set takes a BIT from 0 to 31: "},
        {{"--set", "type:1:2"}, "--set takes a BIT from 0 to 31: "},
        {{"--type-flags", "0xG1"}, "--type-flags takes 1 to 8 hexadecimal digits, 0x optional: 0xG1\n"},
        {{"--category", "123456789"}, "--category takes 1 to 8 hexadecimal digits"},
        {{"--age-gender", "0x"}, "--age-gender takes 1 to 8 hexadecimal digits"},
        {{"--age-gender", "+5"}, "--age-gender takes 1 to 8 hexadecimal digits"},
        {{"--part-type", "-1"}, "--part-type takes a number from 0 to 4294967295: -1\n"},
        {{"--part-type", "4294967296"}, "--part-type takes a number from 0 to 4294967295"},
        {{"--part-type", "0x1FFFFFFFF"}, "--part-type takes 1 to 8 hexadecimal digits"},
        {{"--set"}, "Missing value after '--set'.\n"},
        {{"--hide"}, "unexpected argument --hide\n"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const QStringList args = (i < 2 ? QStringList{} : QStringList{path}) + Words(c.Args);
        SCOPED_TRACE(args.join(u' ').toStdString());
        const CliResult r = RunCli(QStringList{QStringLiteral("edit")} + args);
        EXPECT_EQ(r.ExitCode, 2);
        EXPECT_TRUE(r.Out.isEmpty()) << r.Out.toStdString();
        EXPECT_TRUE(r.Err.startsWith(QString::fromUtf8(c.Err))) << r.Err.toStdString();
        EXPECT_TRUE(r.Err.contains(QStringLiteral("\nusage: tarnwick-cli edit FILE... [--part-type N]")))
            << r.Err.toStdString();
        EXPECT_EQ(ReadFile(path), bytes);
    }
}

TEST_F(CliEdit, HelpDescribesTheLinesTheWordsAndTheExitCodes) {
    const CliResult r = RunCli({QStringLiteral("edit"), QStringLiteral("--help")});
    EXPECT_EQ(r.ExitCode, 0);
    const QString help = QString::fromUtf8(r.Out);
    for (const char* text :
         {"usage: tarnwick-cli edit FILE... [--part-type N] [--type-flags X] [--age-gender X] "
          "[--category X] [--set WORD:BIT] [--clear WORD:BIT] [--dry-run]\n",
          "\n  FILE... ", "type, age-gender or category", "skipped", "failed", "unchanged", "Exits with 1",
          "then the\nbits of --set, then those of --clear"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(text))) << text << '\n' << help.toStdString();
}

} // namespace
