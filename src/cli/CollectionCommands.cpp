#include "app/Application.h"
#include "app/InstallPlaces.h"
#include "base/Exceptions.h"
#include "base/ThreadStarts.h"
#include "cli/CliCommand.h"
#include "cli/CliShell.h"
#include "collection/CollectionScan.h"
#include "install/ModsReach.h"
#include "install/ResourceConfig.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

QCommandLineOption ResourceCfgOption() {
    return QCommandLineOption(QStringLiteral("resource-cfg"),
                              QStringLiteral("read FILE as the folder's Resource.cfg"),
                              QStringLiteral("FILE"));
}

QString CheckedFolder(const QCommandLineParser& commandLine) {
    const QString folder = commandLine.positionalArguments()[0];
    if (!QFileInfo(folder).isDir())
        throw EFOpenError(QStringLiteral("\"%1\" is no folder").arg(folder));
    return folder;
}

// When the folder is one of the game's Mods folders: the folders installs go to that its
// Resource.cfg does not reach, each with its depth, on a line of standard error.
void NoteFoldersBeyondReach(TApplication& app, const QString& folder) {
    const TInstallPlace place = OptionsInstallPlace(app);
    const TModsFolderReach reach =
        ReachOfModsFolder(GameModsFolderAt(QFileInfo(folder).absoluteFilePath(), place.Game), place);
    if (reach.Beyond.empty())
        return;
    QStringList folders;
    int deepest = 0;
    for (const TFolderBeyondReach& beyond : reach.Beyond) {
        folders << QStringLiteral("%1 (%2)").arg(beyond.Folder, beyond.Why.Values.value(0));
        deepest = std::max(deepest, beyond.Why.Values.value(1).toInt());
    }
    PrintErr(
        QStringLiteral("note: Resource.cfg reaches %1 folders deep, and these install folders lie deeper: "
                       "%2; installs put their packages into shallower folders (\"tarnwick-cli setup-mods "
                       "--reach\" adds the lines it lacks)")
            .arg(QString::number(deepest), folders.join(QStringLiteral(", "))));
}

// Prints why fewer threads than asked for read the packages; true when there is a reason.
bool StartFailed(const QString& failure) {
    if (failure.isEmpty())
        return false;
    const EThreadStartError error(failure);
    PrintErr(error.ClassName() + QStringLiteral(": ") + error.Message());
    return true;
}

int RunScan(const QCommandLineParser& commandLine) {
    const QString folder = CheckedFolder(commandLine);
    TResourceConfig config;
    if (commandLine.isSet(ResourceCfgOption())) {
        const QString file = commandLine.value(ResourceCfgOption());
        if (!QFileInfo(file).isFile())
            throw EFOpenError(QStringLiteral("Cannot open file \"%1\"").arg(file));
        config = TResourceConfig::LoadFile(folder, file);
    } else {
        config = TResourceConfig::Load(folder);
    }
    for (const QString& note : config.Notes())
        PrintErr(note);
    TCliShell shell;
    TApplication app(shell, CliLockWait);
    std::optional<std::pair<int, int>> stopped;
    const TCollectionScan scan =
        ScanCollection(app.WorkFolderPath, folder, config, app.Options.Values().LocaleChoice.Locale,
                       [&](int done, int total) {
                           if (!StopSignalled())
                               return true;
                           stopped = {done, total};
                           return false;
                       });
    if (stopped)
        PrintErr(
            QStringLiteral("cancelled after %1 of %2 packages were read; the next scan goes on from there")
                .arg(stopped->first)
                .arg(stopped->second));
    if (!scan.Rebuilt.isEmpty())
        PrintErr(QStringLiteral("index built anew: ") + scan.Rebuilt);
    for (const QString& line : FindingLines(scan.Findings))
        PrintOut(line);
    NoteFoldersBeyondReach(app, folder);
    for (const QString& error : scan.Undecodable)
        PrintErr(QStringLiteral("EUndecodableName: ") + error);
    return StartFailed(scan.StartFailure) || !scan.Undecodable.isEmpty() ? 1 : 0;
}

int RunFind(const QCommandLineParser& commandLine) {
    const QString folder = CheckedFolder(commandLine);
    TCliShell shell;
    TApplication app(shell, CliLockWait);
    const TCollectionSearchResult result =
        FindInCollection(app.WorkFolderPath, folder, app.Options.Values().LocaleChoice.Locale,
                         commandLine.positionalArguments()[1]);
    for (const TFoundItem& item : result.Found)
        PrintOut(item.Path + u'\t' + item.Key.TGIName() + u'\t' + item.Name);
    return StartFailed(result.StartFailure) ? 1 : 0;
}

} // namespace

std::vector<CliCommand> CollectionCommands() {
    const CliArgument dir{QStringLiteral("DIR"),
                          QStringLiteral("the folder of packages, usually the Mods folder")};
    return {
        {QStringLiteral("scan"),
         QStringLiteral("Updates the index of a folder of packages and prints identical packages, conflicts, "
                        "broken packages and files the game does not load."),
         {dir},
         {ResourceCfgOption()},
         RunScan},
        {QStringLiteral("find"),
         QStringLiteral(
             "Updates the index of a folder of packages and lists the items whose name or description "
             "holds TEXT."),
         {dir, {QStringLiteral("TEXT"), QStringLiteral("the text to look for, without regard to case")}},
         {},
         RunFind},
    };
}
