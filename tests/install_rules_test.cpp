#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"
#include "resources/BuildCatalog.h"
#include "resources/CasPart.h"
#include "resources/ObjectDefinition.h"
#include "settings/InstallRules.h"
#include "settings/SettingsErrors.h"
#include "settings/ShippedData.h"
#include "settings/WorkFolder.h"

#include "CatalogBuilders.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "TempWorkFolder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr quint32 StringTableType = 0x220557DA;
constexpr quint32 PngType = 0x2E75C764;

FixtureEntry CasPart(quint32 partType, quint32 ageGender = 0, quint32 category = 0) {
    CaspFixture casp;
    casp.PartName = QStringLiteral("part");
    casp.PartType = partType;
    casp.AgeGenderFlags = ageGender;
    casp.CategoryFlags = category;
    return {TDBPF2CASP::ResourceType, 0, 1, BuildCasPart(casp)};
}

FixtureEntry Object(quint32 category, quint32 build = 0, quint32 room = 0) {
    ObjdFixture objd;
    objd.CategoryFlags = category;
    objd.BuildFlags = build;
    objd.RoomFlags = room;
    return {TDBPF2OBJD::ResourceType, 0, 2, BuildObjectDefinition(objd)};
}

FixtureEntry Pattern(quint32 patternType, quint32 sortFlags) {
    ByteWriter w;
    w.U32(2).U32(0).U32(0);
    WriteMaterials(w, {}, true);
    WriteCommon(w, CommonFixture());
    w.U32(patternType).U32(0).U32(sortFlags).String7BE(QString()).U32(0).U32(0);
    return {TDBPF2CWAL::ResourceType, 0, 3, w.Data()};
}

FixtureEntry Other(quint32 type) {
    return {type, 0, 4, QByteArray("data")};
}

class Rules : public ::testing::Test {
protected:
    void Load(const QByteArray& file) {
        ASSERT_TRUE(WriteFile(Dir.filePath(QStringLiteral("instrules.txt")), file));
        InstallRules.LoadInstallRules(Dir.filePath(QStringLiteral("instrules.txt")));
    }
    QString FolderFor(const std::vector<FixtureEntry>& entries) {
        Package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage(entries)));
        return InstallRules.FindRuleFolder(Package);
    }

    QTemporaryDir Dir;
    TInstallRules InstallRules;
    TDBPF2Decoder Package;
};

TEST_F(Rules, LoadingSplitsEachNameIntoUpToFourNumbers) {
    Load("; rules\r\n"
         "$meta \"rules\" \"\" \"1\"\r\n"
         "\"0x034AEECB -1 0x30 $FFFFFFFF\" \"a\"\r\n"
         "\"\t$319E4F1D  4294967295 7 8 9\" \"b\"\r\n"
         "\"515\" \"c\"\r\n"
         "\"\" \"d\"\r\n");
    ASSERT_EQ(InstallRules.FlagsRecords.size(), 4u);
    EXPECT_EQ(InstallRules.LastRule, 3);
    const TBWFlagsRecord& a = InstallRules.FlagsRecords[0];
    EXPECT_EQ(a.ResType, 0x034AEECBu);
    EXPECT_EQ(a.Flags1, -1);
    EXPECT_EQ(a.Flags2, 0x30u);
    EXPECT_EQ(a.Flags3, 0xFFFFFFFFu);
    const TBWFlagsRecord& b = InstallRules.FlagsRecords[1];
    EXPECT_EQ(b.ResType, 0x319E4F1Du);
    EXPECT_EQ(b.Flags1, 0);
    EXPECT_EQ(b.Flags2, 7u);
    EXPECT_EQ(b.Flags3, 8u);
    const TBWFlagsRecord& c = InstallRules.FlagsRecords[2];
    EXPECT_EQ(c.ResType, 515u);
    EXPECT_EQ(c.Flags1, 0);
    EXPECT_EQ(c.Flags2, 0u);
    EXPECT_EQ(InstallRules.FlagsRecords[3].ResType, 0u);
}

struct MatchCase {
    const char* Rule;
    FixtureEntry Entry;
    bool Matches;
};

