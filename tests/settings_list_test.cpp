#include "settings/SettingsErrors.h"
#include "settings/SettingsList.h"
#include "settings/SplitQuoted.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QTemporaryDir>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct SplitCase {
    QString Line;
    QStringList Values;
};

TEST(SplitQuoted, SplitsLinesAsTheExamplesShow) {
    const std::vector<SplitCase> cases = {
        {QStringLiteral("\"a b\" \"c\""), {QStringLiteral("a b"), QStringLiteral("c")}},
        {QStringLiteral("a  b"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a \"\" b"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("ab\"c d\"e"), {QStringLiteral("abc de")}},
        {QString(), {QString()}},
        {QStringLiteral("x \"open  to the end "), {QStringLiteral("x"), QStringLiteral("open  to the end")}},
        {QStringLiteral("\t a\t\tb \r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("\"\""), {QString()}},
        {QStringLiteral("\"a\"\"b\""), {QStringLiteral("ab")}},
        {QStringLiteral("\"in \ttab\" x"), {QStringLiteral("in \ttab"), QStringLiteral("x")}},
    };
    for (const SplitCase& c : cases) {
        QStringList values{QStringLiteral("stale")};
        SplitQuoted(c.Line, values);
        EXPECT_EQ(values, c.Values) << c.Line.toStdString();
    }
}

class SettingsListFile : public ::testing::Test {
protected:
    QString Path(const char* name = "list.txt") const { return Dir.filePath(QString::fromUtf8(name)); }
    TSiCfgList Load(const QByteArray& bytes) const {
        EXPECT_TRUE(WriteFile(Path(), bytes));
        TSiCfgList list;
        list.LoadFromFile(Path());
        return list;
    }

    QTemporaryDir Dir;
};

TEST_F(SettingsListFile, CommentsAndBlankLinesGiveNoEntries) {
    const TSiCfgList list = Load("; a comment\r\n\r\n   \t\r\n  ; indented comment\n");
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.Meta.FileName, QStringLiteral("list.txt"));
    EXPECT_TRUE(list.Meta.Title.isEmpty());
    EXPECT_TRUE(list.Meta.Option.isEmpty());
    EXPECT_TRUE(list.Meta.Version.isEmpty());
    EXPECT_TRUE(list.Meta.Extra.isEmpty());
}

TEST_F(SettingsListFile, EntriesKeepTheirFirstTwoValuesInFileOrder) {
    const TSiCfgList list = Load("\"Name\"\r\n"
                                 "\t  \"a\" \"b\" \"c\" \"d\"\n"
                                 "\"a\" \"again\"\r"
                                 "plain value\r\n");
    ASSERT_EQ(list.EntryCount(), 4);
    EXPECT_EQ(list.EntryName(0), QStringLiteral("Name"));
    EXPECT_EQ(list.EntryValue(0), QString());
    EXPECT_EQ(list.EntryName(1), QStringLiteral("a"));
    EXPECT_EQ(list.EntryValue(1), QStringLiteral("b"));
    EXPECT_EQ(list.EntryName(2), QStringLiteral("a"));
    EXPECT_EQ(list.EntryValue(2), QStringLiteral("again"));
    EXPECT_EQ(list.EntryName(3), QStringLiteral("plain"));
    EXPECT_EQ(list.EntryValue(3), QStringLiteral("value"));
}

TEST_F(SettingsListFile, AFirstValueContainingMetaInAnyCaseMakesAMetaLine) {
    for (const QByteArray& first :
         {QByteArray("$META"), QByteArray("x$Meta-line"), QByteArray("\"$meta\"")}) {
        const TSiCfgList list = Load(first + " \"T\" \"O\" \"V\"\r\n\"n\" \"v\"\r\n");
        EXPECT_EQ(list.EntryCount(), 1) << first.constData();
        EXPECT_EQ(list.Meta.Title, QStringLiteral("T")) << first.constData();
        EXPECT_EQ(list.Meta.Option, QStringLiteral("O"));
        EXPECT_EQ(list.Meta.Version, QStringLiteral("V"));
    }
}

TEST_F(SettingsListFile, ALaterMetaLineReplacesTheEarlierOne) {
    const TSiCfgList list = Load("$meta \"T1\" \"O1\" \"V1\" \"e1\" \"e2\"\r\n"
                                 "\"n\" \"v\"\r\n"
                                 "$meta \"T2\" \"\" \"V2\" \"x\"\r\n");
    EXPECT_EQ(list.Meta.Title, QStringLiteral("T2"));
    EXPECT_EQ(list.Meta.Option, QString());
    EXPECT_EQ(list.Meta.Version, QStringLiteral("V2"));
    EXPECT_EQ(list.Meta.Extra, QStringLiteral("\"x\" "));
    EXPECT_EQ(list.EntryCount(), 1);
}

