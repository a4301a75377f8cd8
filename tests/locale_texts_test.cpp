#include "base/Format.h"
#include "settings/LocaleList.h"
#include "settings/LocaleTexts.h"
#include "settings/ShippedData.h"
#include "settings/WorkFolder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"
#include "TreeFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(LocaleList, HoldsTheTwentyThreeLocalesInIndexOrder) {
    ASSERT_EQ(LocaleList().size(), 23);
    EXPECT_EQ(LocaleList()[0], QStringLiteral("English (en-US)"));
    EXPECT_EQ(LocaleList()[DefaultLocale], QStringLiteral("Russian (ru-RU)"));
    EXPECT_EQ(LocaleList()[22], QStringLiteral("Thai (th-TH)"));
}

TEST(LocaleFileName, NamesTheFileByTheIndexInTwoHexadecimalDigits) {
    TempWorkFolder home;
    EXPECT_EQ(LocaleFileName(0), WorkPath(QStringLiteral("UI/0x00.ini")));
    EXPECT_EQ(LocaleFileName(18), WorkPath(QStringLiteral("UI/0x12.ini")));
    EXPECT_EQ(LocaleFileName(22), WorkPath(QStringLiteral("UI/0x16.ini")));
}

class LocaleFiles : public ::testing::Test {
protected:
    TempWorkFolder Home;
    TLocaleTexts Texts;
};

TEST_F(LocaleFiles, LooksKeysUpInSectionLocaleWithoutRegardToCase) {
    ASSERT_TRUE(Home.Write(QStringLiteral("UI/0x12.ini"), "; comment\r\n"
                                                          "[Other]\r\n"
                                                          "rsCAS=wrong section\r\n"
                                                          " [ LOCALE ] \r\n"
                                                          "  rsCAS  =  Части CAS  \r\n"
                                                          "rsFiles=\"quoted\"\r\n"
                                                          "rsErrors=a=b\r\n"
                                                          "rsRaise=first|second\r\n"
                                                          "rsRaise=duplicate\r\n"
                                                          ";rsCovers=commented\r\n"
                                                          "rsObjects=\r\n"));
    Texts.LoadLocale(18);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("RSCAS")), QStringLiteral("Части CAS"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsFiles")), QStringLiteral("\"quoted\""));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsErrors")), QStringLiteral("a=b"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsRaise")), QStringLiteral("first\r\nsecond"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCovers")), QStringLiteral("rsCovers"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsObjects")), QString());
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsMissing")), QStringLiteral("rsMissing"));
}

TEST_F(LocaleFiles, AFileWithoutSectionLocaleGivesKeyNames) {
    ASSERT_TRUE(Home.Write(QStringLiteral("UI/0x00.ini"), "rsCAS=CAS parts\r\n[Texts]\r\nrsFiles=Files\r\n"));
    Texts.LoadLocale(0);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCAS")), QStringLiteral("rsCAS"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsFiles")), QStringLiteral("rsFiles"));
}

TEST_F(LocaleFiles, AMissingLocaleFallsBackToEnglishAndThenToKeyNames) {
    ASSERT_TRUE(Home.Write(QStringLiteral("UI/0x00.ini"), "[Locale]\r\nrsCAS=CAS parts\r\n"));
    ASSERT_TRUE(Home.Write(QStringLiteral("UI/0x12.ini"), "[Locale]\r\nrsCAS=Части CAS\r\n"));
    Texts.LoadLocale(18);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCAS")), QStringLiteral("Части CAS"));
    Texts.LoadLocale(22);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCAS")), QStringLiteral("CAS parts"));
    ASSERT_TRUE(QFile::remove(LocaleFileName(0)));
    Texts.LoadLocale(22);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCAS")), QStringLiteral("rsCAS"));
}

