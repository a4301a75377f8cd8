#include "app/FolderListing.h"

#include "app/ContentTree.h"
#include "settings/SettingsStore.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

const QString OrderByTypes = QStringLiteral("A......BCEEEF.D");
const QString FoldersFirst = QStringLiteral("A......BBBBBB.B");
constexpr int SortOrderLength = 15;
constexpr QDir::Filters ListedFilters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;

// Files and folders, a link counting as what it points to; hidden entries, broken links,
// devices and pipes are left out.
bool IsListed(const QFileInfo& entry) {
    return !entry.fileName().startsWith(QLatin1Char('.')) && (entry.isDir() || entry.isFile());
}

bool HasListedEntry(const QString& folder) {
    QDirIterator entries(folder, ListedFilters);
    while (entries.hasNext())
        if (IsListed(entries.nextFileInfo()))
            return true;
    return false;
}

QString Extension(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : fileName.mid(dot);
}

struct SortedEntry {
    QString Key;
    TFolderEntry Entry;
};

} // namespace

QString FolderSortOrder(const TSettingsStore& settings) {
    const QString common = QStringLiteral("Common");
    const QString order = settings.ReadBool(common, QStringLiteral("SortByTypes"), true)
                              ? settings.ReadString(common, QStringLiteral("SortOrder"), QString())
                              : FoldersFirst;
    return order.size() < SortOrderLength ? OrderByTypes : order;
}

int FileImage(const QString& fileName, const QString& kind) {
    const QString extension = Extension(fileName);
    const auto is = [](const QString& text, const char* value) {
        return text.compare(QLatin1String(value), Qt::CaseInsensitive) == 0;
    };
    int image = TreeImageFile;
    if (is(kind, "Sims3Pack"))
        image = TreeImageSims3Pack;
    if (is(kind, "Package"))
        image = TreeImagePackage;
    if (is(kind, "Archive"))
        image = TreeImageArchive;
    if (is(extension, ".jpg") || is(extension, ".jpeg"))
        image = TreeImageJpeg;
    if (is(extension, ".png"))
        image = TreeImagePng;
    if (is(extension, ".bmp"))
        image = TreeImageBmp;
    return image;
}

std::vector<TFolderEntry> ListFolder(const QString& folder, const TSettingsStore& settings) {
    const QString order = FolderSortOrder(settings);
    const QString templates = QStringLiteral("Templates");
    const QString unknown = QStringLiteral("Unknown");

    std::vector<SortedEntry> sorted;
    const QFileInfoList infos = QDir(folder).entryInfoList(ListedFilters, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        if (!IsListed(info))
            continue;
        TFolderEntry entry;
        entry.Name = info.fileName();
        if (info.isDir()) {
            entry.Image = TreeImageFolder;
            entry.HasChildren = HasListedEntry(info.filePath());
        } else {
            const QString kind = settings.ReadString(templates, Extension(entry.Name), unknown);
            entry.Image = FileImage(entry.Name, kind);
        }
        sorted.push_back({order.at(entry.Image) + entry.Name, std::move(entry)});
    }

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names that differ only in case are different files here: both stay, in a fixed order.
    std::sort(sorted.begin(), sorted.end(), [&collator](const SortedEntry& a, const SortedEntry& b) {
        const int byLocale = collator.compare(a.Key, b.Key);
        return byLocale != 0 ? byLocale < 0 : a.Key < b.Key;
    });

    std::vector<TFolderEntry> entries;
    entries.reserve(sorted.size());
    for (SortedEntry& s : sorted)
        entries.push_back(std::move(s.Entry));
    return entries;
}
