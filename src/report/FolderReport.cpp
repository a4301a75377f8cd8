#include "report/FolderReport.h"

#include "base/Format.h"
#include "base/LinkArgument.h"
#include "base/ThreadStarts.h"
#include "dbpf/FileHashes.h"
#include "report/CancelledNotice.h"
#include "report/FileView.h"
#include "report/PackageReport.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "settings/FileKinds.h"
#include "settings/FolderOrder.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <utility>
#include <vector>

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? QString(folder + name) : QString(folder + u'/' + name);
}

namespace {

struct TListedEntry {
    QString Key;
    QFileInfo Info;
};

struct TListedFile {
    QString Path;
    QString Folder;
    QString Extension;
    QString Kind;
};

// The files of the folder, and with depth All those of its sub-folders, in the tree's order.
void ListFiles(TReportContext& context, const TFolderOrder& order, const QString& folder, TFolderDepth depth,
               std::vector<TListedFile>& files) {
    const QDir::Filters filters =
        depth == TFolderDepth::All ? QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot : QDir::Files;
    std::vector<TListedEntry> entries;
    for (const QFileInfo& info : QDir(folder).entryInfoList(filters, QDir::NoSort)) {
        if (info.isDir() && info.isSymLink())
            continue;
        const int image =
            info.isDir() ? int(TreeImageFolder)
                         : FileImage(info.fileName(), KindOfExtension(context, ExtensionOf(info.fileName())));
        entries.push_back({order.Key(image, info.fileName()), info});
    }
    std::sort(entries.begin(), entries.end(),
              [&order](const TListedEntry& a, const TListedEntry& b) { return order(a.Key, b.Key); });
    for (const TListedEntry& entry : entries) {
        const QString name = entry.Info.fileName();
        if (entry.Info.isDir()) {
            ListFiles(context, order, JoinPath(folder, name), depth, files);
            continue;
        }
        const QString extension = ExtensionOf(name);
        files.push_back({JoinPath(folder, name), folder, extension, KindOfExtension(context, extension)});
    }
}

QStringList PackagesOf(const std::vector<TListedFile>& files) {
    QStringList packages;
    for (const TListedFile& file : files) {
        if (IsKind(file.Kind, KindPackage))
            packages << file.Path;
    }
    return packages;
}

// Appends one row per file of a known kind; every file counts. The packages' content hashes
// are worked out ahead of their rows. False when the user stopped the rows.
bool AddRows(TReportContext& context, const std::vector<TListedFile>& files, QString& rows, int& count) {
    TFileHashes hashes(PackagesOf(files), LargestHashedPackage);
    if (!hashes.StartFailure().isEmpty())
        context.Log.LogError(QStringLiteral("uView::ViewAsFolder"), EThreadStartError(hashes.StartFailure()));
    TFileHashes* const outer = std::exchange(context.FolderHashes, &hashes);
    const auto restore = qScopeGuard([&] { context.FolderHashes = outer; });
    const QString rowTemplate = context.Template(QStringLiteral("File.Template"), QStringLiteral("Records"));
    for (const TListedFile& file : files) {
        if (!context.Progress.KeepGoing())
            return false;
        ++context.Log.FilesCount;
        if (IsKind(file.Kind, KindUnknown))
            continue;
        QString row = rowTemplate;
        FillFilePlaceholders(context, row, file.Path, file.Folder, file.Extension);
        rows += row;
        ++count;
    }
    return true;
}

} // namespace

void ViewAsFolder(TReportContext& context, QString& view, const QString& folder, TFolderDepth depth) {
    TReportState& state = context.State;
    state.ShowFolderContents = false;
    context.Log.FilesCount = 0;
    state.AddDescriptor(0, 3, 0, 0, 0);
    FillPlaceholder(view, TPlaceholder::VTemp, PagePath(folder));
    FillPlaceholder(view, TPlaceholder::VLink, EncodeLinkArgument(folder));
    std::vector<TListedFile> files;
    ListFiles(context, TFolderOrder(context.Settings.Store()), folder, depth, files);
    QString rows;
    int count = 0;
    if (!AddRows(context, files, rows, count)) {
        context.Log.LogCancelled();
        rows.prepend(CancelledNotice(Format(context.Log.Texts.rsViewCancelled, {QString::number(count)})));
    }
    TPlaceholderValues().Set(TPlaceholder::CId, state.RowId()).Set(TPlaceholder::VFiles, rows).Fill(view);
    state.AddDescriptor(0, 3, 0, 0, 1);
    ++state.RowCounter;
    state.ShowFolderContents = true;
    state.CurrentKind = KindFolderShow;
}
