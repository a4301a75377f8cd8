#include "app/Application.h"
#include "app/CommandLinks.h"
#include "app/InstallPlaces.h"
#include "cli/CliCommand.h"
#include "cli/CliShell.h"
#include "install/BundleInstall.h"
#include "install/ChangePlan.h"
#include "install/CommandLink.h"
#include "install/FolderInstall.h"
#include "install/InstallErrors.h"
#include "install/ModsFolder.h"
#include "install/ModsReach.h"
#include "install/PackageInstall.h"
#include "settings/FileKinds.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace {

const QString ModsCheckSource = QStringLiteral("tarnwick-cli::install");

QString FullPath(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QCommandLineOption ModsOption() {
    return QCommandLineOption(QStringLiteral("mods"), QStringLiteral("the install folder for this run"),
                              QStringLiteral("DIR"));
}

QCommandLineOption RulesOption() {
    return QCommandLineOption(QStringLiteral("rules"),
                              QStringLiteral("sort into the rules' sub-folders or not, for this run"),
                              QStringLiteral("on|off"));
}

QCommandLineOption DryRunOption() {
    return QCommandLineOption(QStringLiteral("dry-run"),
                              QStringLiteral("print the changes, one a line, and change nothing"));
}

QCommandLineOption ToOption() {
    return QCommandLineOption(
        QStringLiteral("to"),
        QStringLiteral("answer the folder and file questions with DIR and the proposed name"),
        QStringLiteral("DIR"));
}

// The options of an install command in place of the stored ones.
struct TInstallArgs {
    std::optional<QString> Mods;
    std::optional<bool> Rules;
    QString To;
    bool DryRun = false;
};

TInstallArgs ReadInstallArgs(const QCommandLineParser& commandLine) {
    TInstallArgs parsed;
    if (commandLine.isSet(ModsOption()))
        parsed.Mods = FullPath(commandLine.value(ModsOption()));
    if (commandLine.isSet(RulesOption())) {
        const QString value = commandLine.value(RulesOption());
        if (value != QStringLiteral("on") && value != QStringLiteral("off"))
            throw CliUsageError{QStringLiteral("--rules takes on or off")};
        parsed.Rules = value == QStringLiteral("on");
    }
    return parsed;
}

// The options of an install, uninstall or toggle command, with --dry-run.
TInstallArgs ReadChangeArgs(const QCommandLineParser& commandLine) {
    TInstallArgs parsed = ReadInstallArgs(commandLine);
    parsed.DryRun = commandLine.isSet(DryRunOption());
    return parsed;
}

// One run of the application for install operations, with the options of the command line
// in place of the stored ones.
class TInstallRun {
public:
    explicit TInstallRun(const TInstallArgs& args) : App(Window, CliLockWait), DryRun(args.DryRun) {
        Place = OptionsInstallPlace(App);
        if (args.Mods) {
            Place.ModsFolder = *args.Mods + u'/';
            Place.Target = TModsTarget::Folder;
        }
        if (args.Rules)
            Place.UseRules = *args.Rules;
        Place.Reach = ModsReachOf(Place);
        Window.SaveFolder = args.To;
    }

    TInstallContext Context() {
        TInstallContext context = InstallContextOf(App, Place);
        Plan = std::make_shared<TChangePlan>(App.WorkFolderPath, DryRun);
        context.Plan = Plan;
        return context;
    }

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

    // Starts the log and says why, when an install into a game's Mods folder that is not
    // set up is refused; true when it is.
    bool RefusedForMods(const QString& operation, const QString& subject) {
        try {
            CheckModsFolderReady(Place);
            return false;
        } catch (const EModsFolderNotSetUp& error) {
            StartCommand(operation, subject);
            App.OperationLog.LogError(ModsCheckSource, error);
            return true;
        }
    }

    // Finishes and prints the log, or with --dry-run the planned changes; 1 when the log
    // holds errors.
    int Finish() {
        App.OperationLog.LogFinish();
        if (DryRun && Plan) {
            for (const TPlannedChange& change : Plan->Changes())
                PrintOut(ChangeLine(change));
        } else {
            if (Plan)
                Plan->Finish();
            PrintLog(App.OperationLog.Lines());
        }
        return App.OperationLog.ErrorsCount > 0 ? 1 : 0;
    }

    TCliShell Window;
    TApplication App;
    TInstallPlace Place;
    bool DryRun;
    std::shared_ptr<TChangePlan> Plan;
};

[[noreturn]] void RefuseKind(const QString& path, const QString& what) {
    throw EInstallError(QStringLiteral("\"%1\" is not %2").arg(path, what));
}

int RunInstallOrUninstall(const QCommandLineParser& commandLine, bool install) {
    const TInstallArgs parsed = ReadChangeArgs(commandLine);
    const QString path = FullPath(commandLine.positionalArguments()[0]);
    TInstallRun run(parsed);
    TInstallContext context = run.Context();
    const TLogTexts& texts = run.App.OperationLog.Texts;
    const QString& operation = install ? texts.rsInstOp1 : texts.rsInstOp0;
    if (install && run.RefusedForMods(operation, path))
        return run.Finish();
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
    } else if (IsKind(kind, KindArchive)) {
        run.StartCommand(operation, path);
        if (install)
            InstallArchive(context, path);
        else
            UninstallArchive(context, path);
    } else {
        RefuseKind(path, QStringLiteral("a package, a bundle, an archive or a folder"));
    }
    return run.Finish();
}

