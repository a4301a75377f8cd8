#include "app/FolderListing.h"
#include "dbpf/ContentHash.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"

#include "ArchiveBuilder.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"
#include "ReportFixtures.h"
#include "ReportRig.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace ResourceType;

// Folder and archive listings seen through the view cycle, with a page that shows the
// view and the descriptor list only.
class FolderReport : public ::testing::Test {
protected:
    FolderReport() {
        EXPECT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), "{$F.View}\r\n$F.Descr"));
        Rig.State().ShowFolderContents = true;
    }

    QString Put(const QString& name, const QByteArray& bytes) const {
        const QString path = Dir.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        EXPECT_TRUE(WriteFile(path, bytes));
        return path;
    }
    QString Folder() const { return Dir.path(); }
    QStringList Descriptors() {
        return Rig.State().DescriptorList.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }

    ReportRig Rig{ReportTestConfig()};
    QTemporaryDir Dir;
};

QByteArray ObjectPackage(quint64 instance) {
    return BuildPackage({{OBJD, 0, instance, BuildObjectDefinition({})}});
}

TEST_F(FolderReport, ListsTheFilesOfKnownKindsAndCountsEveryFile) {
    Put(QStringLiteral("chair.package"), ObjectPackage(1));
    Put(QStringLiteral("readme.unknownkind"), "x");
    Put(QStringLiteral(".hidden.package"), ObjectPackage(2));
    Put(QStringLiteral("sub/inner.package"), ObjectPackage(3));
    const QString page = Rig.View(Folder());
    EXPECT_TRUE(
        page.startsWith(QStringLiteral("{<F ") + Folder() + QStringLiteral("><R (F chair.package Package ")))
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("(F ")), 1);
    EXPECT_EQ(Rig.Log().FilesCount, 2);
    EXPECT_EQ(Rig.Log().ObjectsCount, 1);
    EXPECT_EQ(Rig.State().CurrentKind, QStringLiteral("FolderShow"));
    EXPECT_TRUE(Rig.State().ShowFolderContents);
    EXPECT_EQ(Rig.Window.PopupCommands, PopupCommandsFor(QStringLiteral("FolderShow")));
}

// The listing follows the tree: kinds in the tree's sort order, then names without regard
// to case, whatever order the file system gives.
TEST_F(FolderReport, FilesAreListedInTheOrderOfTheTree) {
    const QStringList written{QStringLiteral("b.package"), QStringLiteral("notes.txt"),
                              QStringLiteral("C.package"), QStringLiteral("a.package"),
                              QStringLiteral("A.txt")};
    for (const QString& name : written)
        Put(name, name.endsWith(QStringLiteral(".package")) ? ObjectPackage(1) : QByteArray("text"));
    const QString page = Rig.View(Folder());
    QStringList listed;
    const QRegularExpression row(QStringLiteral("\\(F ([^ ]+) "));
    for (const QRegularExpressionMatch& match : row.globalMatch(page))
        listed << match.captured(1);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("a.package"), QStringLiteral("b.package"),
                                   QStringLiteral("C.package"), QStringLiteral("A.txt"),
                                   QStringLiteral("notes.txt")}));
    QStringList inTree;
    for (const TFolderEntry& entry : ListFolder(Folder(), Rig.App->SettingsStore))
        inTree << entry.Name;
    EXPECT_EQ(listed, inTree);
}

// A folder of many packages of very different sizes, whose hashes are worked out on every
// core: the rows keep the tree's order, each with its own file's hash, and the log names the
// broken files in that order too.
TEST_F(FolderReport, ManyPackagesKeepTheTreesOrderAndTheirOwnHashes) {
    QStringList names;
    QStringList hashes;
    QByteArray previous;
    for (int i = 0; i < 60; ++i) {
        const QString name = QStringLiteral("p%1.package").arg(i, 2, 10, QLatin1Char('0'));
        QByteArray bytes =
            BuildPackage({{OBJD, 0, quint64(i) + 1, BuildObjectDefinition({})},
                          {0x015A1849, 0, 1, QByteArray(i % 7 == 0 ? 500000 : 40 * i, char(i))}});
        if (i == 31)
            bytes = previous;
        if (i % 20 == 13)
            bytes = "not a package at all";
        Put(name, bytes);
        names << name;
        hashes << (i % 20 == 13
                       ? QString()
                       : QStringLiteral("%1").arg(HashBytes(bytes.constData() + 96, bytes.size() - 96), 16,
                                                  16, QLatin1Char('0')));
        previous = bytes;
    }
    const QString page = Rig.View(Folder());
    QStringList listed;
    QStringList listedHashes;
    const QRegularExpression row(QStringLiteral("\\(F ([^ ]+) Package \\d+ \\[(<V [^ ]+ ([0-9A-F]{16}))?"));
    for (const QRegularExpressionMatch& match : row.globalMatch(page)) {
        listed << match.captured(1);
        listedHashes << match.captured(3).toLower();
    }
    EXPECT_EQ(listed, names);
    EXPECT_EQ(listedHashes, hashes);
    QStringList failed;
    for (const QString& line : Rig.LogLines()) {
        for (const QString& name : names) {
            if (line.contains(name))
                failed << name;
        }
    }
    EXPECT_EQ(failed, (QStringList{names[13], names[33], names[53]}));
}