// A working folder of an earlier version keeps the player's texts and takes the keys added
// since from the shipped file of its language, then from the shipped English one.
TEST_F(LocaleFiles, KeysAWorkingFolderLacksComeFromTheShippedFiles) {
    QTemporaryDir shipped;
    ASSERT_TRUE(WriteTreeFile(shipped.path(), QStringLiteral("UI/0x08.ini"),
                              "[Locale]\r\nrsCAS=CAS-Teile\r\nrsNew=Neu\r\n"));
    ASSERT_TRUE(WriteTreeFile(shipped.path(), QStringLiteral("UI/0x00.ini"),
                              "[Locale]\r\nrsCAS=CAS parts\r\nrsNew=New\r\nrsNewer=Newer\r\n"));
    ASSERT_TRUE(Home.Write(QStringLiteral("UI/0x08.ini"), "[Locale]\r\nrsCAS=Meine Teile\r\n"));
    Texts.LoadLocale(8);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsNew")), QStringLiteral("rsNew"));
    Texts.AddShipped(shipped.path(), 8);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCAS")), QStringLiteral("Meine Teile"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsNew")), QStringLiteral("Neu"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsNewer")), QStringLiteral("Newer"));
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsNone")), QStringLiteral("rsNone"));
    // Without shipped files nothing changes.
    Texts.LoadLocale(8);
    Texts.AddShipped({}, 8);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsNew")), QStringLiteral("rsNew"));
}

TEST_F(LocaleFiles, AUtf16FileWithAByteOrderMarkIsRead) {
    QByteArray bytes("\xFE\xFF", 2);
    for (const QChar c : QStringLiteral("[Locale]\r\nrsCAS=Части\r\n"))
        bytes.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    ASSERT_TRUE(Home.Write(QStringLiteral("UI/0x00.ini"), bytes));
    Texts.LoadLocale(0);
    EXPECT_EQ(Texts.LocaleText(QStringLiteral("rsCAS")), QStringLiteral("Части"));
}

