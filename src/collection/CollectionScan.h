#pragma once

#include "collection/CollectionFindings.h"
#include "collection/CollectionIndex.h"
#include "collection/CollectionSearch.h"

#include <QString>
#include <QStringList>

#include <vector>

class TResourceConfig;

struct TCollectionScan {
    TCollectionFindings Findings;
    // Why the index was built anew; empty when it was used.
    QString Rebuilt;
    // How many packages were read.
    int Read = 0;
    // Why the packages were read with fewer threads than asked for; empty when all started.
    QString StartFailure;
    // The files and folders below the folder whose names are not UTF-8, which the index cannot
    // hold (their errors, naming them escaped).
    QStringList Undecodable;
};

// Brings the index of the folder (in the working folder) up to date and finds what is wrong
// with the collection. An index that fails while it is used is built once more from nothing.
TCollectionScan ScanCollection(const QString& workFolder, const QString& folder,
                               const TResourceConfig& config, int locale,
                               const TIndexProgress& progress = {});

// Brings the index of the folder up to date and lists the items whose name or description
// holds the text.
TCollectionSearchResult FindInCollection(const QString& workFolder, const QString& folder, int locale,
                                         const QString& text);