int RunInstall(const QCommandLineParser& commandLine) {
    return RunInstallOrUninstall(commandLine, true);
}

int RunUninstall(const QCommandLineParser& commandLine) {
    return RunInstallOrUninstall(commandLine, false);
}

int RunToggle(const QCommandLineParser& commandLine) {
    const TInstallArgs parsed = ReadChangeArgs(commandLine);
    const QString path = FullPath(commandLine.positionalArguments()[0]);
    TInstallRun run(parsed);
    if (!IsKind(run.KindOf(path), KindPackage))
        RefuseKind(path, QStringLiteral("a package"));
    TInstallContext context = run.Context();
    if (run.RefusedForMods(run.App.OperationLog.Texts.rsInstOp2, path))
        return run.Finish();
    run.StartCommand(run.App.OperationLog.Texts.rsInstOp2, path);
    InstallPackage(context, path, TInstallMode::Toggle);
    return run.Finish();
}

int RunExtract(const QCommandLineParser& commandLine) {
    TInstallArgs parsed;
    parsed.DryRun = commandLine.isSet(DryRunOption());
    const QString path = FullPath(commandLine.positionalArguments()[0]);
    parsed.To = FullPath(commandLine.positionalArguments()[1]);
    TInstallRun run(parsed);
    TInstallContext context = run.Context();
    run.StartCommand(run.App.OperationLog.Texts.rsInstOp3, path);
    ExtractSims3Pack(context, path);
    return run.Finish();
}

int RunOpen(const QCommandLineParser& commandLine) {
    TInstallArgs parsed = ReadInstallArgs(commandLine);
    if (commandLine.isSet(ToOption()))
        parsed.To = FullPath(commandLine.value(ToOption()));
    const QString url = commandLine.positionalArguments()[0];
    const std::optional<TCommandLink> link = ParseCommandLink(url);
    if (!link)
        throw EInstallError(QStringLiteral("\"%1\" is not a command link").arg(url));
    CheckCommandLink(*link);
    if (!parsed.To.isEmpty())
        QDir().mkpath(parsed.To);
    TInstallRun run(parsed);
    if (!DispatchURL(run.App, url, run.Place)) {
        PrintLog(run.App.OperationLog.Lines());
        throw EInstallError(QStringLiteral("\"%1\" is not a command link that runs").arg(url));
    }
    return run.Finish();
}

} // namespace

std::vector<CliCommand> InstallCommands() {
    const QList<QCommandLineOption> options = {ModsOption(), RulesOption(), DryRunOption()};
    const CliArgument path{QStringLiteral("PATH"),
                           QStringLiteral("a package, a bundle, an archive or a folder")};
    return {
        {QStringLiteral("install"),
         QStringLiteral("Installs a package, a bundle, the packages and bundles an archive holds, or those\n"
                        "directly in a folder and in its archives.\n"
                        "With --dry-run it changes nothing and prints the changes a run makes, one a line,\n"
                        "the fields separated by tabs (uninstall, toggle and extract take it too):\n"
                        "  write    TARGET  SOURCE   a new file\n"
                        "  replace  TARGET  SOURCE   a file that is there already\n"
                        "  remove   TARGET\n"
                        "  skip     SOURCE  REASON   a file or bundle passed over, and why\n"
                        "A write or replace into a shorter folder than its rule's, because Resource.cfg\n"
                        "does not reach that deep, says so in a last field. A file from an archive is\n"
                        "named ARCHIVE::PATH; archives are unpacked into a folder of the command's own.\n"
                        "Every change a run makes can be undone: see undo."),
         {path},
         options,
         RunInstall},
        {QStringLiteral("uninstall"),
         QStringLiteral("Removes what install put in place for the same package, bundle, archive or folder."),
         {path},
         options,
         RunUninstall},
        {QStringLiteral("toggle"),
         QStringLiteral("Installs a package, or removes it when it is installed."),
         {{QStringLiteral("PACKAGE"), QStringLiteral("the package")}},
         options,
         RunToggle},
        {QStringLiteral("extract"),
         QStringLiteral("Writes a bundle's packages into a folder."),
         {{QStringLiteral("BUNDLE"), QStringLiteral("the bundle")},
          {QStringLiteral("DIR"), QStringLiteral("the folder to write to, made when missing")}},
         {DryRunOption()},
         RunExtract},
        {QStringLiteral("open"),
         QStringLiteral("Runs a report's command link as the report view would."),
         {{QStringLiteral("URL"), QStringLiteral("the link: lumo://KIND/VERB/ARGUMENT")}},
         QList<QCommandLineOption>{ToOption(), ModsOption(), RulesOption()},
         RunOpen},
    };
}
