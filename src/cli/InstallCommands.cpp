#include "app/Application.h"
#include "app/CommandLinks.h"
#include "app/HeadlessShell.h"
#include "app/InstallPlaces.h"
#include "cli/CliCommand.h"
#include "install/BundleInstall.h"
#include "install/CommandLink.h"
#include "install/FolderInstall.h"
#include "install/InstallErrors.h"
#include "install/PackageInstall.h"
#include "settings/FileKinds.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

QString FullPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

struct TInstallArgs {
    QStringList Paths;
    std::optional<QString> Mods;
    std::optional<bool> Rules;
    QString To;
};

TInstallArgs ParseInstallArgs(const QStringList& args, int pathCount, bool takesTo) {
    TInstallArgs parsed;
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == QStringLiteral("--mods")) {
            parsed.Mods = FullPath(RequireArg(args, ++i, QStringLiteral("DIR")));
        } else if (args[i] == QStringLiteral("--rules")) {
            const QString value = RequireArg(args, ++i, QStringLiteral("on or off"));
            if (value != QStringLiteral("on") && value != QStringLiteral("off"))
                throw CliUsageError{QStringLiteral("--rules takes on or off")};
            parsed.Rules = value == QStringLiteral("on");
        } else if (takesTo && args[i] == QStringLiteral("--to")) {
            parsed.To = FullPath(RequireArg(args, ++i, QStringLiteral("DIR")));
        } else if (parsed.Paths.size() < pathCount && !args[i].startsWith(QStringLiteral("--"))) {
            parsed.Paths << args[i];
        } else {
            throw CliUsageError{QStringLiteral("unexpected argument ") + args[i]};
        }
    }
    if (parsed.Paths.size() < pathCount)
        throw CliUsageError{QStringLiteral("missing argument")};
    return parsed;
}

// One run of the application for install operations, with the options of the command line
// in place of the stored ones.
class TInstallRun {
public:
    explicit TInstallRun(const TInstallArgs& args) : App(Window, CliLockWait) {
        Place = OptionsInstallPlace(App);
        if (args.Mods)
            Place.ModsFolder = *args.Mods + u'/';
        if (args.Rules)
            Place.UseRules = *args.Rules;
        Window.SaveFolder = args.To;
    }

    TInstallContext Context() { return InstallContextOf(App, Place); }

    // Starts the log as a command link does.
    void StartCommand(const QString& operation, const QString& subject) {
        App.OperationLog.LogStart(operation, subject, LogImageCommand);
        App.OperationLog.StartCommandCounters();
        App.OperationLog.ShowCounters();
    }

    QString KindOf(const QString& path) const {
        const QString suffix = QFileInfo(path).suffix();
        return App.SettingsStore.ReadString(QStringLiteral("Templates"), u'.' + suffix, KindUnknown);
    }

    // Finishes and prints the log; 1 when it holds errors.
    int Finish() {
        App.OperationLog.LogFinish();
        PrintLog(App.OperationLog.Lines());
        return App.OperationLog.ErrorsCount > 0 ? 1 : 0;
    }

    THeadlessShell Window;
    TApplication App;
    TInstallPlace Place;
};

[[noreturn]] void RefuseKind(const QString& path, const QString& what) {
    throw EInstallError(QStringLiteral("\"%1\" is not %2").arg(path, what));
}

int RunInstallOrUninstall(const QStringList& args, bool install) {
    const TInstallArgs parsed = ParseInstallArgs(args, 1, false);
    const QString path = FullPath(parsed.Paths[0]);
    TInstallRun run(parsed);
    TInstallContext context = run.Context();
    const TLogTexts& texts = run.App.OperationLog.Texts;
    const QString& operation = install ? texts.rsInstOp1 : texts.rsInstOp0;
    if (QFileInfo(path).isDir()) {
        if (install)
            InstallFolder(context, path);
        else
            UninstallFolder(context, path);
        return run.Finish();
    }
    const QString kind = run.KindOf(path);
    if (IsKind(kind, KindPackage)) {
        run.StartCommand(operation, path);
        InstallPackage(context, path, install ? TInstallMode::Install : TInstallMode::Uninstall);
    } else if (IsKind(kind, KindSims3Pack)) {
        run.StartCommand(operation, path);
        if (install)
            InstallSims3Pack(context, path);
        else
            UninstallSims3Pack(context, path);
    } else {
        RefuseKind(path, QStringLiteral("a package, a bundle or a folder"));
    }
    return run.Finish();
}

int RunInstall(const QStringList& args) {
    return RunInstallOrUninstall(args, true);
}

int RunUninstall(const QStringList& args) {
    return RunInstallOrUninstall(args, false);
}

int RunToggle(const QStringList& args) {
    const TInstallArgs parsed = ParseInstallArgs(args, 1, false);
    const QString path = FullPath(parsed.Paths[0]);
    TInstallRun run(parsed);
    if (!IsKind(run.KindOf(path), KindPackage))
        RefuseKind(path, QStringLiteral("a package"));
    TInstallContext context = run.Context();
    run.StartCommand(run.App.OperationLog.Texts.rsInstOp2, path);
    InstallPackage(context, path, TInstallMode::Toggle);
    return run.Finish();
}

int RunExtract(const QStringList& args) {
    TInstallArgs parsed = ParseInstallArgs(args, 2, false);
    const QString path = FullPath(parsed.Paths[0]);
    parsed.To = FullPath(parsed.Paths[1]);
    TInstallRun run(parsed);
    TInstallContext context = run.Context();
    run.StartCommand(run.App.OperationLog.Texts.rsInstOp3, path);
    ExtractSims3Pack(context, path);
    return run.Finish();
}

int RunOpen(const QStringList& args) {
    const TInstallArgs parsed = ParseInstallArgs(args, 1, true);
    const std::optional<TCommandLink> link = ParseCommandLink(parsed.Paths[0]);
    if (!link)
        throw EInstallError(QStringLiteral("\"%1\" is not a command link").arg(parsed.Paths[0]));
    CheckCommandLink(*link);
    if (!parsed.To.isEmpty())
        QDir().mkpath(parsed.To);
    TInstallRun run(parsed);
    if (!DispatchURL(run.App, parsed.Paths[0], run.Place)) {
        PrintLog(run.App.OperationLog.Lines());
        throw EInstallError(QStringLiteral("\"%1\" is not a command link that runs").arg(parsed.Paths[0]));
    }
    return run.Finish();
}

} // namespace

std::vector<CliCommand> InstallCommands() {
    const QString options = QStringLiteral(" [--mods DIR] [--rules on|off]");
    return {
        {QStringLiteral("install"), QStringLiteral("install PATH") + options, RunInstall},
        {QStringLiteral("uninstall"), QStringLiteral("uninstall PATH") + options, RunUninstall},
        {QStringLiteral("toggle"), QStringLiteral("toggle PACKAGE") + options, RunToggle},
        {QStringLiteral("extract"), QStringLiteral("extract BUNDLE DIR"), RunExtract},
        {QStringLiteral("open"), QStringLiteral("open URL [--to DIR]") + options, RunOpen},
    };
}
