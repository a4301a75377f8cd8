#include "app/PrintCommand.h"

#include "app/Application.h"
#include "base/Format.h"
#include "status/OperationLog.h"

namespace {

const QString PrintSource = QStringLiteral("uMain::TfrmMain.PrintReportImage");

// A translation with a wrong format still names the file.
QString WrittenNote(const TLogTexts& texts, const QString& file) {
    try {
        return Format(texts.rsWrittenTo, {file.toHtmlEscaped()});
    } catch (const Exception&) {
        return file.toHtmlEscaped();
    }
}

void FinishCommand(TOperationLog& log) {
    log.LogFinish();
    log.KeepCommandLog();
    log.Busy = false;
}

} // namespace

std::optional<TPrintPlan> StartPrintCommand(TApplication& app, const QString& shownPath) {
    return StartPrintCommand(app, shownPath, app.Options.Values().Print);
}

std::optional<TPrintPlan> StartPrintCommand(TApplication& app, const QString& shownPath,
                                            const TPrintOptions& options) {
    TOperationLog& log = app.OperationLog;
    if (log.Busy || shownPath.isEmpty())
        return std::nullopt;
    log.StartCommand();
    log.LogStart(app.Locale.LocaleText(QStringLiteral("rsPrinting")), shownPath, LogImageCommand);
    log.ShowCounters();
    TPrintPlan plan = PlanPrint(shownPath, options);
    if (IsPrintableSize(plan))
        return plan;
    log.LogError(PrintSource,
                 EPrintError(QStringLiteral("A picture of %1 by %2 pixels with a page of %3 by %4 "
                                            "cannot be made (each side from 1 to %5)")
                                 .arg(plan.Picture.width())
                                 .arg(plan.Picture.height())
                                 .arg(plan.PageSize.width())
                                 .arg(plan.PageSize.height())
                                 .arg(LargestPrintSide)));
    FinishCommand(log);
    return std::nullopt;
}

void EndPrintCommand(TApplication& app, const QString& shownPath, const TPrintPlan& plan,
                     const Exception* failure) {
    TOperationLog& log = app.OperationLog;
    if (failure) {
        log.LogError(plan.FileName, *failure);
    } else {
        ++log.FilesCount;
        log.LogNote(shownPath, WrittenNote(log.Texts, plan.FileName), LogImageFinished);
    }
    FinishCommand(log);
}
