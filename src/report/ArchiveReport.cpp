#include "report/ArchiveReport.h"

#include "install/ArchiveAccess.h"
#include "install/UnpackedArchives.h"
#include "report/ErrorBlock.h"
#include "report/FolderReport.h"
#include "report/ReportContext.h"
#include "settings/FileKinds.h"
#include "settings/Options.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

#include <QDir>

void ViewAsArchive(TReportContext& context, QString& view, const QString& archiveName) {
    TReportState& state = context.State;
    // An archive that failed at the same counter may have left items here.
    QDir(UnpackRowFolder(context.TempFolder, state.RowCounter)).removeRecursively();
    const QString destination = UnpackFolder(context.TempFolder, state.RowCounter, archiveName);
    QDir().mkpath(destination);
    context.Log.FilesCount = 1;
    const std::optional<TArchiveFormat> format = FindArchiveFormat(archiveName);
    if (!format) {
        view = context.Template(QStringLiteral("Template"), KindUnknown);
        state.CurrentKind = KindArchive;
        return;
    }
    GuardedStep(context, view, QStringLiteral("uView::ViewAsArchive"), [&] {
        TArchive archive(archiveName, *format, [&](qint64 done, qint64 total) {
            context.Progress.SetProgressPosition(0, done);
            context.Progress.SetProgressMaximum(0, total);
            context.Log.ShowCounters();
            context.Progress.Pause();
        });
        archive.List();
        archive.ExtractAll(destination, [&] { return context.Progress.KeepGoing(); });
        context.Progress.SetProgressPosition(0, 0);
        ViewAsFolder(context, view, destination, TFolderDepth::All);
        state.ShowFolderContents = context.Options.AutoShowFolders;
        state.CurrentKind = KindArchive;
    });
}
