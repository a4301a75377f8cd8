#include "app/FolderListing.h"

#include "settings/FolderOrder.h"
#include "settings/SettingsStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr QDir::Filters ListedFilters = QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot;

bool IsHidden(const QString& name) {
    return name.startsWith(QLatin1Char('.'));
}

// Files and folders, a link counting as what it points to; broken links, devices and pipes
// are left out.
bool IsFileOrFolder(const QFileInfo& entry) {
    return entry.isDir() || entry.isFile();
}

// Files and folders that are not hidden.
bool IsListed(const QFileInfo& entry) {
    return !IsHidden(entry.fileName()) && IsFileOrFolder(entry);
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

std::vector<TFolderEntry> ListFolder(const QString& folder, const TSettingsStore& settings,
                                     const QStringList& shownHidden) {
    const TFolderOrder order(settings);
    const QString templates = QStringLiteral("Templates");
    const QString unknown = QStringLiteral("Unknown");
    const QDir::Filters filters = shownHidden.isEmpty() ? ListedFilters : ListedFilters | QDir::Hidden;

    std::vector<SortedEntry> sorted;
    const QFileInfoList infos = QDir(folder).entryInfoList(filters, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        const bool shown = IsListed(info) || (shownHidden.contains(info.fileName()) && IsFileOrFolder(info));
        if (!shown)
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

QString HiddenEntryNamed(const QString& folder, const QString& name) {
    if (!IsHidden(name) || name == u"." || name == u"..")
        return {};
    const QDir dir(folder);
    if (IsFileOrFolder(QFileInfo(dir.filePath(name))))
        return name;
    for (const QFileInfo& entry : dir.entryInfoList(ListedFilters | QDir::Hidden, QDir::Name))
        if (IsHidden(entry.fileName()) && entry.fileName().compare(name, Qt::CaseInsensitive) == 0 &&
            IsFileOrFolder(entry))
            return entry.fileName();
    return {};
}
