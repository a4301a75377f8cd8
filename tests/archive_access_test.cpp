#include "install/ArchiveAccess.h"
#include "install/ArchiveErrors.h"
#include "install/ArchiveLibrary.h"
#include "install/ArchivePaths.h"

#include "ArchiveBuilder.h"
#include "CaughtMessage.h"
#include "PackageBuilder.h"
#include "QtPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(FindArchiveFormat, ChoosesByTheEndOfTheFileName) {
    const std::pair<const char*, std::optional<QString>> multi[] = {
        {"a.zip", QStringLiteral(".zip")},
        {"A.ZIP", QStringLiteral(".zip")},
        {"x.7z", QStringLiteral(".7z")},
        {"x.rar", QStringLiteral(".rar")},
        {"x.tar.gz", QStringLiteral(".tar.gz")},
        {"x.tgz", QStringLiteral(".tgz")},
        {"x.tar.bz2", QStringLiteral(".tar.bz2")},
        {"x.package", std::nullopt},
        {"zip", std::nullopt},
        {".zip", std::nullopt},
        {"notes.txt", std::nullopt},
    };
    for (const auto& [name, suffix] : multi) {
        const std::optional<TArchiveFormat> format = FindArchiveFormat(QString::fromUtf8(name));
        EXPECT_EQ(format.has_value(), suffix.has_value()) << name;
        if (format && suffix) {
            EXPECT_EQ(format->Suffix.toLower(), *suffix) << name;
            EXPECT_FALSE(format->SingleFile) << name;
        }
    }
    const std::optional<TArchiveFormat> gzip = FindArchiveFormat(QStringLiteral("/cc/chair.package.gz"));
    ASSERT_TRUE(gzip);
    EXPECT_TRUE(gzip->SingleFile);
}

TEST(SafeItemPath, RefusesWhatWouldLeaveTheDestination) {
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"a/b.package", QStringLiteral("a/b.package")},
        {"./a//b/./c", QStringLiteral("a/b/c")},
        {"folder/", QStringLiteral("folder")},
        {"win\\style\\x.package", QStringLiteral("win/style/x.package")},
        {"./", QString()},
        {"..a/b..", QStringLiteral("..a/b..")},
        {"../x", std::nullopt},
        {"a/../../x", std::nullopt},
        {"a/..", std::nullopt},
        {"..\\x", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"\\x", std::nullopt},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(SafeItemPath(QString::fromUtf8(name)), expected) << name;
    EXPECT_TRUE(IsSafeLinkTarget(QStringLiteral("sub/file")));
    EXPECT_FALSE(IsSafeLinkTarget(QStringLiteral("../sub/file")));
    EXPECT_FALSE(IsSafeLinkTarget(QStringLiteral("/etc")));
    EXPECT_FALSE(IsSafeLinkTarget(QStringLiteral(".")));
}

// Every file under a folder, as relative paths with their contents.
std::map<QString, QByteArray> FilesUnder(const QString& folder) {
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(folder).relativeFilePath(path)] =
            QFileInfo(path).isSymLink() ? QByteArray("->") : ReadFile(path);
    }
    return files;
}

class Archives : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return Dir.filePath(name); }
    QString Destination() const { return Dir.filePath(QStringLiteral("root/dest")); }

    std::vector<TArchiveItem> Extract(const QString& name, ArchiveKind kind,
                                      const std::vector<ArchiveEntryFixture>& entries) {
        const QString archive = Path(name);
        EXPECT_EQ(WriteArchive(archive, kind, entries), QString());
        TArchive reader(archive, *FindArchiveFormat(archive),
                        [this](qint64 done, qint64 total) { Progress.emplace_back(done, total); });
        std::vector<TArchiveItem> items = reader.List();
        reader.ExtractAll(Destination());
        return items;
    }

    QTemporaryDir Dir;
    std::vector<std::pair<qint64, qint64>> Progress;
};

TEST_F(Archives, ExtractsEveryFormatIntoItsSubFolders) {
    const std::vector<ArchiveEntryFixture> entries = {
        {QStringLiteral("Mods/"), {}, ArchiveEntryFixture::Folder, {}},
        {QStringLiteral("Mods/Packages/chair.package"), BuildPackage({}), ArchiveEntryFixture::File, {}},
        {QStringLiteral("readme.txt"), QByteArray("hello"), ArchiveEntryFixture::File, {}},
        {QStringLiteral("Mods/empty.txt"), QByteArray(), ArchiveEntryFixture::File, {}},
    };
    const std::map<QString, QByteArray> expected = {
        {QStringLiteral("Mods/Packages/chair.package"), BuildPackage({})},
        {QStringLiteral("readme.txt"), QByteArray("hello")},
        {QStringLiteral("Mods/empty.txt"), QByteArray()},
    };
    const std::pair<const char*, ArchiveKind> kinds[] = {{"cc.zip", ArchiveKind::Zip},
                                                         {"cc.7z", ArchiveKind::SevenZip},
                                                         {"cc.tar", ArchiveKind::Tar},
                                                         {"cc.tar.gz", ArchiveKind::TarGz}};
    for (const auto& [name, kind] : kinds) {
        QDir(Destination()).removeRecursively();
        const std::vector<TArchiveItem> items = Extract(QString::fromUtf8(name), kind, entries);
        EXPECT_EQ(items.size(), entries.size()) << name;
        EXPECT_EQ(FilesUnder(Destination()), expected) << name;
    }
}