// Every key the program looks up, and the formats among them.
const QStringList LocaleKeys = {
    QStringLiteral("treeFiles.RootName"),
    QStringLiteral("panelOptions.Caption"),
    QStringLiteral("pagerOptions.Page0"),
    QStringLiteral("pagerOptions.Page1"),
    QStringLiteral("pagerOptions.Page2"),
    QStringLiteral("grpInterfaceOptions.Caption"),
    QStringLiteral("lstLocale.LabelCaption"),
    QStringLiteral("lstTheme.LabelCaption"),
    QStringLiteral("lstCSS.LabelCaption"),
    QStringLiteral("chAutoExpandPanels.Caption"),
    QStringLiteral("grpSizesOverride.Caption"),
    QStringLiteral("lstSizesOverride.Default"),
    QStringLiteral("grpShowOptions.Caption"),
    QStringLiteral("chAutoShowFolders.Caption"),
    QStringLiteral("chSortByTypes.Caption"),
    QStringLiteral("rgTo.Caption"),
    QStringLiteral("rgTo.Item0"),
    QStringLiteral("rgTo.Item1"),
    QStringLiteral("chUseInstRules.Caption"),
    QStringLiteral("grpPrintOptions.Caption"),
    QStringLiteral("chPrintToCurrentDir.Caption"),
    QStringLiteral("grpPrintSize.Caption"),
    QStringLiteral("lbWidth.Caption"),
    QStringLiteral("lbHeight.Caption"),
    QStringLiteral("lbMarginL.Caption"),
    QStringLiteral("lbMarginR.Caption"),
    QStringLiteral("lbMarginT.Caption"),
    QStringLiteral("lbMarginB.Caption"),
    QStringLiteral("panelStat.Caption"),
    QStringLiteral("btnTree.Hint"),
    QStringLiteral("btnBookMarks.Hint"),
    QStringLiteral("btnBookMarksList.Hint"),
    QStringLiteral("lbHomePage.Caption"),
    QStringLiteral("lbHomePage.Hint"),
    QStringLiteral("navMain.HelpBtnHint"),
    QStringLiteral("tabsView.CloseButtonHint"),
    QStringLiteral("tabsView.InsertButtonHint"),
    QStringLiteral("mnPackInst.Caption"),
    QStringLiteral("mnPackUnis.Caption"),
    QStringLiteral("mnS3PkInst.Caption"),
    QStringLiteral("mnS3PkUnis.Caption"),
    QStringLiteral("mnS3PkExtr.Caption"),
    QStringLiteral("mnFldrInst.Caption"),
    QStringLiteral("mnFldrUnIs.Caption"),
    QStringLiteral("mnArchInst.Caption"),
    QStringLiteral("mnArchUnIs.Caption"),
    QStringLiteral("mnFldrShow.Caption"),
    QStringLiteral("mnUpdate.Caption"),
    QStringLiteral("mnFldrAddToBookmarks.Caption"),
    QStringLiteral("mnSelectInExporer.Caption"),
    QStringLiteral("mnPrintToFile.Caption"),
    QStringLiteral("mnDel.Caption"),
    QStringLiteral("mnDelShift.Caption"),
    QStringLiteral("mnGotoDocsMods.Caption"),
    QStringLiteral("mnGotoGameMods.Caption"),
    QStringLiteral("mnGotoWorlds.Caption"),
    QStringLiteral("mnEditBookmarks.Caption"),
    QStringLiteral("panelBookmarks.Caption"),
    QStringLiteral("panelBookmarks.ColCaption0"),
    QStringLiteral("panelBookmarks.ColCaption1"),
    QStringLiteral("mnGotoUser.Caption"),
    QStringLiteral("rsViewing"),
    QStringLiteral("rsDecoding"),
    QStringLiteral("rsEditing"),
    QStringLiteral("rsInstOp0"),
    QStringLiteral("rsInstOp1"),
    QStringLiteral("rsInstOp2"),
    QStringLiteral("rsInstOp3"),
    QStringLiteral("rsRaise"),
    QStringLiteral("rsFiles"),
    QStringLiteral("rsErrors"),
    QStringLiteral("rsCAS"),
    QStringLiteral("rsObjects"),
    QStringLiteral("rsCovers"),
    QStringLiteral("rsEFileNotInstalled"),
    QStringLiteral("rsERecordsUncertainty"),
    QStringLiteral("rsEFileOpen"),
    QStringLiteral("rsEFileRead"),
    QStringLiteral("rsEFileCreate"),
    QStringLiteral("rsEFileWrite"),
    QStringLiteral("rsEFileReplace"),
    QStringLiteral("rsWrittenTo"),
    QStringLiteral("rsRemoved"),
    QStringLiteral("rsNotInstalled"),
    QStringLiteral("rsSameContent"),
    QStringLiteral("rsCopiesSkipped"),
    QStringLiteral("rsEInstallPlaceUnknown"),
    QStringLiteral("rsDelOp0"),
    QStringLiteral("rsDelOp1"),
    QStringLiteral("rsDeleted"),
    QStringLiteral("rsNotDeleted"),
    QStringLiteral("rsShowOp"),
    QStringLiteral("rsNotShown"),
    QStringLiteral("rsLinkOp"),
    QStringLiteral("rsTargetOp"),
    QStringLiteral("rsTargetSet"),
    QStringLiteral("pageType.Caption"),
    QStringLiteral("pageAGF.Caption"),
    QStringLiteral("pageCatF.Caption"),
    QStringLiteral("btnOk.Caption"),
    QStringLiteral("btnCancel.Caption"),
    QStringLiteral("lstPartType.LabelCaption"),
    QStringLiteral("lstPartType.Item00"),
    QStringLiteral("chType00.Caption"),
    QStringLiteral("chAGF00.Caption"),
    QStringLiteral("chCatF00.Caption"),
    QStringLiteral("rsEStreamRead"),
    QStringLiteral("rsEStreamWrite"),
    QStringLiteral("rsEBadHeader"),
    QStringLiteral("rsEBadHeaderVersion"),
    QStringLiteral("rsEBadIndexType"),
    QStringLiteral("rsEBadCompressedHeader"),
    QStringLiteral("rsEBadCompressedSize"),
    QStringLiteral("rsEReadVersion"),
    QStringLiteral("rsEReadElement"),
    QStringLiteral("rsESkipMaterials"),
    QStringLiteral("rsEDecodeCommon"),
    QStringLiteral("rsESkipCaspManifest"),
    QStringLiteral("lstLocale.NoFont"),
};

// The texts that are formats, with their number of "%s".
const std::map<QString, int> FormatKeys = {
    {QStringLiteral("mnGotoUser.Caption"), 1},
    {QStringLiteral("rsEFileOpen"), 2},
    {QStringLiteral("rsEFileRead"), 2},
    {QStringLiteral("rsEFileCreate"), 2},
    {QStringLiteral("rsEFileWrite"), 2},
    {QStringLiteral("rsEFileReplace"), 2},
    {QStringLiteral("rsWrittenTo"), 1},
    {QStringLiteral("rsRemoved"), 1},
    {QStringLiteral("rsSameContent"), 1},
    {QStringLiteral("rsCopiesSkipped"), 1},
    {QStringLiteral("rsEInstallPlaceUnknown"), 2},
    {QStringLiteral("rsEReadVersion"), 2},
    {QStringLiteral("rsEReadElement"), 3},
    {QStringLiteral("rsESkipMaterials"), 2},
    {QStringLiteral("rsEDecodeCommon"), 2},
    {QStringLiteral("rsESkipCaspManifest"), 1},
    {QStringLiteral("lstLocale.NoFont"), 1},
};

