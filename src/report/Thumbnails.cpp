#include "report/Thumbnails.h"

#include "base/Exceptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "report/ReportImage.h"
#include "status/OperationLog.h"

#include <QFileInfo>

namespace {

const QString Png = QStringLiteral(".png");

} // namespace

QString ThumbnailCacheName(TReportContext& context, const QString& tag) {
    const QString cache = context.Template(tag + QStringLiteral(".Cache"), QStringLiteral("Common"));
    if (cache.compare(u"auto", Qt::CaseInsensitive) != 0)
        return cache;
    if (context.Game.Documents.isEmpty())
        return {};
    const QString file =
        context.Game.Documents + (tag.compare(u"CASP", Qt::CaseInsensitive) == 0
                                      ? QStringLiteral("Thumbnails/CASThumbnails.package")
                                      : QStringLiteral("Thumbnails/ObjectThumbnails.package"));
    return QFileInfo(file).isFile() ? file : QString();
}

namespace {

// Collects the thumbnails of one row: the first becomes the row's, the rest are laid out
// in lines of further thumbnails.
class TThumbnailRow {
public:
    TThumbnailRow(TReportContext& context, QString& row, const QString& tag)
        : FContext(context), FRow(row),
          FFurtherTemplate(context.Template(tag + QStringLiteral(".ExtraTHUM"), QStringLiteral("Records"))),
          FPerLine(context.Settings.ReadInteger(context.State.CurrentKind,
                                                QStringLiteral("ExtraTHUM.PerLine"), 3)),
          FSeparator(context.Template(QStringLiteral("ExtraTHUM.LineSeparator"))) {
        context.State.ColumnCounter = 0;
    }

    // Takes one image; false when no more are wanted.
    bool Take(const TDBPF2Item& image) {
        ++FCount;
        if (FFound) {
            QString further = FFurtherTemplate;
            FillPlaceholder(further, TPlaceholder::RTGIName, image.TGIName());
            FFurther += further;
            qint32& column = FContext.State.ColumnCounter;
            if (++column >= FPerLine) {
                column = 0;
                FFurther += FSeparator;
            }
            return true;
        }
        FillPlaceholder(FRow, TPlaceholder::RThumbnail, image.TGIName() + Png);
        FFound = true;
        return FPerLine != 0;
    }

    int Finish() {
        FillPlaceholder(FRow, TPlaceholder::RExtraThums,
                        FFurther.isEmpty() ? QStringLiteral("&nbsp;") : FFurther);
        // The page fills the blank picture in.
        FillPlaceholder(FRow, TPlaceholder::RThumbnail, PlaceholderName(TPlaceholder::SBlank).toString());
        return FCount;
    }

    bool Found() const { return FFound; }

private:
    TReportContext& FContext;
    QString& FRow;
    QString FFurtherTemplate;
    qint32 FPerLine;
    QString FSeparator;
    QString FFurther;
    int FCount = 0;
    bool FFound = false;
};

void TakeFromCache(TReportContext& context, TThumbnailRow& thumbnails, const QString& cacheName, quint32 hi,
                   quint32 lo) {
    try {
        TThumbnailCache& cache = context.Caches.Open(cacheName);
        TDBPF2Decoder& package = cache.Package();
        for (int j : cache.Images(hi, lo)) {
            WriteReportImage(package, j, context.ReportFolder);
            if (!thumbnails.Take(package.Item(j)))
                break;
        }
    } catch (const Exception& error) {
        context.Log.LogError(QStringLiteral("uView::ReplaceIcon"), error);
    }
}

void TakeFromPackage(TReportContext& context, TThumbnailRow& thumbnails, quint32 hi, quint32 lo,
                     quint16 bits) {
    TImageIndex& images = context.PackageImages;
    if (!images.IsBuilt())
        images.Build(context.Package);
    for (int j : lo == 0 ? images.ByHigh(hi) : images.ByInstance(hi, lo)) {
        const TDBPF2Item& image = context.Package.Item(j);
        if (IsImageType(image.Type, bits) && !thumbnails.Take(image))
            break;
    }
}

} // namespace

int ReplaceIcon(TReportContext& context, QString& row, quint32 hi, quint32 lo, const QString& tag,
                quint16 bits) {
    const QString cacheName = ThumbnailCacheName(context, tag);
    TThumbnailRow thumbnails(context, row, tag);
    if (!cacheName.isEmpty())
        TakeFromCache(context, thumbnails, cacheName, hi, lo);
    if (!thumbnails.Found())
        TakeFromPackage(context, thumbnails, hi, lo, bits);
    return thumbnails.Finish();
}
