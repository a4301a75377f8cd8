#include "dbpf/DBPF2Decoder.h"
#include "settings/FileKinds.h"
#include "settings/WorkFolder.h"

#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

const QString TestData = QStringLiteral(TARNWICK_TESTDATA_DIR);

// Reports of the players' files in the test data, read back through one-line templates.
class RealReports : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QDir(TestData).exists())
            GTEST_SKIP() << "no test data";
        ASSERT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), "{$F.View}"));
    }
    QString View(const QString& relative) { return Rig.View(TestData + u'/' + relative); }

    ReportRig Rig{ReportTestConfig(
        "[OtherGame]\r\nTemplate=<other $V.Version>\r\nOldHeader.Template=<old $V.Version>\r\n")};
};

bool IsPicture(const QByteArray& bytes) {
    return bytes.startsWith("\x89PNG") || bytes.startsWith("\xFF\xD8\xFF");
}

TEST_F(RealReports, AnObjectPackageShowsItsLargestThumbnailAndItsDescription) {
    const QString page = View(QStringLiteral("packages/misukisu_trueblood_beverage.package"));
    const QString thumbnail = QStringLiteral("0580A2B6-28000000-00000000C09615A8");
    EXPECT_TRUE(page.contains(QStringLiteral("<I (T ") + thumbnail + QStringLiteral(" 0000 0 0)>")))
        << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("0580A2B5-")));
    EXPECT_TRUE(
        page.contains(QStringLiteral("<O (O ;Japanese synthetic Tru Blood tastes just like the real stuff. "
                                     "By misukisu - Virtual Artisan;1;")))
        << page.toStdString();
    EXPECT_TRUE(page.contains(thumbnail + QStringLiteral(".png)>")));
    EXPECT_TRUE(IsPicture(ReadFile(Rig.ReportFile(thumbnail + QStringLiteral(".png")))));
    EXPECT_EQ(Rig.Log().ObjectsCount, 1);
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
}

TEST_F(RealReports, ACasPartPackageShowsItsPartWithTheFlagsItHolds) {
    const QString page = View(QStringLiteral("packages/misu_scar_tattoo_severin.package"));
    EXPECT_EQ(Rig.Log().CASCount, 1);
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
    EXPECT_EQ(page.count(QStringLiteral("(C 0x")), 1) << page.toStdString();
    const QStringList casp =
        Rig.State().DescriptorList.split(QStringLiteral("\r\n")).filter(QStringLiteral("0x034AEECB"));
    ASSERT_EQ(casp.size(), 1);
    // The descriptor line carries part type, age and gender flags and categories, as the row shows them.
    const QStringList values = casp[0].split(QRegularExpression(QStringLiteral("[, ]+")), Qt::SkipEmptyParts);
    const QRegularExpression row(
        QStringLiteral("\\(C (0x[0-9A-F]{2});0x[0-9A-F]{8};(0x[0-9A-F]{8});(0x[0-9A-F]{8});"));
    const QRegularExpressionMatch match = row.match(page);
    ASSERT_TRUE(match.hasMatch());
    EXPECT_EQ(values[2].toUInt(nullptr, 16), match.captured(1).toUInt(nullptr, 16));
    EXPECT_EQ(values[3], match.captured(2));
    EXPECT_EQ(values[4], match.captured(3));
}

TEST_F(RealReports, AnExportedLotShowsItsLotAndNoOutfitsWithoutPictures) {
    const QString page = View(QStringLiteral("packages/ebf_0xf87500ccc4278d50.package"));
    const QRegularExpression lot(
        QStringLiteral("<L \\(L Shoppingcenter 7000;27 Verona Way;[^;]*;\\d+;60;60;0x[0-9A-F]{2};"
                       "(D84E7FC[567]-[0-9A-F]{8}-F87500CCC4278D50\\.png)\\)>"));
    const QRegularExpressionMatch match = lot.match(page);
    ASSERT_TRUE(match.hasMatch()) << page.left(2000).toStdString();
    EXPECT_TRUE(IsPicture(ReadFile(Rig.ReportFile(match.captured(1)))));
    EXPECT_TRUE(page.contains(QStringLiteral("<S >")));
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
}

TEST_F(RealReports, BundlesReportTheirPackages) {
    QString page = View(QStringLiteral("bundles/misu_sewer_hatch.sims3pack"));
    EXPECT_TRUE(page.contains(QStringLiteral("(K 0x696da18f7a5ea227026acbd31e30f371.package ")));
    EXPECT_TRUE(page.contains(QStringLiteral("<O (O Sewer Hatch;Sewer Hatch;19;"))) << page.toStdString();
    page = View(QStringLiteral("bundles/misu_bondage_shorts_am.sims3pack"));
    EXPECT_TRUE(page.contains(QStringLiteral("(K 0xb2b9ae2d5da028dff99c2243fc890fe4.package ")));
    EXPECT_EQ(Rig.Log().CASCount, 1);
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
}

TEST_F(RealReports, ArchivesAreUnpackedAndTheirTopFilesReported) {
    QString page = View(QStringLiteral("archives/misu_undergroundEntrances.zip"));
    EXPECT_EQ(page.count(QStringLiteral(" Sims3Pack ")), 2) << page.left(500).toStdString();
    EXPECT_EQ(Rig.Log().ObjectsCount, 2);
    EXPECT_EQ(Rig.Log().FilesCount, 2);

    page = View(QStringLiteral("archives/Dandelion Sprout Prevent Love Letters gamemod v1.0rc1-.7z"));
    EXPECT_TRUE(page.contains(
        QStringLiteral("(F Dandelion Sprout Prevent Love Letters gamemod v1.0rc1.package Package ")))
        << page.toStdString();

    // A Mods folder layout: the packages of its sub-folders are listed, in the tree's order.
    page = View(QStringLiteral("archives/FrameworkSetup.zip"));
    const qsizetype sparkles = page.indexOf(QStringLiteral("(F NoBuildSparkles.package Package "));
    EXPECT_GE(sparkles, 0) << page.toStdString();
    EXPECT_GT(page.indexOf(QStringLiteral("(F nointro.package Package ")), sparkles);
    EXPECT_EQ(Rig.Log().FilesCount, 3);
    EXPECT_TRUE(QFile::exists(
        WorkPath(QStringLiteral("temp/0000/FrameworkSetup.zip/Mods/Packages/nointro.package"))));
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
}

TEST_F(RealReports, PackagesOfOtherGamesAreShownAsAnotherGames) {
    const struct {
        const char* Name;
        const char* View;
    } cases[] = {
        {"other-games/sims2-test.package", "{<old 1.1>}"},
        {"other-games/sims4-empty.package", "{<other 2.1>}"},
        {"other-games/sims4-test_new.package", "{<other 2.1>}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString page = View(QString::fromLatin1(c.Name));
        EXPECT_TRUE(page.startsWith(QLatin1String(c.View))) << page.toStdString();
        EXPECT_EQ(Rig.State().CurrentKind, KindOtherGame);
        EXPECT_FALSE(Rig.Window.PopupCommands.PackInst);
        EXPECT_EQ(Rig.Log().ErrorsCount, 0);
    }
}

} // namespace
