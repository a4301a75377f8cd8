#include "app/PopupCommands.h"
#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/ContentHash.h"
#include "report/PackageReport.h"
#include "settings/FileKinds.h"
#include "settings/WorkFolder.h"

#include "CatalogBuilders.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

class PackageReport : public ::testing::Test {
protected:
    PackageReport() {
        Rig.State().CurrentKind = KindPackage;
        Rig.StartLog();
    }

    QString View(const QByteArray& package) {
        QString view = Rig.Context().Template(QStringLiteral("Template"));
        ViewAsPackage(Rig.Context(), view, std::make_unique<TMemoryStream>(package));
        return view;
    }
    // The text between "<tag " and the next ">" of the view.
    static QString Part(const QString& view, const QString& tag) {
        const QRegularExpression part(u'<' + tag + QStringLiteral(" ([^>]*)>"));
        return part.match(view).captured(1);
    }
    void Set(const QString& section, const QString& key, const QString& value) {
        Rig.App->SettingsStore.WriteString(section, key, value);
        Rig.Context().BeginPage({});
    }
    QStringList Descriptors() {
        return Rig.State().DescriptorList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    ReportRig Rig{ReportTestConfig()};
};

FixtureEntry Image(quint32 type, quint64 instance, int hue = 0, quint32 group = 0) {
    return {type, group, instance, BuildPng(4, 4, hue)};
}

TEST_F(PackageReport, AnEmptyPackageGetsItsStartAndEndLinesWithTheSameId) {
    const QString view = View(BuildPackage({}));
    EXPECT_EQ(Part(view, QStringLiteral("V")).split(u' ')[0], QStringLiteral("2.0"));
    EXPECT_EQ(Part(view, QStringLiteral("I")), QString());
    EXPECT_EQ(Part(view, QStringLiteral("E")), QStringLiteral("0000"));
    // The entry list is off: its placeholder stays as written.
    EXPECT_EQ(Part(view, QStringLiteral("D")), QStringLiteral("$V.Debug"));
    EXPECT_EQ(Descriptors(),
              (QStringList{QStringLiteral("  \"0000\", 0x00000001, 0x00000000, 0x00000000, 0x00000000,"),
                           QStringLiteral("  \"0000\", 0x00000001, 0x00000000, 0x00000000, 0x00000001,")}));
}

TEST_F(PackageReport, TheHeaderShowsVersionContentHashAndInstallState) {
    const QByteArray package = BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}});
    const QString view = View(package);
    const QString expectedHash =
        Format(QStringLiteral("%.16x"), {HashBytes(package.constData() + 96, package.size() - 96)});
    EXPECT_EQ(Part(view, QStringLiteral("V")), QStringLiteral("2.0 ") + expectedHash + QStringLiteral(" 0"));
}

TEST_F(PackageReport, AnInstalledPackageReportsTheInstalledCopy) {
    QTemporaryDir mods;
    Rig.App->Options.SetModsDir(TModsTarget::Folder, mods.path());
    Rig.App->Options.SetUseInstRules(false);
    const QByteArray selected = BuildPackage({{CSTR, 0, 7, BuildCatalogItem(3, {}, {}, true)}});
    const QString hash =
        Format(QStringLiteral("%.16x"), {HashBytes(selected.constData() + 96, selected.size() - 96)});
    ASSERT_TRUE(QDir().mkpath(mods.filePath(QStringLiteral("LUMO"))));
    ASSERT_TRUE(WriteFile(mods.filePath(QStringLiteral("LUMO/") + hash + QStringLiteral(".package")),
                          BuildPackage({{CRAL, 0, 8, BuildCatalogItem(3, {}, {}, true)}})));
    Rig.Context().BeginPage({});
    const QString view = View(selected);
    EXPECT_EQ(Part(view, QStringLiteral("V")), QStringLiteral("2.0 ") + hash + QStringLiteral(" 1"));
    EXPECT_EQ(Part(view, QStringLiteral("O")), QStringLiteral("(A )"));
}

struct GridCase {
    int Images;
    int PerLine;
    int Separators;
    int RowsAfter;
};

