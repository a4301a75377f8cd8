#include "install/ArchiveAccess.h"

#include "base/FileStream.h"
#include "base/ReplaceFile.h"
#include "install/ArchiveErrors.h"
#include "install/ArchiveLibrary.h"
#include "install/ArchivePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace {

struct TSuffix {
    const char* Text;
    bool SingleFile;
};

// Longer endings first, so that ".tar.gz" wins over ".gz".
constexpr TSuffix Suffixes[] = {
    {".tar.gz", false}, {".tar.bz2", false}, {".tar.xz", false}, {".tar.zst", false}, {".tar.lzma", false},
    {".tgz", false},    {".tbz", false},     {".tbz2", false},   {".txz", false},     {".tzst", false},
    {".zip", false},    {".7z", false},      {".rar", false},    {".tar", false},     {".cab", false},
    {".lzh", false},    {".lha", false},     {".iso", false},    {".cpio", false},    {".xar", false},
    {".gz", true},      {".bz2", true},      {".xz", true},      {".zst", true},      {".lzma", true},
};

constexpr size_t BlockSize = 64 * 1024;

TArchiveItem::Kind KindOf(unsigned fileType, bool hardLink, const QString& name) {
    if (hardLink)
        return TArchiveItem::HardLink;
    switch (fileType & ArchiveFileType::Mask) {
    // Some formats (7z among them) leave the type of a plain file unset.
    case 0:
        return name.endsWith(u'/') ? TArchiveItem::Folder : TArchiveItem::File;
    case ArchiveFileType::Regular:
        return TArchiveItem::File;
    case ArchiveFileType::Folder:
        return TArchiveItem::Folder;
    case ArchiveFileType::SymbolicLink:
        return TArchiveItem::SymbolicLink;
    default:
        return TArchiveItem::Other;
    }
}

QString RefusedMessage(const QString& archiveName, const TArchiveItem& item) {
    return QStringLiteral("The archive \"%1\" is refused: its item \"%2\" would be written outside the "
                          "destination folder")
        .arg(archiveName, item.Name);
}

bool IsRefused(const TArchiveItem& item) {
    if (!SafeItemPath(item.Name))
        return true;
    if (item.ItemKind == TArchiveItem::SymbolicLink)
        return !IsSafeLinkTarget(item.LinkTarget);
    if (item.ItemKind == TArchiveItem::HardLink)
        return !IsSafeLinkTarget(item.LinkTarget);
    return false;
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw EArchiveError(QStringLiteral("The folder \"%1\" cannot be created").arg(path));
}

void RemoveExisting(const QString& path) {
    const QFileInfo existing(path);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(path))
        throw EArchiveError(FileCreateErrorMessage(path, QStringLiteral("it cannot be replaced")));
}

} // namespace

std::optional<TArchiveFormat> FindArchiveFormat(const QString& fileName) {
    const QString name = QFileInfo(fileName).fileName();
    for (const TSuffix& suffix : Suffixes) {
        const QString text = QString::fromLatin1(suffix.Text);
        if (name.size() > text.size() && name.endsWith(text, Qt::CaseInsensitive))
            return TArchiveFormat{text, suffix.SingleFile};
    }
    return std::nullopt;
}

TArchive::TArchive(QString fileName, TArchiveFormat format, TArchiveProgress progress, TArchiveLimits limits)
    : FLibrary(LoadArchiveLibrary()), FFileName(std::move(fileName)), FFormat(std::move(format)),
      FProgress(std::move(progress)), FLimits(limits) {}

TArchive::~TArchive() {
    Close();
}

void TArchive::Open() {
    Close();
    const QFileInfo file(FFileName);
    // A named pipe or a device would block the reading or never end it.
    if (file.exists() && !file.isFile())
        throw EArchiveError(QStringLiteral("\"%1\" is not a regular file").arg(FFileName));
    FSize = file.size();
    FHandle = FLibrary.read_new();
    if (!FHandle)
        throw EArchiveError(QStringLiteral("Out of memory"));
    FLibrary.read_support_filter_all(FHandle);
    FLibrary.read_support_format_all(FHandle);
    if (FFormat.SingleFile)
        FLibrary.read_support_format_raw(FHandle);
    Check(FLibrary.read_open_filename(FHandle, QFile::encodeName(FFileName).constData(), BlockSize));
}

void TArchive::Close() {
    if (FHandle)
        FLibrary.read_free(FHandle);
    FHandle = nullptr;
}

void TArchive::Check(int code) {
    if (code < ArchiveCode::Warn)
        Fail();
}

void TArchive::Fail() {
    const char* message = FLibrary.error_string(FHandle);
    throw EArchiveError(QStringLiteral("%1: %2").arg(
        FFileName, message ? QString::fromUtf8(message) : QStringLiteral("the archive cannot be read")));
}

