#include "app/CollectionCheck.h"

#include "app/Application.h"
#include "app/PageFile.h"
#include "app/PageSettings.h"
#include "app/ReportFolders.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "collection/CollectionPage.h"
#include "collection/CollectionScan.h"
#include "install/ResourceConfig.h"
#include "report/CancelledNotice.h"
#include "report/Placeholders.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <optional>
#include <utility>

namespace {

const QString CheckSource = QStringLiteral("uMain::TfrmMain.CheckCollection");

// The collection's findings in the page; an error line in the log when the check fails.
void FillCheckPage(TApplication& app, QString& page, const QString& folder) {
    TReportContext& context = app.Reports();
    Shell& window = app.Window;
    context.BeginPage(app.FindGameFolders());
    try {
        // The packages read of those to read when the user stopped the check.
        std::optional<std::pair<int, int>> stopped;
        const TCollectionScan scan =
            ScanCollection(app.WorkFolderPath, folder, TResourceConfig::Load(folder),
                           app.Options.Values().LocaleChoice.Locale, [&](int done, int total) {
                               window.SetProgressMaximum(0, total);
                               window.SetProgressPosition(0, done);
                               if (window.KeepGoing())
                                   return true;
                               stopped = {done, total};
                               return false;
                           });
        app.OperationLog.FilesCount = scan.Findings.Packages;
        QString notice;
        if (stopped) {
            TOperationLog& log = app.OperationLog;
            log.LogCancelled();
            notice = CancelledNotice(Format(log.Texts.rsCheckCancelled, {QString::number(stopped->first),
                                                                         QString::number(stopped->second)}));
        }
        ViewAsCollection(context, page, folder, scan, notice);
    } catch (const std::exception&) {
        HandleCurrentException(
            [&](const Exception& error) { app.OperationLog.LogError(CheckSource, error); });
    }
    window.SetProgressPosition(0, 0);
    context.EndPage();
    FillPlaceholder(page, TPlaceholder::FView, QString());
    FillPlaceholder(page, TPlaceholder::FDescr, QString());
}

} // namespace

void CheckCollection(TApplication& app, const QString& folder) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy || !QFileInfo(folder).isDir())
        return;
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    log.LogStart(log.Texts.rsViewing, root, LogImageView);
    log.StartViewCounters();
    log.ShowCounters();
    const QString reportFolder = app.WorkFolderPath + QStringLiteral("report");
    const QString pageName = reportFolder + QStringLiteral("/report.htm");
    try {
        EmptyReportFolder(reportFolder);
        const TPageFile page = TPageFile::Read(app.WorkFolderPath + QStringLiteral("data/common.htm"));
        QString text = page.Text;
        FillPageSettings(text, app.Options.Values(), app.Locale);
        FillCheckPage(app, text, root);
        page.Write(pageName, text);
    } catch (const std::exception&) {
        HandleCurrentException([&](const Exception& error) { log.LogError(CheckSource, error); });
    }
    log.ShowCounters();
    app.Window.NavigateReport(QUrl::fromLocalFile(pageName).toString());
}