TEST_F(Rules, EachDecodedTypeTestsItsOwnFields) {
    const std::vector<MatchCase> cases = {
        {"0x034AEECB -1 0 0", CasPart(5, 0x1030, 0x6), true},
        {"0x034AEECB 0 0 0", CasPart(0), true},
        {"0x034AEECB 0 0 0", CasPart(1), false},
        {"0x034AEECB 5 0x30 0", CasPart(5, 0x1030), true},
        {"0x034AEECB 5 0x30 0", CasPart(5, 0x1010), false},
        {"0x034AEECB -1 0 0x2", CasPart(7, 0, 0x6), true},
        {"0x034AEECB -1 0 0x2", CasPart(7, 0, 0x4), false},
        {"0x319E4F1D -1", Object(0xFFFFFFFF), true},
        {"0x319E4F1D -1", Object(0x7FFFFFFF), false},
        {"0x319E4F1D 0", Object(0), true},
        {"0x319E4F1D 0x800", Object(0x1800), true},
        {"0x319E4F1D 0x800", Object(0x1000), false},
        {"0x319E4F1D 0 0x2 0", Object(0, 0x6), true},
        {"0x319E4F1D 0 0x2 0", Object(0, 0x4), false},
        {"0x319E4F1D 0 0 0x20", Object(0, 0, 0x22), true},
        {"0x319E4F1D 0 0 0x20", Object(0, 0, 0x2), false},
        {"0x515CA4CD -1 0 0xFF", Pattern(1, 0), true},
        {"0x515CA4CD 2 0x100", Pattern(2, 0x300), true},
        {"0x515CA4CD 2 0x100", Pattern(1, 0x300), false},
        {"0x515CA4CD 2 0x100", Pattern(2, 0x200), false},
        {"0x220557DA 5 5 5", Other(StringTableType), true},
        {"0x220557DA", Other(PngType), false},
    };
    for (const MatchCase& c : cases) {
        Load(QByteArray("\"") + c.Rule + "\" \"rule\"\r\n\"0\" \"default\"\r\n");
        EXPECT_EQ(FolderFor({c.Entry}), c.Matches ? QStringLiteral("rule") : QStringLiteral("default"))
            << c.Rule;
    }
}

TEST_F(Rules, APackageMatchingNoRuleGoesToTheLastRulesFolder) {
    Load("\"0x034AEECB -1\" \"CAS\"\r\n\"0x220557DA\" \"Texts\"\r\n\"0\" \"Other\"\r\n");
    EXPECT_EQ(FolderFor({Other(PngType), Other(StringTableType)}), QStringLiteral("Texts"));
    EXPECT_EQ(FolderFor({Other(PngType), Other(0x12345678)}), QStringLiteral("Other"));
    EXPECT_EQ(FolderFor({}), QStringLiteral("Other"));
}

TEST_F(Rules, TheFirstEntryThatMatchesDecidesBeforeTheRulesOrder) {
    Load("\"0x034AEECB -1\" \"CAS\"\r\n\"0x319E4F1D 0\" \"Objects\"\r\n\"0\" \"Other\"\r\n");
    EXPECT_EQ(FolderFor({Other(PngType), Object(0x800), CasPart(1)}), QStringLiteral("Objects"));
    EXPECT_EQ(FolderFor({CasPart(1), Object(0x800)}), QStringLiteral("CAS"));
}

TEST_F(Rules, WithinOneEntryTheFirstMatchingRuleWins) {
    Load("\"0x034AEECB 2\" \"Scalp\"\r\n\"0x034AEECB 1\" \"Hair\"\r\n\"0x034AEECB -1\" \"CAS\"\r\n\"0\" "
         "\"Other\"\r\n");
    EXPECT_EQ(FolderFor({CasPart(1)}), QStringLiteral("Hair"));
    EXPECT_EQ(FolderFor({CasPart(9)}), QStringLiteral("CAS"));
}

TEST_F(Rules, DeletedEntriesAreNotLookedAt) {
    Load("\"0x034AEECB -1\" \"CAS\"\r\n\"0\" \"Other\"\r\n");
    FixtureEntry deleted = CasPart(1);
    deleted.Deleted = true;
    EXPECT_EQ(FolderFor({deleted}), QStringLiteral("Other"));
}

