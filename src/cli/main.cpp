// tarnwick-cli: package, report and install operations from the command line.
#include "app/ReportFolders.h"
#include "base/Exceptions.h"
#include "base/FileNameBytes.h"
#include "cli/CliCommand.h"
#include "platform/StopSignal.h"

#include <QCoreApplication>

namespace {

std::vector<CliCommand> AllCommands() {
    std::vector<CliCommand> all;
    for (auto&& group :
         {PackageCommands(), GameCommands(), ResourceCommands(), BundleCommands(), ReportCommands(),
          InstallCommands(), EditCommands(), JournalCommands(), CollectionCommands()})
        all.insert(all.end(), group.begin(), group.end());
    return all;
}

void PrintUsage(const std::vector<CliCommand>& commands, void (*print)(const QString&)) {
    print(QStringLiteral("usage:"));
    for (const CliCommand& command : commands)
        print(QStringLiteral("  tarnwick-cli ") + command.Usage());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Qt reads each argument as UTF-8; one that is not would name another file.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (!RoundTrips(argument)) {
            const EUndecodableName error = UndecodableNameError(argument);
            PrintErr(error.ClassName() + QStringLiteral(": ") + error.Message());
            return 1;
        }
    }
    const std::vector<CliCommand> commands = AllCommands();
    QCommandLineParser line;
    // Everything from the command's name on is the command's own.
    line.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help = HelpOption();
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("show the version"));
    line.addOptions({help, version});
    if (!line.parse(QCoreApplication::arguments())) {
        const QStringList unknown = line.unknownOptionNames();
        PrintErr(QStringLiteral("unknown command: ") + (unknown.isEmpty()
                                                            ? QCoreApplication::arguments().value(1)
                                                            : DashedName(unknown.constFirst())));
        PrintUsage(commands, PrintErr);
        return 2;
    }
    if (line.isSet(version)) {
        PrintOut(QStringLiteral("tarnwick-cli " TARNWICK_VERSION));
        return 0;
    }
    if (line.isSet(help)) {
        PrintUsage(commands, PrintOut);
        return 0;
    }
    QStringList args = line.positionalArguments();
    if (args.isEmpty()) {
        PrintUsage(commands, PrintErr);
        return 2;
    }
    const QString name = args.takeFirst();
    for (const CliCommand& command : commands) {
        if (command.Name == name) {
            CatchStopSignals();
            const int code = RunCommand(command, args);
            // 128 + SIGINT, as shells report a program that Ctrl+C ended.
            return StopSignalled() ? 130 : code;
        }
    }
    PrintErr(QStringLiteral("unknown command: ") + name);
    PrintUsage(commands, PrintErr);
    return 2;
}
