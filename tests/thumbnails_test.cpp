#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "report/Thumbnails.h"
#include "settings/FileKinds.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

class Thumbnails : public ::testing::Test {
protected:
    Thumbnails() {
        Rig.State().CurrentKind = KindPackage;
        Rig.App->SettingsStore.WriteString(QStringLiteral("Package"),
                                           QStringLiteral("ExtraTHUM.LineSeparator"), QStringLiteral("/"));
        Rig.Context().BeginPage({});
        Rig.StartLog();
    }

    void OpenPackage(const std::vector<FixtureEntry>& entries) {
        Rig.App->DBPF2Decoder.OpenPackage(std::make_unique<TMemoryStream>(BuildPackage(entries)));
        Rig.Context().PackageImages.Clear();
    }
    void UseCache(const QString& tag, const QString& path, int perLine = 3) {
        Rig.App->SettingsStore.WriteString(QStringLiteral("Common"), tag + QStringLiteral(".Cache"), path);
        Rig.App->SettingsStore.WriteInteger(QStringLiteral("Package"), QStringLiteral("ExtraTHUM.PerLine"),
                                            perLine);
        Rig.Context().BeginPage({});
    }
    QString CachePath() const { return Dir.filePath(QStringLiteral("cache.package")); }
    // ReplaceIcon on a row of the two placeholders; returns "thumbnail|further|count".
    QString Icon(quint32 hi, quint32 lo, const QString& tag, quint16 bits) {
        QString row = QStringLiteral("$R.Thumbnail|$R.ExtraThums");
        const int count = ReplaceIcon(Rig.Context(), row, hi, lo, tag, bits);
        return row + u'|' + QString::number(count);
    }

    ReportRig Rig{ReportTestConfig()};
    QTemporaryDir Dir;
};

FixtureEntry Picture(quint32 type, quint64 instance, quint32 group = 0) {
    return {type, group, instance, BuildPng(4, 4, int(instance))};
}

std::vector<FixtureEntry> Pictures(int count, quint64 instance) {
    std::vector<FixtureEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back(Picture(CasThumb, instance, quint32(i)));
    return entries;
}

struct LayoutCase {
    int Found;
    int PerLine;
    const char* Further;
};

TEST_F(Thumbnails, TheFirstCachedPictureIsTheThumbnailAndTheRestAreLaidOutInLines) {
    const LayoutCase cases[] = {
        {3, 3, "+626F60CE-00000001-0000000000000042+626F60CE-00000002-0000000000000042"},
        {5, 2,
         "+626F60CE-00000001-0000000000000042+626F60CE-00000002-0000000000000042/"
         "+626F60CE-00000003-0000000000000042+626F60CE-00000004-0000000000000042/"},
        {5, 0, "&nbsp;"},
        {1, 3, "&nbsp;"},
    };
    OpenPackage({});
    for (const LayoutCase& c : cases) {
        ASSERT_TRUE(WriteFile(CachePath(), BuildPackage(Pictures(c.Found, 0x42))));
        UseCache(QStringLiteral("CASP"), CachePath(), c.PerLine);
        const QString count = QString::number(c.PerLine == 0 ? 1 : c.Found);
        EXPECT_EQ(Icon(0, 0x42, QStringLiteral("CASP"), 1 << 4),
                  QStringLiteral("626F60CE-00000000-0000000000000042.png|") + QString::fromUtf8(c.Further) +
                      u'|' + count)
            << c.Found << " per " << c.PerLine;
    }
    EXPECT_EQ(ReadFile(Rig.ReportFile(QStringLiteral("626F60CE-00000000-0000000000000042.png"))),
              BuildPng(4, 4, 0x42));
}

