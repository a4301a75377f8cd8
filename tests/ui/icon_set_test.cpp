/*
 * Renders the icons and log images to plain pixel images and judges them by counting pixels, so no
 * reference pictures are needed. Small helpers measure one image or the distance between two, and
 * the tests set thresholds on those counts: enough solid shape, more than one colour, some clear
 * ground, and enough difference between pictures that must be told apart. Pixmaps need a running
 * QGuiApplication, so the fixture makes one before its first test and drops it after the last.
 */
#include "ui/IconSet.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// Log image indexes expected to have a picture of their own. The dot, index 3, is left out here
// because other indexes share it.
const std::vector<int> LogIndexes = {0, 1, 2, 4, 5, 6, 8, 10, 13, 14, 16};

// QIcon may return a smaller pixmap than asked for, so callers still have to check the size.
// ARGB32 holds colours not multiplied by alpha, which lets channels be compared directly.
QImage Picture(const QIcon& icon, int size) {
    return icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Half-transparent edge pixels do not count, so a faint or blurred shape scores low.
int OpaquePixels(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    return count;
}

bool HasTransparentPixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                return true;
    return false;
}

// Only fully opaque pixels go into the set, so two entries differ in colour and not merely in
// alpha. Smoothed edges cannot pass for a second colour.
int OpaqueColours(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                colours.insert(image.pixel(x, y));
    return int(colours.size());
}

// How many pixels differ clearly in any channel; images of different sizes differ everywhere.
int DifferentPixels(const QImage& a, const QImage& b) {
    // The larger area is returned: 16x16 against 32x32 gives 1024, which fails a test for equality
    // and passes one for difference. Tests that expect a difference therefore rely on the size
    // being checked elsewhere.
    if (a.size() != b.size())
        return std::max(a.width() * a.height(), b.width() * b.height());
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb p = first.pixel(x, y);
            const QRgb q = second.pixel(x, y);
            // The worst single channel decides, not the sum. A pixel that is off by 24 in all four
            // channels still counts as equal, one that is off by 25 in a single channel does not,
            // so a result of 0 means alike within this tolerance.
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            count += most > 24 ? 1 : 0;
        }
    }
    return count;
}

// A picture worth showing: a clear shape of more than one colour on a transparent ground.
void ExpectDrawn(const QImage& image, int size, const char* what, int index) {
    SCOPED_TRACE(testing::Message() << what << ' ' << index << " at " << size);
    // A failed ASSERT leaves only this helper; the calling test goes on with its next picture.
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(size, size));
    // The bound grows with the area: more than 8 solid pixels at 16, more than 32 at 32 and more
    // than 2048 at 256.
    EXPECT_GT(OpaquePixels(image), size * size / 32);
    EXPECT_GE(OpaqueColours(image), 2);
    EXPECT_TRUE(HasTransparentPixels(image));
}

class IconSetTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // With an application already there App stays empty, and the teardown then leaves that
        // application alone.
        if (QGuiApplication::instance() != nullptr)
            return;
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QGuiApplication keeps references to the argument count and array, so both must outlive
        // it. That is why they are static members and not locals.
        App = std::make_unique<QGuiApplication>(ArgC, ArgV);
    }
    static void TearDownTestSuite() { App.reset(); }

private:
    static inline char Name[] = "icon_set_test";
    static inline char* ArgV[] = {Name, nullptr};
    static inline int ArgC = 1;
    static inline std::unique_ptr<QGuiApplication> App;
};

TEST_F(IconSetTest, TreeIconsAreDrawnAtSixteenAndThirtyTwo) {
    for (int index = 0; index < 16; ++index) {
        // QIcon can scale a large picture down for a smaller request, so the list of sizes is
        // checked too: a good 16 pixel rendering alone would not prove that a 16 pixel picture
        // exists.
        const QList<QSize> sizes = TreeIcon(index).availableSizes();
        EXPECT_TRUE(sizes.contains(QSize(16, 16))) << index;
        EXPECT_TRUE(sizes.contains(QSize(32, 32))) << index;
        for (const int size : {16, 32})
            ExpectDrawn(Picture(TreeIcon(index), size), size, "tree icon", index);
    }
}

TEST_F(IconSetTest, EveryTreePictureDiffersFromEveryOther) {
    for (const int size : {16, 32}) {
        for (int a = 0; a < 16; ++a) {
            for (int b = a + 1; b < 16; ++b) {
                // Index 2 has the same picture as index 0, which the fallback test checks, so its
                // pairs cannot differ.
                if (a == 2 || b == 2)
                    continue;
                // A twentieth of the area, rounded down: more than 12 pixels at size 16 and more
                // than 51 at size 32.
                EXPECT_GT(DifferentPixels(Picture(TreeIcon(a), size), Picture(TreeIcon(b), size)),
                          size * size / 20)
                    << a << " and " << b << " at " << size;
            }
        }
    }
}

TEST_F(IconSetTest, UnusedAndUnknownTreeIndexesFallBack) {
    EXPECT_EQ(DifferentPixels(Picture(TreeIcon(2), 16), Picture(TreeIcon(0), 16)), 0);
    // One index below the range, the first one above it and one far above all give the picture of
    // index 12.
    for (const int index : {-1, 16, 1000})
        EXPECT_EQ(DifferentPixels(Picture(TreeIcon(index), 16), Picture(TreeIcon(12), 16)), 0) << index;
}

