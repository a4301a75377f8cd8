#include "app/CollectionCheck.h"

#include "app/Application.h"
#include "app/CommandFailure.h"
#include "app/DeleteCommands.h"
#include "app/InstallPlaces.h"
#include "app/PageFile.h"
#include "app/PageSettings.h"
#include "app/ReportFolders.h"
#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/ThreadStarts.h"
#include "collection/CollectionFiles.h"
#include "collection/CollectionPage.h"
#include "collection/CollectionScan.h"
#include "collection/ReachNotice.h"
#include "install/CommandLink.h"
#include "install/InstallContext.h"
#include "install/ModsFolder.h"
#include "install/PackageInstall.h"
#include "install/ReachLines.h"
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

QString AbsoluteFolder(const QString& folder) {
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

// The page's frame filled and its view put in by fill; an error line in the log when fill fails.
void FillPage(TApplication& app, QString& page, const QString& source,
              const std::function<void(QString& page)>& fill) {
    TReportContext& context = app.Reports();
    context.BeginPage(app.FindGameFolders());
    try {
        fill(page);
    } catch (const std::exception&) {
        HandleCurrentException([&](const Exception& error) { app.OperationLog.LogError(source, error); });
    }
    app.Window.SetProgressPosition(0, 0);
    context.EndPage();
    FillPlaceholder(page, TPlaceholder::FView, QString());
    FillPlaceholder(page, TPlaceholder::FDescr, QString());
}

} // namespace

void ShowCollectionPage(TApplication& app, const QString& folder, const QString& source,
                        const std::function<void(QString& page)>& fill) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy)
        return;
    log.LogStart(log.Texts.rsViewing, folder, LogImageView);
    log.StartViewCounters();
    log.ShowCounters();
    const QString reportFolder = app.WorkFolderPath + QStringLiteral("report");
    const QString pageName = reportFolder + QStringLiteral("/report.htm");
    try {
        EmptyReportFolder(reportFolder);
        const TPageFile page = TPageFile::Read(app.WorkFolderPath + QStringLiteral("data/common.htm"));
        QString text = page.Text;
        FillPageSettings(text, app.Options.Values(), app.Locale);
        FillPage(app, text, source, fill);
        page.Write(pageName, text);
    } catch (const std::exception&) {
        HandleCurrentException([&](const Exception& error) { log.LogError(source, error); });
    }
    log.ShowCounters();
    app.Window.NavigateReport(QUrl::fromLocalFile(pageName).toString());
}

void CheckCollection(TApplication& app, const QString& folder) {
    if (!QFileInfo(folder).isDir())
        return;
    const QString root = AbsoluteFolder(folder);
    Shell& window = app.Window;
    ShowCollectionPage(app, root, CheckSource, [&](QString& page) {
        // The packages read of those to read when the user stopped the check.
        std::optional<std::pair<int, int>> stopped;
        const TCollectionScan scan =
            ScanCollection(app.WorkFolderPath, root, TResourceConfig::Load(root),
                           app.Options.Values().LocaleChoice.Locale, [&](int done, int total) {
                               window.SetProgressMaximum(0, total);
                               window.SetProgressPosition(0, done);
                               if (window.KeepGoing())
                                   return true;
                               stopped = {done, total};
                               return false;
                           });
        TOperationLog& log = app.OperationLog;
        if (!scan.StartFailure.isEmpty())
            log.LogError(CheckSource, EThreadStartError(scan.StartFailure));
        log.FilesCount = scan.Findings.Packages;
        QString notice;
        if (stopped) {
            log.LogCancelled();
            notice = CancelledNotice(Format(log.Texts.rsCheckCancelled, {QString::number(stopped->first),
                                                                         QString::number(stopped->second)}));
        }
        ViewAsCollection(app.Reports(), page, root, scan,
                         notice + ReachNotice(app.Reports(), root, OptionsInstallPlace(app)));
    });
}

namespace {

const QString ActionSource = QStringLiteral("uMain::TfrmMain.CollectionAction");

void Uninstall(TApplication& app, const QString& file) {
    TOperationLog& log = app.OperationLog;
    log.LogStart(log.Texts.rsInstOp0, file, LogImageCommand);
    TInstallContext context = InstallContextOf(app, OptionsInstallPlace(app));
    InstallPackage(context, file, TInstallMode::Uninstall);
    FinishInstallCommand(app, context);
}

void AddLines(TApplication& app, const QString& mods) {
    TOperationLog& log = app.OperationLog;
    log.LogStart(log.Texts.rsReachOp, mods, LogImageCommand);
    TInstallContext context = InstallContextOf(app, OptionsInstallPlace(app));
    AddReachLines(context, NamedGameModsFolder(mods, context.Place.Game));
}

void Trash(TApplication& app, const QString& file) {
    const TLocaleTexts& locale = app.Locale;
    TOperationLog& log = app.OperationLog;
    log.LogStart(locale.LocaleText(QStringLiteral("rsDelOp0")), file, LogImageCommand);
    if (MoveToTrash(file, app.WorkFolderPath)) {
        log.LogNote(file, locale.LocaleText(QStringLiteral("rsDeleted")).toHtmlEscaped(), LogImageFinished);
        ++log.FilesCount;
    } else {
        log.LogWarning(file, locale.LocaleText(QStringLiteral("rsNotDeleted")).toHtmlEscaped(),
                       LogImageFailed);
    }
}

} // namespace

bool RunCollectionLink(TApplication& app, const TCommandLink& link) {
    const auto is = [&link](QStringView kind, QStringView verb) {
        return link.Kind.compare(kind, Qt::CaseInsensitive) == 0 &&
               link.Verb.compare(verb, Qt::CaseInsensitive) == 0;
    };
    const bool uninstall = is(u"Pack", u"Unis");
    // The computer page's link has no folder checked to show again.
    const bool addLines = is(u"Mods", u"Deep") && !link.SecondArgument.isEmpty();
    if (!uninstall && !addLines && !is(u"File", u"Trsh"))
        return false;
    TOperationLog& log = app.OperationLog;
    const QString file = link.Argument;
    try {
        CheckLinkArguments(link, 2);
        CheckLinkTarget(link.Argument, addLines ? TLinkTarget::Folder : TLinkTarget::File);
        if (!addLines)
            CheckFileOfFolder(link.SecondArgument, file);
        CheckLinkTarget(link.SecondArgument, TLinkTarget::Folder);
    } catch (const Exception& error) {
        const QString operation =
            uninstall ? log.Texts.rsInstOp0 : app.Locale.LocaleText(QStringLiteral("rsDelOp0"));
        ShowCommandFailure(app, {operation, link.Argument, OptionsInstallPlace(app)}, ActionSource, error);
        return true;
    }
    if (!uninstall && !addLines && !app.Window.Confirm(DeleteQuestion(app.Locale, file, false)))
        return true;
    log.StartCommand();
    log.ShowCounters();
    try {
        // The folder may have changed while the question was open.
        if (!addLines)
            CheckFileOfFolder(link.SecondArgument, file);
        if (uninstall)
            Uninstall(app, file);
        else if (addLines)
            AddLines(app, file);
        else
            Trash(app, file);
    } catch (const Exception& error) {
        log.LogError(ActionSource, error);
    }
    log.LogFinish();
    log.KeepCommandLog();
    log.Busy = false;
    if (!addLines)
        app.Window.RelistFolder(QFileInfo(file).absolutePath());
    CheckCollection(app, link.SecondArgument);
    return true;
}
