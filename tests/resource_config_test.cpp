#include "install/ResourceConfig.h"

#include "QtPrinters.h"
#include "TreeFile.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString GameDefault = QStringLiteral("Priority 500\r\n"
                                           "PackedFile Packages/*.package\r\n"
                                           "PackedFile Packages/*/*.package\r\n"
                                           "PackedFile Packages/*/*/*.package\r\n"
                                           "Priority 1000\r\n"
                                           "PackedFile Overrides\\*.package\r\n");

struct DecideCase {
    const char* Config;
    const char* Path;
    TLoadState State;
    int Priority;
    const char* Reason;
};

class ResourceConfigDecide : public testing::TestWithParam<DecideCase> {};

TEST_P(ResourceConfigDecide, DecidesLikeTheGame) {
    const DecideCase& c = GetParam();
    const TResourceConfig config = TResourceConfig::Parse(QString::fromUtf8(c.Config));
    const TLoadDecision decision = config.Decide(QString::fromUtf8(c.Path));
    EXPECT_EQ(decision.State, c.State) << c.Path;
    EXPECT_EQ(decision.Priority, c.Priority) << c.Path;
    EXPECT_EQ(decision.Reason, QString::fromUtf8(c.Reason)) << c.Path;
}

const std::string Default = GameDefault.toStdString();

INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceConfigDecide,
    testing::Values(
        DecideCase{Default.c_str(), "Packages/hair.package", TLoadState::Loaded, 500, ""},
        DecideCase{Default.c_str(), "packages/A/B/HAIR.PACKAGE", TLoadState::Loaded, 500, ""},
        DecideCase{Default.c_str(), "Overrides/fix.package", TLoadState::Loaded, 1000, ""},
        DecideCase{Default.c_str(), "Packages\\a\\b.package", TLoadState::Loaded, 500, ""},
        DecideCase{Default.c_str(), "Packages/a/b/c/deep.package", TLoadState::TooDeep, 0,
                   "4 folders deep; Resource.cfg reaches 3"},
        DecideCase{Default.c_str(), "Packages/readme.txt", TLoadState::NameNotMatched, 0,
                   "wrong extension: Resource.cfg loads Packages/*.package"},
        DecideCase{Default.c_str(), "Packages/set.sims3pack", TLoadState::NameNotMatched, 0,
                   "wrong extension: Resource.cfg loads Packages/*.package"},
        DecideCase{Default.c_str(), "loose.package", TLoadState::Outside, 0,
                   "outside the folders Resource.cfg reads"},
        DecideCase{Default.c_str(), "Other/x.package", TLoadState::Outside, 0,
                   "outside the folders Resource.cfg reads"},
        DecideCase{Default.c_str(), "../x.package", TLoadState::Outside, 0,
                   "outside the folders Resource.cfg reads"},
        // The first line that names a file gives its priority.
        DecideCase{"priority 5\nPackedFile a/*.package\nPriority 9\nPackedFile a/x*.package\n",
                   "a/x1.package", TLoadState::Loaded, 5, ""},
        DecideCase{"Priority -20\nPackedFile a/x?.package\n", "a/x1.package", TLoadState::Loaded, -20, ""},
        DecideCase{"Priority -20\nPackedFile a/x?.package\n", "a/x12.package", TLoadState::NameNotMatched, 0,
                   "name not matched: Resource.cfg loads a/x?.package"},
        // Comments, quotes, blank and unknown lines.
        DecideCase{
            "# PackedFile a/*.package\n  \nPriority 7 # seven\nPackedFile \"My CC/*.package\"\nBogus x\n",
            "My CC/x.package", TLoadState::Loaded, 7, ""},
        DecideCase{"# PackedFile a/*.package\n", "a/x.package", TLoadState::Outside, 0,
                   "outside the folders Resource.cfg reads"},
        // A bad priority keeps the one before.
        DecideCase{"Priority 3\nPriority high\nPackedFile *.package\n", "x.package", TLoadState::Loaded, 3,
                   ""},
        // Select blocks are not taken for certain; their priority ends with them.
        DecideCase{"Select Windows\nPriority 9\nPackedFile a/*.package\nEnd\nPackedFile b/*.package\n",
                   "a/x.package", TLoadState::Conditional, 0,
                   "only inside \"Select Windows\", whose condition is not checked"},
        DecideCase{"Select Windows\nPriority 9\nPackedFile a/*.package\nEnd\nPackedFile b/*.package\n",
                   "b/x.package", TLoadState::Loaded, 0, ""},
        DecideCase{"DirectoryFiles Files autoupdate\n", "Files/image.dds", TLoadState::LooseFile, 0,
                   "a loose file of DirectoryFiles Files, not a package"},
        DecideCase{"DirectoryFiles Files autoupdate\n", "Files/sub/image.dds", TLoadState::Outside, 0,
                   "outside the folders Resource.cfg reads"},
        DecideCase{"PackedFile /abs/*.package\nPackedFile C:\\x\\*.package\nPackedFile ../*.package\n",
                   "abs/y.package", TLoadState::Outside, 0, "outside the folders Resource.cfg reads"}));

