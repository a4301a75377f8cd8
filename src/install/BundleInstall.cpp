#include "install/BundleInstall.h"

#include "base/Exceptions.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/EntryRelease.h"
#include "install/BundleCheck.h"
#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "install/InstallErrors.h"
#include "install/InstallLedger.h"
#include "install/InstallQuestions.h"
#include "install/PackageInstall.h"
#include "install/PackedCopies.h"
#include "install/PackedPackage.h"
#include "install/TargetChecks.h"
#include "install/TargetFiles.h"
#include "install/WorldFiles.h"
#include "sims3pack/S3PackDecoder.h"
#include "status/OperationLog.h"

#include <QFileInfo>

#include <functional>

namespace {

const QString LumoFolder = QStringLiteral("LUMO/");

// The two files of an installed world.
struct TWorldTargets {
    QString World;
    QString Strings;
};

// Where the packed world installs to; raises the name, folder and link errors.
TWorldTargets InstalledWorld(const TInstallContext& context, const TS3PackItem& item) {
    const QString name = WorldName(item.FName);
    CheckFileStem(name);
    const QString worlds = KnownFolder(WorldsFolder(context.Place.Game));
    const QString mods = KnownFolder(context.Place.ModsFolder);
    const TWorldTargets targets{worlds + name + QStringLiteral(".world"),
                                mods + LumoFolder + name + QStringLiteral(".package")};
    CheckNoLinksBelow(worlds, targets.World);
    CheckNoLinksBelow(mods, targets.Strings);
    return targets;
}

bool Occupied(const TChangePlan& plan, const QString& path) {
    return plan.Exists(path) || QFileInfo(path).isSymLink();
}

// Writes the world's two files unless a file this program did not install is at either place.
TWorldTargets InstallWorld(TInstallContext& context, TS3PackItem& item, const QString& source) {
    const TWorldTargets targets = InstalledWorld(context, item);
    TChangePlan& plan = *context.Plan;
    TInstallLedger& ledger = plan.Ledger();
    ledger.CheckOwnedOrAbsent(targets.World, Occupied(plan, targets.World));
    ledger.CheckOwnedOrAbsent(targets.Strings, Occupied(plan, targets.Strings));
    LoadPackedPackage(context, item);
    plan.MakeFolderOf(targets.Strings);
    plan.WritePair(targets.World, targets.Strings, source,
                   [&] { SaveWorld(context.Package, targets.World, targets.Strings); });
    ledger.Add(targets.World);
    ledger.Add(targets.Strings);
    plan.SaveLedger();
    return targets;
}

// Removes the world's files that this program installed; a file of another's at either
// place stays and is reported.
void UninstallWorld(TInstallContext& context, const TS3PackItem& item, const QString& source) {
    const TWorldTargets targets = InstalledWorld(context, item);
    TChangePlan& plan = *context.Plan;
    TInstallLedger& ledger = plan.Ledger();
    QString foreign;
    for (const QString& target : {targets.Strings, targets.World}) {
        if (ledger.Holds(target)) {
            RemoveInstalled(context, source, target);
            ledger.Remove(target);
        } else if (foreign.isEmpty() && plan.Exists(target)) {
            foreign = target;
        }
    }
    plan.SaveLedger();
    if (!foreign.isEmpty())
        ledger.CheckOwnedOrAbsent(foreign, true);
}

// How the log names a packed file: the bundle's name (SourceName) and the file's name.
QString PackedSource(const TInstallContext& context, const QString& path, const TS3PackItem& item) {
    return SourceName(context, path) + QStringLiteral("::") + item.FName;
}

// Runs the step on every packed package of the bundle; a bundle that cannot be handled
// whole is passed over before any step. A world packed under another name than ".package"
// is passed over with an error.
void ForEachPackedPackage(TInstallContext& context, const QString& path,
                          const std::function<void(TS3PackItem&)>& step) {
    TChangePlan& plan = *context.Plan;
    try {
        OpenBundle(context, path);
        TS3PackDecoder& bundle = context.Bundle;
        const QString problem = BundleProblem(bundle);
        if (!problem.isEmpty())
            throw EInstallBundleError(problem);
        for (int i = 0; i < bundle.FCount; ++i) {
            TS3PackItem& item = *bundle.FItems[size_t(i)];
            bool failed = false;
            if (IsPackedPackage(item) || IsPackedWorld(item)) {
                try {
                    if (!IsPackedPackage(item))
                        throw EInstallBundleError(
                            QStringLiteral("The world \"%1\" is not packed as a .package file")
                                .arg(item.FName));
                    const TEntryRelease release(item);
                    step(item);
                } catch (const Exception& error) {
                    failed = true;
                    context.Log.LogError(PackedSource(context, path, item), error);
                    plan.Skip(PackedSource(context, path, item), error.Message());
                }
                context.Package.ClosePackage();
            }
            if (!failed)
                PackedFileDone(context, i);
            if (StopRequested(context))
                break;
        }
    } catch (const Exception& error) {
        context.Log.LogError(SourceName(context, path), error);
        plan.Skip(SourceName(context, path), error.Message());
    }
    CloseBundle(context);
}

} // namespace

