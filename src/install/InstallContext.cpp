#include "install/InstallContext.h"

#include "base/Format.h"
#include "install/TargetFiles.h"
#include "status/OperationLog.h"

#include <QFileInfo>

void CountFile(TInstallContext& context) {
    ++context.Log.FilesCount;
    context.Log.ShowCounters();
}

void LogWritten(TInstallContext& context, const QString& source, const QString& file) {
    TOperationLog& log = context.Log;
    log.LogNote(source, Format(log.Texts.rsWrittenTo, {file.toHtmlEscaped()}), LogImageFinished);
}

void RemoveInstalled(TInstallContext& context, const QString& source, const QString& file) {
    const bool installed = QFileInfo::exists(file);
    DeleteTarget(file);
    TOperationLog& log = context.Log;
    if (installed)
        log.LogNote(source, Format(log.Texts.rsRemoved, {file.toHtmlEscaped()}), LogImageFinished);
    else
        log.LogNote(source, log.Texts.rsNotInstalled, LogImageError);
}

void LogSkippedCopies(TInstallContext& context) {
    if (context.SkippedCopies.isEmpty())
        return;
    TOperationLog& log = context.Log;
    log.LogNote({}, Format(log.Texts.rsCopiesSkipped, {QString::number(context.SkippedCopies.size())}),
                LogImageError);
}
