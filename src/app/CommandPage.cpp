#include "app/CommandPage.h"

#include "app/Application.h"
#include "app/PageFile.h"
#include "app/PageSettings.h"
#include "app/ReportFolders.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "report/Placeholders.h"

#include <QUrl>

void ShowCommandPage(TApplication& app, const QString& subject, const QString& source,
                     const std::function<void(TReportContext&, QString&)>& fill) {
    TOperationLog& log = app.OperationLog;
    log.LogStart(log.Texts.rsViewing, subject, LogImageView);
    log.StartViewCounters();
    log.ShowCounters();
    const QString reportFolder = app.WorkFolderPath + QStringLiteral("report");
    const QString pageName = reportFolder + QStringLiteral("/report.htm");
    TReportContext& context = app.Reports();
    try {
        EmptyReportFolder(reportFolder);
        const TPageFile page = TPageFile::Read(app.WorkFolderPath + QStringLiteral("data/common.htm"));
        QString text = page.Text;
        FillPageSettings(text, app.Options.Values(), app.Locale);
        context.BeginPage(app.FindGameFolders());
        fill(context, text);
        context.EndPage();
        FillPlaceholder(text, TPlaceholder::FView, QString());
        FillPlaceholder(text, TPlaceholder::FDescr, QString());
        page.Write(pageName, text);
    } catch (const std::exception&) {
        context.EndPage();
        HandleCurrentException([&](const Exception& error) { log.LogError(source, error); });
    }
    log.ShowCounters();
    app.Window.NavigateReport(QUrl::fromLocalFile(pageName).toString());
}