TEST_F(PackageReport, TheThumbnailGridAdvancesTheRowCounterOncePerLine) {
    const GridCase cases[] = {{11, 10, 1, 2}, {10, 10, 1, 1}, {3, 10, 0, 1}, {3, 0, 3, 3}, {0, 10, 0, 0}};
    for (const GridCase& c : cases) {
        Set(QStringLiteral("Package"), QStringLiteral("THUM.PerLine"), QString::number(c.PerLine));
        std::vector<FixtureEntry> entries;
        for (int i = 0; i < c.Images; ++i)
            entries.push_back(Image(ObjectThumbLarge, 0x100 + quint64(i), i));
        Rig.State().RowCounter = 0;
        const QString grid = Part(View(BuildPackage(entries)), QStringLiteral("I"));
        EXPECT_EQ(grid.count(u'/'), c.Separators) << c.Images << " per " << c.PerLine;
        EXPECT_EQ(grid.count(QStringLiteral("(T ")), c.Images);
        EXPECT_EQ(Rig.State().RowCounter, c.RowsAfter) << c.Images << " per " << c.PerLine;
    }
}

TEST_F(PackageReport, ThumbnailsOfOneLineShareTheirIdAndAlternateTheirColumn) {
    Set(QStringLiteral("Package"), QStringLiteral("THUM.PerLine"), QStringLiteral("2"));
    const QString grid = Part(View(BuildPackage({Image(ObjectThumbLarge, 1), Image(ObjectThumbLarge, 2),
                                                 Image(ObjectThumbLarge, 3)})),
                              QStringLiteral("I"));
    EXPECT_EQ(grid, QStringLiteral("(T 0580A2B6-00000000-0000000000000001 0000 0 0)"
                                   "(T 0580A2B6-00000000-0000000000000002 0000 0 1)/"
                                   "(T 0580A2B6-00000000-0000000000000003 0001 1 0)"));
}

TEST_F(PackageReport, TheGridShowsOnlyTheLargestSizeOfAPictureAndWritesItsFile) {
    const QByteArray large = BuildPng(16, 16, 3);
    const QString grid = Part(View(BuildPackage({Image(ObjectThumbSmall, 5),
                                                 {ObjectThumbLarge, 0, 5, large},
                                                 Image(ObjectThumbMedium, 5),
                                                 Image(ObjectThumbSmall, 6)})),
                              QStringLiteral("I"));
    EXPECT_EQ(grid, QStringLiteral("(T 0580A2B6-00000000-0000000000000005 0000 0 0)"
                                   "(T 0580A2B4-00000000-0000000000000006 0000 0 1)"));
    EXPECT_EQ(ReadFile(Rig.ReportFile(QStringLiteral("0580A2B6-00000000-0000000000000005.png"))), large);
    EXPECT_FALSE(QFile::exists(Rig.ReportFile(QStringLiteral("0580A2B4-00000000-0000000000000005.png"))));
}

QByteArray PatternText() {
    return "<patternlist>\r\n"
           "<category name=\"Brick\">\r\n"
           "  <pattern reskey=\"key:D4D9FBE5:00000000:0000000100000002\" />\r\n"
           "  <pattern reskey=\"key:D4D9FBE5:00000000:       000000007\" />\r\n"
           "</category>\r\n"
           "<category name=\"Wood &amp; <b>\">\r\n"
           "  <pattern reskey=\"key:D4D9FBE5:00000000:00000000000000A1\" />\r\n"
           "  <pattern reskey=\"key:D4D9FBE5:00000000:00000000000000A2\" />\r\n"
           "</category>\r\n"
           "<category name=\"Stone\">\r\n"
           "  <pattern reskey=\"key:D4D9FBE5:00000000:0000000000000003\" />\r\n"
           "  <pattern reskey=\"key:D4D9FBE5:00000000:0000000000000004\" />\r\n"
           "</category>\r\n"
           "</patternlist>\r\n";
}

TEST_F(PackageReport, PatternCategoriesGiveOneRowPerReferenceWithTheirCategoryName) {
    const QString rows = Part(View(BuildPackage({{PTRN, 0, 9, PatternText()},
                                                 // high half 1: matched on the high half alone
                                                 Image(PatternThumb, 0x00000001000000FFull),
                                                 // blanks read as zeros
                                                 Image(PatternThumb, 7),
                                                 // another low half with high half 0: no match
                                                 Image(PatternThumb, 0xA3)})),
                              QStringLiteral("P"));
    EXPECT_EQ(rows.count(QStringLiteral("(P ")), 6);
    EXPECT_TRUE(rows.startsWith(QStringLiteral("(P Brick;2E75C764-00000000-00000001000000FF.png)"
                                               "(P Brick;2E75C764-00000000-0000000000000007.png)"
                                               "(P Wood &amp;amp; &lt;b&gt;;$S.Blank)")))
        << rows.toStdString();
    EXPECT_EQ(Descriptors().filter(QStringLiteral("0xD4D9FBE5")).size(), 6);
}

