#include "install/FolderInstall.h"
#include "base/FileNameBytes.h"

#include "base/ThreadStarts.h"
#include "dbpf/FileHashes.h"
#include "install/ArchiveUnpack.h"
#include "install/BundleInstall.h"
#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "install/PackageInstall.h"
#include "settings/FileKinds.h"
#include "settings/SettingsStore.h"
#include "status/OperationLog.h"

#include <QDir>

#include <QFileInfo>
#include <QScopeGuard>
#include <utility>

#include <utility>
#include <vector>

namespace {

// The files of the folder and, with subFolders, those of its sub-folders, not through links.
QFileInfoList FilesOf(const QString& folder, bool subFolders) {
    const QDir dir(folder);
    QFileInfoList files;
    // A name that is not UTF-8 is listed as the name spelt with U+FFFD, which may be another
    // file; that one is gone through once.
    QString last;
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (file.fileName() != std::exchange(last, file.fileName()))
            files << file;
    }
    if (subFolders) {
        last.clear();
        for (const QFileInfo& sub :
             dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name)) {
            if (sub.fileName() != std::exchange(last, sub.fileName()))
                files += FilesOf(sub.filePath(), true);
        }
    }
    return files;
}

void RunFiles(TInstallContext& context, const QString& folder, bool install, bool subFolders);

void RunArchive(TInstallContext& context, const QString& archive, bool install) {
    TOperationLog& log = context.Log;
    log.LogProgress(install ? log.Texts.rsInstOp1 : log.Texts.rsInstOp0, SourceName(context, archive));
    WithUnpackedArchive(context, archive,
                        [&](const QString& folder) { RunFiles(context, folder, install, true); });
}

// Goes through the files in order; the packages' content hashes are worked out ahead.
void RunFiles(TInstallContext& context, const QString& folder, bool install, bool subFolders) {
    TOperationLog& log = context.Log;
    for (const QByteArray& name : UndecodableNamesIn(folder, subFolders)) {
        const EUndecodableName error = UndecodableNameError(name);
        log.LogError(EscapedName(name), error);
        PlanOf(context, install ? QStringLiteral("install") : QStringLiteral("uninstall"))
            .Skip(EscapedName(name), error.Message());
    }
    std::vector<std::pair<QString, QString>> files;
    QStringList packages;
    for (const QFileInfo& file : FilesOf(folder, subFolders)) {
        files.emplace_back(file.filePath(), KindOfFile(context.Store, file.filePath()));
        if (IsKind(files.back().second, KindPackage))
            packages << file.filePath();
    }
    TFileHashes hashes(packages);
    if (!hashes.StartFailure().isEmpty())
        context.Log.LogError(folder, EThreadStartError(hashes.StartFailure()));
    TFileHashes* const outer = std::exchange(context.FolderHashes, &hashes);
    const auto restore = qScopeGuard([&] { context.FolderHashes = outer; });
    for (const auto& [path, kind] : files) {
        if (StopRequested(context))
            return;
        if (IsKind(kind, KindSims3Pack)) {
            if (install)
                InstallSims3Pack(context, path);
            else
                UninstallSims3Pack(context, path);
        } else if (IsKind(kind, KindPackage)) {
            InstallPackage(context, path, install ? TInstallMode::Install : TInstallMode::Uninstall);
        } else if (IsKind(kind, KindArchive)) {
            RunArchive(context, path, install);
        }
        context.Log.ShowCounters();
    }
}

void RunFolder(TInstallContext& context, const QString& folder, bool install, bool subFolders) {
    TOperationLog& log = context.Log;
    log.LogStart(install ? log.Texts.rsInstOp1 : log.Texts.rsInstOp0, folder, LogImageCommand);
    RunFiles(context, folder, install, subFolders);
}

} // namespace

void InstallFolder(TInstallContext& context, const QString& folder) {
    RunFolder(context, folder, true, false);
}

void UninstallFolder(TInstallContext& context, const QString& folder) {
    RunFolder(context, folder, false, false);
}

void InstallUnpackedArchive(TInstallContext& context, const QString& folder) {
    RunFolder(context, folder, true, true);
}

void UninstallUnpackedArchive(TInstallContext& context, const QString& folder) {
    RunFolder(context, folder, false, true);
}

void InstallArchive(TInstallContext& context, const QString& archive) {
    RunArchive(context, archive, true);
}

void UninstallArchive(TInstallContext& context, const QString& archive) {
    RunArchive(context, archive, false);
}
