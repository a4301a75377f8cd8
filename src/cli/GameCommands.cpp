#include "app/Application.h"
#include "app/GameLocation.h"
#include "app/InstallPlaces.h"
#include "base/Exceptions.h"
#include "cli/CliCommand.h"
#include "cli/CliShell.h"
#include "cli/StoredOptions.h"
#include "install/ChangePlan.h"
#include "install/InstallErrors.h"
#include "install/ModsFolder.h"
#include "install/ReachLines.h"
#include "platform/GameSearchText.h"
#include "settings/SettingsStore.h"
#include "settings/WorkFolder.h"

namespace {

QCommandLineOption ExplainOption() {
    return QCommandLineOption(
        QStringLiteral("explain"),
        QStringLiteral("list every place looked at, with what was found there or why it "
                       "was passed over, and the state of the Mods folder"));
}

QCommandLineOption InOption() {
    return QCommandLineOption(
        QStringLiteral("in"),
        QStringLiteral("the game's folder whose Mods folder is set up: docs, the user "
                       "folder (as the game loads it since 1.12), or game, the install "
                       "folder's old framework with its Resource.cfg at its root; without "
                       "it the install target option's, but the user folder for \"game\""),
        QStringLiteral("game|docs"));
}

QCommandLineOption ReachOption() {
    return QCommandLineOption(
        QStringLiteral("reach"),
        QStringLiteral("also add to Resource.cfg the PackedFile lines it needs to load packages as deep as "
                       "the install rules' folders lie (the player's own lines stay, the new ones follow "
                       "them; undo takes them back)"));
}

// Adds the lines Resource.cfg lacks through the undo journal of the working folder, and says
// which.
void AddLinesFor(const TGameModsFolder& mods) {
    TCliShell shell;
    TApplication app(shell, CliLockWait);
    TInstallContext context = InstallContextOf(app, OptionsInstallPlace(app));
    context.Plan = std::make_shared<TChangePlan>(app.WorkFolderPath, false);
    const QStringList lines = AddReachLines(context, mods);
    context.Plan->Finish();
    for (const QString& line : lines)
        PrintOut(QStringLiteral("added ") + line);
    if (lines.isEmpty())
        PrintOut(QStringLiteral("note: Resource.cfg reaches every folder installs go to"));
}

QString OrNotFound(const QString& path) {
    return path.isEmpty() ? QStringLiteral("(not found)") : path;
}

QString ModsStateText(const TGameModsFolder& mods) {
    const QStringList problems = ModsFolderProblems(CheckModsFolder(mods));
    return problems.isEmpty() ? QStringLiteral("ready")
                              : QStringLiteral("not set up: ") + problems.join(QStringLiteral(", "));
}

QString VersionText(const TGameVersion& version) {
    return version.IsNull() ? QStringLiteral("(not found)") : version.Text;
}

QString PacksText(const std::vector<TGamePack>& packs) {
    QStringList names;
    for (const TGamePack& pack : packs) {
        QString name = pack.Code.isEmpty() ? pack.Name : pack.Code + u' ' + pack.Name;
        if (!pack.Version.IsNull())
            name += QStringLiteral(" (") + pack.Version.Text + u')';
        names << name;
    }
    return names.isEmpty() ? QStringLiteral("(none)") : names.join(QStringLiteral(", "));
}

// Where installs go and whether the game loads them from there.
QString ModsFolderLine(const TOptions& options, const TGameSearchResult& search) {
    if (options.ModsTarget == TModsTarget::Folder)
        return QStringLiteral("installs go to a folder of your own: ") + options.ModsFolder;
    const TGameModsFolder mods = GameModsFolder(options.ModsTarget, GameFoldersOf(search));
    if (mods.IsEmpty())
        return QStringLiteral("(not found)");
    QString line = mods.Mods + QStringLiteral(": ") + ModsStateText(mods);
    if (options.ModsTarget == TModsTarget::Game)
        line += QStringLiteral(" (the install folder's, the old framework");
    if (options.ModsTarget == TModsTarget::Game && search.Framework == TModsFramework::UserFolder)
        line += QStringLiteral("; this game loads custom content from the user folder's Mods");
    if (options.ModsTarget == TModsTarget::Game)
        line += u')';
    return line;
}

int RunFolders(const QCommandLineParser& commandLine) {
    const TOptions options = StoredOptions();
    const TGameSearchResult search = SearchGame(GameEnvironment(options));
    const bool explain = commandLine.isSet(ExplainOption());
    if (explain) {
        for (const TGameCandidate& candidate : search.Candidates)
            PrintOut(QStringLiteral("looked at ") + GameCandidateText(candidate));
    }
    PrintOut(QStringLiteral("user folder: ") + OrNotFound(search.DocumentsFolder));
    PrintOut(QStringLiteral("install folder: ") + OrNotFound(search.InstallFolder));
    PrintOut(QStringLiteral("wine prefix: ") + OrNotFound(search.Prefix));
    PrintOut(QStringLiteral("game version: ") + VersionText(search.GameVersion));
    PrintOut(QStringLiteral("packs: ") + PacksText(search.Packs));
    if (explain)
        PrintOut(QStringLiteral("mods folder: ") + ModsFolderLine(options, search));
    return 0;
}

// The folder --in names; without it the install target's, but the install folder only when
// asked for by name.
TModsTarget SetupTarget(const QCommandLineParser& commandLine, const TOptions& options) {
    if (!commandLine.isSet(InOption()))
        return options.ModsTarget == TModsTarget::Game ? TModsTarget::Docs : options.ModsTarget;
    const QString value = commandLine.value(InOption());
    if (value == QStringLiteral("game"))
        return TModsTarget::Game;
    if (value == QStringLiteral("docs"))
        return TModsTarget::Docs;
    throw CliUsageError{QStringLiteral("--in takes game or docs")};
}

int RunSetupMods(const QCommandLineParser& commandLine) {
    const TOptions options = StoredOptions();
    const TModsTarget target = SetupTarget(commandLine, options);
    if (target == TModsTarget::Folder)
        throw EInstallError(
            QStringLiteral("Installs go to a folder of your own, which the game does not read by "
                           "itself; choose the game's folder with --in game or --in docs"));
    const TGameModsFolder mods = GameModsFolder(target, LocateGameFolders(options));
    if (mods.IsEmpty())
        throw EInstallFolderUnknown(
            QStringLiteral("The game's folder is not known; \"tarnwick-cli folders --explain\" tells why"));
    const TModsSetup setup = SetUpModsFolder(mods);
    for (const QString& folder : setup.MadeFolders)
        PrintOut(QStringLiteral("made ") + folder);
    const QString& cfg = mods.ResourceCfg;
    if (setup.WroteResourceCfg)
        PrintOut(QStringLiteral("wrote ") + cfg);
    if (setup.KeptResourceCfg)
        PrintOut(QStringLiteral("kept ") + cfg + QStringLiteral(": it was there, and is never replaced"));
    if (commandLine.isSet(ReachOption()))
        AddLinesFor(mods);
    const QString state = ModsStateText(mods);
    PrintOut(mods.Mods + QStringLiteral(": ") + state);
    if (options.ModsTarget == TModsTarget::Game && target == TModsTarget::Docs)
        PrintOut(QStringLiteral("note: installs still go to the install folder's Mods, as the install target "
                                "option says; choose the user folder's Mods there, or set that one up with "
                                "--in game"));
    return state == QStringLiteral("ready") ? 0 : 1;
}

} // namespace

std::vector<CliCommand> GameCommands() {
    return {
        {QStringLiteral("folders"),
         QStringLiteral("Prints the game's folders found through the Wine prefix."),
         {},
         {ExplainOption()},
         RunFolders},
        {QStringLiteral("setup-mods"),
         QStringLiteral(
             "Makes the game's Mods folder, its Packages folder and the standard Resource.cfg where "
             "they are missing (in the user folder unless --in game is given); a Resource.cfg that "
             "is there is kept; with --reach, the lines it lacks to load packages as deep as the "
             "install rules' folders lie are added to it."),
         {},
         {InOption(), ReachOption()},
         RunSetupMods},
    };
}