TEST_F(PackageReport, AReferenceThatIsNotHexadecimalEndsThePatternSectionOnly) {
    QByteArray text = PatternText();
    text.replace("00000000000000A2", "0000000000000XYZ");
    const QString view =
        View(BuildPackage({{PTRN, 0, 9, text}, {CSTR, 0, 7, BuildCatalogItem(3, {}, {}, true)}}));
    EXPECT_TRUE(view.startsWith(QStringLiteral("ERR 0 'uView::ViewAsPackage::PTRN' 'EConvertError' ")))
        << view.toStdString();
    EXPECT_EQ(Rig.Log().ObjectsCount, 1);
    EXPECT_EQ(Descriptors().filter(QStringLiteral("0x049CA4CD")).size(), 1);
}

TEST_F(PackageReport, OutfitsWithoutAThumbnailGetNoRow) {
    const QString rows = Part(
        View(BuildPackage({{SIMO, 0, 1, "outfit"}, {SIMO, 0, 2, "outfit"}, Image(OutfitThumb, 2, 0, 0x77)})),
        QStringLiteral("S"));
    EXPECT_EQ(rows, QStringLiteral("(S 0580A2CD-00000077-0000000000000002.png)"));
    EXPECT_EQ(Descriptors().filter(QStringLiteral("0x025ED6F4")).size(), 1);
}

TEST_F(PackageReport, CasPartRowsShowTheirFlagsAndCountThemselves) {
    CaspFixture casp;
    casp.PartType = 5;
    casp.TypeFlags = 0x10;
    casp.AgeGenderFlags = 0x00103078;
    casp.CategoryFlags = 0x2;
    const QString rows =
        Part(View(BuildPackage({{CASP, 0, 0x42, BuildCasPart(casp)}, Image(CasThumb, 0x42)})),
             QStringLiteral("C"));
    EXPECT_EQ(rows, QStringLiteral(
                        "(C 0x05;0x00000010;0x00103078;0x00000002;626F60CE-00000000-0000000000000042.png;"
                        "&nbsp;)"));
    EXPECT_EQ(Rig.Log().CASCount, 1);
    EXPECT_EQ(Descriptors(),
              (QStringList{QStringLiteral("  \"0000\", 0x00000001, 0x00000000, 0x00000000, 0x00000000,"),
                           QStringLiteral("   \"0001\", 0x034AEECB, 0x00000005, 0x00103078, 0x00000002,"),
                           QStringLiteral("  \"0002\", 0x00000001, 0x00000000, 0x00000000, 0x00000001,")}));
}

TEST_F(PackageReport, ObjectRowsTakeNamesFromTheStringTablesAndPackTheirTopics) {
    ObjdFixture objd;
    objd.Common.NameKey = 0x1111;
    objd.Common.DescKey = 0x2222;
    objd.Common.Price = 149.5f;
    objd.RoomFlags = 0xE;
    objd.RoomFlags2 = 0x0000000100000004ull;
    objd.CategoryFlags = 2;
    objd.CategoryFlags2 = 0x0000000300000004ull;
    objd.CategoryFlags3 = 0x0000000500000006ull;
    objd.BuildFlags = 0x80;
    objd.Moodlet1 = -3;
    objd.Moodlet2 = 7;
    objd.TopicRatings = {{{1, 2}, {3, 4}, {0, 0}, {0, 0}, {65, 1}}};
    const QByteArray table = BuildStringTable(
        {{0x1111, QStringLiteral("Chair <b>&</b>")}, {0x2222, QStringLiteral("It's $F.Name")}});
    const QString rows = Part(View(BuildPackage({{OBJD, 0, 0x99, BuildObjectDefinition(objd)},
                                                 {STBL, 0, 0x0000000000000001ull, table},
                                                 Image(ObjectThumbLarge, 0x99)})),
                              QStringLiteral("O"));
    EXPECT_EQ(rows, QStringLiteral("(O Chair &lt;b&gt;&amp;&lt;/b&gt;;It&#39;s &#36;F.Name;150;"
                                   "0x0000000E, 0x00000001, 0x00000004;"
                                   "0x00000002, 0x00000003, 0x00000004, 0x00000005, 0x00000006;"
                                   "-3, 7;0x00000080;0x20;0x410000C1, 0x01000102;"
                                   "0580A2B6-00000000-0000000000000099.png)"));
    EXPECT_EQ(Rig.Log().ObjectsCount, 1);
}

