#include "report/BundleReport.h"

#include "base/FileStream.h"
#include "base/LinkArgument.h"
#include "base/MemoryStream.h"
#include "dbpf/EntryRelease.h"
#include "report/ErrorBlock.h"
#include "report/PackageReport.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "sims3pack/S3PackDecoder.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

namespace {

// Calls fill(item, index) for each packed file whose name has the extension, and puts
// the rows it returns at the placeholder.
template <typename Fill>
void ReportPackedFiles(TReportContext& context, QString& view, TPlaceholder placeholder,
                       QLatin1StringView extension, Fill&& fill) {
    QString rows;
    TS3PackDecoder& bundle = context.Bundle;
    for (int i = 0; i < bundle.FCount; ++i) {
        TS3PackItem& item = *bundle.FItems[size_t(i)];
        if (item.FName.endsWith(extension, Qt::CaseInsensitive))
            rows += fill(item, i);
    }
    FillPlaceholder(view, placeholder, rows);
}

void ReportIcons(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("PNG.Template"));
    ReportPackedFiles(context, view, TPlaceholder::VIcons, QLatin1StringView(".png"),
                      [&](TS3PackItem& item, int i) {
                          const QString name = PackedImageFileName(item.FName);
                          if (!name.isEmpty()) {
                              const TEntryRelease release(item);
                              item.LoadData(std::make_unique<TFileStream>(context.ReportFolder + name,
                                                                          TFileStream::Create));
                          }
                          return FillPackedFileRow(context, rowTemplate, i);
                      });
}

void ReportPackages(TReportContext& context, QString& view) {
    const QString rowTemplate = context.Template(QStringLiteral("PACKAGE.Template"));
    ReportPackedFiles(context, view, TPlaceholder::VPackages, QLatin1StringView(".package"),
                      [&](TS3PackItem& item, int i) {
                          // Read in place from the bundle: no copy of the packaged file.
                          QString row = rowTemplate;
                          ViewAsPackage(context, row, item.DataRange());
                          return FillPackedFileRow(context, row, i);
                      });
}

} // namespace

QString PackedImageFileName(const QString& packedName) {
    const qsizetype cut = std::max(packedName.lastIndexOf(u'\\'), packedName.lastIndexOf(u'/'));
    const QString name = packedName.mid(cut + 1);
    return name == QStringLiteral(".") || name == QStringLiteral("..") ? QString() : name;
}

QString FillPackedFileRow(TReportContext& context, QString row, int index) {
    context.Progress.SetProgressPosition(0, index);
    context.Progress.Pause();
    TPlaceholderValues()
        .Set(TPlaceholder::RFileName, PageLink(context.Bundle.FItems[size_t(index)]->FName))
        .Set(TPlaceholder::RLink, EncodeLinkArgument(context.Bundle.FItems[size_t(index)]->FName))
        .Set(TPlaceholder::RRowOdd, TReportState::OddText(context.State.RowCounter))
        .Fill(row);
    context.Log.ShowCounters();
    return row;
}

void ViewAsS3Pack(TReportContext& context, QString& view, std::unique_ptr<TStream> stream) {
    TS3PackDecoder& bundle = context.Bundle;
    bool opened = false;
    GuardedStep(context, view, QStringLiteral("uView::ViewAsS3Pack::Decoding"), [&] {
        bundle.Open(std::move(stream));
        opened = true;
    });
    if (!opened) {
        bundle.Clear();
        return;
    }
    TReportState& state = context.State;
    // A description that only repeats the name says nothing more.
    TPlaceholderValues()
        .Set(TPlaceholder::VDisplayName, PageText(bundle.FDisplayName))
        .Set(TPlaceholder::VDescription,
             bundle.FDescription == bundle.FDisplayName ? QString() : PageText(bundle.FDescription))
        .Fill(view);
    state.AddDescriptor(1, 2, 0, 0, 0);
    context.Progress.SetProgressMaximum(0, bundle.FCount - 1);
    GuardedStep(context, view, QStringLiteral("uView::ViewAsS3Pack::Icons"),
                [&] { ReportIcons(context, view); });
    GuardedStep(context, view, QStringLiteral("uView::ViewAsS3Pack::Packages"),
                [&] { ReportPackages(context, view); });
    FillPlaceholder(view, TPlaceholder::CId, state.RowId());
    state.AddDescriptor(1, 2, 0, 0, 1);
    context.Progress.SetProgressPosition(0, 0);
    bundle.Clear();
}
