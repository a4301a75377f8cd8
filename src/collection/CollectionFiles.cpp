#include "collection/CollectionFiles.h"

#include "base/SystemFileCalls.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

namespace {

struct TExtensionKind {
    const char16_t* Extension;
    TCollectionKind Kind;
};

constexpr TExtensionKind ExtensionKinds[] = {
    {u"package", TCollectionKind::Package},  {u"world", TCollectionKind::Package},
    {u"sims3pack", TCollectionKind::Bundle}, {u"zip", TCollectionKind::Archive},
    {u"rar", TCollectionKind::Archive},      {u"7z", TCollectionKind::Archive},
    {u"tar", TCollectionKind::Archive},      {u"gz", TCollectionKind::Archive},
    {u"bz2", TCollectionKind::Archive},      {u"xz", TCollectionKind::Archive},
};

} // namespace

TCollectionKind CollectionKind(const QString& fileName) {
    if (fileName.compare(QStringLiteral("Resource.cfg"), Qt::CaseInsensitive) == 0)
        return TCollectionKind::Config;
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0)
        return TCollectionKind::Other;
    const QStringView extension = QStringView(fileName).mid(dot + 1);
    for (const TExtensionKind& entry : ExtensionKinds) {
        if (extension.compare(QStringView(entry.Extension), Qt::CaseInsensitive) == 0)
            return entry.Kind;
    }
    return TCollectionKind::Other;
}

std::vector<TCollectionFile> ListCollection(const QString& folder) {
    std::vector<TCollectionFile> files;
    const QDir root(folder);
    QDirIterator entries(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        const QFileInfo info = entries.nextFileInfo();
        if (IsNameBeside(info.fileName()))
            continue;
        files.push_back({root.relativeFilePath(info.filePath()), info.size(),
                         info.lastModified().toMSecsSinceEpoch(), CollectionKind(info.fileName())});
    }
    std::sort(files.begin(), files.end(),
              [](const TCollectionFile& a, const TCollectionFile& b) { return a.Path < b.Path; });
    return files;
}
