#include "install/FolderInstall.h"

#include "install/BundleInstall.h"
#include "install/InstallContext.h"
#include "install/PackageInstall.h"
#include "report/ReportKinds.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString KindOf(const TInstallContext& context, const QFileInfo& file) {
    const QString suffix = file.suffix();
    if (suffix.isEmpty())
        return KindUnknown;
    return context.Store.ReadString(QStringLiteral("Templates"), u'.' + suffix, KindUnknown);
}

void RunFolder(TInstallContext& context, const QString& folder, bool install) {
    TOperationLog& log = context.Log;
    log.LogStart(install ? log.Texts.rsInstOp1 : log.Texts.rsInstOp0, folder, LogImageCommand);
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        const QString kind = KindOf(context, file);
        const QString path = file.filePath();
        if (IsKind(kind, KindSims3Pack)) {
            if (install)
                InstallSims3Pack(context, path);
            else
                UninstallSims3Pack(context, path);
        } else if (IsKind(kind, KindPackage)) {
            InstallPackage(context, path, install ? TInstallMode::Install : TInstallMode::Uninstall);
        }
        log.ShowCounters();
    }
}

void RunTempFolders(TInstallContext& context, bool install) {
    const QString temp = WorkPath(QStringLiteral("temp"));
    const QStringList entries = QDir(temp).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QString& entry : entries)
        RunFolder(context, temp + u'/' + entry, install);
}

} // namespace

void InstallFolder(TInstallContext& context, const QString& folder) {
    RunFolder(context, folder, true);
}

void UninstallFolder(TInstallContext& context, const QString& folder) {
    RunFolder(context, folder, false);
}

void InstallTempFolders(TInstallContext& context) {
    RunTempFolders(context, true);
}

void UninstallTempFolders(TInstallContext& context) {
    RunTempFolders(context, false);
}
