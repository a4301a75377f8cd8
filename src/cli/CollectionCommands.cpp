#include "app/Application.h"
#include "base/Exceptions.h"
#include "cli/CliCommand.h"
#include "cli/CliShell.h"
#include "collection/CollectionScan.h"
#include "install/ResourceConfig.h"

#include <QFileInfo>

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
    for (const QString& error : scan.Undecodable)
        PrintErr(QStringLiteral("EUndecodableName: ") + error);
    return scan.Undecodable.isEmpty() ? 0 : 1;
}

int RunFind(const QCommandLineParser& commandLine) {
    const QString folder = CheckedFolder(commandLine);
    TCliShell shell;
    TApplication app(shell, CliLockWait);
    for (const TFoundItem& item :
         FindInCollection(app.WorkFolderPath, folder, app.Options.Values().LocaleChoice.Locale,
                          commandLine.positionalArguments()[1]))
        PrintOut(item.Path + u'\t' + item.Key.TGIName() + u'\t' + item.Name);
    return 0;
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
