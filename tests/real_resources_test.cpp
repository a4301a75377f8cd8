/*
 * Decodes single resources out of sample packages and bundles and compares their fields with known
 * values. A test finds its entry by type with OnlyEntryOf, loads it into memory and gives the data
 * to a decoder; the lot test leaves loading and decoding to DecodeAs. Data is taken only after
 * LoadData, and the package is kept alive while its data is read. A missing sample file skips the
 * test instead of failing it.
 */
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "resources/CasPart.h"
#include "resources/LotDescription.h"
#include "resources/ObjectDefinition.h"
#include "resources/StringTableFinder.h"
#include "sims3pack/S3PackDecoder.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

QString TestFile(const char* relative) {
    return QStringLiteral(TARNWICK_TESTDATA_DIR "/") + QString::fromUtf8(relative);
}

// This has to be a macro, because GTEST_SKIP returns from the function it stands in and a helper
// function would only leave itself. Inside a loop over cases, one missing file therefore ends the
// whole test, including the cases still to come.
#define REQUIRE_TEST_FILE(path)                                                                              \
    if (!QFileInfo::exists(path))                                                                            \
    GTEST_SKIP() << "missing " << path.toStdString()

// Reads from the file through a stream that the package takes over, so the package must live as
// long as its entries are loaded.
std::unique_ptr<TDBPF2Decoder> OpenFile(const QString& path) {
    auto package = std::make_unique<TDBPF2Decoder>();
    package->OpenPackage(std::make_unique<TFileStream>(path, TFileStream::OpenRead));
    return package;
}

// The index of the one usable entry of that type; -1 when there is none or more than one.
int OnlyEntryOf(TDBPF2Decoder& package, quint32 type) {
    // Also the result when nothing matches, so callers check for 0 or more before using it as an
    // index.
    int found = -1;
    for (int i = 0; i < package.Count(); ++i) {
        if (package.Item(i).Type != type || !package.Item(i).IsUsable())
            continue;
        // A second match makes the choice ambiguous. With usable entries of the type at 3 and 7,
        // the loop keeps 3 and then returns -1 at 7; if the one at 7 were unusable, the result
        // would be 3.
        if (found >= 0)
            return -1;
        found = i;
    }
    return found;
}

// The two parts differ in name but share all other values checked. FPartValue holds the raw bits
// of a float: 0x42C80000 has exponent 6 and fraction 1.5625, and 1.5625 times 64 is 100.
TEST(RealResources, CasPartsDecodeTheirClassification) {
    struct Case {
        const char* File;
        const char* PartName;
    };
    for (const Case& c :
         {Case{"packages/misu_scar_tattoo_severin.package", "uutattoomisu_scar_tattoo_severin"},
          Case{"packages/misukisu_aionTattoo_flowers.package", "uutattooMisukisu_Aion_Tattoo_Flowers"}}) {
        SCOPED_TRACE(c.File);
        const QString path = TestFile(c.File);
        REQUIRE_TEST_FILE(path);
        auto package = OpenFile(path);
        const int part = OnlyEntryOf(*package, TDBPF2CASP::ResourceType);
        ASSERT_GE(part, 0);
        package->LoadData(part, std::make_unique<TMemoryStream>());
        // Decoding happens in the constructor, so the fields can be read at once.
        TDBPF2CASP casp(package->Data(part));
        EXPECT_EQ(casp.FPartName, QString::fromLatin1(c.PartName));
        // A tattoo ("uu": every age, both sexes): teen to elder, male and female.
        EXPECT_EQ(casp.FAgeGenderFlags, 0x00003078u);
        EXPECT_EQ(casp.FPartType, 0x22u);
        EXPECT_EQ(casp.FTypeFlags, 0x08u);
        EXPECT_EQ(casp.FCategoryFlags, 0x001007FFu);
        // The sort priority that follows the name is the float 100.
        EXPECT_EQ(casp.FPartValue, 0x42C80000u);
    }
}

