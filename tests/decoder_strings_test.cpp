/*
 * Feeds hand-made bytes to the two static string readers of the item decoder and checks both the
 * text returned and where the stream stops. One format has a byte count in seven-bit groups
 * followed by big-endian characters, the other a 32-bit character count followed by little-endian
 * characters. The position matters because a reader that stops at the wrong byte would shift
 * whatever is read next. Data that ends too soon must raise EReadError.
 */
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/ItemDecoder.h"

#include "CaughtMessage.h"
#include "QtPrinters.h"
#include "ResourceBuilders.h"

#include <gtest/gtest.h>

namespace {

struct StringCase {
    const char* Name;
    QByteArray Bytes;
    QString Expected;
    qint64 Consumed;
};

TEST(String7BE, ReadsTheLengthInSevenBitGroupsAndBigEndianCharacters) {
    // 64 characters take 128 bytes, too many for one seven-bit group. The low group is 0 with the
    // continuation bit, 0x80, and the next is 1, so 0 + 1 * 128 = 128. Consumed is then 2 + 128 =
    // 130.
    const QByteArray sixtyFour = ByteWriter().String7BE(QString(64, u'x')).Data();
    // The prefix counts bytes, not characters. A count of 3 holds one whole character, so the
    // position ends at 1 + 2 = 3 and the byte 0x42 stays unread. Trailing ff bytes would show a
    // reader that goes too far.
    const std::vector<StringCase> cases = {
        {"zero prefix", QByteArray::fromHex("00ff"), QString(), 1},
        {"one character", QByteArray::fromHex("020041ff"), QStringLiteral("A"), 3},
        {"odd count leaves its last byte", QByteArray::fromHex("03004142"), QStringLiteral("A"), 3},
        {"high byte first", QByteArray::fromHex("04041f0430"), QStringLiteral("\u041F\u0430"), 5},
        {"two-byte prefix 0x80 0x01", sixtyFour, QString(64, u'x'), 130},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream(c.Bytes);
        EXPECT_EQ(TDBPF2ItemDecoder::ReadString7BE(stream), c.Expected);
        EXPECT_EQ(stream.Position(), c.Consumed);
    }
    EXPECT_EQ(sixtyFour.left(2), QByteArray::fromHex("8001"));
}

TEST(String7BE, ANegativeCountReadsAsEmpty) {
    // 0xFFFFFFFE taken as signed is -2: no characters.
    TMemoryStream stream(QByteArray::fromHex("feffffff0f4142"));
    EXPECT_EQ(TDBPF2ItemDecoder::ReadString7BE(stream), QString());
    // The five prefix bytes are consumed, but 0x41 and 0x42 stay in the stream.
    EXPECT_EQ(stream.Position(), 5);
}

TEST(String32LE, ReadsTheCountAndLittleEndianCharactersUpToTheFirstNul) {
    // Here the count is in characters: 3 of them take 4 + 3 * 2 = 10 bytes. A NUL shortens the
    // text but not the read, so the position still passes all the counted characters and stops
    // before 7a7a.
    const std::vector<StringCase> cases = {
        {"zero count", QByteArray::fromHex("00000000ffff"), QString(), 4},
        {"plain", ByteWriter().String32LE(QStringLiteral("Lot")).Data(), QStringLiteral("Lot"), 10},
        {"NUL inside", QByteArray::fromHex("030000004100000042007a7a"), QStringLiteral("A"), 10},
        {"NUL first", QByteArray::fromHex("0200000000004100"), QString(), 8},
    };
    for (const StringCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemoryStream stream(c.Bytes);
        EXPECT_EQ(TDBPF2ItemDecoder::ReadString32LE(stream), c.Expected);
        EXPECT_EQ(stream.Position(), c.Consumed);
    }
}

TEST(DecoderStrings, FailWithTheStreamErrorWhenTheDataEndsEarly) {
    // The last prefix decodes to 0x7FFFFFFE, a positive count far beyond the data, so it must fail
    // where the negative count above reads as empty.
    const std::vector<std::pair<const char*, QByteArray>> sevenBit = {
        {"no prefix", QByteArray()},
        {"prefix without end", QByteArray::fromHex("80")},
        {"characters cut", QByteArray::fromHex("060041")},
        {"huge count", QByteArray::fromHex("feffffff07")},
    };
    for (const auto& [name, bytes] : sevenBit) {
        SCOPED_TRACE(name);
        TMemoryStream stream(bytes);
        EXPECT_EQ(CaughtMessage<EReadError>([&] { TDBPF2ItemDecoder::ReadString7BE(stream); }),
                  QStringLiteral("Stream read error"));
    }
    // A count of ffffffff is an error in this format, unlike a negative count in the seven-bit
    // one. With ffffff7f the count is 0x7FFFFFFF, whose doubled byte size no longer fits a signed
    // 32-bit integer.
    const std::vector<std::pair<const char*, QByteArray>> counted = {
        {"count cut", QByteArray::fromHex("0200")},
        {"negative count", QByteArray::fromHex("ffffffff41004200")},
        {"characters cut", QByteArray::fromHex("0200000041")},
        {"huge count", QByteArray::fromHex("ffffff7f4100")},
    };
    for (const auto& [name, bytes] : counted) {
        SCOPED_TRACE(name);
        TMemoryStream stream(bytes);
        EXPECT_THROW(TDBPF2ItemDecoder::ReadString32LE(stream), EReadError);
    }
}

} // namespace
