#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct archive;
struct TArchiveLibrary;

// How an archive is read, as chosen by its file name.
struct TArchiveFormat {
    // The file name ending it was chosen by, such as ".zip" or ".tar.gz".
    QString Suffix;
    // A single compressed file (".gz", ".xz" ...): it unpacks to one file named after the
    // archive without the suffix.
    bool SingleFile = false;
};

// The format for the archive's file name, or none when the name is not one of an archive
// the library reads.
std::optional<TArchiveFormat> FindArchiveFormat(const QString& fileName);

struct TArchiveItem {
    enum Kind { File, Folder, SymbolicLink, HardLink, Other };
    QString Name;
    Kind ItemKind = File;
    // The target of a link: a path inside the archive for a hard link.
    QString LinkTarget;
};

// (done, total): bytes of the archive file read so far, and its size.
using TArchiveProgress = std::function<void(qint64 done, qint64 total)>;

// How much one archive may unpack to. The ratio is that of the bytes unpacked to the size
// of the archive file, checked once more than RatioFloor bytes are unpacked, so that small
// archives of well-packing files pass.
struct TArchiveLimits {
    qint64 TotalSize = qint64(2) << 30;
    int ItemCount = 20000;
    qint64 Ratio = 100;
    qint64 RatioFloor = qint64(16) << 20;
};

// One archive file read through libarchive. Each operation reads the file anew; every
// failure raises EArchiveError with the library's message.
class TArchive {
public:
    TArchive(QString fileName, TArchiveFormat format, TArchiveProgress progress = {},
             TArchiveLimits limits = {});
    TArchive(const TArchive&) = delete;
    TArchive& operator=(const TArchive&) = delete;
    ~TArchive();

    const std::vector<TArchiveItem>& List();
    // Writes every item under the destination (made when missing) at the path the archive
    // gives it. Before anything is written, an archive holding an item with an absolute
    // path, a ".." part, or a link that could lead outside is refused with
    // EArchiveItemRefused. Devices, pipes and the like are passed over. An archive beyond
    // the limits is refused with EArchiveLimitError, when it is listed or as soon as the
    // bytes written pass a limit. Items written before a failure stay. Before each item
    // goOn, when given, may end the run early; the items written stay.
    void ExtractAll(const QString& destination, const std::function<bool()>& goOn = {});

private:
    void Open();
    void Close();
    // False at the end of the archive.
    bool NextItem(TArchiveItem& item);
    void ReportProgress();
    void Check(int code);
    [[noreturn]] void Fail();
    QString ItemName(const char* utf8, const char* raw) const;
    void ExtractItem(const TArchiveItem& item, const QString& destination);
    void WriteData(const QString& path);
    // Raises EArchiveLimitError once the bytes unpacked pass the size or ratio limit.
    void CheckUnpacked(qint64 added);
    [[noreturn]] void FailLimit(const QString& what, qint64 limit) const;

    const TArchiveLibrary& FLibrary;
    QString FFileName;
    TArchiveFormat FFormat;
    TArchiveProgress FProgress;
    TArchiveLimits FLimits;
    qint64 FUnpacked = 0;
    qint64 FSize = 0;
    archive* FHandle = nullptr;
    std::vector<TArchiveItem> FItems;
    bool FListed = false;
};
