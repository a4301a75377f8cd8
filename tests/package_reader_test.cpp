#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"
#include "resources/LotDescription.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <limits>

#include <QDir>
#include <QTemporaryDir>

namespace {

std::unique_ptr<TDBPF2Decoder> Open(const QByteArray& bytes) {
    auto package = std::make_unique<TDBPF2Decoder>();
    package->OpenPackage(std::make_unique<TMemoryStream>(bytes));
    return package;
}

QByteArray DataOf(TDBPF2Decoder& package, int index) {
    package.LoadData(index, std::make_unique<TMemoryStream>());
    const TStream* data = package.Data(index);
    const QByteArray bytes = data ? static_cast<const TMemoryStream*>(data)->ToByteArray() : QByteArray();
    package.ReleaseData(index);
    return bytes;
}

quint32 U32At(const QByteArray& bytes, qsizetype at) {
    quint32 v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | quint8(bytes[at + i]);
    return v;
}

std::vector<FixtureEntry> ThreeEntries() {
    return {
        {0x034AEECB, 0x00000000, 0x1122334455667788ull, QByteArray("first entry data"), false},
        {0x034AEECB, 0x00000000, 0x1122334499AABBCCull, QByteArray(3000, 'z'), true},
        {0x034AEECB, 0x00000000, 0x11223344DEADBEEFull, QByteArray(), false},
    };
}

// A stream that records its bytes somewhere the test can read after the reader frees it.
class CapturingStream : public TMemoryStream {
public:
    explicit CapturingStream(QByteArray* sink, const QByteArray& initial = {})
        : TMemoryStream(initial), FSink(sink) {}
    ~CapturingStream() override { *FSink = ToByteArray(); }

private:
    QByteArray* FSink;
};

TEST(PackageReader, ReadsEveryIndexType) {
    for (quint32 indexType = 0; indexType <= 7; ++indexType) {
        FixtureOptions options;
        options.IndexType = indexType;
        const auto package = Open(BuildPackage(ThreeEntries(), options));
        ASSERT_EQ(package->Count(), 3) << indexType;
        const auto entries = ThreeEntries();
        for (int i = 0; i < 3; ++i) {
            const TDBPF2Item& item = package->Item(i);
            EXPECT_EQ(item.Type, entries[i].Type);
            EXPECT_EQ(item.Instance(), entries[i].Instance) << indexType;
            EXPECT_EQ(item.DataSize, quint32(entries[i].Data.size()));
            EXPECT_EQ(item.Compressed, entries[i].Compress ? 0xFFFF : 0);
            EXPECT_EQ(DataOf(*package, i), entries[i].Data) << indexType << " entry " << i;
        }
    }
}

TEST(PackageReader, IndexTypeSevenHoldsTwentyByteEntries) {
    FixtureOptions options;
    options.IndexType = 7;
    const QByteArray bytes = BuildPackage(ThreeEntries(), options);
    const quint32 indexPosition = U32At(bytes, 64);
    EXPECT_EQ(bytes.size() - indexPosition, 4 + 12 + 3 * 20);
    EXPECT_EQ(Open(bytes)->Item(2).InstanceLo, 0xDEADBEEFu);
}

TEST(PackageReader, EmptyPackageReadsNoIndexType) {
    QByteArray bytes = BuildPackage({});
    // The index position points past the end: reading an index type would fail.
    bytes[64] = char(0xF0);
    const auto package = Open(bytes);
    EXPECT_EQ(package->Count(), 0);
}

TEST(PackageReader, ClearsBit31OfTheStoredSizeAndSetsItOnWrite) {
    const QByteArray bytes = BuildPackage(ThreeEntries());
    const auto package = Open(bytes);
    EXPECT_EQ(package->Item(0).StoredSize, 16u);
    QByteArray written;
    TDBPF2Decoder copy;
    copy.CreatePackage(std::make_unique<CapturingStream>(&written));
    copy.CopyAllFrom(*package);
    copy.ClosePackage();
    const quint32 index = U32At(written, 64);
    EXPECT_EQ(U32At(written, index + 4 + 20), 16u | 0x80000000u);
}

TEST(PackageReader, RefusesWhatIsNotAVersion2Package) {
    struct Case {
        const char* Name;
        std::function<void(QByteArray&)> Damage;
        QString Expected;
    };
    const std::vector<Case> cases = {
        {"magic", [](QByteArray& b) { b[0] = 'X'; }, QStringLiteral("EDBPF2HeaderError:") + rsBadHeader()},
        {"version 1", [](QByteArray& b) { b[4] = 1; },
         QStringLiteral("EDBPF2HeaderError:") + rsBadHeaderVersion()},
        {"version 3", [](QByteArray& b) { b[4] = 3; },
         QStringLiteral("EDBPF2HeaderError:") + rsBadHeaderVersion()},
        {"index type 8", [](QByteArray& b) { b[U32At(b, 64)] = 8; },
         QStringLiteral("EDBPF2HeaderError:") + rsBadIndexType()},
        {"short header", [](QByteArray& b) { b.truncate(95); },
         QStringLiteral("EReadError:Stream read error")},
        {"short index", [](QByteArray& b) { b.chop(10); }, QStringLiteral("EReadError:Stream read error")},
        {"huge entry count", [](QByteArray& b) { b[36] = b[37] = b[38] = b[39] = char(0xFF); },
         QStringLiteral("EReadError:Stream read error")},
    };
    for (const Case& c : cases) {
        QByteArray bytes = BuildPackage(ThreeEntries());
        c.Damage(bytes);
        TDBPF2Decoder package;
        QString got = QStringLiteral("opened");
        try {
            package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
        } catch (const Exception& e) {
            got = e.ClassName() + u':' + e.Message();
        }
        EXPECT_EQ(got, c.Expected) << c.Name;
    }
}

TEST(PackageReader, KeepsTheEntriesReadBeforeTheIndexEnds) {
    QByteArray bytes = BuildPackage(ThreeEntries());
    bytes.chop(10);
    TDBPF2Decoder package;
    EXPECT_THROW(package.OpenPackage(std::make_unique<TMemoryStream>(bytes)), EReadError);
    EXPECT_EQ(package.Count(), 2);
    EXPECT_EQ(DataOf(package, 0), QByteArray("first entry data"));
}

TEST(PackageReader, HostileSizesFailWithoutHugeAllocations) {
    auto entries = ThreeEntries();
    QByteArray bytes = BuildPackage(entries);
    const quint32 index = U32At(bytes, 64);
    {
        // Stored size of the uncompressed first entry: 2 GiB.
        QByteArray b = bytes;
        b[index + 4 + 20 + 3] = char(0xFF);
        b[index + 4 + 20 + 2] = char(0xFF);
        const auto package = Open(b);
        package->EntrySizeLimit = std::numeric_limits<quint64>::max();
        EXPECT_THROW(DataOf(*package, 0), EReadError);
    }
    {
        // Data size of the compressed second entry: 4 GiB - 2; its header disagrees anyway, but
        // the size must be refused before anything is allocated.
        QByteArray b = bytes;
        for (int i = 0; i < 4; ++i)
            b[index + 4 + 32 + 24 + i] = char(0xFF);
        b[index + 4 + 32 + 24] = char(0xFE);
        const auto package = Open(b);
        package->EntrySizeLimit = std::numeric_limits<quint64>::max();
        try {
            DataOf(*package, 1);
            FAIL() << "opened";
        } catch (const EDBPF2UnCompressionError& e) {
            EXPECT_EQ(e.Message(), rsBadCompressedSize());
        }
    }
}

// A stream that fails the test when anything is written to it or its size is set.
class UntouchedStream : public TStream {
public:
    qint64 Read(void*, qint64) override { return 0; }
    qint64 Write(const void*, qint64) override {
        ADD_FAILURE() << "written";
        return 0;
    }
    qint64 Seek(qint64, SeekOrigin) override { return 0; }
    qint64 Size() const override { return 0; }
    void SetSize(qint64) override { ADD_FAILURE() << "resized"; }
    qint64 Position() const override { return 0; }
};

struct LimitCase {
    const char* Name;
    int Index;
    // Bytes of the index entry's stored and data size, or -1 to keep them.
    qint64 StoredSize;
    qint64 DataSize;
    quint64 Limit;
    bool Refused;
};

TEST(PackageReader, EntriesOverTheSizeLimitAreRefusedBeforeAnythingIsAllocated) {
    // Entry 1 is 3000 bytes of RefPack: a bomb of its kind under a limit below that.
    const QByteArray bytes = BuildPackage(ThreeEntries());
    const quint32 index = U32At(bytes, 64);
    const LimitCase cases[] = {
        {"uncompressed at the limit", 0, -1, -1, 16, false},
        {"uncompressed over the limit", 0, -1, -1, 15, true},
        {"uncompressed stored size claims 2 GiB", 0, 0x7FFFFFF0, -1, 1 << 20, true},
        {"compressed data at the limit", 1, -1, -1, 3000, false},
        {"compressed data over the limit", 1, -1, -1, 2999, true},
        {"compressed data claims 4 GiB", 1, -1, 0xFFFFFFFE, TDBPF2Decoder::DefaultEntrySizeLimit, true},
        {"compressed stored size over the limit", 1, 5000, -1, 4000, true},
        {"empty entry under a limit of 0", 2, -1, -1, 0, false},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QByteArray b = bytes;
        const qsizetype entry = index + 4 + 32 * c.Index;
        if (c.StoredSize >= 0)
            for (int i = 0; i < 4; ++i)
                b[entry + 20 + i] = char(quint32(c.StoredSize) >> (8 * i));
        if (c.DataSize >= 0)
            for (int i = 0; i < 4; ++i)
                b[entry + 24 + i] = char(quint32(c.DataSize) >> (8 * i));
        const auto package = Open(b);
        package->EntrySizeLimit = c.Limit;
        if (!c.Refused) {
            EXPECT_EQ(DataOf(*package, c.Index), ThreeEntries()[size_t(c.Index)].Data);
            continue;
        }
        const TDBPF2Item& item = package->Item(c.Index);
        const quint64 size = item.Compressed ? std::max(item.DataSize, item.StoredSize) : item.StoredSize;
        try {
            package->LoadData(c.Index, std::make_unique<UntouchedStream>());
            FAIL() << "loaded";
        } catch (const EDBPF2EntryTooLargeError& e) {
            EXPECT_EQ(e.Message(), Format(rsEntryTooLarge(),
                                          {item.TGIName(), QString::number(size), QString::number(c.Limit)}));
        }
        EXPECT_EQ(package->Data(c.Index), nullptr);
    }
}

TEST(PackageReader, EmptyUncompressedEntryLoadsEmptyAndCopiesNoBytes) {
    const auto package = Open(BuildPackage(ThreeEntries()));
    package->LoadData(2, std::make_unique<TMemoryStream>());
    ASSERT_TRUE(package->Data(2));
    EXPECT_EQ(package->Data(2)->Size(), 0);
    package->ReleaseData(2);

    QByteArray written;
    TDBPF2Decoder copy;
    copy.CreatePackage(std::make_unique<CapturingStream>(&written));
    copy.CopyEntryFrom(*package, 2);
    EXPECT_EQ(copy.IndexPosition(), 96u);
    EXPECT_TRUE(copy.Modified);
}

TEST(PackageReader, DeletedEntriesAreNeverUsed) {
    auto entries = ThreeEntries();
    entries[1].Deleted = true;
    const auto package = Open(BuildPackage(entries));
    EXPECT_FALSE(package->Item(1).IsUsable());
    package->LoadData(1, std::make_unique<TMemoryStream>());
    EXPECT_EQ(package->Loaded(1), nullptr);
    EXPECT_EQ(package->DecodeAs<TDBPF2LDES>(1), nullptr);

    QByteArray written;
    {
        TDBPF2Decoder copy;
        copy.CreatePackage(std::make_unique<CapturingStream>(&written));
        copy.CopyEntryFrom(*package, 1);
        EXPECT_FALSE(copy.Modified);
        EXPECT_EQ(copy.Count(), 0);
        copy.CopyAllFrom(*package);
    }
    const auto reopened = Open(written);
    ASSERT_EQ(reopened->Count(), 2);
    EXPECT_EQ(reopened->Item(1).InstanceLo, 0xDEADBEEFu);
}

TEST(PackageReader, NewPackageWithoutEntriesIsTheDefaultHeader) {
    QByteArray written;
    {
        TDBPF2Decoder package;
        package.CreatePackage(std::make_unique<CapturingStream>(&written));
    }
    ASSERT_EQ(written.size(), 96);
    EXPECT_EQ(written.left(8), QByteArray("DBPF\x02\x00\x00\x00", 8));
    EXPECT_EQ(U32At(written, 44), 4u);
    EXPECT_EQ(U32At(written, 60), 3u);
    EXPECT_EQ(U32At(written, 64), 96u);
    EXPECT_EQ(written.mid(68), QByteArray(28, '\0'));
}

TEST(PackageReader, CopyingKeepsStoredBytesAndChangedDataBecomesUncompressed) {
    const QByteArray original = BuildPackage(ThreeEntries());
    const auto source = Open(original);
    // Change the loaded data of the compressed entry, as an editor would.
    source->LoadData(1, std::make_unique<TMemoryStream>());
    TStream& changed = *source->Data(1);
    changed.SetPosition(0);
    changed.WriteBuffer("ZZZY", 4);

    QByteArray written;
    {
        TDBPF2Decoder copy;
        copy.CreatePackage(std::make_unique<CapturingStream>(&written));
        copy.CopyAllFrom(*source);
    }
    const auto result = Open(written);
    ASSERT_EQ(result->Count(), 3);
    EXPECT_EQ(result->Item(0).Compressed, 0);
    EXPECT_EQ(result->Item(1).Compressed, 0);
    EXPECT_EQ(result->Item(1).StoredSize, 3000u);
    EXPECT_EQ(result->Item(1).DataSize, 3000u);
    EXPECT_EQ(DataOf(*result, 1).left(5), QByteArray("ZZZYz"));
    EXPECT_EQ(DataOf(*result, 0), QByteArray("first entry data"));
}

TEST(PackageReader, WriteBackOfAModifiedEntryAppendsItAndRewritesTheIndex) {
    QByteArray written;
    auto package = std::make_unique<TDBPF2Decoder>();
    const QByteArray original = BuildPackage(ThreeEntries());
    package->OpenPackage(std::make_unique<CapturingStream>(&written, original));
    package->PackageHeader.Words[2] = 7;
    package->LoadData(0, std::make_unique<TMemoryStream>());
    TDBPF2LoadedItem& loaded = *package->Loaded(0);
    loaded.Data->SetPosition(0);
    loaded.Data->WriteBuffer("FIRST", 5);
    loaded.Modified = true;
    const quint32 end = package->IndexPosition();
    package->ReleaseData(0);
    EXPECT_EQ(package->Loaded(0), nullptr);
    EXPECT_EQ(package->Item(0).Offset, end);
    EXPECT_TRUE(package->Modified);
    package.reset();

    const auto reopened = Open(written);
    EXPECT_EQ(reopened->PackageHeader.Words[2], 7u);
    EXPECT_EQ(reopened->Item(0).Offset, end);
    EXPECT_EQ(DataOf(*reopened, 0), QByteArray("FIRST entry data"));
    EXPECT_EQ(DataOf(*reopened, 1), QByteArray(3000, 'z'));
}

TEST(PackageReader, ClosingWritesBackTheModifiedEntriesInIndexOrder) {
    QByteArray written;
    auto package = std::make_unique<TDBPF2Decoder>();
    package->OpenPackage(std::make_unique<CapturingStream>(&written, BuildPackage(ThreeEntries())));
    const quint32 end = package->IndexPosition();
    for (int index : {1, 0}) {
        package->LoadData(index, std::make_unique<TMemoryStream>());
        TDBPF2LoadedItem& loaded = *package->Loaded(index);
        loaded.Data->SetPosition(0);
        loaded.Data->WriteBuffer(index == 0 ? "ZEROS" : "ONE", index == 0 ? 5 : 3);
        loaded.Modified = true;
    }
    package.reset();

    const auto reopened = Open(written);
    EXPECT_EQ(reopened->Item(0).Offset, end);
    EXPECT_EQ(reopened->Item(1).Offset, end + 16);
    EXPECT_EQ(DataOf(*reopened, 0), QByteArray("ZEROS entry data"));
    EXPECT_EQ(DataOf(*reopened, 1), "ONE" + QByteArray(2997, 'z'));
}

TEST(PackageReader, AReaderOpenedAgainHoldsOnlyTheNewPackage) {
    std::vector<FixtureEntry> many;
    for (quint32 i = 0; i < 5000; ++i)
        many.push_back({0x034AEECB, i, 0x100000000ull * i + i, QByteArray(1, char(i))});
    TDBPF2Decoder package;
    for (int round = 0; round < 2; ++round) {
        package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage(many)));
        ASSERT_EQ(package.Count(), 5000);
        // The first entry of the second block and the last one.
        EXPECT_EQ(package.Item(4096).Instance(), 0x100000000ull * 4096 + 4096);
        EXPECT_EQ(package.Item(4999).Group, 4999u);
        package.LoadData(0, std::make_unique<TMemoryStream>());

