#pragma once

#include "collection/CollectionIndex.h"

#include <QString>

#include <memory>
#include <vector>

// What a search in a collection's index found.
struct TCollectionSearchResult {
    // The folder whose index was searched; empty when neither the folder nor one above it
    // has an index.
    QString Root;
    std::vector<TFoundItem> Found;
    // Why the index was brought up to date with fewer threads than asked for; empty when
    // all started or it was not brought up to date.
    QString StartFailure;
};

// The folder, or the nearest folder above it, that has an index in the working folder;
// empty when none has.
QString IndexedFolder(const QString& workFolder, const QString& folder);

// Searches a collection's index while the player types. The index that a search finds is
// brought up to date once (only changed files are read) and kept open for the searches
// that follow in the same index, until Close.
class TCollectionSearch {
public:
    explicit TCollectionSearch(const QString& workFolder) : FWorkFolder(workFolder) {}

    // The items whose name or description holds the text, without regard to case, in the
    // index of the folder or of its nearest ancestor that has one. Raises ECollectionError
    // when the index cannot be read.
    TCollectionSearchResult Find(const QString& folder, int locale, const QString& text,
                                 const TIndexProgress& progress = {});
    // The next search opens its index again and brings it up to date.
    void Close();

private:
    QString FWorkFolder;
    QString FRoot;
    int FLocale = -1;
    std::unique_ptr<TCollectionIndex> FIndex;
};