// The reason comes as words too, whose English text is the reason itself.
TEST(ResourceConfig, ReasonsComeAsWordsWithTheirValues) {
    struct WordsCase {
        const char* Config;
        const char* Path;
        TReasonWords Words;
    };
    const WordsCase cases[] = {
        {Default.c_str(),
         "Packages/a/b/c/deep.package",
         {QStringLiteral("UnloadedTooDeep"), {QStringLiteral("4"), QStringLiteral("3")}}},
        {Default.c_str(),
         "Packages/readme.txt",
         {QStringLiteral("UnloadedWrongExtension"), {QStringLiteral("Packages/*.package")}}},
        {"PackedFile a/x?.package\n",
         "a/x12.package",
         {QStringLiteral("UnloadedNameNotMatched"), {QStringLiteral("a/x?.package")}}},
        {Default.c_str(), "Other/x.package", {QStringLiteral("UnloadedOutside"), {}}},
        {"Select Windows\nPackedFile a/*.package\nEnd\n",
         "a/x.package",
         {QStringLiteral("UnloadedConditional"), {QStringLiteral("Windows")}}},
        {"DirectoryFiles Files autoupdate\n",
         "Files/image.dds",
         {QStringLiteral("UnloadedLooseFile"), {QStringLiteral("Files")}}},
        {Default.c_str(), "Packages/hair.package", {}},
    };
    for (const WordsCase& c : cases) {
        const TLoadDecision decision =
            TResourceConfig::Parse(QString::fromUtf8(c.Config)).Decide(QString::fromUtf8(c.Path));
        EXPECT_EQ(decision.Words, c.Words) << c.Path;
    }
    EXPECT_EQ(TResourceConfig().Decide(QStringLiteral("x.package")).Words,
              (TReasonWords{QStringLiteral("UnloadedNoConfig"), {}}));
}

TEST(ResourceConfig, NotesSkippedLines) {
    const TResourceConfig config =
        TResourceConfig::Parse(QStringLiteral("Priority\nWhatever 1\nEnd\nPackedFile ../x\nSelect a\n"));
    EXPECT_EQ(config.Notes(), QStringList({QStringLiteral("Resource.cfg:1: no priority number"),
                                           QStringLiteral("Resource.cfg:2: unknown instruction Whatever"),
                                           QStringLiteral("Resource.cfg:3: End without Select"),
                                           QStringLiteral("Resource.cfg:4: path outside the folder: ../x"),
                                           QStringLiteral("Resource.cfg: Select without End")}));
}

