#include "install/ResourceConfig.h"

#include "QtPrinters.h"
#include "TreeFile.h"

#include <QDir>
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