// A name the string tables lack is shown as the resource's own name, apart from the name.
TEST_F(PackageReport, RowsWithoutANameFromTheStringTablesShowTheResourcesOwnName) {
    Set(QStringLiteral("Records"), QStringLiteral("OBJD.Template"),
        QStringLiteral("(O $R.Name;$R.InternalName)"));
    Set(QStringLiteral("Records"), QStringLiteral("CRMT.Template"),
        QStringLiteral("(M $R.Name;$R.InternalName)"));
    ObjdFixture named;
    named.InstanceName = QStringLiteral("chairDining");
    named.Common.NameKey = 0x1111;
    ObjdFixture unnamed = named;
    unnamed.Common.NameKey = 0x3333;
    unnamed.Common.Name = QStringLiteral("catalogChair");
    ObjdFixture onlyCatalogName = unnamed;
    onlyCatalogName.InstanceName.clear();
    CommonFixture terrain;
    terrain.Name = QStringLiteral("<grass>");
    const QString view =
        View(BuildPackage({{OBJD, 0, 1, BuildObjectDefinition(named)},
                           {OBJD, 0, 2, BuildObjectDefinition(unnamed)},
                           {OBJD, 0, 3, BuildObjectDefinition(onlyCatalogName)},
                           {CRMT, 0, 4, BuildCatalogItem(9, terrain, {})},
                           {STBL, 0, 1, BuildStringTable({{0x1111, QStringLiteral("Dining chair")}})}}));
    EXPECT_EQ(Part(view, QStringLiteral("O")),
              QStringLiteral("(O Dining chair;)(O ;chairDining)(O ;catalogChair)"));
    EXPECT_EQ(Part(view, QStringLiteral("W")), QStringLiteral("(M ;&lt;grass&gt;)"));
}

TEST_F(PackageReport, LotRowsShowTheLotWithItsPicture) {
    LdesFixture lot;
    lot.Name = QStringLiteral("<i>Villa</i>");
    lot.Address = QStringLiteral("1 Elm & Oak");
    lot.Description = QStringLiteral("Bob's \"home\"");
    lot.Width = 30;
    lot.Height = 40;
    lot.LotType = 2;
    const QString rows =
        Part(View(BuildPackage({{LDES, 0, 0x77, BuildLotDescription(lot)}, Image(LotThumb, 0x77)})),
             QStringLiteral("L"));
    EXPECT_EQ(rows, QStringLiteral(
                        "(L &lt;i&gt;Villa&lt;/i&gt;;1 Elm &amp; Oak;Bob&#39;s &quot;home&quot;;2;30;40;0x2B;"
                        "D84E7FC5-00000000-0000000000000077.png)"));
    EXPECT_TRUE(Descriptors().contains(
        QStringLiteral("   \"0001\", 0xD063545B, 0x00000002, 0x0000001E, 0x00000028,")));
}

TEST_F(PackageReport, BuildCatalogItemsShowTheirOwnFields) {
    const QByteArray fence = BuildCatalogItem(7, {}, QByteArray(16, 0) + QByteArray(1, 1), true);
    const QByteArray fireplace = BuildCatalogItem(9, {}, QByteArray::fromHex("03000000"));
    ByteWriter wallTail;
    wallTail.U32(4).U32(0).U32(0x300).String7BE(QStringLiteral("brick")).U32(7).U32(0xFF8040);
    const QByteArray wall = BuildCatalogItem(2, {}, wallTail.Data(), true, true);
    const QString view = View(BuildPackage({{CFEN, 0, 1, fence},
                                            {CFIR, 0, 2, fireplace},
                                            {CWAL, 0, 3, wall},
                                            {CRMT, 0, 4, BuildCatalogItem(9, {}, {})}}));
    EXPECT_EQ(Part(view, QStringLiteral("O")), QStringLiteral("(F ;1)(R ;3)"));
    EXPECT_EQ(Part(view, QStringLiteral("W")),
              QStringLiteral("(W ;0x00000004;0x00000300;0x00000007;0x00FF8040;$S.Blank)(M ;0)"));
    EXPECT_EQ(Rig.Log().ObjectsCount, 2);
    EXPECT_EQ(Rig.Log().CoversCount, 2);
}

