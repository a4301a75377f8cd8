#pragma once

#include "collection/CollectionSearch.h"

#include <QString>

class TApplication;

// The search box's pages: what the player types, looked up in the collection's index as
// "tarnwick-cli find" does, in the player's language and without regard to case.
class TCollectionSearchView {
public:
    explicit TCollectionSearchView(TApplication& app);

    // Shows the page of the items found for the text in the index of the folder of the
    // path (the Mods folder at the tree's root), or of the nearest folder above it that has
    // one; the page says so when none has. The first search in an index brings it up to date,
    // the files read counted on the first progress bar. False, showing nothing, while an
    // operation or a view is under way.
    bool Show(const QString& path, const QString& text);
    // Ends the search: the next one brings its index up to date again.
    void Close() { FSearch.Close(); }

private:
    TApplication& FApp;
    TCollectionSearch FSearch;
};