// The page names the kind in the words of the kind's section, and nothing for a kind
// whose caption is empty.
TEST_F(FolderReport, TheKindIsNamedByItsCaption) {
    ASSERT_TRUE(Rig.Work.Write(QStringLiteral("data/common.htm"), "[$F.Caption|$F.Template]"));
    TSettingsStore& store = Rig.App->SettingsStore;
    store.WriteString(QStringLiteral("FolderShow"), QStringLiteral("Caption"), QStringLiteral("Folder"));
    store.WriteString(QStringLiteral("Unknown"), QStringLiteral("Caption"), QString());
    const struct {
        QString Path;
        QString Page;
    } cases[] = {
        {Folder(), QStringLiteral("[Folder|FolderShow]")},
        {Put(QStringLiteral("x.unknownkind"), "x"), QStringLiteral("[|Unknown]")},
        {Put(QStringLiteral("notes.txt"), "x"), QStringLiteral("[Text|Text]")},
    };
    for (const auto& c : cases) {
        Rig.State().ShowFolderContents = true;
        EXPECT_EQ(Rig.View(c.Path).trimmed(), c.Page);
    }
}

TEST_F(FolderReport, AnEmptyFolderGetsStartAndEndLinesWithOneIdAndAdvancesTheCounter) {
    const QString page = Rig.View(Folder());
    EXPECT_TRUE(page.startsWith(QStringLiteral("{<F ") + Folder() + QStringLiteral("><R ><E 0000>}")));
    EXPECT_EQ(Descriptors(),
              (QStringList{QStringLiteral("\"0000\", 0x00000003, 0x00000000, 0x00000000, 0x00000000,"),
                           QStringLiteral("\"0000\", 0x00000003, 0x00000000, 0x00000000, 0x00000001,")}));
    EXPECT_EQ(Rig.State().RowCounter, 1);
    EXPECT_EQ(Rig.Log().FilesCount, 0);
}

TEST_F(FolderReport, TwoArchivesUnpackIntoTwoTempFolders) {
    ASSERT_EQ(
        WriteArchive(Dir.filePath(QStringLiteral("a.zip")), ArchiveKind::Zip,
                     {{QStringLiteral("one.package"), ObjectPackage(1), ArchiveEntryFixture::File, {}}}),
        QString());
    ASSERT_EQ(
        WriteArchive(Dir.filePath(QStringLiteral("b.7z")), ArchiveKind::SevenZip,
                     {{QStringLiteral("two.package"), ObjectPackage(2), ArchiveEntryFixture::File, {}}}),
        QString());
    const QString page = Rig.View(Folder());
    QStringList unpacked;
    QDirIterator files(WorkPath(QStringLiteral("temp")), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        unpacked << QDir(WorkPath(QStringLiteral("temp"))).relativeFilePath(files.next());
    // Each archive has its own folder, named after the row counter when it was reported.
    ASSERT_EQ(unpacked.size(), 2);
    EXPECT_NE(QFileInfo(unpacked[0]).path(), QFileInfo(unpacked[1]).path());
    unpacked.sort();
    EXPECT_TRUE(unpacked[0].startsWith(QStringLiteral("0000/")));
    QStringList names{QFileInfo(unpacked[0]).fileName(), QFileInfo(unpacked[1]).fileName()};
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("one.package"), QStringLiteral("two.package")}));
    EXPECT_EQ(page.count(QStringLiteral("(F one.package Package ")), 1) << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("(F two.package Package ")), 1);
    EXPECT_EQ(Rig.Log().ObjectsCount, 2);
    EXPECT_EQ(Rig.Window.PopupCommands, PopupCommandsFor(QStringLiteral("FolderShow")));
}

