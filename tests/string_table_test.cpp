#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "resources/StringTable.h"

#include "QtPrinters.h"
#include "ResourceBuilders.h"

#include <gtest/gtest.h>

namespace {

TEST(StringTable, ReadsHeaderAndEntries) {
    const QByteArray bytes = BuildStringTable({{0x0000000100000002ull, QStringLiteral("Chair")},
                                               {0xFFFFFFFF00000000ull, QStringLiteral("Стул")},
                                               {0x0000000000000003ull, QString()}});
    TMemoryStream stream(bytes);
    TDBPF2STBL d(&stream);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(d.FHeader.data()), 17), bytes.left(17));
    ASSERT_EQ(d.FCount, 3);
    ASSERT_EQ(d.FItems.size(), 3u);
    EXPECT_EQ(d.FItems[0].FKey, 0x0000000100000002ull);
    EXPECT_EQ(d.FItems[1].FText, QStringLiteral("Стул"));
    EXPECT_EQ(d.Lookup(0xFFFFFFFF00000000ull), QStringLiteral("Стул"));
    EXPECT_EQ(d.Lookup(0x0000000200000001ull), QString());
    EXPECT_EQ(d.Lookup(3), QString());
    EXPECT_EQ(stream.Position(), bytes.size());
}

TEST(StringTable, TheFirstOfTwoEqualKeysWins) {
    const QByteArray bytes = BuildStringTable({{7, QStringLiteral("first")}, {7, QStringLiteral("second")}});
    TMemoryStream stream(bytes);
    EXPECT_EQ(TDBPF2STBL(&stream).Lookup(7), QStringLiteral("first"));
}

TEST(StringTable, ADecodedTableAnswersAsItsItemsInOrder) {
    const std::vector<std::pair<quint64, QString>> items = {
        {7, QStringLiteral("first")}, {7, QStringLiteral("second")}, {8, QString()},
        {8, QStringLiteral("late")},  {9, QStringLiteral("nine")},   {0, QStringLiteral("zero")}};
    TMemoryStream stream(BuildStringTable(items));
    const TDBPF2STBL decoded(&stream);
    TDBPF2STBL byHand;
    for (const auto& [key, text] : items)
        byHand.AddItem() = {key, text};
    for (const quint64 key : std::vector<quint64>{0, 7, 8, 9, 10}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(decoded.Lookup(key), byHand.Lookup(key));
    }
    EXPECT_EQ(decoded.Lookup(7), QStringLiteral("first"));
    EXPECT_EQ(decoded.Lookup(8), QString());
    // Items added after decoding are found too.
    TDBPF2STBL grown(&stream);
    grown.AddItem() = {10, QStringLiteral("ten")};
    EXPECT_EQ(grown.Lookup(10), QStringLiteral("ten"));
    EXPECT_EQ(grown.Lookup(9), QStringLiteral("nine"));
}

TEST(StringTable, ACountOfZeroOrLessReadsOnlyTheHeader) {
    for (const QByteArray& count : {QByteArray::fromHex("00000000"), QByteArray::fromHex("ffffffff")}) {
        QByteArray bytes = BuildStringTable({{1, QStringLiteral("unread")}});
        bytes.replace(7, 4, count);
        TMemoryStream stream(bytes);
        TDBPF2STBL d(&stream);
        EXPECT_EQ(d.FCount, 0);
        EXPECT_EQ(stream.Position(), 17);
    }
}

TEST(StringTable, TextEndsAtNulAndTheNextEntryFollowsItsLength) {
    ByteWriter w;
    w.Bytes(QByteArrayLiteral("STBL")).U8(2).U16(0).U32(2).U16(0).U32(0);
    w.U64(1).U32(4).U16('a').U16('b').U16(0).U16('z');
    w.U64(2).String32LE(QStringLiteral("next"));
    TMemoryStream stream(w.Data());
    TDBPF2STBL d(&stream);
    EXPECT_EQ(d.Lookup(1), QStringLiteral("ab"));
    EXPECT_EQ(d.Lookup(2), QStringLiteral("next"));
}

TEST(StringTable, DecodeStartsAfreshAndWithoutStreamIsEmpty) {
    TMemoryStream stream(BuildStringTable({{1, QStringLiteral("one")}}));
    TDBPF2STBL d(&stream);
    d.Decode(&stream);
    EXPECT_EQ(d.FCount, 1);
    d.Decode(nullptr);
    EXPECT_EQ(d.FCount, 0);
    EXPECT_TRUE(d.FItems.empty());
    EXPECT_EQ(d.FStream, nullptr);
}

TEST(StringTable, BadDataFailsWithTheStreamError) {
    const QByteArray full = BuildStringTable({{1, QStringLiteral("one")}, {2, QStringLiteral("two")}});
    QByteArray negative = full;
    negative.replace(17 + 8, 4, QByteArray::fromHex("feffffff"));
    QByteArray tooMany = full;
    tooMany.replace(7, 4, QByteArray::fromHex("ffffff7f"));
    for (const QByteArray& bytes : {full.left(10), full.left(full.size() - 1), negative, tooMany}) {
        TMemoryStream stream(bytes);
        EXPECT_THROW(TDBPF2STBL{&stream}, EReadError);
    }
}

} // namespace