TEST_F(Archives, ReportsProgressAsBytesOfTheArchiveFile) {
    Extract(QStringLiteral("cc.zip"), ArchiveKind::Zip,
            {{QStringLiteral("big.bin"), QByteArray(300000, 'x'), ArchiveEntryFixture::File, {}}});
    ASSERT_FALSE(Progress.empty());
    const qint64 size = QFileInfo(Path(QStringLiteral("cc.zip"))).size();
    for (const auto& [done, total] : Progress) {
        EXPECT_EQ(total, size);
        EXPECT_LE(done, total);
    }
    EXPECT_GT(Progress.back().first, 0);
}

TEST_F(Archives, UnpacksASingleCompressedFileUnderTheArchiveName) {
    Extract(QStringLiteral("chair.package.gz"), ArchiveKind::Gzip,
            {{QStringLiteral("data"), QByteArray("package bytes"), ArchiveEntryFixture::File, {}}});
    EXPECT_EQ(FilesUnder(Destination()), (std::map<QString, QByteArray>{{QStringLiteral("chair.package"),
                                                                         QByteArray("package bytes")}}));
}

TEST_F(Archives, KeepsLinksThatStayInside) {
    Extract(QStringLiteral("links.tar"), ArchiveKind::Tar,
            {{QStringLiteral("sub/a.txt"), QByteArray("A"), ArchiveEntryFixture::File, {}},
             {QStringLiteral("link"), {}, ArchiveEntryFixture::SymbolicLink, QStringLiteral("sub/a.txt")},
             {QStringLiteral("copy.txt"), {}, ArchiveEntryFixture::HardLink, QStringLiteral("sub/a.txt")}});
    EXPECT_EQ(QFileInfo(Destination() + QStringLiteral("/link")).symLinkTarget(),
              QFileInfo(Destination() + QStringLiteral("/sub/a.txt")).absoluteFilePath());
    EXPECT_EQ(ReadFile(Destination() + QStringLiteral("/copy.txt")), QByteArray("A"));
}

TEST_F(Archives, RefusesArchivesThatWouldWriteOutsideAndWritesNothing) {
    const std::pair<const char*, std::vector<ArchiveEntryFixture>> cases[] = {
        {"dotdot.zip",
         {{QStringLiteral("good.package"), QByteArray("g"), ArchiveEntryFixture::File, {}},
          {QStringLiteral("../evil.package"), QByteArray("e"), ArchiveEntryFixture::File, {}}}},
        {"absolute.tar",
         {{QStringLiteral("good.package"), QByteArray("g"), ArchiveEntryFixture::File, {}},
          {Dir.filePath(QStringLiteral("root/evil.package")),
           QByteArray("e"),
           ArchiveEntryFixture::File,
           {}}}},
        {"symlink.tar",
         {{QStringLiteral("out"), {}, ArchiveEntryFixture::SymbolicLink, QStringLiteral("..")},
          {QStringLiteral("out/evil.package"), QByteArray("e"), ArchiveEntryFixture::File, {}}}},
        {"abslink.tar",
         {{QStringLiteral("out"),
           {},
           ArchiveEntryFixture::SymbolicLink,
           Dir.filePath(QStringLiteral("root"))}}},
        {"hardlink.tar",
         {{QStringLiteral("copy"), {}, ArchiveEntryFixture::HardLink, QStringLiteral("../../secret")}}},
    };
    ASSERT_TRUE(WriteFile(Dir.filePath(QStringLiteral("secret")), "s"));
    for (const auto& [name, entries] : cases) {
        const QString archive = Path(QString::fromUtf8(name));
        ASSERT_EQ(
            WriteArchive(archive,
                         QString::fromUtf8(name).endsWith(u".zip") ? ArchiveKind::Zip : ArchiveKind::Tar,
                         entries),
            QString())
            << name;
        TArchive reader(archive, *FindArchiveFormat(archive));
        EXPECT_THROW(reader.ExtractAll(Destination()), EArchiveItemRefused) << name;
        EXPECT_TRUE(FilesUnder(Dir.filePath(QStringLiteral("root"))).empty()) << name;
    }
}