        package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage(ThreeEntries())));
        ASSERT_EQ(package.Count(), 3);
        EXPECT_EQ(package.Loaded(0), nullptr);
        EXPECT_EQ(package.Item(2).Instance(), 0x11223344DEADBEEFull);
        EXPECT_EQ(DataOf(package, 0), QByteArray("first entry data"));
    }
}

TEST(PackageReader, NamesEntriesByTheirKey) {
    const auto package = Open(BuildPackage({{0x0580A2B5, 0, 1, QByteArray("x")}}));
    EXPECT_EQ(package->Item(0).TGIName(), QStringLiteral("0580A2B5-00000000-0000000000000001"));
}

TEST(PackageReader, SavesAnEntryAsAFileNamedAfterItsKey) {
    QTemporaryDir dir;
    const auto package = Open(BuildPackage(ThreeEntries()));
    const QString folder = dir.path() + u'/';
    const QString format = QStringLiteral("%s%.8X-%.8X-%.8X%.8X%s");
    package->SaveEntryToFile(1, folder, QStringLiteral(".png"), format);
    EXPECT_EQ(ReadFile(folder + QStringLiteral("034AEECB-00000000-1122334499AABBCC.png")),
              QByteArray(3000, 'z'));
    EXPECT_EQ(package->Loaded(1), nullptr);

    // A loaded entry is left alone.
    package->LoadData(0, std::make_unique<TMemoryStream>());
    package->SaveEntryToFile(0, folder, QStringLiteral(".png"), format);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("034AEECB-00000000-1122334455667788.png")));
}

