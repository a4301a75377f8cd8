#include "collection/CollectionScan.h"

#include "base/FileNameBytes.h"
#include "collection/CollectionErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

QString AbsoluteFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// Runs work on the folder's index; when the index fails, its file is removed and work runs
// once more on a new one.
template <typename Work>
void WithIndex(const QString& workFolder, const QString& folder, int locale, QString& rebuilt, Work&& work) {
    const QString databaseFile = CollectionDatabaseFile(workFolder, folder);
    try {
        TCollectionIndex index(databaseFile, folder, locale);
        rebuilt = index.Rebuilt();
        work(index);
        return;
    } catch (const ECollectionError& error) {
        rebuilt = QStringLiteral("failed: ") + error.Message();
    }
    QFile::remove(databaseFile);
    TCollectionIndex index(databaseFile, folder, locale);
    work(index);
}

} // namespace

TCollectionScan ScanCollection(const QString& workFolder, const QString& folder,
                               const TResourceConfig& config, int locale, const TIndexProgress& progress) {
    const QString root = AbsoluteFolder(folder);
    TCollectionScan scan;
    WithIndex(workFolder, root, locale, scan.Rebuilt, [&](TCollectionIndex& index) {
        const std::vector<TCollectionFile> files = ListCollection(root);
        scan.Read = index.Update(files, progress);
        scan.StartFailure = index.StartFailure();
        scan.Findings = FindProblems(index, files, config);
        scan.Findings.Twins = FindTwinFolders(root, files);
    });
    for (const QByteArray& name : UndecodableNamesIn(root, true))
        scan.Undecodable << UndecodableNameError(name).Message();
    return scan;
}

TCollectionSearchResult FindInCollection(const QString& workFolder, const QString& folder, int locale,
                                         const QString& text) {
    TCollectionSearchResult result;
    result.Root = AbsoluteFolder(folder);
    QString rebuilt;
    WithIndex(workFolder, result.Root, locale, rebuilt, [&](TCollectionIndex& index) {
        index.Update(ListCollection(result.Root));
        result.StartFailure = index.StartFailure();
        result.Found = index.Find(text);
    });
    return result;
}
