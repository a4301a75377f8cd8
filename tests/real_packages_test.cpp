// The reader over packages made by the game's players.
#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// The folder is joined to the slash at compile time, so the macro has to be a string literal.
QString TestData(const QString& relative) {
    return QStringLiteral(TARNWICK_TESTDATA_DIR "/") + relative;
}

// Sorted by name, so the packages are tested in a steady order. A missing folder gives an empty
// list, which SetUp turns into a skip.
QStringList Sims3Packages() {
    const QDir dir(TestData(QStringLiteral("packages")));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.package")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

// The whole file is read into memory and the stream then belongs to the package. The copying test
// relies on this being a TMemoryStream when it casts the package's stream.
std::unique_ptr<TDBPF2Decoder> OpenFile(const QString& fileName) {
    auto stream = std::make_unique<TMemoryStream>();
    stream->LoadFromFile(fileName);
    auto package = std::make_unique<TDBPF2Decoder>();
    package->OpenPackage(std::move(stream));
    return package;
}

class RealPackages : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running. Without it the loops over the packages would
    // pass with nothing checked.
    void SetUp() override {
        if (Sims3Packages().isEmpty())
            GTEST_SKIP() << "no test data at " << TARNWICK_TESTDATA_DIR;
    }
};

TEST_F(RealPackages, EveryEntryDecompressesToItsDataSize) {
    for (const QString& fileName : Sims3Packages()) {
        const auto package = OpenFile(fileName);
        // A package read as empty would otherwise pass, because the loop below would not run at
        // all.
        ASSERT_GT(package->Count(), 0) << fileName.toStdString();
        for (int i = 0; i < package->Count(); ++i) {
            const TDBPF2Item& item = package->Item(i);
            // The empty stream receives the decompressed data. A failure ends the test, since the
            // lines below need that data.
            ASSERT_NO_THROW(package->LoadData(i, std::make_unique<TMemoryStream>()))
                << fileName.toStdString() << " " << item.TGIName().toStdString();
            const TStream* data = package->Data(i);
            // The size comes from the index and the data from decompression, so this compares two
            // independent sources.
            EXPECT_EQ(data->Size(), qint64(item.DataSize)) << item.TGIName().toStdString();
            // Loading leaves the stream at its end, so whoever reads the data has to move back
            // first.
            EXPECT_EQ(data->Position(), data->Size());
            package->ReleaseData(i);
        }
    }
}

TEST_F(RealPackages, CopyingEntryByEntryKeepsTheStoredBytes) {
    for (const QString& fileName : Sims3Packages()) {
        const auto source = OpenFile(fileName);
        // The package takes ownership on the next lines; this plain pointer is kept to look at the
        // written bytes and is valid only while copy lives.
        auto* target = new TMemoryStream();
        TDBPF2Decoder copy;
        copy.CreatePackage(std::unique_ptr<TStream>(target));
        for (int i = 0; i < source->Count(); ++i)
            copy.CopyEntryFrom(*source, i);
        // Checked before the entries are compared, because the loop below uses the source's
        // indexes on both packages.
        ASSERT_EQ(copy.Count(), source->Count());
        auto* from = static_cast<TMemoryStream*>(source->Stream.get());
        for (int i = 0; i < source->Count(); ++i) {
            const TDBPF2Item& a = source->Item(i);
            const TDBPF2Item& b = copy.Item(i);
            EXPECT_EQ(a.TGIName(), b.TGIName());
            EXPECT_EQ(a.Compressed, b.Compressed);
            EXPECT_EQ(a.DataSize, b.DataSize);
            // Must hold before the bytes are compared, as each side is cut to its own stored size.
            ASSERT_EQ(a.StoredSize, b.StoredSize);
            // Offsets may differ between the two packages, so each entry is read at its own.
            // Comparing stored bytes shows that a copy is not unpacked and packed again on the
            // way.
            EXPECT_EQ(QByteArray(from->Memory() + a.Offset, a.StoredSize),
                      QByteArray(target->Memory() + b.Offset, b.StoredSize))
                << fileName.toStdString() << " " << a.TGIName().toStdString();
        }
    }
}

TEST_F(RealPackages, OtherGamesAreRefusedOrTheirEntriesRejected) {
    try {
        // Refused while opening. FAIL returns from the test, so it is reached only if nothing was
        // thrown, and an exception of another type leaves the test as a failure too.
        OpenFile(TestData(QStringLiteral("other-games/sims2-test.package")));
        FAIL() << "a version 1 package opened";
    } catch (const EDBPF2HeaderError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Неверная версия заголовка файла"));
    }
    EXPECT_EQ(OpenFile(TestData(QStringLiteral("other-games/sims4-empty.package")))->Count(), 0);

    // This package opens and lists its entry; the refusal comes only when the entry's data is
    // loaded. A caller therefore has to expect errors at both steps.
    const auto zlib = OpenFile(TestData(QStringLiteral("other-games/sims4-test_new.package")));
    ASSERT_EQ(zlib->Count(), 1);
    try {
        zlib->LoadData(0, std::make_unique<TMemoryStream>());
        FAIL() << "a zlib entry decompressed";
    } catch (const EDBPF2UnCompressionError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Неверный заголовок сжатого блока"));
    }
}

TEST_F(RealPackages, IndexTypesOfTheRealFiles) {
    const auto jazz = OpenFile(TestData(QStringLiteral("packages/JazzMe.package")));
    ASSERT_EQ(jazz->Count(), 3);
    // Counts entries whose two sizes are both zero. They still belong to Count: one of the 3 here
    // is empty.
    int empty = 0;
    for (int i = 0; i < jazz->Count(); ++i)
        empty += jazz->Item(i).StoredSize == 0 && jazz->Item(i).DataSize == 0;
    EXPECT_EQ(empty, 1);
    EXPECT_EQ(OpenFile(TestData(QStringLiteral("packages/nointro.package")))->Count(), 13);
    EXPECT_EQ(OpenFile(TestData(QStringLiteral("packages/NoBuildSparkles.package")))->Count(), 1);

    const auto lot = OpenFile(TestData(QStringLiteral("packages/ebf_0xf87500ccc4278d50.package")));
    ASSERT_EQ(lot->Count(), 2643);
    // Adds 1 for each entry with a nonzero Compressed value: of 2643 entries 2627 are compressed,
    // which leaves 16 stored as they are.
    int compressed = 0;
    for (int i = 0; i < lot->Count(); ++i)
        compressed += lot->Item(i).Compressed != 0;
    EXPECT_EQ(compressed, 2627);
}

TEST_F(RealPackages, ThumbnailsUnderOneInstancePreferTheLarger) {
    const auto package = OpenFile(TestData(QStringLiteral("packages/misukisu_trueblood_beverage.package")));
    // Stays -1 if the type is not found, which the assertions below catch before it is used as an
    // index.
    int small = -1;
    int large = -1;
    for (int i = 0; i < package->Count(); ++i) {
        if (package->Item(i).Type == 0x0580A2B5)
            small = i;
        if (package->Item(i).Type == 0x0580A2B6)
            large = i;
    }
    ASSERT_GE(small, 0);
    ASSERT_GE(large, 0);
    // The two entries compete only because they share an instance, so this has to hold for the
    // preference below to mean anything.
    ASSERT_EQ(package->Item(small).Instance(), package->Item(large).Instance());
    EXPECT_FALSE(package->IsPreferredImage(small));
    EXPECT_TRUE(package->IsPreferredImage(large));
}

} // namespace
