#include "install/BundleInstall.h"

#include "app/Shell.h"
#include "base/Exceptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "install/InstallContext.h"
#include "install/PackageInstall.h"
#include "install/PackedPackage.h"
#include "install/TargetFiles.h"
#include "install/WorldFiles.h"
#include "sims3pack/S3PackDecoder.h"
#include "status/OperationLog.h"

#include <QDir>
#include <QFileInfo>

#include <functional>

namespace {

const QString WorldsFolder = QStringLiteral("GameData/Shared/NonPackaged/Worlds/");
const QString LumoFolder = QStringLiteral("LUMO/");

QString InstalledWorldFile(const TInstallContext& context, const QString& world) {
    return KnownFolder(context.Place.Game.Install) + WorldsFolder + world + QStringLiteral(".world");
}

QString InstalledWorldStrings(const TInstallContext& context, const QString& world) {
    return KnownFolder(context.Place.ModsFolder) + LumoFolder + world + QStringLiteral(".package");
}

// How the log names a packed file: the bundle's path and the file's name.
QString PackedSource(const QString& path, const TS3PackItem& item) {
    return path + QStringLiteral("::") + item.FName;
}

// Runs the step on every packed package of the bundle.
void ForEachPackedPackage(TInstallContext& context, const QString& path,
                          const std::function<void(TS3PackItem&)>& step) {
    try {
        OpenBundle(context, path);
        TS3PackDecoder& bundle = context.Bundle;
        for (int i = 0; i < bundle.FCount; ++i) {
            TS3PackItem& item = *bundle.FItems[size_t(i)];
            bool failed = false;
            if (IsPackedPackage(item)) {
                try {
                    step(item);
                } catch (const Exception& error) {
                    failed = true;
                    item.ReleaseData();
                    context.Log.LogError(PackedSource(path, item), error);
                }
                context.Package.ClosePackage();
            }
            if (!failed)
                PackedFileDone(context, i);
        }
    } catch (const Exception& error) {
        context.Log.LogError(path, error);
    }
    CloseBundle(context);
}

} // namespace

void InstallSims3Pack(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsInstOp1, path);
    ForEachPackedPackage(context, path, [&](TS3PackItem& item) {
        LoadPackedPackage(context, item);
        if (!IsPackedWorld(item)) {
            InstallOpenPackage(context, false, PackedSource(path, item));
            return;
        }
        const QString world = WorldName(item.FName);
        const QString worldFile = InstalledWorldFile(context, world);
        const QString stringsFile = InstalledWorldStrings(context, world);
        EnsureFolderOf(stringsFile);
        SaveWorld(context.Package, worldFile, stringsFile);
        LogWritten(context, PackedSource(path, item), worldFile);
        LogWritten(context, PackedSource(path, item), stringsFile);
    });
}

void UninstallSims3Pack(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsInstOp0, path);
    ForEachPackedPackage(context, path, [&](TS3PackItem& item) {
        if (IsPackedWorld(item)) {
            const QString world = WorldName(item.FName);
            const QString worldFile = InstalledWorldFile(context, world);
            RemoveInstalled(context, PackedSource(path, item), InstalledWorldStrings(context, world));
            RemoveInstalled(context, PackedSource(path, item), worldFile);
            return;
        }
        LoadPackedPackage(context, item);
        const QString target = KnownInstallTarget(context);
        context.Package.ClosePackage();
        RemoveInstalled(context, PackedSource(path, item), target);
    });
}

void ExtractSims3Pack(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsInstOp3, path);
    const QString chosen = context.Window.AskExtractFolder(QFileInfo(path).absolutePath());
    if (chosen.isEmpty())
        return;
    ForEachPackedPackage(context, path, [&](TS3PackItem& item) {
        const QString folder = KnownFolder(chosen);
        QDir().mkpath(folder);
        LoadPackedPackage(context, item);
        if (IsPackedWorld(item)) {
            const QString world = WorldName(item.FName);
            SaveWorld(context.Package, folder + world + QStringLiteral(".world"),
                      folder + world + QStringLiteral(".package"));
            LogWritten(context, PackedSource(path, item), folder + world + QStringLiteral(".world"));
            LogWritten(context, PackedSource(path, item), folder + world + QStringLiteral(".package"));
        } else {
            const QString file = folder + HashFileName(context.Package);
            SaveOpenPackage(context.Package, file);
            LogWritten(context, PackedSource(path, item), file);
        }
    });
}