TEST(RealResources, ObjectDefinitionDecodesToItsLastByteAndFindsItsDescription) {
    const QString path = TestFile("packages/misukisu_trueblood_beverage.package");
    REQUIRE_TEST_FILE(path);
    auto package = OpenFile(path);
    const int object = OnlyEntryOf(*package, TDBPF2OBJD::ResourceType);
    ASSERT_GE(object, 0);
    package->LoadData(object, std::make_unique<TMemoryStream>());
    // Refers to the package's own stream, so it must not be used after ReleaseData below. The
    // fields of objd are still used there, as keys for the text search.
    TStream& data = *package->Data(object);
    TDBPF2OBJD objd(&data);
    // The data ends with the resource-key list, whose offset counts from position 8.
    EXPECT_EQ(data.Position(), 8 + qint64(objd.FTGIOffset));
    // If the offset were 100 and the list 20 bytes long, decoding would stop at 108 and the data
    // would end at 128. A field read too short or too long would break one of these two sums.
    EXPECT_EQ(8 + qint64(objd.FTGIOffset) + objd.FTGISize, data.Size());
    EXPECT_EQ(objd.FVersion, 0x16u);
    EXPECT_EQ(objd.FInstanceName, QStringLiteral("FoodSnackTrueBlood"));
    EXPECT_EQ(objd.FName, QStringLiteral("EP03/CatalogObjects/Name:FoodSnackTrueBlood"));
    EXPECT_EQ(objd.FSourceMaterial, QStringLiteral("wood"));
    package->ReleaseData(object);

    const QString description = QStringLiteral(
        "Japanese synthetic Tru Blood tastes just like the real stuff. By misukisu - Virtual Artisan");
    // Both locales must find the same texts in this package.
    for (int locale : {0, 0x12}) {
        SCOPED_TRACE(locale);
        TDBPF2STBLFinder finder(locale, package.get());
        EXPECT_EQ(finder.FindString(objd.FDescKey), description);
        // The name key is the hash of the game's own name string; the package has no text for it.
        EXPECT_EQ(finder.FindString(objd.FNameKey), QString());
        // Looked up by a literal key, which shows that the finder reaches a text other than the
        // description.
        EXPECT_EQ(finder.FindString(0xF005FD2FA809801Cull), QStringLiteral("Tru Blood"));
    }
}

TEST(RealResources, LotDescriptionHasANameAndASize) {
    const QString path = TestFile("packages/ebf_0xf87500ccc4278d50.package");
    REQUIRE_TEST_FILE(path);
    auto package = OpenFile(path);
    const int entry = OnlyEntryOf(*package, TDBPF2LDES::ResourceType);
    ASSERT_GE(entry, 0);
    // Loads and decodes in one call. The test does not delete the result and uses it only while
    // the package is alive.
    auto* lot = package->DecodeAs<TDBPF2LDES>(entry);
    ASSERT_NE(lot, nullptr);
    EXPECT_EQ(lot->FName, QStringLiteral("Shoppingcenter 7000"));
    EXPECT_EQ(lot->FAddress, QStringLiteral("27 Verona Way"));
    EXPECT_EQ(lot->FWidth, 60u);
    EXPECT_EQ(lot->FHeight, 60u);
}

TEST(RealResources, BundlesListFilesThatOpenAsPackages) {
    struct Case {
        const char* File;
        const char* DisplayName;
        const char* ContentType;
        quint32 Type;
    };
    // The content type comes from the bundle's own listing and the resource type from the package
    // inside, so each case ties the two together.
    const std::vector<Case> cases = {
        {"bundles/misu_sewer_hatch.sims3pack", "Sewer Hatch", "Object", TDBPF2OBJD::ResourceType},
        {"bundles/misu_bondage_shorts_am.sims3pack", "am bottom shorts bondage misukisu", "CASPart",
         TDBPF2CASP::ResourceType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.File);
        const QString path = TestFile(c.File);
        REQUIRE_TEST_FILE(path);
        TS3PackDecoder bundle;
        bundle.Open(std::make_unique<TFileStream>(path, TFileStream::OpenRead));
        EXPECT_EQ(bundle.FDisplayName, QString::fromUtf8(c.DisplayName));
        // Guards the access to the first item below.
        ASSERT_EQ(bundle.FCount, 1);
        TS3PackItem& item = *bundle.FItems[0];
        EXPECT_TRUE(item.FName.endsWith(QStringLiteral(".package")));
        EXPECT_EQ(item.FContentType, QString::fromLatin1(c.ContentType));
        // The only item must reach exactly to the end of the bundle: with data starting at 500, an
        // offset of 0 and a length of 200, the stream would be 700 bytes long.
        EXPECT_EQ(bundle.DataStart() + item.FOffset + item.FLength, bundle.FStream->Size());

        // The item has to be loaded before ForgetData can hand its stream over to the package,
        // which then reads the inner file from memory.
        item.LoadData(std::make_unique<TMemoryStream>());
        TDBPF2Decoder package;
        package.OpenPackage(item.ForgetData());
        const int found = OnlyEntryOf(package, c.Type);
        ASSERT_GE(found, 0);
        package.LoadData(found, std::make_unique<TMemoryStream>());
        EXPECT_GT(package.Data(found)->Size(), 0);
    }
}

} // namespace
