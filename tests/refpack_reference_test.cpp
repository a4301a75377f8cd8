// RefPackUnpack against the byte-by-byte reference decoder: crafted streams whose matches
// overlap themselves, runs that end at the output's end, every truncated prefix, the fuzz seeds.
#include "base/Exceptions.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/RefPack.h"

#include "QtPrinters.h"
#include "RefPackReference.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

namespace {

// Writes RefPack commands one by one and keeps the data they decode to.
class TStreamBuilder {
public:
    // Pseudo-random literals in runs of 112, count a multiple of 4.
    TStreamBuilder& Filler(int count) {
        QByteArray bytes;
        for (int i = 0; i < count; ++i) {
            FSeed = FSeed * 1103515245u + 12345u;
            bytes.append(char(FSeed >> 24));
        }
        for (int start = 0; start < count; start += 112)
            Run(bytes.mid(start, 112));
        return *this;
    }

    // A literal run (0xE0 to 0xFB): 4 to 112 bytes, a multiple of 4.
    TStreamBuilder& Run(const QByteArray& literals) {
        FCommands.append(char(0xE0 + literals.size() / 4 - 1)).append(literals);
        FData.append(literals);
        return *this;
    }

    // A match command of the given size in bytes (2, 3 or 4) carrying up to 3 literals.
    TStreamBuilder& Match(int commandBytes, quint32 distance, quint32 length,
                          const QByteArray& literals = {}) {
        const quint32 d = distance - 1;
        const quint32 n = quint32(literals.size());
        if (commandBytes == 2) {
            FCommands.append(char(((d >> 3) & 0x60) | ((length - 3) << 2) | n)).append(char(d & 0xFF));
        } else if (commandBytes == 3) {
            FCommands.append(char(0x80 | (length - 4)))
                .append(char((n << 6) | (d >> 8)))
                .append(char(d & 0xFF));
        } else {
            const quint32 l = length - 5;
            FCommands.append(char(0xC0 | ((d >> 16) << 4) | ((l >> 8) << 2) | n))
                .append(char((d >> 8) & 0xFF))
                .append(char(d & 0xFF))
                .append(char(l & 0xFF));
        }
        FCommands.append(literals);
        FData.append(literals);
        for (quint32 k = 0; k < length; ++k)
            FData.append(FData.at(FData.size() - qsizetype(distance)));
        return *this;
    }

    // A stop code (0xFC to 0xFF) with up to 3 literals.
    TStreamBuilder& Stop(const QByteArray& literals = {}) {
        FCommands.append(char(0xFC + literals.size())).append(literals);
        FData.append(literals);
        return *this;
    }

