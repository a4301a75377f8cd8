#include "base/MemoryStream.h"
#include "report/BundleReport.h"
#include "settings/FileKinds.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"

#include "BundleBuilder.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QDirIterator>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

class BundleReport : public ::testing::Test {
protected:
    BundleReport() {
        Rig.State().CurrentKind = KindSims3Pack;
        Rig.StartLog();
    }

    QString View(const QByteArray& bundle) {
        QString view = Rig.Context().Template(QStringLiteral("Template"));
        ViewAsS3Pack(Rig.Context(), view, std::make_unique<TMemoryStream>(bundle));
        return view;
    }

    ReportRig Rig{ReportTestConfig()};
};

QByteArray ObjectPackage(quint64 instance) {
    return BuildPackage({{OBJD, 0, instance, BuildObjectDefinition({})}});
}

TEST_F(BundleReport, ShowsIconRowsAndAWholePackageReportPerPackage) {
    const QByteArray icon = BuildPng(8, 8, 1);
    const QString view =
        View(BuildBundle(QStringLiteral("Set"), QString(),
                         {{QStringLiteral("0x1.package"), ObjectPackage(1), QStringLiteral("Object")},
                          {QStringLiteral("icon.PNG"), icon, QStringLiteral("")},
                          {QStringLiteral("0x2.package"), ObjectPackage(2), QStringLiteral("Object")},
                          {QStringLiteral("notes.txt"), "x", QStringLiteral("")}}));
    EXPECT_EQ(view.count(QStringLiteral("(G icon.PNG 0)")), 1) << view.toStdString();
    EXPECT_EQ(view.count(QStringLiteral("(K 0x")), 2);
    EXPECT_TRUE(view.contains(QStringLiteral("(K 0x1.package "))) << view.toStdString();
    EXPECT_TRUE(view.contains(QStringLiteral("<O (O ;;0;")));
    EXPECT_EQ(ReadFile(Rig.ReportFile(QStringLiteral("icon.PNG"))), icon);
    EXPECT_EQ(Rig.Log().ObjectsCount, 2);
    // The packages inside report as part of the bundle: their end lines carry 1.
    const QStringList lines = Rig.State().DescriptorList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines.first(), QStringLiteral(" \"0000\", 0x00000002, 0x00000000, 0x00000000, 0x00000000,"));
    EXPECT_EQ(lines.filter(QStringLiteral("0x00000001, 0x00000001, 0x00000000, 0x00000001,")).size(), 2);
    EXPECT_EQ(lines.last(), QStringLiteral(" \"0002\", 0x00000002, 0x00000000, 0x00000000, 0x00000001,"));
    EXPECT_TRUE(view.endsWith(QStringLiteral("<E 0002>")));
    EXPECT_EQ(Rig.App->S3PackDecoder.FCount, 0);
}

TEST_F(BundleReport, NamesEachPackagesObjectsFromItsOwnStringTables) {
    // Both packages keep their names in a table of the same instance.
    auto named = [](quint64 key, const QString& name) {
        ObjdFixture objd;
        objd.Common.NameKey = key;
        return BuildPackage(
            {{OBJD, 0, key, BuildObjectDefinition(objd)}, {STBL, 0, 0xABC, BuildStringTable({{key, name}})}});
    };
    const QString view = View(BuildBundle(
        QStringLiteral("Set"), QString(),
        {{QStringLiteral("chair.package"), named(1, QStringLiteral("Chair")), QStringLiteral("Object")},
         {QStringLiteral("lamp.package"), named(2, QStringLiteral("Lamp")), QStringLiteral("Object")}}));
    EXPECT_TRUE(view.contains(QStringLiteral("(O Chair;"))) << view.toStdString();
    EXPECT_TRUE(view.contains(QStringLiteral("(O Lamp;"))) << view.toStdString();
}

TEST_F(BundleReport, ShowsTheBundlesOwnNameAndDescription) {
    Rig.App->SettingsStore.WriteString(QStringLiteral("Sims3Pack"), QStringLiteral("Template"),
                                       QStringLiteral("<N $V.DisplayName><D $V.Description>"));
    Rig.Context().BeginPage({});
    const QString view =
        View(BuildBundle(QStringLiteral("Sewer <Hatch>"), QStringLiteral("Walk through it & $F.Name"),
                         {{QStringLiteral("0x1.package"), ObjectPackage(1), QStringLiteral("Object")}}));
    EXPECT_EQ(view, QStringLiteral("<N Sewer &lt;Hatch&gt;><D Walk through it &amp; &#36;F.Name>"));
    const QString sameTwice =
        View(BuildBundle(QStringLiteral("Sewer Hatch"), QStringLiteral("Sewer Hatch"), {}));
    EXPECT_EQ(sameTwice, QStringLiteral("<N Sewer Hatch><D >"));
}

TEST_F(BundleReport, APackedImageNamedWithFoldersIsWrittenInsideTheReportFolderOnly) {
    const QString view =
        View(BuildBundle(QStringLiteral("Set"), QString(),
                         {{QStringLiteral("..\\..\\data\\evil.png"), BuildPng(2, 2, 1), QString()},
                          {QStringLiteral("../../x/../up.png"), BuildPng(2, 2, 2), QString()},
                          {QStringLiteral("folder/.."), BuildPng(2, 2, 3), QString()}}));
    EXPECT_EQ(ReadFile(Rig.ReportFile(QStringLiteral("evil.png"))), BuildPng(2, 2, 1));
    EXPECT_EQ(ReadFile(Rig.ReportFile(QStringLiteral("up.png"))), BuildPng(2, 2, 2));
    QStringList outside;
    QDirIterator files(WorkFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.endsWith(u".png") && !file.startsWith(WorkPath(QStringLiteral("report/"))) &&
            !file.endsWith(u"/res/blank.png"))
            outside << file;
    }
    EXPECT_TRUE(outside.isEmpty()) << outside.join(u' ').toStdString();
    EXPECT_EQ(PackedImageFileName(QStringLiteral("a\\b/c.png")), QStringLiteral("c.png"));
    EXPECT_EQ(PackedImageFileName(QStringLiteral("a/..")), QString());
    EXPECT_EQ(view.count(QStringLiteral("(G ")), 2);
}

TEST_F(BundleReport, AnUnreadableBundleShowsTheDecodingError) {
    EXPECT_EQ(View("not a bundle, just bytes"),
              QStringLiteral("ERR 0 'uView::ViewAsS3Pack::Decoding' 'ES3PackHeaderError' "
                             "'Invalid file header'"));
    EXPECT_TRUE(Rig.State().DescriptorList.isEmpty());
}

TEST_F(BundleReport, AFailingPackageShowsItsErrorInItsOwnRowOnly) {
    const QString view =
        View(BuildBundle(QStringLiteral("Set"), QString(),
                         {{QStringLiteral("bad.package"), "garbage", QStringLiteral("Object")},
                          {QStringLiteral("good.package"), ObjectPackage(3), QStringLiteral("Object")}}));
    EXPECT_TRUE(view.startsWith(QStringLiteral("<B ><K ERR 0 'uView::ViewAsPackage::Decoding'")))
        << view.toStdString();
    EXPECT_TRUE(view.contains(QStringLiteral("(K good.package ")));
}

} // namespace