TEST(PackageReader, PrefersTheLargestPictureOfEachInstance) {
    const auto package = Open(BuildPackage({
        {0x0580A2B4, 0, 5, QByteArray("s")},
        {0x0580A2B6, 0, 5, QByteArray("l")},
        {0x0580A2B4, 0, 6, QByteArray("lone")},
        {0x0580A2B7, 1, 5, QByteArray("other group")},
        {0x00B2D882, 0, 5, QByteArray("not a picture")},
        {0x0580A2B7, 0, 7, QByteArray(), false, true},
        {0x0580A2B5, 0, 7, QByteArray("deleted better one does not count")},
    }));
    const std::vector<bool> expected = {false, true, true, true, false, false, true};
    for (int i = 0; i < package->Count(); ++i)
        EXPECT_EQ(package->IsPreferredImage(i), expected[size_t(i)]) << i;
}

TEST(PackageReader, TellsImageTypesByKind) {
    struct Case {
        quint32 Type;
        quint16 Kinds;
        bool Expected;
    };
    const std::vector<Case> cases = {
        {0x2E75C767, 1 << 7, true}, {0x2F7D0004, 1023, false},   {0x2F7D0004, 1 << 10, true},
        {0x0580A2B4, 1, true},      {0x0580A2B8, 0xFFFF, false}, {0x8F78F74B, 1 << 6, true},
        {0x5DE9DBA2, 1 << 1, true}, {0xD84E7FC6, 1 << 4, false}, {0xD84E7FC6, 1 << 5, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsImageType(c.Type, c.Kinds), c.Expected) << std::hex << c.Type << " " << c.Kinds;
}

} // namespace