void InstallSims3Pack(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsInstOp1, SourceName(context, path));
    InstallPlanOf(context, QStringLiteral("install"));
    ForEachPackedPackage(context, path, [&](TS3PackItem& item) {
        if (IsPackedWorld(item)) {
            const TWorldTargets targets = InstallWorld(context, item, PackedSource(context, path, item));
            LogWritten(context, PackedSource(context, path, item), targets.World);
            LogWritten(context, PackedSource(context, path, item), targets.Strings);
            return;
        }
        LoadPackedPackage(context, item);
        InstallOpenPackage(context, false, PackedSource(context, path, item));
    });
}

void UninstallSims3Pack(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsInstOp0, SourceName(context, path));
    InstallPlanOf(context, QStringLiteral("uninstall"));
    ForEachPackedPackage(context, path, [&](TS3PackItem& item) {
        if (IsPackedWorld(item)) {
            UninstallWorld(context, item, PackedSource(context, path, item));
            return;
        }
        LoadPackedPackage(context, item);
        const QString target = KnownInstallTarget(context);
        context.Package.ClosePackage();
        RemoveInstalled(context, PackedSource(context, path, item), target);
    });
}

void ExtractSims3Pack(TInstallContext& context, const QString& path) {
    context.Log.LogProgress(context.Log.Texts.rsInstOp3, path);
    const QString chosen = context.Questions.AskExtractFolder(QFileInfo(path).absolutePath());
    if (chosen.isEmpty())
        return;
    TChangePlan& plan = PlanOf(context, QStringLiteral("extract"));
    plan.AddRoot(chosen);
    TPackedCopies extracted;
    ForEachPackedPackage(context, path, [&](TS3PackItem& item) {
        if (extracted.SkipRepeated(context, plan, item, PackedSource(context, path, item)))
            return;
        const QString folder = KnownFolder(chosen);
        plan.MakeFolder(folder);
        if (IsPackedWorld(item)) {
            const QString world = WorldName(item.FName);
            CheckFileStem(world);
            const QString worldFile = folder + world + QStringLiteral(".world");
            const QString stringsFile = folder + world + QStringLiteral(".package");
            CheckNoLinksBelow(folder, worldFile);
            CheckNoLinksBelow(folder, stringsFile);
            LoadPackedPackage(context, item);
            plan.WritePair(worldFile, stringsFile, PackedSource(context, path, item),
                           [&] { SaveWorld(context.Package, worldFile, stringsFile); });
            LogWritten(context, PackedSource(context, path, item), worldFile);
            LogWritten(context, PackedSource(context, path, item), stringsFile);
        } else {
            LoadPackedPackage(context, item);
            const QString target = folder + HashFileName(context.Package);
            CheckNoLinksBelow(folder, target);
            plan.Write(target, PackedSource(context, path, item),
                       [&] { SaveOpenPackage(context.Package, target); });
            LogWritten(context, PackedSource(context, path, item), target);
        }
    });
}
