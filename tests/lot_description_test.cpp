#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "resources/LotDescription.h"

#include "CatalogBuilders.h"
#include "CaughtMessage.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

LdesFixture Lot(quint16 version) {
    LdesFixture l;
    l.Version = version;
    l.FirstText = QStringLiteral("first");
    l.Width = 40;
    l.Height = 30;
    l.Name = QStringLiteral("Shopping Centre");
    l.Description = QStringLiteral("Shops and more");
    l.Address = QStringLiteral("7 Main Street");
    l.LotType = 2;
    l.ExtraValue = 0x1234;
    return l;
}

TEST(LotDescription, FollowsItsVersionSteps) {
    struct Case {
        quint16 Version;
        quint32 ExtraValue;
    };
    for (const Case& c :
         {Case{0x1F, 0}, Case{0x20, 0}, Case{0x2A, 0}, Case{0x2B, 0x1234}, Case{0x2C, 0x1234}}) {
        SCOPED_TRACE(c.Version);
        const QByteArray bytes = BuildLotDescription(Lot(c.Version));
        TMemoryStream stream(bytes + QByteArray::fromHex("eeeeeeee"));
        TDBPF2LDES d(&stream);
        EXPECT_EQ(d.FVersion, c.Version);
        EXPECT_EQ(d.FFirstText, QStringLiteral("first"));
        EXPECT_EQ(d.FWidth, 40u);
        EXPECT_EQ(d.FHeight, 30u);
        EXPECT_EQ(d.FName, QStringLiteral("Shopping Centre"));
        EXPECT_EQ(d.FDescription, QStringLiteral("Shops and more"));
        EXPECT_EQ(d.FAddress, QStringLiteral("7 Main Street"));
        EXPECT_EQ(d.FLotType, 2u);
        EXPECT_EQ(d.FExtraValue, c.ExtraValue);
        EXPECT_EQ(stream.Position(), bytes.size());
    }
}

TEST(LotDescription, AnEmptyNameTakesFourBytes) {
    LdesFixture l = Lot(0x2B);
    l.Name.clear();
    TMemoryStream stream(BuildLotDescription(l));
    TDBPF2LDES d(&stream);
    EXPECT_TRUE(d.FName.isEmpty());
    EXPECT_EQ(d.FDescription, QStringLiteral("Shops and more"));
}

TEST(LotDescription, BadDataFailsWithTheStreamError) {
    const QByteArray full = BuildLotDescription(Lot(0x2B));
    LdesFixture negative = Lot(0x2B);
    QByteArray withNegativeCount = BuildLotDescription(negative);
    // The name's count sits after 2 + 24 + (4 + 10) + 8 + 16 + 8 + 24 bytes.
    withNegativeCount.replace(96, 4, QByteArray::fromHex("ffffffff"));
    for (const QByteArray& bytes : {full.left(1), full.left(full.size() - 2), withNegativeCount}) {
        TMemoryStream stream(bytes);
        TDBPF2LDES d;
        EXPECT_EQ(CaughtMessage<EReadError>([&] { d.Decode(&stream); }), QStringLiteral("Stream read error"));
    }
}

TEST(LotDescription, DecodedThroughItsEntry) {
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage(
        {{TDBPF2LDES::ResourceType, 0, 0xF87500CCC4278D50ull, BuildLotDescription(Lot(0x2B)), true}})));
    auto* d = package.DecodeAs<TDBPF2LDES>(0);
    ASSERT_NE(d, nullptr);
    ASSERT_NE(package.Loaded(0), nullptr);
    EXPECT_EQ(d->FItem, package.Loaded(0));
    EXPECT_EQ(package.Loaded(0)->AttachedDecoder.get(), d);
    EXPECT_EQ(d->FName, QStringLiteral("Shopping Centre"));
    package.ReleaseData(0);
    EXPECT_EQ(package.Loaded(0), nullptr);
}

} // namespace
