#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"
#include "resources/CasPart.h"

#include "CaughtMessage.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"

#include <gtest/gtest.h>

namespace {

CaspFixture Hat() {
    CaspFixture c;
    c.Version = 0x16;
    c.ResOffset = 0x1234;
    c.Manifest = {QStringLiteral("abc"), QStringLiteral("<manifest/>")};
    c.PartName = QStringLiteral("yfHat_Straw");
    c.PartValue = 0xCAFE0001;
    c.Unknown = 0x5A;
    c.PartType = 0x02;
    c.TypeFlags = 0x00000008;
    c.AgeGenderFlags = 0x0003107F;
    c.CategoryFlags = 0x00000001;
    c.Tail = QByteArray(8, 't');
    return c;
}

TEST(CasPart, ReadsTheHeadUpToTheCategoryFlags) {
    TMemoryStream stream(BuildCasPart(Hat()));
    TDBPF2CASP d(&stream);
    EXPECT_EQ(d.FVersion, 0x16u);
    EXPECT_EQ(d.FResOffset, 0x1234u);
    EXPECT_EQ(d.FPartName, QStringLiteral("yfHat_Straw"));
    // Manifest: count, then (4 + 6 + 4) and (4 + 22 + 4) bytes; the name takes 1 + 22.
    EXPECT_EQ(d.FPartNameEnd, 12u + 14 + 30 + 23);
    EXPECT_EQ(d.FPartValue, 0xCAFE0001u);
    EXPECT_EQ(d.FPartType, 0x02u);
    EXPECT_EQ(d.FTypeFlags, 0x08u);
    EXPECT_EQ(d.FAgeGenderFlags, 0x0003107Fu);
    EXPECT_EQ(d.FCategoryFlags, 0x01u);
    EXPECT_EQ(stream.Position(), qint64(d.FPartNameEnd) + 21);
}

TEST(CasPart, WithoutManifestEntriesTheNameIsAtTwelve) {
    CaspFixture c = Hat();
    c.Manifest.clear();
    TMemoryStream stream(BuildCasPart(c));
    TDBPF2CASP d(&stream);
    EXPECT_EQ(d.FPartNameEnd, 12u + 23);
    EXPECT_EQ(d.FPartName, QStringLiteral("yfHat_Straw"));
}

TEST(CasPart, GuardedStepsNameWhatFailed) {
    const QByteArray full = BuildCasPart(Hat());
    const qsizetype nameEnd = 12 + 14 + 30 + 23;
    struct Case {
        qsizetype Cut;
        const char* Message;
    };
    const std::vector<Case> cases = {
        {2, "Не удалось прочитать версию CASP, ошибка: Stream read error"},
        {4, "Не удалось прочитать элемент FResOffset в CASP, ошибка: Stream read error"},
        {10, "Не удалось пропустить манифест XML CASP, ошибка: Stream read error"},
        {12 + 14 + 2, "Не удалось пропустить манифест XML CASP, ошибка: Stream read error"},
        {nameEnd - 3, "Не удалось прочитать элемент FPartName в CASP, ошибка: Stream read error"},
        {nameEnd + 2, "Не удалось прочитать элемент <flags> в CASP, ошибка: Stream read error"},
        {nameEnd + 20, "Не удалось прочитать элемент <flags> в CASP, ошибка: Stream read error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Cut);
        TMemoryStream stream(full.left(c.Cut));
        TDBPF2CASP d;
        EXPECT_EQ(CaughtMessage<EDBPF2ItemDecodingError>([&] { d.Decode(&stream); }),
                  QString::fromUtf8(c.Message));
    }
}

TEST(CasPart, AFailedStepKeepsTheFieldsReadBeforeIt) {
    const QByteArray full = BuildCasPart(Hat());
    const qsizetype nameEnd = 12 + 14 + 30 + 23;
    TMemoryStream stream(full.left(nameEnd + 10));
    TDBPF2CASP d;
    EXPECT_THROW(d.Decode(&stream), EDBPF2ItemDecodingError);
    EXPECT_EQ(d.FVersion, 0x16u);
    EXPECT_EQ(d.FPartName, QStringLiteral("yfHat_Straw"));
    EXPECT_EQ(d.FPartValue, 0xCAFE0001u);
    EXPECT_EQ(d.FPartType, 0x02u);
    EXPECT_EQ(d.FTypeFlags, 0u);
}

TEST(CasPart, WriteFlagsChangesOnlyTheFourWords) {
    const QByteArray original = BuildCasPart(Hat());
    TMemoryStream stream(original);
    TDBPF2CASP d(&stream);
    d.FPartType = 0x0B;
    d.FTypeFlags = 0x80000001;
    d.FAgeGenderFlags = 0x00001234;
    d.FCategoryFlags = 0xFFFFFFFF;
    d.WriteFlags();

    const QByteArray changed = stream.ToByteArray();
    ASSERT_EQ(changed.size(), original.size());
    const qsizetype at = d.FPartNameEnd + 5;
    EXPECT_EQ(changed.left(at), original.left(at));
    EXPECT_EQ(changed.mid(at, 16), QByteArray::fromHex("0b000000 01000080 34120000 ffffffff"));
    EXPECT_EQ(changed.mid(at + 16), original.mid(at + 16));

    TMemoryStream again(changed);
    TDBPF2CASP reread(&again);
    EXPECT_EQ(reread.FPartType, 0x0Bu);
    EXPECT_EQ(reread.FTypeFlags, 0x80000001u);
    EXPECT_EQ(reread.FAgeGenderFlags, 0x1234u);
    EXPECT_EQ(reread.FCategoryFlags, 0xFFFFFFFFu);
    EXPECT_EQ(reread.FPartName, d.FPartName);
    EXPECT_EQ(reread.FVersion, d.FVersion);
    EXPECT_EQ(reread.FPartValue, d.FPartValue);
}

TEST(CasPart, WriteFlagsWithoutAStreamDoesNothing) {
    TDBPF2CASP d;
    d.FPartType = 5;
    EXPECT_NO_THROW(d.WriteFlags());
    EXPECT_EQ(d.FStream, nullptr);
}

TEST(CasPart, WriteFlagsNeverGrowsTheResource) {
    // A decoder that stopped inside its words has nowhere to write them.
    CaspFixture c = Hat();
    c.Tail.clear();
    const QByteArray full = BuildCasPart(c);
    TMemoryStream stream(full.left(full.size() - 6));
    TDBPF2CASP d;
    EXPECT_THROW(d.Decode(&stream), EDBPF2ItemDecodingError);
    EXPECT_THROW(d.WriteFlags(), EWriteError);
    EXPECT_EQ(stream.ToByteArray(), full.left(full.size() - 6));
}

TEST(CasPart, WriteFlagsMarksTheAttachedEntryModified) {
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TMemoryStream>(
        BuildPackage({{TDBPF2CASP::ResourceType, 0, 0x77ull, BuildCasPart(Hat()), true}})));
    auto* d = package.DecodeAs<TDBPF2CASP>(0);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->FPartName, QStringLiteral("yfHat_Straw"));
    const TDBPF2LoadedItem& entry = *package.Loaded(0);
    EXPECT_FALSE(entry.Modified);
    d->FCategoryFlags = 0x40;
    d->WriteFlags();
    EXPECT_TRUE(entry.Modified);
}

} // namespace
