#include "collection/CollectionSearch.h"

#include "collection/CollectionFiles.h"

#include <QDir>
#include <QFileInfo>

QString IndexedFolder(const QString& workFolder, const QString& folder) {
    QString candidate = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    while (!candidate.isEmpty()) {
        if (QFileInfo::exists(CollectionDatabaseFile(workFolder, candidate)))
            return candidate;
        const QString parent = QFileInfo(candidate).path();
        if (parent == candidate)
            break;
        candidate = parent;
    }
    return {};
}

TCollectionSearchResult TCollectionSearch::Find(const QString& folder, int locale, const QString& text,
                                                const TIndexProgress& progress) {
    TCollectionSearchResult result;
    result.Root = IndexedFolder(FWorkFolder, folder);
    if (result.Root.isEmpty())
        return result;
    if (!FIndex || result.Root != FRoot || locale != FLocale) {
        Close();
        auto index = std::make_unique<TCollectionIndex>(CollectionDatabaseFile(FWorkFolder, result.Root),
                                                        result.Root, locale);
        index->Update(ListCollection(result.Root), progress);
        result.StartFailure = index->StartFailure();
        FIndex = std::move(index);
        FRoot = result.Root;
        FLocale = locale;
    }
    result.Found = FIndex->Find(text);
    return result;
}

void TCollectionSearch::Close() {
    FIndex.reset();
    FRoot.clear();
    FLocale = -1;
}
