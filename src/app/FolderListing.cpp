#include "app/FolderListing.h"

#include "settings/FolderOrder.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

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

std::vector<TFolderEntry> ListFolder(const QString& folder, const TSettingsStore& settings) {
    const TFolderOrder order(settings);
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
        sorted.push_back({order.Key(entry.Image, entry.Name), std::move(entry)});
    }

    std::sort(sorted.begin(), sorted.end(),
              [&order](const SortedEntry& a, const SortedEntry& b) { return order(a.Key, b.Key); });

    std::vector<TFolderEntry> entries;
    entries.reserve(sorted.size());
    for (SortedEntry& s : sorted)
        entries.push_back(std::move(s.Entry));
    return entries;
}