TEST(ResourceConfig, WithoutTheFileNothingLoads) {
    QTemporaryDir mods;
    ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Packages/x.package"), "DBPF"));
    const TResourceConfig config = TResourceConfig::Load(mods.path());
    EXPECT_FALSE(config.Exists());
    const TLoadDecision decision = config.Decide(QStringLiteral("Packages/x.package"));
    EXPECT_EQ(decision.State, TLoadState::NoConfig);
    EXPECT_EQ(decision.Reason, QStringLiteral("no Resource.cfg: the game loads nothing from this folder"));
}

// The file is found whatever the case of its name, with a byte-order mark; Scan reads the
// Resource.cfg files below a folder, relative to their own folders, until a StopScan.
TEST(ResourceConfig, LoadsTheFileAndFollowsScans) {
    QTemporaryDir mods;
    ASSERT_TRUE(
        WriteTreeFile(mods.path(), QStringLiteral("resource.CFG"),
                      "\xEF\xBB\xBFPriority 500\r\nPackedFile Packages/*.package\r\nScan Creators\r\n"));
    ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Creators/Anna/Resource.cfg"),
                              "Priority 600\nPackedFile *.package\nStopScan\n"));
    ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Creators/Anna/Old/Resource.cfg"),
                              "Priority 700\nPackedFile *.package\n"));
    const TResourceConfig config = TResourceConfig::Load(mods.path());
    ASSERT_TRUE(config.Exists());
    EXPECT_TRUE(config.Notes().isEmpty()) << config.Notes().join(u'\n').toStdString();
    EXPECT_EQ(config.Decide(QStringLiteral("Packages/a.package")).Priority, 500);
    const TLoadDecision anna = config.Decide(QStringLiteral("Creators/Anna/dress.package"));
    EXPECT_EQ(anna.State, TLoadState::Loaded);
    EXPECT_EQ(anna.Priority, 600);
    EXPECT_EQ(config.Decide(QStringLiteral("Creators/Anna/Old/dress.package")).State, TLoadState::TooDeep);
}

// A file over the limit is read up to its last whole line within the first MiB, and a note
// says so; the lines after it, and the one the limit cuts through, load nothing.
TEST(ResourceConfig, AFileOverTheLimitIsReadUpToItsLastLineWithinIt) {
    struct Case {
        const char* Name;
        QStringConverter::Encoding Encoding;
        QByteArray Mark;
    };
    for (const Case& test : {Case{"UTF-8", QStringConverter::Utf8, {}},
                             Case{"UTF-16", QStringConverter::Utf16LE, QByteArray("\xFF\xFE")}}) {
        SCOPED_TRACE(test.Name);
        QStringEncoder encode(test.Encoding);
        const qsizetype unit = test.Encoding == QStringConverter::Utf8 ? 1 : 2;
        QByteArray bytes =
            test.Mark + QByteArray(encode(QStringLiteral("Priority 500\r\nPackedFile Early/*.package\r\n")));
        const QByteArray filler = encode(QStringLiteral("# ") + QString(60, u'x') + QStringLiteral("\r\n"));
        // The line "Cut" begins ten characters before the limit.
        const qsizetype cutStart = TResourceConfig::LargestFile - 10 * unit;
        while (bytes.size() + filler.size() + 8 * unit < cutStart)
            bytes += filler;
        const qsizetype gap = (cutStart - bytes.size()) / unit;
        bytes += encode(u'#' + QString(gap - 3, u'y') + QStringLiteral("\r\n"));
        ASSERT_EQ(bytes.size(), cutStart);
        bytes += encode(QStringLiteral("PackedFile Cut/*.package\r\nPackedFile Late/*.package\r\n"));
        ASSERT_GT(bytes.size(), TResourceConfig::LargestFile);
        QTemporaryDir mods;
        ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Resource.cfg"), bytes));
        const TResourceConfig config = TResourceConfig::Load(mods.path());
        EXPECT_EQ(config.Notes(),
                  QStringList{QStringLiteral(
                      "Resource.cfg: larger than 1 MiB; only the lines of its first MiB were read")});
        const TLoadDecision early = config.Decide(QStringLiteral("Early/a.package"));
        EXPECT_TRUE(early.IsLoaded());
        EXPECT_EQ(early.Priority, 500);
        EXPECT_EQ(config.Decide(QStringLiteral("Cut/a.package")).State, TLoadState::Outside);
        EXPECT_EQ(config.Decide(QStringLiteral("Late/a.package")).State, TLoadState::Outside);
    }
}

