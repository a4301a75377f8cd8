#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/StreamRange.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "report/ReportImage.h"
#include "sims3pack/S3PackDecoder.h"

#include "BundleBuilder.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr quint32 PngType = 0x2E75C764;

TEST(EntryRelease, FreesAPackageEntrysDataHoweverTheScopeEnds) {
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage({{1, 0, 1, QByteArray("abc")}})));
    {
        const TEntryRelease release(package, 0);
        package.LoadData(0, std::make_unique<TMemoryStream>());
        ASSERT_TRUE(package.Data(0));
    }
    EXPECT_EQ(package.Loaded(0), nullptr);
    try {
        const TEntryRelease release(package, 0);
        package.LoadData(0, std::make_unique<TMemoryStream>());
        throw std::runtime_error("row failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(package.Loaded(0), nullptr);
}

TEST(EntryRelease, FreesTheIncompleteCopyOfABundleFileThatEndsEarly) {
    TS3PackDecoder bundle;
    bundle.Open(std::make_unique<TMemoryStream>(
        BuildBundle(QStringLiteral("B"), {}, {{QStringLiteral("a.png"), QByteArray(64, 'x'), {}}})));
    TS3PackItem& item = *bundle.FItems.front();
    item.FLength += 1000;
    try {
        const TEntryRelease release(item);
        item.LoadData(std::make_unique<TMemoryStream>());
        FAIL() << "a file past the end of the bundle was copied";
    } catch (const EReadError&) {
    }
    EXPECT_FALSE(item.FData);
}

TEST(EntryRelease, DropsAFailedWriteBackInsteadOfEndingTheProgram) {
    TMemoryStream bytes(BuildPackage({{1, 0, 1, QByteArray("abc")}}));
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TStreamRange>(bytes, 0, bytes.Size()));
    package.LoadData(0, std::make_unique<TMemoryStream>());
    package.Loaded(0)->Modified = true;
    EXPECT_NO_THROW({ const TEntryRelease release(package, 0); });
    package.Loaded(0)->Modified = false;
}

// A picture that cannot be written raises, and its entry holds no data afterwards.
TEST(EntryRelease, AReportPictureThatCannotBeWrittenLeavesNoDataHeld) {
    TDBPF2Decoder package;
    package.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage({{PngType, 0, 1, QByteArray("png")}})));
    QTemporaryDir dir;
    EXPECT_THROW(WriteReportImage(package, 0, dir.filePath(QStringLiteral("missing/"))), Exception);
    EXPECT_EQ(package.Loaded(0), nullptr);
}

} // namespace