TEST_F(PackageReport, AFailingSectionShowsItsErrorBlockWhileLaterSectionsStillRun) {
    const QString view = View(BuildPackage({{CASP, 0, 1, QByteArray("\x12\x00", 2)},
                                            {OBJD, 0, 2, BuildObjectDefinition({})},
                                            Image(ObjectThumbLarge, 2)}));
    EXPECT_TRUE(view.startsWith(QStringLiteral("ERR 0 'uView::ViewAsPackage::CASP' 'E")))
        << view.toStdString();
    EXPECT_EQ(Rig.Log().ObjectsCount, 1);
    // The install rules look into the same CAS part and fail with it.
    EXPECT_EQ(Rig.LogLines().filter(QStringLiteral("uView::ViewAsPackage::")).size(), 2);
    EXPECT_EQ(Rig.LogLines().filter(QStringLiteral("uView::ViewAsPackage::CASP")).size(), 1);
    EXPECT_TRUE(QFile::exists(Rig.ReportFile(QStringLiteral("0580A2B6-00000000-0000000000000002.png"))));
}

TEST_F(PackageReport, AFileThatIsNoPackageGetsTheDecodingErrorAndNoDescriptorLines) {
    const QString view = View("this is not a package at all, not even close to one, it is plain text, "
                              "long enough to hold a header of ninety-six bytes and more.");
    EXPECT_EQ(view, QStringLiteral("ERR 0 'uView::ViewAsPackage::Decoding' 'EDBPF2HeaderError' "
                                   "'Invalid file header'"));
    EXPECT_TRUE(Rig.State().DescriptorList.isEmpty());
    EXPECT_FALSE(Rig.App->DBPF2Decoder.IsOpen());
}

// The Sims 4 writes version 2.1 and compresses with zlib, The Sims 2 writes version 1; such a
// package gets a view of its own kind, which offers no install, and becomes the kind of the report.
TEST_F(PackageReport, APackageOfAnotherGameShowsItsOwnViewAndNoSections) {
    Set(QStringLiteral("OtherGame"), QStringLiteral("Template"), QStringLiteral("<other $V.Version>"));
    Set(QStringLiteral("OtherGame"), QStringLiteral("OldHeader.Template"),
        QStringLiteral("<old $V.Version>"));
    FixtureOptions newer;
    newer.MinorVersion = 1;
    FixtureOptions older;
    older.MajorVersion = 1;
    older.MinorVersion = 1;
    FixtureEntry zlib{STBL, 0, 1, "zlib data"};
    zlib.CompressionMark = 0x5A42;
    const struct {
        const char* Name;
        QByteArray Package;
        QString View;
    } cases[] = {
        {"version 2.1", BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}}, newer),
         QStringLiteral("<other 2.1>")},
        {"zlib entry", BuildPackage({zlib}), QStringLiteral("<other 2.0>")},
        {"version 1.1", BuildPackage({{OBJD, 0, 1, BuildObjectDefinition({})}}, older),
         QStringLiteral("<old 1.1>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Rig.State().CurrentKind = KindPackage;
        Rig.State().DescriptorList.clear();
        EXPECT_EQ(View(c.Package), c.View);
        EXPECT_EQ(Rig.State().CurrentKind, KindOtherGame);
        EXPECT_TRUE(Rig.State().DescriptorList.isEmpty());
        EXPECT_FALSE(Rig.App->DBPF2Decoder.IsOpen());
        EXPECT_EQ(PopupCommandsFor(Rig.State().CurrentKind).PackInst, false);
    }
    EXPECT_EQ(Rig.Log().ObjectsCount, 0);
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
}

TEST_F(PackageReport, TheEntryListShowsEveryEntryWhenSwitchedOn) {
    Set(QStringLiteral("Package"), QStringLiteral("DEBG.Show"), QStringLiteral("1"));
    const QString rows =
        Part(View(BuildPackage({{0x12345678, 0xAB, 0x0000000200000003ull, "abc"}})), QStringLiteral("D"));
    EXPECT_EQ(rows, QStringLiteral("(D 0x12345678, 0x000000AB, 0x00000002, 0x00000003;0x000060, 0x000003, "
                                   "0x000003, 0)"));
    EXPECT_EQ(Rig.State().RowCounter, 1);
    // The entry list writes no descriptor lines of its own.
    EXPECT_EQ(Descriptors().size(), 2);
}

} // namespace