// The large picture is painted at its own size: it differs from the small one blown up,
// whichever way that is scaled (a blown-up copy differs in no pixel from the plain one and
// only at blurred edges from the smooth one), yet shrinks back to nearly the small one.
TEST_F(IconSetTest, ThirtyTwoPixelTreeIconsArePaintedAtThirtyTwo) {
    struct TBlowUp {
        Qt::TransformationMode Mode;
        int LeastDifferent;
    };
    // The smooth copy already differs from the plain one along blurred edges, so it has to be
    // beaten by 100 pixels instead of 16 before the large picture counts as painted separately.
    const TBlowUp blowUps[] = {{Qt::FastTransformation, 16}, {Qt::SmoothTransformation, 100}};
    for (int index = 0; index < 16; ++index) {
        const QImage small = Picture(TreeIcon(index), 16);
        const QImage large = Picture(TreeIcon(index), 32);
        ASSERT_EQ(large.size(), QSize(32, 32)) << index;
        for (const TBlowUp& blowUp : blowUps)
            EXPECT_GT(DifferentPixels(large, small.scaled(32, 32, Qt::IgnoreAspectRatio, blowUp.Mode)),
                      blowUp.LeastDifferent)
                << index;
        const QImage shrunk = large.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // 256 / 5 is 51, so at most 50 of the 256 pixels may differ after shrinking. This keeps
        // both sizes recognisable as the same picture.
        EXPECT_LT(DifferentPixels(shrunk, small), 16 * 16 / 5) << index;
    }
}

TEST_F(IconSetTest, LogImagesAreDrawnAtSixteenAndDiffer) {
    std::vector<int> indexes = LogIndexes;
    // The dot joins the list here, so it too must be drawn and must differ from each listed image.
    indexes.push_back(3);
    for (const int index : indexes) {
        const QImage image = LogImage(index);
        EXPECT_EQ(image.devicePixelRatio(), 1.0) << index;
        ExpectDrawn(image, 16, "log image", index);
    }
    for (std::size_t a = 0; a < indexes.size(); ++a)
        for (std::size_t b = a + 1; b < indexes.size(); ++b)
            EXPECT_GT(DifferentPixels(LogImage(indexes[a]), LogImage(indexes[b])), 16)
                << indexes[a] << " and " << indexes[b];
}

TEST_F(IconSetTest, UnlistedLogIndexesShareTheDot) {
    const QImage dot = LogImage(3);
    // These cover both ends outside the range as well as gaps inside it.
    for (const int index : {-1, 7, 9, 11, 15, 99})
        EXPECT_EQ(DifferentPixels(LogImage(index), dot), 0) << index;
}

TEST_F(IconSetTest, ToolIconsAreDrawnAndDiffer) {
    const std::vector<TToolIcon> tools = {
        TToolIcon::Tree,        TToolIcon::Bookmarks, TToolIcon::BookmarksList, TToolIcon::Help,
        TToolIcon::InsertTab,   TToolIcon::CloseTab,  TToolIcon::Refresh,       TToolIcon::Install,
        TToolIcon::Uninstall,   TToolIcon::Extract,   TToolIcon::Trash,         TToolIcon::Delete,
        TToolIcon::FileManager, TToolIcon::Print};
    // Failure messages give the position in this list, not the value of the enumerator.
    for (std::size_t a = 0; a < tools.size(); ++a) {
        for (const int size : {16, 32})
            ExpectDrawn(Picture(ToolIcon(tools[a]), size), size, "tool icon", int(a));
        for (std::size_t b = a + 1; b < tools.size(); ++b)
            EXPECT_GT(DifferentPixels(Picture(ToolIcon(tools[a]), 16), Picture(ToolIcon(tools[b]), 16)), 16)
                << a << " and " << b;
    }
}

TEST_F(IconSetTest, ProgramAndStartButtonIconsAreDrawnAndDiffer) {
    for (const int size : {16, 32, 256})
        ExpectDrawn(Picture(AppIcon(), size), size, "program icon", 0);
    for (const int size : {16, 32}) {
        ExpectDrawn(Picture(StartButtonIcon(false), size), size, "classic start button", 0);
        ExpectDrawn(Picture(StartButtonIcon(true), size), size, "seven start button", 0);
        EXPECT_GT(
            DifferentPixels(Picture(StartButtonIcon(false), size), Picture(StartButtonIcon(true), size)),
            size * size / 20);
    }
}

TEST_F(IconSetTest, IconsAreBuiltOnce) {
    // Copies of one QIcon share a cache key while a newly built icon gets a new one, so equal keys
    // show that both calls hand out the same icon. The last check rules out a key that is equal
    // for different icons.
    EXPECT_EQ(TreeIcon(8).cacheKey(), TreeIcon(8).cacheKey());
    EXPECT_EQ(ToolIcon(TToolIcon::Print).cacheKey(), ToolIcon(TToolIcon::Print).cacheKey());
    EXPECT_NE(TreeIcon(8).cacheKey(), TreeIcon(7).cacheKey());
}

} // namespace
