#include "install/InstallContext.h"

#include "base/Format.h"
#include "install/ChangePlan.h"
#include "status/OperationLog.h"
#include "status/ProgressView.h"

QString SourceName(const TInstallContext& context, const QString& path) {
    for (auto unpacked = context.Unpacked.crbegin(); unpacked != context.Unpacked.crend(); ++unpacked) {
        const QString folder = unpacked->first + u'/';
        if (path.startsWith(folder))
            return unpacked->second + QStringLiteral("::") + path.mid(folder.size());
    }
    return path;
}

TChangePlan& PlanOf(TInstallContext& context, const QString& kind) {
    if (!context.Plan)
        context.Plan = std::make_shared<TChangePlan>(context.WorkFolder, false);
    context.Plan->SetKind(kind);
    return *context.Plan;
}

TChangePlan& InstallPlanOf(TInstallContext& context, const QString& kind) {
    TChangePlan& plan = PlanOf(context, kind);
    for (const QString& root : InstallRoots(context))
        plan.AddRoot(root);
    return plan;
}

QStringList InstallRoots(const TInstallContext& context) {
    return {context.Place.ModsFolder, LibraryFolder(context.Place.Game), WorldsFolder(context.Place.Game),
            context.WorkFolder + QStringLiteral("data/")};
}

void CountFile(TInstallContext& context) {
    ++context.Log.FilesCount;
    context.Log.ShowCounters();
}

bool StopRequested(TInstallContext& context) {
    if (context.Progress.KeepGoing())
        return false;
    context.Log.LogCancelled();
    return true;
}

void LogWritten(TInstallContext& context, const QString& source, const QString& file) {
    TOperationLog& log = context.Log;
    log.LogNote(source, Format(log.Texts.rsWrittenTo, {file.toHtmlEscaped()}), LogImageFinished);
}

void RemoveInstalled(TInstallContext& context, const QString& source, const QString& file) {
    TChangePlan& plan = InstallPlanOf(context, QStringLiteral("uninstall"));
    const bool installed = plan.Exists(file);
    plan.Remove(file);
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
