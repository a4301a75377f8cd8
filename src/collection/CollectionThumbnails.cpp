#include "collection/CollectionThumbnails.h"

#include "base/Exceptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/PackageFile.h"
#include "report/ReportContext.h"
#include "report/ReportImage.h"
#include "report/Thumbnails.h"
#include "status/OperationLog.h"

#include <QDir>

namespace {

const QString Png = QStringLiteral(".png");

// The image bits and the thumbnail cache of the items of a tag.
quint16 ImageBitsOf(const QString& tag) {
    if (tag == u"CASP")
        return ImageBits::CasPart;
    if (tag == u"LDES")
        return ImageBits::Lot;
    return ImageBits::Object;
}

QString CacheTagOf(const QString& tag) {
    return tag == u"CASP" ? QStringLiteral("CASP") : QStringLiteral("OBJD");
}

QString Written(TDBPF2Decoder& package, int index, const QString& reportFolder) {
    WriteReportImage(package, index, reportFolder);
    return package.Item(index).TGIName() + Png;
}

} // namespace

TCollectionThumbnails::TCollectionThumbnails(TReportContext& context, const QString& folder)
    : FContext(context), FFolder(folder) {}

TCollectionThumbnails::~TCollectionThumbnails() {
    FContext.Package.ClosePackage();
    FContext.PackageImages.Clear();
}

bool TCollectionThumbnails::Open(const QString& path) {
    if (path == FOpen)
        return FOpened;
    FContext.Package.ClosePackage();
    FContext.PackageImages.Clear();
    FOpen = path;
    FOpened = false;
    if (FCount >= MostPackages)
        return false;
    ++FCount;
    try {
        FContext.Package.OpenPackage(OpenPackageFile(QDir(FFolder).filePath(path), false));
        FOpened = true;
    } catch (const Exception&) {
        // A broken package is a finding of its own; it has no picture.
    }
    return FOpened;
}

QString TCollectionThumbnails::OfPackage(const QString& path) {
    const auto known = FOfPackage.constFind(path);
    if (known != FOfPackage.cend())
        return *known;
    QString name;
    if (Open(path)) {
        TDBPF2Decoder& package = FContext.Package;
        try {
            for (int i = 0; i < package.Count() && name.isEmpty(); ++i) {
                if (IsImageType(package.Item(i).Type, ImageBits::Grid) && package.IsPreferredImage(i))
                    name = Written(package, i, FContext.ReportFolder);
            }
        } catch (const Exception&) {
            name.clear();
        }
    }
    FOfPackage.insert(path, name);
    return name;
}

QString TCollectionThumbnails::OfItem(const QString& path, const TResourceKey& key, const QString& tag) {
    const quint32 hi = quint32(key.Instance >> 32);
    const quint32 lo = quint32(key.Instance);
    try {
        const QString cacheName = ThumbnailCacheName(FContext, CacheTagOf(tag));
        if (!cacheName.isEmpty() && !FCacheFailed) {
            TThumbnailCache& cache = FContext.Caches.Open(cacheName);
            const std::vector<int>& images = cache.Images(hi, lo);
            if (!images.empty())
                return Written(cache.Package(), images.front(), FContext.ReportFolder);
        }
    } catch (const Exception& error) {
        // Without the cache the package's own picture is looked for.
        FCacheFailed = true;
        FContext.Log.LogError(QStringLiteral("TCollectionThumbnails.OfItem"), error);
    }
    if (!Open(path))
        return {};
    try {
        TImageIndex& images = FContext.PackageImages;
        if (!images.IsBuilt())
            images.Build(FContext.Package);
        const quint16 bits = ImageBitsOf(tag);
        for (int j : images.ByInstance(hi, lo)) {
            if (IsImageType(FContext.Package.Item(j).Type, bits))
                return Written(FContext.Package, j, FContext.ReportFolder);
        }
    } catch (const Exception&) {
        // A picture that cannot be written is left out.
    }
    return {};
}
