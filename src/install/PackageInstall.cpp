#include "install/PackageInstall.h"

#include "app/Shell.h"
#include "base/Exceptions.h"
#include "base/Format.h"
#include "base/MemoryStream.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/InstallContext.h"
#include "install/TargetFiles.h"
#include "status/OperationLog.h"

#include <QFileInfo>

#include <memory>

namespace {

QString OperationWord(const TLogTexts& texts, TInstallMode mode) {
    switch (mode) {
    case TInstallMode::Uninstall:
        return texts.rsInstOp0;
    case TInstallMode::Install:
        return texts.rsInstOp1;
    case TInstallMode::Toggle:
        return texts.rsInstOp2;
    }
    return texts.rsInstOp1;
}

} // namespace

QString KnownInstallTarget(TInstallContext& context) {
    return KnownPath(InstallTarget(context.Package, {}, context.Place));
}

void InstallOpenPackage(TInstallContext& context, bool toggle, const QString& source) {
    const QString target = KnownInstallTarget(context);
    if (toggle && QFileInfo::exists(target)) {
        RemoveInstalled(context, source, target);
        return;
    }
    const auto earlier = context.Installed.constFind(target);
    if (!toggle && earlier != context.Installed.cend()) {
        context.SkippedCopies << source;
        TOperationLog& log = context.Log;
        log.LogNote(source, Format(log.Texts.rsSameContent, {earlier->toHtmlEscaped()}), LogImageError);
        return;
    }
    EnsureFolderOf(target);
    SaveOpenPackage(context.Package, target);
    context.Installed.insert(target, source);
    LogWritten(context, source, target);
}

void InstallPackage(TInstallContext& context, const QString& path, TInstallMode mode) {
    context.Log.LogProgress(OperationWord(context.Log.Texts, mode), path);
    try {
        auto memory = std::make_unique<TMemoryStream>();
        memory->LoadFromFile(path);
        context.Package.OpenPackage(std::move(memory));
        if (mode == TInstallMode::Uninstall)
            RemoveInstalled(context, path, KnownInstallTarget(context));
        else
            InstallOpenPackage(context, mode == TInstallMode::Toggle, path);
        context.Package.ClosePackage();
    } catch (const Exception& error) {
        context.Package.ClosePackage();
        context.Log.LogError(path, error);
    }
    CountFile(context);
}

void EditPackage(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsEditing, QFileInfo(path).fileName());
    context.Window.ShowEditor(path);
    CountFile(context);
}
