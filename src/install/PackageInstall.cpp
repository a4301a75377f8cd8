#include "install/PackageInstall.h"

#include "base/Exceptions.h"
#include "base/Format.h"
#include "dbpf/DBPF2Decoder.h"
#include "dbpf/FileHashes.h"
#include "dbpf/OtherGames.h"
#include "dbpf/PackageFile.h"
#include "install/ChangePlan.h"
#include "install/InstallContext.h"
#include "install/InstallErrors.h"
#include "install/InstallQuestions.h"
#include "install/PlayersFiles.h"
#include "install/TargetChecks.h"
#include "install/TargetFiles.h"
#include "status/OperationLog.h"

#include <QFileInfo>

#include <memory>

namespace {

QString KindOf(TInstallMode mode) {
    switch (mode) {
    case TInstallMode::Uninstall:
        return QStringLiteral("uninstall");
    case TInstallMode::Install:
        return QStringLiteral("install");
    case TInstallMode::Toggle:
        return QStringLiteral("toggle");
    }
    return QStringLiteral("install");
}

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

// What the plan and the log say of a package put into a shorter folder than its rule's.
struct TShortenedNote {
    QString Plan;
    QString Log;
};

TShortenedNote ShortenedNote(const TOperationLog& log, const TInstallDestination& destination) {
    if (destination.RuleFolder.isEmpty())
        return {};
    const QStringList& values = destination.Shortened.Values;
    const QString depth = values.value(0), reach = values.value(1);
    return {QStringLiteral("the rule's folder %1 is %2 folders deep; Resource.cfg reaches %3")
                .arg(destination.RuleFolder, depth, reach),
            Format(log.Texts.rsReachShortened, {destination.RuleFolder.toHtmlEscaped(), depth, reach,
                                                destination.Folder.toHtmlEscaped()})};
}

} // namespace

TInstallDestination KnownInstallDestination(TInstallContext& context) {
    TInstallDestination destination = InstallDestination(context.Package, {}, context.Place);
    destination.Path = KnownPath(destination.Path);
    CheckNoLinksBelow(InstallRoot(context.Package, context.Place), destination.Path);
    return destination;
}

QString KnownInstallTarget(TInstallContext& context) {
    return KnownInstallDestination(context).Path;
}

void InstallOpenPackage(TInstallContext& context, bool toggle, const QString& source) {
    const TInstallDestination destination = KnownInstallDestination(context);
    const QString& target = destination.Path;
    TChangePlan& plan = InstallPlanOf(context, toggle ? QStringLiteral("toggle") : QStringLiteral("install"));
    if (toggle && plan.Exists(target)) {
        RemoveInstalled(context, source, target);
        return;
    }
    const auto earlier = context.Installed.constFind(target);
    if (!toggle && earlier != context.Installed.cend()) {
        context.SkippedCopies << source;
        plan.Skip(source, QStringLiteral("the same content as %1").arg(*earlier));
        TOperationLog& log = context.Log;
        log.LogNote(source, Format(log.Texts.rsSameContent, {earlier->toHtmlEscaped()}), LogImageError);
        return;
    }
    if (IsOtherGamePackage(context.Package))
        throw EOtherGamePackage(
            QStringLiteral("This package belongs to another game (package version %1.%2), "
                           "not to The Sims 3, and is not installed")
                .arg(context.Package.PackageHeader[TDBPF2Header::MajorVersion])
                .arg(context.Package.PackageHeader[TDBPF2Header::MinorVersion]));
    const TShortenedNote note = ShortenedNote(context.Log, destination);
    plan.MakeFolderOf(target);
    plan.Write(
        target, source, [&] { SaveOpenPackage(context.Package, target); }, note.Plan);
    context.Installed.insert(target, source);
    LogWritten(context, source, target);
    if (!note.Log.isEmpty())
        context.Log.LogNote(source, note.Log, LogImageNoticeMark);
}

void InstallPackage(TInstallContext& context, const QString& path, TInstallMode mode) {
    const QString source = SourceName(context, path);
    context.Log.LogProgress(OperationWord(context.Log.Texts, mode), source);
    TChangePlan& plan = InstallPlanOf(context, KindOf(mode));
    try {
        context.Package.OpenPackage(OpenPackageFile(path, false));
        if (const auto hash = context.FolderHashes ? context.FolderHashes->Find(path) : std::nullopt)
            context.Package.SetContentHash(*hash);
        if (mode == TInstallMode::Uninstall)
            RemoveInstalled(context, source, KnownInstallTarget(context));
        else
            InstallOpenPackage(context, mode == TInstallMode::Toggle, source);
        context.Package.ClosePackage();
    } catch (const Exception& error) {
        context.Package.ClosePackage();
        context.Log.LogError(source, error);
        plan.Skip(source, error.Message());
    }
    CountFile(context);
}

void EditPackage(TInstallContext& context, const QString& path) {
    CheckPlayersFile(path, context.WorkFolder);
    context.Log.LogProgress(context.Log.Texts.rsEditing, QFileInfo(path).fileName());
    context.Questions.ShowEditor(path);
    CountFile(context);
}
