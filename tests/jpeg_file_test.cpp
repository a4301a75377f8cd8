#include "report/JpegFile.h"

#include "FailingFileCalls.h"
#include "JpegReader.h"
#include "QtPrinters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace {

// A picture whose left half is red and right half is blue (all red when too narrow for
// the halves to keep their colours through the encoder's colour blocks), its rows padded
// past the pixels as a screen grab's may be.
struct TwoColours {
    TwoColours(int width, int height) : Width(width), Height(height), Stride(qsizetype(width) * 3 + 5) {
        Bytes.assign(size_t(Stride * height), 0xEE);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                unsigned char* pixel = Bytes.data() + y * Stride + x * 3;
                const bool left = !HasHalves() || x < width / 2;
                pixel[0] = left ? 0xFF : 0x00;
                pixel[1] = 0x00;
                pixel[2] = left ? 0x00 : 0xFF;
            }
    }
    TRgbPixels Pixels() const { return {Bytes.data(), Width, Height, Stride}; }
    bool HasHalves() const { return Width >= 32; }
    std::uint32_t Right() const { return HasHalves() ? 0x0000FF : 0xFF0000; }

    int Width;
    int Height;
    qsizetype Stride;
    std::vector<unsigned char> Bytes;
};

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

struct SizeCase {
    int Width;
    int Height;
};

class JpegSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(JpegSizes, WritesABaselineColourJpegOfQuality90) {
    const SizeCase size = GetParam();
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("report.jpg"));
    const TwoColours colours(size.Width, size.Height);
    WriteJpegFile(file, colours.Pixels());

    const std::optional<JpegPicture> picture = ReadJpeg(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, size.Width);
    EXPECT_EQ(picture->Height, size.Height);
    EXPECT_EQ(picture->Components, 3);
    EXPECT_TRUE(picture->YCbCr);
    EXPECT_FALSE(picture->Progressive);
    EXPECT_EQ(picture->Tables, JpegTablesAt(90));
    EXPECT_NE(picture->Tables, JpegTablesAt(75));
    EXPECT_TRUE(NearColour(picture->Pixel(0, 0), 0xFF0000));
    EXPECT_TRUE(NearColour(picture->Pixel(size.Width - 1, size.Height - 1), colours.Right()));
    EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("report.jpg")});
}

INSTANTIATE_TEST_SUITE_P(Sizes, JpegSizes,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{17, 9}, SizeCase{800, 600},
                                           SizeCase{3, 700}));

TEST(JpegFile, ReplacesAnExistingPicture) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shirt.jpg"));
    WriteJpegFile(file, TwoColours(40, 30).Pixels());
    WriteJpegFile(file, TwoColours(20, 10).Pixels());
    const std::optional<JpegPicture> picture = ReadJpeg(file);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Width, 20);
    EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("shirt.jpg")});
}

TEST(JpegFile, SizesAJpegCannotHoldAreRefusedAndNothingIsWritten) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bad.jpg"));
    const TwoColours colours(4, 4);
    const TRgbPixels cases[] = {
        {colours.Bytes.data(), 0, 4, colours.Stride},
        {colours.Bytes.data(), 4, -1, colours.Stride},
        {colours.Bytes.data(), 70000, 1, 70000 * 3},
        {colours.Bytes.data(), 4, 4, 11},
        {nullptr, 4, 4, colours.Stride},
    };
    for (const TRgbPixels& pixels : cases) {
        SCOPED_TRACE(testing::Message()
                     << pixels.Width << " by " << pixels.Height << ", stride " << pixels.Stride);
        EXPECT_THROW(WriteJpegFile(file, pixels), EJpegError);
    }
    EXPECT_TRUE(FilesIn(folder.path()).isEmpty());
}

using Fault = FailingFileCalls::Fault;

// A failing device or folder: no picture, no file left beside it, an old picture kept.
TEST(JpegFile, AFailedWriteLeavesNoFileAndKeepsTheOldPicture) {
    for (const Fault fault : {Fault::Create, Fault::AfterBytes, Fault::Sync, Fault::Close, Fault::Rename}) {
        SCOPED_TRACE(FailingFileCalls::NameOf(fault));
        QTemporaryDir folder;
        const QString fresh = folder.filePath(QStringLiteral("fresh.jpg"));
        const QString old = folder.filePath(QStringLiteral("old.jpg"));
        WriteJpegFile(old, TwoColours(8, 8).Pixels());
        const QByteArray oldBytes = [&] {
            QFile file(old);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        {
            FailingFileCalls calls(fault, 100);
            EXPECT_THROW(WriteJpegFile(fresh, TwoColours(64, 64).Pixels()), EStreamError);
            EXPECT_THROW(WriteJpegFile(old, TwoColours(64, 64).Pixels()), EStreamError);
        }
        EXPECT_EQ(FilesIn(folder.path()), QStringList{QStringLiteral("old.jpg")});
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), oldBytes);
    }
}

TEST(JpegFile, AMissingFolderFailsWithTheFileNamed) {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("gone/shirt.jpg"));
    try {
        WriteJpegFile(file, TwoColours(8, 8).Pixels());
        FAIL() << "no error";
    } catch (const EFCreateError& error) {
        EXPECT_TRUE(error.Message().contains(file)) << error.Message().toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("gone"))));
}

} // namespace