int FormatCount(const QString& text) {
    return int(text.count(QStringLiteral("%s")));
}

TEST(ShippedLocales, EnglishAndRussianDefineEveryKeyAndTheSameEditorNames) {
    TempWorkFolder home;
    ProvisionWorkFolder(ShippedDataFolder(), WorkFolder());
    TLocaleTexts english;
    english.Load(LocaleFileName(0));
    TLocaleTexts russian;
    russian.Load(LocaleFileName(18));
    for (const TLocaleTexts* texts : {&english, &russian}) {
        for (const QString& key : LocaleKeys) {
            const QString text = texts->LocaleText(key);
            EXPECT_NE(text, key) << key.toStdString();
            const auto format = FormatKeys.find(key);
            EXPECT_EQ(FormatCount(text), format == FormatKeys.end() ? 0 : format->second)
                << key.toStdString();
        }
    }
    for (const QString& format :
         {QStringLiteral("lstPartType.Item%.2d"), QStringLiteral("chType%.2d.Caption"),
          QStringLiteral("chAGF%.2d.Caption"), QStringLiteral("chCatF%.2d.Caption")}) {
        for (int i = 0; i < 64; ++i) {
            const QString key = Format(format, {i});
            EXPECT_EQ(english.LocaleText(key) == key, russian.LocaleText(key) == key) << key.toStdString();
        }
    }
}

// The "Key=Value" lines of section "Locale" of a shipped locale file, in file order.
std::vector<std::pair<QString, QString>> LocaleLines(const QString& fileName) {
    std::vector<std::pair<QString, QString>> lines;
    bool inLocale = false;
    for (const QString& raw : QString::fromUtf8(ReadFile(fileName)).split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'['))
            inLocale = line.compare(u"[Locale]", Qt::CaseInsensitive) == 0;
        else if (inLocale && !line.startsWith(u';') && line.contains(u'='))
            lines.emplace_back(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1));
    }
    return lines;
}

// What a translation must keep of a text: its formats in order and its line breaks.
QString Shape(const QString& text) {
    QString shape;
    static const QRegularExpression marks(QStringLiteral("%[sd]|\\|"));
    for (auto match = marks.globalMatch(text); match.hasNext();)
        shape += match.next().captured();
    return shape;
}

TEST(ShippedLocales, EveryLocaleTranslatesEveryEnglishKeyKeepingItsFormatsAndLineBreaks) {
    TempWorkFolder home;
    ProvisionWorkFolder(ShippedDataFolder(), WorkFolder());
    const auto english = LocaleLines(LocaleFileName(0));
    ASSERT_GT(english.size(), 100u);
    std::map<QString, QString> englishTexts(english.begin(), english.end());
    // Words every language has its own word for.
    const QStringList spotChecks = {QStringLiteral("panelOptions.Caption"), QStringLiteral("rsViewing"),
                                    QStringLiteral("btnCancel.Caption"), QStringLiteral("mnDel.Caption"),
                                    QStringLiteral("chAGF03.Caption")};
    for (int index = 1; index < int(LocaleList().size()); ++index) {
        const std::string locale = LocaleList()[index].toStdString();
        const auto lines = LocaleLines(LocaleFileName(index));
        QStringList keys;
        for (const auto& [key, text] : lines)
            keys << key;
        QStringList englishKeys;
        for (const auto& [key, text] : english)
            englishKeys << key;
        EXPECT_EQ(keys, englishKeys) << locale;
        TLocaleTexts texts;
        texts.Load(LocaleFileName(index));
        for (const auto& [key, text] : lines) {
            const auto found = englishTexts.find(key);
            if (found == englishTexts.end())
                continue;
            EXPECT_EQ(Shape(text), Shape(found->second)) << locale << " " << key.toStdString();
            EXPECT_EQ(texts.LocaleText(key).isEmpty(), found->second.isEmpty())
                << locale << " " << key.toStdString();
        }
        for (const QString& key : spotChecks)
            EXPECT_NE(texts.LocaleText(key), englishTexts[key]) << locale << " " << key.toStdString();
    }
}

} // namespace