// A Scan line that reaches a folder again through a link reads it once, under its own path
// in the Mods folder, and the Scan lines after it still count.
TEST(ResourceConfig, AScanThroughALinkReadsEachFolderOnceUnderItsOwnPath) {
    struct Case {
        const char* Link;
        const char* Target;
    };
    for (const Case& test : {Case{"Loop", "."}, Case{"Alias", "Packages"}, Case{"Deep", "Packages/Anna"}}) {
        SCOPED_TRACE(test.Link);
        QTemporaryDir mods;
        ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Resource.cfg"),
                                  QStringLiteral("Priority 500\nScan %1\nScan Packages\n")
                                      .arg(QString::fromLatin1(test.Link))
                                      .toUtf8()));
        ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Packages/Resource.cfg"),
                                  "Priority 600\nPackedFile *.package\n"));
        ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Packages/Anna/Resource.cfg"),
                                  "Priority 700\nPackedFile *.package\n"));
        ASSERT_TRUE(QFile::link(QString::fromLatin1(test.Target),
                                QDir(mods.path()).filePath(QString::fromLatin1(test.Link))));
        const TResourceConfig config = TResourceConfig::Load(mods.path());
        EXPECT_TRUE(config.Notes().isEmpty()) << config.Notes().join(u'\n').toStdString();
        EXPECT_EQ(config.Decide(QStringLiteral("Packages/a.package")).Priority, 600);
        EXPECT_TRUE(config.Decide(QStringLiteral("Packages/a.package")).IsLoaded());
        EXPECT_EQ(config.Decide(QStringLiteral("Packages/Anna/b.package")).Priority, 700);
        EXPECT_TRUE(config.Decide(QStringLiteral("Packages/Anna/b.package")).IsLoaded());
    }
}

// The file given in place of the folder's own stands for it: a Scan that comes back to the
// Mods folder does not read the folder's own file as well.
TEST(ResourceConfig, AFileGivenForTheFolderStandsForItsOwnThroughALoop) {
    QTemporaryDir mods;
    QTemporaryDir other;
    ASSERT_TRUE(WriteTreeFile(mods.path(), QStringLiteral("Resource.cfg"), "PackedFile Own/*.package\n"));
    ASSERT_TRUE(
        WriteTreeFile(other.path(), QStringLiteral("given.cfg"), "PackedFile Given/*.package\nScan Loop\n"));
    ASSERT_TRUE(QFile::link(QStringLiteral("."), QDir(mods.path()).filePath(QStringLiteral("Loop"))));
    const TResourceConfig config =
        TResourceConfig::LoadFile(mods.path(), QDir(other.path()).filePath(QStringLiteral("given.cfg")));
    EXPECT_TRUE(config.Decide(QStringLiteral("Given/a.package")).IsLoaded());
    EXPECT_FALSE(config.Decide(QStringLiteral("Own/a.package")).IsLoaded());
}

TEST(ResourceConfig, JunkNeverBreaksTheReader) {
    QString junk;
    for (int i = 0; i < 2000; ++i)
        junk += QChar(char16_t((i * 7919) % 0x3000 + 1));
    const TResourceConfig config = TResourceConfig::Parse(junk + QStringLiteral("\n\"\n*\n\0\0"));
    EXPECT_EQ(config.Decide(QStringLiteral("x.package")).State, TLoadState::Outside);
    EXPECT_FALSE(MatchesWildcard(u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", u"*a*a*a*a*a*a*a*a*a*a*a*c"));
    EXPECT_TRUE(MatchesWildcard(u"Ab.PaCkage", u"*.package"));
}

} // namespace
