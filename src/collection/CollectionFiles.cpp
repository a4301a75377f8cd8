#include "collection/CollectionFiles.h"

#include "base/SystemFileCalls.h"
#include "collection/CollectionErrors.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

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

namespace {

// Whether the path is the folder or lies below it.
bool IsAtOrBelow(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

} // namespace

void CheckFileOfFolder(const QString& folder, const QString& file) {
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString path = QDir::cleanPath(QFileInfo(file).absoluteFilePath());
    const QFileInfo info(path);
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realFolder = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (path == root || !IsAtOrBelow(path, root) || realRoot.isEmpty() || realFolder.isEmpty() ||
        !IsAtOrBelow(realFolder, realRoot) || (!info.isFile() && !info.isSymLink()))
        throw ECollectionError(
            QStringLiteral("\"%1\" is no file of the checked folder \"%2\"").arg(file, folder));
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