TEST_F(Archives, ADamagedArchiveRaisesTheLibraryMessage) {
    const QString archive = Path(QStringLiteral("broken.zip"));
    ASSERT_EQ(
        WriteArchive(archive, ArchiveKind::Zip,
                     {{QStringLiteral("a.package"), QByteArray(5000, 'a'), ArchiveEntryFixture::File, {}}}),
        QString());
    QByteArray bytes = ReadFile(archive);
    ASSERT_TRUE(WriteFile(archive, bytes.left(bytes.size() / 3)));
    TArchive reader(archive, *FindArchiveFormat(archive));
    EXPECT_THROW(reader.ExtractAll(Destination()), EArchiveError);

    const QString text = Path(QStringLiteral("not-a.zip"));
    ASSERT_TRUE(WriteFile(text, "just some text, not an archive"));
    TArchive notArchive(text, *FindArchiveFormat(text));
    EXPECT_THROW(notArchive.List(), EArchiveError);
}

TEST(ArchiveLibrary, AMissingOrIncompleteLibraryStopsTheStartUp) {
    for (const char* name : {"libno-such-archive.so.1", "libz.so.1"})
        EXPECT_EQ(
            CaughtMessage<EArchiveLibraryError>([&] { LoadArchiveLibraryFile(QString::fromUtf8(name)); }),
            QStringLiteral("Cannot load sevenzip library"))
            << name;
}

TEST(ArchiveLibrary, LoadsWithEveryFunctionTheReaderCalls) {
    QTemporaryDir dir;
    const QString archive = dir.filePath(QStringLiteral("x.zip"));
    ASSERT_EQ(
        WriteArchive(archive, ArchiveKind::Zip, {{QStringLiteral("x"), "1", ArchiveEntryFixture::File, {}}}),
        QString());
    TArchive reader(archive, *FindArchiveFormat(archive));
    ASSERT_EQ(reader.List().size(), 1u);
    EXPECT_EQ(reader.List()[0].Name, QStringLiteral("x"));
    EXPECT_EQ(reader.List()[0].ItemKind, TArchiveItem::File);
}

TEST_F(Archives, StopsAtEachLimitAndNamesIt) {
    const std::vector<ArchiveEntryFixture> four = {
        {QStringLiteral("a.txt"), "a", ArchiveEntryFixture::File, {}},
        {QStringLiteral("b.txt"), "b", ArchiveEntryFixture::File, {}},
        {QStringLiteral("c.txt"), "c", ArchiveEntryFixture::File, {}},
        {QStringLiteral("d.txt"), "d", ArchiveEntryFixture::File, {}},
    };
    const std::vector<ArchiveEntryFixture> large = {
        {QStringLiteral("big.bin"), QByteArray(300000, 'x'), ArchiveEntryFixture::File, {}}};
    const std::vector<ArchiveEntryFixture> linked = {
        {QStringLiteral("one.bin"), QByteArray(600, 'y'), ArchiveEntryFixture::File, {}},
        {QStringLiteral("two.bin"), {}, ArchiveEntryFixture::HardLink, QStringLiteral("one.bin")},
    };
    struct Case {
        const char* Name;
        ArchiveKind Kind;
        std::vector<ArchiveEntryFixture> Entries;
        TArchiveLimits Limits;
        QString Refusal;
    };
    const std::vector<Case> cases = {
        {"count", ArchiveKind::Zip, four, {1000, 3, 100, 1000}, QStringLiteral("holds more than 3 items")},
        {"count within", ArchiveKind::Zip, four, {1000, 4, 100, 1000}, {}},
        {"size",
         ArchiveKind::Zip,
         large,
         {1000, 10, 100000, 1000},
         QStringLiteral("unpacks to more than 1000 bytes")},
        {"ratio",
         ArchiveKind::Zip,
         large,
         {1 << 30, 10, 100, 1000},
         QStringLiteral("unpacks to more than 100 times its size")},
        {"ratio below its floor", ArchiveKind::Zip, large, {1 << 30, 10, 100, 1 << 20}, {}},
        {"hard link copies count",
         ArchiveKind::Tar,
         linked,
         {1000, 10, 100, 1 << 20},
         QStringLiteral("unpacks to more than 1000 bytes")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString archive =
            Path(QString::fromLatin1(c.Name).replace(u' ', u'-') +
                 (c.Kind == ArchiveKind::Tar ? QStringLiteral(".tar") : QStringLiteral(".zip")));
        ASSERT_EQ(WriteArchive(archive, c.Kind, c.Entries), QString());
        const QString destination = Path(QStringLiteral("out/") + QFileInfo(archive).fileName());
        TArchive reader(archive, *FindArchiveFormat(archive), {}, c.Limits);
        const QString message = CaughtMessage<EArchiveLimitError>([&] { reader.ExtractAll(destination); });
        if (c.Refusal.isEmpty())
            EXPECT_EQ(message, QStringLiteral("<no error>"));
        else
            EXPECT_EQ(message,
                      QStringLiteral("The archive \"%1\" is not unpacked: it %2").arg(archive, c.Refusal));
    }
    // A count beyond the limit is known from the listing, before anything is written.
    EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("out/count.zip"))));
}

} // namespace