    QByteArray Stored() const {
        const auto size = quint32(FData.size());
        QByteArray out;
        out.append(char(0x10)).append(char(0xFB));
        out.append(char(size >> 16)).append(char(size >> 8)).append(char(size));
        return out + FCommands;
    }
    const QByteArray& Data() const { return FData; }

private:
    QByteArray FCommands;
    QByteArray FData;
    quint32 FSeed = 1;
};

struct TOutcome {
    QString Error; // empty when the data came out whole
    QByteArray Data;
    qint64 Used = 0;
};

// Each decoder reads from a buffer of exactly `available` bytes and writes to one of exactly
// dataSize + RefPackOutputSlack, so the sanitizer sees any access past either.
TOutcome Fast(const QByteArray& stored, qint64 available, quint32 storedSize, quint32 dataSize) {
    const std::vector<quint8> in(stored.begin(), stored.begin() + available);
    std::vector<quint8> out(size_t(dataSize) + RefPackOutputSlack);
    TOutcome outcome;
    qint64 produced = 0;
    try {
        outcome.Used = RefPackUnpack(in.data(), available, storedSize, out.data(), dataSize, produced);
    } catch (const Exception& e) {
        outcome.Error = e.ClassName() + u':' + e.Message();
    }
    outcome.Data = QByteArray(reinterpret_cast<const char*>(out.data()), produced);
    return outcome;
}

TOutcome Reference(const QByteArray& stored, qint64 available, quint32 storedSize, quint32 dataSize) {
    const std::vector<quint8> in(stored.begin(), stored.begin() + available);
    std::vector<quint8> out(size_t(dataSize) + RefPackOutputSlack);
    TOutcome outcome;
    qint64 produced = 0;
    switch (RefPackReferenceUnpack(in.data(), available, storedSize, out.data(), dataSize, produced,
                                   outcome.Used)) {
    case ERefPackReferenceResult::Done:
        break;
    case ERefPackReferenceResult::BadHeader:
        outcome.Error = QStringLiteral("EDBPF2UnCompressionError:") + rsBadCompressedHeader();
        break;
    case ERefPackReferenceResult::BadSize:
        outcome.Error = QStringLiteral("EDBPF2UnCompressionError:") + rsBadCompressedSize();
        break;
    case ERefPackReferenceResult::ReadFailed:
        outcome.Error = QStringLiteral("EReadError:") + ReadErrorMessage();
        break;
    }
    outcome.Data = QByteArray(reinterpret_cast<const char*>(out.data()), produced);
    return outcome;
}

// The same error or none; whole data and input used the same; on a failure the fast decoder
// may stop before a command the reference began, so what it produced is a prefix of the
// reference's.
void ExpectSameAsReference(const QByteArray& stored, qint64 available, quint32 storedSize, quint32 dataSize,
                           const std::string& name) {
    const TOutcome fast = Fast(stored, available, storedSize, dataSize);
    const TOutcome reference = Reference(stored, available, storedSize, dataSize);
    EXPECT_EQ(fast.Error, reference.Error) << name;
    if (reference.Error.isEmpty()) {
        EXPECT_EQ(fast.Data, reference.Data) << name;
        EXPECT_EQ(fast.Used, reference.Used) << name;
    } else {
        EXPECT_TRUE(reference.Data.startsWith(fast.Data)) << name;
    }
}

// Filler before a case gives the matches something to copy; filler after it keeps the case
// far from both ends, where the decoder takes its fast path.
constexpr int Before = 224;
constexpr int After = 1232;

struct TMatchCase {
    int CommandBytes;
    quint32 Distance;
    quint32 Length;
    int Literals;
};

// Matches overlapping themselves by the distances named, in every command class that can
// hold their lengths, with 0 to 3 literals in front.
std::vector<TMatchCase> OverlappingMatches() {
    std::vector<TMatchCase> cases;
    int literals = 0;
    for (quint32 distance : {1u, 2u, 3u, 4u, 7u, 8u, 16u}) {
        const struct {
            int CommandBytes;
            quint32 Shortest;
            quint32 Longest;
        } classes[] = {{2, 3, 10}, {3, 4, 67}, {4, 5, 1028}};
        for (const auto& c : classes) {
            for (quint32 length : {c.Shortest, distance + 1, 2 * distance + 3, 33u, c.Longest}) {
                if (length >= c.Shortest && length <= c.Longest) {
                    cases.push_back({c.CommandBytes, distance, length, literals});
                    literals = (literals + 1) % 4;
                }
            }
        }
    }
    return cases;
}

std::string Describe(const TMatchCase& c, const char* where) {
    return std::to_string(c.CommandBytes) + "-byte match, distance " + std::to_string(c.Distance) +
           ", length " + std::to_string(c.Length) + ", " + std::to_string(c.Literals) + " literals, " + where;
}

TEST(RefPackReference, OverlappingMatchesDecodeAsTheReferenceDoes) {
    for (const TMatchCase& c : OverlappingMatches()) {
        const QByteArray literals = QByteArray("xyz").left(c.Literals);
        TStreamBuilder far;
        far.Filler(Before).Match(c.CommandBytes, c.Distance, c.Length, literals).Filler(After).Stop();
        TStreamBuilder atEnd;
        atEnd.Filler(Before).Match(c.CommandBytes, c.Distance, c.Length, literals);
        for (const auto& [stream, where] :
             {std::pair{&far, "far from the ends"}, std::pair{&atEnd, "reaching the end"}}) {
            const QByteArray stored = stream->Stored();
            const auto dataSize = quint32(stream->Data().size());
            // The builder's own data is what the reference decodes to.
            EXPECT_EQ(Reference(stored, stored.size(), quint32(stored.size()), dataSize).Data,
                      stream->Data());
            ExpectSameAsReference(stored, stored.size(), quint32(stored.size()), dataSize,
                                  Describe(c, where));
        }
    }
}

TEST(RefPackReference, RunsEndingAtTheOutputsEndDecodeAsTheReferenceDoes) {
    struct Case {
        const char* Name;
        TStreamBuilder Stream;
    };
    std::vector<Case> cases;
    for (int run : {4, 16, 60, 112})
        cases.push_back({"literal run last", TStreamBuilder().Filler(Before).Run(QByteArray(run, 'r'))});
    for (int tail : {0, 1, 2, 3})
        cases.push_back({"run then stop code with literals",
                         TStreamBuilder().Filler(Before).Run("abcd").Stop(QByteArray("xyz").left(tail))});
    cases.push_back({"match with literals last", TStreamBuilder().Filler(Before).Match(2, 5, 10, "pq")});
    cases.push_back({"longest match last", TStreamBuilder().Filler(Before).Match(4, 200, 1028, "q")});
    cases.push_back({"only a stop code", TStreamBuilder().Stop("ab")});
    cases.push_back({"far run, then a stop code mid-stream",
                     TStreamBuilder().Filler(Before).Stop("s").Filler(After).Match(3, 64, 67).Filler(After)});
    for (const Case& c : cases) {
        const QByteArray stored = c.Stream.Stored();
        const auto dataSize = quint32(c.Stream.Data().size());
        EXPECT_EQ(Reference(stored, stored.size(), quint32(stored.size()), dataSize).Data, c.Stream.Data())
            << c.Name;
        ExpectSameAsReference(stored, stored.size(), quint32(stored.size()), dataSize, c.Name);
    }
}

TEST(RefPackReference, EveryTruncatedPrefixIsAnError) {
    TStreamBuilder stream;
    stream.Filler(Before);
    for (const TMatchCase& c : OverlappingMatches()) {
        if (c.Length <= 67)
            stream.Match(c.CommandBytes, c.Distance, c.Length, QByteArray("xyz").left(c.Literals));
    }
    stream.Filler(After).Match(4, 1000, 1028, "ab").Run("wxyz").Stop("z");
    const QByteArray stored = stream.Stored();
    const auto dataSize = quint32(stream.Data().size());
    ExpectSameAsReference(stored, stored.size(), quint32(stored.size()), dataSize, "whole stream");
    for (qint64 cut = 0; cut < stored.size(); ++cut) {
        // Cut input with the full stored size, and a stored size that ends with the input.
        for (quint32 storedSize : {quint32(stored.size()), quint32(cut)}) {
            const std::string name =
                "prefix of " + std::to_string(cut) + ", stored size " + std::to_string(storedSize);
            EXPECT_FALSE(Fast(stored, cut, storedSize, dataSize).Error.isEmpty()) << name;
            ExpectSameAsReference(stored, cut, storedSize, dataSize, name);
        }
    }
}

TEST(RefPackReference, FuzzSeedsDecodeAsTheReferenceDoes) {
    const QDir dir(QStringLiteral(TARNWICK_SOURCE_DIR "/fuzz/corpus/refpack"));
    const QStringList seeds = dir.entryList(QDir::Files);
    ASSERT_FALSE(seeds.isEmpty());
    for (const QString& seed : seeds) {
        QFile file(dir.filePath(seed));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray stored = file.readAll();
        // The size the header names, in three bytes or (after flags 0x80) four.
        const int sizeBytes = quint8(stored[0]) == 0x80 ? 4 : 3;
        ASSERT_GE(stored.size(), 2 + sizeBytes);
        quint32 dataSize = 0;
        for (int i = 0; i < sizeBytes; ++i)
            dataSize = dataSize << 8 | quint8(stored[2 + i]);
        for (quint32 storedSize : {quint32(stored.size()), quint32(stored.size() / 2)})
            ExpectSameAsReference(stored, stored.size(), storedSize, dataSize,
                                  seed.toStdString() + ", stored size " + std::to_string(storedSize));
    }
}

} // namespace