TEST_F(Rules, FoldersComeWithoutATrailingSeparatorAndWithForwardSlashes) {
    Load("\"0x034AEECB 1\" \"CAS\\Hair\\\"\r\n\"0x034AEECB 2\" \"CAS/Scalp/\"\r\n\"0\" \"Other\"\r\n");
    EXPECT_EQ(FolderFor({CasPart(1)}), QStringLiteral("CAS/Hair"));
    EXPECT_EQ(FolderFor({CasPart(2)}), QStringLiteral("CAS/Scalp"));
}

TEST_F(Rules, ASingleRuleIsBothAnOrdinaryRuleAndTheDefault) {
    Load("\"0x034AEECB 1\" \"Hair\"\r\n");
    EXPECT_EQ(FolderFor({CasPart(1)}), QStringLiteral("Hair"));
    EXPECT_EQ(FolderFor({CasPart(2)}), QStringLiteral("Hair"));
}

TEST_F(Rules, WithoutRulesNoFolderCanBeChosen) {
    Load("; only a comment\r\n");
    EXPECT_EQ(InstallRules.LastRule, -1);
    EXPECT_THROW(FolderFor({CasPart(1)}), EInstallRulesError);
    InstallRules.LoadInstallRules(Dir.filePath(QStringLiteral("missing.txt")));
    EXPECT_THROW(FolderFor({CasPart(1)}), EInstallRulesError);
}

TEST_F(Rules, AFolderOutsideTheInstallTargetIsRefused) {
    for (const QByteArray& folder :
         {QByteArray("../../.config"), QByteArray("/etc"), QByteArray("CAS\\..\\..\\x")}) {
        Load("\"0\" \"" + folder + "\"\r\n");
        EXPECT_THROW(FolderFor({CasPart(1)}), EInstallRulesError) << folder.constData();
    }
}

TEST_F(Rules, AnEntryThatCannotBeDecodedFailsWithTheDecodersErrorAndIsReleased) {
    Load("\"0x319E4F1D 0\" \"Objects\"\r\n\"0\" \"Other\"\r\n");
    FixtureEntry broken = CasPart(1);
    broken.Data.truncate(10);
    EXPECT_THROW(FolderFor({broken, Object(0)}), EDBPF2ItemDecodingError);
    EXPECT_EQ(Package.Loaded(0), nullptr);
}

TEST_F(Rules, EntriesAreReleasedAfterTheTest) {
    Load("\"0x319E4F1D 0\" \"Objects\"\r\n\"0\" \"Other\"\r\n");
    EXPECT_EQ(FolderFor({CasPart(1), Object(0)}), QStringLiteral("Objects"));
    EXPECT_EQ(Package.Loaded(0), nullptr);
    EXPECT_EQ(Package.Loaded(1), nullptr);
}

TEST(ShippedRules, SortHairObjectsAndWallsAndSendTheRestToOther) {
    TempWorkFolder home;
    ProvisionWorkFolder(ShippedDataFolder(), WorkFolder());
    TInstallRules rules;
    rules.LoadInstallRules(InstallRulesFileName());
    ASSERT_GT(rules.LastRule, 0);
    const std::vector<std::pair<FixtureEntry, QString>> cases = {
        {CasPart(1), QStringLiteral("CAS/Hair")},           {CasPart(5), QStringLiteral("CAS/Clothing/Tops")},
        {CasPart(28), QStringLiteral("CAS/Makeup")},        {CasPart(11), QStringLiteral("CAS/Accessories")},
        {Object(0x800), QStringLiteral("Objects/Comfort")}, {Object(0, 0x2), QStringLiteral("Build/Doors")},
        {Object(0), QStringLiteral("Objects/Other")},       {Pattern(2, 0), QStringLiteral("Build/Walls")},
        {Pattern(1, 0), QStringLiteral("Build/Floors")},    {Other(PngType), QStringLiteral("Other")},
    };
    for (const auto& [entry, folder] : cases) {
        TDBPF2Decoder package;
        package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage({entry})));
        EXPECT_EQ(rules.FindRuleFolder(package), folder) << folder.toStdString();
    }
}

} // namespace