TEST_F(SettingsListFile, AShortMetaLineLeavesTheMissingFieldsEmpty) {
    const TSiCfgList list = Load("$meta \"Only title\"\r\n");
    EXPECT_EQ(list.Meta.Title, QStringLiteral("Only title"));
    EXPECT_TRUE(list.Meta.Option.isEmpty());
    EXPECT_TRUE(list.Meta.Version.isEmpty());
    EXPECT_EQ(list.EntryCount(), 0);
}

TEST_F(SettingsListFile, AByteOrderMarkIsHonoured) {
    QByteArray utf16("\xFF\xFE", 2);
    for (const QChar c : QStringLiteral("\"имя\" \"путь\"\r\n"))
        utf16.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    const TSiCfgList list = Load(utf16);
    ASSERT_EQ(list.EntryCount(), 1);
    EXPECT_EQ(list.EntryName(0), QStringLiteral("имя"));
    EXPECT_EQ(list.EntryValue(0), QStringLiteral("путь"));
}

TEST_F(SettingsListFile, AMissingFileGivesNoEntriesButSetsTheFileNameOnly) {
    TSiCfgList list = Load("$meta \"T\" \"O\" \"V\"\r\n\"n\" \"v\"\r\n");
    list.LoadFromFile(Dir.filePath(QStringLiteral("sub/missing.txt")));
    EXPECT_EQ(list.EntryCount(), 0);
    EXPECT_EQ(list.Meta.FileName, QStringLiteral("missing.txt"));
    EXPECT_EQ(list.Meta.Title, QStringLiteral("T"));
}

TEST_F(SettingsListFile, SavingWritesTheMetaLineAndEntriesWithCRLF) {
    TSiCfgList list = Load("$meta \"Title\" \"auto\" \"1.0\" \"fifth\"\r\n\"a b\" \"c\"\r\n\"n\"\r\n");
    list.AddEntry(QStringLiteral("новое"), QStringLiteral("/home/u/Mods"));
    list.SaveToFile(Path("saved.txt"));
    EXPECT_EQ(ReadFile(Path("saved.txt")), QStringLiteral("$meta \"Title\" \"auto\" \"1.0\" \"fifth\" \r\n"
                                                          "\"a b\" \"c\"\r\n"
                                                          "\"n\" \"\"\r\n"
                                                          "\"новое\" \"/home/u/Mods\"\r\n")
                                               .toUtf8());
}

TEST_F(SettingsListFile, ATextThatCouldNotReadBackIsRefusedAndTheFileKept) {
    ASSERT_TRUE(WriteFile(Path("kept.txt"), "old"));
    for (const QString& bad :
         {QStringLiteral("say \"hi\""), QStringLiteral("two\nlines"), QStringLiteral("cr\r")}) {
        TSiCfgList name;
        name.AddEntry(bad, QStringLiteral("v"));
        EXPECT_THROW(name.SaveToFile(Path("kept.txt")), ESiCfgListError);
        TSiCfgList value;
        value.AddEntry(QStringLiteral("n"), bad);
        EXPECT_THROW(value.SaveToFile(Path("kept.txt")), ESiCfgListError);
    }
    EXPECT_EQ(ReadFile(Path("kept.txt")), QByteArray("old"));
}

TEST(SettingsList, HoldableDropsWhatCouldNotReadBackAndTheRestSaves) {
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("say \"hi\""), QStringLiteral("say hi")},
        {QStringLiteral("\"/home/u/Mods\"\r\n"), QStringLiteral("/home/u/Mods")},
        {QStringLiteral("two\nlines"), QStringLiteral("twolines")},
        {QStringLiteral("plain 'single' \t tab"), QStringLiteral("plain 'single' \t tab")},
        {QString(), QString()},
    };
    for (const auto& [text, held] : cases) {
        EXPECT_EQ(TSiCfgList::Holdable(text), held) << text.toStdString();
        EXPECT_TRUE(TSiCfgList::CanHold(TSiCfgList::Holdable(text))) << text.toStdString();
    }
}

TEST_F(SettingsListFile, AFileThatCannotBeWrittenRaises) {
    TSiCfgList list;
    list.AddEntry(QStringLiteral("n"), QStringLiteral("v"));
    EXPECT_THROW(list.SaveToFile(Dir.filePath(QStringLiteral("no/such/folder/list.txt"))), EStreamError);
}

} // namespace