TEST_F(FolderReport, AnArchiveReachingOutsideIsRefusedAndWritesNothingOutside) {
    const QString archive = Dir.filePath(QStringLiteral("evil.zip"));
    ASSERT_EQ(
        WriteArchive(archive, ArchiveKind::Zip,
                     {{QStringLiteral("ok.package"), ObjectPackage(1), ArchiveEntryFixture::File, {}},
                      {QStringLiteral("../../evil.package"), "e", ArchiveEntryFixture::File, {}},
                      {QStringLiteral("../../../../../evil.package"), "e", ArchiveEntryFixture::File, {}}}),
        QString());
    const QString page = Rig.View(archive);
    EXPECT_TRUE(page.startsWith(QStringLiteral("{ERR 0 'uView::ViewAsArchive' 'EArchiveItemRefused' ")))
        << page.toStdString();
    QStringList written;
    QDirIterator files(Rig.Work.DataHome(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.contains(u"evil") || file.contains(u"ok.package"))
            written << file;
    }
    EXPECT_TRUE(written.isEmpty()) << written.join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(QDir(Rig.Work.DataHome()).filePath(QStringLiteral("../evil.package"))));
    EXPECT_EQ(Rig.Log().ErrorsCount, 1);
}

// Collections ship their packages in a Mods folder layout: the archive lists the files of
// its sub-folders too, each where the tree shows it (sub-folders before the files).
TEST_F(FolderReport, AnArchiveListsTheFilesOfItsSubFoldersInTheTreesOrder) {
    const QString archive = Dir.filePath(QStringLiteral("cc.zip"));
    ASSERT_EQ(
        WriteArchive(
            archive, ArchiveKind::Zip,
            {{QStringLiteral("top.package"), ObjectPackage(2), ArchiveEntryFixture::File, {}},
             {QStringLiteral("Mods/Packages/deep.package"), ObjectPackage(1), ArchiveEntryFixture::File, {}},
             {QStringLiteral("Mods/Resource.cfg"), "Priority 500", ArchiveEntryFixture::File, {}},
             {QStringLiteral(".hidden/secret.package"), ObjectPackage(3), ArchiveEntryFixture::File, {}}}),
        QString());
    Rig.State().ShowFolderContents = false;
    const QString page = Rig.View(archive);
    // Unpacked in a folder named as the archive, in the folder of its row.
    const QString temp = WorkPath(QStringLiteral("temp/0000/cc.zip"));
    EXPECT_TRUE(
        page.startsWith(QStringLiteral("{<A ") + temp + QStringLiteral("><R (F deep.package Package ")))
        << page.toStdString();
    EXPECT_EQ(page.count(QStringLiteral("(F ")), 2);
    EXPECT_LT(page.indexOf(QStringLiteral("(F deep.package ")),
              page.indexOf(QStringLiteral("(F top.package ")));
    EXPECT_TRUE(QFile::exists(temp + QStringLiteral("/Mods/Packages/deep.package")));
    EXPECT_EQ(Rig.State().CurrentKind, QStringLiteral("Archive"));
    EXPECT_FALSE(Rig.State().ShowFolderContents);
    EXPECT_EQ(Rig.Log().FilesCount, 3);
    EXPECT_EQ(Rig.Log().ObjectsCount, 2);
    EXPECT_EQ(Rig.Window.PopupCommands, PopupCommandsFor(QStringLiteral("Archive")));
}

TEST_F(FolderReport, AnArchiveThatUnpacksToFarMoreThanItsSizeIsStopped) {
    // 17 MiB of zeros pack into a few KiB: beyond 100 times the archive's size.
    const QString archive = Dir.filePath(QStringLiteral("bomb.zip"));
    ASSERT_EQ(
        WriteArchive(
            archive, ArchiveKind::Zip,
            {{QStringLiteral("zeros.package"), QByteArray(17 << 20, '\0'), ArchiveEntryFixture::File, {}}}),
        QString());
    const QString page = Rig.View(archive);
    EXPECT_TRUE(page.startsWith(QStringLiteral("{ERR 0 'uView::ViewAsArchive' 'EArchiveLimitError' 'The "
                                               "archive &quot;") +
                                archive +
                                QStringLiteral("&quot; is not unpacked: it unpacks to more than 100 "
                                               "times its size'")))
        << page.toStdString();
    EXPECT_EQ(Rig.Log().ErrorsCount, 1);
    EXPECT_LT(QFileInfo(WorkPath(QStringLiteral("temp/0000/zeros.package"))).size(), 17 << 20);
}

TEST_F(FolderReport, AnArchiveOfNoKnownFormatShowsTheUnknownTemplate) {
    const QString page = Rig.View(Put(QStringLiteral("cc.foo"), "whatever"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("{<unknown format>}"))) << page.toStdString();
    EXPECT_EQ(Rig.Log().ErrorsCount, 0);
    EXPECT_EQ(Rig.State().CurrentKind, QStringLiteral("Archive"));
}

TEST_F(FolderReport, ADamagedArchiveShowsTheArchiveError) {
    const QString page = Rig.View(Put(QStringLiteral("broken.zip"), "PK\x03\x04 but nothing more"));
    EXPECT_TRUE(page.startsWith(QStringLiteral("{ERR 0 'uView::ViewAsArchive' 'EArchiveError' ")))
        << page.toStdString();
}

} // namespace
