#include "report/FolderReport.h"

#include "base/Format.h"
#include "report/CancelledNotice.h"
#include "report/FileView.h"
#include "report/PageText.h"
#include "report/Placeholders.h"
#include "report/ReportContext.h"
#include "settings/FileKinds.h"
#include "settings/FolderOrder.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

QString JoinPath(const QString& folder, const QString& name) {
    return folder.endsWith(u'/') ? QString(folder + name) : QString(folder + u'/' + name);
}

namespace {

struct TListedEntry {
    QString Key;
    QFileInfo Info;
};

// The rows of a folder's files and how many there are.
struct TFolderRows {
    QString Html;
    int Count = 0;
};

// Lists the files of the folder, and with depth All those of its sub-folders, in the
// tree's order, appending one row per file of a known kind. False when the user stopped
// the listing.
bool ListFiles(TReportContext& context, const TFolderOrder& order, const QString& rowTemplate,
               const QString& folder, TFolderDepth depth, TFolderRows& rows) {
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
            if (!ListFiles(context, order, rowTemplate, JoinPath(folder, name), depth, rows))
                return false;
            continue;
        }
        if (!context.Progress.KeepGoing())
            return false;
        ++context.Log.FilesCount;
        const QString extension = ExtensionOf(name);
        if (IsKind(KindOfExtension(context, extension), KindUnknown))
            continue;
        QString row = rowTemplate;
        FillFilePlaceholders(context, row, JoinPath(folder, name), folder, extension);
        rows.Html += row;
        ++rows.Count;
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
    const QString rowTemplate = context.Template(QStringLiteral("File.Template"), QStringLiteral("Records"));
    TFolderRows rows;
    if (!ListFiles(context, TFolderOrder(context.Settings.Store()), rowTemplate, folder, depth, rows)) {
        context.Log.LogCancelled();
        rows.Html.prepend(
            CancelledNotice(Format(context.Log.Texts.rsViewCancelled, {QString::number(rows.Count)})));
    }
    TPlaceholderValues()
        .Set(TPlaceholder::CId, state.RowId())
        .Set(TPlaceholder::VFiles, rows.Html)
        .Fill(view);
    state.AddDescriptor(0, 3, 0, 0, 1);
    ++state.RowCounter;
    state.ShowFolderContents = true;
    state.CurrentKind = KindFolderShow;
}
