#include "base/FileStream.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/FileHashes.h"

#include "FailingThreadStarts.h"
#include "PackageBuilder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class FileHashesTest : public ::testing::Test {
protected:
    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    // The hash as the reader works it out from the file itself.
    static quint64 ReaderHash(const QString& path) {
        TDBPF2Decoder package;
        package.OpenPackage(std::make_unique<TFileStream>(path, TFileStream::OpenRead));
        const quint64 hash = package.ContentHash();
        package.ClosePackage();
        return hash;
    }
    static QByteArray Package(int seed, int size) {
        QByteArray data(size, '\0');
        for (int i = 0; i < size; ++i)
            data[i] = char((i * 31 + seed * 7) >> 2);
        return BuildPackage({{0x015A1849, 0, quint64(seed), data}});
    }

    QTemporaryDir Dir;
};

// Many files of very different sizes, so that the threads finish them out of order: each
// file gets its own hash, asked for in any order; files over the limit, files that cannot
// be read and files not in the list get none.
TEST_F(FileHashesTest, EachFileGetsTheHashTheReaderWorksOut) {
    QStringList files;
    for (int i = 0; i < 40; ++i)
        files << Put(QStringLiteral("p%1.package").arg(i), Package(i, (i % 5 == 0) ? 400000 : 100 + i));
    const QString large = Put(QStringLiteral("large.package"), Package(99, 1200000));
    const QString missing = Dir.filePath(QStringLiteral("missing.package"));
    const QString folder = Dir.filePath(QStringLiteral("folder.package"));
    ASSERT_TRUE(QDir().mkpath(folder));
    TFileHashes hashes(QStringList(files) << large << missing << folder, 1000000);
    for (int i = int(files.size()) - 1; i >= 0; i -= 2)
        EXPECT_EQ(hashes.Find(files[i]), ReaderHash(files[i])) << i;
    for (int i = 0; i < files.size(); i += 2)
        EXPECT_EQ(hashes.Find(files[i]), ReaderHash(files[i])) << i;
    for (const QString& none : {large, missing, folder, Dir.filePath(QStringLiteral("other.package"))})
        EXPECT_EQ(hashes.Find(none), std::nullopt) << none.toStdString();
}

// A file written again after it was hashed is hashed by the reader instead: its size or its
// time tells.
TEST_F(FileHashesTest, AFileChangedSinceItWasHashedGetsNone) {
    const QString resized = Put(QStringLiteral("resized.package"), Package(1, 500));
    const QString touched = Put(QStringLiteral("touched.package"), Package(2, 500));
    const QString kept = Put(QStringLiteral("kept.package"), Package(3, 500));
    TFileHashes hashes({resized, touched, kept});
    for (const QString& file : {resized, touched, kept})
        ASSERT_EQ(hashes.Find(file), ReaderHash(file));
    Put(QStringLiteral("resized.package"), Package(1, 600));
    QFile file(touched);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(hashes.Find(resized), std::nullopt);
    EXPECT_EQ(hashes.Find(touched), std::nullopt);
    EXPECT_EQ(hashes.Find(kept), ReaderHash(kept));
}

// When no thread, or only one, can be started, every hash is still the reader's, worked out
// when it is asked for; the reason is kept.
TEST_F(FileHashesTest, WithoutThreadsEachHashIsWorkedOutWhenItIsAskedFor) {
    QStringList files;
    for (int i = 0; i < 12; ++i)
        files << Put(QStringLiteral("p%1.package").arg(i), Package(i, 200 + i));
    for (const int allowed : {0, 1}) {
        SCOPED_TRACE(allowed);
        FailingThreadStarts starts(allowed);
        TFileHashes hashes(files);
        EXPECT_TRUE(hashes.StartFailure().contains(QStringLiteral("Resource temporarily unavailable")))
            << hashes.StartFailure().toStdString();
        for (int i = int(files.size()) - 1; i >= 0; --i)
            EXPECT_EQ(hashes.Find(files[i]), ReaderHash(files[i])) << i;
    }
}

// The reader answers a hash it was given until the package is modified or closed.
TEST(ContentHashGiven, HoldsUntilThePackageIsModifiedOrClosed) {
    const QByteArray bytes = BuildPackage({{0x015A1849, 0, 1, QByteArray(50, 'x')}});
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
    const quint64 own = package.ContentHash();
    package.SetContentHash(own + 1);
    EXPECT_EQ(package.ContentHash(), own + 1);
    package.Modified = true;
    EXPECT_EQ(package.ContentHash(), own);
    package.Modified = false;
    package.OpenPackage(std::make_unique<TMemoryStream>(bytes));
    EXPECT_EQ(package.ContentHash(), own);
    package.ClosePackage();
}

} // namespace
