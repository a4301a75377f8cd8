#pragma once

#include "collection/PackageFacts.h"

#include <QHash>
#include <QString>

struct TReportContext;

// The pictures of a collection's page, written into the report folder: each package is
// opened once per page, and at most MostPackages of them, so that a page of thousands of
// rows stays quick. A package that cannot be read has no picture.
class TCollectionThumbnails {
public:
    static constexpr int MostPackages = 400;

    // Paths are relative to the folder.
    TCollectionThumbnails(TReportContext& context, const QString& folder);
    TCollectionThumbnails(const TCollectionThumbnails&) = delete;
    TCollectionThumbnails& operator=(const TCollectionThumbnails&) = delete;
    // Closes the package last opened.
    ~TCollectionThumbnails();

    // The file name of the package's first preferred picture; empty when it has none.
    QString OfPackage(const QString& path);
    // The picture of a catalog item of the tag ("CASP", "OBJD", "LDES"...): from the game's
    // thumbnail cache of its kind, else the package's own picture of the item's instance. A
    // cache that cannot be read leaves an error line in the log.
    QString OfItem(const QString& path, const TResourceKey& key, const QString& tag);

private:
    // Opens the package in the context's reader; false when it cannot be read or too many
    // were opened.
    bool Open(const QString& path);

    TReportContext& FContext;
    QString FFolder;
    QString FOpen;
    bool FOpened = false;
    // A thumbnail cache that fails is logged once.
    bool FCacheFailed = false;
    int FCount = 0;
    QHash<QString, QString> FOfPackage;
};