TEST_F(Thumbnails, TheCacheWinsOverThePackageAndIgnoresTheImageBits) {
    OpenPackage({Picture(ObjectThumbLarge, 0x42)});
    ASSERT_TRUE(WriteFile(CachePath(), BuildPackage({Picture(CasThumb, 0x42, 9)})));
    UseCache(QStringLiteral("OBJD"), CachePath());
    EXPECT_EQ(Icon(0, 0x42, QStringLiteral("OBJD"), 0x3),
              QStringLiteral("626F60CE-00000009-0000000000000042.png|&nbsp;|1"));
    // Without a match in the cache, the package's own pictures of the bits are used.
    EXPECT_EQ(Icon(0, 0x43, QStringLiteral("OBJD"), 0x3), QStringLiteral("$S.Blank|&nbsp;|0"));
    OpenPackage({Picture(ObjectThumbLarge, 0x43, 0x55)});
    EXPECT_EQ(Icon(0, 0x43, QStringLiteral("OBJD"), 0x3),
              QStringLiteral("0580A2B6-00000055-0000000000000043.png|&nbsp;|1"));
    EXPECT_EQ(Icon(0, 0x43, QStringLiteral("OBJD"), 1 << 4), QStringLiteral("$S.Blank|&nbsp;|0"));
}

TEST_F(Thumbnails, ALowHalfOfZeroMatchesAnyLowHalfInThePackage) {
    OpenPackage({Picture(PatternThumb, 0x0000000700000001ull), Picture(PatternThumb, 0x0000000700000002ull)});
    EXPECT_EQ(Icon(7, 0, QStringLiteral("OBJD"), 1 << 7),
              QStringLiteral("2E75C764-00000000-0000000700000001.png|+2E75C764-00000000-0000000700000002|2"));
    EXPECT_EQ(Icon(7, 2, QStringLiteral("OBJD"), 1 << 7),
              QStringLiteral("2E75C764-00000000-0000000700000002.png|&nbsp;|1"));
}

TEST_F(Thumbnails, AMissingCacheIsLoggedForEveryRowThatLooksAndThePackageServesInstead) {
    OpenPackage({Picture(CasThumb, 0x42)});
    UseCache(QStringLiteral("CASP"), Dir.filePath(QStringLiteral("no-such-cache.package")));
    EXPECT_EQ(Icon(0, 0x42, QStringLiteral("CASP"), 1 << 4),
              QStringLiteral("626F60CE-00000000-0000000000000042.png|&nbsp;|1"));
    EXPECT_EQ(Icon(0, 0x43, QStringLiteral("CASP"), 1 << 4), QStringLiteral("$S.Blank|&nbsp;|0"));
    EXPECT_EQ(Rig.Log().ErrorsCount, 2);
    EXPECT_EQ(Rig.LogLines().filter(QStringLiteral("uView::ReplaceIcon")).size(), 2);
}

TEST_F(Thumbnails, TheGameCacheIsUsedOnlyWhenTheGameFolderIsKnownAndHoldsIt) {
    OpenPackage({});
    UseCache(QStringLiteral("CASP"), QStringLiteral("AUTO"));
    EXPECT_EQ(Icon(0, 0x42, QStringLiteral("CASP"), 1 << 4), QStringLiteral("$S.Blank|&nbsp;|0"));
    const QString game = Dir.filePath(QStringLiteral("The Sims 3/"));
    Rig.Context().BeginPage({game, {}});
    EXPECT_EQ(Icon(0, 0x42, QStringLiteral("CASP"), 1 << 4), QStringLiteral("$S.Blank|&nbsp;|0"));
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
    ASSERT_TRUE(QDir().mkpath(game + QStringLiteral("Thumbnails")));
    ASSERT_TRUE(WriteFile(game + QStringLiteral("Thumbnails/CASThumbnails.package"),
                          BuildPackage(Pictures(1, 0x42))));
    ASSERT_TRUE(WriteFile(game + QStringLiteral("Thumbnails/ObjectThumbnails.package"),
                          BuildPackage({Picture(ObjectThumbLarge, 0x42)})));
    Rig.Context().BeginPage({game, {}});
    EXPECT_EQ(Icon(0, 0x42, QStringLiteral("CASP"), 1 << 4),
              QStringLiteral("626F60CE-00000000-0000000000000042.png|&nbsp;|1"));
    UseCache(QStringLiteral("OBJD"), QStringLiteral("auto"));
    Rig.Context().BeginPage({game, {}});
    EXPECT_EQ(Icon(0, 0x42, QStringLiteral("OBJD"), 0x3),
              QStringLiteral("0580A2B6-00000000-0000000000000042.png|&nbsp;|1"));
}

} // namespace