void TArchive::ReportProgress() {
    if (FProgress)
        FProgress(FLibrary.filter_bytes(FHandle, -1), FSize);
}

QString TArchive::ItemName(const char* utf8, const char* raw) const {
    if (utf8)
        return QString::fromUtf8(utf8);
    return raw ? QFile::decodeName(raw) : QString();
}

bool TArchive::NextItem(TArchiveItem& item) {
    archive_entry* entry = nullptr;
    const int code = FLibrary.read_next_header(FHandle, &entry);
    if (code == ArchiveCode::Eof)
        return false;
    Check(code);
    ReportProgress();
    // The one item of a compressed file has no name of its own.
    if (FFormat.SingleFile) {
        const QString name = QFileInfo(FFileName).fileName();
        item.Name = name.left(name.size() - FFormat.Suffix.size());
    } else {
        item.Name = ItemName(FLibrary.entry_pathname_utf8(entry), FLibrary.entry_pathname(entry));
    }
    const QString hardLink = ItemName(FLibrary.entry_hardlink_utf8(entry), FLibrary.entry_hardlink(entry));
    item.ItemKind = KindOf(FLibrary.entry_filetype(entry), !hardLink.isEmpty(), item.Name);
    item.LinkTarget = item.ItemKind == TArchiveItem::HardLink
                          ? hardLink
                          : ItemName(FLibrary.entry_symlink_utf8(entry), FLibrary.entry_symlink(entry));
    return true;
}

const std::vector<TArchiveItem>& TArchive::List() {
    if (FListed)
        return FItems;
    Open();
    FItems.clear();
    TArchiveItem item;
    while (NextItem(item)) {
        if (int(FItems.size()) == FLimits.ItemCount)
            FailLimit(QStringLiteral("holds more than %1 items"), FLimits.ItemCount);
        FItems.push_back(item);
    }
    Close();
    FListed = true;
    return FItems;
}

void TArchive::ExtractAll(const QString& destination, const std::function<bool()>& goOn) {
    for (const TArchiveItem& item : List()) {
        if (IsRefused(item))
            throw EArchiveItemRefused(RefusedMessage(FFileName, item));
    }
    MakeFolder(destination);
    FUnpacked = 0;
    Open();
    TArchiveItem item;
    while (NextItem(item)) {
        if (goOn && !goOn())
            break;
        // The file is read again: it must still hold only items that stay inside.
        if (IsRefused(item))
            throw EArchiveItemRefused(RefusedMessage(FFileName, item));
        ExtractItem(item, destination);
    }
    Close();
}

void TArchive::ExtractItem(const TArchiveItem& item, const QString& destination) {
    const QString relative = *SafeItemPath(item.Name);
    if (relative.isEmpty() || item.ItemKind == TArchiveItem::Other)
        return;
    const QString path = destination + u'/' + relative;
    if (item.ItemKind == TArchiveItem::Folder) {
        MakeFolder(path);
        return;
    }
    MakeFolder(QFileInfo(path).path());
    switch (item.ItemKind) {
    case TArchiveItem::SymbolicLink:
        RemoveExisting(path);
        if (!QFile::link(*SafeItemPath(item.LinkTarget), path))
            throw EArchiveError(FileCreateErrorMessage(path, QStringLiteral("the link cannot be made")));
        break;
    case TArchiveItem::HardLink: {
        // A copy of the item linked to, which the archive has already given.
        const QString linked = destination + u'/' + *SafeItemPath(item.LinkTarget);
        CheckUnpacked(QFileInfo(linked).size());
        ReplaceFileWithCopy(linked, path);
        break;
    }
    default:
        WriteData(path);
        break;
    }
}

void TArchive::WriteData(const QString& path) {
    TReplaceFile out(path);
    std::array<char, BlockSize> buffer;
    for (;;) {
        const qint64 count = FLibrary.read_data(FHandle, buffer.data(), buffer.size());
        if (count == 0)
            break;
        if (count < 0)
            Fail();
        CheckUnpacked(count);
        out.Write(buffer.data(), count);
        ReportProgress();
    }
    out.Commit();
}

void TArchive::CheckUnpacked(qint64 added) {
    FUnpacked += added;
    if (FUnpacked > FLimits.TotalSize)
        FailLimit(QStringLiteral("unpacks to more than %1 bytes"), FLimits.TotalSize);
    if (FUnpacked > FLimits.RatioFloor && FUnpacked / std::max<qint64>(FSize, 1) >= FLimits.Ratio)
        FailLimit(QStringLiteral("unpacks to more than %1 times its size"), FLimits.Ratio);
}

void TArchive::FailLimit(const QString& what, qint64 limit) const {
    throw EArchiveLimitError(
        QStringLiteral("The archive \"%1\" is not unpacked: it %2").arg(FFileName, what.arg(limit)));
}
