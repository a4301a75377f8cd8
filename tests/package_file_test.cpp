// Opening package files: what is read into memory and what is read from disk.
#include "base/Exceptions.h"
#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/DBPF2Errors.h"
#include "dbpf/PackageFile.h"

#include "PackageBuilder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Writes bytes and grows the file to size with a hole, which takes no room on disk.
QString WriteSparse(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes, qint64 size) {
    const QString fileName = dir.filePath(name);
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    // Taking the larger of the two sizes lets a caller pass 0 to keep the file at its natural
    // length; a plain resize to 0 would cut the bytes just written.
    EXPECT_TRUE(file.resize(std::max<qint64>(size, bytes.size())));
    return fileName;
}

QByteArray SmallPackage() {
    return BuildPackage({{0x034AEECB, 0, 1, QByteArray("data")}}, {0, 2, false});
}

TEST(OpenPackageFile, ReadsIntoMemoryOnlySmallPackagesAndOnlyWhenAsked) {
    QTemporaryDir dir;
    const QString small = WriteSparse(dir, QStringLiteral("small.package"), SmallPackage(), 0);
    // One byte over the limit, with a valid package in front, so size is the only thing that can
    // keep it out of memory.
    const QString large =
        WriteSparse(dir, QStringLiteral("large.package"), SmallPackage(), PackagePreloadLimit + 1);
    // 1 MiB of file whose first four bytes are not DBPF. The tiny file below has two bytes, too
    // few to hold those four.
    const QString other = WriteSparse(dir, QStringLiteral("other.package"), QByteArray("PK\3\4"), 1 << 20);
    const QString tiny = WriteSparse(dir, QStringLiteral("tiny.package"), QByteArray("DB"), 0);
    const struct {
        QString File;
        bool Preload;
        bool InMemory;
    } cases[] = {
        {small, true, true},  {small, false, false}, {large, true, false},
        {other, true, false}, {tiny, true, false},
    };
    for (const auto& c : cases) {
        const std::unique_ptr<TStream> stream = OpenPackageFile(c.File, c.Preload);
        // The stream comes back as its base class, so the cast tells which kind was chosen.
        EXPECT_EQ(dynamic_cast<TMemoryStream*>(stream.get()) != nullptr, c.InMemory)
            << c.File.toStdString() << " preload " << c.Preload;
        // Both kinds must report the full length on disk, hole included.
        EXPECT_EQ(stream->Size(), QFileInfo(c.File).size());
    }
}

TEST(OpenPackageFile, TheReaderRefusesAFileThatIsNoPackageFromItsHeader) {
    QTemporaryDir dir;
    const QString other = WriteSparse(dir, QStringLiteral("other.package"), QByteArray("PK\3\4"), 1 << 20);
    TDBPF2Decoder package;
    // Opening the file succeeds even though its start is wrong; the exception comes from the
    // reader when it checks the header.
    EXPECT_THROW(package.OpenPackage(OpenPackageFile(other, true)), EDBPF2HeaderError);
    EXPECT_THROW(OpenPackageFile(dir.filePath(QStringLiteral("missing.package")), true), EFOpenError);
}

TEST(OpenPackageFile, AReaderOnTheFileReadsTheIndexAndEntriesAsAsked) {
    QTemporaryDir dir;
    const QString large =
        WriteSparse(dir, QStringLiteral("large.package"), SmallPackage(), PackagePreloadLimit + 1);
    TDBPF2Decoder package;
    package.OpenPackage(OpenPackageFile(large, true));
    ASSERT_EQ(package.Count(), 1);
    package.LoadData(0, std::make_unique<TMemoryStream>());
    // The static cast relies on Data handing back a memory stream, the kind given to LoadData.
    EXPECT_EQ(static_cast<TMemoryStream*>(package.Data(0))->ToByteArray(), QByteArray("data"));
}

TEST(OpenPackageFile, AnIndexLongerThanOneBlockReadsTheSameFromDiskAsFromMemory) {
    QTemporaryDir dir;
    std::vector<FixtureEntry> entries;
    // The number goes into both instance halves, so a mix-up of either shows: entry 3 has instance
    // 0x0000000300000003.
    for (quint32 i = 0; i < 5000; ++i)
        entries.push_back({0x034AEECB, i, 0x100000000ull * i + i, QByteArray(1, char(i))});
    // The two index types give entries of different length, 32 and 24 bytes.
    for (quint32 indexType : {0u, 3u}) {
        const QString file =
            WriteSparse(dir, QStringLiteral("many.package"), BuildPackage(entries, {indexType}), 0);
        TDBPF2Decoder fromDisk;
        TDBPF2Decoder fromMemory;
        fromDisk.OpenPackage(OpenPackageFile(file, false));
        fromMemory.OpenPackage(OpenPackageFile(file, true));
        ASSERT_EQ(fromDisk.Count(), 5000);
        ASSERT_EQ(fromMemory.Count(), 5000);
        for (int i = 0; i < 5000; ++i) {
            const TDBPF2Item& a = fromDisk.Item(i);
            const TDBPF2Item& b = fromMemory.Item(i);
            ASSERT_EQ(a.TGIName(), b.TGIName()) << i;
            ASSERT_EQ(a.Offset, b.Offset) << i;
            ASSERT_EQ(a.StoredSize, b.StoredSize) << i;
        }
        // The loop shows merely that both readers agree; this compares with the known value,
        // 0x0000138700001387.
        EXPECT_EQ(fromDisk.Item(4999).Instance(), 0x100000000ull * 4999 + 4999);
    }
}

} // namespace
